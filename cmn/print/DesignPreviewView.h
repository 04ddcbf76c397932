// The print preview in place of a design's current view: while it is open the print display
// settings and the preview's own port are current, the main frame says a preview is open, the
// bars it names are hidden and the preview's bar shows at the frame's top; the view comes back, with all of that put back, when the
// preview closes, when the program's exit command runs and when the frame goes. The derived
// view builds and draws the pages.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/print/PreviewView.h"
#include "gen/GenRect.h"

class APort;
class DisplayMgr;

namespace plat {
class DialogBar;
}

class DesignPreviewView : public PreviewView {
public:
    // The paper's size in pixels; the exit command of the program and the main frame's bars
    // the preview hides.
    DesignPreviewView(int32_t paperWidth, int32_t paperHeight, uint32_t exitCommand,
                      std::vector<uint32_t> hiddenBars);
    ~DesignPreviewView() override;

    // The area of the current view when the preview opened, in design units.
    const GenRect& GetViewArea() const { return viewArea_; }
    APort* GetPreviewPort() const { return port_.get(); }
    // The bar of the preview's commands while the preview shows; null when it could not be made.
    plat::DialogBar* GetBar() const { return bar_.get(); }
    bool IsPrinting() const { return printing_; }

    void OnActivateView(bool active) override;
    // The preview's own commands, then those of the design's document (its close, for one),
    // as if the design's view were still the active one.
    bool RouteCommand(uint32_t commandId, Route route, plat::CommandUi* ui) override;

    // The design rectangle under the device rectangle grown by the pixels, normalised.
    static GenRect WorldAround(APort& port, const plat::DevRect& device, int32_t pixels);

protected:
    // Takes the current view's place; false, with everything put back, when it cannot.
    bool ShowInPlaceOfCurrentView();
    // Puts back what the preview changed, once; the derived view's OnRestore runs first.
    void Restore();
    virtual void OnRestore() {}
    APort* SavedPort() const { return savedPort_; }
    // While set, the preview's commands but paging are refused.
    void SetPrinting(bool printing) { printing_ = printing; }
    bool IsCommandAllowed(uint32_t command) const override { return !printing_; }
    // The text in the status line of the design's current tool.
    static void ShowStatus(const std::string& text);

private:
    void ShowBars(bool show);

    std::vector<uint32_t> hiddenBars_;
    std::vector<bool> barsShown_;
    DisplayMgr* savedDisplay_ = nullptr;
    APort* savedPort_ = nullptr;
    std::unique_ptr<APort> port_;
    // Hidden when the preview closes, destroyed with it: a click on its Close button is still
    // being handled then.
    std::unique_ptr<plat::DialogBar> bar_;
    GenRect viewArea_;
    bool printing_ = false;
    bool restored_ = false;
    bool windowGone_ = false;
    plat::WindowId hiddenView_ = 0;
};
