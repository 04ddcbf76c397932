// Who is at the other end of a local socket, as the kernel recorded it when the connection was
// made. Every peer of the suite's sockets is checked before a byte of it is read: only the
// program's own user may talk to it.
#pragma once

#include <cstdint>
#include <optional>

namespace plat {

struct PeerCredentials {
    int32_t pid = 0;
    uint32_t uid = 0;
    uint32_t gid = 0;
};

// Nothing when the descriptor is no connected local socket.
std::optional<PeerCredentials> ReadPeerCredentials(int fd);

// The peer runs as this program's effective user.
bool IsSameUserPeer(int fd);

// Replaces how credentials are read, so that a test can stand for another user; null restores
// the kernel's. Returns the previous reader.
using PeerCredentialsReader = std::optional<PeerCredentials> (*)(int fd);
PeerCredentialsReader SetPeerCredentialsReader(PeerCredentialsReader reader);

}  // namespace plat
