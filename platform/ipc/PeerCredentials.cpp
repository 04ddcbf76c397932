// Peer credentials of local sockets.
#include "platform/ipc/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

namespace plat {
namespace {

std::optional<PeerCredentials> KernelCredentials(int fd) {
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials) {
        return std::nullopt;
    }
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

// Null selects the kernel's answer; ReadPeerCredentials looks at this on each call, so a
// replacement takes effect with the next check.
PeerCredentialsReader reader = nullptr;

}  // namespace

std::optional<PeerCredentials> ReadPeerCredentials(int fd) {
    return reader != nullptr ? reader(fd) : KernelCredentials(fd);
}

bool IsSameUserPeer(int fd) {
    const std::optional<PeerCredentials> peer = ReadPeerCredentials(fd);
    // Credentials that cannot be read count as another user's, so AcceptLocal and ConnectLocal
    // drop such a peer. The effective user is compared, not the real one.
    return peer.has_value() && peer->uid == ::geteuid();
}

PeerCredentialsReader SetPeerCredentialsReader(PeerCredentialsReader replacement) {
    const PeerCredentialsReader previous = reader;
    reader = replacement;
    return previous;
}

}  // namespace plat
