// List views: columns with titles, formats and widths, and items with a text per column
// (sub-items), data, indent, and selected and focused states. State changes reach the parent
// as kNotifyListViewItemChanged with the item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/Control.h"

namespace plat {

class ListView : public Control {
public:
    enum class Align { Left, Right, Center };
    // Extended styles: a check box on every item; the whole row shows selected; a row's
    // text too long for it shows as a tip.
    static constexpr uint32_t kExCheckBoxes = 0x4;
    static constexpr uint32_t kExFullRowSelect = 0x20;
    static constexpr uint32_t kExInfoTip = 0x400;
    // Every cell can be chosen (ClickCell) and edited in place (EditCell), as in a grid.
    static constexpr uint32_t kExEditCells = 0x10000000;
    struct Column {
        std::string title;
        Align align = Align::Left;
        int32_t width = 60;
    };

    ListView(uint32_t id, uint64_t style) : Control(ControlKind::ListView, id, style) {}
    ~ListView() override { DestroyUnmapped(); }

    uint32_t ExtendedStyle() const { return extendedStyle_; }
    void AddExtendedStyle(uint32_t bits) { extendedStyle_ |= bits; }

    // Before the column at the index (past the end appends); answers the index.
    int32_t InsertColumn(int32_t index, Column column);
    bool DeleteColumn(int32_t index);
    int32_t ColumnCount() const { return static_cast<int32_t>(columns_.size()); }
    const Column* GetColumn(int32_t index) const;
    bool SetColumnWidth(int32_t index, int32_t width);

    // Before the item at the index (past the end appends); answers the index.
    int32_t InsertItem(int32_t index, std::string text);
    bool DeleteItem(int32_t index);
    void DeleteAllItems();
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Sub-item 0 is the item's own text; empty for a bad index.
    std::string ItemText(int32_t item, int32_t subItem) const;
    bool SetItemText(int32_t item, int32_t subItem, std::string text);
    int64_t ItemData(int32_t item) const;
    bool SetItemData(int32_t item, int64_t data);
    int32_t ItemIndent(int32_t item) const;
    bool SetItemIndent(int32_t item, int32_t indent);

    // The first item after start (-1: from the top) whose text equals or begins with the
    // text, without regard to case; -1 for none. No wrapping round.
    int32_t FindItem(int32_t start, std::string_view text, bool exact) const;

    bool IsSelected(int32_t item) const;
    bool SetSelected(int32_t item, bool selected);
    int32_t SelectedCount() const;
    std::vector<int32_t> SelectedItems() const;
    int32_t FocusedItem() const;  // -1 for none
    bool SetFocused(int32_t item, bool focused);

    // The item's check box (shown with kExCheckBoxes); a change reaches the parent as
    // kNotifyListViewItemChanged. ToggleCheck is the user clicking the box.
    bool IsChecked(int32_t item) const;
    bool SetChecked(int32_t item, bool checked);
    void ToggleCheck(int32_t item) { SetChecked(item, !IsChecked(item)); }

    int32_t TopIndex() const { return top_; }
    int32_t ItemHeight() const { return 16; }
    // Scrolls by pixels: whole items up or down, within the list.
    void Scroll(int32_t dy);

    // The user clicked an item (it alone becomes selected and focused), double-clicked it
    // (also kNotifyListViewItemActivate), or clicked a column's title.
    void Click(int32_t item);
    // The user clicked a cell: its row as Click, and its sub-item becomes the focused one; a
    // list view of editable cells then tells kNotifyListViewCellClick.
    void ClickCell(int32_t item, int32_t subItem);
    int32_t FocusedSubItem() const { return focusedSubItem_; }
    void DoubleClick(int32_t item);
    void ClickColumn(int32_t column);
    // The user pressed on an item and moved away with the button held: an item not selected
    // yet becomes the selection, then kNotifyListViewBeginDrag.
    void BeginDrag(int32_t item);
    // The user right-clicked at a client point, on an item or (-1) below them: an item not
    // selected yet becomes the selection, then kNotifyRightClick with the point.
    void RightClick(int32_t item, Point client);

    // In-place renaming, with the style::kEditLabels style: the item's text is offered for
    // editing, at most the limit of characters (0: no limit). False without the style or for
    // a bad item.
    bool EditLabel(int32_t item);
    // In-place editing of one cell, with the kExEditCells extended style (sub-item 0 also with
    // style::kEditLabels). False without the style or for a bad item or column.
    bool EditCell(int32_t item, int32_t subItem);
    void SetLabelLimit(int32_t characters) { labelLimit_ = characters; }
    int32_t LabelLimit() const { return labelLimit_; }
    // The item and sub-item being edited; -1 for none.
    int32_t EditingItem() const { return editing_; }
    int32_t EditingSubItem() const { return editing_ >= 0 ? editingSubItem_ : -1; }
    // The user ended the edit with the text typed, or cancelled it (nothing): the parent hears
    // kNotifyListViewEndLabelEdit and finds the cell in EditedSubItem and the text in
    // EditedLabel. The cell keeps its text; the parent sets it when it takes the new one.
    void EndLabelEdit(std::optional<std::string> text);
    const std::optional<std::string>& EditedLabel() const { return edited_; }
    int32_t EditedSubItem() const { return editedSubItem_; }

private:
    struct Item {
        std::vector<std::string> texts;
        int64_t data = 0;
        int32_t indent = 0;
        bool selected = false;
        bool focused = false;
        bool checked = false;
    };
    bool Valid(int32_t item) const { return item >= 0 && item < Count(); }

    std::vector<Column> columns_;
    std::vector<Item> items_;
    uint32_t extendedStyle_ = 0;
    int32_t top_ = 0;
    int32_t editing_ = -1;
    int32_t editingSubItem_ = 0;
    int32_t focusedSubItem_ = 0;
    int32_t editedSubItem_ = 0;
    int32_t labelLimit_ = 0;
    std::optional<std::string> edited_;
};

}  // namespace plat
