// Local sequenced-packet sockets of the suite's services: one packet per message, descriptors
// passed beside it, every descriptor close-on-exec, connected sockets non-blocking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/ipc/UniqueFd.h"

namespace plat {

// A listening socket at the path, readable by the user only (mode 0600). A socket file left at
// the path by a program that ended goes first; anything else there is refused.
UniqueFd ListenLocal(const std::string& path, std::string* problem);

// A connection to the socket at the path, or nothing when it refuses, does not take it within
// the time (its queue of waiting connections is full) or is served by another user; the error
// then says which (ECONNREFUSED: the socket is there but nobody listens; EAGAIN: it did not
// take the connection in time; EPERM: another user's). A time of 0 or less does not wait.
UniqueFd ConnectLocal(const std::string& path, int timeoutMs, int* error = nullptr);

// One waiting connection of the same user. Another user's connection is closed before anything
// of it is read, and the next one is taken; nothing when none waits or none can be taken (the
// error then says why: EAGAIN when none waits, EMFILE when the process has no descriptor left).
UniqueFd AcceptLocal(int listenFd, int* error = nullptr);

// A spare descriptor held while listening, so that connections can still be taken when the
// process has no descriptor left.
UniqueFd OpenReserveDescriptor();
// Out of descriptors: takes each waiting connection with the reserve and closes it at once, so
// that its client hears it and the socket does not stay readable. False when the reserve could
// not be had back (the caller stops watching the socket then).
bool RefuseWaiting(int listenFd, UniqueFd& reserve);

// Sends one packet, with the descriptor beside it when one is given. False when it did not go
// whole (the peer went away, or would not take it within the time).
bool SendPacket(int fd, std::span<const uint8_t> bytes, int descriptor = -1, int timeoutMs = 1000);

enum class Received { Packet, Nothing, Closed };

struct ReceivedPacket {
    size_t size = 0;
    // Longer than the buffer: only the buffer's share was kept.
    bool truncated = false;
    std::vector<UniqueFd> descriptors;
};

// Takes one waiting packet without waiting. Closed when the peer went away or the socket
// failed; the descriptors that came with a packet are always taken (and closed with the
// packet unless the caller keeps them).
Received ReceivePacket(int fd, std::span<uint8_t> buffer, ReceivedPacket* packet);

// Waits until the descriptor can be read (or was closed); false when the time ran out.
bool WaitReadable(int fd, int timeoutMs);

// Milliseconds of the monotonic clock, for time-outs.
int64_t MonotonicMilliseconds();

}  // namespace plat
