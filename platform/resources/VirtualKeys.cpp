// Key names of shortcut tables.
#include "platform/resources/VirtualKeys.h"

#include <array>
#include <string>

namespace plat {
namespace {

// Maps a key name to its virtual key code by trying one form after another: single character,
// table name, function key, keypad digit, then hexadecimal code. The order matters, because a lone
// F must be taken as a letter before the function key branch sees it. Comparison is exact, so
// lower-case names find nothing.
struct NamedKey {
    std::string_view name;
    int32_t code;
};

constexpr std::array kNamedKeys = {
    NamedKey{"BACKSPACE", kKeyBackspace},
    NamedKey{"TAB", kKeyTab},
    NamedKey{"ENTER", kKeyEnter},
    NamedKey{"ESCAPE", kKeyEscape},
    NamedKey{"SPACE", kKeySpace},
    NamedKey{"PAGEUP", kKeyPageUp},
    NamedKey{"PAGEDOWN", kKeyPageDown},
    NamedKey{"END", kKeyEnd},
    NamedKey{"HOME", kKeyHome},
    NamedKey{"LEFT", kKeyLeft},
    NamedKey{"UP", kKeyUp},
    NamedKey{"RIGHT", kKeyRight},
    NamedKey{"DOWN", kKeyDown},
    NamedKey{"INSERT", kKeyInsert},
    NamedKey{"DELETE", kKeyDelete},
    NamedKey{"MULTIPLY", kKeyMultiply},
    NamedKey{"ADD", kKeyAdd},
    NamedKey{"SUBTRACT", kKeySubtract},
    NamedKey{"DECIMAL", kKeyDecimal},
    NamedKey{"DIVIDE", kKeyDivide},
};

// A decimal number without sign or leading zero, at most max.
std::optional<int32_t> SmallNumber(std::string_view text, int32_t max) {
    // Three digits at most keep the sum small, and refusing a leading zero makes F05 invalid while
    // F5 works.
    if (text.empty() || text.size() > 3 || text[0] == '0') {
        return std::nullopt;
    }
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value <= max ? std::optional<int32_t>(value) : std::nullopt;
}

}  // namespace

std::optional<int32_t> VirtualKeyFromName(std::string_view name) {
    if (name.size() == 1 &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        return name[0];
    }
    for (const NamedKey& key : kNamedKeys) {
        if (key.name == name) {
            return key.code;
        }
    }
    if (name.size() >= 2 && name[0] == 'F') {
        // F5 gives 0x70 + 5 - 1 = 0x74. No later form starts with F, so a bad number ends the
        // search.
        if (auto number = SmallNumber(name.substr(1), 24)) {
            return kKeyF1 + *number - 1;
        }
        return std::nullopt;
    }
    if (name.size() == 4 && name.substr(0, 3) == "NUM" && name[3] >= '0' && name[3] <= '9') {
        return kKeyNumpad0 + (name[3] - '0');
    }
    if (name.size() > 2 && name[0] == '0' && name[1] == 'x') {
        int32_t value = 0;
        for (char c : name.substr(2)) {
            const int32_t digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                         : -1;
            // Testing value before it grows bounds it at 254 * 16 + 15 = 4079, so a long run of
            // digits cannot overflow.
            if (digit < 0 || value > kKeyLastCode) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        // Zero and 255 are not key codes here: 0xFE is accepted, 0x0 and 0xFF are not.
        return value >= 1 && value <= kKeyLastCode ? std::optional<int32_t>(value) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace plat
