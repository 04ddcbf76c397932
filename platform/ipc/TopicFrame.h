// The frames of the topic service, one packet each, little-endian:
//   uint32 length of the whole frame, uint16 transaction type (the DDE numbers: connect
//   0x1062, poke 0x4090, register 0x80A2, ...), uint16 format (1, text), uint8 count of
//   names (0 to 3), each name as a uint8 length (at most 99) and its bytes, then a uint32 data
//   size (at most 64 KB) and the data.
// An answer is a frame of type 0 without names whose data starts with the uint32 result.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace plat {

inline constexpr uint16_t kTopicFormatText = 1;
inline constexpr size_t kTopicLongestName = 99;
inline constexpr size_t kTopicMostData = 65536;
inline constexpr size_t kTopicMostNames = 3;
inline constexpr uint16_t kTopicAnswer = 0;
// The longest frame there can be.
inline constexpr size_t kTopicLongestFrame =
    4 + 2 + 2 + 1 + kTopicMostNames * (1 + kTopicLongestName) + 4 + kTopicMostData;

// Transaction types, as DDE numbers them: the class and flag bits come with the number, and
// bits 4 to 7 tell the transactions apart.
inline constexpr uint16_t kTopicAdviseStart = 0x1030;
inline constexpr uint16_t kTopicAdviseStop = 0x8040;
inline constexpr uint16_t kTopicAdviseData = 0x4010;
inline constexpr uint16_t kTopicConnect = 0x1062;
inline constexpr uint16_t kTopicConnectConfirm = 0x8072;
inline constexpr uint16_t kTopicDisconnect = 0x80C2;
inline constexpr uint16_t kTopicPoke = 0x4090;
inline constexpr uint16_t kTopicRegister = 0x80A2;
inline constexpr uint16_t kTopicRequest = 0x20B0;
inline constexpr uint16_t kTopicAcknowledge = 0x0008;

// The transaction a type names, as its number above (a flag such as kTopicAcknowledge
// aside); 0 for none of them.
uint16_t TopicTransactionOf(uint16_t type);

struct TopicFrameView {
    uint16_t type = 0;
    uint16_t format = kTopicFormatText;
    std::string_view names[kTopicMostNames];
    size_t nameCount = 0;
    std::span<const uint8_t> data;
};

// False (nothing written) when a name, the count of names or the data is over its limit.
bool EncodeTopicFrame(const TopicFrameView& frame, std::vector<uint8_t>* out);

enum class FrameCheck {
    Good,
    // The header holds but what it announces does not: the transaction is refused.
    Bad,
    // Not a frame of the service at all: the connection is closed.
    Foreign,
};
// The views point into the bytes.
FrameCheck DecodeTopicFrame(std::span<const uint8_t> bytes, TopicFrameView* frame);

}  // namespace plat
