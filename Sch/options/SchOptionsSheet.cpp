// The sheet of the display options pages.
#include "Sch/options/SchOptionsSheet.h"

#include <string>

#include "Sch/options/OptionsGenPage.h"
#include "Sch/options/OptionsMiscPage.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/optiondialogs/APropertySheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/AView.h"
#include "cmn/view/ViewMgr.h"

namespace {

constexpr uint32_t kScreenCaption = 14278;
constexpr uint32_t kPrintCaption = 2533;
constexpr size_t kMaxPrintCaption = 79;

}  // namespace

int32_t RunSchOptionsSheet(bool printForm, plat::Window* parent) {
    std::string caption = LoadResString(printForm ? kPrintCaption : kScreenCaption);
    if (printForm) {
        caption = caption.substr(0, kMaxPrintCaption);
    }
    // The pages outlive the sheet, which lets go of them as it ends.
    OptionsGenPage display(printForm);
    OptionsMiscPage misc(printForm);
    APropertySheet sheet(caption, parent);
    sheet.SetApplyButton(false);
    sheet.AddPage(&display);
    sheet.AddPage(&misc);
    return sheet.RunModal();
}

void RunSchOptionsCommand(plat::Window* frame) {
    SchDisplayMgr* display = CurrentSchDisplayMgr();
    const uint8_t scrollBars = display != nullptr ? display->scrollBars : 1;
    RunSchOptionsSheet(false, frame);
    display = CurrentSchDisplayMgr();
    if (display == nullptr) {
        return;
    }
    // The view paints its background from the settings; the bars follow them now.
    if (CurrentView != nullptr) {
        const bool shown = display->scrollBars != 0;
        CurrentView->ShowScrollBarEx(AView::kHorizontalBar, shown);
        CurrentView->ShowScrollBarEx(AView::kVerticalBar, shown);
    }
    if (display->scrollBars == scrollBars && TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
}
