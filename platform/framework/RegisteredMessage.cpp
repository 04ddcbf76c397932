// Registered window message ids.
#include "platform/framework/RegisteredMessage.h"

#include <string>
#include <unordered_map>

namespace plat {
namespace {
// Hands out ids in order of first registration from a process-wide map keyed by the upper-cased
// name; entries are not removed, so an id keeps its name.
constexpr uint32_t kFirstId = 0xC000;
constexpr uint32_t kLastId = 0xFFFF;

std::unordered_map<std::string, uint32_t>& Registry() {
    static std::unordered_map<std::string, uint32_t> registry;
    return registry;
}
}  // namespace

uint32_t RegisterWindowMessage(std::string_view name) {
    if (name.empty()) {
        return 0;
    }
    std::string key(name);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    auto& registry = Registry();
    auto found = registry.find(key);
    if (found != registry.end()) {
        return found->second;
    }
    // The first name gets 0xC000, the second 0xC001. After 16384 names the next id would be
    // 0x10000, and new names get 0.
    const uint32_t id = kFirstId + static_cast<uint32_t>(registry.size());
    if (id > kLastId) {
        return 0;
    }
    registry.emplace(std::move(key), id);
    return id;
}

}  // namespace plat
