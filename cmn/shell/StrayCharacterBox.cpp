// The box of characters a scanner drops.
#include "cmn/shell/StrayCharacterBox.h"

#include <string>

#include "cmn/shell/ErrorBx.h"

namespace {

constexpr uint32_t kStrayCharacter = 5016;
constexpr uint32_t kStrayCharacters = 5014;

}  // namespace

void ShowStrayCharacters(const plat::Window* owner, char c, int64_t count, int32_t line) {
    const int32_t code = static_cast<unsigned char>(c);
    // A control character would cut the text short or break its line; its code says which it
    // is.
    const char shown = code < 0x20 || code == 0x7F ? '?' : c;
    if (count <= 1) {
        ErrorBox(kButtonsOk, kStrayCharacter, owner, shown, code);
    } else {
        const std::string times = std::to_string(count);
        ErrorBox(kButtonsOk, kStrayCharacters, owner, shown, code, times, line);
    }
}
