// Packets of the add-on channel.
#include "platform/ipc/AddonPacket.h"

#include <cstring>

#include "platform/ipc/LittleEndian.h"

namespace plat {
namespace {

// Turns requests and answers into fixed-size packets and back, touching no socket; each decoder
// reads the offsets its encoder wrote and gives nothing for a packet of the wrong size.
constexpr uint8_t kMagic[4] = {'K', 'Y', 'X', '1'};

}  // namespace

std::array<uint8_t, kAddonRequestSize> EncodeAddonRequest(const AddonRequest& request) {
    std::array<uint8_t, kAddonRequestSize> packet = {};
    std::memcpy(packet.data(), kMagic, sizeof kMagic);
    PutLittle(packet.data() + 4, request.operation);
    PutLittle(packet.data() + 8, request.handle);
    return packet;
}

std::optional<AddonRequest> DecodeAddonRequest(std::span<const uint8_t> packet) {
    // The size is tested first, so the compare cannot read past a short packet. AddonChannel hands
    // on a truncated packet as 17 bytes, which this test refuses.
    if (packet.size() != kAddonRequestSize || std::memcmp(packet.data(), kMagic, 4) != 0) {
        return std::nullopt;
    }
    return AddonRequest{GetLittle<uint32_t>(packet.data() + 4),
                        GetLittle<uint64_t>(packet.data() + 8)};
}

std::array<uint8_t, kAddonAnswerSize> EncodeAddonAnswer(int64_t status) {
    std::array<uint8_t, kAddonAnswerSize> packet = {};
    // The cast keeps the bits, so a negative status survives: -1 travels as eight 0xFF bytes and
    // decodes to -1.
    PutLittle(packet.data(), static_cast<uint64_t>(status));
    return packet;
}

std::optional<int64_t> DecodeAddonAnswer(std::span<const uint8_t> packet) {
    if (packet.size() != kAddonAnswerSize) {
        return std::nullopt;
    }
    return static_cast<int64_t>(GetLittle<uint64_t>(packet.data()));
}

std::string AddonSocketName(std::string_view program, int32_t pid) {
    return std::string(program) + "-" + std::to_string(pid) + ".kyx";
}

}  // namespace plat
