// The keyboard and mouse options sheet (template 634): the keyboard mapping page (228) and the
// mouse page (246), made by their owners through the schematic page makers. A page that cannot
// be made is left out without a word.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertySheet.h"

class KeyboardMouseSheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 634;

    explicit KeyboardMouseSheet(plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
};

// The modifier keys held now, as the keyboard mapping page reads a shortcut's: bit 0 Ctrl,
// bit 1 Shift.
int32_t ModifierKeyState();
