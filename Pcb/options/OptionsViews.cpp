// Redrawing the views of a board.
#include "Pcb/options/OptionsViews.h"

#include "cmn/database/Design.h"
#include "cmn/view/AView.h"

// Invalidates every AView among the design's views, skipping views of other kinds; a null design
// is ignored.
void RedrawDesignViews(Design* design) {
    if (design == nullptr) {
        return;
    }
    for (plat::View* view : design->Views()) {
        if (auto* board = dynamic_cast<AView*>(view)) {
            board->InvalidateArea(nullptr, false);
        }
    }
}
