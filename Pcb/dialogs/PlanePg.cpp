// The plane page: the width shown read-only, the net list disabled and the colour of the net's
// planes in a swatch; leaving the page checks the width and the net named.
#define ZASSERT_SOURCE "Pcb/PlanePg"
#include "Pcb/dialogs/PlanePg.h"

#include <strings.h>

#include <string>

#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/APaletteCtrl.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// The net page's tab in the plane sheet.
constexpr int32_t kNetTab = 1;
// Passed to GetLayerColor by LayerColour, so the fallback colours of InitColor and OnNetNamed come
// from the same kind.
constexpr int32_t kLayerColourKind = 2;
// What the net combo's text is read into.
constexpr size_t kMaxComboText = 62;

// Without display hooks the result is 0, the value the page's color member starts with.
plat::Colour LayerColour(const Plane& plane) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr ? display->GetLayerColor(plane.GetLayer(), kLayerColourKind) : 0;
}

}  // namespace

// The page keeps a plain pointer and does not own the plane, which must outlive it.
PlanePropertyPage::PlanePropertyPage(MorvelPropertySheet* sheet, Plane* plane, bool objectsMode)
    : MorvelPropertyPage(sheet), plane(plane), objectsMode(objectsMode) {
    ZASSERT(sheet != nullptr && plane != nullptr);
}

// Defaulted here and not in the header, where APaletteCtrl is only declared: the unique_ptr needs
// the complete type to delete the swatch.
PlanePropertyPage::~PlanePropertyPage() = default;

void PlanePropertyPage::ShowColor(plat::Colour colour) {
    // The page's window is made anew each time its tab shows; so is a swatch that lost it.
    if (palette != nullptr && palette->GetWindow() == nullptr) {
        palette.reset();
    }
    // The new swatch is kept only once it is attached. If attaching fails, palette stays null and
    // the next call tries again, so callers test it before use.
    if (palette == nullptr) {
        auto made = std::make_unique<APaletteCtrl>(false);
        if (!made->AttachToDialog(&colour, kSwatch, GetSheet())) {
            return;
        }
        palette = std::move(made);
    }
    palette->SetCurrentColor(colour);
}

// Not a plain read: a net that has no plane colour yet is given the layer's colour. A plane with
// net index 0 just shows its layer's colour; with net index 5 and no colour stored, net 5 takes
// the layer's colour, and a second call finds it there and returns the same. The result is false
// only without a plane.
bool PlanePropertyPage::InitColor() {
    if (plane == nullptr) {
        return false;
    }
    color = LayerColour(*plane);
    if (plane->GetNetIndex() < 1) {
        return true;
    }
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    PcbNet* net = mgr != nullptr ? mgr->GetPcbNet(plane->GetNetIndex()) : nullptr;
    if (net == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    if (net->planeColour == PcbNet::kNoColour) {
        net->planeColour = color;
    } else {
        color = net->planeColour;
    }
    return true;
}

// InitColor must have run before this, as color is shown here without being worked out again.
bool PlanePropertyPage::OnInitPage() {
    if (plane == nullptr) {
        return false;
    }
    ComboReset(kNet);
    ComboLimitText(kNet, Net::kMaxName);
    // A line width of -1 leaves the field blank instead of showing a number.
    if (plane->GetLineWidth() != -1) {
        SetItemText(kWidth, DialogLengthText(plane->GetLineWidth(), true).c_str());
    }
    FocusItem(kWidth);
    PcbNetMgr* mgr = CurrentPcbNetMgr();
    std::string planeNet;
    if (plane->GetNetIndex() >= 1) {
        PcbNet* net = mgr != nullptr ? mgr->GetPcbNet(plane->GetNetIndex()) : nullptr;
        ZASSERT(net != nullptr);
        // Cut to the same length as the names listed below, so that a long net name still matches
        // its own entry.
        planeNet = net != nullptr ? net->GetNameString().substr(0, Net::kMaxName) : std::string();
    }
    EnableItem(kColourButton, !planeNet.empty() && objectsMode);
    ShowColor(color);
    std::string selected;
    if (mgr != nullptr) {
        // First and Next take no position, so the net manager holds it; the loop body must not
        // start another walk of the same manager.
        for (SetObj* member = mgr->First(); member != nullptr; member = mgr->Next()) {
            std::string name = member->GetNameString().substr(0, Net::kMaxName);
            if (!ComboAddString(kNet, name.c_str(), nullptr)) {
                return false;
            }
            // The match ignores case, but the entry's own spelling is kept, because that is the
            // text looked up in the combo afterwards.
            if (!planeNet.empty() && strcasecmp(name.c_str(), planeNet.c_str()) == 0) {
                selected = name;
            }
        }
    }
    int32_t index = -1;
    // The index is searched for after the list is complete, since entries added later could shift
    // it if the combo sorts. A plane without a net, or with one that is not listed, leaves nothing
    // selected and the net tab disabled.
    const bool listed = !selected.empty() && ComboFindExact(kNet, -1, selected.c_str(), &index);
    if (listed) {
        ComboSetCurSel(kNet, index);
        GetSheet()->EnableTab(kNetTab);
    } else {
        GetSheet()->DisableTab(kNetTab);
    }
    const std::string title = LoadResString(objectsMode ? kTitle : kPrototypeTitle);
    ZASSERT(!title.empty());
    GetSheet()->SetTabTitle(0, title);
    // These calls come last so that they override the enabling of the colour button further up.
    EditSetReadOnly(kWidth, true);
    EnableItem(kColourButton, false);
    ShowItem(kColourButton, false);
    EnableItem(kNet, false);
    return true;
}

// Runs for each edit and each selection in the net combo. While "GND" is typed and no net is
// called "G", the first letter finds no net: the colour stays, but the net tab is enabled because
// the text is not empty.
void PlanePropertyPage::OnNetNamed(int32_t code) {
    // On a selection change the chosen entry is read from the list, as the edit field may still
    // hold the previous text.
    std::string text = code == plat::kNotifyComboSelChange ? ComboGetCurSelText(kNet)
                                                           : GetItemText(kNet);
    text = text.substr(0, kMaxComboText);
    const std::string current = netPage != nullptr ? netPage->GetNetName() : std::string();
    // The name the net page already has needs no new colour; the tab is still updated below.
    if (strcasecmp(text.c_str(), current.c_str()) != 0) {
        PcbNetMgr* mgr = CurrentPcbNetMgr();
        auto* net = mgr != nullptr ? static_cast<PcbNet*>(mgr->FindNet(text.c_str())) : nullptr;
        if (net != nullptr) {
            // A net without planes is previewed in this plane's layer colour. Unlike InitColor,
            // nothing is stored in the net here.
            if (net->GetPlaneCount() == 0) {
                color = LayerColour(*plane);
            } else if (net->planeColour == PcbNet::kNoColour) {
                ZASSERT_FAILED();
            } else {
                color = net->planeColour;
            }
            EnableItem(kColourButton, true);
            ShowColor(color);
            if (palette != nullptr) {
                palette->Redraw();
            }
        } else if (code == plat::kNotifyComboSelChange) {
            ZASSERT_FAILED();
        }
    }
    if (text.empty()) {
        GetSheet()->DisableTab(kNetTab);
    } else {
        GetSheet()->EnableTab(kNetTab);
    }
}

// Every notification of the net combo counts as handled, though only edits and selections do
// anything.
bool PlanePropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    if (id == kNet) {
        if (code == plat::kNotifyComboEditChange || code == plat::kNotifyComboSelChange) {
            OnNetNamed(code);
        }
        return true;
    }
    if (id == kColourButton) {
        if (palette == nullptr) {
            ZASSERT_FAILED();
            return true;
        }
        // The swatch edits its own colour; copying it back keeps GetColor and later ShowColor
        // calls in step with it.
        palette->EditCurrentColor();
        palette->GetColors(&color);
        return true;
    }
    // Ids 0 to 2 are reported as handled, which takes in the usual OK (1) and Cancel (2); other
    // ids are not.
    return id <= 2;
}

bool PlanePropertyPage::OnLeavePage() {
    if (plane == nullptr) {
        return true;
    }
    if (IsEditModified(kWidth)) {
        std::string text;
        GetItemTextTo(kWidth, text);
        int32_t width = 0;
        if (!ReadDialogLength(text.substr(0, 128), &width) || width < 1 || width > kMaxWidth) {
            ErrorBox(kButtonsOk, kInvalidWidth, GetSheet());
            FocusItem(kWidth);
        } else {
            plane->SetLineWidth(width);
        }
    }
    std::string name;
    GetItemTextTo(kNet, name);
    name = name.substr(0, 128);
    const std::string current = netPage != nullptr ? netPage->GetNetName() : std::string();
    // The net page's name is what the typed one is measured against, ignoring case. If they are
    // equal, neither the net page nor the plane's net index is touched.
    if (!name.empty() && strcasecmp(name.c_str(), current.c_str()) != 0) {
        PcbNetMgr* mgr = CurrentPcbNetMgr();
        Net* net = mgr != nullptr ? mgr->FindNet(name.c_str()) : nullptr;
        if (net == nullptr) {
            ErrorBox(kButtonsOk, kUnknownNet, GetSheet());
            plane->SetNetIndex(0);
            return false;
        }
        // The net page follows the plane, so its name equals the combo's the next time this page
        // is left and the lookup is skipped.
        if (netPage != nullptr) {
            netPage->SetNetByIndex(net->GetIndex());
        }
        plane->SetNetIndex(net->GetIndex());
    } else if (name.empty() && plane->GetNetIndex() > 0) {
        plane->SetNetIndex(0);
    }
    ZASSERT(palette != nullptr);
    // Dropped on a successful leave; ShowColor makes a new swatch when the page shows again.
    palette.reset();
    return true;
}
