// Picks one of a symbol's pins by designator (template 647); after OK the chosen pin is the
// first, in list order, whose designator equals the selected line ignoring case.
#pragma once

#include <cstdint>
#include <vector>

#include "Sch/hierarchy/PickListDlg.h"

class Pin;

class PinPickDlg : public PickListDlg {
public:
    static constexpr uint32_t kTemplateId = 647;
    static constexpr uint32_t kList = 4497;
    // The list shows 20 characters of a designator; the copy keeps 21.
    static constexpr int32_t kMaxText = 21;

    explicit PinPickDlg(std::vector<Pin*> candidates, plat::Window* parent = nullptr);

    // Null when nothing was chosen.
    Pin* GetChosen() const;

private:
    std::vector<Pin*> candidates_;
};
