// The block and single selection pages of the selection mask sheet.
#define ZASSERT_SOURCE "Pcb/SelectionMaskPage"
#include "Pcb/select/SelectionMaskPages.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/objects/Plane.h"
#include "Pcb/objects/PolyCut.h"
#include "Pcb/objects/PolyKeep.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListView.h"

namespace {

// Lets the user choose which object kinds and layers block and single selection may pick. A shared
// base page copies the environment's mask into members, moves it between members and controls, and
// writes it back on apply; the two derived pages say which environment slots are meant. Check
// boxes come from tables, so one loop serves all kinds. Filter objects are different: they are
// edited directly in the environment, so the page clones them at construction and puts the clones
// back on reset.
constexpr uint32_t kEmptyLayerSet = 5584;
constexpr uint32_t kBlockDropped = 58057;
constexpr uint32_t kSingleDropped = 58058;
constexpr uint32_t kMaskRemoveMarker = 2027;
constexpr uint32_t kRefDesName = 14526;
constexpr int32_t kLayerSetNameLength = 20;
constexpr int32_t kLayerNameLength = 30;

// Each row holds the check box, its kind, a second kind that follows the same box (-1 for none)
// and the properties control (0 for none). Box 1033, for example, stands for kinds 21 and 20 and
// has control 1018. The row number is also the index into checks_.
const std::array<MaskKindBox, SelectionMaskPage::kBoxCount> kBlockBoxes = {{
    {1023, 7, -1, 1003},  {1024, 14, -1, 0},    {1025, 19, -1, 1004}, {1026, 6, -1, 0},
    {1027, 11, -1, 1005}, {1028, 29, -1, 1017}, {1029, 56, -1, 0},    {1030, 40, -1, 0},
    {1031, 15, -1, 0},    {1032, 17, -1, 0},    {1033, 21, 20, 1018}, {1034, 5, -1, 1008},
    {1035, 3, -1, 1011},  {1036, 18, -1, 0},    {1037, 51, -1, 1012}, {1038, 73, -1, 1016},
    {1039, 16, -1, 0},    {1040, 13, -1, 1013}, {1041, 4, -1, 1014},  {1042, 58, -1, 0},
    {1043, 59, -1, 0},    {1044, 67, -1, 0},    {1045, 66, -1, 0},    {1046, 69, -1, 1015},
    {1047, 75, -1, 1019}, {1048, 74, -1, 0},
}};

// Same layout as the block table but with its own row order, so a row number is only meaningful
// together with its page. Kind 11 has a second kind, 52, here and none in the block table.
const std::array<MaskKindBox, SelectionMaskPage::kBoxCount> kSingleBoxes = {{
    {1049, 7, -1, 1051},  {1050, 14, -1, 0},    {1052, 19, -1, 1053}, {1054, 6, -1, 0},
    {1055, 11, 52, 1056}, {1057, 29, -1, 1058}, {1059, 74, -1, 0},    {1060, 67, -1, 0},
    {1061, 66, -1, 0},    {1062, 56, -1, 0},    {1063, 40, -1, 0},    {1064, 15, -1, 0},
    {1079, 17, -1, 0},    {1065, 21, 20, 1066}, {1067, 5, -1, 1068},  {1069, 3, -1, 1070},
    {1080, 18, -1, 0},    {1071, 59, -1, 0},    {1072, 51, -1, 1073}, {1074, 73, -1, 1075},
    {1078, 16, -1, 0},    {1076, 69, -1, 1077}, {1081, 58, -1, 0},    {1082, 75, -1, 1083},
    {1084, 13, -1, 1085}, {1086, 4, -1, 1087},
}};

// The values are matched to the members of Controls by position, so the order here must follow the
// order of that struct.
constexpr SelectionMaskPage::Controls kBlockControls{1000, 1001, 1002, 1010, 1009, 1007, 1006};
constexpr SelectionMaskPage::Controls kSingleControls{1094, 1090, 1093, 1091, 1092, 1088, 1089};

// Whether the filter object names a style the board lacks.
bool HasMissingStyle(PcbDesign& design, const DrawObj& object) {
    switch (object.GetKind()) {
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField: {
            const int32_t index = static_cast<const MorvelText&>(object).GetStyleIndex();
            // A negative index means the text names no style, which does not count as missing.
            return index >= 0 &&
                   design.GetTextStyles().GetByIndex(static_cast<uint16_t>(index)) == nullptr;
        }
        case ObjKind::kPad:
        case ObjKind::kVia: {
            const auto& pad = static_cast<const PadVia&>(object);
            // The no-style value is sorted out before the lookup, which would otherwise find
            // nothing and report it as a missing style.
            if (pad.GetStyleIndex() == PadVia::kNoStyle) {
                return false;
            }
            StyleMgr& styles =
                object.GetKind() == ObjKind::kPad ? design.GetPadStyles() : design.GetViaStyles();
            return styles.GetByIndex(pad.GetStyleIndex()) == nullptr;
        }
        default:
            return false;
    }
}

}  // namespace

// Off gives 0 and on gives 1; any other state, such as by filter, gives the third check state 2.
// KindStateForCheck is the way back.
int32_t CheckForKindState(int32_t state) {
    if (state == kSelectOff) {
        return 0;
    }
    return state == kSelectOn ? 1 : 2;
}

// Everything except 0 and 1 becomes selection by filter, so callers should pass only the three
// check states.
int32_t KindStateForCheck(int32_t check) {
    if (check == 0) {
        return kSelectOff;
    }
    return check == 1 ? kSelectOn : kSelectByFilter;
}

// Deletes filters whose text, pad or via style no longer exists, in both the block and the single
// slots, and tells the user once for all of them. The result says whether anything was dropped.
// Each page calls this while it is constructed; what the first call removed is no longer there for
// the second, so the message is not repeated.
bool DropStaleFilterObjects(Environment& environment) {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return false;
    }
    static constexpr int32_t kKinds[] = {ObjKind::kAttr, ObjKind::kField, ObjKind::kText,
                                         ObjKind::kPad, ObjKind::kVia};
    std::string blockNames;
    std::string singleNames;
    for (const bool single : {false, true}) {
        for (const int32_t kind : kKinds) {
            // The environment keeps the filters of block selection as its current objects and
            // those of single selection as its filter objects.
            DrawObj* filter =
                single ? environment.GetFilterObject(kind) : environment.GetCurrentObject(kind);
            if (filter == nullptr || !HasMissingStyle(*design, *filter)) {
                continue;
            }
            if (single) {
                environment.DeleteFilterObject(kind);
                // Without its filter a kind cannot stay on selection by filter, so it falls back
                // to on. A kind that was off stays off.
                if (environment.GetPickMode(kind) != kSelectOff) {
                    environment.SetPickMode(kind, kSelectOn);
                }
                // The leading space separates the names and also sets the first one off from the
                // heading placed before it.
                singleNames += " " + GetKindName(kind);
            } else {
                environment.DeleteCurrentObject(kind);
                if (environment.GetBlockMode(kind) != kSelectOff) {
                    environment.SetBlockMode(kind, kSelectOn);
                }
                blockNames += " " + GetKindName(kind);
            }
        }
    }
    if (blockNames.empty() && singleNames.empty()) {
        return false;
    }
    // Both headings appear even if only one of the two lists has names.
    const std::string text = LoadResString(kBlockDropped) + blockNames + "\n\n" +
                             LoadResString(kSingleDropped) + singleNames;
    // The text goes in as an argument to "%s", so a percent sign in it is not read as a format.
    InfoBoxFmt(kButtonsOk, "%s", nullptr, text.c_str());
    return true;
}

// --- the shared page ---

SelectionMaskPage::SelectionMaskPage(uint32_t templateId,
                                     const std::array<MaskKindBox, kBoxCount>& boxes,
                                     const Controls& controls)
    : plat::PropertyPage(templateId), boxes_(boxes), controls_(controls) {}

SelectionMaskPage::~SelectionMaskPage() = default;

// A kind outside the table reads as 0 instead of reaching past the array.
int32_t SelectionMaskPage::KindState(int32_t kind) const {
    return kind >= 0 && kind < Environment::kKindCount ? states_[static_cast<size_t>(kind)] : 0;
}

// A layer number outside the table reads as not selected.
uint8_t SelectionMaskPage::LayerFlag(int32_t layer) const {
    return layer >= 0 && layer < Environment::kLayerCount ? layers_[static_cast<size_t>(layer)] : 0;
}

// Copies the environment's mask into the members. It calls virtual accessors, so it has to run
// from the derived constructors: in the base constructor the overrides of the derived page would
// not be reached yet.
void SelectionMaskPage::TakeFromEnvironment() {
    if (TheEnvironment != nullptr) {
        // Stale filters go first, so that neither the states nor the backups below take them over.
        DropStaleFilterObjects(*TheEnvironment);
    }
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        states_[static_cast<size_t>(kind)] = EnvironmentKindState(kind);
        const DrawObj* filter = EnvironmentFilter(kind);
        // The backup is a clone owned by the page, because the environment's own object may be
        // replaced while the sheet is open.
        backups_[static_cast<size_t>(kind)].reset(filter != nullptr ? filter->Clone() : nullptr);
    }
    for (int32_t layer = 0; layer < Environment::kLayerCount; ++layer) {
        layers_[static_cast<size_t>(layer)] = EnvironmentLayerFlag(layer);
    }
    for (int32_t i = 0; i < kBoxCount; ++i) {
        // A box shows the state of its main kind only; the second kind is not consulted, though
        // StoreKindStates later writes both.
        checks_[static_cast<size_t>(i)] = CheckForKindState(KindState(boxes_[i].kind));
    }
}

// The members are pushed before anything is pulled, since a pull would overwrite them with the
// untouched controls. OnPageOpened comes last, when boxes and lists are filled and the derived
// page can adjust them.
bool SelectionMaskPage::OnInitDialog() {
    items_.ListViewInsertColumn(controls_.layerList, 0, "Dummy", 0, -1, 0);
    if (auto* list = GetControlAs<plat::ListView>(controls_.layerList)) {
        list->AddExtendedStyle(plat::ListView::kExFullRowSelect | plat::ListView::kExInfoTip);
    }
    PushFields();
    FillLayerList();
    FillLayerSetBox();
    PullFields();
    OnPageOpened();
    return true;
}

void SelectionMaskPage::PullFields() {
    for (int32_t i = 0; i < kBoxCount; ++i) {
        checks_[static_cast<size_t>(i)] = items_.IsButtonChecked(boxes_[i].box);
    }
}

void SelectionMaskPage::PushFields() {
    for (int32_t i = 0; i < kBoxCount; ++i) {
        const int32_t check = checks_[static_cast<size_t>(i)];
        // A value outside 0 to 2 is shown as a clear box.
        items_.SetButtonState(boxes_[i].box, check >= 0 && check <= 2 ? check : 0);
    }
}

// The first pull matters because PushFields rewrites all fields of the derived page as well:
// without it, a mode or popup choice made since the last pull would jump back to its old value.
void SelectionMaskPage::SetAllChecks(int32_t check) {
    PullFields();
    checks_.fill(check);
    PushFields();
    PullFields();
}

// Lists the layers by position, starting at 1. ApplyLayerSet and TakeLayerRows count on row r
// standing for position r + 1, so the list must not be sorted or filtered in another way.
void SelectionMaskPage::FillLayerList() {
    auto* list = GetControlAs<plat::ListView>(controls_.layerList);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (list == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The rows are removed before the layer manager is tested, so a board without one shows an
    // empty list.
    list->DeleteAllItems();
    if (layers == nullptr) {
        return;
    }
    int32_t firstSelected = -1;
    for (int32_t position = 1; position <= layers->GetMaxPosition(); ++position) {
        const PcbLayer* layer = layers->LayerAtPosition(position);
        if (layer == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const int32_t row =
            list->InsertItem(list->Count(), layer->GetNameString().substr(0, kLayerNameLength));
        // Flags are indexed by layer number, not by row or position.
        if (LayerFlag(layer->GetNumber()) != 0) {
            list->SetSelected(row, true);
            if (firstSelected < 0) {
                firstSelected = row;
            }
        }
    }
    if (firstSelected >= 0) {
        items_.ListViewScrollToItem(controls_.layerList, firstSelected);
    }
}

void SelectionMaskPage::FillLayerSetBox() {
    items_.ComboReset(controls_.layerSets);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return;
    }
    for (int32_t row = 0; row < layers->GetLayerSetCount(); ++row) {
        // ApplyLayerSet uses the combo row as the index of the layer set, so the names go in by
        // rising index.
        items_.ComboAddString(controls_.layerSets,
                              layers->GetSetName(row).substr(0, kLayerSetNameLength).c_str(),
                              nullptr);
    }
}

void SelectionMaskPage::ApplyLayerSet() {
    int32_t row = -1;
    // With no set chosen the layer selection stays as it is.
    if (!items_.ComboGetCurSel(controls_.layerSets, &row) || row < 0) {
        return;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    std::vector<int16_t> numbers;
    if (layers == nullptr || !layers->GetLayerSetLayers(row, numbers)) {
        return;
    }
    // An empty set is refused before the list is touched, so the user's rows survive the error
    // message.
    if (numbers.empty()) {
        ErrorBox(kButtonsOk, kEmptyLayerSet, this);
        items_.FocusItem(controls_.layerSets);
        return;
    }
    auto* list = GetControlAs<plat::ListView>(controls_.layerList);
    if (list == nullptr) {
        return;
    }
    // Clearing first makes the set replace the selection instead of adding to it.
    SelectAllLayers(false);
    for (const int16_t number : numbers) {
        // Positions start at 1 and rows at 0, so the layer at position 3 is row 2.
        list->SetSelected(layers->PositionOf(number) - 1, true);
    }
}

void SelectionMaskPage::SelectAllLayers(bool select) {
    if (auto* list = GetControlAs<plat::ListView>(controls_.layerList)) {
        for (int32_t row = 0; row < list->Count(); ++row) {
            list->SetSelected(row, select);
        }
    }
}

// Takes the list's selection into layers_. With an empty list or no layer manager the flags keep
// the values read from the environment.
void SelectionMaskPage::TakeLayerRows() {
    auto* list = GetControlAs<plat::ListView>(controls_.layerList);
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (list == nullptr || list->Count() == 0 || layers == nullptr) {
        return;
    }
    const bool every = list->SelectedCount() == list->Count();
    // This decides the layer numbers that have no row. If all rows are selected they are switched
    // on too, otherwise off. With 3 of 4 rows selected, everything from flag 1 up is cleared and
    // the loop sets those 3 again. Flag 0 is outside the fill and changes only if a row has that
    // number.
    std::fill(layers_.begin() + 1, layers_.end(), every ? 1 : 0);
    for (int32_t row = 0; row < list->Count(); ++row) {
        const int32_t number = layers->NumberAtPosition(row + 1);
        if (number >= 0 && number < Environment::kLayerCount) {
            layers_[static_cast<size_t>(number)] = list->IsSelected(row) ? 1 : 0;
        }
    }
}

// Turns the check values into kind states. Kinds without a box are not touched, so they keep the
// state read at construction.
void SelectionMaskPage::StoreKindStates() {
    for (int32_t i = 0; i < kBoxCount; ++i) {
        const MaskKindBox& box = boxes_[i];
        const int32_t check = checks_[static_cast<size_t>(i)];
        states_[static_cast<size_t>(box.kind)] = KindStateForCheck(check);
        // This second kind is only ever off or on: check state 2 puts the main kind on by filter,
        // but this one simply on.
        if (box.alsoKind == static_cast<int16_t>(kLineKeepoutKind)) {
            states_[kLineKeepoutKind] = check == 0 ? kSelectOff : kSelectOn;
        } else if (box.alsoKind >= 0) {
            states_[static_cast<size_t>(box.alsoKind)] = KindStateForCheck(check);
        }
    }
}

// Writes the whole tables, not just what the page shows; entries without a control go back as they
// were read.
void SelectionMaskPage::WriteMaskToEnvironment() {
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        SetEnvironmentKindState(kind, states_[static_cast<size_t>(kind)]);
    }
    for (int32_t layer = 0; layer < Environment::kLayerCount; ++layer) {
        SetEnvironmentLayerFlag(layer, layers_[static_cast<size_t>(layer)]);
    }
}

// Boxes are searched before the buttons. Returning 1 marks the click as handled, and whatever is
// not recognised goes to the base page.
int64_t SelectionMaskPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (code == plat::kNotifyClicked) {
        for (int32_t i = 0; i < kBoxCount; ++i) {
            if (boxes_[i].box == id) {
                OnKindBoxClicked(i);
                return 1;
            }
        }
        if (id == controls_.allKinds || id == controls_.noKinds) {
            SetAllChecks(id == controls_.allKinds ? 1 : 0);
            // The index -1 says that no single box was clicked, so the derived pages must not use
            // it to look up a row.
            OnKindBoxClicked(-1);
            return 1;
        }
        if (id == controls_.applySet) {
            ApplyLayerSet();
            return 1;
        }
        if (id == controls_.allLayers || id == controls_.noLayers) {
            SelectAllLayers(id == controls_.allLayers);
            return 1;
        }
    }
    return plat::PropertyPage::OnCommand(id, code, extra);
}

// The OnApply methods work from the members and do not read the controls, so the state of the
// controls has to be taken over here first.
bool SelectionMaskPage::OnKillActive() {
    PullFields();
    TakeLayerRows();
    return true;
}

// Undoes filter edits, which reach the environment at once and not on apply. A filter that had no
// backup was created while the sheet was open and is just deleted. Kind states and layer flags
// need no undoing, since only OnApply writes them.
void SelectionMaskPage::OnReset() {
    for (int32_t kind = 0; kind < Environment::kKindCount; ++kind) {
        DeleteEnvironmentFilter(kind);
        if (std::unique_ptr<DrawObj>& backup = backups_[static_cast<size_t>(kind)]) {
            // The release passes ownership on: SetEnvironmentFilter either hands the object to the
            // environment or deletes it.
            SetEnvironmentFilter(backup.release());
        }
    }
}

// --- the block selection page ---

BlockSelectionPage::BlockSelectionPage()
    : SelectionMaskPage(kTemplateId, kBlockBoxes, kBlockControls) {
    TakeFromEnvironment();
    blockMode_ = TheEnvironment != nullptr ? TheEnvironment->GetBlockMask() : 0;
    modeFlags_ = {};
    // The clamp keeps the index inside the three flags: a stored mode of 5 would check the third
    // button, -1 the first.
    modeFlags_[static_cast<size_t>(std::clamp(blockMode_, 0, 2))] = 1;
}

// Without an environment each kind reads as on, and each layer below as selected, so the page
// opens with nothing masked out.
int32_t BlockSelectionPage::EnvironmentKindState(int32_t kind) const {
    return TheEnvironment != nullptr ? TheEnvironment->GetBlockMode(kind) : kSelectOn;
}

void BlockSelectionPage::SetEnvironmentKindState(int32_t kind, int32_t state) {
    if (TheEnvironment != nullptr) {
        TheEnvironment->SetBlockMode(kind, state);
    }
}

uint8_t BlockSelectionPage::EnvironmentLayerFlag(int32_t layer) const {
    return TheEnvironment != nullptr ? TheEnvironment->GetBlockLayer(layer) : 1;
}

void BlockSelectionPage::SetEnvironmentLayerFlag(int32_t layer, uint8_t flag) {
    if (TheEnvironment != nullptr) {
        TheEnvironment->SetBlockLayer(layer, flag);
    }
}

DrawObj* BlockSelectionPage::EnvironmentFilter(int32_t kind) const {
    return TheEnvironment != nullptr ? TheEnvironment->GetCurrentObject(kind) : nullptr;
}

// Takes ownership in every case: an object that the environment refuses, or that finds no
// environment, is deleted here.
void BlockSelectionPage::SetEnvironmentFilter(DrawObj* object) {
    if (TheEnvironment == nullptr || !TheEnvironment->SetCurrentObject(object)) {
        delete object;
    }
}

void BlockSelectionPage::DeleteEnvironmentFilter(int32_t kind) {
    if (TheEnvironment != nullptr) {
        TheEnvironment->DeleteCurrentObject(kind);
    }
}

void BlockSelectionPage::PullFields() {
    SelectionMaskPage::PullFields();
    for (uint32_t id = kModeFirst; id <= kModeLast; ++id) {
        // The mode buttons have consecutive ids, so the offset from the first one is the index of
        // the flag.
        modeFlags_[id - kModeFirst] = items_.IsButtonChecked(id) != 0 ? 1 : 0;
    }
}

void BlockSelectionPage::PushFields() {
    SelectionMaskPage::PushFields();
    for (uint32_t id = kModeFirst; id <= kModeLast; ++id) {
        items_.SetButtonState(id, modeFlags_[id - kModeFirst]);
    }
}

void BlockSelectionPage::OnPageOpened() {
    // The filter objects are out of reach in the viewer: their buttons go, and a click on
    // their kinds' boxes only clears or checks them.
    for (const MaskKindBox& box : Boxes()) {
        if (box.properties != 0) {
            items_.ShowItem(box.properties, false);
        }
    }
}

// Only rows with a properties control are held to two states. The call for the all and none
// buttons, with -1, skips this and just reads the controls.
void BlockSelectionPage::OnKindBoxClicked(int32_t box) {
    if (box >= 0 && Boxes()[static_cast<size_t>(box)].properties != 0) {
        const uint32_t id = Boxes()[static_cast<size_t>(box)].box;
        // The three-state cycle made two-state: checked goes to clear.
        if (items_.IsButtonChecked(id) == 2) {
            items_.SetButtonState(id, 0);
        }
    }
    PullFields();
}

void BlockSelectionPage::OnSetActive() {
    PullFields();
}

bool BlockSelectionPage::OnApply() {
    StoreKindStates();
    // The first flag that is set wins, and no flag at all gives mode 0.
    blockMode_ = modeFlags_[0] != 0 ? 0 : modeFlags_[1] != 0 ? 1 : modeFlags_[2] != 0 ? 2 : 0;
    WriteMaskToEnvironment();
    if (TheEnvironment != nullptr) {
        TheEnvironment->SetBlockMask(blockMode_);
    }
    return plat::PropertyPage::OnApply();
}

// --- the single selection page ---

SingleSelectionPage::SingleSelectionPage()
    : SelectionMaskPage(kTemplateId, kSingleBoxes, kSingleControls) {
    TakeFromEnvironment();
    // Without an environment the popup counts as on. The two flags are opposites because they feed
    // a pair of buttons.
    const bool popup = TheEnvironment == nullptr || TheEnvironment->GetSinglePickFromPopup();
    popupOn_ = popup ? 1 : 0;
    popupOff_ = popup ? 0 : 1;
    const PcbConfigMgr* config = GetPcbConfigMgr();
    // This option lives in the board configuration, not in the environment, which is why OnApply
    // writes to two places.
    currentLayerOnly_ = config != nullptr && config->pickCurrentLayerOnly != 0 ? 1 : 0;
}

int32_t SingleSelectionPage::EnvironmentKindState(int32_t kind) const {
    return TheEnvironment != nullptr ? TheEnvironment->GetPickMode(kind) : kSelectOn;
}

void SingleSelectionPage::SetEnvironmentKindState(int32_t kind, int32_t state) {
    if (TheEnvironment != nullptr) {
        TheEnvironment->SetPickMode(kind, state);
    }
}

uint8_t SingleSelectionPage::EnvironmentLayerFlag(int32_t layer) const {
    return TheEnvironment != nullptr ? TheEnvironment->GetPickLayer(layer) : 1;
}

void SingleSelectionPage::SetEnvironmentLayerFlag(int32_t layer, uint8_t flag) {
    if (TheEnvironment != nullptr) {
        TheEnvironment->SetPickLayer(layer, flag);
    }
}

DrawObj* SingleSelectionPage::EnvironmentFilter(int32_t kind) const {
    return TheEnvironment != nullptr ? TheEnvironment->GetFilterObject(kind) : nullptr;
}

// Same ownership rule as on the block page, but with the filter slots of single selection: the
// object is deleted here if it is not accepted.
void SingleSelectionPage::SetEnvironmentFilter(DrawObj* object) {
    if (TheEnvironment == nullptr || !TheEnvironment->SetFilterObject(object)) {
        delete object;
    }
}

void SingleSelectionPage::DeleteEnvironmentFilter(int32_t kind) {
    if (TheEnvironment != nullptr) {
        TheEnvironment->DeleteFilterObject(kind);
    }
}

void SingleSelectionPage::PullFields() {
    SelectionMaskPage::PullFields();
    popupOff_ = items_.IsButtonChecked(kPopupOff) != 0 ? 1 : 0;
    popupOn_ = items_.IsButtonChecked(kPopupOn) != 0 ? 1 : 0;
    currentLayerOnly_ = items_.IsButtonChecked(kCurrentLayerOnly) != 0 ? 1 : 0;
}

void SingleSelectionPage::PushFields() {
    SelectionMaskPage::PushFields();
    items_.SetButtonState(kPopupOff, popupOff_);
    items_.SetButtonState(kPopupOn, popupOn_);
    items_.SetButtonState(kCurrentLayerOnly, currentLayerOnly_);
}

void SingleSelectionPage::OnPageOpened() {
    UpdateControls();
}

// The index is not needed, as UpdateControls works out the state of all boxes again.
void SingleSelectionPage::OnKindBoxClicked(int32_t) {
    UpdateControls();
}

// When picking is limited to the current layer, the layer list and its buttons have no say and are
// disabled. The rows stay selected, so they count again when the option is cleared.
void SingleSelectionPage::EnableLayerControls() {
    const bool on = currentLayerOnly_ == 0;
    for (const uint32_t id :
         {kSingleControls.layerSets, kSingleControls.allLayers, kSingleControls.layerList,
          kSingleControls.noLayers, kSingleControls.applySet}) {
        items_.EnableItem(id, on);
    }
}

// Reads the controls first, because what is enabled depends on the current checks and on the layer
// option, not on the values of the last pull.
void SingleSelectionPage::UpdateControls() {
    PullFields();
    for (int32_t i = 0; i < kBoxCount; ++i) {
        if (Boxes()[static_cast<size_t>(i)].properties != 0) {
            // A filter can be edited only while its box is in the third state, selection by
            // filter.
            items_.EnableItem(Boxes()[static_cast<size_t>(i)].properties, Check(i) == 2);
        }
    }
    EnableLayerControls();
    items_.EnableItem(kSingleControls.allKinds, true);
    items_.EnableItem(kSingleControls.noKinds, true);
}

int64_t SingleSelectionPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (code == plat::kNotifyClicked) {
        if (id == kCurrentLayerOnly) {
            // EnableLayerControls looks at the member, so the click must be read into it
            // beforehand.
            PullFields();
            EnableLayerControls();
            return 1;
        }
        for (int32_t i = 0; i < kBoxCount; ++i) {
            // Rows without a properties control carry 0, so an id of 0 must not match them.
            if (Boxes()[static_cast<size_t>(i)].properties == id && id != 0) {
                EditFilterObject(i);
                return 1;
            }
        }
    }
    // The page's own controls have been dealt with; kind boxes and layer buttons are left to the
    // shared page.
    return SelectionMaskPage::OnCommand(id, code, extra);
}

void SingleSelectionPage::OnSetActive() {
    UpdateControls();
}

bool SingleSelectionPage::OnApply() {
    StoreKindStates();
    WriteMaskToEnvironment();
    if (TheEnvironment != nullptr) {
        // Only the on flag is stored. If neither popup button were checked, that would mean off.
        TheEnvironment->SetSinglePickFromPopup(popupOn_ != 0);
    }
    if (PcbConfigMgr* config = GetPcbConfigMgr()) {
        config->pickCurrentLayerOnly = currentLayerOnly_ != 0 ? 1 : 0;
    }
    return plat::PropertyPage::OnApply();
}

namespace {

// A scratch object of the kind with the values a new one would have.
std::unique_ptr<DrawObj> MakeScratch(int32_t kind) {
    // The design may be null. Pads and vias then use style index 0, and a plane keeps the layer
    // its constructor gave it.
    PcbDesign* design = CurrentPcbDesign();
    switch (kind) {
        case ObjKind::kArc:
            return std::make_unique<MorvelArc>(1);
        case ObjKind::kPattern:
            return std::make_unique<Pattern>();
        case ObjKind::kCopperPour:
            return std::make_unique<CopperPour>();
        case ObjKind::kPolyCutout:
            return std::make_unique<PolyCutout>();
        case ObjKind::kPolyKeepout:
            return std::make_unique<PolyKeepout>();
        case ObjKind::kLine:
            return std::make_unique<Line>(1, 0);
        case ObjKind::kPad:
        case ObjKind::kVia: {
            int32_t index = 0;
            if (design != nullptr) {
                StyleMgr& styles =
                    kind == ObjKind::kPad ? design->GetPadStyles() : design->GetViaStyles();
                // A negative current index is raised to 0 before the cast, where -1 would turn
                // into 65535.
                index = std::max<int32_t>(0, styles.GetCurrentIndex());
            }
            return std::make_unique<PadVia>(kind, static_cast<uint16_t>(index));
        }
        case ObjKind::kPlane: {
            auto plane = std::make_unique<Plane>(1);
            if (design != nullptr && design->layerMgr != nullptr) {
                plane->SetLayer(static_cast<int16_t>(design->layerMgr->GetCurrentLayerNumber()));
            }
            return plane;
        }
        case ObjKind::kPcbPoly:
            return std::make_unique<PcbPoly>();
        case ObjKind::kPcbRoom:
            return std::make_unique<PcbRoom>();
        case ObjKind::kTestPoint:
            return std::make_unique<TestPoint>();
        case ObjKind::kText:
            return std::make_unique<MorvelText>(0);
        default:
            // No scratch object means that the kind has no editable filter, and EditFilterObject
            // gives up.
            return nullptr;
    }
}

// The marker is a resource text typed as an attribute value, so it is compared without regard to
// case.
bool IsRemoveMarker(const Attr& attr) {
    return strcasecmp(attr.GetValue().c_str(), LoadResString(kMaskRemoveMarker).c_str()) == 0;
}

// The component filter drops the attributes marked for removal, its designator excepted.
void CleanComponentFilter(Pattern& component) {
    AttrMgr* attrs = component.GetAttrMgr();
    if (attrs == nullptr) {
        return;
    }
    const std::string refDes = LoadResString(kRefDesName);
    std::vector<std::string> names;
    // Names are only collected here, and the removal follows in its own loop, so the First and
    // Next walk is not disturbed by a shrinking list.
    for (Attr* attr = attrs->First(); attr != nullptr; attr = attrs->Next()) {
        if (attr->GetName() != refDes && IsRemoveMarker(*attr)) {
            names.push_back(attr->GetName().substr(0, 20));
        }
    }
    for (const std::string& name : names) {
        if (Attr* found = attrs->FindByName(name.c_str())) {
            // Remove takes the attribute out of the manager and hands it back, so it must be
            // deleted here.
            delete attrs->Remove(found);
        }
    }
}

void CleanRoomFilter(PcbRoom& room) {
    // A room keeps its attributes in its rules. Unlike for a component, no name is exempt from
    // removal.
    AttrMgr& attrs = room.GetRules();
    std::vector<Attr*> marked;
    for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
        if (IsRemoveMarker(*attr)) {
            marked.push_back(attr);
        }
    }
    for (Attr* attr : marked) {
        delete attrs.Remove(attr);
    }
}

}  // namespace

// Edits the single selection filter of one box by lending it the block slot. The block filter is
// taken out, a clone of the single filter goes in, the properties run, the result is taken out and
// the block filter returns. Every step has to happen in this order, or one filter would overwrite
// the other.
void SingleSelectionPage::EditFilterObject(int32_t box) {
    Environment* environment = TheEnvironment;
    if (environment == nullptr || box < 0 || box >= kBoxCount) {
        return;
    }
    std::unique_ptr<DrawObj> scratch = MakeScratch(Boxes()[static_cast<size_t>(box)].kind);
    if (scratch == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t kind = scratch->GetKind();
    // The properties operation edits the block slot: the single filter sits there meanwhile.
    DrawObj* blockFilter = environment->ReleaseCurrentObject(kind);
    if (DrawObj* single = environment->GetFilterObject(kind)) {
        // A clone goes in, so the stored single filter stays untouched until a result replaces it.
        environment->SetCurrentObject(single->Clone());
    }
    scratch->EditProperties(false, nullptr, 1);
    // The edited filter is fetched from the block slot, not from the scratch object, which only
    // starts the operation and is freed on return.
    DrawObj* result = environment->ReleaseCurrentObject(kind);
    // The block filter goes back before the result is examined, so the early return below cannot
    // lose it.
    if (blockFilter != nullptr) {
        environment->SetCurrentObject(blockFilter);
    }
    // An empty slot means there is nothing to store, and the previous single filter stays.
    if (result == nullptr) {
        return;
    }
    // Marked attributes are taken out before the filter is stored, so the markers never take part
    // in a selection.
    if (kind == ObjKind::kPattern) {
        CleanComponentFilter(static_cast<Pattern&>(*result));
    } else if (kind == ObjKind::kPcbRoom) {
        CleanRoomFilter(static_cast<PcbRoom&>(*result));
    }
    // The environment owns the filter once it accepts it. The change takes effect immediately, and
    // OnReset can still bring the old filter back from its backup.
    if (!environment->SetFilterObject(result)) {
        delete result;
    }
}
