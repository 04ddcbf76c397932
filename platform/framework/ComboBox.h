// Combo boxes: a list of items with one selected, an edit part (an EditControl child) unless
// the box is a drop-down list, and a drop-down list (a ListBox child showing the items) under
// the field while dropped down. The edit part's changes and focus reach the parent as the
// combo box's own notifications, the list's colour requests as requests of the box.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/framework/ItemControl.h"
#include "platform/framework/ListBox.h"

namespace plat {

class EditControl;

class ComboBox : public ItemControl {
public:
    // The control id of the drop-down list.
    static constexpr uint32_t kDropListId = 1000;

    ComboBox(uint32_t id, uint64_t style);
    ~ComboBox() override;

    // Null for a drop-down list.
    EditControl* EditPart() const;
    // Null before the box is made. The template's height of a combo box is its height while
    // dropped down: the list fills it below the field, one item at least.
    ListBox* DropList() const;
    // A list object of the caller's class takes the drop-down list's place, items and
    // visibility; it must carry kDropListId. Null when it does not or cannot be made.
    ListBox* ReplaceDropList(std::unique_ptr<ListBox> replacement);

    // Selects the first item that begins with the text; its index, -1 for none.
    int32_t SelectString(int32_t start, std::string_view prefix);
    // -1 clears the selection and answers false, as does a bad index.
    bool SetCurSel(int32_t index);
    int32_t CurSel() const { return selected_; }

    // The edit part's text, or the selected item's in a drop-down list.
    const std::string& Text() const override;
    void SetText(std::string text) override;

    bool IsDroppedDown() const { return dropped_; }
    // The field at the top of the box's client area; the drop-down list opens below it.
    Rect FieldRect() const;
    // The user: opens the list, picks an item (closing an open list), closes it unchosen,
    // types into the edit part.
    void DropDown();
    void Choose(int32_t index);
    void CloseUp();
    void TypeText(std::string_view text);

protected:
    int64_t DefaultMessage(const Message& message) override;
    void ItemInserted(int32_t index) override;
    void ItemRemoved(int32_t index) override;
    void ItemsCleared() override;

private:
    void ShowSelectionText();
    Rect DropListRect(const ListBox& list) const;
    void CreateDropList();
    void FillDropList(ListBox& list) const;
    // Shows the list under the field, or hides it.
    void SetDropped(bool dropped);

    int32_t selected_ = -1;
    bool dropped_ = false;
    std::unique_ptr<EditControl> editPart_;
    std::unique_ptr<ListBox> dropList_;
};

}  // namespace plat
