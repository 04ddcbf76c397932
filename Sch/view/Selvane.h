// The schematic view: the shared view with the schematic viewer's view commands (redraw,
// fits, zooms, pans, jumps, cursor steps, keyboard clicks, the cursor and thin-drawing
// switches, hierarchy navigation), the sheet each view keeps across view switches with the
// rectangle it showed on every sheet it left, and the information tip that names the wire,
// bus, pin or symbol member under the mouse. It draws through the schematic view manager.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sch/sheets/SheetView.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/view/AView.h"

class DrawObj;
class SchDesign;

namespace plat {
class ToolTipControl;
}

class Selvane : public AView, public SheetView {
public:
    // Sheet numbers whose rectangle is kept: the fixed sheet and the user sheets.
    static constexpr int32_t kMaxRectSheet = 999;

    // Tool states in which the zoom window is refused: the tool is in the middle of something.
    static bool IsToolBusyForZoomWindow(int32_t state);
    // The design's cursor shape as a view that opens takes it: the multi-point shapes become
    // their plain ones (9 to 0, 10 to 6, 11 to 7), a tool's passing shape the arrow; the
    // diagonal shapes, which the schematic has none of, are an internal error.
    static int32_t NormalisedCursorShape(int32_t shape);

    Selvane();
    ~Selvane() override;

    void OnInitialUpdate() override;
    // The active view's design shows its design manager panel.
    void OnActivateView(bool active) override;
    // The extent of the objects on the sheet the view shows, widened by 5 pixels; the whole
    // workspace for an empty sheet.
    void ZoomToExtents() override;
    // Leaving the view keeps the current sheet as the view's; entering it makes that sheet
    // current again.
    void SaveCurrentLayer() override;
    void RestoreCurrentLayer() override;

    // --- the sheets this view shows ---
    int32_t GetShownSheet() const override { return sheetNumber_; }
    void SetShownSheet(int32_t number) override { sheetNumber_ = number; }
    AppRect GetSheetRect(int32_t number) const override;
    bool SetSheetRect(int32_t number, const AppRect& rect) override;

    // --- the information tip ---
    // The wire, bus or pin, or the member of a symbol whose outline holds the point, found
    // first in a square of ten pixels around the world point on the current sheet; null when
    // none.
    DrawObj* FindObjectAt(const AppPoint& world) const;
    // The tip's text for the object; empty for kinds the tip does not describe.
    std::string BuildTipText(const DrawObj& object) const;
    // The object the tip describes and the text last built for it.
    DrawObj* GetTipObject() const { return tipObject_; }
    const std::string& GetTipText() const { return tipText_; }
    bool IsTipActive() const { return tipActive_; }
    // The tip's text request at the mouse position: the object under it becomes the tip
    // object and its text the tip's. False when nothing is there.
    bool RequestTipText();

private:
    void MapViewCommands();
    void MapTipMessages();
    void ToggleThinDrawing();
    void PushDown();
    void PopUp();
    void CreateTip();
    void TipMouseMove(int32_t x, int32_t y);
    void HideTip();
    bool TipsWanted() const;
    SchDesign* GetSchDesign() const;

    // The sheet the view shows; sheet 1 until the view notes its own.
    int32_t sheetNumber_ = 1;
    // Until its first update the view has shown no sheet of its own.
    bool sheetNoted_ = false;
    // Grown on demand up to kMaxRectSheet + 1 entries; new entries all zero.
    std::vector<AppRect> sheetRects_;
    std::unique_ptr<plat::ToolTipControl> tip_;
    DrawObj* tipObject_ = nullptr;
    std::string tipText_;
    bool tipActive_ = false;
};
