// The print preview in place of a design's view.
#define ZASSERT_SOURCE "cmn/DesignPreviewView"
#include "cmn/print/DesignPreviewView.h"

#include "cmn/database/Design.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/DialogBar.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"

// Puts a preview in the place of the design's view by swapping program-wide state, and swaps it
// back once. The constructor notes the view's area and hides the bars; ShowInPlaceOfCurrentView
// then saves the current display manager and port, installs the preview's and hides the old view.
// Failure to open, the exit command, the window's destruction and the destructor all lead to
// Restore, which restored_ limits to one run. The design's view is kept by window id, not by
// pointer.
void DesignPreviewView::ShowStatus(const std::string& text) {
    if (CurrentDesign != nullptr) {
        if (Tool* tool = CurrentDesign->GetCurrentTool()) {
            tool->SetStatusText(text);
        }
    }
}

GenRect DesignPreviewView::WorldAround(APort& port, const plat::DevRect& device, int32_t pixels) {
    // The corners are mapped separately and may swap order where the mapping flips an axis, hence
    // the Normalize. Device 0,0 to 800,600 grown by 1 maps the points (-1, -1) and (801, 601).
    AppPoint a(device.left - pixels, device.top - pixels);
    AppPoint b(device.right + pixels, device.bottom + pixels);
    port.DeviceToWorld(a);
    port.DeviceToWorld(b);
    GenRect area(a.x, a.y, b.x, b.y);
    area.Normalize();
    return area;
}

// barsShown_ takes its size from the member hiddenBars_, not the moved-from parameter, so
// hiddenBars_ must stay declared before it.
DesignPreviewView::DesignPreviewView(int32_t paperWidth, int32_t paperHeight,
                                     uint32_t exitCommand, std::vector<uint32_t> hiddenBars)
    : PreviewView(paperWidth, paperHeight),
      hiddenBars_(std::move(hiddenBars)),
      barsShown_(hiddenBars_.size(), false) {
    if (CurrentPort == nullptr) {
        ZASSERT_FAILED();
    } else {
        // Read here because CurrentPort is still the design's; ShowInPlaceOfCurrentView replaces
        // it.
        viewArea_ = WorldAround(*CurrentPort, CurrentPort->deviceRect, 1);
    }
    if (TheMainFrame != nullptr) {
        TheMainFrame->SetInPrintPreview(true);
    }
    ShowBars(false);
    MapCommand(exitCommand, [this] {
        if (printing_) {
            return;
        }
        // Restore comes before the close, which is posted and so handled only after this command
        // has returned.
        Restore();
        if (TheMainFrame != nullptr) {
            TheMainFrame->Post(plat::kMsgClose);
        }
    });
    // Closed with the frame: put back what the preview changed while all of it is still there.
    MapMessage(plat::kMsgDestroy, [this](const plat::Message&) {
        // Set before Restore, which would otherwise call Destroy on a window already being
        // destroyed.
        windowGone_ = true;
        Restore();
        return int64_t{0};
    });
    for (uint32_t command : {kCmdClose, exitCommand}) {
        MapUpdate(command, [this](plat::CommandUi& ui) { ui.Enable(!printing_); });
    }
}

DesignPreviewView::~DesignPreviewView() {
    // In a destructor the virtual OnRestore resolves to this class's empty one, so a derived view
    // that needs its own must have Restore run before this point.
    Restore();
    if (bar_ != nullptr && bar_->Exists()) {
        bar_->Destroy();
    }
}

void DesignPreviewView::ShowBars(bool show) {
    if (TheMainFrame == nullptr) {
        return;
    }
    for (size_t i = 0; i < hiddenBars_.size(); ++i) {
        plat::ControlBar* bar = TheMainFrame->FindBar(hiddenBars_[i]);
        if (bar == nullptr) {
            continue;
        }
        if (!show) {
            // Remembers each bar's state, so a bar that was already hidden before the preview
            // stays hidden afterwards.
            barsShown_[i] = bar->IsVisible();
            bar->Show(plat::kShowHide);
        } else if (barsShown_[i]) {
            bar->Show(plat::kShowNormal);
        }
    }
}

bool DesignPreviewView::ShowInPlaceOfCurrentView() {
    AView* view = CurrentView;
    plat::ChildFrame* frame = view != nullptr ? view->GetFrame() : nullptr;
    if (view == nullptr || frame == nullptr || CurrentPort == nullptr) {
        // Even this early there is something to undo: the constructor has hidden the bars and told
        // the main frame of the preview.
        Restore();
        return false;
    }
    savedDisplay_ = TheDisplayMgr;
    TheDisplayMgr = ThePrintDisplayMgr;
    savedPort_ = CurrentPort;
    port_ = std::make_unique<APort>(this, APort::kKindPreview);
    // The preview's port starts with the design's mapping, so this copy must precede the change of
    // CurrentPort.
    CurrentPort->CopyMapping(*port_);
    CurrentPort = port_.get();
    if (!Create(frame, view->GetRect(), true)) {
        Restore();
        return false;
    }
    // Hidden only once the preview's window exists, so a failed Create leaves the design's view
    // showing.
    view->Show(plat::kShowHide);
    hiddenView_ = view->Id();
    frame->SetActiveView(this);
    // Its buttons' commands reach the preview as the active view, through the frame.
    if (TheMainFrame != nullptr) {
        bar_ = std::make_unique<plat::DialogBar>();
        if (!bar_->CreateDialogBar(*TheMainFrame, kBarTemplate, plat::DockSide::Top)) {
            bar_.reset();
        }
    }
    plat::SetFocus(this);
    return true;
}

void DesignPreviewView::Restore() {
    if (restored_) {
        return;
    }
    // Set before any work: the Destroy below brings the destroy message, whose handler calls
    // Restore again.
    restored_ = true;
    OnRestore();
    if (savedDisplay_ != nullptr) {
        TheDisplayMgr = savedDisplay_;
    }
    // A port that something else has made current in the meantime is left in place.
    if (port_ != nullptr && CurrentPort == port_.get()) {
        CurrentPort = savedPort_;
    }
    if (TheMainFrame != nullptr) {
        TheMainFrame->SetInPrintPreview(false);
    }
    if (bar_ != nullptr && bar_->Exists()) {
        bar_->Show(plat::kShowHide);
    }
    ShowBars(true);
    ShowStatus({});
    // By id: the design's view may have gone before a held preview is deleted.
    if (auto* view = dynamic_cast<plat::View*>(plat::Window::FromId(hiddenView_))) {
        view->Show(plat::kShowNormal);
        if (plat::ChildFrame* frame = GetFrame()) {
            frame->SetActiveView(view);
            plat::SetFocus(view);
        }
    }
    hiddenView_ = 0;
    if (!windowGone_ && Exists()) {
        Destroy();
    }
}

bool DesignPreviewView::RouteCommand(uint32_t commandId, Route route, plat::CommandUi* ui) {
    if (PreviewView::RouteCommand(commandId, route, ui)) {
        return true;
    }
    auto* view = dynamic_cast<plat::View*>(plat::Window::FromId(hiddenView_));
    plat::Document* document = view != nullptr ? view->GetDocument() : nullptr;
    return document != nullptr && document->RouteCommand(commandId, route, ui);
}

void DesignPreviewView::OnActivateView(bool active) {
    if (active) {
        // Switching to another view while the preview is open gives that view the saved display
        // settings; coming back brings the print settings again.
        TheDisplayMgr = ThePrintDisplayMgr;
    } else if (savedDisplay_ != nullptr) {
        TheDisplayMgr = savedDisplay_;
    }
}
