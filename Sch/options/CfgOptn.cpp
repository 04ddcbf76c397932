// The configure dialog.
#define ZASSERT_SOURCE "Sch/CfgOptn"
#include "Sch/options/CfgOptn.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/select/SchSelectTool.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "Sch/docobjects/SchTitleSheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/optiondialogs/OptionTexts.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"
#include "platform/framework/Window.h"

namespace {

// Characters read from a size edit; the rest of a longer text is cut off before it is parsed.
constexpr int32_t kMaxCfgText = 80;
// Upper ends of the ranges Apply clamps the main frame's period and count to; the lower end of
// both is 1.
constexpr int32_t kMaxFramePeriod = 120;
constexpr int32_t kMaxFrameCount = 99;
// The configuration's option flags that the macro's three-flag key carries.
constexpr int32_t kMacroFlags[] = {1, 3, 5};

int32_t UnitOfRadio(uint32_t id) {
    switch (id) {
        case ConfigureOptionsDlg::kUnitMmRadio:
            return kUnitMm;
        case ConfigureOptionsDlg::kUnitInchRadio:
            return kUnitInch;
        default:
            return kUnitMil;
    }
}

// The inverse of UnitOfRadio. Both fall back to mil, so an unknown unit in the configuration shows
// the mil button, and the two switches must be extended together when a unit is added.
uint32_t RadioOfUnit(int32_t unit) {
    switch (unit) {
        case kUnitMm:
            return ConfigureOptionsDlg::kUnitMmRadio;
        case kUnitInch:
            return ConfigureOptionsDlg::kUnitInchRadio;
        default:
            return ConfigureOptionsDlg::kUnitMilRadio;
    }
}

// The radio buttons lie in the id range 4260-4262, out of the order of their units.
constexpr uint32_t kFirstUnitRadio = ConfigureOptionsDlg::kUnitMilRadio;
constexpr uint32_t kLastUnitRadio = ConfigureOptionsDlg::kUnitInchRadio;

// A title sheet fits when its frame, or without one its title block's drawing, ends inside
// the workspace's right and top edges. Frames come from files: summed in 64 bits.
bool TitleFits(TitleSheet& title, const AppRect& workspace) {
    // Both stay 0 when the title sheet has neither a frame nor a title block, so such a sheet
    // passes in a workspace whose right and top edges are at 0 or above. An edge that just touches
    // passes too: origin 500 with frame width 1000 ends at 1500 and fits a right edge of 1500.
    int64_t right = 0;
    int64_t top = 0;
    if (title.frameWidth > 0 && title.frameHeight > 0) {
        right = int64_t{title.origin.x} + title.frameWidth;
        top = int64_t{title.origin.y} + title.frameHeight;
    } else if (DrawCollection* block = title.GetTitleBlock()) {
        // The bounds are brought up to date before they are read, so the test does not measure an
        // earlier extent of the drawing.
        block->UpdateBounds();
        right = block->GetBounds().right;
        top = block->GetBounds().top;
    }
    return right <= workspace.right && top <= workspace.top;
}

// The title sheet file of the name: as named, else its file name in the folder of the design's
// present title file, else in the environment's folder; empty when none of them is there.
std::string FindTitleFile(const std::string& name, const SchDesign& design) {
    if (name.empty()) {
        return {};
    }
    if (FileExists(name.c_str(), true)) {
        return name;
    }
    // Only the file name is carried into the other folders. For "x/a.ttl" with the design's
    // present title file in "y", the candidates are "x/a.ttl", "y/a.ttl" and then "a.ttl" in the
    // environment's folder; the first that exists wins.
    const AFilenameString file = AFilenameString(name).FileName();
    if (file.empty()) {
        return {};
    }
    std::vector<std::string> folders;
    if (const std::string present = design.GetTitleSheetFileName(); !present.empty()) {
        folders.push_back(AFilenameString(present).DriveAndDirectory());
    }
    if (TheEnvironment != nullptr) {
        folders.push_back(TheEnvironment->GetFolder());
    }
    // Taken by value because a separator may be appended. An empty folder is passed over, since
    // adding the separator to it would make a path from the root.
    for (std::string folder : folders) {
        if (folder.empty()) {
            continue;
        }
        if (folder.back() != '/' && folder.back() != '\\') {
            folder += '/';
        }
        const std::string path = folder + file;
        if (FileExists(path.c_str(), true)) {
            return path;
        }
    }
    return {};
}

// Lengths for the macro are written in the application's unit, whatever unit the dialog shows.
std::string Length(int32_t value) {
    return UnitsToCString(value, kUnitApp, true);
}

}  // namespace

ConfigureOptionsDlg::ConfigureOptionsDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

// Fills the dialog's members from the design, the configuration, the select tool and the main
// frame, and must succeed before the dialog runs. The controls then change only these members;
// Apply is what writes them back.
bool ConfigureOptionsDlg::Prepare() {
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    SchCfMgr* config = GetSchCfMgr();
    if (sheets == nullptr || config == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect& area = sheets->GetWorkspace();
    // The design keeps its own copy of the workspace size, and the dialog works only while that
    // copy agrees with the sheets' rectangle. The differences are taken in 64 bits because the
    // edges of a 32-bit rectangle can lie further apart than 32 bits hold.
    if (int64_t{area.right} - area.left != design->workspaceWidth ||
        int64_t{area.top} - area.bottom != design->workspaceHeight) {
        ZASSERT_FAILED();
        return false;
    }
    if (!config->CopyTo(working_)) {
        ZASSERT_FAILED();
        return false;
    }
    // The previous sizes stay as they are while the dialog is open; RestoreWorkspace and a refused
    // resize go back to them.
    workspaceWidth = previousWidth_ = design->workspaceWidth;
    titleFileName = design->GetTitleSheetFileName();
    workspaceHeight = previousHeight_ = design->workspaceHeight;
    titleSheetNames.clear();
    titleSheetNumbers.clear();
    // Names and numbers are filled in step, one entry of each per layer, because ApplyTitleSheets
    // pairs them by position. Layer number 0 gets no entry. A missing or unnamed title sheet is
    // listed under a resource text, which ApplyTitleSheets later recognises by comparing with the
    // same text.
    for (Layer* layer : sheets->GetLayers()) {
        if (layer == nullptr || layer->GetNumber() == 0) {
            continue;
        }
        const TitleSheet* title = layer->GetTitleSheet();
        if (title == nullptr) {
            titleSheetNames.push_back(LoadResString(kNoTitleSheet));
        } else if (title->name.empty()) {
            titleSheetNames.push_back(LoadResString(kUnnamedTitleSheet));
        } else {
            titleSheetNames.push_back(title->name);
        }
        titleSheetNumbers.push_back(layer->GetNumber());
        if (layer->GetNumber() > SheetMgr::kMaxSheet) {
            break;
        }
    }
    designValue_ = design->appSetting;
    // A stored 0 is taken as 1, and Apply writes that 1 back.
    designByte_ = design->optionsByte != 0 ? design->optionsByte : 1;
    designFlag_ = design->optionsFlag;
    // With another kind of tool, or none, selectSetting_ keeps the value it had; Apply makes the
    // same cast, so nothing is written to such a tool either.
    if (const auto* tool = dynamic_cast<const SchSelectTool*>(design->selectTool)) {
        selectSetting_ = tool->GetModeValue();
    }
    if (TheMainFrame != nullptr) {
        framePeriod_ = TheMainFrame->GetOptionPeriod();
        frameCount_ = TheMainFrame->GetOptionCount();
        frameSwitch_ = TheMainFrame->GetOptionSwitch() ? 1 : 0;
    }
    return true;
}

bool ConfigureOptionsDlg::OnInitControls() {
    SetItemInt(kAutoPanEdit, working_.m_nOption7366, true);
    char factor[64];
    std::snprintf(factor, sizeof factor, "%3.2f", static_cast<double>(working_.m_fZoomFactor));
    SetItemText(kZoomFactorEdit, factor);
    CheckRadioButton(RadioOfUnit(working_.m_nDisplayUnits), kFirstUnitRadio, kLastUnitRadio);
    CheckButton(kCrossProbeCheck, working_.m_bCrossProbe != 0);
    // The workspace edits and the design flag start from the working copy, so that OK without
    // a change writes back what was there.
    SetItemText(kWidthEdit, UnitsToCString(workspaceWidth, working_.m_nDisplayUnits, true).c_str());
    SetItemText(kHeightEdit,
                UnitsToCString(workspaceHeight, working_.m_nDisplayUnits, true).c_str());
    CheckButton(kDesignFlagCheck, designFlag_ != 0);
    return true;
}

bool ConfigureOptionsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        // The dialog closes on OK only when both steps succeed. Validate comes first because Apply
        // uses the members it fills; after a refusal the dialog stays open with the user's
        // entries, and OK can be pressed again.
        case plat::kIdOk:
            if (Validate() && Apply()) {
                EndModal(plat::kIdOk);
            }
            return true;
        case plat::kIdCancel:
            EndModal(plat::kIdCancel);
            return true;
        case kUnitMilRadio:
        case kUnitMmRadio:
        case kUnitInchRadio:
            OnUnitChange(id);
            return true;
        default:
            return false;
    }
}

// Shows a length in the unit now set, first taking in what the user typed. The text is parsed in
// previousUnit, the unit it was typed under: "1000" typed in mil comes back as 25.4 mm after a
// switch to mm. An untouched edit is not parsed, so switching units back and forth does not round
// the stored value.
bool ConfigureOptionsDlg::RewriteLength(uint32_t editId, int32_t& value, int32_t previousUnit) {
    const int32_t unit = working_.m_nDisplayUnits;
    if (IsEditModified(editId)) {
        const std::string text = GetItemText(editId).substr(0, kMaxCfgText);
        int32_t typed = 0;
        // A text that does not parse stays in the edit with its modified flag set and the value
        // unchanged, so Validate will look at it again on OK.
        if (!TextToUnits(text.c_str(), &typed, previousUnit)) {
            return false;
        }
        value = typed;
        SetEditModified(editId, false);
    }
    SetItemText(editId, UnitsToCString(value, unit, true).c_str());
    return true;
}

void ConfigureOptionsDlg::OnUnitChange(uint32_t id) {
    // Saved before the working copy takes the new unit: RewriteLength reads the typed text in the
    // old unit and writes it in the one from working_.
    const int32_t previousUnit = working_.m_nDisplayUnits;
    working_.m_nDisplayUnits = UnitOfRadio(id);
    CheckRadioButton(id, kFirstUnitRadio, kLastUnitRadio);
    RewriteLength(kWidthEdit, workspaceWidth, previousUnit);
    RewriteLength(kHeightEdit, workspaceHeight, previousUnit);
}

// Returns false in every case, so that a failed check can show its message, put the focus on the
// edit at fault and leave Validate in one statement.
bool ConfigureOptionsDlg::Refuse(uint32_t messageId, uint32_t editId) {
    ErrorBox(kButtonsOk, messageId, this);
    FocusItem(editId);
    return false;
}

// Reads the edits back into the members and stops at the first bad one. The percentage and the
// zoom factor wait in locals until every check has passed, so a refusal leaves those fields of
// working_ untouched. The check functions return a message id, with 0 for a good text.
bool ConfigureOptionsDlg::Validate() {
    int32_t percentage = 0;
    if (const uint32_t message = CheckPercentageText(GetItemText(kAutoPanEdit), percentage)) {
        return Refuse(message, kAutoPanEdit);
    }
    float factor = 0;
    if (const uint32_t message = CheckZoomFactorText(GetItemText(kZoomFactorEdit), factor)) {
        return Refuse(message, kZoomFactorEdit);
    }
    // A size typed since the last unit change counts too, read in the unit shown.
    for (const auto& [editId, value] :
         {std::pair<uint32_t, int32_t*>{kWidthEdit, &workspaceWidth},
          std::pair<uint32_t, int32_t*>{kHeightEdit, &workspaceHeight}}) {
        // An edit the user did not touch keeps its exact internal value; parsing the displayed
        // text again could round it.
        if (!IsEditModified(editId)) {
            continue;
        }
        int32_t typed = 0;
        const std::string text = GetItemText(editId).substr(0, kMaxCfgText);
        // A workspace needs a positive extent, so 0 and negative sizes are refused here even
        // though they parse.
        if (!TextToUnits(text.c_str(), &typed, working_.m_nDisplayUnits) || typed <= 0) {
            return Refuse(kMsgBadFactor, editId);
        }
        *value = typed;
        SetEditModified(editId, false);
    }
    working_.m_nOption7366 = percentage;
    working_.m_fZoomFactor = factor;
    working_.m_bCrossProbe = IsButtonChecked(kCrossProbeCheck) != 0 ? 1 : 0;
    designFlag_ = IsButtonChecked(kDesignFlagCheck) != 0 ? 1 : 0;
    return true;
}

// Takes back what ApplyWorkspace did when a later step of Apply fails. The sheets are resized only
// if they had taken the new size; the design's own width and height are set to the previous ones
// in either case.
void ConfigureOptionsDlg::RestoreWorkspace(SchDesign& design) {
    SheetMgr* sheets = design.GetSheetMgr();
    if (sheets != nullptr && workspaceChanged_) {
        const bool restored =
            sheets->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, previousWidth_, previousHeight_));
        ZASSERT(restored);
    }
    design.workspaceWidth = previousWidth_;
    design.workspaceHeight = previousHeight_;
    workspaceChanged_ = false;
}

// Gives the sheets the new size, while the design's width and height follow only at the end of
// Apply. Returns true when there is nothing to resize, and false, after its own message, when the
// sheets refuse the size.
bool ConfigureOptionsDlg::ApplyWorkspace(SchDesign& design) {
    SheetMgr* sheets = design.GetSheetMgr();
    const AppRect& area = sheets->GetWorkspace();
    const int64_t width = int64_t{area.right} - area.left;
    const int64_t height = int64_t{area.top} - area.bottom;
    if (width == workspaceWidth && height == workspaceHeight) {
        const SchCfMgr* config = GetSchCfMgr();
        // The size is the same but the display unit differs, which calls for a redraw. This
        // compares with the live configuration, so it has to run before Apply copies working_ over
        // it.
        if (config != nullptr && config->m_nDisplayUnits != working_.m_nDisplayUnits &&
            TheViewMgr != nullptr) {
            TheViewMgr->RequestRedraw();
        }
        return true;
    }
    // The selection is dropped before the sheets change size, and only if the tool in use is a
    // select tool.
    if (Tool* tool = design.GetCurrentTool();
        tool != nullptr && tool->GetKind() == Tool::kSelectKind) {
        GetDesignHooks().ClearSelection(tool);
    }
    // The corners are put in order around the origin: 11000 by 8500 gives (0, 0) to (11000, 8500).
    const AppRect wanted(AppRect::kCorners, std::min(0, workspaceWidth),
                         std::min(0, workspaceHeight), std::max(0, workspaceWidth),
                         std::max(0, workspaceHeight));
    if (!sheets->SetWorkspace(wanted)) {
        // The layers that took the new size before one refused go back to the old one.
        sheets->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, previousWidth_, previousHeight_));
        design.workspaceWidth = previousWidth_;
        design.workspaceHeight = previousHeight_;
        ErrorBox(kButtonsOk, kMsgWorkspaceRefused, this);
        return false;
    }
    const AppRect& taken = sheets->GetWorkspace();
    ZASSERT(int64_t{taken.right} - taken.left == workspaceWidth &&
            int64_t{taken.top} - taken.bottom == workspaceHeight);
    // Set only once the sheets have accepted the size: RestoreWorkspace and the title check in
    // ApplyTitleSheets go by this flag.
    workspaceChanged_ = true;
    return true;
}

// Tests the design's own title sheet first, then the one on each sheet, against the size already
// applied. The first that does not fit is named in the message and ends the check; the false
// result makes Apply put the old size back.
bool ConfigureOptionsDlg::CheckTitleSheetsFit(SchDesign& design) {
    if (!design.TitleSheetFits()) {
        const TitleSheet* own = design.GetTitleSheet();
        ErrorBox(kButtonsOk, kMsgTitleOutside, this, own != nullptr ? own->name.c_str() : "");
        return false;
    }
    SheetMgr* sheets = design.GetSheetMgr();
    for (Layer* sheet : sheets->GetLayers()) {
        TitleSheet* title = sheet != nullptr ? sheet->GetTitleSheet() : nullptr;
        if (title != nullptr && !TitleFits(*title, sheets->GetWorkspace())) {
            ErrorBox(kButtonsOk, kMsgTitleOutside, this, title->name.c_str());
            return false;
        }
    }
    return true;
}

bool ConfigureOptionsDlg::ApplyTitleSheets(SchDesign& design) {
    // With the environment's title checks on, the title sheets stay and must fit a new size.
    if (const SchEnvironment* environment = TheSchEnvironment();
        environment != nullptr && environment->OffersStyleOverride()) {
        // This path leaves the dialog's title entries and titleFileName unapplied. With the size
        // unchanged there is nothing to test.
        return !workspaceChanged_ || CheckTitleSheetsFit(design);
    }
    SheetMgr* sheets = design.GetSheetMgr();
    // Already the new size, as ApplyWorkspace ran before; every fit test below measures against
    // it.
    const AppRect& workspace = sheets->GetWorkspace();
    // Entries are told apart by their text, so these must be the same resource strings that
    // Prepare put in the list.
    const std::string unnamed = LoadResString(kUnnamedTitleSheet);
    const std::string none = LoadResString(kNoTitleSheet);
    // First every entry is checked; the sheets change only when all of them pass.
    struct Change {
        Layer* sheet;
        std::unique_ptr<TitleSheet> replacement;  // none: the title sheet goes
    };
    std::vector<Change> changes;
    for (size_t at = 0; at < titleSheetNames.size() && at < titleSheetNumbers.size(); ++at) {
        Layer* sheet = sheets->GetSheet(titleSheetNumbers[at]);
        if (sheet == nullptr) {
            continue;
        }
        const std::string& entry = titleSheetNames[at];
        TitleSheet* present = sheet->GetTitleSheet();
        if (entry == none) {
            // A sheet that has no title sheet needs no change, so it does not count towards
            // titleSheetsChanged_.
            if (present != nullptr) {
                changes.push_back({sheet, nullptr});
            }
            continue;
        }
        // An unnamed title sheet the sheet already has is kept like a named one: replacing
        // it with a default one would drop its title block.
        const bool keeps = present != nullptr &&
                           (entry == present->name || (entry == unnamed && present->name.empty()));
        if (keeps) {
            // A title sheet that stays can still be too large for a reduced workspace, so it is
            // tested like a new one.
            if (!TitleFits(*present, workspace)) {
                ErrorBox(kButtonsOk, kMsgTitleOutside, this, present->name.c_str());
                return false;
            }
            continue;
        }
        if (entry == unnamed) {
            changes.push_back({sheet, std::make_unique<SchTitleSheet>()});
            continue;
        }
        // Any other name is a title sheet file; one that is not there or does not load
        // leaves the sheet as it is.
        const std::string path = FindTitleFile(entry, design);
        auto loaded = std::make_unique<SchTitleSheet>();
        if (path.empty() || !loaded->LoadTitleBlock(path.c_str(), nullptr)) {
            continue;
        }
        // Tested before it is queued. On a refusal the loaded title sheet and the changes queued
        // so far are freed by their unique_ptrs.
        if (!TitleFits(*loaded, workspace)) {
            ErrorBox(kButtonsOk, kMsgTitleOutside, this, entry.c_str());
            return false;
        }
        changes.push_back({sheet, std::move(loaded)});
    }
    for (Change& change : changes) {
        // release gives up ownership, so the list does not delete the title sheet the sheet now
        // holds; a null replacement takes the present one away.
        change.sheet->SetTitleSheet(change.replacement.release());
        titleSheetsChanged_ = true;
    }
    // Another title file of the design's own title block.
    if (titleFileName != design.GetTitleSheetFileName()) {
        // A file found nowhere is named as given in the design's message.
        const std::string path = FindTitleFile(titleFileName, design);
        if (!design.LoadTitleSheet(path.empty() ? titleFileName.c_str() : path.c_str(), this)) {
            return false;
        }
        titleSheetsChanged_ = true;
    }
    return true;
}

// Writes everything back in an order that leaves the steps that can fail at the front: workspace,
// title sheets, junction option, then the configuration. Only after the configuration has been
// copied do the design's fields, the select tool and the main frame change. A failure after the
// resize goes through RestoreWorkspace.
bool ConfigureOptionsDlg::Apply() {
    SchDesign* design = CurrentSchDesign();
    SchCfMgr* config = GetSchCfMgr();
    if (design == nullptr || design->GetSheetMgr() == nullptr || config == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Cleared on every attempt, since an earlier OK may have failed and left the dialog open.
    workspaceChanged_ = false;
    titleSheetsChanged_ = false;
    if (!ApplyWorkspace(*design)) {
        return false;
    }
    if (!ApplyTitleSheets(*design)) {
        RestoreWorkspace(*design);
        return false;
    }
    bool junctionsApplied = false;
    // Changing this option alters the nets of the open design, so the user is asked first. On No
    // the working copy takes the old setting back, and the copy below leaves the option as it was;
    // the rest of the settings still apply.
    if (working_.GetJunctionsAtPorts() != config->GetJunctionsAtPorts()) {
        if (WarningBox(kButtonsYesNo, kMsgApplyJunctions, this) == kAnswerOkYes) {
            SchNetMgr* nets = design->GetSchNetMgr();
            if (nets != nullptr) {
                // The net manager's undo history is emptied before the junctions change, so steps
                // recorded before this point can no longer be undone.
                nets->GetUndoMgr().Clear();
                nets->ApplyPortJunctionOption(working_.GetJunctionsAtPorts());
                junctionsApplied = true;
            } else {
                ZASSERT_FAILED();
            }
        } else {
            working_.SetJunctionsAtPorts(config->GetJunctionsAtPorts());
        }
    }
    // Every OK that gets this far marks the settings modified, even if no value differs.
    working_.m_bModified = 1;
    if (!working_.CopyTo(*config)) {
        RestoreWorkspace(*design);
        return false;
    }
    design->workspaceWidth = workspaceWidth;
    design->workspaceHeight = workspaceHeight;
    design->appSetting = designValue_;
    design->optionsByte = designByte_;
    design->optionsFlag = designFlag_;
    if (auto* tool = dynamic_cast<SchSelectTool*>(design->selectTool)) {
        tool->SetModeValue(selectSetting_);
    }
    if (TheMainFrame != nullptr) {
        // Out-of-range values are pulled in rather than refused: a period of 0 becomes 1 and 500
        // becomes 120, and a count of 150 becomes 99.
        TheMainFrame->SetOptionPeriod(std::clamp(framePeriod_, 1, kMaxFramePeriod));
        TheMainFrame->SetOptionCount(std::clamp(frameCount_, 1, kMaxFrameCount));
        TheMainFrame->SetOptionSwitch(frameSwitch_ != 0);
    }
    if (TheViewMgr != nullptr) {
        // A changed view gets the zoom alone; the plain redraw is for junctions that changed
        // without it.
        if (ChangedView()) {
            TheViewMgr->ZoomToWorkspace();
        } else if (junctionsApplied) {
            TheViewMgr->RequestRedraw();
        }
    }
    // Last, so that only settings that were really applied reach the macro.
    RecordMacro();
    return true;
}

// Writes the applied settings as numbered keys of one macro command, and does nothing unless a
// macro is being recorded. It reads the dialog's members, not the design.
void ConfigureOptionsDlg::RecordMacro() const {
    MacroSettingsLine line(kMacroCommand);
    if (!line.IsRecording()) {
        return;
    }
    // The flags share one key, separated by blanks: values 1, 0 and 1 for the three indices give
    // "1 0 1".
    std::string flags;
    for (int32_t index : kMacroFlags) {
        flags += (flags.empty() ? "" : " ") + std::to_string(working_.GetOptionFlag(index));
    }
    line.Put(7362, flags);
    line.Put(7364, working_.m_bCrossProbe);
    line.Put(7365, working_.m_bOption7365);
    line.Put(7366, working_.m_nOption7366);
    char factor[64];
    std::snprintf(factor, sizeof factor, "%f", static_cast<double>(working_.m_fZoomFactor));
    line.Put(7370, factor);
    line.Put(7371, working_.m_nOption7371);
    line.Put(7372, working_.m_nDisplayUnits);
    // Width and height share one key, with a blank between them.
    line.Put(7556, Length(workspaceWidth) + " " + Length(workspaceHeight));
    line.Put(7375, designValue_);
    line.Put(7374, designByte_);
    line.Put(7815, environmentText_);
    line.Put(7377, selectSetting_);
    line.Put(7379, frameCount_);
    line.Put(7368, framePeriod_);
    line.Put(7378, frameSwitch_);
}

// Returns false only when the dialog could not be prepared; Cancel counts as a command carried out
// and returns true.
bool RunConfigureCommand(plat::Window* frame) {
    ConfigureOptionsDlg dialog(frame);
    if (!dialog.Prepare()) {
        return false;
    }
    // OK wrote the settings back: the view shows them at once.
    if (ADialog::IsConfirmed(dialog.RunModal()) && TheViewMgr != nullptr) {
        TheViewMgr->RequestRedraw();
    }
    return true;
}
