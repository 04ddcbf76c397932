// The layer mapping dialog of an older database import, its settings and the tool table.
#define ZASSERT_SOURCE "Pcb/PcbLayerMapDlg"
#include "Pcb/import/PcbLayerMapDlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayersPropertySheet.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/dialogs/AFileDialog.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"

namespace {

constexpr uint32_t kNotRead = 5395;
constexpr uint32_t kUnmappedSignalLayers = 5477;
constexpr uint32_t kBadLength = 5518;
constexpr uint32_t kToolTableTitle = 11683;
constexpr uint32_t kSettingsSection = 11685;
constexpr uint32_t kCrossReferenceTitle = 11689;
constexpr uint32_t kRowKey = 11691;
constexpr uint32_t kPadHoleKey = 12004;
constexpr uint32_t kViaHoleKey = 12005;
constexpr uint32_t kPourKey = 12006;
constexpr uint32_t kAperturesKey = 12007;
constexpr uint32_t kToolTableKey = 12008;
constexpr int32_t kLastSettingsLayer = 998;
// Counted in characters of the joined text, not in names.
constexpr size_t kMaxUnmappedNames = 500;
constexpr int32_t kMaxToolTableLine = 200;
// Coordinates have 2,540,000 units to the inch, so a thousandth of an inch is 2540 units.
constexpr int32_t kOneMil = 2540;
constexpr uint32_t kPlaneNames[] = {11515, 11516, 11519, 11520};
constexpr int32_t kNoLayerCreated[] = {11525, 11555};

// The settings file on the dialog's section for the object's lifetime.
class SettingsSection {
public:
    SettingsSection() : ini_(TheIniFile) {
        if (ini_ != nullptr) {
            previous_ = ini_->GetSection();
            ini_->SetSection(LoadResString(kSettingsSection).c_str());
        }
    }
    ~SettingsSection() {
        // previous_ is set only when there was a settings file to switch, so a missing file is
        // simply left out here.
        if (ini_ != nullptr && previous_) {
            ini_->SetSection(previous_->c_str());
        }
    }
    SettingsSection(const SettingsSection&) = delete;
    SettingsSection& operator=(const SettingsSection&) = delete;
    IniFile* File() const { return ini_; }

private:
    IniFile* ini_;
    std::optional<std::string> previous_;
};

std::string RowKey(int32_t i) {
    return LoadResString(kRowKey) + std::to_string(i);
}

// Keeps empty fields: "A,B,1,2," gives five, the last one empty. Even an empty text gives one
// empty field, so callers may use fields[0] without checking the size.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                      : comma - start));
        if (comma == std::string::npos) {
            return fields;
        }
        start = comma + 1;
    }
}

std::string Length(int32_t value) {
    char text[64] = {};
    UnitsToText(value, text, sizeof text, ConfiguredDisplayUnit(), false);
    return text;
}

char TypeLetter(int32_t type) {
    return type == PcbLayer::kSignal ? 'S' : type == PcbLayer::kPlane ? 'P' : 'N';
}

// Direction 1 is H and 2 is V; any other value of a signal layer shows as A. Layers of other types
// get a blank, which keeps the list column two characters wide.
char DirectionLetter(int32_t type, int32_t direction) {
    if (type != PcbLayer::kSignal) {
        return ' ';
    }
    return direction == 1 ? 'H' : direction == 2 ? 'V' : 'A';
}

PcbLayerMgr* Layers() {
    return CurrentPcbLayerMgr();
}

}  // namespace

// The dialog changes this map directly through its reference, so row changes don't wait for the OK
// button. Only the cross reference name is copied in and out, and it is copied back whatever the
// answer was.
bool PcbWrafLayerMap::RunDialog(uint32_t templateId) {
    PcbLayerMapDlg dialog(*this, templateId);
    dialog.crossReferenceName = crossReferenceName;
    const int32_t result = dialog.RunModal();
    crossReferenceName = dialog.crossReferenceName;
    return ADialog::IsConfirmed(result);
}

PcbLayerMapDlg::PcbLayerMapDlg(PcbWrafLayerMap& map, uint32_t templateId, plat::Window* parent)
    : ADialog(templateId, parent), map_(map) {}

// Fills a table of drill diameters from lines of three numbers: the index, a number that must be
// there but is not kept, and the diameter in inches. The line "12 3 0.035" sets entry 12 to 88,900
// units. Indexes the file doesn't mention stay 0, and for a repeated index the last line counts.
bool PcbLayerMapDlg::ReadToolTable(const char* path, std::unique_ptr<DrillTable>& table) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(OpenRegularFile(path), &std::fclose);
    if (file == nullptr) {
        return false;
    }
    // Filled apart from the caller's table and handed over at the end, so a file that fails to
    // open or to read leaves the existing table as it was.
    auto read = std::make_unique<DrillTable>();
    read->fill(0);
    char line[kMaxToolTableLine + 1];
    while (std::fgets(line, sizeof line, file.get()) != nullptr) {
        // Parsed with strtol and strtod, which report a number out of range instead of
        // leaving it undefined as scanf does.
        char* at = line;
        char* end = nullptr;
        const long stack = std::strtol(at, &end, 10);
        // strtol leaves end at the start when it finds no number, which is how headings and blank
        // lines are passed over.
        if (end == at) {
            continue;
        }
        at = end;
        std::strtol(at, &end, 10);
        if (end == at) {
            continue;
        }
        at = end;
        const double inches = std::strtod(at, &end);
        // The range check protects the array index below. It also catches numbers too large for a
        // long, which strtol returns as the largest or smallest long.
        if (end == at || stack < 0 || stack > 999) {
            continue;
        }
        // A diameter no coordinate can hold is no drill.
        const double units = inches * 2540000.0;
        // Written as a negated range so that NaN, for which every comparison is false, is rejected
        // too. The upper limit lies at about 845 inches.
        if (!(units >= 0 && units <= INT32_MAX)) {
            continue;
        }
        (*read)[static_cast<size_t>(stack)] = InchesToUnits(inches);
    }
    // fgets returns null both at the end of the file and on a read error; only the first may count
    // as a complete table.
    if (std::ferror(file.get()) != 0) {
        return false;
    }
    table = std::move(read);
    return true;
}

// The settings come first, because they map the rows and can create board layers, and the combo
// box and the list are then filled from the result.
bool PcbLayerMapDlg::OnInitControls() {
    MakePathLabel(kToolTableLabel);
    MakePathLabel(kCrossReferenceLabel);
    const int32_t stops[] = {40, 80, 100};
    ListSetTabStops(kMapList, 3, stops);
    LoadSettings();
    SetItemText(kToolTableLabel, toolTableName.c_str());
    SetItemText(kCrossReferenceLabel, crossReferenceName.c_str());
    // The unmapped text doubles as the name for "no tool table"; with it the check box is off and
    // disabled.
    const bool haveTable = toolTableName != PcbWrafLayerMap::UnmappedText();
    CheckButton(kUseToolTable, haveTable);
    EnableItem(kUseToolTable, haveTable);
    FillLayerCombo();
    FillMapList();
    ComboSetCurSel(kLayerCombo, 0);
    SetItemText(kPadHole, Length(map_.padHole).c_str());
    SetItemText(kViaHole, Length(map_.viaHole).c_str());
    // OnOk parses a hole field only if it was edited. Clearing the flag after filling the fields
    // keeps an untouched hole at its exact value instead of the one read back from its displayed
    // text.
    SetEditModified(kPadHole, false);
    SetEditModified(kViaHole, false);
    CheckRadioButton(map_.pourOption ? kPourOn : kPourOff, kPourOff, kPourOn);
    CheckRadioButton(map_.apertureOption ? kAperturesOn : kAperturesOff, kAperturesOn,
                     kAperturesOff);
    return true;
}

// Restores the row mappings, hole sizes, options and tool table name that SaveSettings stored.
// This can change the board: a stored layer that no longer exists is created again, and so is a
// plane's net.
void PcbLayerMapDlg::LoadSettings() {
    toolTableName = PcbWrafLayerMap::UnmappedText();
    SettingsSection section;
    IniFile* ini = section.File();
    if (ini == nullptr) {
        return;
    }
    const std::string unmapped = PcbWrafLayerMap::UnmappedText();
    PcbLayerMgr* layers = Layers();
    // Without a layer manager the rows are skipped, while the holes and options below are still
    // loaded.
    for (int32_t i = 0; i < kMaxRowKeys && layers != nullptr; ++i) {
        char value[512] = {};
        if (ini->GetString(RowKey(i).c_str(), value, sizeof value, "") == 0) {
            continue;
        }
        const std::vector<std::string> fields = SplitFields(value);
        const int32_t row = map_.RowOfName(fields[0]);
        // A row is dropped when the current import has no layer of that name or when one of the
        // four required fields is missing. The fifth, the net name, may be absent.
        if (row < 0 || fields.size() < 4) {
            continue;
        }
        const std::string& boardName = fields[1];
        int32_t type = std::atoi(fields[2].c_str());
        int32_t direction = std::atoi(fields[3].c_str());
        int32_t number = 0;
        if (boardName != unmapped) {
            PcbLayer* layer = layers->FindByName(boardName);
            // The stored type is used to create a layer only if it lies in the known range, since
            // the settings file may hold any number.
            if (layer == nullptr && type >= PcbLayer::kSignal && type <= PcbLayer::kNonSignal) {
                layer = PcbWrafLayerMap::CreateLayer(boardName, type, kLastSettingsLayer);
            }
            if (layer == nullptr) {
                // The layer neither exists nor could be created, so the row is set to unmapped
                // instead of keeping a name without a layer.
                map_.SetRow(static_cast<size_t>(row), unmapped, 0, PcbLayer::kNonSignal, 0);
                continue;
            }
            // The layer on the board overrules the stored type and direction, which may have
            // changed since they were saved.
            number = layer->GetNumber();
            type = layer->GetType();
            direction = layer->GetBias();
            if (layer->IsPlane() && fields.size() > 4 && !fields[4].empty()) {
                PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
                SetObj* net = nets != nullptr ? nets->FindByName(fields[4].c_str()) : nullptr;
                if (net == nullptr && nets != nullptr) {
                    // NewNet takes a 16-bit index, so a free index outside 1 to 32767 gives no net
                    // instead of being cut down to a wrong one.
                    const int32_t free = nets->FindFreeIndex();
                    std::unique_ptr<Net> made(free >= 1 && free <= INT16_MAX
                                                  ? nets->NewNet(static_cast<int16_t>(free))
                                                  : nullptr);
                    // The net is named before it is added. The unique_ptr lets go only once the
                    // manager has taken it; if naming or adding fails, the net is deleted here.
                    if (made != nullptr && made->SetName(fields[4].c_str()) && nets->Add(made.get())) {
                        net = made.release();
                    }
                }
                if (net != nullptr) {
                    layer->SetPlaneNet(net->GetIndex());
                }
            }
        }
        map_.SetRow(static_cast<size_t>(row), boardName, number, type, direction);
    }
    char text[300] = {};
    // An absent or empty entry leaves the value alone; a text that is no length gives the
    // fallback, 50,800 units for pads and 25,400 for vias.
    auto hole = [&](uint32_t key, int32_t& value, int32_t fallback) {
        if (ini->GetStringById(key, text, sizeof text, "") == 0) {
            return;
        }
        int32_t parsed = 0;
        value = TextToUnits(text, &parsed, ConfiguredDisplayUnit()) ? parsed : fallback;
    };
    hole(kPadHoleKey, map_.padHole, 20 * kOneMil);
    hole(kViaHoleKey, map_.viaHole, 10 * kOneMil);
    auto option = [&](uint32_t key, bool& value) {
        if (ini->GetStringById(key, text, sizeof text, "") != 0) {
            // Any stored text other than "1" switches the option off; an absent entry keeps the
            // current state.
            value = std::strcmp(text, "1") == 0;
        }
    };
    option(kPourKey, map_.pourOption);
    option(kAperturesKey, map_.apertureOption);
    if (ini->GetStringById(kToolTableKey, text, sizeof text, "") != 0) {
        toolTableName = text;
    }
}

void PcbLayerMapDlg::SaveSettings() {
    SettingsSection section;
    IniFile* ini = section.File();
    if (ini == nullptr) {
        return;
    }
    // All row keys are removed first. Otherwise, after an import with fewer layers than the last,
    // the old rows at the end would stay and be loaded again.
    for (int32_t i = 0; i < kMaxRowKeys; ++i) {
        ini->DeleteKey(RowKey(i).c_str());
    }
    PcbLayerMgr* layers = Layers();
    for (size_t i = 0; i < map_.RowCount() && i < static_cast<size_t>(kMaxRowKeys); ++i) {
        const WrafLayerMapRow& row = map_.Row(i);
        const PcbLayerMapRowInfo& info = map_.Info(i);
        std::string netName;
        if (map_.IsMapped(i)) {
            const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(row.target) : nullptr;
            // A mapped row holds both the number and the name of its board layer, and the two must
            // agree; LoadSettings finds the layer by the name alone.
            ZASSERT(layer != nullptr && layer->GetNameString() == row.boardLayerName);
            if (layer != nullptr && layer->IsPlane() && layer->GetPlaneNet() != 0) {
                PcbNetMgr* nets = CurrentPcbDesign()->GetPcbNetMgr();
                if (const Net* net = nets != nullptr ? nets->GetNet(layer->GetPlaneNet()) : nullptr) {
                    netName = net->GetNameString();
                }
            }
        }
        char value[256];
        // The order of the fields is the one LoadSettings splits: imported name, board layer,
        // type, direction and plane net. The last is empty unless the row is mapped to a plane
        // that has a net.
        std::snprintf(value, sizeof value, "%s,%s,%d,%d,%s", row.name.c_str(),
                      row.boardLayerName.c_str(), info.type, info.direction, netName.c_str());
        ini->WriteString(RowKey(static_cast<int32_t>(i)).c_str(), value);
    }
    ini->WriteStringById(kPadHoleKey, Length(map_.padHole).c_str());
    ini->WriteStringById(kViaHoleKey, Length(map_.viaHole).c_str());
    ini->WriteStringById(kPourKey, map_.pourOption ? "1" : "0");
    ini->WriteStringById(kAperturesKey, map_.apertureOption ? "1" : "0");
    ini->WriteStringById(kToolTableKey, toolTableName.empty()
                                            ? PcbWrafLayerMap::UnmappedText().c_str()
                                            : toolTableName.c_str());
}

// Rebuilds the list from the board's layers with the unmapped text as its last entry, then selects
// the earlier choice again by name, since its position may have changed.
void PcbLayerMapDlg::FillLayerCombo() {
    const std::string remembered =
        ComboGetCount(kLayerCombo) > 0 ? ComboGetCurSelText(kLayerCombo) : std::string();
    ComboReset(kLayerCombo);
    if (PcbLayerMgr* layers = Layers()) {
        const Layer* last = layers->LastLayer();
        const int32_t highest = last != nullptr ? last->GetNumber() : 0;
        for (int32_t n = 1; n <= highest; ++n) {
            // User layers may leave gaps in the numbers.
            if (const PcbLayer* layer = layers->GetPcbLayer(n)) {
                ComboAddString(kLayerCombo, layer->GetNameString().c_str(), nullptr);
            }
        }
    }
    ComboAddString(kLayerCombo, PcbWrafLayerMap::UnmappedText().c_str(), nullptr);
    int32_t found = -1;
    if (!remembered.empty()) {
        ComboSelectExact(kLayerCombo, -1, remembered.c_str(), &found);
    }
}

// Columns are separated by tabs to fit the list's tab stops. A signal layer with direction 1 and
// number 4 ends in "SH", a tab and "4". The imported name must stay first, because RowOfLine finds
// the row by it.
std::string PcbLayerMapDlg::RowLine(size_t i) const {
    const WrafLayerMapRow& row = map_.Row(i);
    char line[160];
    if (map_.IsMapped(i)) {
        const PcbLayerMapRowInfo& info = map_.Info(i);
        std::snprintf(line, sizeof line, "%s\t%s\t%c%c\t%d", row.name.c_str(),
                      row.boardLayerName.c_str(), TypeLetter(info.type),
                      DirectionLetter(info.type, info.direction), row.target);
    } else {
        std::snprintf(line, sizeof line, "%s\t%s", row.name.c_str(),
                      PcbWrafLayerMap::UnmappedText().c_str());
    }
    return line;
}

// Refills the list while keeping the selection and the scroll position, so that several
// assignments can follow each other. Both are noted by line number before the reset, which would
// lose them.
void PcbLayerMapDlg::FillMapList() {
    const int32_t top = ListGetTopIndex(kMapList);
    std::vector<bool> selected(map_.RowCount(), false);
    for (size_t i = 0; i < selected.size() && static_cast<int32_t>(i) < ListGetCount(kMapList);
         ++i) {
        selected[i] = ListIsSelected(kMapList, static_cast<int32_t>(i)) > 0;
    }
    // Redrawing is off while the lines are replaced, to avoid flicker, and has to be switched on
    // again at the end.
    SetItemRedraw(kMapList, false);
    ListReset(kMapList);
    for (size_t i = 0; i < map_.RowCount(); ++i) {
        ListAddString(kMapList, RowLine(i).c_str(), nullptr);
        if (selected[i]) {
            ListSetSel(kMapList, true, static_cast<int32_t>(i));
        }
    }
    if (top >= 0) {
        ListSetTopIndex(kMapList, top);
    }
    SetItemRedraw(kMapList, true);
}

int32_t PcbLayerMapDlg::RowOfLine(int32_t line) const {
    std::string text;
    if (!ListGetTextString(kMapList, line, text)) {
        return -1;
    }
    // Takes the text up to the first tab as the imported layer's name and looks the row up by it,
    // not by the line number.
    return map_.RowOfName(text.substr(0, text.find('\t')));
}

void PcbLayerMapDlg::OnMapListSelect() {
    int32_t caret = -1;
    const int32_t row = ListGetCaret(kMapList, &caret) ? RowOfLine(caret) : -1;
    int32_t found = -1;
    // Shows the board layer of the line with the caret; without a row, or if the combo box lacks
    // that name, its first entry is selected.
    if (row < 0 || !ComboSelectExact(kLayerCombo, -1,
                                     map_.Row(static_cast<size_t>(row)).boardLayerName.c_str(),
                                     &found)) {
        ComboSetCurSel(kLayerCombo, 0);
    }
}

// Gives every selected line the layer chosen in the combo box. The unmapped entry, and a name the
// board doesn't know, release the row instead, so MapTo never gets a null layer.
void PcbLayerMapDlg::AssignSelected() {
    const std::string chosen = ComboGetCurSelText(kLayerCombo);
    const PcbLayer* layer = Layers() != nullptr ? Layers()->FindByName(chosen) : nullptr;
    for (int32_t line = 0; line < ListGetCount(kMapList); ++line) {
        const int32_t row = ListIsSelected(kMapList, line) > 0 ? RowOfLine(line) : -1;
        if (row < 0) {
            continue;
        }
        if (chosen == PcbWrafLayerMap::UnmappedText() || layer == nullptr) {
            map_.UnmapAsFree(static_cast<size_t>(row));
        } else {
            map_.MapTo(static_cast<size_t>(row), *layer);
        }
    }
    // Refilled after the loop, because FillMapList resets the very list whose selection the loop
    // is reading.
    FillMapList();
    FillLayerCombo();
}

void PcbLayerMapDlg::UnmapAll() {
    for (size_t i = 0; i < map_.RowCount(); ++i) {
        // The layer is removed first, while the row still holds its name.
        PcbWrafLayerMap::RemoveUserLayerNamed(map_.Row(i).boardLayerName);
        map_.UnmapAsFree(i);
    }
    FillMapList();
    FillLayerCombo();
}

// Goes through the unmapped rows, tries the default mapping for each and creates a board layer
// with the imported name where that finds none. Rows already mapped are left alone.
void PcbLayerMapDlg::CreateMissingLayers() {
    for (size_t i = 0; i < map_.RowCount(); ++i) {
        if (map_.IsMapped(i)) {
            continue;
        }
        // Copied, since the calls below change the row while the name is still needed.
        const std::string name = map_.Row(i).name;
        // A user layer left with this name would stand in the way of the new one.
        PcbWrafLayerMap::RemoveUserLayerNamed(name);
        map_.ApplyDefault(i);
        const int32_t number = map_.Row(i).number;
        // Checked after ApplyDefault: the row may now have a layer, and two particular layer
        // numbers are deliberately left without one.
        if (map_.IsMapped(i) || number == kNoLayerCreated[0] || number == kNoLayerCreated[1]) {
            continue;
        }
        int32_t inner = 0;
        int32_t type = map_.Info(i).signal ? PcbLayer::kSignal : PcbLayer::kNonSignal;
        // The name can overrule the row's signal flag: an inner layer numbered below 1000 becomes
        // a signal layer, and otherwise a name matching one of the plane names becomes a plane.
        if (PcbWrafLayerMap::InnerLayerNumber(name, inner) && inner < 1000) {
            type = PcbLayer::kSignal;
        } else {
            for (uint32_t plane : kPlaneNames) {
                if (ResStrCompare(plane, name.c_str()) == 0) {
                    type = PcbLayer::kPlane;
                }
            }
        }
        const PcbLayer* layer =
            PcbWrafLayerMap::CreateLayer(name, type, PcbWrafLayerMap::kLastUserLayer);
        if (layer == nullptr) {
            // One failed creation ends the loop, but the list and combo box are still refreshed to
            // show the layers made so far.
            break;
        }
        map_.MapTo(i, *layer);
    }
    FillMapList();
    FillLayerCombo();
}

// Looks each row's layer up again by name after the layers may have been edited. A deleted or
// renamed layer unmaps its row; one that is found is mapped anew, which picks up a changed number
// or type.
void PcbLayerMapDlg::RefreshFromBoard() {
    PcbLayerMgr* layers = Layers();
    for (size_t i = 0; i < map_.RowCount(); ++i) {
        const PcbLayer* layer =
            layers != nullptr ? layers->FindByName(map_.Row(i).boardLayerName) : nullptr;
        if (layer == nullptr) {
            map_.Unmap(i);
        } else {
            map_.MapTo(i, *layer);
        }
    }
    FillMapList();
    FillLayerCombo();
}

void PcbLayerMapDlg::ChooseToolTable() {
    AFileDialog dialog(true, "tbl", "", AFileDialog::kHideReadOnly | AFileDialog::kFileMustExist,
                       "Tool Table (*.tbl)|*.tbl|All Files (*.*)|*.*||", kToolTableTitle, this);
    if (dialog.DoModal() != 1 || dialog.GetPathName().empty()) {
        return;
    }
    toolTableName = dialog.GetPathName();
    SetItemText(kToolTableLabel, toolTableName.c_str());
    // Choosing a file only makes the check box available. The file is read in OnOk, and only if
    // the box is checked.
    EnableItem(kUseToolTable, toolTableName != PcbWrafLayerMap::UnmappedText());
}

void PcbLayerMapDlg::ChooseCrossReference() {
    AFileDialog dialog(true, "fil", crossReferenceName,
                       AFileDialog::kHideReadOnly | AFileDialog::kFileMustExist,
                       "Cross Reference (*.fil)|*.fil|All Files (*.*)|*.*||", kCrossReferenceTitle,
                       this);
    if (dialog.DoModal() != 1 || dialog.GetPathName().empty()) {
        return;
    }
    crossReferenceName = dialog.GetPathName();
    SetItemText(kCrossReferenceLabel, crossReferenceName.c_str());
    // Marks the name as picked in this dialog. Without the mark OnOk clears the name, so one
    // carried over from earlier is displayed but not used.
    crossReferenceChosen = true;
}

// Checks the input and stores it; false keeps the dialog open. The removal of layers and the
// saving of settings come last, after every check that can refuse.
bool PcbLayerMapDlg::OnOk() {
    if (IsItemEnabled(kUseToolTable) && IsButtonChecked(kUseToolTable) != 0 &&
        !ReadToolTable(toolTableName.c_str(), map_.drillTable)) {
        ErrorBox(kButtonsOk, kNotRead, this, toolTableName);
        FocusItem(kChooseToolTable);
        return false;
    }
    std::string unmapped;
    for (size_t i = 0; i < map_.RowCount(); ++i) {
        // Only signal layers are reported, as the others may be left out without a question.
        if (map_.Info(i).signal && !map_.IsMapped(i)) {
            unmapped += (unmapped.empty() ? "" : " ") + map_.Row(i).name;
        }
    }
    if (unmapped.size() > kMaxUnmappedNames) {
        unmapped.resize(kMaxUnmappedNames);
    }
    if (!unmapped.empty() &&
        WarningBox(kButtonsOkCancel, kUnmappedSignalLayers, this, unmapped) != kAnswerOkYes) {
        return false;
    }
    // An unedited field keeps the current value and an emptied one gives the default. Text that is
    // no length, or a negative one, shows the error, puts the focus on the field and stops OnOk.
    auto hole = [&](uint32_t id, int32_t fallback, int32_t& value) {
        if (!IsEditModified(id)) {
            return true;
        }
        const std::string text = GetItemText(id);
        int32_t parsed = fallback;
        if (!text.empty() && (!TextToUnits(text.c_str(), &parsed, ConfiguredDisplayUnit()) ||
                              parsed < 0)) {
            ErrorBox(kButtonsOk, kBadLength, this);
            FocusItem(id);
            return false;
        }
        value = parsed;
        return true;
    };
    // Both lengths are parsed into local variables first, so an error in the via hole doesn't
    // leave a new pad hole in the map.
    int32_t padHole = map_.padHole;
    int32_t viaHole = map_.viaHole;
    if (!hole(kPadHole, PcbWrafLayerMap::kPadHoleDefault, padHole) ||
        !hole(kViaHole, PcbWrafLayerMap::kViaHoleDefault, viaHole)) {
        return false;
    }
    map_.padHole = padHole;
    map_.viaHole = viaHole;
    map_.pourOption = IsButtonChecked(kPourOn) != 0;
    map_.apertureOption = IsButtonChecked(kAperturesOn) != 0;
    if (!crossReferenceChosen) {
        crossReferenceName.clear();
    }
    RemoveUnusedLayers();
    SaveSettings();
    return true;
}

// Deletes the board layers that no row is mapped to. Fixed layers and planes stay even without a
// row.
void PcbLayerMapDlg::RemoveUnusedLayers() {
    PcbLayerMgr* layers = Layers();
    if (layers == nullptr) {
        return;
    }
    // The numbers are collected first and the layers removed afterwards, because removing one
    // changes the list being walked.
    std::vector<int32_t> unused;
    for (const Layer* base : layers->GetLayers()) {
        const auto* layer = static_cast<const PcbLayer*>(base);
        if (layer->GetNumber() < PcbLayerMgr::kFixedLayerCount || layer->IsPlane()) {
            continue;
        }
        bool used = false;
        for (size_t i = 0; i < map_.RowCount() && !used; ++i) {
            used = map_.Row(i).target == layer->GetNumber();
        }
        if (!used) {
            unused.push_back(layer->GetNumber());
        }
    }
    for (int32_t number : unused) {
        layers->RemoveLayer(number);
    }
}

bool PcbLayerMapDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    (void)extra;
    switch (id) {
        case plat::kIdOk:
            // The dialog closes only when OnOk accepts the input; otherwise the command still
            // counts as handled and the dialog stays open.
            if (OnOk()) {
                EndModal(plat::kIdOk);
            }
            return true;
        case kMapList:
            if (code == plat::kNotifyListSelChange) {
                OnMapListSelect();
            }
            return true;
        case kAssign:
            AssignSelected();
            return true;
        case kDefaultMapping:
            map_.ApplyDefaults();
            FillMapList();
            FillLayerCombo();
            return true;
        case kUnmapAll:
            UnmapAll();
            return true;
        case kCreateLayers:
            CreateMissingLayers();
            return true;
        case kLayersSheet: {
            LayersPropertySheet sheet(this);
            sheet.RunModal();
            // Done whatever way the sheet was closed, because the rows must match the board's
            // layers as they are now.
            RefreshFromBoard();
            return true;
        }
        case kChooseToolTable:
            ChooseToolTable();
            return true;
        case kChooseCrossReference:
            ChooseCrossReference();
            return true;
        case kAperturesOn:
        case kAperturesOff:
            // The option follows the radio buttons at once rather than waiting for OnOk, and false
            // passes the command on as not handled.
            map_.apertureOption = IsButtonChecked(kAperturesOn) != 0;
            return false;
        default:
            (void)code;
            return false;
    }
}
