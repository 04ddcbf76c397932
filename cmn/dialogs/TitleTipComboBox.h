// A combo box whose drop-down list shows the whole text of a clipped item under the mouse in a
// title tip: the list becomes a TitleTipListBox the first time it drops down.
#pragma once

#include <cstdint>

#include "cmn/dialogs/TitleTipListBox.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/Dialog.h"

class TitleTipComboBox : public plat::ComboBox {
public:
    TitleTipComboBox(uint32_t id, uint64_t style);
    ~TitleTipComboBox() override;

    // Takes the place of the dialog's combo box with the id; null when there is none.
    static TitleTipComboBox* Attach(plat::Dialog& dialog, uint32_t id);

    // The drop-down list once it has dropped down; null before.
    TitleTipListBox* TipList() const;

private:
    // The open list asks for its colours as it first shows: it becomes the tip list then.
    void AttachTipList(const plat::Message& request);
};
