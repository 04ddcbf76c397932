// What the two viewers' highlight topics exchange: the items, and the 33-byte value of a net or
// component (the name, zero-terminated and zero-filled in 31 bytes, then the signed 16-bit
// highlight code, little-endian; 0 removes the highlight, -1 asks for the receiver's current
// colour).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TopicObj;

namespace highlight {

inline constexpr const char* kItemComponent = "COMPONENT";
inline constexpr const char* kItemNet = "NET";
inline constexpr const char* kItemNone = "NONE";
inline constexpr const char* kItemPart = "PART";
// The partner's topic that pokes go to; string 8501 names the own topic the same.
inline constexpr const char* kPartnerTopic = "MORVEL_HIGHLIGHT";
inline constexpr uint32_t kTopicNameId = 8501;
inline constexpr int32_t kTopicNameLimit = 79;
inline constexpr int32_t kValueSize = 33;
inline constexpr int32_t kNameField = 31;
// Names sent are cut to this many characters.
inline constexpr int32_t kSentNameLimit = 30;

// The value of a name (cut to 30 characters) and a code.
std::vector<uint8_t> EncodeValue(const std::string& name, int16_t code);

// The name (up to its zero byte, at most 30 characters) and the code of a received value;
// false for data shorter than a value.
bool DecodeValue(const uint8_t* data, int32_t size, std::string& name, int16_t& code);

// Names the topic by string 8501 with the partner service and adds the four items in order;
// true when all four were added.
bool InitTopic(TopicObj& topic, const char* partnerService);

// The configuration's cross-probing switch (key 7364); off without a configuration, which is
// an internal error.
bool IsCrossProbing();

// Whether the item name is the given one, case aside.
bool IsItem(const char* item, const char* name);

}  // namespace highlight
