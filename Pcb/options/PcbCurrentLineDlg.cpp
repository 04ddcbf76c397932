// The current line width dialog.
#include "Pcb/options/PcbCurrentLineDlg.h"

#include <algorithm>
#include <string>

#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/MessageBox.h"
#include "cmn/shell/WinUtil.h"

namespace {

// Keeps a working list of widths and the index of the chosen one, and writes to the environment
// only when the dialog is accepted. OnInitControls copies the list in, FillList shows it, and the
// edit box is where an accepted width comes from: Add, OK and a double click all go through
// AcceptEditText. Until Accept sorts a copy, the list may be out of order, because a new width
// goes in at the chosen index. Rows of the list box and entries of widths_ share their indices, so
// FillList must follow a change of widths_ while the dialog stays open.
constexpr int32_t kMaxText = 100;
constexpr int32_t kKeySize = 64;

std::string WidthText(int32_t width) {
    return UnitsToCString(width, ConfiguredDisplayUnit(), true);
}

// The width a displayed text gives: the text parsed, formatted and parsed again.
bool ParseShown(const std::string& text, int32_t& width) {
    const int32_t unit = ConfiguredDisplayUnit();
    int32_t value = 0;
    if (!TextToUnits(text.c_str(), &value, unit)) {
        return false;
    }
    // The second parse makes the result agree with what the list can show: if the display text
    // drops digits of the typed number, the width is that of the shorter text.
    const std::string shown = WidthText(value);
    if (!shown.empty()) {
        TextToUnits(shown.c_str(), &value, unit);
    }
    width = value;
    return true;
}

}  // namespace

bool PcbCurrentLineDlg::OnInitControls() {
    ZASSERT(widths_.empty());
    if (TheEnvironment == nullptr) {
        return false;
    }
    TheEnvironment->GetLineWidthList(widths_);
    const int32_t width = TheEnvironment->GetCurrentLineWidth();
    // With the list {10, 20, 40} and a current width of 30, the insertion below gives {10, 20, 30,
    // 40} and index 2; lower_bound needs the list in ascending order, as Accept writes it.
    auto found = std::find(widths_.begin(), widths_.end(), width);
    ZASSERT(found != widths_.end());
    if (found == widths_.end()) {
        // The list always holds the current width; one that lost it gets it back.
        found = widths_.insert(std::lower_bound(widths_.begin(), widths_.end(), width), width);
    }
    current_ = static_cast<int32_t>(found - widths_.begin());
    FillList();
    return false;
}

void PcbCurrentLineDlg::FillList() {
    SetItemRedraw(kList, false);
    ListReset(kList);
    for (int32_t width : widths_) {
        ListAddString(kList, WidthText(width).c_str(), nullptr);
    }
    SetItemRedraw(kList, true);
    if (current_ >= 0 && current_ < static_cast<int32_t>(widths_.size())) {
        SetItemText(kWidthEdit, WidthText(widths_[current_]).c_str());
        ListSetCurSel(kList, current_);
    }
    FocusItem(kWidthEdit);
}

bool PcbCurrentLineDlg::AcceptEditText() {
    const std::string text = GetItemText(kWidthEdit).substr(0, kMaxText);
    int32_t width = 0;
    if (!ParseShown(text, width)) {
        ErrorBox(kButtonsOk, kMsgNoLength, this);
        FocusItem(kWidthEdit);
        return false;
    }
    if (width <= 0 || width > kMaxWidth) {
        ErrorBox(kButtonsOk, kMsgOutOfRange, this);
        FocusItem(kWidthEdit);
        return false;
    }
    // A width equal to a listed one selects that entry instead of adding a duplicate; comparing
    // the parsed list text too catches a stored width that differs only in digits the display
    // drops.
    for (size_t i = 0; i < widths_.size(); ++i) {
        std::string entry;
        int32_t listed = 0;
        const bool shown = ListGetTextString(kList, static_cast<int32_t>(i), entry) &&
                           ParseShown(entry, listed);
        if ((shown && listed == width) || widths_[i] == width) {
            current_ = static_cast<int32_t>(i);
            return true;
        }
    }
    // size() is a legal insertion position, so the clamp allows appending; the new width lands
    // before the old current one and current_ then points at it.
    current_ = std::clamp(current_, 0, static_cast<int32_t>(widths_.size()));
    widths_.insert(widths_.begin() + current_, width);
    return true;
}

void PcbCurrentLineDlg::Accept() {
    if (!AcceptEditText() || TheEnvironment == nullptr) {
        return;
    }
    // Taken before sorting, as current_ indexes widths_ and not the sorted copy: 30 inserted at
    // index 1 of {10, 20, 40} gives {10, 30, 20, 40}, where index 1 is 30, but after sorting it is
    // 20.
    const int32_t width = widths_[current_];
    std::vector<int32_t> sorted = widths_;
    std::sort(sorted.begin(), sorted.end());
    TheEnvironment->SetLineWidthList(sorted);
    TheEnvironment->SetCurrentLineWidth(width);
    RecordMacro(width);
    EndModal(1);
}

bool PcbCurrentLineDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case kList:
            if (code == plat::kNotifyListSelChange) {
                const int32_t caret = ListGetCaretIndex(kList);
                if (caret >= 0 && caret < static_cast<int32_t>(widths_.size())) {
                    current_ = caret;
                    SetItemText(kWidthEdit, ListGetCaretTextString(kList).c_str());
                }
                return true;
            }
            if (code == plat::kNotifyListDoubleClick) {
                Accept();
                return true;
            }
            return false;
        case 1:
            Accept();
            return true;
        case 2:
            EndModal(0);
            return true;
        case kAdd:
            if (AcceptEditText()) {
                FillList();
            }
            return true;
        case kDelete: {
            // One width must remain, so that current_ has an entry to point at.
            if (widths_.size() < 2) {
                plat::Beep();
                return true;
            }
            const int32_t caret = ListGetCaretIndex(kList);
            if (caret < 0 || caret >= static_cast<int32_t>(widths_.size())) {
                return true;
            }
            widths_.erase(widths_.begin() + caret);
            // Deleting the last row of three while current_ is 2 leaves two entries, and current_
            // drops to 1.
            if (current_ >= static_cast<int32_t>(widths_.size())) {
                current_ = static_cast<int32_t>(widths_.size()) - 1;
            }
            FillList();
            return true;
        }
        default:
            return false;
    }
}

void PcbCurrentLineDlg::RecordMacro(int32_t width) {
    ShellHooks& shell = GetShellHooks();
    if (!shell.IsMacroRecording()) {
        return;
    }
    char command[kKeySize];
    char keyword[kKeySize];
    // Both texts are loaded before anything is written, so a failed load leaves no half-written
    // macro line.
    const bool loaded = LoadStringToBuffer(kMacroCommand, command, kKeySize) &&
                        LoadStringToBuffer(kMacroWidth, keyword, kKeySize);
    ZASSERT(loaded);
    if (!loaded) {
        return;
    }
    shell.MacroWriteCommand(command);
    shell.MacroWriteParam(keyword, UnitsToCString(width, kUnitApp, true));
    shell.MacroEndLine();
}
