// The test point properties dialog: its fields filled from the test point, shown read-only.
#include "Pcb/dialogs/TestPointProperties.h"

#include <string>

#include "Pcb/objects/TestPoint.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Moves the state of one test point into the controls when the dialog opens and back into the same
// object on OK. The mode flag set at construction steers both directions: the selection form shows
// net, location and side and skips mixed boxes on the way back, while the prototype form shows a
// caption instead and stores the mixed state. Box state 2 stands for mixed in both forms.
constexpr int32_t kMixedBox = 2;

}  // namespace

TestPointProperties::TestPointProperties(TestPoint* testPoint, bool selectionMode,
                                         plat::Window* parent)
    : ADialog(kTemplateId, parent), testPoint_(testPoint), selectionMode_(selectionMode) {
    ZASSERT(testPoint != nullptr);
}

bool TestPointProperties::OnInitControls() {
    if (testPoint_ == nullptr) {
        return true;
    }
    const TestPoint& tp = *testPoint_;
    if (selectionMode_) {
        if (showNet) {
            SetItemText(kNet, tp.GetNetName().c_str());
        }
        if (showX) {
            SetItemText(kX, DialogLengthText(tp.GetPoint().x, false).c_str());
        }
        if (showY) {
            SetItemText(kY, DialogLengthText(tp.GetPoint().y, false).c_str());
        }
        // A side that is neither top nor bottom checks no radio button here.
        if (tp.side == TestPoint::kTop || tp.side == TestPoint::kBottom) {
            CheckRadioButton(tp.side == TestPoint::kTop ? kTop : kBottom, kTop, kBottom);
        }
    } else {
        const std::string caption = LoadResString(kPrototypeCaption);
        if (caption.empty()) {
            ZASSERT_FAILED();
        }
        SetTitle(caption.c_str());
    }
    SetButtonState(kFixed, tp.GetFixed() == TestPoint::kFixedMixed ? kMixedBox : tp.GetFixed());
    // Snapping has three states: -1 becomes box state 2, 0 stays 0, and another value such as 5
    // becomes 1.
    SetButtonState(kSnap, tp.snapToPad == -1 ? kMixedBox : (tp.snapToPad != 0 ? 1 : 0));
    EnableItem(kFixed, false);
    ShowItem(kFixed, false);
    for (const uint32_t id : {kSnap, kTop, kBottom}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kX, kY, kNet}) {
        EditSetReadOnly(id, true);
    }
    ShowCloseButtonOnly();
    return true;
}

void TestPointProperties::ReadBack() {
    TestPoint& tp = *testPoint_;
    const int32_t fixedBox = IsButtonChecked(kFixed);
    const int32_t snapBox = IsButtonChecked(kSnap);
    if (selectionMode_) {
        // A box still at 2 has no single value to give, so the test point keeps what it had.
        if (fixedBox != kMixedBox) {
            tp.SetFixed(static_cast<uint8_t>(fixedBox));
        }
        if (snapBox != kMixedBox) {
            tp.snapToPad = snapBox;
        }
    } else {
        // The prototype can hold the mixed state itself, as 0xFF and -1; the -1 shows as box state
        // 2 when the dialog is filled again.
        tp.SetFixed(fixedBox == kMixedBox ? 0xFF : static_cast<uint8_t>(fixedBox));
        tp.snapToPad = snapBox == kMixedBox ? -1 : snapBox;
    }
    if (IsButtonChecked(kTop) != 0) {
        tp.side = TestPoint::kTop;
    } else if (IsButtonChecked(kBottom) != 0) {
        tp.side = TestPoint::kBottom;
    }
}

bool TestPointProperties::OnControlCommand(uint32_t id, int32_t, int64_t) {
    if (id == plat::kIdOk) {
        // ReadBack dereferences the test point without a test of its own, so the null case has to
        // be caught here.
        if (testPoint_ != nullptr) {
            ReadBack();
        }
        EndModal(1);
    } else if (id == plat::kIdCancel) {
        EndModal(0);
    }
    return true;
}
