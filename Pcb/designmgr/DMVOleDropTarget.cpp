// The board view's drop target.
#include "Pcb/designmgr/DMVOleDropTarget.h"

#include "Pcb/designmgr/DMVComponentDrag.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/AView.h"

namespace {

// Passes each drag event from the window it arrived on to the board view, provided that window is
// an AView and is also the global CurrentView. Enter, over, leave and drop each repeat this test,
// so a view that stops being current in the middle of a drag gets no further calls. The refusal is
// then no drop effect, or false for a drop.
AView* CurrentViewOf(plat::Window& window) {
    auto* view = dynamic_cast<AView*>(&window);
    return view != nullptr && view == CurrentView ? view : nullptr;
}

}  // namespace

bool DMVOleDropTarget::Wants(const plat::DataObject& data) const {
    return data.HasFormat(ComponentsDragFormat());
}

uint32_t DMVOleDropTarget::OnDragEnter(plat::Window& window, const plat::DataObject& data,
                                       uint64_t keyState, plat::Point point) {
    AView* view = CurrentViewOf(window);
    return view != nullptr ? view->OnDragEnter(data, keyState, point) : plat::kDropEffectNone;
}

uint32_t DMVOleDropTarget::OnDragOver(plat::Window& window, const plat::DataObject& data,
                                      uint64_t keyState, plat::Point point) {
    AView* view = CurrentViewOf(window);
    return view != nullptr ? view->OnDragOver(data, keyState, point) : plat::kDropEffectNone;
}

void DMVOleDropTarget::OnDragLeave(plat::Window& window) {
    if (AView* view = CurrentViewOf(window)) {
        view->OnDragLeave();
    }
}

bool DMVOleDropTarget::OnDrop(plat::Window& window, const plat::DataObject& data, uint32_t effect,
                              plat::Point point) {
    // False comes back both when the window is not the current view and when the view itself turns
    // the drop down.
    AView* view = CurrentViewOf(window);
    return view != nullptr && view->OnDrop(data, effect, point);
}
