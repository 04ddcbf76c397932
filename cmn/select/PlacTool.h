// A tool that carries one drawing object, which follows the mouse from a button press to its
// release; the measure tool derives from it.
#pragma once

#include <memory>

#include "cmn/database/DrawObj.h"
#include "cmn/view/Tool.h"

class PlaceTool : public Tool {
public:
    PlaceTool() = default;
    ~PlaceTool() override;

    void Exit() override {}
    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) override;
    bool OnLButtonDown(const AppPoint& point, bool inside) override;
    bool OnLButtonUp(const AppPoint& point, bool inside) override;
    bool OnRButtonUp(const AppPoint& point, bool inside) override;
    void Suspend() override;
    void Resume() override;

    DrawObj* GetPlacedObject() const { return placed_.get(); }

protected:
    static bool PortDrawing();
    static void Capture();
    static void Release();

    std::unique_ptr<DrawObj> placed_;
};
