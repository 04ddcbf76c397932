// Resource string access for the whole program.
#include "cmn/WinUtil.h"

#include <algorithm>
#include <cstring>

#include "gen/Assert.h"
#include "platform/resources/ResourceModule.h"

namespace {
// A missing module and an unknown id both give null here, which LoadStringToBuffer turns into a
// plain false and LoadResString into an internal error.
const std::string* FindResourceString(uint32_t id) {
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    return module != nullptr ? module->FindString(id) : nullptr;
}
}  // namespace

bool LoadStringToBuffer(uint32_t id, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string* text = FindResourceString(id);
    // An empty string counts as missing here, while LoadResString returns it as a valid text.
    if (text == nullptr || text->empty()) {
        return false;
    }
    // One byte is kept for the terminator, so a size of 1 succeeds with an empty text.
    const size_t count = std::min(text->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text->data(), count);
    buffer[count] = '\0';
    return true;
}

std::string LoadResString(uint32_t id) {
    const std::string* text = FindResourceString(id);
    if (text == nullptr) {
        ZASSERT_FAILED();
        return std::string();
    }
    return *text;
}
