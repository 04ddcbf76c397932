// The board view: the shared view with the board viewer's view commands (redraw, fits, zooms,
// pans, cursor steps, keyboard clicks, display toggles, layer sets), a drag with the middle
// button that pans, its fit to the enabled layers, the tip that names the object under the
// mouse, and the current layer each view keeps across view switches. It draws through the
// board view manager.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "cmn/view/AView.h"

class DMVOleDropTarget;
class PcbLayerMgr;

namespace plat {
class ToolTipControl;
}

class Brasca : public AView {
public:
    // Tool states in which the zoom window is refused: the tool is in the middle of something.
    static bool IsToolBusyForZoomWindow(int32_t state);

    Brasca();
    ~Brasca() override;

    void OnInitialUpdate() override;
    // The union of the enabled layers' object extents, widened by 5 pixels on each side.
    void ZoomToExtents() override;
    void SaveCurrentLayer() override;
    void RestoreCurrentLayer() override;

    int32_t GetSavedLayer() const { return savedLayer_; }
    // Between a middle-button press and its release.
    bool IsMiddlePanning() const { return panFrom_.has_value(); }

    // Components dragged from the design manager: they become the board selection and move
    // with the mouse, and the panel's drag ends. No drop effect is ever answered: the view
    // takes the components over itself.
    uint32_t OnDragEnter(const plat::DataObject& data, uint64_t keyState,
                         plat::Point point) override;
    uint32_t OnDragOver(const plat::DataObject&, uint64_t, plat::Point) override {
        return plat::kDropEffectNone;
    }
    void OnDragLeave() override {}
    bool OnDrop(const plat::DataObject&, uint32_t, plat::Point) override { return false; }

    // --- the object tip ---
    // On the current layer the first pad, via, line or arc at the point; else on the
    // multi-layer within 10 mil a drawn connection, a pad or via, or a component (its pad
    // under the point when the current layer lies on its side).
    DrawObj* FindTipObject(const AppPoint& world) const;
    // The tip's text for the object; empty for kinds the tip does not describe.
    std::string GetTipText(const DrawObj& object) const;
    // The tip's text request at the mouse position: the object under it becomes the tip
    // object and its text the tip's. False when nothing is there.
    bool OnToolTipNeedText();
    DrawObj* GetTipObject() const { return tipObject_; }
    const std::string& GetTipTextShown() const { return tipText_; }

private:
    void MapViewCommands();
    void ToggleOutlines();
    void ApplyLayerSetRow(int32_t row);
    PcbLayerMgr* Layers() const;
    // The middle button's drag: the press captures the mouse, each move pans the view by the
    // pointer's motion so that the board follows it, the release ends the drag. Other moves
    // go on to the shared view.
    void MapMiddlePan();
    void BeginMiddlePan(int32_t x, int32_t y);
    void MiddlePanTo(int32_t x, int32_t y);
    void EndMiddlePan();
    // A key or a wheel turn takes the tip away; a move over another object asks anew.
    void MapTipMessages();
    void CreateTip();
    void TipMouseMove(int32_t x, int32_t y);
    void HideTip();
    bool TipsWanted() const;

    int32_t savedLayer_ = 1;
    // The client point the view was last panned to.
    std::optional<plat::Point> panFrom_;
    std::unique_ptr<DMVOleDropTarget> dropTarget_;
    std::unique_ptr<plat::ToolTipControl> tip_;
    DrawObj* tipObject_ = nullptr;
    std::string tipText_;
};
