// The packets of the add-on channel's socket. A request is 16 bytes: "KYX1", the operation
// (uint32: 1 attach, 2 detach, 4 call) and the block's handle (uint64: the inode of the
// client's memfd, known only on the connection that attached it); an attach carries the memfd
// beside it. The answer is the channel's status as an int64. Little-endian throughout.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

inline constexpr size_t kAddonRequestSize = 16;
inline constexpr size_t kAddonAnswerSize = 8;
// The least block a client makes: the viewer maps this much of it.
inline constexpr size_t kAddonBlockSize = 65536;

inline constexpr uint32_t kAddonAttach = 1;
inline constexpr uint32_t kAddonDetach = 2;
inline constexpr uint32_t kAddonCall = 4;

struct AddonRequest {
    uint32_t operation = 0;
    uint64_t handle = 0;
};

std::array<uint8_t, kAddonRequestSize> EncodeAddonRequest(const AddonRequest& request);
// Nothing unless the packet is 16 bytes that start with "KYX1".
std::optional<AddonRequest> DecodeAddonRequest(std::span<const uint8_t> packet);

std::array<uint8_t, kAddonAnswerSize> EncodeAddonAnswer(int64_t status);
std::optional<int64_t> DecodeAddonAnswer(std::span<const uint8_t> packet);

// The socket a program's channel listens on: "brasca-PID.kyx".
std::string AddonSocketName(std::string_view program, int32_t pid);

}  // namespace plat
