// What the current view shows: redrawing the design into the current port over a dirty
// rectangle (grid, layers through their spatial index, deferred highlighted and selected
// objects) with an abort by the user, every change of the world window (zooms, fits, pans
// with a fast path that copies the pixels that stay), and the pick modes in which the next
// click picks the point of one of them. Each viewer derives its own manager.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelSList.h"
#include "gen/GenRect.h"

class AView;
class DrawObj;
class Layer;

class ViewMgr : public RedrawAbortHooks {
public:
    // Modes of the pick callbacks.
    static constexpr int32_t kPickLeftDown = 0;
    static constexpr int32_t kPickLeftUp = 1;
    static constexpr int32_t kPickMove = 2;
    static constexpr int32_t kPickCancel = 3;
    // Kinds of recorded view operations.
    static constexpr int32_t kRecordCenter = 1;
    static constexpr int32_t kRecordFit = 2;
    static constexpr int32_t kRecordZoomIn = 3;
    static constexpr int32_t kRecordZoomPrevious = 4;
    static constexpr int32_t kRecordZoomOut = 5;
    static constexpr int32_t kRecordZoomRect = 7;
    static constexpr int32_t kRecordPanToPoint = 9;
    // The board layer, whose lines and arcs are the board outline.
    static constexpr int32_t kBoardLayer = 3;
    // A zoom window must be wider or higher than this many pixels.
    static constexpr int32_t kMinZoomWindowPixels = 6;

    using PickFn = void (ViewMgr::*)(const AppPoint& point, int32_t mode);

    // Installs itself as the redraw abort poll's owner.
    ViewMgr();
    ~ViewMgr() override;
    ViewMgr(const ViewMgr&) = delete;
    ViewMgr& operator=(const ViewMgr&) = delete;

    // The smallest world window side: 5 mil on NT-class platforms, else 50 mil.
    static int32_t MinViewSize();

    // --- drawing ---
    void Redraw(const GenRect& dirty);
    virtual void Draw(const GenRect& dirty);
    virtual void DrawDesign(const GenRect* dirty, const GenRect& window);
    // False when the user aborted.
    bool DrawLayer(Layer* layer, const GenRect* dirty, const GenRect& window);
    bool DrawSelectedList();
    bool DrawHighlightedList();
    void ClearDeferredLists();
    MorvelSList& GetSelectedList() { return selectedList; }
    MorvelSList& GetHighlightedList() { return highlightedList; }
    void RefreshToolDialog();
    // Repaints the current view at once.
    void RequestRedraw();

    // --- window changes ---
    void FirstFit();
    void ZoomToRect(const GenRect& rect);
    void ZoomToWorkspace();
    void ZoomToFit();
    void ZoomInAt(const AppPoint& point, int32_t mode);
    void ZoomOutAt(const AppPoint& point, int32_t mode);
    void CenterOn(const AppPoint& point, int32_t mode);
    void ZoomPrevious();
    void ZoomToRectCentered(const GenRect& rect);
    void ZoomToBoard();
    void ZoomToHighlighted();
    void ZoomToSelection();
    void PanBy(int32_t dx, int32_t dy);
    void PanToShowPoint(const AppPoint& point, int32_t marginPercent);
    void ClampToWorkspace(GenRect& rect) const;
    // Shows or hides the scroll bars as the display manager says; true when they changed
    // (the view is then resized and repainted).
    bool UpdateScrollBars(AView* view = nullptr);

    // --- pick modes ---
    void BeginCenterPick();
    void BeginZoomInPick();
    void BeginZoomOutPick();
    void BeginZoomWindowPick();
    // Each hands the point to the current view's pending callback; true when there was one.
    bool PickLeftDown(const AppPoint& point);
    bool PickLeftUp(const AppPoint& point);
    bool PickMouseMove(const AppPoint& point);
    bool PickRightUp(const AppPoint& point);
    bool IsPickPending() const;
    void ZoomWindowPick(const AppPoint& point, int32_t mode);

    void RecordViewOperation(int32_t kind, const AppPoint* point, const GenRect* rect);

    bool IsInitialised() const { return initialised; }

    // The redraw abort poll's flags and the current view's abort flag.
    RedrawAbortFlags* Flags() override;
    void AbortCurrentView() override;

protected:
    bool CheckInitialised() const;
    // Takes the objects of the list one by one and draws them; false on an abort.
    bool DrawDeferred(MorvelSList& list, bool selected);
    void Zoom(const AppPoint& point, int32_t mode, bool zoomIn);
    bool CancelPick(int32_t mode);
    void BeginPick(uint32_t promptId, PickFn callback);
    void RestoreCursorShape();
    void ClearPendingPick();
    void SavePreviousWindow();
    void SetWorldWindow(const GenRect& rect);
    // UpdateScrollBars, or a repaint when the bars stay as they are.
    void UpdateOrRepaint();
    void RepaintDirect();
    void MoveCursorToMouse();
    bool FastPan(int32_t dx, int32_t dy);
    // The union of the bounds of every object that the test accepts, over the layers.
    bool CollectBounds(const int32_t* kinds, bool boardLayerOnly, bool highlightedOnly,
                       GenRect& bounds);

    std::unique_ptr<DragFrame> zoomRect;
    int32_t savedCursorShape = 0;
    bool initialised = false;
    MorvelSList selectedList;
    MorvelSList highlightedList;
    RedrawAbortFlags abortFlags;
    RedrawAbortHooks* displacedAbortHooks = nullptr;
};

// The program's view manager; null before the start-up made it.
extern ViewMgr* TheViewMgr;
