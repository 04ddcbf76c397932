// List boxes with single or multiple selection, a caret (focus) item, a top index and item
// data; check lists add a check state to every item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/ItemControl.h"

namespace plat {

class ListBox : public ItemControl {
public:
    ListBox(uint32_t id, uint64_t style) : ListBox(ControlKind::ListBox, id, style) {}
    ~ListBox() override { DestroyUnmapped(); }

    // A list that comes into view asks its parent for its colours before it paints.
    bool Show(int32_t showCommand) override;

    bool IsMultipleSelection() const {
        return (Style() & (style::kMultipleSel | style::kExtendedSel)) != 0;
    }

    int32_t SelectString(int32_t start, std::string_view prefix);

    // Single selection: -1 clears and answers false, as does a bad index.
    bool SetCurSel(int32_t index);
    int32_t CurSel() const;  // single selection; -1 for none
    // Multiple selection: one item or all (-1).
    bool SetSel(int32_t index, bool select);
    bool SelectRange(int32_t first, int32_t last, bool select);
    bool IsSelected(int32_t index) const;
    int32_t SelCount() const;
    std::vector<int32_t> SelectedItems() const;
    int32_t CaretIndex() const { return caret_; }  // -1 for none
    bool SetCaretIndex(int32_t index);
    int32_t TopIndex() const { return top_; }
    bool SetTopIndex(int32_t index);
    int32_t ItemHeight() const { return 16; }
    // The item's rectangle in the client area, from the top index down; empty for a bad index.
    Rect ItemRect(int32_t index) const;
    int32_t HorizontalExtent() const { return horizontalExtent_; }
    void SetHorizontalExtent(int32_t pixels) { horizontalExtent_ = pixels; }
    const std::vector<int32_t>& TabStops() const { return tabStops_; }
    void SetTabStops(std::vector<int32_t> stops) { tabStops_ = std::move(stops); }

    // The user clicked an item: a single-selection box selects it, a multiple one toggles it;
    // the caret moves there and the parent hears kNotifyListSelChange.
    void Click(int32_t index);
    void DoubleClick(int32_t index);

protected:
    ListBox(ControlKind kind, uint32_t id, uint64_t style) : ItemControl(kind, id, style) {}
    void OnFocusChanged(bool gained) override;
    void ItemInserted(int32_t index) override;
    void ItemRemoved(int32_t index) override;
    void ItemsCleared() override;

private:
    int32_t caret_ = -1;
    int32_t top_ = 0;
    int32_t horizontalExtent_ = 0;
    std::vector<int32_t> tabStops_;
};

class CheckListBox : public ListBox {
public:
    CheckListBox(uint32_t id, uint64_t style) : ListBox(ControlKind::CheckList, id, style) {}
    ~CheckListBox() override { DestroyUnmapped(); }

    int32_t GetCheck(int32_t index) const;  // 0, 1 or 2; 0 for a bad index
    bool SetCheck(int32_t index, int32_t check);
    // The user toggled the item's box: the parent hears kNotifyCheckChange with the item.
    void ToggleCheck(int32_t index);

protected:
    int64_t DefaultMessage(const Message& message) override;
};

}  // namespace plat
