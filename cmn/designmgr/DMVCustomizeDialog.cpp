// The column customise dialog.
#include "cmn/designmgr/DMVCustomizeDialog.h"

#include <algorithm>

#include "gen/Assert.h"

namespace {

DMVCustomizeDialog::Runner& TheRunner() {
    static DMVCustomizeDialog::Runner runner;
    return runner;
}

}  // namespace

DMVCustomizeDialog::DMVCustomizeDialog(const AStringSelectionList& columns, int32_t keyIndex,
                                       std::vector<int32_t> widths)
    : columns_(columns), keyIndex_(keyIndex) {
    ZASSERT(keyIndex >= 0 && keyIndex < columns.GetCount());
    ZASSERT(static_cast<int32_t>(widths.size()) == columns.GetCount());
    keyIndex_ = std::clamp(keyIndex, 0, std::max(0, columns.GetCount() - 1));
    for (int32_t i = 0; i < columns.GetCount(); ++i) {
        Line line;
        line.text = columns.GetText(i);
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
    selected_ = i - 1;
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
    lines_[static_cast<size_t>(line)].tick = (ticked || line == keyIndex_) ? 1 : 0;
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
            key = static_cast<int32_t>(defs.size());
        }
        if (columns_.GetFlag(i) == 1) {
            defs.emplace_back(columns_.GetText(i), GetWidth(i));
        }
    }
    return key;
}

bool DMVCustomizeDialog::RunModal() {
    if (!TheRunner()) {
        return false;
    }
    if (!TheRunner()(*this)) {
        return false;
    }
    Ok();
    return true;
}

DMVCustomizeDialog::Runner DMVCustomizeDialog::SetRunner(Runner runner) {
    Runner previous = std::move(TheRunner());
    TheRunner() = std::move(runner);
    return previous;
}
