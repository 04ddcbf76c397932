// The options dialogs' shared checks and macro line.
#define ZASSERT_SOURCE "cmn/OptionTexts"
#include "cmn/optiondialogs/OptionTexts.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Checks typed option values, answering 0 or a message id, and writes a dialog's settings as one
// macro line. A check sets its output only on success, so a refused text leaves the caller's value
// alone. The macro line decides at construction whether it records, by keeping the shell pointer;
// Put and the destructor go by that pointer, so a line that was opened is also ended.
constexpr size_t kMaxText = 80;
constexpr int32_t kKeySize = 80;

bool OnlyBlanks(const char* text) {
    while (*text == ' ' || *text == '\t') {
        ++text;
    }
    return *text == '\0';
}

std::string Key(uint32_t id) {
    char text[kKeySize];
    const bool loaded = LoadStringToBuffer(id, text, kKeySize);
    ZASSERT(loaded);
    return loaded ? std::string(text) : std::string();
}

}  // namespace

uint32_t CheckPercentageText(const std::string& typed, int32_t& percentage) {
    const std::string text = typed.substr(0, kMaxText);
    // strtol sets errno on overflow but never clears it, so an older error would refuse a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // "40 " passes, while "40%", "12.5" and a text without digits do not.
    if (end == text.c_str() || errno != 0 || !OnlyBlanks(end)) {
        return kMsgNotWholeNumber;
    }
    if (value < 0 || value > 100) {
        return kMsgNotPercentage;
    }
    percentage = static_cast<int32_t>(value);
    return 0;
}

uint32_t CheckZoomFactorText(const std::string& typed, float& factor) {
    const std::string text = typed.substr(0, kMaxText);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A factor no float holds is no number for the configuration either.
    if (end == text.c_str() || !OnlyBlanks(end) || !(value > 1.0) ||
        value > std::numeric_limits<float>::max()) {
        return kMsgBadZoomFactor;
    }
    factor = static_cast<float>(value);
    return 0;
}

MacroSettingsLine::MacroSettingsLine(uint32_t commandId) {
    ShellHooks& shell = GetShellHooks();
    if (shell.IsMacroRecording()) {
        shell_ = &shell;
        shell_->MacroWriteCommand(Key(commandId));
    }
}

MacroSettingsLine::~MacroSettingsLine() {
    if (shell_ != nullptr) {
        shell_->MacroEndLine();
    }
}

void MacroSettingsLine::Put(uint32_t keyId, const std::string& value) {
    if (shell_ != nullptr) {
        shell_->MacroWriteParam(Key(keyId), value);
    }
}
