// The main frames' bar state, orthogonal mode, find-errors window and windows over the view.
#include "cmn/shell/FrameBars.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "platform/framework/Application.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/ToolBar.h"
#include "platform/framework/Window.h"

namespace {

// Saved states never hold more bars than a frame has; a larger count is not believed.
constexpr int32_t kMaxSavedBars = 64;

std::string BarSection(const char* profile, int32_t index) {
    char section[96];
    std::snprintf(section, sizeof section, "%s-Bar%d", profile, index);
    return section;
}

std::string SummarySection(const char* profile) {
    return std::string(profile) + "-Summary";
}

int32_t SideCode(plat::DockSide side) {
    return static_cast<int32_t>(side);
}

}  // namespace

bool CreateToolBars(plat::MainFrame& frame, std::span<const ToolBarSpec> specs, ToolBarMap& bars) {
    for (const ToolBarSpec& spec : specs) {
        auto bar = std::make_unique<plat::ToolBar>();
        if (!bar->CreateToolBar(frame, spec.resourceId, spec.side)) {
            return false;
        }
        bar->SetText(spec.caption != nullptr ? std::string(spec.caption)
                                             : LoadResString(spec.captionId));
        if (!spec.visible) {
            bar->Show(plat::kShowHide);
        }
        bars[spec.barId] = std::move(bar);
    }
    return true;
}

void RemoveButtons(plat::ToolBar& bar, std::span<const uint32_t> commandIds) {
    for (uint32_t id : commandIds) {
        bar.RemoveButton(id);
    }
}

std::vector<uint32_t> SavedBarIds(const char* profile) {
    std::vector<uint32_t> found;
    plat::Application* app = plat::TheApplication();
    if (app == nullptr) {
        return found;
    }
    const int32_t count = app->GetProfileInt(SummarySection(profile), "Bars", 0);
    for (int32_t i = 0; i < count && i < kMaxSavedBars; ++i) {
        found.push_back(
            static_cast<uint32_t>(app->GetProfileInt(BarSection(profile, i), "BarID", 0)));
    }
    return found;
}

bool IsBarStateComplete(const char* profile, std::span<const uint32_t> barIds) {
    const std::vector<uint32_t> found = SavedBarIds(profile);
    return std::all_of(barIds.begin(), barIds.end(), [&found](uint32_t id) {
        return std::find(found.begin(), found.end(), id) != found.end();
    });
}

bool LoadBarState(const char* profile, std::span<const uint32_t> barIds, const FindBarFn& findBar) {
    plat::Application* app = plat::TheApplication();
    if (app == nullptr || !IsBarStateComplete(profile, barIds)) {
        return false;
    }
    const std::vector<uint32_t> found = SavedBarIds(profile);
    for (int32_t i = 0; i < static_cast<int32_t>(found.size()); ++i) {
        plat::ControlBar* bar = findBar(found[i]);
        if (bar == nullptr) {
            continue;
        }
        const std::string section = BarSection(profile, i);
        const int32_t side = app->GetProfileInt(section, "Docking", SideCode(bar->Side()));
        if (side >= SideCode(plat::DockSide::Top) && side < SideCode(plat::DockSide::Floating)) {
            bar->Dock(static_cast<plat::DockSide>(side));
        }
        bar->Show(app->GetProfileInt(section, "Visible", 1) != 0 ? plat::kShowNormal
                                                                 : plat::kShowHide);
    }
    return true;
}

void SaveBarState(const char* profile, std::span<const uint32_t> barIds, const FindBarFn& findBar) {
    plat::Application* app = plat::TheApplication();
    if (app == nullptr) {
        return;
    }
    int32_t index = 0;
    for (uint32_t barId : barIds) {
        const plat::ControlBar* bar = findBar(barId);
        if (bar == nullptr) {
            continue;
        }
        const std::string section = BarSection(profile, index++);
        app->WriteProfileInt(section, "BarID", static_cast<int32_t>(barId));
        app->WriteProfileInt(section, "Visible", bar->IsVisible() ? 1 : 0);
        app->WriteProfileInt(section, "Docking", SideCode(bar->Side()));
    }
    app->WriteProfileInt(SummarySection(profile), "Bars", index);
}

void LoadOrthoMode(const char* section, int32_t& mode) {
    if (TheIniFile == nullptr) {
        return;
    }
    IniSectionScope scope(*TheIniFile, section);
    char text[11];
    TheIniFile->GetString("CurrentOrthoMode", text, sizeof text, "0");
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && value >= 0 && value <= 7 && value != 5 && value != 6) {
        mode = static_cast<int32_t>(value);
    }
}

void SaveOrthoMode(const char* section, int32_t mode) {
    if (TheIniFile == nullptr) {
        return;
    }
    IniSectionScope scope(*TheIniFile, section);
    TheIniFile->WriteString("CurrentOrthoMode", std::to_string(mode).c_str());
}

bool RectsOverlap(const plat::Rect& a, const plat::Rect& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool WindowsOverView::HideIfOver(plat::Window* window, const plat::Rect* over) {
    if (window == nullptr || !window->IsVisible() ||
        (over != nullptr && !RectsOverlap(window->ScreenRect(), *over))) {
        return false;
    }
    window->Show(plat::kShowHide);
    hidden_.push_back(window);
    return true;
}

void WindowsOverView::Restore() {
    for (plat::Window* window : hidden_) {
        window->Show(plat::kShowNormal);
    }
    hidden_.clear();
}
