// The selection mask sheet and the board frame's command that runs it.
#define ZASSERT_SOURCE "Pcb/SelectionMaskDlg"
#include "Pcb/select/SelectionMaskDlg.h"

#include <cctype>

#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "platform/framework/Input.h"
#include "platform/framework/Message.h"
#include "platform/resources/AcceleratorTemplate.h"

namespace {

// Runs the two-page mask sheet and carries the shown page from one run to the next. The remembered
// index goes into the constructor, is refreshed from the active page when the sheet is destroyed,
// and is read back after the modal run. The page contents are left to the page classes.
constexpr uint32_t kCaption = 57560;
constexpr uint32_t kFirstKeyMessage = 256;
constexpr uint32_t kLastKeyMessage = 264;
constexpr int32_t kBlockPage = 0;
constexpr int32_t kSinglePage = 1;

}  // namespace

// The sheet centres itself on the main frame, so the parent is not kept.
SelectionMaskDlg::SelectionMaskDlg(std::string caption, plat::Window* /*parent*/, int32_t pageIndex)
    : plat::PropertySheet(std::move(caption)), pageIndex_(pageIndex) {
    // The order of adding fixes the indices: block is 0 and single is 1, as kBlockPage and
    // kSinglePage expect.
    AddPage(&blockPage_);
    AddPage(&singlePage_);
    SetActivePage(pageIndex);
}

SelectionMaskDlg::~SelectionMaskDlg() = default;

int32_t& SelectionMaskDlg::RememberedPage() {
    // Handed out by reference, so RunSelectionMask both reads and writes this one value.
    static int32_t page = 0;
    return page;
}

bool SelectionMaskDlg::OnInitDialog() {
    const bool result = plat::PropertySheet::OnInitDialog();
    if (plat::Control* apply = GetControl(kApplyId)) {
        apply->Show(plat::kShowHide);
    } else {
        ZASSERT_FAILED();
    }
    return result;
}

bool SelectionMaskDlg::PreTranslateMessage(const plat::Message& message) {
    const bool key = message.id >= kFirstKeyMessage && message.id <= kLastKeyMessage;
    // The modifier bit is ignored for character messages, where only the live key state counts.
    const bool alt = plat::IsAsyncKeyDown(plat::kKeyAlt) ||
                     (message.id != plat::kMsgChar && (message.second & plat::kModifierAlt) != 0);
    if (key && alt) {
        // Upper-casing lets both cases match: 's' is 115 and becomes 83, 'S'.
        const int ch = std::toupper(static_cast<int>(message.first & 0xFF));
        if (ch == 'B') {
            SetActivePage(kBlockPage);
            return true;
        }
        if (ch == 'S') {
            SetActivePage(kSinglePage);
            return true;
        }
    }
    return plat::PropertySheet::PreTranslateMessage(message);
}

int64_t SelectionMaskDlg::HandleMessage(const plat::Message& message) {
    // The active page is asked before the base class handles the destruction. A negative index
    // keeps the previous value.
    if (message.id == plat::kMsgDestroy && ActiveIndex() >= 0) {
        pageIndex_ = ActiveIndex();
    }
    return plat::PropertySheet::HandleMessage(message);
}

bool RunSelectionMask(plat::Window* parent) {
    SelectionMaskDlg sheet(LoadResString(kCaption), parent, SelectionMaskDlg::RememberedPage());
    sheet.RunModal(parent);
    SelectionMaskDlg::RememberedPage() = sheet.PageIndex();
    return true;
}
