// What both viewers' options dialogs share: the checks of the typed auto-pan share and zoom
// factor, and the macro line that records a dialog's settings under their settings keys.
#pragma once

#include <cstdint>
#include <string>

class ShellHooks;

// Messages of the checks.
inline constexpr uint32_t kMsgNotWholeNumber = 5025;
inline constexpr uint32_t kMsgBadZoomFactor = 5026;
inline constexpr uint32_t kMsgNotPercentage = 5131;

// A whole number 0 to 100 (blanks may follow): 0 and the value, else 5025 for no whole number
// and 5131 for one out of range.
uint32_t CheckPercentageText(const std::string& text, int32_t& percentage);
// A number above 1 that a float holds: 0 and the factor, else 5026.
uint32_t CheckZoomFactorText(const std::string& text, float& factor);

// One macro line while a macro is being recorded: the command, then key and value pairs, each
// key a resource string; the line ends when the object goes. Nothing is written otherwise.
class MacroSettingsLine {
public:
    explicit MacroSettingsLine(uint32_t commandId);
    ~MacroSettingsLine();
    MacroSettingsLine(const MacroSettingsLine&) = delete;
    MacroSettingsLine& operator=(const MacroSettingsLine&) = delete;

    bool IsRecording() const { return shell_ != nullptr; }
    void Put(uint32_t keyId, const std::string& value);
    void Put(uint32_t keyId, int32_t value) { Put(keyId, std::to_string(value)); }

private:
    ShellHooks* shell_ = nullptr;
};
