// Copy-data blocks as packets.
#include "platform/ipc/CopyDataPacket.h"

#include <algorithm>

#include "platform/ipc/LittleEndian.h"

namespace plat {

// Packs an identifier and a run of bytes into one packet, with the identifier at offset 0, the
// length at 4 and the bytes after the header, and unpacks it into a block with its own copy.
std::vector<uint8_t> EncodeCopyData(uint32_t identifier, std::span<const uint8_t> bytes) {
    std::vector<uint8_t> packet(kCopyDataHeader + bytes.size());
    PutLittle<uint32_t>(packet.data(), identifier);
    PutLittle<uint32_t>(packet.data() + 4, static_cast<uint32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), packet.begin() + kCopyDataHeader);
    return packet;
}

std::optional<CopyDataBlock> DecodeCopyData(std::span<const uint8_t> packet) {
    if (packet.size() < kCopyDataHeader) {
        return std::nullopt;
    }
    const uint32_t length = GetLittle<uint32_t>(packet.data() + 4);
    // The subtraction cannot wrap, as shorter packets have already returned. Both a cut packet and
    // trailing bytes fail the match.
    if (length > kMaxCopyDataBlock || packet.size() - kCopyDataHeader != length) {
        return std::nullopt;
    }
    CopyDataBlock block;
    block.identifier = GetLittle<uint32_t>(packet.data());
    block.bytes.assign(packet.begin() + kCopyDataHeader, packet.end());
    return block;
}

}  // namespace plat
