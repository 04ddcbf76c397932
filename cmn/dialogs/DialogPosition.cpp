// Saved dialog positions.
#include "cmn/dialogs/DialogPosition.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "cmn/shell/IniFile.h"
#include "platform/framework/Paint.h"
#include "platform/framework/Window.h"

namespace {

constexpr const char* kSection = "DialogPosition";
constexpr int32_t kValueSize = 80;

bool Usable(const char* key, const plat::Window* window) {
    return key != nullptr && key[0] != '\0' && window != nullptr && window->Exists() &&
           TheIniFile != nullptr && TheIniFile->GetPath().has_value();
}

std::string FormatRect(const plat::Rect& r) {
    char text[kValueSize];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.Width(), r.Height());
    return text;
}

// The first count numbers of a comma-separated text (blanks before each allowed); false when
// it holds fewer, or one beyond 32 bits.
bool ParseNumbers(const char* text, int32_t count, int32_t* numbers) {
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (*text != ',') {
                return false;
            }
            ++text;
        }
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(text, &end, 10);
        if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
            return false;
        }
        numbers[i] = static_cast<int32_t>(value);
        text = end;
    }
    return true;
}

bool Intersect(const plat::Rect& a, const plat::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void MoveToScreenRect(plat::Window& window, const plat::Rect& screen) {
    plat::Point origin{screen.left, screen.top};
    if (window.Parent() != nullptr) {
        origin = window.Parent()->ScreenToClient(origin);
    }
    window.SetRect({origin.x, origin.y, origin.x + screen.Width(), origin.y + screen.Height()});
    plat::InvalidateRect(window, nullptr, true);
}

}  // namespace

void SaveDialogPosition(const char* key, const plat::Window* window) {
    if (!Usable(key, window)) {
        return;
    }
    IniSectionScope section(*TheIniFile, kSection);
    TheIniFile->WriteString(key, FormatRect(window->ScreenRect()).c_str());
}

void RestoreDialogPosition(const char* key, plat::Window* window, bool withSize) {
    if (!Usable(key, window)) {
        return;
    }
    const plat::Rect current = window->ScreenRect();
    char value[kValueSize];
    {
        IniSectionScope section(*TheIniFile, kSection);
        TheIniFile->GetString(key, value, kValueSize, FormatRect(current).c_str());
    }
    int32_t numbers[4] = {0, 0, current.Width(), current.Height()};
    if (!ParseNumbers(value, withSize ? 4 : 2, numbers) || numbers[2] < 0 || numbers[3] < 0) {
        return;
    }
    const int64_t right = int64_t{numbers[0]} + numbers[2];
    const int64_t bottom = int64_t{numbers[1]} + numbers[3];
    if (right > INT32_MAX || bottom > INT32_MAX) {
        return;
    }
    const plat::Rect restored{numbers[0], numbers[1], static_cast<int32_t>(right),
                              static_cast<int32_t>(bottom)};
    const plat::Window* owner = window->Parent() != nullptr ? window->Parent() : window->Owner();
    // A window without an owner keeps a place that is still on the screen.
    const plat::Rect area = owner != nullptr ? owner->ScreenRect() : plat::ScreenBounds();
    MoveToScreenRect(*window, Intersect(restored, area) ? restored : current);
}
