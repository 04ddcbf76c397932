// The highlight topics' shared value and items.
#define ZASSERT_SOURCE "cmn/HighlightTopicObj"

#include "cmn/view/HighlightValue.h"

#include <algorithm>
#include <cstring>

#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/topics/TopicObj.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace highlight {

// Packs a name and a highlight code into the fixed-size value sent between highlight topics,
// unpacks it again, and sets up a topic's names and items. EncodeValue and DecodeValue must agree
// on the layout: the name at the start, the code at kNameField with its low byte first.
std::vector<uint8_t> EncodeValue(const std::string& name, int16_t code) {
    // The zero fill terminates names shorter than the limit; longer ones are cut.
    std::vector<uint8_t> value(kValueSize, 0);
    const size_t length = std::min(name.size(), static_cast<size_t>(kSentNameLimit));
    std::memcpy(value.data(), name.data(), length);
    // Going through unsigned bits keeps negative codes intact: -1 is sent as FF FF and decodes to
    // -1.
    const auto bits = static_cast<uint16_t>(code);
    value[kNameField] = static_cast<uint8_t>(bits & 0xFF);
    value[kNameField + 1] = static_cast<uint8_t>(bits >> 8);
    return value;
}

bool DecodeValue(const uint8_t* data, int32_t size, std::string& name, int16_t& code) {
    // Longer values are accepted and the excess ignored. On failure name and code stay untouched.
    if (data == nullptr || size < kValueSize) {
        return false;
    }
    // An unterminated name ends at the name's limit, never past the value.
    const auto* text = reinterpret_cast<const char*>(data);
    name.assign(text, ::strnlen(text, kSentNameLimit));
    code = static_cast<int16_t>(static_cast<uint16_t>(data[kNameField]) |
                                static_cast<uint16_t>(data[kNameField + 1] << 8));
    return true;
}

bool InitTopic(TopicObj& topic, const char* partnerService) {
    std::string name = LoadResString(kTopicNameId);
    if (name.size() > static_cast<size_t>(kTopicNameLimit)) {
        name.resize(kTopicNameLimit);
    }
    if (!topic.SetNames(name.c_str(), partnerService)) {
        return false;
    }
    bool added = true;
    for (const char* item : {kItemComponent, kItemNet, kItemNone, kItemPart}) {
        // The call stands before added so that the remaining items are still tried after one
        // fails.
        added = topic.AddClientItem(item) && added;
    }
    return added;
}

bool IsCrossProbing() {
    ConfigMgr* config = GetConfigMgr();
    if (config == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return config->m_bCrossProbe != 0;
}

bool IsItem(const char* item, const char* name) {
    // A null item matches nothing, and letter case is ignored.
    return item != nullptr && StrCompareNoCase(item, name) == 0;
}

}  // namespace highlight
