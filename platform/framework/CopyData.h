// Blocks of bytes handed to a window by another program, and their relay into the window's own
// queue as private messages. The bytes travel as an owned copy with its length, never as a
// pointer in a message parameter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/framework/Message.h"

namespace plat {

class Window;

// Largest block taken; a longer one is refused.
inline constexpr size_t kMaxCopyDataLength = size_t{16} << 20;

// Hands a block to the window as kMsgCopyData: the data word as the first parameter, a copy of
// the bytes as the message's data. 0 without sending when the window does not exist or the
// block is refused (no bytes behind a length, longer than kMaxCopyDataLength).
int64_t SendCopyData(WindowId target, uint32_t dataWord, std::span<const uint8_t> bytes);

// The private messages a window takes through the relay; anything else is dropped, so that
// another program cannot reach the framework's own or registered messages this way.
struct RelayRange {
    uint32_t first = kMsgFirstPrivate;
    uint32_t last = 0x7FFF;
};

// Relays a kMsgCopyData message to the window itself: message number from the low 16 bits of
// the data word, the byte count as the first parameter, the bytes as the data (none for an
// empty block). Posted when bit 31 of the data word is set (answers 1 when posted), sent
// otherwise (answers the handler's result). A message without a block or a number outside the
// range answers 0 and delivers nothing.
int64_t RelayCopyData(Window& target, const Message& copyData, const RelayRange& accepted = {});

// Up to `count` texts of a message's block, each ended by a zero or by the end of the block;
// none without a block.
std::vector<std::string> TextsOfBlock(const Message& message, size_t count);

}  // namespace plat
