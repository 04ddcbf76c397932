// The registry of add-on functions.
#define ZASSERT_SOURCE "cmn/KyxFunctionRegistry"
#include "cmn/addon/KyxFunctionRegistry.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "cmn/addon/KyxCodes.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"


namespace {

struct Registration {
    std::string name;  // as registered
    KyxHandler handler;
};

// Keyed by the name in capitals: the case-sensitive switch may change while the program runs,
// so the key cannot depend on it; an exact look-up then also checks the registered spelling.
std::string Folded(const char* name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return folded;
}

std::unordered_map<std::string, Registration>& Map() {
    // Made on the first registration, which a static initialiser makes.
    static std::unordered_map<std::string, Registration> map;
    return map;
}

}  // namespace

bool KyxFunctionRegistry::Register(const char* name, KyxHandler handler) {
    if (name == nullptr || handler == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const bool added = Map().emplace(Folded(name), Registration{name, handler}).second;
    ZASSERT(added);
    return true;
}

int32_t KyxFunctionRegistry::Dispatch(const char* name, KyxTopicObj& topic,
                                      const ParameterBlock& arguments, ParameterBlock& answer) {
    if (Map().empty()) {
        ZASSERT_FAILED();
        return Kyx::kNotSupported;
    }
    const auto found = Map().find(Folded(name));
    if (found == Map().end() ||
        (AString::IsCaseSensitive() && found->second.name != name)) {
        return Kyx::kNotSupported;
    }
    return found->second.handler(topic, arguments, answer);
}

size_t KyxFunctionRegistry::Count() {
    return Map().size();
}

std::vector<std::string> KyxFunctionRegistry::Names() {
    std::vector<std::string> names;
    names.reserve(Map().size());
    for (const auto& [key, registration] : Map()) {
        names.push_back(registration.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}
