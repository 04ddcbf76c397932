// The board's cross-probing topic: pokes out, pokes in.
#define ZASSERT_SOURCE "Pcb/PcbHighlightTopicObj"

#include "Pcb/app/PcbHighlightTopicObj.h"

#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AColor.h"
#include "cmn/view/HighlightValue.h"
#include "gen/Assert.h"

// Starts out null, so users must test it before notifying.
PcbHighlightTopicObj* TheHighlightTopic = nullptr;

namespace {

// Null when no design is open; both receivers then refuse the poke instead of searching.
NetMgr* CurrentNetMgr() {
    Design* design = CurrentDesign;
    return design != nullptr ? design->netMgr : nullptr;
}

// A received code: -1 is the current highlight colour; otherwise 0 or a palette colour plus
// one. False for any other.
bool ReceivedCode(int16_t value, uint8_t& code) {
    // The range check comes before the narrowing to eight bits, so a value such as -2 is refused
    // rather than wrapped into a valid colour.
    if (value == -1) {
        code = HighlightTool::CurrentCode();
        return true;
    }
    if (value < 0 || value > AColor::kStandardCount) {
        return false;
    }
    code = static_cast<uint8_t>(value);
    return true;
}

}  // namespace

bool PcbHighlightTopicObj::Init() {
    return highlight::InitTopic(*this, kPartnerService);
}

// With cross-probing off there is nothing to tell, which counts as success; this test comes first,
// so a null net is reported only while it is on. The name and code are packed into one value of
// fixed size, the same form that Poke decodes on the way in.
bool PcbHighlightTopicObj::PokeNet(Net* net, int16_t code) {
    if (!highlight::IsCrossProbing()) {
        return true;
    }
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::vector<uint8_t> value = highlight::EncodeValue(net->GetNameString(), code);
    return SendToPartner(highlight::kItemNet, value.data(), highlight::kValueSize);
}

bool PcbHighlightTopicObj::PokeComponent(DrawObj* component, int16_t code) {
    if (!highlight::IsCrossProbing()) {
        return true;
    }
    if (component == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The buffer starts zeroed and has room for the terminator, so the name is terminated text
    // even if nothing is written to it.
    char name[highlight::kSentNameLimit + 1] = {};
    component->GetName(name, sizeof name, 0);
    const std::vector<uint8_t> value = highlight::EncodeValue(name, code);
    return SendToPartner(highlight::kItemComponent, value.data(), highlight::kValueSize);
}

bool PcbHighlightTopicObj::PokeNone() {
    if (!highlight::IsCrossProbing()) {
        return true;
    }
    // This item carries no data, as clearing everything needs neither a name nor a code.
    return SendToPartner(highlight::kItemNone, nullptr, 0);
}

// The notifications are the outgoing side: they check the object even when cross-probing is off,
// then pass it to the matching poke.
bool PcbHighlightTopicObj::NetHighlighted(Net* net, uint8_t code) {
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return PokeNet(net, code);
}

bool PcbHighlightTopicObj::ObjectHighlighted(DrawObj* object, uint8_t code) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Only placed components are told; a trace's net goes as its own notification.
    if (object->GetKind() != ObjKind::kPattern) {
        return false;
    }
    return PokeComponent(object, code);
}

bool PcbHighlightTopicObj::NetUnhighlighted(Net* net) {
    // Code 0 stands for no highlight, so removing one travels as an ordinary net poke with 0,
    // which ReceivedCode accepts at the other end.
    return NetHighlighted(net, 0);
}

bool PcbHighlightTopicObj::ObjectUnhighlighted(DrawObj* object) {
    return ObjectHighlighted(object, 0);
}

bool PcbHighlightTopicObj::AllUnhighlighted() {
    return PokeNone();
}

// The incoming side. The result tells the sender whether the poke was taken: false for an unknown
// item, a bad value or a name not found in the current design, but true without any action while
// cross-probing is off.
bool PcbHighlightTopicObj::Poke(const char* item, const uint8_t* data, int32_t size) {
    if (!highlight::IsCrossProbing()) {
        return true;
    }
    if (item == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Handled before the decoding below, since this item comes without data and would fail there.
    if (highlight::IsItem(item, highlight::kItemNone)) {
        HighlightTool().UnhighlightAll(nullptr);
        return true;
    }
    if (highlight::IsItem(item, highlight::kItemPart)) {
        ZASSERT_FAILED();
        return false;
    }
    const bool isNet = highlight::IsItem(item, highlight::kItemNet);
    if (!isNet && !highlight::IsItem(item, highlight::kItemComponent)) {
        return false;
    }
    // Only a whole value is taken: a short one is not acknowledged.
    std::string name;
    int16_t value = 0;
    uint8_t code = 0;
    if (!highlight::DecodeValue(data, size, name, value) || !ReceivedCode(value, code)) {
        return false;
    }
    return isNet ? ReceiveNet(name, code) : ReceiveComponent(name, code);
}

// Net names are looked up in the design current at this moment, so the same poke can fail for one
// design and succeed for another.
bool PcbHighlightTopicObj::ReceiveNet(const std::string& name, uint8_t code) {
    NetMgr* nets = CurrentNetMgr();
    Net* net = nets != nullptr ? nets->FindNet(name.c_str()) : nullptr;
    return net != nullptr && HighlightTool().HighlightNet(net, code, nullptr);
}

bool PcbHighlightTopicObj::ReceiveComponent(const std::string& name, uint8_t code) {
    NetMgr* nets = CurrentNetMgr();
    // Components are found through the net manager as well, so this needs the same open design as
    // a net does.
    DrawObj* component = nets != nullptr ? nets->FindComponent(name.c_str()) : nullptr;
    return component != nullptr && HighlightTool().HighlightObject(component, code, nullptr);
}
