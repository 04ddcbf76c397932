// The print setup dialog.
#define ZASSERT_SOURCE "Pcb/PcbPrintDlg"
#include "Pcb/print/PcbPrintDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layerdialogs/LayerOrderDlg.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/print/PcbPrintMgr.h"
#include "Pcb/print/PrintFileDlg.h"
#include "Pcb/print/PrintItem.h"
#include "cmn/database/Locator.h"
#include "cmn/dialogs/TitleTipListBox.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"

namespace {

// Limits the name field and also cuts the layer set names put in the combo box. ApplyLayerSet
// finds a set by its row and not by this text, so two sets whose first 20 characters agree are
// still told apart.
constexpr int32_t kMaxName = 20;
constexpr int32_t kMaxOffset = 8;

// Digits with at most one decimal point, nothing else.
bool IsPlainDecimal(const std::string& text) {
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c == '.') {
            if (point) {
                return false;
            }
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Ties a check box to one place in a PrintItem: either an option bit, with field null, or a byte
// member, with bit -1. CheckOf and SetCheckOf look at bit first, so an entry with bit -1 must name
// a field.
struct CheckField {
    uint32_t control;
    int32_t bit;  // an option bit, or -1 for the byte
    uint8_t PrintItem::*field;
};

// The check boxes in the order the controls are read.
const CheckField kChecks[] = {
    {PcbPrintDlg::kRotate, -1, &PrintItem::rotate},
    {PcbPrintDlg::kOutlines, -1, &PrintItem::outlineDisplay},
    {PcbPrintDlg::kTextOutlines, -1, &PrintItem::textDisplay},
    {PcbPrintDlg::kMirror, PrintItem::kMirror, nullptr},
    {PcbPrintDlg::kPads, PrintItem::kPads, nullptr},
    {PcbPrintDlg::kVias, PrintItem::kVias, nullptr},
    {PcbPrintDlg::kHoles, PrintItem::kHoles, nullptr},
    {PcbPrintDlg::kRefDes, PrintItem::kRefDes, nullptr},
    {PcbPrintDlg::kTypes, PrintItem::kTypes, nullptr},
    {PcbPrintDlg::kValues, PrintItem::kValues, nullptr},
    {PcbPrintDlg::kTitleSheets, PrintItem::kTitleSheets, nullptr},
    {PcbPrintDlg::kConnections, PrintItem::kConnections, nullptr},
    {PcbPrintDlg::kCutouts, -1, &PrintItem::printCutouts},
    {PcbPrintDlg::kDrillSymbols, PrintItem::kDrillDrawing, nullptr},
    {PcbPrintDlg::kSkipShapeless, PrintItem::kSkipShapeless, nullptr},
    {PcbPrintDlg::kKeepouts, PrintItem::kKeepouts, nullptr},
    {PcbPrintDlg::kGluePoints, -1, &PrintItem::printGluePoints},
    {PcbPrintDlg::kPickPoints, -1, &PrintItem::printPickPoints},
    {PcbPrintDlg::kTestPoints, PrintItem::kTestPoints, nullptr},
    {PcbPrintDlg::kFitToPage, -1, &PrintItem::fitToPage},
    {PcbPrintDlg::kWholeExtents, -1, &PrintItem::wholeExtents},
};

bool CheckOf(PrintItem& item, const CheckField& check) {
    return check.bit >= 0 ? item.GetFlag(check.bit) : (item.*check.field) != 0;
}

void SetCheckOf(PrintItem& item, const CheckField& check, bool on) {
    if (check.bit >= 0) {
        item.SetFlag(check.bit, on);
    } else {
        item.*check.field = on ? 1 : 0;
    }
}

// Turns the text of a list row back into its layer, as the rows carry no layer number. Null when
// there is no layer manager or no layer has the name, so callers test the result.
PcbLayer* LayerNamed(const std::string& name) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    return layers != nullptr ? static_cast<PcbLayer*>(layers->FindByName(name)) : nullptr;
}

}  // namespace

PcbPrintDlg::PcbPrintDlg(bool regionPickReturn, plat::Window* parent)
    : ADialog(kTemplateId, parent), regionPickReturn_(regionPickReturn) {}

// Defined here and not in the header because working_ needs the full PrintItem type to delete its
// item, and the header only declares that class.
PcbPrintDlg::~PcbPrintDlg() = default;

// Null when the item's option flags cannot be allocated. CheckOf and SetCheckOf work on those
// flags, so an item without them is never handed out.
std::unique_ptr<PrintItem> PcbPrintDlg::NewItem() const {
    auto item = std::make_unique<PrintItem>();
    if (!item->AllocateFlags()) {
        return nullptr;
    }
    return item;
}

// Fills the lists first and then picks the item to show, since the show methods search the filled
// lists and combo boxes. Returns false when a manager or the environment is missing, or when a
// working item exists already, which means the controls were set up before.
bool PcbPrintDlg::OnInitControls() {
    layerList_ = TitleTipListBox::Attach(*this, kLayers);
    PcbPrintMgr* mgr = CurrentPrintMgr();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (mgr == nullptr || TheEnvironment == nullptr || layers == nullptr || working_ != nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    EditLimitText(kOffsetX, kMaxOffset);
    EditLimitText(kOffsetY, kMaxOffset);
    EditLimitText(kName, kMaxName);
    // Must exist before an item is shown, because ShowItem copies into it.
    working_ = NewItem();
    if (working_ == nullptr) {
        return false;
    }
    for (Layer* layer : layers->GetLayers()) {
        // The multi-layer entry is not offered for printing; ShowLayers leaves it out of the
        // unselected rows in the same way.
        if (layer != nullptr && layer->GetNumber() != PcbLayerMgr::kMultiLayer) {
            ListAddString(kLayers, layer->GetNameString().c_str(), nullptr);
        }
    }
    FillItemNames();
    for (int32_t row = 0; row < layers->GetLayerSetCount(); ++row) {
        // The combo row serves later as the layer set number in ApplyLayerSet, so the names must
        // stay in set order.
        ComboAddString(kLayerSets, layers->GetSetName(row).substr(0, kMaxName).c_str(), nullptr);
    }
    if (VariantsMgr* variants = CurrentDesign->GetVariantsMgr()) {
        std::vector<AString> names;
        variants->GetVariantNames(names);
        for (const AString& name : names) {
            ComboAddString(kVariants, name.c_str(), nullptr);
        }
        ComboSetCurSel(kVariants, 0);
    }
    const std::vector<PrintItem*> items = mgr->Items();
    PrintItem* shown = nullptr;
    int32_t row = 0;
    // Coming back from a region pick, the stored item with the work item's name is selected, so
    // that the list matches the values shown. If none has that name, the first item is selected
    // instead.
    if (regionPickReturn_ && mgr->GetWorkItem() != nullptr) {
        const std::string name = mgr->GetWorkItem()->GetNameString();
        for (PrintItem* item : items) {
            if (!name.empty() && item->GetNameString() == name) {
                shown = item;
                break;
            }
        }
        if (shown != nullptr) {
            ListFindExact(kItems, -1, name.c_str(), &row);
        }
    }
    if (shown == nullptr && !items.empty()) {
        shown = items.front();
        row = 0;
    }
    if (shown != nullptr) {
        // The row is selected first because OnItemSelected takes the item's name from the list's
        // caret row. In region-pick return mode that call also lays the work item over the stored
        // one and clears the mode.
        ListSetCurSel(kItems, row);
        OnItemSelected();
    } else {
        ShowControls(*working_, true);
        SetItemText(
            kScale,
            FormatMessage("%-3.2f", std::span<const MessageArg>({MessageArg(working_->scale)}))
                .c_str());
        // With no stored item there is no region to start from, so the extent of the board's
        // objects replaces what ShowControls put in the four fields.
        if (working_->region.IsZero()) {
            const AppRect extents = layers->GetObjectsExtent(true);
            ShowLength(kRegionLeft, extents.left);
            ShowLength(kRegionBottom, extents.bottom);
            ShowLength(kRegionRight, extents.right);
            ShowLength(kRegionTop, extents.top);
        }
        // OnItemSelected does not run when the list is empty, so the work item has to be shown
        // here and the mode cleared by hand.
        if (regionPickReturn_) {
            ShowWorkItem();
            regionPickReturn_ = false;
        }
    }
    return true;
}

// Rows follow the order of the manager's Items(). OnInitControls and DeleteItem count on this when
// they pair row 0 with the first item.
void PcbPrintDlg::FillItemNames() {
    ListReset(kItems);
    if (PcbPrintMgr* mgr = CurrentPrintMgr()) {
        for (PrintItem* item : mgr->Items()) {
            ListAddString(kItems, item->GetNameString().c_str(), nullptr);
        }
    }
}

void PcbPrintDlg::ShowLength(uint32_t id, int32_t value) {
    SetItemText(id, UnitsToCString(value, ConfiguredDisplayUnit(), true).c_str());
}

// Reads in the same display unit ShowLength writes in. On bad text the message is shown and the
// control gets the focus, so a caller only has to stop and return.
bool PcbPrintDlg::ReadLength(uint32_t id, int32_t& value) {
    const std::string text = GetItemText(id);
    if (!TextToUnits(text.c_str(), &value, ConfiguredDisplayUnit())) {
        ErrorBox(kButtonsOk, kMsgBadNumber, this);
        FocusItem(id);
        return false;
    }
    return true;
}

void PcbPrintDlg::ShowItem(PrintItem& item) {
    item.CopyTo(*working_);
    ShowControls(item, true);
}

// Leaves working_ and the hole radios as they are, so those still come from the item shown before.
void PcbPrintDlg::ShowWorkItem() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr != nullptr && mgr->GetWorkItem() != nullptr) {
        ShowControls(*mgr->GetWorkItem(), false);
    }
}

// The check boxes are set before UpdateDependents, which reads them back to decide what is
// enabled. ShowVariant comes after it and has the last word on the variant controls.
void PcbPrintDlg::ShowControls(PrintItem& item, bool full) {
    for (const CheckField& check : kChecks) {
        CheckButton(check.control, CheckOf(item, check));
    }
    if (full) {
        // choiceA stands for plated and choiceB for non-plated holes; both set selects the radio
        // for both. An item with neither has no matching radio and asserts, which is why
        // ReadControls makes sure at least one is set.
        const bool plated = item.choiceA != 0;
        const bool nonPlated = item.choiceB != 0;
        if (plated && nonPlated) {
            CheckRadioButton(kBothHoles, kBothHoles, kNonPlatedOnly);
        } else if (plated) {
            CheckRadioButton(kPlatedOnly, kBothHoles, kNonPlatedOnly);
        } else if (nonPlated) {
            CheckRadioButton(kNonPlatedOnly, kBothHoles, kNonPlatedOnly);
        } else {
            ZASSERT_FAILED();
        }
    }
    ShowLength(kDrillSize, item.length);
    UpdateDependents();
    SetItemText(
        kScale,
        FormatMessage("%-4.2f", std::span<const MessageArg>({MessageArg(item.scale)})).c_str());
    ShowLength(kOffsetX, item.offset.x);
    ShowLength(kOffsetY, item.offset.y);
    SetItemText(kName, item.GetNameString().c_str());
    // ShowVariant may clear the title of the item it is given. With full it gets the working copy,
    // so just showing a stored item does not change the design's own.
    ShowVariant(full ? *working_ : item);
    std::vector<int32_t> layers;
    item.GetLayerList(layers);
    ShowLayers(layers);
    ShowRegion(item);
}

// Selects the item's variant if the combo box lists it. There are three outcomes: no variants at
// all disables the whole choice, a variant found selects it, and otherwise "no variant" is checked
// with the combo box disabled.
void PcbPrintDlg::ShowVariant(PrintItem& item) {
    const int32_t count = ComboGetCount(kVariants);
    bool shown = false;
    if (count > 0 && !item.GetTitle().empty()) {
        int32_t index = -1;
        shown = ComboFindString(kVariants, -1, item.GetTitle().c_str(), &index) && index >= 0;
        if (shown) {
            ComboSetCurSel(kVariants, index);
        }
    }
    // A title that names no listed variant is dropped here, so the item agrees with the "no
    // variant" radio set below.
    if (!shown) {
        item.SetTitle("");
    }
    EnableItem(kNoVariant, true);
    if (count <= 0) {
        EnableItem(kVariant, false);
        EnableItem(kVariants, false);
        CheckRadioButton(kNoVariant, kNoVariant, kVariant);
    } else if (shown) {
        EnableItem(kVariant, true);
        EnableItem(kVariants, true);
        CheckRadioButton(kVariant, kNoVariant, kVariant);
    } else {
        EnableItem(kVariant, true);
        EnableItem(kVariants, false);
        CheckRadioButton(kNoVariant, kNoVariant, kVariant);
    }
}

// Lists the given layers first, in their order, and then the remaining ones unselected. Row order
// is how the dialog holds the print order: ReadControls collects the selected rows from top to
// bottom. With layers 1, 2, 3 and numbers {3, 1} the rows become 3, 1, 2 and the first two are
// selected.
void PcbPrintDlg::ShowLayers(const std::vector<int32_t>& numbers) {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    ListReset(kLayers);
    if (layers == nullptr) {
        return;
    }
    int32_t shown = 0;
    for (int32_t number : numbers) {
        // A number without a layer adds no row and is not counted, so shown stays equal to the
        // number of rows to select.
        if (PcbLayer* layer = layers->GetPcbLayer(number)) {
            ListAddString(kLayers, layer->GetNameString().c_str(), nullptr);
            ++shown;
        }
    }
    for (Layer* layer : layers->GetLayers()) {
        if (layer == nullptr || layer->GetNumber() == PcbLayerMgr::kMultiLayer ||
            std::find(numbers.begin(), numbers.end(), layer->GetNumber()) != numbers.end()) {
            continue;
        }
        ListAddString(kLayers, layer->GetNameString().c_str(), nullptr);
    }
    if (shown > 0) {
        ListSelectRange(kLayers, true, 0, shown - 1);
    }
    UpdateOrderButton();
}

void PcbPrintDlg::ShowRegion(PrintItem& item) {
    GenRect region = item.region;
    // A zero region means none was set. The fields then show the joined extents of the item's
    // layers; the item itself is not changed, but a later ReadControls stores the numbers shown as
    // its region.
    if (item.region.IsZero()) {
        PcbLayerMgr* layers = CurrentPcbLayerMgr();
        std::vector<int32_t> numbers;
        item.GetLayerList(numbers);
        bool any = false;
        for (int32_t number : numbers) {
            PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(number) : nullptr;
            Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
            if (index == nullptr || index->GetExtent().IsZero()) {
                continue;
            }
            // The first extent is copied and not joined, so the zero rectangle at the origin does
            // not become part of the result.
            if (!any) {
                region = index->GetExtent();
                any = true;
            } else {
                region.Union(index->GetExtent());
            }
        }
    }
    ShowLength(kRegionLeft, region.left);
    ShowLength(kRegionBottom, region.bottom);
    ShowLength(kRegionRight, region.right);
    ShowLength(kRegionTop, region.top);
}

// Enables controls from the current state of the check boxes and radios, so it must run after
// these have changed. Fit to page rules out scale and offset, and whole extents rules out the
// region fields and the pick button.
void PcbPrintDlg::UpdateDependents() {
    const bool drill = IsButtonChecked(kDrillSymbols) == 1;
    for (uint32_t id : {kDrillGroup, kDrillSize, kBothHoles, kPlatedOnly, kNonPlatedOnly}) {
        EnableItem(id, drill);
    }
    const bool fit = IsButtonChecked(kFitToPage) == 1;
    for (uint32_t id : {kScale, kOffsetX, kOffsetY}) {
        EnableItem(id, !fit);
    }
    const bool whole = IsButtonChecked(kWholeExtents) == 1;
    for (uint32_t id : {kRegionLeft, kRegionBottom, kRegionRight, kRegionTop, kPickRegion}) {
        EnableItem(id, !whole);
    }
    EnableItem(kVariants, IsButtonChecked(kVariant) == 1);
}

// An order only makes sense for two or more layers. Code that changes the layer selection calls
// this afterwards.
void PcbPrintDlg::UpdateOrderButton() {
    EnableItem(kLayerOrder, ListGetSelCount(kLayers) > 1);
}

// Writes into the item as it goes, so after a false return the item is partly filled. StoreItem
// therefore passes the working item and touches the manager only once this has succeeded.
bool PcbPrintDlg::ReadControls(PrintItem& item, bool readRadios) {
    for (const CheckField& check : kChecks) {
        SetCheckOf(item, check, IsButtonChecked(check.control) == 1);
    }
    // This bit has no check box; every item read from the dialog gets it.
    item.SetFlag(PrintItem::kSelected, true);
    int32_t drillSize = 0;
    if (!ReadLength(kDrillSize, drillSize)) {
        return false;
    }
    item.length = drillSize;
    if (readRadios) {
        // The reverse of ShowControls: both gives choiceA 1 and choiceB 1, plated only gives 1 and
        // 0, non-plated only gives 0 and 1.
        const bool both = IsButtonChecked(kBothHoles) == 1;
        const bool plated = both || IsButtonChecked(kPlatedOnly) == 1;
        const bool nonPlated = both || IsButtonChecked(kNonPlatedOnly) == 1;
        ZASSERT(plated || nonPlated);
        item.choiceA = plated ? 1 : 0;
        item.choiceB = nonPlated ? 1 : 0;
    }
    int32_t region[4] = {};
    const uint32_t regionIds[] = {kRegionLeft, kRegionBottom, kRegionRight, kRegionTop};
    for (int32_t i = 0; i < 4; ++i) {
        if (!ReadLength(regionIds[i], region[i])) {
            return false;
        }
    }
    // The array runs left, bottom, right, top, so this tests right against left and top against
    // bottom. Equal edges pass: 0, 0, 0, 0 is accepted and stands for no region.
    if (region[2] < region[0] || region[3] < region[1]) {
        ErrorBox(kButtonsOk, kMsgRegionOrder, this);
        FocusItem(kRegionTop);
        return false;
    }
    item.region = AppRect(AppRect::kCorners, region[0], region[1], region[2], region[3]);
    const std::string scaleText = GetItemText(kScale);
    if (!IsPlainDecimal(scaleText)) {
        ErrorBox(kButtonsOk, kMsgNotPlainNumber, this);
        FocusItem(kScale);
        return false;
    }
    const double scale = std::strtod(scaleText.c_str(), nullptr);
    // Both limits are allowed values. The item keeps its former scale when the text is refused.
    if (!(scale >= PrintItem::kMinScale && scale <= PrintItem::kMaxScale)) {
        ErrorBox(kButtonsOk, kMsgScaleRange, this);
        FocusItem(kScale);
        return false;
    }
    item.scale = scale;
    int32_t x = 0;
    int32_t y = 0;
    if (!ReadLength(kOffsetX, x) || !ReadLength(kOffsetY, y)) {
        return false;
    }
    item.offset = AppPoint(x, y);
    std::vector<int32_t> layers;
    // Top to bottom, so the stored layer list has the order of the rows, as set up by ShowLayers
    // or OrderLayers. With no row selected an empty list is stored.
    for (int32_t row = 0; row < ListGetCount(kLayers); ++row) {
        if (ListIsSelected(kLayers, row) <= 0) {
            continue;
        }
        std::string name;
        ListGetTextString(kLayers, row, name);
        if (PcbLayer* layer = LayerNamed(name)) {
            layers.push_back(layer->GetNumber());
        } else {
            ZASSERT_FAILED();
        }
    }
    item.SetLayerList(layers);
    return true;
}

// All checks and the reading of the controls come before the first change to the manager, so a
// message leaves the stored items as they were. With replace and an unknown name the item is
// simply added as a new one.
bool PcbPrintDlg::StoreItem(bool replace) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    const std::string name = GetItemText(kName);
    if (name.empty()) {
        ErrorBox(kButtonsOk, kMsgNoName, this);
        FocusItem(kName);
        return false;
    }
    auto* existing = static_cast<PrintItem*>(mgr->FindByName(name.c_str()));
    if (existing != nullptr && !replace) {
        ErrorBox(kButtonsOk, kMsgNameTaken, this);
        FocusItem(kName);
        return false;
    }
    if (!ReadControls(*working_, true)) {
        return false;
    }
    working_->SetName(name.c_str());
    if (IsButtonChecked(kNoVariant) == 1) {
        working_->SetTitle("");
    } else {
        working_->SetTitle(ComboGetCurSelText(kVariants).c_str());
    }
    if (existing != nullptr) {
        // The new item takes over the index of the one it replaces. It has to be read before
        // DeleteByName, after which existing must not be used.
        working_->SetIndex(existing->GetIndex());
        mgr->DeleteByName(existing->GetNameString().c_str());
    } else {
        working_->SetIndex(static_cast<int16_t>(mgr->FindFreeIndex()));
    }
    // The manager owns the item once Add succeeds, and only then does working_ let go of it; after
    // a failed Add working_ still owns it. The plain pointer is kept for the copy made below.
    PrintItem* added = working_.get();
    if (!mgr->Add(added)) {
        ZASSERT_FAILED();
        return false;
    }
    working_.release();
    if (CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
    // The stored item now belongs to the manager, so the dialog goes on with a fresh copy of it.
    // Further edits do not reach the stored one until the next add or modify.
    working_ = NewItem();
    if (working_ != nullptr) {
        added->CopyTo(*working_);
    }
    FillItemNames();
    return true;
}

bool PcbPrintDlg::StoreWorkItem() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr->GetWorkItem() == nullptr) {
        // Created on first use and then owned by the manager, so it outlives the dialog and can be
        // shown again after the region pick.
        std::unique_ptr<PrintItem> item = NewItem();
        if (item == nullptr) {
            return false;
        }
        mgr->SetWorkItem(item.release());
    }
    PrintItem& work = *mgr->GetWorkItem();
    int32_t caret = -1;  // none until an entry takes the caret
    ListGetCaret(kItems, &caret);
    // Index 0 is used when no row has the caret.
    work.SetIndex(static_cast<int16_t>(caret >= 0 ? caret : 0));
    const std::string name = GetItemText(kName);
    // An empty name field leaves the work item's former name. OnInitControls uses that name to
    // find the matching row again.
    if (!name.empty()) {
        work.SetName(name.c_str());
    }
    // The hole radios are not read, so choiceA and choiceB of the work item stay as they were.
    return ReadControls(work, false);
}

void PcbPrintDlg::OnItemSelected() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    const std::string name = ListGetCaretTextString(kItems);
    if (PrintItem* item = static_cast<PrintItem*>(mgr->FindByName(name.c_str()))) {
        ShowItem(*item);
    }
    // Happens once: the work item's values are laid over the stored item just shown, and later
    // selections show the stored items alone.
    if (regionPickReturn_) {
        ShowWorkItem();
        regionPickReturn_ = false;
    }
    UpdateOrderButton();
}

// Goes by the text in the name field and not by the selected row, so a typed name decides what is
// deleted.
void PcbPrintDlg::DeleteItem() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    const std::string name = GetItemText(kName);
    if (mgr->FindByName(name.c_str()) == nullptr) {
        ErrorBox(kButtonsOk, kMsgNoSuchItem, this);
        FocusItem(kName);
        return;
    }
    mgr->DeleteByName(name.c_str());
    if (CurrentDesign != nullptr) {
        CurrentDesign->SetModified();
    }
    FillItemNames();
    const std::vector<PrintItem*> items = mgr->Items();
    // When the last item is gone the controls and working_ keep its values, so it can be added
    // again.
    if (!items.empty()) {
        ListSetCurSel(kItems, 0);
        ShowItem(*items.front());
    }
}

void PcbPrintDlg::ApplyLayerSet() {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    const int32_t row = ComboGetCurSelIndex(kLayerSets);
    if (layers == nullptr || row < 0) {
        return;
    }
    std::vector<int16_t> members;
    if (!layers->GetLayerSetLayers(row, members)) {
        ErrorBox(kButtonsOk, kMsgNoMemory, this);
        return;
    }
    if (members.empty()) {
        ErrorBox(kButtonsOk, kMsgEmptySet, this);
        FocusItem(kLayerSets);
        return;
    }
    // The selection is cleared first so that the set replaces it and is not added to it. The rows
    // do not move, so the layers keep their order in the list.
    ListSelectRange(kLayers, false, 0, ListGetCount(kLayers) - 1);
    for (int16_t number : members) {
        if (PcbLayer* layer = layers->GetPcbLayer(number)) {
            int32_t index = -1;
            // A member without a row in the list is passed over.
            if (ListFindExact(kLayers, -1, layer->GetNameString().c_str(), &index) && index >= 0) {
                ListSetSel(kLayers, true, index);
            }
        }
    }
    UpdateOrderButton();
}

void PcbPrintDlg::SetAllLayers(bool select) {
    ListSelectRange(kLayers, select, 0, ListGetCount(kLayers) - 1);
    std::vector<int32_t> numbers;
    if (select) {
        for (int32_t row = 0; row < ListGetCount(kLayers); ++row) {
            std::string name;
            ListGetTextString(kLayers, row, name);
            if (PcbLayer* layer = LayerNamed(name)) {
                numbers.push_back(layer->GetNumber());
            }
        }
    }
    // The working item's layer list follows at once, in row order, and becomes empty when
    // clearing. StoreItem reads the rows again in any case.
    working_->SetLayerList(numbers);
    UpdateOrderButton();
}

void PcbPrintDlg::OrderLayers() {
    std::vector<std::string> names;
    for (int32_t row = 0; row < ListGetCount(kLayers); ++row) {
        if (ListIsSelected(kLayers, row) > 0) {
            std::string name;
            ListGetTextString(kLayers, row, name);
            names.push_back(name);
        }
    }
    if (names.size() < 2) {
        return;
    }
    LayerOrderDlg order(names, this);
    // Any result but 1, or an order left as it was, keeps the list untouched.
    if (order.RunModal() != 1 || !order.IsChanged()) {
        return;
    }
    order.GetOrder(names);
    std::vector<int32_t> numbers;
    for (const std::string& name : names) {
        if (PcbLayer* layer = LayerNamed(name)) {
            numbers.push_back(layer->GetNumber());
        }
    }
    // Rebuilds the list with the reordered layers on top and selected. If rows A, B, C have A and
    // C selected and the new order is C, A, the rows become C, A, B.
    ShowLayers(numbers);
}

void PcbPrintDlg::PickRegion() {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    // Invalid input keeps the dialog open after its message, and no pick is requested.
    if (!StoreWorkItem()) {
        return;
    }
    // The dialog ends with the same result as OK, so this flag is what tells a region pick from an
    // ordinary close. The entered values wait in the manager's work item.
    mgr->regionPickRequested = 1;
    EndModal(1);
}

// Returns true only for OK and Cancel; the other commands are carried out here and return false.
bool PcbPrintDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    PcbPrintMgr* mgr = CurrentPrintMgr();
    if (mgr == nullptr) {
        return false;
    }
    switch (id) {
        case kAdd:
            StoreItem(false);
            return false;
        case kModify:
            StoreItem(true);
            return false;
        case kDelete:
            DeleteItem();
            return false;
        case kApplySet:
            ApplyLayerSet();
            return false;
        case kClearLayers:
        case kSelectLayers:
            SetAllLayers(id == kSelectLayers);
            return false;
        case kLayerOrder:
            OrderLayers();
            return false;
        case kItems:
            if (code == plat::kNotifyListSelChange) {
                OnItemSelected();
            }
            return false;
        case kLayers:
            UpdateOrderButton();
            return false;
        case kDrillSymbols:
        case kFitToPage:
        case kWholeExtents:
        case kNoVariant:
        case kVariant:
            UpdateDependents();
            return false;
        case kPickRegion:
            PickRegion();
            return false;
        // Both close the dialog in the same way. Items added, modified or deleted so far stay
        // changed after Cancel too, while edits not yet added or modified are dropped with
        // working_. The flag is cleared so that the close is not taken for a region pick.
        case plat::kIdOk:
        case plat::kIdCancel:
            mgr->regionPickRequested = 0;
            mgr->WriteMacro();
            EndModal(1);
            return true;
        default:
            return false;
    }
}
