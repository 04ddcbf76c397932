// The save-as-text command: the check of the design, the save dialog in the configured text
// folder, and the text design file, whose failure is reported and never passes for a save.
#include <unistd.h>

#include <string>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/frame/PcbMainFrame.h"
#include "Pcb/options/PcbOutputFolder.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/view/Tool.h"

namespace {

constexpr uint32_t kMsgTextOnlyComponents = 5682;
constexpr uint32_t kMsgFileReadOnly = 5386;
constexpr uint32_t kMsgFileNotWritten = 5396;
constexpr int32_t kComponentViewTool = 35;
constexpr const char* kTextFilter = "Zentor 2002 ASCII Files (*.pcb)|*.pcb|All Files (*.*)|*.*||";

}  // namespace

void PcbMainFrame::OnSaveAsText() {
    if (!IsCommandEnabled(32998)) {
        return;
    }
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return;
    }
    const int32_t blocking = design->SaveAsTextCheck();
    if (blocking > 0) {
        InfoBox(kButtonsOk, kMsgTextOnlyComponents, this, blocking);
        return;
    }
    const std::string designPath = design->GetPathString();
    AFileDialog dialog(false, "pcb", FileNameOfPath(designPath),
                       AFileDialog::kHideReadOnly | AFileDialog::kOverwritePrompt, kTextFilter,
                       AFileDialog::kSaveTitle, this);
    dialog.SetInitialFolder(ConfiguredOutputFolder(PcbConfigMgr::kTextSaveFolder, designPath));
    if (dialog.DoModal() != 1) {
        return;
    }
    const std::string path = dialog.GetPathName();
    if (path.empty()) {
        return;
    }
    if (Tool* tool = design->GetCurrentTool(); tool != nullptr && tool->GetKind() == kComponentViewTool) {
        SelectDefaultTool();
    }
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        ErrorBox(kButtonsOk, kMsgFileReadOnly, this, path.c_str());
        return;
    }
    design->RefreshDocumentationObjects(false, false);
    // The file is replaced only once it is complete; a failed write leaves the old one.
    if (!SaveTextDesign(*design, path)) {
        ErrorBox(kButtonsOk, kMsgFileNotWritten, this, path.c_str());
    }
}
