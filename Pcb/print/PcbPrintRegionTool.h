// The tool with which the user drags the print region of the print manager's work item in the
// board view: a rubber-band rectangle dragged with the left button and confirmed with a right
// release inside it, after which the print dialogs open again.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/select/DragRectTool.h"
#include "cmn/view/Tool.h"
#include "gen/GenRect.h"

class DragFrame;

class PcbPrintRegionTool : public Tool {
public:
    static constexpr int32_t kKind = 39;
    static constexpr int32_t kRestState = 8;
    static constexpr int32_t kDragState = 3;
    static constexpr uint32_t kMsgConfirm = 3076;
    static constexpr uint32_t kMsgRegionSet = 5256;
    static constexpr uint32_t kPrompt = DragRectTool::kPrompt;
    static constexpr uint32_t kCmdPrint = 32774;

    PcbPrintRegionTool();
    ~PcbPrintRegionTool() override;

    // The rubber band starts as the work item's region.
    void StartFromWorkItem();
    bool IsActive() override { return active_; }
    bool OnLButtonDown(const AppPoint& point, bool inWorkspace) override;
    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t extra) override;
    bool OnLButtonUp(const AppPoint& point, bool inWorkspace) override;
    bool OnRButtonUp(const AppPoint& point, bool inWorkspace) override;

    // The rectangle as dragged, normalised.
    GenRect GetRect() const;

private:
    void SetRect(const AppPoint& anchor, const AppPoint& corner);

    bool active_ = true;
    AppPoint anchor_;
    AppPoint corner_;
    std::unique_ptr<DragFrame> band_;
};
