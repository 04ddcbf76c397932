// A check list whose clipped items show whole in a title tip that starts after the check box,
// and whose items and check states pass to and from a string selection list.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/AStringSelectionList.h"
#include "cmn/dialogs/TitleTipList.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/ListBox.h"

class ACheckListBox : public TitleTipList<plat::CheckListBox> {
public:
    ACheckListBox(uint32_t id, uint64_t style);
    ~ACheckListBox() override;

    // Takes the place of the dialog's check list with the id; null when there is none.
    static ACheckListBox* Attach(plat::Dialog& dialog, uint32_t id);

    // Every item in list order with its check state.
    std::unique_ptr<AStringSelectionList> GetSelection() const;
    // The items of the list, each added (a sorted list sorts them) with its check state.
    void SetSelection(const AStringSelectionList& selection);

    // Where the check box of an item goes: remembers its width, answers the framework's place.
    virtual plat::Rect OnGetCheckPosition(const plat::Rect& item, const plat::Rect& checkBox);
    int32_t CheckBoxWidth() const { return checkBoxWidth_; }

protected:
    int32_t TextInset() override;

private:
    int32_t checkBoxWidth_ = 0;
};
