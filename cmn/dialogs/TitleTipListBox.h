// A list box that shows the whole text of a clipped item under the mouse in a title tip.
#pragma once

#include <cstdint>

#include "cmn/dialogs/TitleTipList.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/ListBox.h"

class TitleTipListBox : public TitleTipList<plat::ListBox> {
public:
    TitleTipListBox(uint32_t id, uint64_t style);
    ~TitleTipListBox() override;

    // Takes the place of the dialog's list box with the id; null when there is none.
    static TitleTipListBox* Attach(plat::Dialog& dialog, uint32_t id);
};
