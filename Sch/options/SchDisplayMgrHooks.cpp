// The schematic objects' display questions answered from the current schematic display
// manager; without one, as the objects' own defaults.
#include "Sch/options/SchDisplayMgrHooks.h"

#include "Sch/options/SchDisplayMgr.h"

namespace {

// The object colours by their index in the display settings.
constexpr int32_t kSymbolGraphicsColour = 0;
constexpr int32_t kPinColour = 2;
constexpr int32_t kSymbolAttributeColour = 3;
constexpr int32_t kNetNameColour = 4;

}  // namespace

plat::Colour SchDisplayMgrHooks::SymbolGraphicsColor() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->GetObjectColor(kSymbolGraphicsColour)
                              : SchDisplayHooks::SymbolGraphicsColor();
}

plat::Colour SchDisplayMgrHooks::SymbolAttributeColor() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->GetObjectColor(kSymbolAttributeColour)
                              : SchDisplayHooks::SymbolAttributeColor();
}

bool SchDisplayMgrHooks::ShowsUnconnectedPins() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->unconnectedEnds != 0
                              : SchDisplayHooks::ShowsUnconnectedPins();
}

plat::Colour SchDisplayMgrHooks::UnconnectedPinColor() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->GetObjectColor(kPinColour)
                              : SchDisplayHooks::UnconnectedPinColor();
}

// The switch stored under the key of the line-width setting.
bool SchDisplayMgrHooks::DrawsTrueWidthLines() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->thinLines != 0 : SchDisplayHooks::DrawsTrueWidthLines();
}

// The display flag stored under key 7519.
bool SchDisplayMgrHooks::ShowsDefaultDesignators() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->storedSwitchC != 0
                              : SchDisplayHooks::ShowsDefaultDesignators();
}

std::string SchDisplayMgrHooks::CrossRefStyleName() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->textStyleName : SchDisplayHooks::CrossRefStyleName();
}

AppPoint SchDisplayMgrHooks::CrossRefOffset() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? AppPoint(display->lengthPair[0], display->lengthPair[1])
                              : SchDisplayHooks::CrossRefOffset();
}

plat::Colour SchDisplayMgrHooks::NetNameColor() {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->GetObjectColor(kNetNameColour)
                              : SchDisplayHooks::NetNameColor();
}

void InstallSchDisplayHooks() {
    static SchDisplayMgrHooks hooks;
    if (!SchDisplayHooksInstalled()) {
        SetSchDisplayHooks(&hooks);
    }
}
