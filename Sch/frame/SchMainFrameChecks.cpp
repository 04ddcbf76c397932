// The schematic frame's checks and conversions: the hierarchy check (32870), Save as text
// (32895) and the command line's conversion into a text design file. Both write the file beside
// its target and put it in place only once complete; a failed write is said and never passes
// for a save.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "Sch/ascii/SchTextWriter.h"
#include "Sch/document/SchDesign.h"
#include "Sch/frame/SchMainFrame.h"
#include "Sch/hierarchy/HierTree.h"
#include "Sch/options/SchCfMgr.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Prompt.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/Tool.h"
#include "platform/framework/Application.h"
#include "platform/framework/Document.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr uint32_t kMsgHierarchyErrors = 5740;
constexpr uint32_t kMsgHierarchyWarnings = 5704;
constexpr uint32_t kMsgHierarchyNetLinks = 5705;
constexpr uint32_t kMsgHierarchySound = 5706;
constexpr uint32_t kMsgFileMissing = 5385;
constexpr uint32_t kMsgFileReadOnly = 5386;
constexpr uint32_t kMsgFileNotOpened = 5394;
constexpr uint32_t kMsgFileNotWritten = 5396;
constexpr uint32_t kMsgSameFile = 5399;
constexpr uint32_t kTextExportFolder = 25177;
constexpr int32_t kComponentViewTool = 35;
constexpr const char* kTextFilter = "Schematic Files (*.sch)|*.sch|All Files (*.*)|*.*||";

// A file that exists and that no one may write (its mode, not only the caller's rights,
// decides: the superuser may write anything).
bool IsReadOnlyFile(const std::string& path) {
    return ::access(path.c_str(), F_OK) == 0 && !plat::IsProfileFileWritable(path);
}

// Both paths reach one file (the same device and inode), however they are spelt.
bool IsSameFile(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The configured text folder when it is set and exists, else the design's own.
std::string TextFolderFor(const std::string& designPath) {
    if (const SchCfMgr* config = GetSchCfMgr()) {
        std::string folder = config->GetStringSetting(kTextExportFolder);
        while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) {
            folder.pop_back();
        }
        if (!folder.empty() && DirectoryExists(folder.c_str(), true)) {
            return folder;
        }
    }
    return FolderOfPath(designPath);
}

// Holds the recorder's dialog wait while a recording (not paused) runs.
class RecorderDialogWait {
public:
    RecorderDialogWait() {
        if (TheEventRecorder != nullptr && TheEventRecorder->IsRecording()) {
            recorder_ = TheEventRecorder;
            recorder_->SetDialogHold(true);
        }
    }
    ~RecorderDialogWait() {
        if (recorder_ != nullptr) {
            recorder_->SetDialogHold(false);
        }
    }
    RecorderDialogWait(const RecorderDialogWait&) = delete;
    RecorderDialogWait& operator=(const RecorderDialogWait&) = delete;

private:
    EventRecordMgr* recorder_ = nullptr;
};

}  // namespace

bool SchMainFrame::OnCheckHierarchy() {
    HierTree tree;
    if (!tree.Init()) {
        return false;
    }
    const bool problem = tree.Check();
    uint32_t message = 0;
    if (problem) {
        message = tree.GetErrors() >= 1 ? kMsgHierarchyErrors : kMsgHierarchyWarnings;
    } else if (!tree.CheckNetLinks()) {
        message = kMsgHierarchyNetLinks;
    }
    tree.Free();
    if (message != 0) {
        InfoBox(kButtonsOk, message, this);
        return false;
    }
    // A sound hierarchy says so in the prompt bar, without a box to close. The netlist's
    // hierarchy rebuild has nothing to do in a viewer.
    if (promptBar_ != nullptr) {
        promptBar_->ShowText(LoadResString(kMsgHierarchySound), Prompt::kPlain);
    }
    return true;
}

bool SchMainFrame::OnSaveAsText() {
    SchDesign* design = CurrentSchDesign();
    if (design == nullptr) {
        return false;
    }
    const std::string designPath = design->GetPathString();
    AFileDialog dialog(false, "sch", FileNameOfPath(designPath),
                       AFileDialog::kHideReadOnly | AFileDialog::kOverwritePrompt, kTextFilter,
                       AFileDialog::kSaveTitle, this);
    dialog.SetInitialFolder(TextFolderFor(designPath));
    if (dialog.DoModal() != 1) {
        return true;
    }
    const std::string path = dialog.GetPathName();
    if (path.empty()) {
        return true;
    }
    if (Tool* tool = design->GetCurrentTool();
        tool != nullptr && tool->GetKind() == kComponentViewTool) {
        ActivateSelectTool();
    }
    BeginWaitCursor();
    bool written = false;
    {
        RecorderDialogWait wait;
        if (IsReadOnlyFile(path)) {
            InfoBox(kButtonsOk, kMsgFileReadOnly, this, path.c_str());
        } else {
            design->RefreshDocumentationObjects(false, false);
            written = SaveSchTextDesign(*design, path);
            if (!written) {
                ErrorBox(kButtonsOk, kMsgFileNotWritten, this, path.c_str());
            }
        }
    }
    EndWaitCursor();
    return written;
}

bool SchMainFrame::BatchConvert(const std::string& input, const std::string& output) {
    if (input.empty() || output.empty()) {
        ErrorBox(kButtonsOk, kMsgFileNotOpened, this, input.empty() ? input.c_str()
                                                                       : output.c_str());
        return false;
    }
    if (!FileExists(input.c_str(), true)) {
        ErrorBox(kButtonsOk, kMsgFileMissing, this, input.c_str());
        return false;
    }
    // A folder is not a file to write the text into, whatever its mode.
    std::error_code error;
    if (std::filesystem::is_directory(output, error)) {
        ErrorBox(kButtonsOk, kMsgFileNotWritten, this, output.c_str());
        return false;
    }
    if (IsReadOnlyFile(output)) {
        ErrorBox(kButtonsOk, kMsgFileReadOnly, this, output.c_str());
        return false;
    }
    if (IsSameFile(input, output)) {
        ErrorBox(kButtonsOk, kMsgSameFile, this, input.c_str(), output.c_str());
        return false;
    }
    plat::Document* document =
        plat::TheApplication() != nullptr ? plat::TheApplication()->OpenDocumentFile(input) : nullptr;
    auto* design = dynamic_cast<SchDesign*>(document);
    if (design == nullptr) {
        return false;
    }
    if (!SaveSchTextDesign(*design, output)) {
        ErrorBox(kButtonsOk, kMsgFileNotWritten, this, output.c_str());
        return false;
    }
    return true;
}
