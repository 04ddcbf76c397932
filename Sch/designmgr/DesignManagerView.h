// The frame of a design manager panel: the button bar along its top and the pages below it,
// one shown at a time, and the three panel modes (zoom to, highlight and select what the
// lists have selected). The modes and the page live in the schematic display settings, so
// every open design's panel shows the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/designmgr/DMVRequestHandler.h"
#include "platform/framework/Window.h"

class DMVButtonsDialog;
class DMVPageView;
class DrawObj;
class SchDesign;
class SchDisplayMgr;
struct DMVRequest;

class DesignManagerView : public plat::Window {
public:
    static constexpr uint32_t kWindowId = 666;
    static constexpr int32_t kButtonsHeight = 40;
    // The tool whose identifier makes the select button usable.
    static constexpr int32_t kSelectToolKind = 1;

    // The main frame's commands on the active design's panel.
    static constexpr uint32_t kCmdPartsPage = 32898;
    static constexpr uint32_t kCmdNetsPage = 32899;
    static constexpr uint32_t kCmdZoomMode = 32900;
    static constexpr uint32_t kCmdHighlightMode = 32901;
    static constexpr uint32_t kCmdSelectMode = 32902;

    DesignManagerView();
    // The button bar, then the pages.
    ~DesignManagerView() override;

    // The design the panel shows; the schematic panel's own.
    virtual SchDesign* GetDesign() const { return nullptr; }

    // --- pages ---
    // Nothing for an index outside [0, PageCount()). Shows that page, hides the others, then
    // zooms to its objects when the zoom mode is on, else moves the highlight when the
    // highlight mode is on; stores the index as the panel page.
    void ShowPage(int32_t index);
    // -1 until a page was shown.
    int32_t CurrentPage() const { return currentPage_; }
    int32_t PageCount() const { return static_cast<int32_t>(pages_.size()); }
    DMVPageView* CurrentPageView() const;
    DMVPageView* GetPage(int32_t index) const;
    // Appends the page (owned); its index is its position.
    DMVPageView* AddPage(std::unique_ptr<DMVPageView> page);

    // --- objects and modes ---
    // The current page's objects of the kind (DMVRequest kinds 0 and 1) appended; nothing
    // when no page is shown.
    virtual void CollectObjects(int32_t kind, std::vector<DrawObj*>& objects);
    // Zooms the view to the current page's kind-1 objects.
    void ZoomToObjects();
    // Redraws only what changed when a highlight was already drawn.
    void RefreshHighlight();
    bool IsSelectModeActive() const;
    void SetSelectMode(bool on);
    // With the select mode active: the design selection becomes the current page's kind-0
    // objects.
    void ApplySelectMode();
    void SetHighlightMode(bool on);
    void SetZoomMode(bool on);
    // Zoom when the zoom mode is on, else the highlight when the highlight mode is on.
    void ApplyViewModes();
    // What a list calls after the user changed its selection (and it told its detail list):
    // the select mode, then the zoom or highlight mode.
    void OnListSelectionChanged();

    // Shown while its bar floats off every monitor, the panel docks at the frame's left edge
    // first.
    bool Show(int32_t showCommand) override;

    // --- requests ---
    // Hands the request to every page in page order.
    void BroadcastRequest(DMVRequest& request);
    DMVRequestHandler& GetRequestHandler() { return requestHandler_; }

    // The main frame's commands 32898 to 32902; false for another command.
    bool RunFrameCommand(uint32_t command);

    DMVButtonsDialog* GetButtonsDialog() const { return buttonsDialog_.get(); }
    // The objects the last highlighting pass drew highlighted (not owned); the view manager
    // empties and refills it while it redraws.
    std::vector<DrawObj*>& HighlightedObjects() { return highlighted_; }

    // The schematic display settings the modes live in; null when the program has none.
    static SchDisplayMgr* Display();

protected:
    // Default creation, then the button bar; false when the window cannot be made.
    bool CreatePanel(plat::Window* parent, const plat::Rect& rect, const char* title);
    // The bar across the top, 40 high; every page below it.
    void Layout();

private:
    class BroadcastHandler : public DMVRequestHandler {
    public:
        explicit BroadcastHandler(DesignManagerView* view) : view_(view) {}
        void HandleRequest(DMVRequest& request) override { view_->BroadcastRequest(request); }

    private:
        DesignManagerView* view_;
    };

    BroadcastHandler requestHandler_{this};
    std::unique_ptr<DMVButtonsDialog> buttonsDialog_;
    std::vector<std::unique_ptr<DMVPageView>> pages_;
    int32_t currentPage_ = -1;
    std::vector<DrawObj*> highlighted_;
};
