// The ODB++ output dialog.
#define ZASSERT_SOURCE "Pcb/ODBOutputDlg"
#include "Pcb/odb/ODBOutputDlg.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/odb/ODBMgr.h"
#include "Pcb/odb/PirelMacroRunner.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/Cursor.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/PopupMenu.h"

namespace {

// The names here, the pointers in SettingOf and the items under "Settings" share one index, and
// the popup commands are computed from it too. A new setting needs an entry at the same place in
// both arrays and two more command numbers: seven settings fill 6666 to 6679 exactly.
constexpr int32_t kSettingCount = 7;
constexpr const char* kSettingNames[kSettingCount] = {"Pads",  "Vias",  "Refdes",    "Type",
                                                      "Value", "Title", "NoMtHoleCu"};

// Gives a pointer into the caller's record, so the same lookup serves reading and writing; it is
// good only as long as that record stays in place. Index 3 yields typeText, shown as "Type". The
// index must lie in 0 to 6.
bool* SettingOf(ODBLayer& record, int32_t index) {
    bool* const settings[kSettingCount] = {&record.pads,      &record.vias,  &record.refDes,
                                           &record.typeText,  &record.valueText,
                                           &record.title,     &record.noMountingHoleCopper};
    return settings[index];
}

// The texts are indexed by the layer type code, so their order must follow the codes, and
// kLastType may not pass 9 without another text. Type 2 gives "Type=Mixed"; a code outside the
// range gives the bare "Type=".
const char* TypeText(int32_t type) {
    static const char* const kTexts[] = {"Type=Signal",     "Type=PowerGround", "Type=Mixed",
                                         "Type=SolderMask", "Type=SolderPaste", "Type=SilkScreen",
                                         "Type=Drill",      "Type=Rout",        "Type=Document",
                                         "Type=Component"};
    return type >= 0 && type <= ODBLayer::kLastType ? kTexts[type] : "Type=";
}

std::string Truth(const char* name, bool on) {
    return std::string(name) + (on ? "=True" : "=False");
}

}  // namespace

ODBOutputDlg::ODBOutputDlg(PcbDesign& design, plat::Window* parent)
    : ADialog(kTemplateId, parent), design_(design) {
    const ODBMgr& odb = design.GetOdbMgr();
    // Two passes, first for the records that are not drill layers, then for those that are, each
    // keeping the job writer's order. OnOutput pairs tree items with records by position, so
    // records_ must have the order of the tree. Top, Drill1, Bottom becomes Top, Bottom, Drill1.
    for (bool drill : {false, true}) {
        for (const auto& record : odb.GetLayers()) {
            if (record->IsDrill() == drill) {
                records_.push_back(*record);
            }
        }
    }
    folder_ = odb.GetOutputFolder();
}

ODBOutputDlg::~ODBOutputDlg() = default;

// The pointer is dereferenced without a test, here and in Properties, so OnInitControls checks
// that both trees exist before it fills anything.
plat::TreeView& ODBOutputDlg::Layers() const {
    return *GetControlAs<plat::TreeView>(kLayerTree);
}

plat::TreeView& ODBOutputDlg::Properties() const {
    return *GetControlAs<plat::TreeView>(kPropertyTree);
}

bool ODBOutputDlg::OnInitControls() {
    if (GetControlAs<plat::TreeView>(kLayerTree) == nullptr ||
        GetControlAs<plat::TreeView>(kPropertyTree) == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    FillLayerTree();
    CheckButton(kViewLog, design_.GetOdbMgr().viewLog);
    CheckButton(kRunMacro, runMacro);
    SetItemText(kFolderText, folder_.c_str());
    // OnOutput needs a folder, so the button stays disabled until OnBrowse has stored one.
    EnableItem(kOutput, !folder_.empty());
    Help(kHelpNowhere);
    return true;
}

// A group's box is checked when all its records are selected, and the root's when all records are.
// With two selected board layers and one unselected drill layer, the board group is checked, the
// drill group and the root are not. A group without records counts as fully selected.
void ODBOutputDlg::FillLayerTree() {
    plat::TreeView& tree = Layers();
    tree.DeleteAllItems();
    root_ = tree.InsertItem("All Layers");
    groups_[0] = tree.InsertItem("Board Layers", root_);
    groups_[1] = tree.InsertItem("Drill Layers", root_);
    bool all = true;
    bool inGroup[2] = {true, true};
    for (const ODBLayer& record : records_) {
        const int32_t group = record.IsDrill() ? 1 : 0;
        // The item's text is the layer name, and MakeCurrent finds the record again through that
        // text, so nothing may be added to it.
        const plat::TreeItem item = tree.InsertItem(record.GetName(), groups_[group]);
        tree.SetChecked(item, record.selected);
        all = all && record.selected;
        inGroup[group] = inGroup[group] && record.selected;
    }
    tree.SetChecked(root_, all);
    for (int32_t group = 0; group < 2; ++group) {
        tree.SetChecked(groups_[group], inGroup[group]);
        tree.Expand(groups_[group], true);
    }
    tree.Expand(root_, true);
}

void ODBOutputDlg::Help(uint32_t stringId) {
    SetItemText(kHelpLine, LoadResString(stringId).c_str());
}

bool ODBOutputDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    // Only the two tree branches use this value; for the buttons and popup commands it has no
    // meaning here.
    const auto item = static_cast<plat::TreeItem>(extra);
    if (id == kLayerTree && (code == plat::kNotifyTreeClick || code == plat::kNotifyTreeRightClick)) {
        OnLayerTreeClick(item, code == plat::kNotifyTreeRightClick);
        return true;
    }
    if (id == kPropertyTree &&
        (code == plat::kNotifyTreeClick || code == plat::kNotifyTreeRightClick)) {
        OnPropertyTreeClick(item, code == plat::kNotifyTreeRightClick);
        return true;
    }
    if (id == kBrowse && code == plat::kNotifyClicked) {
        OnBrowse();
        return true;
    }
    if (id == kOutput && code == plat::kNotifyClicked) {
        OnOutput();
        return true;
    }
    // The commands lie in two ranges, 7000 to 8000 for layers to include and 6662 to 6679 for the
    // rest. A new popup command numbered outside them would not reach OnPopupCommand.
    const bool popupCommand = (id >= kIncludeFirst && id <= kIncludeLast) ||
                              (id >= kRemoveAllIncluded && id <= kSettingLast);
    if (popupCommand && code == plat::kNotifyMenu) {
        OnPopupCommand(id);
        return true;
    }
    return false;
}

// --- the layer tree ---

int32_t ODBOutputDlg::GroupOf(plat::TreeItem item) const {
    // The result is the index in groups_. The root gives -1 just as a layer item does, so callers
    // test for the root separately.
    for (int32_t group = 0; group < 2; ++group) {
        if (item == groups_[group]) {
            return group;
        }
    }
    return -1;
}

// Walks everything below the item with its own stack instead of recursion. The item itself is left
// alone, because after a left click the tree still turns that box over. From the root, the two
// groups are set first and then the layers under them.
void ODBOutputDlg::PassCheckDown(plat::TreeItem item, bool checked) {
    plat::TreeView& tree = Layers();
    std::vector<plat::TreeItem> below = {item};
    while (!below.empty()) {
        const plat::TreeItem next = below.back();
        below.pop_back();
        for (plat::TreeItem child : tree.ChildrenOf(next)) {
            tree.SetChecked(child, checked);
            below.push_back(child);
        }
    }
}

// Deleting the items makes the stored handles useless, so they are reset along with the index.
// With current_ at -1, right clicks and popup commands for the property tree do nothing.
void ODBOutputDlg::ClearCurrent() {
    Properties().DeleteAllItems();
    current_ = -1;
    included_ = settings_ = properties_ = plat::kTreeNone;
}

void ODBOutputDlg::MakeCurrent(plat::TreeItem item, bool withHelp) {
    const std::string name = Layers().ItemText(item);
    for (size_t i = 0; i < records_.size(); ++i) {
        // Names are compared without regard to case, and the first match ends the search.
        if (StrCompareNoCase(records_[i].GetName().c_str(), name.c_str()) != 0) {
            continue;
        }
        // A click on the layer that is already current leaves the property tree as it stands, with
        // its selection and open branches. For a new one, current_ must be set first, because
        // BuildPropertyTree reads the record through it.
        if (current_ != static_cast<int32_t>(i)) {
            current_ = static_cast<int32_t>(i);
            BuildPropertyTree();
            if (withHelp) {
                Help(kHelpLayer);
            }
        }
        return;
    }
}

// The root and the groups have no record behind them: a click on their box passes the state down,
// and a click elsewhere on them empties the property tree. A layer item becomes the current record
// wherever it is hit. Right clicks never change the help line.
void ODBOutputDlg::OnLayerTreeClick(plat::TreeItem item, bool right) {
    plat::TreeView& tree = Layers();
    const plat::TreeHit hit = tree.LastHitPart();
    if (item == plat::kTreeNone) {
        if (!right) {
            Help(kHelpNowhere);
        }
        return;
    }
    const int32_t group = GroupOf(item);
    if (item == root_ || group >= 0) {
        if (hit == plat::TreeHit::CheckBox) {
            // A left click turns the box over itself once its handler is done.
            const bool checked = !tree.IsChecked(item);
            // On a right click the new state has to be set here. Doing the same on a left click
            // would let the tree turn the box back again afterwards.
            if (right) {
                tree.SetChecked(item, checked);
            }
            PassCheckDown(item, checked);
            return;
        }
        if (right && hit == plat::TreeHit::Label) {
            tree.Select(item);
        }
        ClearCurrent();
        if (!right) {
            Help(item == root_ ? kHelpRoot : (group == 0 ? kHelpBoardGroup : kHelpDrillGroup));
        }
        return;
    }
    if (right && hit == plat::TreeHit::Label) {
        tree.Select(item);
    }
    MakeCurrent(item, !right);
}

// --- the property tree ---

std::string ODBOutputDlg::SettingText(int32_t index) const {
    // SettingOf takes a writable record, hence the cast; the value is only read here. There must
    // be a current record, since a current_ of -1 would turn into a huge index.
    auto& record = const_cast<ODBLayer&>(records_[static_cast<size_t>(current_)]);
    return Truth(kSettingNames[index], *SettingOf(record, index));
}

// Needs a current record. A drill record gets no "Included Layers" or "Settings" branch, so
// included_ and settings_ then stay kTreeNone.
void ODBOutputDlg::BuildPropertyTree() {
    plat::TreeView& tree = Properties();
    tree.DeleteAllItems();
    included_ = settings_ = properties_ = plat::kTreeNone;
    const ODBLayer& record = records_[static_cast<size_t>(current_)];
    const plat::TreeItem top = tree.InsertItem(record.GetName());
    if (record.IsDrill()) {
        const plat::TreeItem range = tree.InsertItem("Layer Range", top);
        tree.InsertItem("Start Layer=" + record.GetStartLayer(), range);
        tree.InsertItem("End Layer=" + record.GetEndLayer(), range);
        tree.Expand(range, true);
    } else {
        included_ = tree.InsertItem("Included Layers", top);
        for (const std::string& name : record.GetIncludedLayers()) {
            tree.InsertItem(name, included_);
        }
        tree.Expand(included_, true);
    }
    properties_ = tree.InsertItem("Properties", top);
    tree.InsertItem(TypeText(record.GetLayerType()), properties_);
    tree.InsertItem(record.GetPolarity() == ODBLayer::kNegative ? "Polarity=Negative"
                                                                : "Polarity=Positive",
                    properties_);
    if (record.IsDrill()) {
        tree.InsertItem(Truth("Plated Holes", record.platedHoles), properties_);
        tree.InsertItem(Truth("Non-plated Holes", record.nonPlatedHoles), properties_);
    } else {
        settings_ = tree.InsertItem("Settings", top);
        // The child at position k must show setting k: ShowPopup turns the position into a command
        // number, and OnPopupCommand turns that back into the index.
        for (int32_t k = 0; k < kSettingCount; ++k) {
            tree.InsertItem(SettingText(k), settings_);
        }
        tree.Expand(settings_, true);
    }
    tree.Expand(properties_, true);
    tree.Expand(top, true);
}

void ODBOutputDlg::OnPropertyTreeClick(plat::TreeItem item, bool right) {
    if (!right) {
        const ODBLayer* record = GetCurrentRecord();
        Help(record != nullptr && record->IsDrill() ? kHelpDrillSettings : kHelpSettings);
        return;
    }
    if (current_ < 0) {
        return;
    }
    // The commands for a single entry work on the tree's selected item, so the clicked label is
    // selected before the popup opens.
    if (item != plat::kTreeNone && Properties().LastHitPart() == plat::TreeHit::Label) {
        Properties().Select(item);
    }
    const int32_t type = records_[static_cast<size_t>(current_)].GetLayerType();
    if (type == ODBLayer::kDrill || type == ODBLayer::kRout || item == plat::kTreeNone) {
        return;
    }
    ShowPopup(item);
}

// Called with a real item and a current record whose type is neither drill nor rout. The two
// branch headings get commands for the whole branch, their children commands for one entry. For
// other items it returns early and popup_ keeps its former menu.
void ODBOutputDlg::ShowPopup(plat::TreeItem item) {
    const plat::TreeView& tree = Properties();
    const ODBLayer& record = records_[static_cast<size_t>(current_)];
    auto menu = std::make_unique<plat::Menu>();
    // The top item has no parent. The kTreeNone tests below keep such an item from matching a
    // branch handle that is itself kTreeNone.
    const plat::TreeItem parent = tree.ParentOf(item);
    if (item == included_) {
        PcbLayerMgr* layers = design_.GetPcbLayerMgr();
        int32_t highest = 0;
        for (Layer* layer : layers->GetLayers()) {
            highest = layer != nullptr ? std::max(highest, layer->GetNumber()) : highest;
        }
        const std::vector<std::string>& included = record.GetIncludedLayers();
        // Numbers are tried in turn up to the highest in use, and those without a PCB layer are
        // skipped. The second limit keeps the command within kIncludeLast: number 1000 gives 8000,
        // the last that fits.
        for (int32_t number = 1; number <= highest && number <= int32_t{kIncludeLast - kIncludeFirst};
             ++number) {
            const PcbLayer* layer = layers->GetPcbLayer(number);
            if (layer == nullptr) {
                continue;
            }
            const std::string name = layer->GetNameString();
            const bool taken =
                StrCompareNoCase(name.c_str(), record.GetName().c_str()) == 0 ||
                std::any_of(included.begin(), included.end(), [&](const std::string& n) {
                    return StrCompareNoCase(n.c_str(), name.c_str()) == 0;
                });
            if (!taken) {
                // Layer 3 becomes command 7003. OnPopupCommand does not work the number back out
                // but adds the menu text to the record, so the text must be the plain layer name.
                menu->AppendCommand(kIncludeFirst + static_cast<uint32_t>(number), name);
            }
        }
        menu->AppendSeparator();
        menu->AppendCommand(kRemoveAllIncluded, "&Remove All Included Layers");
    } else if (item == settings_) {
        menu->AppendCommand(kAllSettingsTrue, "&Set All Settings True");
        menu->AppendCommand(kAllSettingsFalse, "&Set All Settings False");
    } else if (parent != plat::kTreeNone && parent == included_) {
        menu->AppendCommand(kRemoveIncluded, "&Remove Included Layer");
    } else if (parent != plat::kTreeNone && parent == settings_) {
        const std::vector<plat::TreeItem>& children = tree.ChildrenOf(settings_);
        const auto at = std::find(children.begin(), children.end(), item);
        const auto k = static_cast<uint32_t>(at - children.begin());
        // Each setting owns two neighbouring commands, the even offset for true and the odd one
        // for false. "Refdes" at position 2 gets 6670 and 6671.
        menu->AppendCommand(kSettingFirst + 2 * k, "&True");
        menu->AppendCommand(kSettingFirst + 2 * k + 1, "&False");
    } else {
        return;
    }
    // The menu is kept in a member because the choice comes back through OnControlCommand, and
    // OnPopupCommand then looks up the chosen text in it.
    popup_ = std::move(menu);
    plat::TrackPopupMenu(*popup_, plat::PointerPosition(), *this, true);
}

// Changes the record only; the caller must refresh the item's text with SettingText afterwards.
void ODBOutputDlg::SetSetting(int32_t index, bool on) {
    *SettingOf(records_[static_cast<size_t>(current_)], index) = on;
}

// Each branch makes the same change to the record and to the tree, without a rebuild, so open
// branches stay open. A change made to one side alone would leave the dialog showing something
// other than what OnOutput hands over.
void ODBOutputDlg::OnPopupCommand(uint32_t command) {
    if (current_ < 0 || popup_ == nullptr) {
        return;
    }
    plat::TreeView& tree = Properties();
    ODBLayer& record = records_[static_cast<size_t>(current_)];
    if (command >= kIncludeFirst && command <= kIncludeLast) {
        const plat::MenuItem* chosen = popup_->FindCommand(command);
        if (chosen != nullptr && included_ != plat::kTreeNone) {
            record.AddIncludedLayer(chosen->text);
            tree.InsertItem(chosen->text, included_);
            tree.Expand(included_, true);
        }
    } else if (command == kRemoveAllIncluded) {
        record.ClearIncludedLayers();
        // A copy, so that deleting items cannot disturb the list being walked.
        const std::vector<plat::TreeItem> children = tree.ChildrenOf(included_);
        for (plat::TreeItem child : children) {
            tree.DeleteItem(child);
        }
    } else if (command == kAllSettingsTrue || command == kAllSettingsFalse) {
        const std::vector<plat::TreeItem>& children = tree.ChildrenOf(settings_);
        for (int32_t k = 0; k < kSettingCount; ++k) {
            SetSetting(k, command == kAllSettingsTrue);
            if (static_cast<size_t>(k) < children.size()) {
                tree.SetItemText(children[static_cast<size_t>(k)], SettingText(k));
            }
        }
    } else if (command == kRemoveIncluded) {
        const plat::TreeItem selected = tree.Selected();
        record.RemoveIncludedLayer(tree.ItemText(selected));
        tree.DeleteItem(selected);
    } else if (command >= kSettingFirst && command <= kSettingLast) {
        // Reverses the numbering of ShowPopup: 6671 has offset 5, so the setting is 5 / 2 = 2 and
        // the remainder 1 means false.
        const auto k = static_cast<int32_t>((command - kSettingFirst) / 2);
        SetSetting(k, (command - kSettingFirst) % 2 == 0);
        tree.SetItemText(tree.Selected(), SettingText(k));
    }
    // Dropped only now, because chosen points into this menu.
    popup_.reset();
}

// --- the folder and the run ---

void ODBOutputDlg::OnBrowse() {
    plat::FileDialogRequest request;
    request.folders = true;
    request.title = "ODB++ Output Folder";
    request.initialFolder = folder_;
    // Trailing separators are cut, but a single character is kept so that the root folder
    // survives: "/jobs/out//" becomes "/jobs/out", while "/" stays.
    while (request.initialFolder.size() > 1 &&
           (request.initialFolder.back() == '/' || request.initialFolder.back() == '\\')) {
        request.initialFolder.pop_back();
    }
    const std::optional<plat::FileDialogAnswer> answer = plat::RunFileDialog(request);
    // A cancelled dialog or an empty answer leaves the folder and the Output button as they were.
    if (!answer || answer->paths.empty() || answer->paths.front().empty()) {
        return;
    }
    folder_ = answer->paths.front();
    SetItemText(kFolderText, folder_.c_str());
    EnableItem(kOutput, true);
}

void ODBOutputDlg::OnOutput() {
    if (folder_.empty()) {
        ErrorBeep();
        return;
    }
    plat::TreeView& tree = Layers();
    // Layer check boxes are not followed while the user clicks; they are read here in one go. The
    // walk goes through the board group and then the drill group, the order of records_, so the
    // n-th item belongs to the n-th record.
    size_t next = 0;
    for (plat::TreeItem group : groups_) {
        for (plat::TreeItem item : tree.ChildrenOf(group)) {
            if (next < records_.size()) {
                records_[next++].selected = tree.IsChecked(item);
            }
        }
    }
    ODBMgr& odb = design_.GetOdbMgr();
    // The job writer's list is replaced as a whole, so the check marks must already be in the
    // records. The list now has the board layers first, whatever order it had before.
    odb.ClearLayers();
    for (const ODBLayer& record : records_) {
        odb.AddLayer(record);
    }
    odb.viewLog = IsButtonChecked(kViewLog) != 0;
    odb.SetOutputFolder(folder_);
    design_.SetModified();
    ReportWaitCursor wait;
    AFilenameString logName = AFilenameString(design_.GetPathString()).Title();
    logName.ChangeExtension(".log");
    odb.Output(folder_, logName);
    runMacro = IsButtonChecked(kRunMacro) != 0;
    if (runMacro) {
        std::string folder = folder_;
        // Only the copy gets the separator, and folder_ stays as the user chose it. Calling back()
        // is valid because an empty folder was turned away at the top.
        if (folder.back() != '/' && folder.back() != '\\') {
            folder += '/';
        }
        PirelMacroRunner(nullptr).Run(0, folder, std::string(), std::string());
    }
}
