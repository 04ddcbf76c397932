// A rubber-band rectangle tool: the status line shows the lower-left and upper-right corners.
// The print region tool of the print preview derives from it.
#pragma once

#include <memory>
#include <string>

#include "cmn/select/DragRect.h"
#include "cmn/view/Tool.h"

class DragRectTool : public Tool {
public:
    static constexpr int32_t kDragRectKind = 38;
    static constexpr int32_t kAtRest = 8;
    static constexpr int32_t kDraggingCorner = 3;
    static constexpr uint32_t kPrompt = 3075;

    DragRectTool();
    ~DragRectTool() override;

    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) override;
    bool OnLButtonDown(const AppPoint& point, bool inside) override;
    bool OnLButtonUp(const AppPoint& point, bool inside) override;
    bool OnRButtonUp(const AppPoint& point, bool inside) override;
    bool WantsSnap() override;
    void Suspend() override;
    void Resume() override;

    bool SetRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void ShowRectPrompt();
    virtual void ShowRectStatus();
    // "Lower left Corner (x,y), Upper right Corner (x,y)" of the two corners.
    static std::string RectStatusText(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

    int32_t GetX1() const { return x1_; }
    int32_t GetY1() const { return y1_; }
    int32_t GetX2() const { return x2_; }
    int32_t GetY2() const { return y2_; }
    DragRect* GetBand() const { return band_.get(); }

private:
    std::unique_ptr<DragRect> band_;
    int32_t x1_ = 0;
    int32_t y1_ = 0;
    int32_t x2_ = 0;
    int32_t y2_ = 0;
};
