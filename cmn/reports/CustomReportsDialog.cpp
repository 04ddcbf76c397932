// The custom reports dialog: the list of definitions with their check boxes, where and how the
// reports are written, customising, deleting and restoring definitions, and the settings that
// OK and Cancel alike hand back to the report manager.
#include <algorithm>
#include <string>
#include <vector>

#include "cmn/dialogs/ACheckListBox.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/database/Design.h"
#include "cmn/reports/CustomReports.h"
#include "cmn/reports/CustomReportsSheet.h"
#include "cmn/reports/ReportText.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"

namespace {

constexpr uint32_t kReportFolderKey = 25175;
constexpr uint32_t kUntitledId = 2006;
constexpr uint32_t kChooseFileTitleId = 13515;
constexpr int32_t kListExtent = 400;
constexpr int32_t kLabelSize = 260;

// The separator box's text at its previous notification, kept for the run of the program.
AString& SeparatorSeen() {
    static AString seen;
    return seen;
}

bool EqualsNoCase(const AString& a, const AString& b) {
    return DbcsCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// The dialog's window: its start and its commands go to the engine that owns it.
class CustomReportsWindow : public ADialog {
public:
    // Keeps only a reference: the engine must outlive the window, which holds because RunModal
    // creates the window on its own stack.
    explicit CustomReportsWindow(CustomReportsDlg& owner)
        : ADialog(CustomReportsDlg::kTemplateId, nullptr), owner_(owner) {}

protected:
    bool OnInitControls() override { return owner_.OnInitDialog(); }
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override {
        return owner_.OnControlCommand(id, code, extra);
    }

private:
    CustomReportsDlg& owner_;
};

}  // namespace

// Null outside RunModal, so the item helpers have a window to work on only while the dialog runs.
plat::Dialog* CustomReportsDlg::ItemHost() const {
    return window_;
}

void CustomReportsDlg::ResetSeparatorSeen() {
    SeparatorSeen().clear();
}

// Kinds 1 to 14 follow one another in the resources: kind 3 gives 13503. Kind 15 has to leave the
// row, because 13515 is already the title of the file chooser.
uint32_t CustomReportsDlg::KindTitleId(int32_t kind) {
    if (kind >= 1 && kind <= 14) {
        return static_cast<uint32_t>(13500 + kind);
    }
    if (kind == 15) {
        return 13519;
    }
    if (kind == 16) {
        return 25154;
    }
    ZASSERT_FAILED();
    return 0;
}

// Asserts and returns null without a design or its manager, so callers test the result before use.
ReportMgr* CustomReportsDlg::Manager() const {
    Design* design = GetDesign();
    if (design == nullptr || design->reportMgr == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return design->reportMgr;
}

// Null while no window is open, or when the control is not a check list box; callers test for it.
ACheckListBox* CustomReportsDlg::List() const {
    return window_ != nullptr ? dynamic_cast<ACheckListBox*>(window_->GetControl(kReportList))
                              : nullptr;
}

void CustomReportsDlg::MarkDesignModified() const {
    if (Design* design = GetDesign()) {
        design->SetModified();
    }
}

// window_ must be set before the modal loop starts, since OnInitDialog already works through it,
// and be cleared before the local window is destroyed.
int32_t CustomReportsDlg::RunModal() {
    CustomReportsWindow window(*this);
    window_ = &window;
    const int32_t result = window.RunModal();
    window_ = nullptr;
    return result;
}

// Builds the proposed path without an extension. The configured folder is preferred, and the
// design's own folder is the fallback: a design "/work/board.x" then gives "/work/board". A design
// without a path takes the untitled name from the resources.
std::string CustomReportsDlg::InitialReportPath() const {
    std::string base = GetDesignPath();
    if (base.empty()) {
        base = LoadReportText(kUntitledId, kLabelSize);
    }
    const AFilenameString name(base);
    std::string folder;
    const ConfigMgr* config = GetConfigMgr();
    // The order of the tests matters: the template is expanded only with a configuration present,
    // and the directory is created only for a folder that is not empty. Any failure leads to the
    // design's folder.
    if (config == nullptr ||
        !config->ExpandFileNameTemplate(kReportFolderKey, base.c_str(), folder) ||
        folder.empty() || !CreateDirectoryPath(folder.c_str())) {
        folder = name.DriveAndDirectory();
    }
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
        folder += '/';
    }
    return folder + std::string(name.Title());
}

bool CustomReportsDlg::OnInitDialog() {
    window_->MakePathLabel(kFileLabel);
    // List() looks for an ACheckListBox under this id, so the attachment comes before FillList and
    // the extent set further down.
    ACheckListBox::Attach(*window_, kReportList);
    // Only the origin and the separator are fetched here. Destination and format keep the values
    // they already have in this object and just select their buttons.
    if (ReportMgr* manager = Manager()) {
        origin = manager->origin;
        separator = manager->listSeparator;
    }
    // The separator is a single character.
    ComboLimitText(kSeparatorCombo, 1);
    SetItemText(kSeparatorCombo, separator.c_str());
    CheckRadioButton(destination == 2 ? kPrint : destination == 1 ? kFileOnly : kShowFile,
                     kShowFile, kPrint);
    // Format 3, the report tree, has no button here; it yields 0 and no format button is selected.
    const uint32_t formatButton = format == 0   ? kDelimited
                                  : format == 1 ? kFormatted
                                  : format == 2 ? kFormat2
                                  : format == 4 ? kFormat4
                                                : 0;
    if (formatButton != 0) {
        CheckRadioButton(formatButton, kDelimited, kFormat4);
    }
    SetItemText(kOriginX, UnitsToCString(origin.x, ConfiguredDisplayUnit(), true).c_str());
    SetItemText(kOriginY, UnitsToCString(origin.y, ConfiguredDisplayUnit(), true).c_str());
    reportPath = InitialReportPath();
    SetItemText(kFileLabel, reportPath.c_str());
    FillList();
    // Nothing is selected yet, so neither command has a target. UpdateButtons enables them once a
    // selection allows it.
    EnableItem(kCustomize, false);
    EnableItem(kDelete, false);
    if (ACheckListBox* list = List()) {
        list->SetHorizontalExtent(kListExtent);
    }
    return true;
}

// Rebuilds the box and listEntries in the order of definitions, so one index serves all three;
// customising, deleting and restoring depend on that. Check marks come from the definitions, so
// marks that UpdateButtons has not yet read are lost, and callers that want the selection kept
// must set it again.
void CustomReportsDlg::FillList() {
    listEntries.clear();
    ACheckListBox* list = List();
    if (list != nullptr) {
        list->ResetContent();
    }
    for (const auto& definition : definitions) {
        listEntries.push_back({definition->name, definition->listed != 0});
        if (list != nullptr) {
            const std::string text = std::string(definition->name) + "   (" +
                                     std::string(definition->fileName) + ")";
            const int32_t index = list->AddString(text);
            list->SetCheck(index, definition->listed != 0 ? 1 : 0);
        }
    }
}

void CustomReportsDlg::UpdateButtons() {
    ACheckListBox* list = List();
    if (list == nullptr) {
        return;
    }
    // The list holds one entry per definition, in the same order.
    const int32_t count = std::min<int32_t>(list->Count(), static_cast<int32_t>(definitions.size()));
    for (int32_t i = 0; i < count; ++i) {
        const bool checked = list->GetCheck(i) != 0;
        definitions[static_cast<size_t>(i)]->listed = checked ? 1 : 0;
        if (static_cast<size_t>(i) < listEntries.size()) {
            listEntries[static_cast<size_t>(i)].checked = checked;
        }
    }
    const std::vector<int32_t> selected = list->SelectedItems();
    bool anyCustom = false;
    // Starts false for an empty selection, so Delete stays off when nothing is selected. With one
    // custom and one built-in entry selected, anyCustom is true and allCustom false, which turns
    // off both Restore and Delete.
    bool allCustom = !selected.empty();
    for (int32_t index : selected) {
        const bool custom = index < count && definitions[static_cast<size_t>(index)]->custom != 0;
        anyCustom = anyCustom || custom;
        allCustom = allCustom && custom;
    }
    EnableItem(kCustomize, selected.size() == 1);
    EnableItem(kDelete, allCustom);
    EnableItem(kRestore, !anyCustom);
}

// Reads both boxes in the configured display unit. An empty box is refused like unreadable text,
// not taken as zero, and the focus goes to the box at fault.
bool CustomReportsDlg::ValidateOrigin() {
    const uint32_t edits[2] = {kOriginX, kOriginY};
    int32_t* values[2] = {&origin.x, &origin.y};
    for (int i = 0; i < 2; ++i) {
        const std::string text = GetItemText(edits[i]);
        int32_t value = 0;
        if (text.empty() || !TextToUnits(text.c_str(), &value, ConfiguredDisplayUnit())) {
            ErrorBox(kButtonsOk, kMsgBadOrigin, window_);
            FocusItem(edits[i]);
            return false;
        }
        *values[i] = value;
    }
    return true;
}

// The origin is checked first, so a refused value leaves the manager and the design untouched.
bool CustomReportsDlg::StoreSettings() {
    if (!ValidateOrigin()) {
        return false;
    }
    if (ReportMgr* manager = Manager()) {
        // Brings the check marks into the definitions before they are handed over in the next
        // step.
        UpdateButtons();
        manager->SetDefinitions(definitions);
        manager->format = format;
        manager->destination = destination;
        manager->origin = origin;
        manager->listSeparator = separator;
    }
    MarkDesignModified();
    return true;
}

// Cancelling leaves the path as it was. The extension is dropped from the choice, so
// "/out/board.rep" is kept as "/out/board".
void CustomReportsDlg::ChooseReportFile() {
    const std::string label = GetItemText(kFileLabel);
    AFileDialog dialog(false, "", label.empty() ? "*.*" : reportPath,
                       AFileDialog::kOverwritePrompt | AFileDialog::kHideReadOnly |
                           AFileDialog::kPathMustExist,
                       "Report Files (*.*)|*.*||", kChooseFileTitleId, window_);
    if (dialog.DoModal() != 1) {
        return;
    }
    const AFilenameString chosen(dialog.GetPathName());
    // A path that names only a folder has no title and cannot serve as a base for report files.
    if (chosen.Title().empty()) {
        ErrorBox(kButtonsOk, kMsgNoFileName, window_, std::string(chosen));
        FocusItem(kChooseFile);
        return;
    }
    reportPath = chosen.PathWithoutExtension();
    SetItemText(kFileLabel, reportPath.c_str());
}

void CustomReportsDlg::ReadDestinationButtons() {
    destination = IsButtonChecked(kPrint) != 0 ? 2 : IsButtonChecked(kShowFile) != 0 ? 0 : 1;
}

// Never yields 3, which has no button. With no button checked it asserts and format keeps its
// value.
void CustomReportsDlg::ReadFormatButtons() {
    if (IsButtonChecked(kFormatted) != 0) {
        format = 1;
    } else if (IsButtonChecked(kDelimited) != 0) {
        format = 0;
    } else if (IsButtonChecked(kFormat2) != 0) {
        format = 2;
    } else if (IsButtonChecked(kFormat4) != 0) {
        format = 4;
    } else {
        ZASSERT_FAILED();
    }
}

// Handles each notification of the separator box. Text that equals the last one seen is passed
// over, so the same warning is not repeated for one entry.
bool CustomReportsDlg::CheckSeparator() {
    const AString text(GetItemText(kSeparatorCombo));
    if (text.Compare(SeparatorSeen())) {
        return true;
    }
    // Recorded before any message box opens, so a notification that arrives meanwhile with the
    // same text returns at once.
    SeparatorSeen() = text;
    // An empty box is accepted, but separator keeps its former character until a new one is
    // entered.
    if (text.empty()) {
        return true;
    }
    ReportMgr* manager = Manager();
    bool accepted = true;
    if (text == "\"") {
        ErrorBox(kButtonsOk, kMsgQuoteSeparator, window_);
        accepted = false;
    } else if (manager != nullptr && text.Compare(manager->commentMarker)) {
        // The separator and the comment marker must differ. If the marker is "#" and the user
        // enters "#", Yes turns the marker into ":" and the entry is taken; No refuses the entry.
        // Any other marker is exchanged for "#".
        const bool wasHash = manager->commentMarker == "#";
        const uint32_t question = wasHash ? kMsgCommentBecomesColon : kMsgCommentBecomesHash;
        if (WarningBox(kButtonsYesNo, question, window_, std::string(text)) == kAnswerOkYes) {
            manager->commentMarker = AString(wasHash ? ":" : "#");
        } else {
            accepted = false;
        }
    }
    if (!accepted) {
        // The old separator returns to the box and also becomes the text last seen, so later
        // notifications that carry it count as no change.
        SetItemText(kSeparatorCombo, separator.c_str());
        SeparatorSeen() = separator;
        FocusItem(kSeparatorCombo);
        return false;
    }
    separator = text;
    return true;
}

// Sends each command to its handler. Handlers that change the list or its marks are followed by
// UpdateButtons, which brings definitions and buttons into step.
bool CustomReportsDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    ReportMgr* manager = Manager();
    switch (id) {
    // The ids of OK and Cancel. A refused origin keeps the dialog open for either of them.
    case 1:
    case 2:
        if (StoreSettings()) {
            window_->EndModal(1);
        }
        return true;
    case kChooseFile:
        ChooseReportFile();
        return true;
    case kShowFile:
    case kFileOnly:
    case kPrint:
        ReadDestinationButtons();
        return true;
    case kDelimited:
    case kFormatted:
    case kFormat2:
    case kFormat4:
        ReadFormatButtons();
        return true;
    case kGenerate:
        // Reading attribute files asks the manager for the separator first, so the current one has
        // to be there before any report runs.
        if (manager != nullptr) {
            manager->listSeparator = separator;
        }
        // Comes before generating, because the reports to run are taken from the check marks.
        UpdateButtons();
        if (ValidateOrigin()) {
            GenerateSelected();
        }
        return true;
    case kCustomize:
        if (manager != nullptr) {
            manager->listSeparator = separator;
        }
        CustomizeSelected();
        UpdateButtons();
        return true;
    case kDelete:
        DeleteSelected();
        UpdateButtons();
        return true;
    case kRestore: {
        ACheckListBox* list = List();
        // Copied now because FillList empties the box. The indexes still fit afterwards, since
        // restoring neither adds nor removes a definition.
        const std::vector<int32_t> selected =
            list != nullptr ? list->SelectedItems() : std::vector<int32_t>();
        RestoreSelected();
        FillList();
        if (list != nullptr) {
            for (int32_t index : selected) {
                list->SetSel(index, true);
            }
        }
        UpdateButtons();
        return true;
    }
    case kCheckAll:
    case kClearAll:
        if (ACheckListBox* list = List()) {
            for (int32_t i = 0; i < list->Count(); ++i) {
                list->SetCheck(i, id == kCheckAll ? 1 : 0);
            }
        }
        UpdateButtons();
        return true;
    case kReportList:
        UpdateButtons();
        return true;
    case kSeparatorCombo:
        CheckSeparator();
        return true;
    default:
        return true;
    }
}

// The sheet edits a clone, so leaving it without OK changes no definition. Exactly one entry must
// be selected; anything else asserts.
void CustomReportsDlg::CustomizeSelected() {
    ACheckListBox* list = List();
    const std::vector<int32_t> selected =
        list != nullptr ? list->SelectedItems() : std::vector<int32_t>();
    if (selected.size() != 1 || selected[0] >= static_cast<int32_t>(definitions.size())) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t index = selected[0];
    ReportDefinition* definition = definitions[static_cast<size_t>(index)].get();
    ReportMgr* manager = Manager();

    CustomReportsSheet sheet(window_);
    std::unique_ptr<ReportDefinition> copy = ReportDefinition::Clone(*definition);
    sheet.definition = copy.get();
    const uint32_t titleId = KindTitleId(definition->kind);
    if (titleId > 0) {
        sheet.kindName = LoadReportText(titleId, 255);
    }
    sheet.format = format;
    if (sheet.RunModal() == 1) {
        std::unique_ptr<ReportDefinition> result = ReportDefinition::Clone(*copy);
        // An unchanged name means the definition is edited in place. A new name adds a further
        // definition and leaves the selected one as it was.
        if (result->name.Compare(definition->name)) {
            definition->Assign(*result);
            if (definition->custom != 0) {
                MarkDesignModified();
            }
        } else {
            // Names are compared without regard to case: "NETS" is refused while a "Nets" exists,
            // and the edits are then dropped.
            const bool taken = std::any_of(definitions.begin(), definitions.end(),
                                           [&](const auto& d) {
                                               return EqualsNoCase(d->name, result->name);
                                           });
            if (taken) {
                ErrorBox(kButtonsOk, kMsgNameExists, window_, std::string(result->name));
            } else {
                definitions.push_back(std::move(result));
                MarkDesignModified();
            }
        }
        FillList();
        // FillList cleared the selection. The index is still right, because an added definition
        // goes to the end.
        if (list != nullptr) {
            list->SetSel(index, true);
        }
    }
    // The sections last used in the sheet are remembered even when it was cancelled.
    if (manager != nullptr) {
        manager->lastFieldsSection = sheet.fieldsSection;
        manager->lastSortSection = sheet.sortSection;
    }
}

void CustomReportsDlg::DeleteSelected() {
    ACheckListBox* list = List();
    if (list == nullptr) {
        return;
    }
    // The definitions are gathered by address first, since erasing one would shift the indexes of
    // those behind it. Built-in ones are passed over even when selected.
    std::vector<const ReportDefinition*> doomed;
    for (int32_t index : list->SelectedItems()) {
        if (index < static_cast<int32_t>(definitions.size()) &&
            definitions[static_cast<size_t>(index)]->custom != 0) {
            doomed.push_back(definitions[static_cast<size_t>(index)].get());
        }
    }
    const size_t before = definitions.size();
    std::erase_if(definitions, [&](const auto& d) {
        return std::find(doomed.begin(), doomed.end(), d.get()) != doomed.end();
    });
    FillList();
    if (definitions.size() != before) {
        MarkDesignModified();
    }
}

void CustomReportsDlg::RestoreSelected() {
    ReportMgr* manager = Manager();
    ACheckListBox* list = List();
    if (manager == nullptr || list == nullptr) {
        return;
    }
    // The selected indexes are used on definitions without a further check, so the box and the
    // definitions must have equal counts.
    if (list->Count() != static_cast<int32_t>(definitions.size())) {
        ZASSERT_FAILED();
        return;
    }
    const ReportDefinitionList fresh = manager->CreateDefaultDefinitions();
    for (int32_t index : list->SelectedItems()) {
        ReportDefinition& definition = *definitions[static_cast<size_t>(index)];
        // The first built-in definition of the same kind supplies the defaults; a kind without one
        // leaves the definition unchanged.
        for (const auto& builtIn : fresh) {
            if (builtIn->kind != definition.kind) {
                continue;
            }
            // Saved before Assign overwrites them. A custom definition gets the defaults of its
            // kind but keeps its own name and stays custom, so it can still be deleted.
            const AString name = definition.name;
            const bool custom = definition.custom != 0;
            definition.Assign(*builtIn);
            if (custom) {
                definition.name = name;
                definition.custom = 1;
            }
            break;
        }
    }
}
