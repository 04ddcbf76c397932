// Local sequenced-packet sockets.
#include "platform/ipc/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/ipc/PeerCredentials.h"

namespace plat {
namespace {

// Descriptors taken beside one packet; more are closed as they come.
constexpr size_t kMostDescriptors = 4;

bool FillAddress(const std::string& path, sockaddr_un* address) {
    // The path must leave a byte for the terminating zero: sun_path holds 108 bytes on Linux, so
    // 107 characters fit and 108 are refused.
    if (path.empty() || path.size() >= sizeof address->sun_path) {
        return false;
    }
    // The copy below brings no terminator with it; this zeroing supplies it.
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, path.data(), path.size());
    return true;
}

UniqueFd NewSocket() {
    return UniqueFd(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
}

void SetNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    }
}

// A time of 1500 ms becomes 1 s and 500000 µs. Zero would mean no limit at all, so ConnectLocal
// comes here only with a time above 0.
void SetSendTimeout(int fd, int timeoutMs) {
    timeval limit = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

bool WaitWritable(int fd, int timeoutMs) {
    pollfd entry = {fd, POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeoutMs);
        if (ready >= 0 || errno != EINTR) {
            // A hangup or error without POLLOUT counts as not writable, so SendPacket gives up
            // instead of trying again.
            return ready > 0 && (entry.revents & POLLOUT) != 0;
        }
    }
}

}  // namespace

int64_t MonotonicMilliseconds() {
    timespec now = {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 345678901 ns give 12345. The clock's start is arbitrary, so only differences
    // between two readings mean something.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

UniqueFd ListenLocal(const std::string& path, std::string* problem) {
    // Bound under a name of its own and renamed into place once it listens, so that nobody
    // finds the socket before it takes connections (and takes it for one left behind).
    const std::string making = path + ".new";
    sockaddr_un address;
    // The longer working name is the one measured: with its 4 extra characters, the path itself
    // may have at most 103.
    if (!FillAddress(making, &address)) {
        *problem = "the socket path " + path + " is too long";
        return UniqueFd();
    }
    // The working name can be left over too, when a run ended between bind and rename; bind would
    // fail on it. lstat does not follow links, so a link at either name is no socket and is
    // refused.
    for (const std::string* name : {&path, &making}) {
        struct stat old = {};
        if (::lstat(name->c_str(), &old) == 0) {
            if (!S_ISSOCK(old.st_mode) || old.st_uid != ::geteuid()) {
                *problem = *name + " is in the way";
                return UniqueFd();
            }
            ::unlink(name->c_str());
        }
    }
    UniqueFd socket = NewSocket();
    if (!socket) {
        *problem = std::string("no socket: ") + std::strerror(errno);
        return UniqueFd();
    }
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        *problem = "cannot make " + path + ": " + std::strerror(errno);
        return UniqueFd();
    }
    // The folder is private already; the socket is too.
    if (::chmod(making.c_str(), 0600) != 0 || ::listen(socket.Get(), 16) != 0 ||
        ::rename(making.c_str(), path.c_str()) != 0) {
        *problem = "cannot listen on " + path + ": " + std::strerror(errno);
        ::unlink(making.c_str());
        return UniqueFd();
    }
    // AcceptLocal relies on this: with no connection waiting it must get EAGAIN instead of
    // blocking the event loop.
    SetNonBlocking(socket.Get());
    return socket;
}

UniqueFd ConnectLocal(const std::string& path, int timeoutMs, int* error) {
    int ignored = 0;
    // Lets every exit below set the reason without asking whether the caller wants it.
    int& why = error != nullptr ? *error : ignored;
    why = 0;
    sockaddr_un address;
    if (!FillAddress(path, &address)) {
        why = ENAMETOOLONG;
        return UniqueFd();
    }
    UniqueFd socket = NewSocket();
    if (!socket) {
        why = errno;
        return UniqueFd();
    }
    // A full backlog makes the connect wait; the send time-out bounds that wait, and a
    // non-blocking connect does not wait at all.
    if (timeoutMs > 0) {
        SetSendTimeout(socket.Get(), timeoutMs);
    } else {
        SetNonBlocking(socket.Get());
    }
    int connected = 0;
    do {
        connected = ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address),
                              sizeof address);
    } while (connected != 0 && errno == EINTR);
    if (connected != 0) {
        // A connect that ran into the send time-out and one that would have had to wait are both
        // reported as EAGAIN, which callers can tell from ECONNREFUSED.
        why = errno == EWOULDBLOCK || errno == EINPROGRESS ? EAGAIN : errno;
        return UniqueFd();
    }
    // On the connecting side the kernel reports the credentials of the process that called listen,
    // so this checks who serves the path before the caller can send it anything.
    if (!IsSameUserPeer(socket.Get())) {
        why = EPERM;
        return UniqueFd();
    }
    // With a time-out the socket was left blocking for the connect; from here on both cases behave
    // alike.
    SetNonBlocking(socket.Get());
    return socket;
}

UniqueFd AcceptLocal(int listenFd, int* error) {
    for (;;) {
        UniqueFd peer(::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!peer) {
            // ECONNABORTED concerns one client that left before it was taken; others may still be
            // waiting behind it.
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (error != nullptr) {
                *error = errno;
            }
            return UniqueFd();
        }
        // A peer that fails the check is closed as it goes out of scope, and the loop takes the
        // next connection.
        if (IsSameUserPeer(peer.Get())) {
            return peer;
        }
    }
}

UniqueFd OpenReserveDescriptor() {
    return UniqueFd(::open("/dev/null", O_RDONLY | O_CLOEXEC));
}

// With three connections waiting the loop runs four times: three rounds take and close one each,
// the fourth finds none and stops with the reserve open again. If the reserve cannot be reopened
// the loop ends as well, and the result is false.
bool RefuseWaiting(int listenFd, UniqueFd& reserve) {
    while (reserve) {
        reserve.Reset();
        // The accepted connection is a temporary that closes at the end of this statement, so its
        // descriptor number is free again when the reserve is reopened.
        const bool took = AcceptLocal(listenFd).Valid();
        reserve = OpenReserveDescriptor();
        if (!took) {
            break;
        }
    }
    return reserve.Valid();
}

bool SendPacket(int fd, std::span<const uint8_t> bytes, int descriptor, int timeoutMs) {
    // iovec has no const form; sendmsg only reads the bytes.
    iovec part = {const_cast<uint8_t*>(bytes.data()), bytes.size()};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // The buffer is accessed as a cmsghdr, so a plain char array's alignment would not do.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (descriptor >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    }
    const int64_t deadline = MonotonicMilliseconds() + timeoutMs;
    for (;;) {
        // MSG_NOSIGNAL turns a vanished peer into an EPIPE error instead of a SIGPIPE that would
        // end the program. MSG_DONTWAIT leaves all waiting to WaitWritable, where the deadline
        // bounds it, even on a blocking socket.
        const ssize_t sent = ::sendmsg(fd, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            return static_cast<size_t>(sent) == bytes.size();
        }
        if (errno == EINTR) {
            continue;
        }
        const int64_t left = deadline - MonotonicMilliseconds();
        // Only a full queue is worth waiting for. Writability is no promise that the next sendmsg
        // succeeds, hence the loop; with a time of 0 there is a single attempt.
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || left <= 0 ||
            !WaitWritable(fd, static_cast<int>(left))) {
            return false;
        }
    }
}

Received ReceivePacket(int fd, std::span<uint8_t> buffer, ReceivedPacket* packet) {
    // The caller may reuse the packet: clearing the list lets go of descriptors still held from
    // the previous one.
    packet->size = 0;
    packet->truncated = false;
    packet->descriptors.clear();
    iovec part = {buffer.data(), buffer.size()};
    msghdr message = {};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptors)];
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t received = 0;
    do {
        // MSG_CMSG_CLOEXEC marks arriving descriptors as they are installed, leaving no moment in
        // which a fork and exec could inherit them.
        received = ::recvmsg(fd, &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        return errno == EAGAIN || errno == EWOULDBLOCK ? Received::Nothing : Received::Closed;
    }
    // Every descriptor that arrived is owned here at once, whatever the packet holds.
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr;
         header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS ||
            header->cmsg_len < CMSG_LEN(0)) {
            continue;
        }
        // The length includes the header: with a 16-byte header, a cmsg_len of 24 leaves 8 bytes,
        // which are 2 descriptors.
        const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int received_fd = -1;
            std::memcpy(&received_fd, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
            packet->descriptors.emplace_back(received_fd);
        }
    }
    // Zero bytes with descriptors beside them still count as a packet, so the caller gets to own
    // them.
    if (received == 0 && packet->descriptors.empty()) {
        // A sequenced-packet socket reads 0 bytes at its end; an empty packet is never sent.
        return Received::Closed;
    }
    packet->size = static_cast<size_t>(received);
    // Set for lost descriptors (MSG_CTRUNC) as well as for bytes that did not fit the buffer.
    packet->truncated = (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0;
    return Received::Packet;
}

bool WaitReadable(int fd, int timeoutMs) {
    pollfd entry = {fd, POLLIN, 0};
    const int64_t deadline = MonotonicMilliseconds() + timeoutMs;
    for (;;) {
        // Worked out anew after each signal: of 1000 ms, an interruption after 300 leaves 700. A
        // remainder below 0 is raised to 0 for poll, which would take a negative time as endless.
        const int64_t left = timeoutMs < 0 ? -1 : deadline - MonotonicMilliseconds();
        const int ready = ::poll(&entry, 1, timeoutMs < 0 ? -1 : static_cast<int>(left < 0 ? 0 : left));
        if (ready >= 0 || errno != EINTR) {
            // A hangup or error also answers true; the following ReceivePacket then finds out that
            // the peer is gone.
            return ready > 0;
        }
    }
}

}  // namespace plat
