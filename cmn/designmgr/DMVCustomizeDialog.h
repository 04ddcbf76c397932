// The column customise dialog of the design manager lists: a check list of every column the
// list kind can show, ticked when shown, with the key column always ticked; entries move up
// and down with their widths. The lines are kept here and shown in the check list while the
// dialog is open, so that its buttons and ticks and the operations below are one and the same.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/AStringSelectionList.h"

class ACheckListBox;

class DMVCustomizeDialog : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 673;
    static constexpr uint32_t kCheckList = 3663;
    static constexpr uint32_t kMoveUp = 3664;
    static constexpr uint32_t kMoveDown = 3666;
    static constexpr uint32_t kShow = 3667;
    static constexpr uint32_t kHide = 3669;
    // A column shown for the first time.
    static constexpr int32_t kNewColumnWidth = 60;

    using ColumnDefs = std::vector<std::pair<std::string, int32_t>>;

    // A key index out of range, or widths that do not match the columns, are internal errors;
    // the key index is then clamped.
    DMVCustomizeDialog(const AStringSelectionList& columns, int32_t keyIndex,
                       std::vector<int32_t> widths);
    ~DMVCustomizeDialog() override;

    // The check list's lines with their ticks, and the line selected in it (-1 none).
    int32_t GetLineCount() const { return static_cast<int32_t>(lines_.size()); }
    const std::string& GetLineText(int32_t line) const {
        return lines_[static_cast<size_t>(line)].text;
    }
    bool IsTicked(int32_t line) const;
    void SelectLine(int32_t line) { selected_ = line; }
    int32_t GetSelectedLine() const { return selected_; }
    int32_t GetKeyIndex() const { return keyIndex_; }
    int32_t GetWidth(int32_t line) const;

    void MoveUp();
    void MoveDown();
    void ShowSelected();
    void HideSelected();
    // The user ticked or unticked the line in the check list; the key column stays ticked.
    void SetTicked(int32_t line, bool ticked);
    // OK: the columns are taken back from the check list.
    void Ok();

    // The ticked columns with their widths in order; answers the key column's position among
    // them.
    int32_t GetResult(ColumnDefs& defs) const;

    // The modal run; true when it ended with OK.
    bool Run();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnCheckChange(uint32_t id) override;

private:
    struct Line {
        std::string text;
        uint8_t tick = 0;
        int32_t width = kNewColumnWidth;
    };

    AStringSelectionList columns_;
    std::vector<Line> lines_;
    int32_t keyIndex_ = 0;
    int32_t selected_ = -1;
    // The check list while the dialog is open.
    ACheckListBox* list_ = nullptr;

    // The line's text and tick into the check list.
    void ShowLine(int32_t line);
    // The check list's selection, before a button acts on it.
    void TakeSelection();
};
