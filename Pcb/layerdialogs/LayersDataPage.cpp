// The stack-up page.
#include "Pcb/layerdialogs/LayersDataPage.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerStackupReport.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/layers/StackupEntry.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/optiondialogs/ListColumns.h"
#include "cmn/optiondialogs/MultiSelectionDlg.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Edits the stack-up list held by the layer manager. A list notification makes ReadSelection store
// the selected rows in selection_, from which the fields, the button states and the edit commands
// work. A row number is used directly as a stack-up index, so the list has to show the entries in
// the manager's order. After most edits Refilled rebuilds the list and selects the rows in
// selection_ again, which is why the move methods keep that vector up to date.
constexpr uint32_t kUntitled = 2006;
constexpr int32_t kFullRowSelect = 32;
constexpr int32_t kColumnMargin = 12;
// The trailing blanks matter: OnInitPage measures each title to size its column, so they make the
// name and material columns wider.
constexpr const char* kColumns[] = {"Name           ", "Material       ", "Thickness",
                                    "Dielectric", "Display"};
constexpr const char* kReportTitle = "Layer Stackup Report";
constexpr const char* kReportFilter =
    "Layer Stackup Report (*.lsr)|*.lsr|All Files (*.*)|*.*||";

bool IsNoChange(const std::string& text) {
    return StrCompareNoCase(text.c_str(), LayersDataPage::kNoChangeText) == 0;
}

const char* DisplayWord(bool shown) {
    return shown ? "Shown" : "Hidden";
}

}  // namespace

LayersDataPage::LayersDataPage(PcbLayerMgr* layers, MorvelPropertySheet* sheet)
    : MorvelPropertyPage(sheet), layers_(layers) {
    ZASSERT(layers_ != nullptr);
}

// The last dot counts as the start of an extension only when it follows the last slash.
// "jobs/board.pcb" gives "jobs/board.lsr", while "jobs.old/board" keeps its whole text and becomes
// "jobs.old/board.lsr".
std::string LayersDataPage::ProposedReportName(const std::string& documentPath) {
    if (documentPath.empty()) {
        return LoadResString(kUntitled) + ".lsr";
    }
    const size_t slash = documentPath.find_last_of("/\\");
    const size_t dot = documentPath.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? documentPath.substr(0, dot) : documentPath) + ".lsr";
}

bool LayersDataPage::OnInitPage() {
    // The page's window is made anew each time it is shown: a list without columns is new.
    if (NeedsColumns(Item(kList))) {
        for (int32_t column = 0; column < 5; ++column) {
            const char* title = kColumns[column];
            const int32_t width =
                GetItemTextExtent(kList, title, static_cast<int32_t>(std::char_traits<char>::length(title)))
                    .width +
                kColumnMargin;
            ListViewInsertColumn(kList, column, title, 0, width, column);
        }
    }
    FillList();
    FillFields();
    UpdateStates();
    UpdateAddButton();
    ListViewAddExStyle(kList, kFullRowSelect);
    return true;
}

void LayersDataPage::FillList() {
    // Redrawing is off while the rows are replaced and has to be switched on again at the end, or
    // the list would stay unpainted.
    SetItemRedraw(kList, false);
    ListViewDeleteAll(kList);
    if (layers_ != nullptr) {
        for (int32_t index = 0; index < layers_->StackupEntryCount(); ++index) {
            const StackupEntry entry = layers_->GetStackupEntry(index);
            int32_t row = -1;
            ListViewInsertItem(kList, entry.name.c_str(), &row, false);
            if (row < 0) {
                continue;
            }
            ListViewSetItemText(kList, row, 1, entry.material.c_str());
            ListViewSetItemText(kList, row, 2, entry.thickness.c_str());
            ListViewSetItemText(kList, row, 3, entry.dielectric.c_str());
            ListViewSetItemText(kList, row, 4, DisplayWord(entry.shown));
        }
    }
    SetItemRedraw(kList, true);
}

void LayersDataPage::ReadSelection() {
    selection_.clear();
    const int32_t count = ListViewGetSelCount(kList);
    if (count <= 0) {
        return;
    }
    selection_.resize(static_cast<size_t>(count));
    const int32_t got = ListViewGetSelItems(kList, count, selection_.data());
    // The list may return fewer rows than it counted, or a negative number; the vector is cut to
    // what was really filled in.
    selection_.resize(static_cast<size_t>(std::max(got, 0)));
    // Ascending order is what MoveUp and MoveDown rely on, and it makes the topmost selected entry
    // the one that FillFields compares the others with.
    std::sort(selection_.begin(), selection_.end());
}

void LayersDataPage::Reselect() {
    const int32_t rows = ListViewGetCount(kList);
    for (int32_t index : selection_) {
        // Rows beyond the rebuilt list are passed over.
        if (index >= 0 && index < rows) {
            ListViewSelectItem(kList, true, index);
        }
    }
}

// Fills the fields with what the selected entries have in common. A text that differs in one of
// them becomes "No Change", which ApplyFields later reads as leaving that property alone.
void LayersDataPage::FillFields() {
    if (selection_.empty() || layers_ == nullptr) {
        for (uint32_t id : {kName, kMaterial, kThickness, kDielectric}) {
            SetItemText(id, "");
        }
        CheckRadioButton(kNoChange, kShown, kNoChange);
        return;
    }
    const StackupEntry first = layers_->GetStackupEntry(selection_.front());
    std::string texts[4] = {first.name, first.material, first.thickness, first.dielectric};
    bool sameDisplay = true;
    for (size_t i = 1; i < selection_.size(); ++i) {
        const StackupEntry other = layers_->GetStackupEntry(selection_[i]);
        const std::string others[4] = {other.name, other.material, other.thickness,
                                       other.dielectric};
        for (int32_t field = 0; field < 4; ++field) {
            // Case is ignored, so "FR4" and "fr4" count as equal and the first entry's spelling is
            // shown. Once a field reads "No Change" it stays so: for A, B, A the second entry sets
            // it, and the third differs from it and sets it again.
            if (StrCompareNoCase(texts[field].c_str(), others[field].c_str()) != 0) {
                texts[field] = kNoChangeText;
            }
        }
        sameDisplay = sameDisplay && other.shown == first.shown;
    }
    const uint32_t ids[4] = {kName, kMaterial, kThickness, kDielectric};
    for (int32_t field = 0; field < 4; ++field) {
        SetItemText(ids[field], texts[field].c_str());
    }
    // The last two arguments are a range of ids, so the three radio buttons need consecutive ids
    // from kShown to kNoChange.
    CheckRadioButton(!sameDisplay ? kNoChange : first.shown ? kShown : kHidden, kShown, kNoChange);
}

void LayersDataPage::UpdateStates() {
    // With nothing selected the name stays open for typing a new entry. With several selected it
    // is closed, as ApplyFields renames a single entry only.
    EnableItem(kName, selection_.size() < 2);
    const bool any = !selection_.empty();
    for (uint32_t id : {kDelete, kApply, kUp, kDown, kShown, kHidden, kNoChange}) {
        EnableItem(id, any);
    }
}

// Adding needs a name that the stack-up does not hold yet. Selecting one entry puts its own name
// in the field, so the button stays off until the name is edited.
void LayersDataPage::UpdateAddButton() {
    const std::string name = GetItemText(kName);
    EnableItem(kAdd, !name.empty() && layers_ != nullptr && !layers_->HasStackupEntry(name));
}

void LayersDataPage::Refilled() {
    FillList();
    Reselect();
    UpdateAddButton();
}

// Writes the fields to each selected entry. An emptied field is not "No Change", so it clears that
// property in all of them.
void LayersDataPage::ApplyFields() {
    const std::string material = GetItemText(kMaterial);
    const std::string thickness = GetItemText(kThickness);
    const std::string dielectric = GetItemText(kDielectric);
    // 1 is shown, 0 is hidden, and -1 means neither button is checked, which leaves each entry's
    // display as it is.
    const int32_t display = IsButtonChecked(kShown) != 0    ? 1
                            : IsButtonChecked(kHidden) != 0 ? 0
                                                            : -1;
    const bool single = selection_.size() == 1;
    for (int32_t index : selection_) {
        if (single) {
            layers_->RenameStackupEntry(index, GetItemText(kName));
        }
        // With one entry the texts are taken as they read, "No Change" too.
        if (single || !IsNoChange(material)) {
            layers_->SetStackupMaterial(index, material);
        }
        if (single || !IsNoChange(thickness)) {
            layers_->SetStackupThickness(index, thickness);
        }
        if (single || !IsNoChange(dielectric)) {
            layers_->SetStackupDielectric(index, dielectric);
        }
        if (display >= 0) {
            layers_->SetStackupShown(index, display == 1);
        }
    }
    if (PcbDesign* design = CurrentPcbDesign()) {
        design->SetModified();
    }
}

// Moves each selected entry up one place, topmost first, and keeps a block at the top in its
// order. With 0, 1 and 3 selected, entry 0 meets the starting value -1 and stays, entry 1 would
// land on 0 and stays, and entry 3 moves to 2, giving 0, 1, 2. The indexes are changed in place so
// that Reselect finds the moved entries.
void LayersDataPage::MoveUp() {
    int32_t lastHandled = -1;
    for (int32_t& index : selection_) {
        if (index - 1 != lastHandled && layers_->MoveStackupEntry(index, true)) {
            lastHandled = --index;
        } else {
            lastHandled = index;
        }
    }
}

// The mirror of MoveUp, from the bottom up, with the entry count as the first barrier. Of five
// entries with 1, 3 and 4 selected, 4 and 3 stay and 1 moves to 2. Going from the top down would
// make an entry change places with its selected neighbour.
void LayersDataPage::MoveDown() {
    int32_t lastHandled = layers_->StackupEntryCount();
    for (auto at = selection_.rbegin(); at != selection_.rend(); ++at) {
        int32_t& index = *at;
        if (index + 1 != lastHandled && layers_->MoveStackupEntry(index, false)) {
            lastHandled = ++index;
        } else {
            lastHandled = index;
        }
    }
}

void LayersDataPage::AddLayers() {
    const std::vector<std::string> names = layers_->GetLayerNamesInOrder();
    // Starts with no layer ticked; the choice is read back from this vector once the dialog is
    // confirmed, with one flag per name at the same index.
    std::vector<bool> chosen(names.size(), false);
    MultiSelectionDlg dialog(chosen, names, ItemHost());
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return;
    }
    std::vector<std::string> picked;
    for (size_t i = 0; i < names.size() && i < chosen.size(); ++i) {
        if (chosen[i]) {
            ZASSERT(!names[i].empty());
            picked.push_back(names[i]);
        }
    }
    if (!picked.empty()) {
        layers_->InsertStackupEntriesForNames(picked);
    }
}

void LayersDataPage::WriteReport() {
    PcbDesign* design = CurrentPcbDesign();
    const std::string documentPath = design != nullptr ? design->GetPathString() : std::string();
    // A design without a path, or no design at all, leads to the untitled name from the resources.
    AFileDialog ask(false, "lsr", ProposedReportName(documentPath),
                    AFileDialog::kHideReadOnly | AFileDialog::kOverwritePrompt, kReportFilter,
                    std::string(kReportTitle), ItemHost());
    if (ask.DoModal() != 1) {
        return;
    }
    std::vector<StackupEntry> entries;
    for (int32_t index = 0; index < layers_->StackupEntryCount(); ++index) {
        entries.push_back(layers_->GetStackupEntry(index));
    }
    const std::string path = ask.GetPathName();
    // The viewer opens only after a complete write; on failure the writer has already told the
    // user.
    if (LayerStackupReport::Write(path, documentPath, entries, ItemHost())) {
        OpenFileInViewer(path.c_str());
    }
}

bool LayersDataPage::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (layers_ == nullptr) {
        return false;
    }
    switch (id) {
        case kList:
            if (code != plat::kNotifyListViewItemChanged) {
                return true;
            }
            // Has to come first, because the three calls after it work from selection_.
            ReadSelection();
            FillFields();
            UpdateAddButton();
            UpdateStates();
            return true;
        case 1:
        case 2:
            return true;
        case kName:
            UpdateAddButton();
            return true;
        case kAdd: {
            StackupEntry entry;
            entry.name = GetItemText(kName);
            entry.material = GetItemText(kMaterial);
            entry.thickness = GetItemText(kThickness);
            entry.dielectric = GetItemText(kDielectric);
            // A new entry starts as shown, whatever the display buttons say.
            entry.shown = true;
            layers_->AppendStackupEntry(entry);
            Refilled();
            return true;
        }
        case kApply:
            ApplyFields();
            Refilled();
            return true;
        case kDelete: {
            // The names are collected before the first removal because each removal shifts the
            // indexes after it: with rows 1 and 2 selected, old row 2 would be row 1 once the
            // first is gone.
            std::vector<std::string> names;
            for (int32_t index : selection_) {
                names.push_back(ListViewGetItemText(kList, index, 0));
            }
            for (const std::string& name : names) {
                layers_->RemoveStackupEntry(name);
            }
            // The old indexes now point at other entries or past the end, so the selection is
            // dropped before the fields and buttons are updated from it.
            selection_.clear();
            FillList();
            UpdateStates();
            UpdateAddButton();
            // Empties the fields, since nothing is selected any more.
            FillFields();
            return true;
        }
        case kUp:
            MoveUp();
            Refilled();
            return true;
        case kDown:
            MoveDown();
            Refilled();
            return true;
        case kAddLayers:
            AddLayers();
            Refilled();
            return true;
        case kReport:
            WriteReport();
            return true;
        default:
            return false;
    }
}
