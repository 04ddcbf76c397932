// Command 33001: the open dialog proposing the board's own session file, then the import of
// the chosen file with its log beside it. An import that fails is told and, headless, ends the
// run without success.
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/session/SESimporter.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/util/AFilenameString.h"
#include "platform/framework/FailedResults.h"

namespace {

constexpr const char* kSessionFilter =
    "SES Files (*.ses)|*.SES|RTE Files (*.rte)|*.RTE|All Files (*.*)|*.*||";

}  // namespace

void PcbMainFrame::OnImportSession() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return;
    }
    AFilenameString proposed(design->GetPathString());
    proposed.ChangeExtension(".SES");
    AFileDialog dialog(true, "SES", proposed,
                       AFileDialog::kFileMustExist | AFileDialog::kPathMustExist, kSessionFilter,
                       AFileDialog::kOpenTitle, this);
    if (dialog.DoModal() != 1 || dialog.GetPathName().empty()) {
        return;
    }
    const std::string path = dialog.GetPathName();
    if (RunSessionImport(*design, path, SESimporter::LogPathFor(path), this) !=
        SESimporter::kImported) {
        plat::CountFailedResult();
    }
}
