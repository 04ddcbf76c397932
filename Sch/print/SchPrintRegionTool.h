// The tool with which the user drags the print region of the setup sheet over the schematic:
// the rubber-band rectangle tool, whose finished rectangle is offered for confirmation, after
// which the print command opens the print dialogs again on the sheet being set up.
#pragma once

#include <cstdint>

#include "cmn/select/DragRectTool.h"
#include "gen/GenRect.h"

class SchPrintRegionTool : public DragRectTool {
public:
    static constexpr int32_t kKind = 39;
    static constexpr uint32_t kMsgConfirm = 3076;
    static constexpr uint32_t kMsgRegionSet = 5256;
    static constexpr uint32_t kCmdPrint = 32773;

    SchPrintRegionTool();
    ~SchPrintRegionTool() override;

    // The rubber band starts as the setup sheet's region, (0, 0, 0, 0) without one.
    void SetStartRect();
    bool IsActive() override { return active_ != 0; }
    // The end of the drag: a finished rectangle is asked about (3076) and, confirmed, becomes
    // the setup sheet's region; either way the print command runs again. False when the base
    // finished no rectangle.
    bool OnRButtonUp(const AppPoint& point, bool inWorkspace) override;

    // The rectangle as dragged, normalised.
    GenRect GetRect() const;

private:
    uint8_t active_ = 1;
};

// The two ends of the print command's region pick, around its print output dialog.
// Before the dialog: when the current tool is the region tool, the saved tool becomes current
// again; the pick request is cleared. True when the dialog is to open the sheet setup on the
// setup sheet at once.
bool EndPrintRegionPick();
// After the dialog: when a pick was requested, the region tool takes over the view on the
// sheet of the setup sheet's name. True when it did.
bool BeginPrintRegionPick();
