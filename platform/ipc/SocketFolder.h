// The sockets of the suite's programs in the per-user runtime folder, named NAME-PID.SUFFIX
// ("brasca-4711.kyx", "PCB-4711.topics"): finding them newest first, and removing one that
// nobody listens on any more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct FoundSocket {
    std::string path;
    int32_t pid = 0;
};

// The user's own sockets of the name (any name when empty; letters, digits and underscores,
// compared without regard to case) and suffix in the folder, newest first, leaving out those
// of the process given.
std::vector<FoundSocket> FindSockets(const std::string& folder, std::string_view name,
                                     std::string_view suffix, int32_t leaveOut);

// Removes the socket when it is the user's own.
void RemoveStaleSocket(const std::string& path);

}  // namespace plat
