// The stand-in board view's commands.
#include "Pcb/app/BoardViewStandIn.h"

#include "cmn/view/ViewMgr.h"

namespace {

// Routes four zoom and redraw commands to the global view manager. Each handler tests TheViewMgr
// when the command arrives, not when it is mapped, so the view can exist before the manager does
// and the command then does nothing.
constexpr uint32_t kZoomWorkspace = 32817;
constexpr uint32_t kZoomFit = 32818;
constexpr uint32_t kZoomPrevious = 32819;
constexpr uint32_t kRedraw = 32820;

}  // namespace

BoardViewStandIn::BoardViewStandIn() {
    MapCommand(kZoomWorkspace, [] {
        if (TheViewMgr != nullptr) {
            TheViewMgr->ZoomToWorkspace();
        }
    });
    MapCommand(kZoomFit, [] {
        if (TheViewMgr != nullptr) {
            TheViewMgr->ZoomToFit();
        }
    });
    MapCommand(kZoomPrevious, [] {
        if (TheViewMgr != nullptr) {
            TheViewMgr->ZoomPrevious();
        }
    });
    MapCommand(kRedraw, [] {
        if (TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
    });
}
