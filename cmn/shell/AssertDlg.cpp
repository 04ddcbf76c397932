// The assertion dialog.
#include "cmn/shell/AssertDlg.h"

#include <cstdio>

#include "platform/resources/ResourceModule.h"

namespace {

// The report text is formatted into a buffer of this size.
constexpr size_t kTextSize = 512;

// From RunModal until the dialog is up.
bool beingMade = false;

}  // namespace

int32_t AssertDlg::Show(const char* fileName, int32_t line) {
    const plat::ResourceModule* module = plat::CurrentResourceModule();
    if (beingMade || module == nullptr || module->FindDialog(kTemplateId) == nullptr) {
        return kNotShown;
    }
    beingMade = true;
    AssertDlg dialog(fileName, line);
    const int32_t answer = dialog.RunModal();
    beingMade = false;
    return answer == kEndProgram ? kEndProgram : kContinue;
}

AssertDlg::AssertDlg(const char* fileName, int32_t line, plat::Window* parent)
    : ADialog(kTemplateId, parent), fileName_(fileName != nullptr ? fileName : ""), line_(line) {}

AssertDlg::~AssertDlg() = default;

bool AssertDlg::OnInitControls() {
    // Up: a report from now on may open a dialog of its own.
    beingMade = false;
    char text[kTextSize];
    std::snprintf(text, sizeof text, "%s (%d).", fileName_, static_cast<int>(line_));
    SetItemText(kReportTextId, text);
    return true;
}

bool AssertDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk) {
        EndModal(kEndProgram);
    } else if (id == plat::kIdCancel) {
        EndModal(kContinue);
    }
    return true;
}
