// The test point properties dialog (template 649): the fixed state, location, net, side and
// snapping of a test point, of the test points of a selection, or of the prototype for new
// ones. It only shows: OK is hidden and Cancel closes it.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class TestPoint;

class TestPointProperties : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 649;
    static constexpr uint32_t kFixed = 3517;
    static constexpr uint32_t kX = 3525;
    static constexpr uint32_t kY = 3526;
    static constexpr uint32_t kNet = 3523;
    static constexpr uint32_t kTop = 3519;
    static constexpr uint32_t kBottom = 3520;
    static constexpr uint32_t kSnap = 3522;
    // The caption of the prototype form.
    static constexpr uint32_t kPrototypeCaption = 10831;

    // The test point stays the caller's.
    TestPointProperties(TestPoint* testPoint, bool selectionMode, plat::Window* parent = nullptr);

    // What the selection form shows; a value the selected test points do not share is left
    // out.
    bool showNet = true;
    bool showX = true;
    bool showY = true;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // OK: the fixed state, snapping and side go back to the test point.
    void ReadBack();

    TestPoint* testPoint_;
    bool selectionMode_;
};
