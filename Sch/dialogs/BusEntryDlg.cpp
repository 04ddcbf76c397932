// The bus entry dialog: the legs of the template as radio buttons.
#define ZASSERT_SOURCE "Sch/BusEntryDlg"

#include "Sch/dialogs/BusEntryDlg.h"

#include "Sch/objects/ChicFoot.h"
#include "gen/Assert.h"

// Lets the user choose which legs a bus entry draws, passing one value between the template object
// and three radio buttons. Opening checks the button that matches the template, OK writes the
// choice back, and Cancel leaves the template untouched.
BusEntryDlg::BusEntryDlg(ChicFoot* prototype, plat::Window* parent)
    : ADialog(kTemplateId, parent), prototype_(prototype) {
    ZASSERT(prototype != nullptr);
}

bool BusEntryDlg::OnInitControls() {
    if (prototype_ == nullptr) {
        return true;
    }
    switch (prototype_->GetLegs()) {
        case ChicFoot::kBothLegs: CheckRadioButton(kBothLegs, kBothLegs, kSecondLeg); break;
        case ChicFoot::kFirstLeg: CheckRadioButton(kFirstLeg, kBothLegs, kSecondLeg); break;
        case ChicFoot::kSecondLeg: CheckRadioButton(kSecondLeg, kBothLegs, kSecondLeg); break;
        // No button is checked, and if the user leaves it so, OK writes kLegsMixed back.
        case ChicFoot::kLegsMixed: break;
        default: ZASSERT_FAILED(); break;
    }
    return true;
}

bool BusEntryDlg::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk) {
        if (prototype_ != nullptr) {
            int32_t legs = ChicFoot::kLegsMixed;
            if (IsButtonChecked(kBothLegs) == 1) {
                legs = ChicFoot::kBothLegs;
            } else if (IsButtonChecked(kFirstLeg) == 1) {
                legs = ChicFoot::kFirstLeg;
            } else if (IsButtonChecked(kSecondLeg) == 1) {
                legs = ChicFoot::kSecondLeg;
            }
            // Stored before the run ends, so a caller that gets 1 can read the choice from the
            // template at once.
            prototype_->SetLegs(legs);
        }
        EndModal(1);
        return true;
    }
    if (id == plat::kIdCancel) {
        EndModal(0);
        return true;
    }
    return false;
}
