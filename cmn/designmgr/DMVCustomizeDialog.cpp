// The column customise dialog.
#include "cmn/designmgr/DMVCustomizeDialog.h"

#include <algorithm>

#include "cmn/dialogs/ACheckListBox.h"
#include "gen/Assert.h"

// Lets the user tick, hide and reorder columns while each column's width and the key column's
// index move along with its line. The buttons first take the selection from the check list, then
// change lines_, and ShowLine or SetTicked carries the change back to the control. Ok copies the
// lines into columns_, from which GetResult builds the outcome, so GetResult is meant to be called
// after Run has answered true. Without an open check list the same operations work on lines_
// alone.
DMVCustomizeDialog::DMVCustomizeDialog(const AStringSelectionList& columns, int32_t keyIndex,
                                       std::vector<int32_t> widths)
    : ADialog(kTemplateId, nullptr), columns_(columns), keyIndex_(keyIndex) {
    ZASSERT(keyIndex >= 0 && keyIndex < columns.GetCount());
    ZASSERT(static_cast<int32_t>(widths.size()) == columns.GetCount());
    keyIndex_ = std::clamp(keyIndex, 0, std::max(0, columns.GetCount() - 1));
    for (int32_t i = 0; i < columns.GetCount(); ++i) {
        Line line;
        line.text = columns.GetText(i);
        // Only flag 1 starts as a tick; another nonzero flag starts unticked, although the
        // selection list counts it as selected.
        line.tick = columns.GetFlag(i) == 1 ? 1 : 0;
        if (static_cast<size_t>(i) < widths.size()) {
            line.width = widths[static_cast<size_t>(i)];
        }
        lines_.push_back(line);
    }
    if (!lines_.empty()) {
        lines_[static_cast<size_t>(keyIndex_)].tick = 1;
    }
}

DMVCustomizeDialog::~DMVCustomizeDialog() = default;

bool DMVCustomizeDialog::IsTicked(int32_t line) const {
    return line >= 0 && line < GetLineCount() && lines_[static_cast<size_t>(line)].tick == 1;
}

int32_t DMVCustomizeDialog::GetWidth(int32_t line) const {
    return line >= 0 && line < GetLineCount() ? lines_[static_cast<size_t>(line)].width : 0;
}

void DMVCustomizeDialog::MoveUp() {
    const int32_t i = selected_;
    if (i < 1 || i >= GetLineCount()) {
        return;
    }
    std::swap(lines_[static_cast<size_t>(i - 1)], lines_[static_cast<size_t>(i)]);
    // Set before ShowLine, which selects the line again at its new place when it equals selected_.
    selected_ = i - 1;
    ShowLine(i - 1);
    ShowLine(i);
    if (i == keyIndex_) {
        keyIndex_ = i - 1;
    } else if (i == keyIndex_ + 1) {
        keyIndex_ = i;
    }
}

void DMVCustomizeDialog::MoveDown() {
    const int32_t i = selected_;
    if (i < 0 || i + 1 >= GetLineCount()) {
        return;
    }
    std::swap(lines_[static_cast<size_t>(i)], lines_[static_cast<size_t>(i + 1)]);
    selected_ = i + 1;
    ShowLine(i);
    ShowLine(i + 1);
    if (i == keyIndex_) {
        keyIndex_ = i + 1;
    } else if (i + 1 == keyIndex_) {
        keyIndex_ = i;
    }
}

void DMVCustomizeDialog::ShowSelected() {
    SetTicked(selected_, true);
}

void DMVCustomizeDialog::HideSelected() {
    if (selected_ != keyIndex_) {
        SetTicked(selected_, false);
    }
}

void DMVCustomizeDialog::SetTicked(int32_t line, bool ticked) {
    if (line < 0 || line >= GetLineCount()) {
        return;
    }
    // Unticking the key line has no effect here, and the comparison below then puts the tick back
    // in the control if the user removed it.
    lines_[static_cast<size_t>(line)].tick = (ticked || line == keyIndex_) ? 1 : 0;
    if (list_ != nullptr && list_->GetCheck(line) != lines_[static_cast<size_t>(line)].tick) {
        list_->SetCheck(line, lines_[static_cast<size_t>(line)].tick);
    }
}

void DMVCustomizeDialog::Ok() {
    columns_.Clear();
    for (const Line& line : lines_) {
        columns_.Add(line.text, line.tick);
    }
}

int32_t DMVCustomizeDialog::GetResult(ColumnDefs& defs) const {
    defs.clear();
    int32_t key = 0;
    for (int32_t i = 0; i < columns_.GetCount(); ++i) {
        if (i == keyIndex_) {
            ZASSERT(columns_.GetFlag(i) == 1);
            // The position counts ticked columns only: with A ticked, B hidden and the key column
            // C, defs holds one entry when C is reached, so the answer is 1.
            key = static_cast<int32_t>(defs.size());
        }
        if (columns_.GetFlag(i) == 1) {
            // The text comes from columns_ and the width from lines_; the indices agree because Ok
            // refills columns_ in line order.
            defs.emplace_back(columns_.GetText(i), GetWidth(i));
        }
    }
    return key;
}

bool DMVCustomizeDialog::Run() {
    const int32_t result = RunModal();
    list_ = nullptr;
    return IsConfirmed(result);
}

void DMVCustomizeDialog::ShowLine(int32_t line) {
    if (list_ == nullptr) {
        return;
    }
    const Line& shown = lines_[static_cast<size_t>(line)];
    // The text is replaced by deleting the entry and inserting it again at the same index, which
    // is why the tick and the selection have to be set afresh afterwards.
    const bool deleted = list_->DeleteString(line) >= 0;
    const bool inserted = deleted && list_->InsertString(line, shown.text) == line;
    ZASSERT(deleted && inserted);
    if (inserted) {
        list_->SetCheck(line, shown.tick);
    }
    if (line == selected_) {
        list_->SetCurSel(line);
    }
}

void DMVCustomizeDialog::TakeSelection() {
    if (list_ != nullptr) {
        selected_ = list_->CurSel();
    }
}

bool DMVCustomizeDialog::OnInitControls() {
    list_ = ACheckListBox::Attach(*this, kCheckList);
    if (list_ == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    AStringSelectionList shown;
    for (const Line& line : lines_) {
        shown.Add(line.text, line.tick);
    }
    list_->SetSelection(shown);
    selected_ = -1;
    return true;
}

bool DMVCustomizeDialog::OnControlCommand(uint32_t id, int32_t, int64_t) {
    switch (id) {
        case kMoveUp:
            TakeSelection();
            MoveUp();
            return true;
        case kMoveDown:
            TakeSelection();
            MoveDown();
            return true;
        case kShow:
            TakeSelection();
            ShowSelected();
            return true;
        case kHide:
            TakeSelection();
            HideSelected();
            return true;
        case plat::kIdOk:
            // Must come before the dialog ends, since GetResult reads columns_. Cancel skips it
            // and leaves columns_ as they were.
            Ok();
            list_ = nullptr;
            EndModal(plat::kIdOk);
            return true;
        case plat::kIdCancel:
            list_ = nullptr;
            return false;
        default:
            return false;
    }
}

void DMVCustomizeDialog::OnCheckChange(uint32_t id) {
    if (id != kCheckList || list_ == nullptr) {
        return;
    }
    // The ticks as the user left them; the key column's comes back.
    for (int32_t line = 0; line < GetLineCount(); ++line) {
        SetTicked(line, list_->GetCheck(line) == 1);
    }
}
