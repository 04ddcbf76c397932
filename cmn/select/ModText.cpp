// The text properties dialog: what it shows of the texts, its two layouts and their settings,
// and the drawing of the selected texts while it is open beside the view.
#define ZASSERT_SOURCE "cmn/ModText"
#include "cmn/select/ModText.h"

#include <strings.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/StyleObj.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/select/SelTool.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "cmn/drawobjects/Line.h"
#include "gen/Assert.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"

namespace {

constexpr uint32_t kOkCaption = 55766;
constexpr uint32_t kCancelCaption = 55767;
constexpr uint32_t kYesText = 7005;
constexpr uint32_t kNoText = 7006;
constexpr int32_t kUnchecked = 0;
constexpr int32_t kChecked = 1;
constexpr int32_t kIndeterminate = 2;
constexpr int32_t kValueSize = 64;

// The value controls: read-only, disabled or hidden, so their commands change nothing.
constexpr uint32_t kValueControls[] = {1901, 1903, 1904, 1905, 1906, 1907, 1908, 1909, 1910,
                                       1911, 1913, 1914, 1918, 1919, 1920, 1921};

// The layouts: expanded, compact and the third the text dialogs share.
plat::Rect& Expanded() {
    return TextDialog::SharedLayouts().full;
}
plat::Rect& Compact() {
    return TextDialog::SharedLayouts().middle;
}
plat::Rect& Third() {
    return TextDialog::SharedLayouts().small;
}

// A whole number, raw units.
bool ParseWhole(const char* text, int32_t& value) {
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so it is cleared first. The explicit
    // range test matters where long is wider than 32 bits. "12" gives 12, while "12 mm" and an
    // empty text are refused and leave the value alone.
    errno = 0;
    const long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || parsed < INT32_MIN || parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<int32_t>(parsed);
    return true;
}

// The keys come in the order left, top, right, bottom. An edge whose entry is absent or not a
// whole number keeps its present value, so a partly filled section changes only some edges.
void LoadEdges(IniFile& settings, const uint32_t (&keys)[4], plat::Rect& rect) {
    int32_t* edges[4] = {&rect.left, &rect.top, &rect.right, &rect.bottom};
    for (size_t i = 0; i < 4; ++i) {
        char value[kValueSize] = {};
        settings.GetStringById(keys[i], value, kValueSize, "");
        int32_t parsed = 0;
        if (ParseWhole(value, parsed)) {
            *edges[i] = parsed;
        }
    }
}

// Uses the same edge order as LoadEdges and plain decimal numbers, which ParseWhole reads back.
void SaveEdges(IniFile& settings, const uint32_t (&keys)[4], const plat::Rect& rect) {
    const int32_t edges[4] = {rect.left, rect.top, rect.right, rect.bottom};
    for (size_t i = 0; i < 4; ++i) {
        char value[kValueSize];
        std::snprintf(value, sizeof value, "%d", edges[i]);
        settings.WriteStringById(keys[i], value);
    }
}

void LoadFlag(IniFile& settings, uint32_t key, bool& flag) {
    char value[kValueSize] = {};
    // An absent or empty entry leaves the flag as it is. Any other text than the resource's yes
    // word, compared without regard to case, reads as false.
    if (settings.GetStringById(key, value, kValueSize, "") > 0) {
        flag = strcasecmp(value, LoadResString(kYesText).c_str()) == 0;
    }
}

std::string CoordinateEditText(int32_t value) {
    // The value -1 stands for no coordinate to show and leaves the field empty; 0 is shown as a
    // real coordinate.
    return value != -1 ? DialogLengthText(value, false) : std::string();
}

// Keeps the height, takes the left, top and right.
void Follow(plat::Rect& rect, const plat::Rect& window) {
    // The height must be taken before top changes. A rect 200 high that follows a window at (100,
    // 50, 500, 400) becomes (100, 50, 500, 250).
    const int32_t height = rect.bottom - rect.top;
    rect.left = window.left;
    rect.top = window.top;
    rect.right = window.right;
    rect.bottom = window.top + height;
}

bool OnScreen(int32_t x, int32_t y) {
    const plat::Rect screen = plat::ScreenBounds();
    // Right and bottom are exclusive: on a screen from 0 to 1920, x 1919 is inside and 1920 is
    // not.
    return x >= screen.left && x < screen.right && y >= screen.top && y < screen.bottom;
}

}  // namespace

ModifyTextDlg::LayoutState& ModifyTextDlg::SharedLayoutState() {
    // One state for the whole run, created at the first call; every dialog reads and changes the
    // same flags.
    static LayoutState state;
    return state;
}

ModifyTextDlg::ModifyTextDlg(MorvelText* shown, int32_t mode, SelectTool* tool,
                             plat::Window* parent)
    : TextDialog(shown, mode, nullptr, parent), tool_(tool) {
    ZASSERT(shown != nullptr);
    // The shared layouts are loaded before the window exists, so OnInitControls can already place
    // it by them. The shown text is not owned here; TakeShownText is the way to hand over
    // ownership.
    LoadLayout(TheIniFile);
}

ModifyTextDlg::~ModifyTextDlg() {
    // Closing emptied the display and backup copies; a dialog that never opened still has them.
    displayCopies_.clear();
    backupCopies_.clear();
    texts_.clear();
    // The tool must not keep a pointer to a deleted dialog. The comparison leaves a different
    // dialog alone that the tool may hold by now.
    if (tool_ != nullptr && tool_->GetDialog() == this) {
        tool_->SetDialog(nullptr);
    }
}

void ModifyTextDlg::TakeShownText(std::unique_ptr<MorvelText> shown) {
    // The base class works with the plain pointer text_, so it must be set to the new object
    // whenever the owner changes. Passing null leaves text_ null, and OnInitControls then stops at
    // once.
    ownedShown_ = std::move(shown);
    text_ = ownedShown_.get();
}

// Three texts make nine objects: each list gets one per text, at the same index. A null entry is
// skipped in all three lists, so they stay in step.
void ModifyTextDlg::LoadTexts(std::vector<std::unique_ptr<MorvelText>> copies) {
    for (std::unique_ptr<MorvelText>& copy : copies) {
        if (copy == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        displayCopies_.emplace_back(static_cast<MorvelText*>(copy->Clone()));
        backupCopies_.emplace_back(static_cast<MorvelText*>(copy->Clone()));
        // Moved last, because both clones are made from the copy and it is null after the move.
        texts_.push_back(std::move(copy));
    }
}

// Without settings the shared layouts and flags stay as they are, and so do single values the
// settings lack.
void ModifyTextDlg::LoadLayout(IniFile* settings) {
    if (settings == nullptr) {
        return;
    }
    LoadEdges(*settings, kExpandedKeys, Expanded());
    LoadEdges(*settings, kCompactKeys, Compact());
    LoadEdges(*settings, kThirdKeys, Third());
    LayoutState& state = SharedLayoutState();
    LoadFlag(*settings, kNotMeasuredKey, state.notMeasured);
    LoadFlag(*settings, kExpandedKey, state.expanded);
}

void ModifyTextDlg::SaveLayout(IniFile* settings) {
    if (settings == nullptr) {
        return;
    }
    SaveEdges(*settings, kExpandedKeys, Expanded());
    SaveEdges(*settings, kCompactKeys, Compact());
    SaveEdges(*settings, kThirdKeys, Third());
    const LayoutState& state = SharedLayoutState();
    settings->WriteStringById(kNotMeasuredKey,
                              LoadResString(state.notMeasured ? kYesText : kNoText).c_str());
    settings->WriteStringById(kExpandedKey,
                              LoadResString(state.expanded ? kYesText : kNoText).c_str());
}

bool ModifyTextDlg::EraseText(MorvelText* text) {
    APort* port = CurrentPort;
    // Asserts only for a missing port; a null text or a refused BeginDraw just returns false.
    // EndDraw is reached only after a successful BeginDraw.
    if (port == nullptr || text == nullptr || !port->BeginDraw()) {
        ZASSERT(port != nullptr);
        return false;
    }
    text->Erase();
    port->EndDraw();
    return true;
}

bool ModifyTextDlg::DrawSelected(MorvelText* text) {
    APort* port = CurrentPort;
    if (port == nullptr || text == nullptr || !port->BeginDraw()) {
        ZASSERT(port != nullptr);
        return false;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // Without a display manager the text is drawn in white.
    text->Draw(1, display != nullptr ? static_cast<int32_t>(display->SelectionColor()) : 0xFFFFFF);
    port->EndDraw();
    return true;
}

void ModifyTextDlg::DrawCopies() {
    for (const std::unique_ptr<MorvelText>& copy : displayCopies_) {
        DrawSelected(copy.get());
    }
}

// Fills the controls from the shown text, where special values mark properties with nothing
// definite to show; these leave a field empty, a button in its third state or a group without a
// plain choice.
void ModifyTextDlg::ShowValues() {
    MorvelText& shown = *text_;
    SetItemText(kString, shown.GetTextString().substr(0, kMaxString).c_str());
    EditLimitText(kString, kMaxString);
    FocusItem(kString);
    EditSetSel(kString, 0, -1, false);
    const AppPoint& at = shown.GetLocation();
    SetItemText(kX, CoordinateEditText(at.x).c_str());
    SetItemText(kY, CoordinateEditText(at.y).c_str());
    const uint8_t flipped = shown.GetFlipped();
    // The mixed value is tested first, so that it shows the third state instead of counting as
    // flipped.
    SetButtonState(kFlipped, flipped == DrawObj::kVisibilityMixed ? kIndeterminate
                             : flipped != 0                      ? kChecked
                                                                 : kUnchecked);
    shownRotation_ = shown.GetRotation();
    char rotation[kValueSize] = {};
    // A rotation of -1 leaves the buffer empty, which also clears whatever the field showed
    // before.
    if (shownRotation_ != -1) {
        AngleToText(rotation, shownRotation_, kValueSize, true);
    }
    SetItemText(kRotation, rotation);
    ComboReset(kStyle);
    if (Design* design = CurrentDesign) {
        StyleMgr& styles = design->GetTextStyles();
        for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
            const std::string name = style->GetNameString();
            ZASSERT(!name.empty());
            ComboAddString(kStyle, name.c_str(), nullptr);
        }
        const int32_t index = shown.GetStyleIndex();
        // The range is tested before the cast to 16 bits: otherwise 65536 would become 0 and -1
        // would become 65535, and the combo would show the style of another index.
        const SetObj* own =
            index >= 0 && index <= UINT16_MAX ? styles.GetByIndex(static_cast<uint16_t>(index))
                                              : nullptr;
        if (own != nullptr) {
            // The entry is found by name, not by position, so the order of the combo need not
            // follow the style indexes. If the index yields no style, nothing is selected here.
            ComboSelectExact(kStyle, -1, own->GetNameString().c_str(), nullptr);
        }
    } else {
        ZASSERT_FAILED();
    }
    const int32_t justification = shown.GetJustification();
    // Justifications 0 to 10 are shown directly and kNoJustification is passed on as -1. Any other
    // value falls back to checking button 1905 in the group.
    if (justification >= 0 && justification <= 10) {
        ShowJustification(justification);
    } else if (justification != MorvelText::kNoJustification) {
        CheckRadioButton(1905, kFirstJustification, kLastJustification);
    } else {
        ShowJustification(-1);
    }
}

bool ModifyTextDlg::OnInitControls() {
    if (text_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MakeComboNaturalSorted(kStyle);
    SetItemTextById(plat::kIdOk, kOkCaption);
    SetItemTextById(plat::kIdCancel, kCancelCaption);
    ShowValues();
    const bool selection = GetMode() == kModeSelection;
    const std::string title = LoadResString(selection ? kSelectionTitle : kDefaultsTitle);
    ZASSERT(!title.empty());
    SetTitle(title.c_str());
    LayoutState& state = SharedLayoutState();
    // The layouts are computed only while the shared flag says they were never measured.
    // SaveLayout stores the cleared flag, so a later run uses the stored bounds instead.
    if (state.notMeasured) {
        const plat::Application* app = plat::TheApplication();
        TextDialog::SharedLayouts().mainWindowMoved =
            app != nullptr && app->GetMainFrame() != nullptr;
        ComputeLayouts();
        state.notMeasured = false;
    }
    // Must be settled before MoveToLayout, whose ApplyLayoutStates reads it. A single object with
    // an owner is enough to disable the string for the whole selection.
    ownedSelection_ = false;
    if (tool_ != nullptr) {
        for (DrawObj* object : tool_->GetSelection()) {
            ownedSelection_ = ownedSelection_ || tool_->HasOwner(object);
        }
    }
    MoveToLayout(state.expanded);
    if (selection) {
        if (tool_ != nullptr) {
            tool_->SetState(SelectTool::kTextDialogInside);
        }
    } else {
        EnableItem(plat::kIdOk, true);
        for (const uint32_t id : {kRotate, kX, kY, kFlipped, kEditStyle}) {
            EnableItem(id, false);
        }
    }
    // From here on the order matters: MoveToLayout has just enabled kX, kY and kEditStyle for the
    // expanded layout. Read-only and hidden states also outlast later layout changes, since
    // ApplyLayoutStates sets only the enabled state.
    for (const uint32_t id : {kString, kX, kY}) {
        EditSetReadOnly(id, true);
    }
    for (uint32_t id = kFirstJustification; id <= kLastJustification; ++id) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kFlipped, kStyle, kEditStyle}) {
        EnableItem(id, false);
    }
    ShowItem(kEditStyle, false);
    ShowCloseButtonOnly();
    EnableItem(kRotate, false);
    ShowItem(kRotate, false);
    // Comes last, once the layout has given the window its final bounds.
    KeepOnScreen();
    return false;
}

// Sets the enabled states a layout needs, at the opening and again at each switch, without moving
// anything.
void ModifyTextDlg::ApplyLayoutStates(bool expanded) {
    EnableItem(plat::kIdOk, true);
    EnableItem(plat::kIdCancel, true);
    if (expanded) {
        for (const uint32_t id : {kLayoutButton, kX, kY, kFoldFull, kFoldMiddle, kRotation}) {
            EnableItem(id, true);
        }
        for (const uint32_t id : {kString, kStyleLabel, kEditStyle}) {
            EnableItem(id, !ownedSelection_);
        }
        // The prototype has no place of its own in the design, so these are disabled again after
        // the general enabling above.
        if (GetMode() == kModeDefaults) {
            for (const uint32_t id : {kRotate, kX, kY, kFlipped, kEditStyle}) {
                EnableItem(id, false);
            }
        }
        return;
    }
    for (const uint32_t id : {kStyle, kString, kStyleLabel, kEditStyle}) {
        EnableItem(id, false);
    }
    // Overrides the loop above for the string alone: in the compact layout it is enabled unless
    // the selection has an owned object.
    EnableItem(kString, !ownedSelection_);
    EnableItem(kLayoutButton, true);
}

void ModifyTextDlg::MoveToLayout(bool expanded) {
    const plat::Rect& bounds = expanded ? Expanded() : Compact();
    // An empty stored layout leaves the window where it is; only the control states and the
    // caption change.
    if (bounds.Width() > 0 && bounds.Height() > 0) {
        plat::Point origin{bounds.left, bounds.top};
        if (Parent() != nullptr) {
            // Layouts are kept in screen coordinates, while a window with a parent is placed in
            // the parent's client coordinates. With the client area starting at x 100, a stored
            // left of 300 becomes 200; width and height are added afterwards.
            origin = Parent()->ScreenToClient(origin);
        }
        SetRect({origin.x, origin.y, origin.x + bounds.Width(), origin.y + bounds.Height()});
    }
    ApplyLayoutStates(expanded);
    SetApplyCaption(expanded);
}

void ModifyTextDlg::StoreWindowBounds() {
    const plat::Rect window = ScreenRect();
    // The shared flag must still name the layout on the screen, so a switch calls this before it
    // flips the flag.
    const bool expanded = SharedLayoutState().expanded;
    plat::Rect& shown = expanded ? Expanded() : Compact();
    shown = window;
    Follow(expanded ? Compact() : Expanded(), window);
    Follow(Third(), window);
}

void ModifyTextDlg::KeepOnScreen() {
    const plat::Rect window = ScreenRect();
    // One visible top corner is enough to leave the dialog alone, even if it hangs over a side.
    // The right edge is exclusive, hence the 1 subtracted.
    if (OnScreen(window.left, window.top) || OnScreen(window.right - 1, window.top)) {
        return;
    }
    // The main window's screen (there is one screen) takes the dialog at its centre.
    const plat::Rect screen = plat::ScreenBounds();
    // A dialog 400 wide on a screen from 0 to 1920 gets left 760.
    const int32_t left = screen.left + (screen.Width() - window.Width()) / 2;
    const int32_t top = screen.top + (screen.Height() - window.Height()) / 2;
    plat::Point origin{left, top};
    if (Parent() != nullptr) {
        origin = Parent()->ScreenToClient(origin);
    }
    SetRect({origin.x, origin.y, origin.x + window.Width(), origin.y + window.Height()});
}

// Takes the dialog apart in a fixed order: erase the copies, free them, keep the bounds, let go of
// the tool, save, and destroy the window last.
void ModifyTextDlg::CloseSelectionMode() {
    if (closing_) {
        return;
    }
    // Set before the tool is called, so that a Close coming back from the tool during the steps
    // below does nothing.
    closing_ = true;
    // A dialog closed with its design, once the views are gone, has nothing left to draw on.
    if (CurrentPort != nullptr) {
        // The copies must be erased while they still exist; the tool then marks the selected texts
        // in their place.
        for (const std::unique_ptr<MorvelText>& copy : displayCopies_) {
            EraseText(copy.get());
        }
        if (tool_ != nullptr) {
            tool_->MarkSelectedTexts();
        }
    }
    displayCopies_.clear();
    backupCopies_.clear();
    // The bounds can be read only while the window exists, and they must be stored before
    // SaveLayout writes them.
    if (Exists()) {
        StoreWindowBounds();
    }
    if (tool_ != nullptr) {
        tool_->SetState(SelectTool::kIdle);
        if (tool_->GetDialog() == this) {
            tool_->SetDialog(nullptr);
        }
        // With the pointer cleared, the destructor leaves the tool alone.
        tool_ = nullptr;
    }
    SaveLayout(TheIniFile);
    // The window's end deletes the dialog.
    DestroyModeless();
}

// The argument is ignored, as there are no changes to apply. Outside selection mode a dialog that
// is not running modally is left as it is.
void ModifyTextDlg::Close(bool) {
    if (GetMode() == kModeSelection) {
        CloseSelectionMode();
    } else if (RunState() == kRunningModal) {
        EndModal(1);
    }
}

bool ModifyTextDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        // Both close alike: nothing was changed.
        Close(false);
        return true;
    }
    if (id == kLayoutButton) {
        LayoutState& state = SharedLayoutState();
        // The bounds are stored under the old flag, then the window moves, and only then the flag
        // flips; flipping first would store the old bounds into the new layout.
        StoreWindowBounds();
        MoveToLayout(!state.expanded);
        state.expanded = !state.expanded;
        SetApplyCaption(state.expanded);
        return true;
    }
    for (const uint32_t value : kValueControls) {
        if (id == value) {
            // Reported as handled although nothing happens; commands of controls not named here
            // are declined.
            return true;
        }
    }
    return false;
}
