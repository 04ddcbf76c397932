// Configuration manager settings and the process-wide instance.
#include "cmn/ConfigMgr.h"

#include <algorithm>
#include <cstring>

#include "gen/Assert.h"

namespace {
// Keeps a fixed table of integers and a fixed table of texts behind index checks, and one unowned
// pointer through which the program reaches its manager. The constructor fills both tables through
// SetDefaults. A bad index raises an internal error and leaves the tables as they were.
ConfigMgr* currentConfig = nullptr;
// GetText answers by reference, so the bad-index case needs a string that outlives the call.
const std::string emptyText;
}  // namespace

ConfigMgr::ConfigMgr() {
    // During construction this virtual call runs ConfigMgr's own version, even when a derived
    // class overrides it.
    SetDefaults();
}

void ConfigMgr::SetDefaults() {
    m_nDisplayUnits = 0;
    // Entry kMmDecimals (4) starts at 3.
    integers_ = {0, 3, 1, 20, 3};
    for (std::string& text : texts_) {
        text.clear();
    }
}

int32_t ConfigMgr::GetInteger(int32_t index) const {
    if (index < 0 || index >= kIntegerCount) {
        ZASSERT_FAILED();
        return 0;
    }
    return integers_[index];
}

void ConfigMgr::SetInteger(int32_t index, int32_t value) {
    if (index < 0 || index >= kIntegerCount) {
        ZASSERT_FAILED();
        return;
    }
    integers_[index] = value;
}

const std::string& ConfigMgr::GetText(int32_t index) const {
    if (index < 0 || index >= kTextCount) {
        ZASSERT_FAILED();
        return emptyText;
    }
    return texts_[index];
}

bool ConfigMgr::GetText(int32_t index, char* buffer, int32_t size) const {
    if (index < 0 || index >= kTextCount || buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string& text = texts_[index];
    // Size 4 with "abcdef" copies "abc"; size 1 copies nothing and leaves just the terminator.
    const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return true;
}

void ConfigMgr::SetText(int32_t index, const std::string& text) {
    if (index < 0 || index >= kTextCount) {
        ZASSERT_FAILED();
        return;
    }
    texts_[index] = text.substr(0, kTextLimit);
}

ConfigMgr* GetConfigMgr() {
    return currentConfig;
}

void SetConfigMgr(ConfigMgr* config) {
    currentConfig = config;
}
