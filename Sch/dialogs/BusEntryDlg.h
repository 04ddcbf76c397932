// The bus entry dialog (template 603): which legs the selected bus entries draw, both, the
// first or the second, on their template; none chosen keeps each entry's own.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class ChicFoot;

class BusEntryDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 603;
    static constexpr uint32_t kBothLegs = 4115;
    static constexpr uint32_t kFirstLeg = 4116;
    static constexpr uint32_t kSecondLeg = 4117;

    // The template stays the caller's. OK ends the run with 1, Cancel with 0.
    BusEntryDlg(ChicFoot* prototype, plat::Window* parent);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    ChicFoot* prototype_;
};
