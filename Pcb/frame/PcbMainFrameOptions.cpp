// The board frame's option and information commands: the options sheet (32879), the display
// options (32881) and the design information (32784).
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/options/OptionsDisplayPropertySheet.h"
#include "Pcb/options/OptionsViews.h"
#include "Pcb/options/PcbDesignInfoSheet.h"
#include "Pcb/options/PcbOptionsSheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/AView.h"
#include "cmn/view/PcbDisplayMgr.h"

namespace {

constexpr uint32_t kDisplayOptionsCaption = 14281;
// Longest caption passed to the display options sheet; substr cuts a longer resource string and
// leaves a shorter or empty one as it is.
constexpr size_t kMaxCaption = 80;

}  // namespace

void PcbMainFrame::MapOptionCommands() {
    MapCommand(32784, [this] { OnDesignInfo(); });
    MapCommand(32879, [this] { OnOptions(); });
    MapCommand(32881, [this] { OnDisplayOptions(); });
}

void PcbMainFrame::OnOptions() {
    if (CurrentPcbDesign() == nullptr) {
        return;
    }
    PcbOptionsSheet sheet(0, this);
    // Nothing is applied unless the sheet was confirmed. Apply runs on the same sheet object,
    // which still holds the choices after the dialog closes.
    if (ADialog::IsConfirmed(sheet.RunModal())) {
        sheet.Apply();
    }
}

void PcbMainFrame::OnDisplayOptions() {
    auto* display = dynamic_cast<PcbDisplayMgr*>(TheDisplayMgr);
    // Read before the sheet runs, so the value can be compared afterwards. The fallback 1 is never
    // compared, because a null display returns first.
    const uint8_t scrollBars = display != nullptr ? display->showScrollBars : 1;
    {
        // The sheet is shown even without a PcbDisplayMgr. The inner block destroys it before the
        // settings are read back.
        OptionsDisplayPropertySheet sheet(
            LoadResString(kDisplayOptionsCaption).substr(0, kMaxCaption), this);
        sheet.RunModal();
    }
    if (display == nullptr) {
        return;
    }
    // The view's background follows the manager at its next paint; the bars follow it now.
    if (CurrentView != nullptr) {
        const bool shown = display->showScrollBars != 0;
        CurrentView->ShowScrollBarEx(AView::kVerticalBar, shown);
        CurrentView->ShowScrollBarEx(AView::kHorizontalBar, shown);
    }
    // The explicit redraw is issued only when the scroll bar setting came back unchanged; going
    // from 1 to 0, for instance, skips it.
    if (display->showScrollBars == scrollBars) {
        RedrawDesignViews(CurrentDesign);
    }
}

void PcbMainFrame::OnDesignInfo() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return;
    }
    PcbDesignInfoSheet sheet(design);
    sheet.RunModal();
}
