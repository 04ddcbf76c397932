// The board view: the shared view with the board viewer's view commands (redraw, fits, zooms,
// pans, cursor steps, keyboard clicks, display toggles, layer sets), a drag with the middle
// button that pans, its fit to the enabled layers, and the current layer each view keeps
// across view switches. It draws through the board view manager.
#pragma once

#include <cstdint>
#include <optional>
#include <memory>

#include "cmn/view/AView.h"

class DMVOleDropTarget;
class PcbLayerMgr;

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

    int32_t savedLayer_ = 1;
    // The client point the view was last panned to.
    std::optional<plat::Point> panFrom_;
    std::unique_ptr<DMVOleDropTarget> dropTarget_;
};
