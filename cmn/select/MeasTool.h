// The measure tool: the user drags a line across the view and the status line shows its
// horizontal and vertical extent and its length in the display unit.
#pragma once

#include <string>

#include "cmn/select/PlacTool.h"

class Line;

class MeasureTool : public PlaceTool {
public:
    static constexpr int32_t kMeasureKind = 14;
    static constexpr uint32_t kPromptIdle = 3071;
    static constexpr uint32_t kPromptMeasuring = 3072;
    static constexpr uint32_t kOutsideText = 5152;

    MeasureTool();
    ~MeasureTool() override;

    bool OnMouseMove(const AppPoint& point, bool buttonDown, int32_t inside) override;
    bool OnLButtonDown(const AppPoint& point, bool inside) override;
    bool OnLButtonUp(const AppPoint& point, bool inside) override;
    bool OnRButtonUp(const AppPoint& point, bool inside) override;
    bool WantsSnap() override;
    void OnViewDeactivate() override;

    Line* GetLine() const;
    // The status text of a measured line from one point to the other.
    static std::string MeasurementText(const AppPoint& from, const AppPoint& to);

private:
    void NewLine();
    void ShowMeasurement();
    void Reset();

    // The drawing batch held open while measuring.
    bool batchOpen_ = false;
};
