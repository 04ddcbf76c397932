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
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr const char* kItemComponent = "COMPONENT";
constexpr const char* kItemNet = "NET";
constexpr const char* kItemNone = "NONE";
constexpr const char* kItemPart = "PART";
constexpr size_t kPartNameLimit = 128;

SchHighlightTopicObj::Sender& InstalledSender() {
    static SchHighlightTopicObj::Sender sender;
    return sender;
}

bool IsCrossProbing() {
    ConfigMgr* config = GetConfigMgr();
    if (config == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return config->m_bCrossProbe != 0;
}

// A symbol's name without its part suffix: cut at the last ':' unless that is the first
// character.
std::string WithoutPartSuffix(std::string name) {
    const size_t colon = name.rfind(':');
    if (colon != std::string::npos && colon > 0) {
        name.resize(colon);
    }
    return name;
}

bool IsItem(const char* item, const char* name) {
    return StrCompareNoCase(item, name) == 0;
}

}  // namespace

SchHighlightTopicObj::Sender SetSchHighlightSender(SchHighlightTopicObj::Sender sender) {
    return std::exchange(InstalledSender(), std::move(sender));
}

bool SchHighlightTopicObj::Init() {
    std::string name = LoadResString(kTopicNameId);
    if (name.size() > static_cast<size_t>(kTopicNameLimit)) {
        name.resize(kTopicNameLimit);
    }
    if (!SetNames(name.c_str(), kPartnerService)) {
        return false;
    }
    bool added = true;
    for (const char* item : {kItemComponent, kItemNet, kItemNone, kItemPart}) {
        added = AddClientItem(item) && added;
    }
    return added;
}

std::vector<uint8_t> SchHighlightTopicObj::EncodeValue(const std::string& name, int16_t colour) {
    std::vector<uint8_t> value(kValueSize, 0);
    const size_t length = std::min(name.size(), static_cast<size_t>(kNameField - 1));
    std::memcpy(value.data(), name.data(), length);
    const auto bits = static_cast<uint16_t>(colour);
    value[kNameField] = static_cast<uint8_t>(bits & 0xFF);
    value[kNameField + 1] = static_cast<uint8_t>(bits >> 8);
    return value;
}

bool SchHighlightTopicObj::Send(const char* item, const uint8_t* data, int32_t size) {
    const Sender& sender = InstalledSender();
    return sender ? sender(kPartnerTopic, item, data, size) : false;
}

bool SchHighlightTopicObj::PokeNet(Net* net, int16_t colour) {
    if (!IsCrossProbing()) {
        return true;
    }
    if (net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    std::string name = net->GetNameString();
    name.resize(std::min(name.size(), static_cast<size_t>(kSentNameLimit)));
    const std::vector<uint8_t> value = EncodeValue(name, colour);
    return Send(kItemNet, value.data(), kValueSize);
}

bool SchHighlightTopicObj::PokeComponent(DrawObj* object, int16_t colour) {
    if (!IsCrossProbing()) {
        return true;
    }
    if (object == nullptr || object->GetKind() != ObjKind::kSymbol) {
        return false;
    }
    char buffer[kSentNameLimit + 1] = {};
    object->GetName(buffer, sizeof buffer, 0);
    const std::vector<uint8_t> value = EncodeValue(WithoutPartSuffix(buffer), colour);
    return Send(kItemComponent, value.data(), kValueSize);
}

bool SchHighlightTopicObj::PokeNetOff(Net* net) {
    return PokeNet(net, 0);
}

bool SchHighlightTopicObj::PokeComponentOff(DrawObj* object) {
    return PokeComponent(object, 0);
}

bool SchHighlightTopicObj::PokeNone() {
    if (!IsCrossProbing()) {
        return true;
    }
    return Send(kItemNone, nullptr, 0);
}

void SchHighlightTopicObj::ObjectHighlighted(DrawObj* object, uint8_t code) {
    PokeComponent(object, static_cast<int16_t>(code));
}

void SchHighlightTopicObj::NetHighlighted(Net* net, uint8_t code) {
    PokeNet(net, static_cast<int16_t>(code));
}

void SchHighlightTopicObj::AllUnhighlighted() {
    PokeNone();
}

bool SchHighlightTopicObj::Poke(const char* item, const uint8_t* data, int32_t size) {
    return OnPoke(item, data, size);
}

bool SchHighlightTopicObj::Request(const char*, std::vector<uint8_t>*) {
    return false;
}

bool SchHighlightTopicObj::OnPoke(const char* item, const uint8_t* data, int32_t size) {
    if (!IsCrossProbing()) {
        return true;
    }
    if (item == nullptr) {
        return false;
    }
    if (IsItem(item, kItemNone)) {
        HighlightTool().UnhighlightAll(nullptr);
        return true;
    }
    if (IsItem(item, kItemPart)) {
        ZASSERT_FAILED();
        return false;
    }
    const bool isNet = IsItem(item, kItemNet);
    if (!isNet && !IsItem(item, kItemComponent)) {
        return false;
    }
    // The partner's value is a fixed record: shorter data is not one.
    if (data == nullptr || size < kValueSize) {
        return false;
    }
    const auto* name = reinterpret_cast<const char*>(data);
    const std::string text(name, ::strnlen(name, kNameField));
    const auto colour = static_cast<int16_t>(data[kNameField] | (data[kNameField + 1] << 8));
    // Codes are a palette colour plus one, or 0.
    if (colour < 0 || colour > AColor::kStandardCount) {
        return false;
    }
    const auto code = static_cast<uint8_t>(colour);
    return isNet ? ReceiveNet(text, code) : ReceiveComponent(text, code);
}

bool SchHighlightTopicObj::ReceiveNet(const std::string& name, uint8_t code) {
    SchNetMgr* nets = CurrentSchNetMgr();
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
    const int32_t parts = std::min(component->GetPartCount(), CmpInst::kMaxPart);
    if (parts <= 1) {
        Symbol* symbol = nets->FindSymbol(name.c_str());
        return symbol == nullptr || tool.HighlightObject(symbol, code, nullptr);
    }
    const std::string reference = component->GetNameString();
    bool result = true;
    for (int32_t part = 1; part <= parts; ++part) {
        std::string partName = MakePartRef(reference.c_str(), part, component->alphanumeric);
        partName.resize(std::min(partName.size(), kPartNameLimit));
        if (Symbol* symbol = nets->FindSymbol(partName.c_str())) {
            result = tool.HighlightObject(symbol, code, nullptr);
        }
    }
    return result;
}
