// The copy-data message of another program's window, as one packet on its local socket: the
// block's 32-bit identifier and its length, little-endian, then its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plat {

struct CopyDataBlock {
    uint32_t identifier = 0;
    std::vector<uint8_t> bytes;
};

inline constexpr size_t kCopyDataHeader = 8;
// The largest block a packet carries.
inline constexpr size_t kMaxCopyDataBlock = 65536;

std::vector<uint8_t> EncodeCopyData(uint32_t identifier, std::span<const uint8_t> bytes);
// Nothing when the packet is short, longer than its length says or too long.
std::optional<CopyDataBlock> DecodeCopyData(std::span<const uint8_t> packet);

}  // namespace plat
