// The tool with which the user drags the print region of the print manager's work item in the
// board view: the rubber-band rectangle tool, whose right release inside the workspace asks
// whether to take the rectangle, after which the print dialogs open again.
#pragma once

#include <cstdint>

#include "cmn/select/DragRectTool.h"
#include "gen/GenRect.h"

class PcbPrintRegionTool : public DragRectTool {
public:
    static constexpr int32_t kKind = 39;
    static constexpr int32_t kRestState = DragRectTool::kAtRest;
    static constexpr int32_t kDragState = DragRectTool::kDraggingCorner;
    static constexpr uint32_t kMsgConfirm = 3076;
    static constexpr uint32_t kMsgRegionSet = 5256;
    static constexpr uint32_t kPrompt = DragRectTool::kPrompt;
    static constexpr uint32_t kCmdPrint = 32774;

    PcbPrintRegionTool();
    ~PcbPrintRegionTool() override;

    // The rubber band starts as the work item's region.
    void StartFromWorkItem();
    bool IsActive() override { return active_ != 0; }
    bool OnRButtonUp(const AppPoint& point, bool inWorkspace) override;

    // The rectangle as dragged, normalised.
    GenRect GetRect() const;

private:
    uint8_t active_ = 1;
};
