// The router design file command: the save dialog with the proposed name in the configured
// folder, then the export of the board and its log, whose failure is reported.
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/options/PcbOutputFolder.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"

namespace {

constexpr uint32_t kUntitledName = 2006;
constexpr const char* kDsnFilter = "DSN Files (*.dsn)|*.DSN|All Files (*.*)|*.*||";

}  // namespace

void PcbMainFrame::OnExportDsn() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return;
    }
    const std::string designPath = design->GetPathString();
    std::string title = AFilenameString(designPath).Title();
    if (title.empty()) {
        title = LoadResString(kUntitledName);
    }
    AFileDialog dialog(false, "DSN", title + ".DSN",
                       AFileDialog::kHideReadOnly | AFileDialog::kOverwritePrompt, kDsnFilter,
                       AFileDialog::kSaveTitle, this);
    // A design named without a folder lies in the current one.
    const std::string folder = ConfiguredOutputFolder(PcbConfigMgr::kDsnExportFolder, designPath);
    dialog.SetInitialFolder(folder.empty() ? std::string(".") : folder);
    if (dialog.DoModal() != 1 || dialog.GetPathName().empty()) {
        return;
    }
    const std::string path = dialog.GetPathName();
    DSNExporter exporter(*design);
    const int32_t status = exporter.ExportDsnFile(0, path, DSNExporter::LogPathFor(path));
    if (status != DSNExporter::kExported) {
        exporter.ReportError(status, this);
    }
}
