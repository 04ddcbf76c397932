// The window a viewer shows its design in, on the headless backend: a main frame, a child frame
// and the design's view in it, current as in the program, so that what the tools draw in a
// view (the selection frame, the rubber band) finds one; with the viewer's view manager where
// none is installed yet, as the program has one before its first view. The view paints
// nothing: no surface is given to the headless windows.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AView.h"
#include "cmn/view/ViewMgr.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Message.h"

class Design;

namespace bench {

template <class ViewKind, class ViewMgrKind>
class DesignWindow {
public:
    explicit DesignWindow(Design& design, int32_t side = 800) {
        if (TheViewMgr == nullptr) {
            viewMgr_ = std::make_unique<ViewMgrKind>();
            TheViewMgr = viewMgr_.get();
        }
        frame_.Create(nullptr, plat::Rect{0, 0, side + 20, side + 20}, true);
        plat::ChildFrame* child = frame_.AddChildFrame(std::make_unique<plat::ChildFrame>(),
                                                       plat::Rect{10, 10, 10 + side, 10 + side});
        child->ActivateFrame();
        view_ = static_cast<ViewKind*>(child->AddView(std::make_unique<ViewKind>(), &design));
        view_->Send(plat::kMsgSize, plat::kSizeRestored, plat::PackPoint(side, side));
        view_->OnInitialUpdate();
        CurrentView = view_;
    }
    ~DesignWindow() {
        frame_.Destroy();
        CurrentView = nullptr;
        if (viewMgr_ != nullptr && TheViewMgr == viewMgr_.get()) {
            TheViewMgr = nullptr;
        }
    }
    DesignWindow(const DesignWindow&) = delete;
    DesignWindow& operator=(const DesignWindow&) = delete;

    ViewKind& View() { return *view_; }

private:
    std::unique_ptr<ViewMgrKind> viewMgr_;
    plat::MainFrame frame_;
    ViewKind* view_ = nullptr;
};

}  // namespace bench
