// The cross-probing topic: highlights poked to the board viewer and the board viewer's pokes
// highlighted here.
#define ZASSERT_SOURCE "Sch/SchHighlightTopicObj"

#include "Sch/highlight/SchHighlightTopicObj.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/AColor.h"
#include "cmn/view/HighlightValue.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Carries highlights both ways between this viewer and its partner. Going out, the highlight
// tool's notifications end in PokeNet, PokeComponent or PokeNone, which encode a name and a colour
// code and send them. Coming in, Poke hands the data to OnPoke, which checks the item, decodes the
// record and passes it to ReceiveNet or ReceiveComponent. Those look the name up in the current
// net manager and highlight with a null last argument in place of a topic, so nothing is echoed.
// Colour code 0 stands for highlight off.
constexpr size_t kPartNameLimit = 128;

// A symbol's name without its part suffix: cut at the last ':' unless that is the first
// character.
std::string WithoutPartSuffix(std::string name) {
    // "U7:2" becomes "U7" and "A:B:1" becomes "A:B", while ":2" stays whole because cutting it
    // would leave an empty name.
    const size_t colon = name.rfind(':');
    if (colon != std::string::npos && colon > 0) {
        name.resize(colon);
    }
    return name;
}

}  // namespace

using highlight::IsCrossProbing;
using highlight::IsItem;

bool SchHighlightTopicObj::Init() {
    return highlight::InitTopic(*this, kPartnerService);
}

bool SchHighlightTopicObj::PokeNet(Net* net, int16_t colour) {
    if (!IsCrossProbing()) {
        return true;
    }
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::vector<uint8_t> value = highlight::EncodeValue(net->GetNameString(), colour);
    // The length sent is the fixed kValueSize and not the vector's own size, so EncodeValue must
    // return at least that many bytes whatever the name's length.
    return SendToPartner(highlight::kItemNet, value.data(), highlight::kValueSize);
}

bool SchHighlightTopicObj::PokeComponent(DrawObj* object, int16_t colour) {
    if (!IsCrossProbing()) {
        return true;
    }
    // The kind is tested here because the tool reports highlighted objects of whatever kind; one
    // that is no symbol has no component to send and answers false without an assertion.
    if (object == nullptr || object->GetKind() != ObjKind::kSymbol) {
        return false;
    }
    char buffer[highlight::kSentNameLimit + 1] = {};
    object->GetName(buffer, sizeof buffer, 0);
    // The partner is told of the component, not of one part: highlighting "U7:2" here sends "U7".
    const std::vector<uint8_t> value = highlight::EncodeValue(WithoutPartSuffix(buffer), colour);
    return SendToPartner(highlight::kItemComponent, value.data(), highlight::kValueSize);
}

bool SchHighlightTopicObj::PokeNetOff(Net* net) {
    // Off is an ordinary net poke with colour 0, so it passes the same switch and null checks as a
    // highlight.
    return PokeNet(net, 0);
}

bool SchHighlightTopicObj::PokeComponentOff(DrawObj* object) {
    return PokeComponent(object, 0);
}

bool SchHighlightTopicObj::PokeNone() {
    if (!IsCrossProbing()) {
        return true;
    }
    return SendToPartner(highlight::kItemNone, nullptr, 0);
}

bool SchHighlightTopicObj::NetHighlighted(Net* net, uint8_t code) {
    return PokeNet(net, static_cast<int16_t>(code));
}

bool SchHighlightTopicObj::ObjectHighlighted(DrawObj* object, uint8_t code) {
    return PokeComponent(object, static_cast<int16_t>(code));
}

bool SchHighlightTopicObj::NetUnhighlighted(Net* net) {
    return PokeNetOff(net);
}

bool SchHighlightTopicObj::ObjectUnhighlighted(DrawObj* object) {
    return PokeComponentOff(object);
}

bool SchHighlightTopicObj::AllUnhighlighted() {
    return PokeNone();
}

bool SchHighlightTopicObj::Poke(const char* item, const uint8_t* data, int32_t size) {
    return OnPoke(item, data, size);
}

bool SchHighlightTopicObj::OnPoke(const char* item, const uint8_t* data, int32_t size) {
    // The switch is tested before the arguments, so while it is off even a null item answers true.
    if (!IsCrossProbing()) {
        return true;
    }
    if (item == nullptr) {
        return false;
    }
    if (IsItem(item, highlight::kItemNone)) {
        HighlightTool().UnhighlightAll(nullptr);
        return true;
    }
    if (IsItem(item, highlight::kItemPart)) {
        ZASSERT_FAILED();
        return false;
    }
    const bool isNet = IsItem(item, highlight::kItemNet);
    if (!isNet && !IsItem(item, highlight::kItemComponent)) {
        return false;
    }
    // The partner's value is a fixed record: shorter data is not one.
    std::string text;
    int16_t colour = 0;
    // The data is the partner's, so nothing is looked up until the record has decoded; text and
    // colour are used only after that.
    if (!highlight::DecodeValue(data, size, text, colour)) {
        return false;
    }
    // Codes are a palette colour plus one, or 0.
    if (colour < 0 || colour > AColor::kStandardCount) {
        return false;
    }
    // The range check must come before this cast: a colour of -1 would otherwise turn into code
    // 255.
    const auto code = static_cast<uint8_t>(colour);
    return isNet ? ReceiveNet(text, code) : ReceiveComponent(text, code);
}

bool SchHighlightTopicObj::ReceiveNet(const std::string& name, uint8_t code) {
    SchNetMgr* nets = CurrentSchNetMgr();
    // A missing net manager ends the same way as an unknown name, with false and nothing
    // highlighted.
    Net* net = nets != nullptr ? nets->FindNet(name.c_str()) : nullptr;
    if (net == nullptr) {
        return false;
    }
    return HighlightTool().HighlightNet(net, code, nullptr);
}

bool SchHighlightTopicObj::ReceiveComponent(const std::string& name, uint8_t code) {
    SchNetMgr* nets = CurrentSchNetMgr();
    CmpInst* component = nets != nullptr ? nets->FindComponentByName(name.c_str()) : nullptr;
    if (component == nullptr) {
        return false;
    }
    HighlightTool tool;
    // The cap at kMaxPart bounds the loop below, whatever part count the component reports.
    const int32_t parts = std::min(component->GetPartCount(), CmpInst::kMaxPart);
    // A component of one part is looked up under the bare name, with no part suffix. If it has no
    // symbol of that name, the answer is still true, because the component itself was found.
    if (parts <= 1) {
        Symbol* symbol = nets->FindSymbol(name.c_str());
        return symbol == nullptr || tool.HighlightObject(symbol, code, nullptr);
    }
    const std::string reference = component->GetNameString();
    bool result = true;
    for (int32_t part = 1; part <= parts; ++part) {
        // Each part has a symbol name of its own, so a component of three parts takes three
        // lookups, for parts 1, 2 and 3.
        std::string partName = MakePartRef(reference.c_str(), part, component->alphanumeric);
        partName.resize(std::min(partName.size(), kPartNameLimit));
        // Parts without a symbol are passed over; if none has one, the result stays true.
        if (Symbol* symbol = nets->FindSymbol(partName.c_str())) {
            result = tool.HighlightObject(symbol, code, nullptr);
        }
    }
    return result;
}
