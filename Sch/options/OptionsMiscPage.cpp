// The schematic miscellaneous options page.
#define ZASSERT_SOURCE "Sch/OptionsMiscPage"
#include "Sch/options/OptionsMiscPage.h"

#include <strings.h>

#include <algorithm>

#include "Sch/app/SchEnvironment.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/options/OptionsGenPage.h"
#include "Sch/options/SchDisplayMgr.h"
#include "Sch/options/SchOptionPageSupport.h"
#include "Sch/options/SchPrintDisplayMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/SetObj.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/variants/VariantsMgr.h"
#include "cmn/view/ACursor.h"
#include "cmn/view/APort.h"
#include "cmn/view/AView.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"
#include "platform/framework/ComboBox.h"
#include "platform/framework/Application.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/DocTemplate.h"

namespace {

// Edits display switches, cursor shape, text style override, point sizes and, in the print form,
// the assembly of variants to print, directly against the live settings in target_. OnInitDialog
// lays out and fills the controls and then records them in shown_. OnKillActive reads them again,
// checks any change and collects in refresh_ the objects a new point size affects. OnApply erases
// those, stores the values, refiles the objects and applies the style. Two values can change on
// opening alone: a style or variant name that the design no longer has is replaced in the
// settings.
constexpr int32_t kRefreshedSymbolKind = 35;
// The position of the objectTips entry in kSwitches; it must follow if that table is reordered.
constexpr size_t kMiscTipsSwitch = 1;
// Kept in the order of kCursorButtons: LoadValues and Store turn a button's position into a shape
// through this array.
constexpr std::array<int32_t, 3> kMiscCursorShapes = {kCursorShapeArrow, kCursorShapeSmallCross,
                                                  kCursorShapeLargeCross};
constexpr uint32_t kMiscStyleGroup[] = {4630, 4634, 4643, 4631, 4644, 4645, 4632, 4646, 4633};
constexpr uint32_t kMiscPrintOnly[] = {4489, 4683, 4684, 4685, 4593, 4688, 4689, 4690};
constexpr uint32_t kMiscPrintDisabled[] = {2274, 4672, 4673, 2597, 4091, 4240, 4241, 4242,
                                       4440, 4462, 4662, 4490, 4676};
// Each of these is also in the disabled list. They are still read and stored, so a hidden box
// carries its loaded value back to the settings.
constexpr uint32_t kMiscPrintHidden[] = {4440, 4462, 4490, 4662, 4676};
constexpr uint32_t kMiscNeverShown = 4440;

bool StyleOverrideOffered() {
    const SchEnvironment* environment = TheSchEnvironment();
    return environment != nullptr && environment->OffersStyleOverride();
}

bool ViewDrawsCursor() {
    return CurrentView != nullptr && CurrentView->appCursorOn;
}

// The match is exact, including case. First and Next keep their position in the style manager, so
// calling this from inside another loop over the same styles would disturb that loop.
bool IsDesignStyle(const std::string& name) {
    if (CurrentDesign == nullptr) {
        return false;
    }
    StyleMgr& styles = CurrentDesign->GetTextStyles();
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        if (style->GetNameString() == name) {
            return true;
        }
    }
    return false;
}

// Case is ignored, so "Rev A" and "REV A" count as the same variant and are no change.
bool SameVariantName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Whether a square of the size around the point lies strictly inside the workspace.
bool PointFitsWorkspace(const AppPoint& point, int32_t size, const AppRect& workspace) {
    // The 64-bit half makes the sums below 64-bit too, so they cannot wrap. The comparisons are
    // strict: with a left edge of 0 and a size of 100, a point at x 50 is refused and one at 51
    // passes.
    const int64_t half = size / 2;
    return workspace.left < point.x - half && workspace.bottom < point.y - half &&
           point.x + half < workspace.right && point.y + half < workspace.top;
}

}  // namespace

// The order matters beyond this table: Values keeps its switches by the same position, and
// OnDefaults and kMiscTipsSwitch name entries by number.
const std::array<OptionsMiscPage::Switch, 9> OptionsMiscPage::kSwitches = {{
    {4462, &SchDisplayMgr::scrollBars, true},
    {4676, &SchDisplayMgr::objectTips, true},
    {4490, &SchDisplayMgr::infoPointsShown, false},
    {4422, &SchDisplayMgr::thinLines, false},
    {4627, &SchDisplayMgr::fullTexts, false},
    {4439, &SchDisplayMgr::unconnectedEnds, false},
    {4488, &SchDisplayMgr::partSuffix, true},
    {4662, &SchDisplayMgr::storedSwitchC, true},
    {4440, &SchDisplayMgr::selectToolSwitch, false},
}};

// target_ is the live manager, not a copy, and is null when the manager is missing or of another
// class. The methods that read or write it test for that.
OptionsMiscPage::OptionsMiscPage(bool printForm)
    : APropertyPage(kTemplateId),
      print_(printForm),
      unitCode_(ConfiguredDisplayUnit()),
      target_(dynamic_cast<SchDisplayMgr*>(printForm ? ThePrintDisplayMgr : TheDisplayMgr)) {}

OptionsMiscPage::~OptionsMiscPage() {
    DestroyUnmapped();
}

namespace {

// The pointer leads into the design, so the same helper serves showing a size and storing it.
// Screen and print sizes are separate fields.
int32_t* DesignInfoSize(Design& design, bool print) {
    return print ? &design.infoPointPrintSize : &design.infoPointSize;
}

int32_t* DesignRefSize(Design& design, bool print) {
    return print ? &design.refPointPrintSize : &design.refPointSize;
}

}  // namespace

void OptionsMiscPage::LayOut() {
    if (!StyleOverrideOffered()) {
        for (uint32_t id : kMiscStyleGroup) {
            ShowItem(id, false);
        }
    }
    if (!print_) {
        for (uint32_t id : kMiscPrintOnly) {
            ShowItem(id, false);
        }
        // Object tips cannot be chosen while the view draws its own cursor.
        if (ViewDrawsCursor()) {
            EnableItem(kSwitches[kMiscTipsSwitch].box, false);
        }
    } else {
        for (uint32_t id : kMiscPrintDisabled) {
            EnableItem(id, false);
        }
        // Comes after the loop so that this box ends up enabled whatever the disabled list holds.
        EnableItem(kWireHighlight, true);
        for (uint32_t id : kMiscPrintHidden) {
            ShowItem(id, false);
        }
        // With both edits disabled the user cannot change the sizes in the print form, so
        // CheckPointsFit returns early and refresh_ stays empty there.
        EnableItem(kRefSize, false);
        EnableItem(kInfoSize, false);
    }
    ShowItem(kMiscNeverShown, false);
}

void OptionsMiscPage::FillStyles() {
    ComboReset(kStyleName);
    if (CurrentDesign == nullptr || target_ == nullptr) {
        return;
    }
    StyleMgr& styles = CurrentDesign->GetTextStyles();
    for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
        ComboAddString(kStyleName, style->GetNameString().c_str(), nullptr);
    }
    int32_t index = -1;
    // The position is looked up rather than counted while filling, so it is right even if the box
    // orders its entries itself.
    if (IsDesignStyle(target_->textStyleName) &&
        ComboFindExact(kStyleName, -1, target_->textStyleName.c_str(), &index)) {
        ComboSetCurSel(kStyleName, index);
    } else {
        // The stored style is gone from the design: the settings say so from now on.
        target_->textStyleName = kDefaultStyle;
    }
}

// Fills the variant list and selects the one named in the print settings. The choice between no
// variant and a variant, and which controls are enabled, follows from whether that name was found.
void OptionsMiscPage::SetUpVariants() {
    ComboReset(kVariants);
    VariantsMgr* variants = CurrentDesign != nullptr ? CurrentDesign->GetVariantsMgr() : nullptr;
    if (variants != nullptr && variants->GetVariantCount() > 0) {
        std::vector<AString> names;
        variants->GetVariantNames(names);
        for (const AString& name : names) {
            ComboAddString(kVariants, name.c_str(), nullptr);
        }
        // Selected even when no stored name matches, so that turning kVariant on later finds a
        // selection for ChosenVariant to return.
        ComboSetCurSel(kVariants, 0);
    }
    const int32_t count = ComboGetCount(kVariants);
    std::string name = target_ != nullptr ? target_->GetVariantName() : std::string();
    // Mode 1 is used without settings, the same fallback as in ChosenMode.
    const int32_t mode = target_ != nullptr ? target_->GetVariantMode() : 1;
    bool matched = false;
    if (count > 0 && !name.empty()) {
        for (int32_t i = 0; i < count && !matched; ++i) {
            std::string text(256, '\0');
            int32_t length = 0;
            ComboGetItemText(kVariants, i, text.data(), static_cast<int32_t>(text.size()), &length);
            // Brings the reported length into 0 to 255: 300 becomes 255, and -1 becomes 0. Without
            // the inner max, -1 would turn into a huge unsigned number and leave 255 zero
            // characters.
            text.resize(std::min<size_t>(static_cast<size_t>(std::max(length, 0)), 255));
            if (strncasecmp(text.c_str(), name.c_str(), name.size()) == 0) {
                ComboSetCurSel(kVariants, i);
                matched = true;
            }
        }
    }
    if (!matched && !name.empty() && target_ != nullptr) {
        // Emptied at once: it holds whatever ends the sheet.
        target_->SetVariantName(std::string());
    }
    EnableItem(kNoVariant, true);
    // A variant can be chosen as soon as the list has an entry, but the list and the modes open
    // only for a matched name; EnableVariantControls opens them when the user selects kVariant.
    EnableItem(kVariant, count > 0);
    EnableItem(kVariants, matched);
    for (uint32_t id : kModeButtons) {
        EnableItem(id, matched);
    }
    CheckButton(kNoVariant, !matched);
    CheckButton(kVariant, matched);
    for (size_t i = 0; i < kModeButtons.size(); ++i) {
        CheckButton(kModeButtons[i], mode == static_cast<int32_t>(i));
    }
}

void OptionsMiscPage::LoadValues() {
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr && target_ != nullptr);
    if (design != nullptr) {
        SetItemText(kRefSize, UnitsToCString(*DesignRefSize(*design, print_), unitCode_, false).c_str());
        SetItemText(kInfoSize,
                    UnitsToCString(*DesignInfoSize(*design, print_), unitCode_, false).c_str());
    }
    if (!print_) {
        const int32_t shape = GetCursorShape();
        // A shape not in the array gives the position past its end, 3, so none of the first three
        // buttons is checked.
        const auto found = std::find(kMiscCursorShapes.begin(), kMiscCursorShapes.end(), shape);
        for (size_t i = 0; i < kCursorButtons.size(); ++i) {
            CheckButton(kCursorButtons[i], found - kMiscCursorShapes.begin() == static_cast<long>(i));
        }
    }
    if (target_ == nullptr) {
        return;
    }
    for (const Switch& entry : kSwitches) {
        // The flag is a pointer to member, so one loop reads all nine switches from the settings;
        // Store writes them back in the same way.
        CheckButton(entry.box, target_->*entry.flag != 0);
    }
    CheckButton(kWireHighlight,
                print_ && StyleOverrideOffered() && target_->printHighlights != 0);
    CheckButton(kStyleOn, target_->switchB != 0);
    if (StyleOverrideOffered()) {
        FillStyles();
    }
    SetItemText(kStyleOffsetX, UnitsToCString(target_->lengthPair[0], unitCode_, false).c_str());
    SetItemText(kStyleOffsetY, UnitsToCString(target_->lengthPair[1], unitCode_, false).c_str());
}

// The order counts: EnableStyleControls reads the box that LoadValues sets, and the snapshot comes
// last so that it holds the finished controls. Comparing control contents with control contents
// means that rounding in the shown lengths is not taken for a change by the user.
bool OptionsMiscPage::OnInitDialog() {
    const bool result = plat::PropertyPage::OnInitDialog();
    LayOut();
    LoadValues();
    if (print_) {
        SetUpVariants();
    }
    EnableStyleControls();
    shown_ = ReadValues();
    return result;
}

// Lengths are kept as text and not parsed here; CheckSizes judges them, and Store and ApplyStyle
// parse them again.
OptionsMiscPage::Values OptionsMiscPage::ReadValues() const {
    Values values;
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        values.switches[i] = IsButtonChecked(kSwitches[i].box) == 1;
    }
    for (size_t i = 0; i < kCursorButtons.size(); ++i) {
        if (IsButtonChecked(kCursorButtons[i]) == 1) {
            values.cursor = static_cast<int32_t>(i);
        }
    }
    values.wireHighlight = IsButtonChecked(kWireHighlight) == 1;
    values.styleOn = IsButtonChecked(kStyleOn) == 1;
    int32_t index = -1;
    // -1 means that no style is selected, which still compares correctly with the snapshot.
    values.styleIndex = ComboGetCurSel(kStyleName, &index) ? index : -1;
    values.offsetX = GetItemText(kStyleOffsetX);
    values.offsetY = GetItemText(kStyleOffsetY);
    values.infoSize = GetItemText(kInfoSize);
    values.refSize = GetItemText(kRefSize);
    return values;
}

void OptionsMiscPage::EnableStyleControls() {
    const bool on = IsButtonChecked(kStyleOn) == 1;
    for (uint32_t id : {kStyleName, kStyleOffsetX, kStyleOffsetY}) {
        EnableItem(id, on);
    }
}

// Follows the state of kVariant, so OnDefaults must set both variant buttons before calling it.
void OptionsMiscPage::EnableVariantControls() {
    const bool on = IsButtonChecked(kVariant) == 1;
    EnableItem(kVariants, on);
    for (uint32_t id : kModeButtons) {
        EnableItem(id, on);
    }
}

// Changes only controls; the settings follow in Store and ApplyStyle. Entries 2 and 7 of
// kSwitches, the cursor buttons and the two point sizes are not in the defaults and keep what they
// show.
void OptionsMiscPage::OnDefaults() {
    const std::pair<size_t, bool> defaults[] = {{3, false}, {4, false}, {0, true}, {8, false},
                                                {1, true},  {5, false}, {6, true}};
    for (const auto& [index, on] : defaults) {
        CheckButton(kSwitches[index].box, on);
    }
    CheckButton(kWireHighlight, false);
    CheckButton(kStyleOn, false);
    ComboSetCurSel(kStyleName, 0);
    SetItemText(kStyleOffsetX, "0.0");
    SetItemText(kStyleOffsetY, "0.0");
    EnableStyleControls();
    CheckButton(kNoVariant, true);
    CheckButton(kVariant, false);
    EnableVariantControls();
}

int64_t OptionsMiscPage::OnCommand(uint32_t id, int32_t code, int64_t extra) {
    if (code == plat::kNotifyClicked) {
        if (id == kStyleOn) {
            EnableStyleControls();
            return 1;
        }
        if (std::find(kCursorButtons.begin(), kCursorButtons.end(), id) != kCursorButtons.end()) {
            // The click only updates the tips box according to the current view; the shape itself
            // is set in Store.
            if (ViewDrawsCursor()) {
                EnableItem(kSwitches[kMiscTipsSwitch].box, false);
            }
            return 1;
        }
        if (id == kNoVariant || id == kVariant) {
            EnableVariantControls();
            return 1;
        }
        if (id == kDefaults) {
            OnDefaults();
            return 1;
        }
    }
    return plat::PropertyPage::OnCommand(id, code, extra);
}

// An empty name stands for no variant, both in the comparison in OnKillActive and in the stored
// setting.
std::string OptionsMiscPage::ChosenVariant() const {
    if (IsButtonChecked(kVariant) != 1) {
        return std::string();
    }
    int32_t index = -1;
    ZASSERT(ComboGetCurSel(kVariants, &index) && index >= 0);
    return ComboGetCurSelText(kVariants);
}

int32_t OptionsMiscPage::ChosenMode() const {
    for (size_t i = 0; i < kModeButtons.size(); ++i) {
        if (IsButtonChecked(kModeButtons[i]) == 1) {
            return static_cast<int32_t>(i);
        }
    }
    return 1;
}

// Stops at the first bad value, with offsets before sizes and the info size before the reference
// size. Offsets need only be readable as lengths and are checked even while the style override is
// off; the sizes must also lie within kMinSize and kMaxSize, both included.
bool OptionsMiscPage::CheckSizes(const Values& values) {
    for (uint32_t id : {kStyleOffsetX, kStyleOffsetY}) {
        int32_t offset = 0;
        if (!TextToUnits(GetItemText(id).c_str(), &offset, unitCode_)) {
            ErrorBox(kButtonsOk, kMsgBadLength, this);
            FocusItem(id);
            return false;
        }
    }
    Design* design = CurrentDesign;
    const struct {
        // A reference into values, which outlives this table, so the strings are not copied.
        const std::string& text;
        uint32_t edit;
        uint32_t message;
        int32_t stored;
    } sizes[] = {
        {values.infoSize, kInfoSize, kMsgInfoRange,
         design != nullptr ? *DesignInfoSize(*design, print_) : 0},
        {values.refSize, kRefSize, kMsgRefRange, design != nullptr ? *DesignRefSize(*design, print_) : 0},
    };
    for (const auto& size : sizes) {
        int32_t value = 0;
        if (TextToUnits(size.text.c_str(), &value, unitCode_) && value >= kMinSize &&
            value <= kMaxSize) {
            continue;
        }
        ErrorBox(kButtonsOk, size.message, this, UnitsToCString(kMinSize, unitCode_, false),
                 UnitsToCString(kMaxSize, unitCode_, false));
        // The stored size replaces the refused text, so the edit is left with a value from the
        // design. A bad offset, by contrast, keeps its text for correction.
        SetItemText(size.edit, UnitsToCString(size.stored, unitCode_, false).c_str());
        FocusItem(size.edit);
        return false;
    }
    return true;
}

// Checks every info and reference point against its own new size and collects the objects to
// refresh on the way. It must run after CheckSizes, because the results of the two conversions
// below are not tested.
bool OptionsMiscPage::CheckPointsFit(const Values& values) {
    // Leaving here keeps refresh_ empty, which agrees with OnApply: it erases and refiles only
    // when one of these texts differs.
    if (values.infoSize == shown_.infoSize && values.refSize == shown_.refSize) {
        return true;
    }
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = design != nullptr ? design->GetSheetMgr() : nullptr;
    if (sheets == nullptr) {
        return true;
    }
    int32_t infoSize = 0;
    int32_t refSize = 0;
    TextToUnits(values.infoSize.c_str(), &infoSize, unitCode_);
    TextToUnits(values.refSize.c_str(), &refSize, unitCode_);
    const AppRect& workspace = sheets->GetWorkspace();
    // Holds the message of the first failure and also serves as the stop mark: 0 means that all
    // points so far fit. The walk cannot be broken off, so later objects return at once.
    uint32_t failure = 0;
    for (Layer* layer : sheets->GetLayers()) {
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr || failure != 0) {
            continue;
        }
        index->GetTree().ForEachObject([&](DrawObj* object) {
            if (failure != 0) {
                return;
            }
            const int32_t kind = object->GetKind();
            // Objects of this kind are refreshed without a fit check, since the check covers only
            // the points.
            if (kind == kRefreshedSymbolKind) {
                refresh_.push_back(object);
                return;
            }
            if (kind != ObjKind::kInfoPoint && kind != ObjKind::kRefPoint) {
                return;
            }
            const auto* point = dynamic_cast<const VPointObj*>(object);
            if (point == nullptr) {
                return;
            }
            const bool info = kind == ObjKind::kInfoPoint;
            if (!PointFitsWorkspace(point->GetPoint(), info ? infoSize : refSize, workspace)) {
                failure = info ? kMsgInfoOutside : kMsgRefOutside;
                return;
            }
            refresh_.push_back(object);
        });
    }
    if (failure != 0) {
        ErrorBox(kButtonsOk, failure, this);
        // The message number tells which of the two sizes failed, and so which edit gets the
        // focus.
        FocusItem(failure == kMsgInfoOutside ? kInfoSize : kRefSize);
        return false;
    }
    return true;
}

bool OptionsMiscPage::OnKillActive() {
    // Emptied on each pass, since CheckPointsFit only appends; a refused attempt would otherwise
    // leave its objects in the list twice.
    refresh_.clear();
    const Values values = ReadValues();
    // The variant and its mode are not part of Values, so the print form compares them with the
    // settings separately. Without settings the print form counts as changed.
    const bool sameVariant = !print_ || (target_ != nullptr &&
                                         SameVariantName(ChosenVariant(), target_->GetVariantName()) &&
                                         ChosenMode() == target_->GetVariantMode());
    if (values == shown_ && sameVariant) {
        return true;
    }
    ClearCurrentSelection();
    // The order is needed: CheckPointsFit uses sizes that CheckSizes has found readable and in
    // range.
    return CheckSizes(values) && CheckPointsFit(values);
}

// Writes everything except the style override, which ApplyStyle handles because it may also reach
// the print settings.
void OptionsMiscPage::Store(const Values& values) {
    if (target_ == nullptr) {
        return;
    }
    // A negative cursor means that no button was checked, and the current shape stays.
    if (!print_ && values.cursor >= 0) {
        SetCursorShape(kMiscCursorShapes[static_cast<size_t>(values.cursor)], CurrentView);
    }
    for (size_t i = 0; i < kSwitches.size(); ++i) {
        target_->*kSwitches[i].flag = values.switches[i] ? 1 : 0;
    }
    // The condition groups as print_ and the box together, so the screen form stores 0.
    target_->printHighlights = print_ && values.wireHighlight ? 1 : 0;
    if (!print_) {
        SetShowsPartSuffix(target_->partSuffix != 0);
    }
    if (Design* design = CurrentDesign) {
        int32_t size = 0;
        // A text that does not parse leaves the design's size as it was.
        if (TextToUnits(values.infoSize.c_str(), &size, unitCode_)) {
            *DesignInfoSize(*design, print_) = size;
        }
        if (TextToUnits(values.refSize.c_str(), &size, unitCode_)) {
            *DesignRefSize(*design, print_) = size;
        }
    }
    if (print_) {
        target_->SetVariantName(ChosenVariant());
        target_->SetVariantMode(ChosenMode());
    }
    target_->SetModified();
}

bool OptionsMiscPage::OnApply() {
    const Values values = ReadValues();
    const bool sizesChanged = values.infoSize != shown_.infoSize || values.refSize != shown_.refSize;
    const int32_t shownSheet = CurrentSheetNumber();
    const bool drawing = CurrentPort != nullptr && CurrentPort->BeginDraw();
    // Erasing comes before Store because Store replaces the sizes the objects were drawn with.
    // Objects on other sheets are skipped here but still go to RefileObjects.
    if (drawing && sizesChanged) {
        for (DrawObj* object : refresh_) {
            if (object->GetLayer() == shownSheet) {
                object->Erase();
            }
        }
    }
    Store(values);
    if (sizesChanged) {
        RefileObjects(refresh_, shownSheet, drawing);
    }
    ApplyStyle(values);
    // The selection frame is updated after the sizes and the style are in place, and still before
    // EndDraw closes the drawing.
    if (Tool* tool = ActiveSelectTool()) {
        GetDesignHooks().UpdateSelectionFrame(tool);
    }
    if (drawing) {
        CurrentPort->EndDraw();
    }
    return plat::PropertyPage::OnApply();
}

// Writes only what differs from shown_. If the user changes just the X offset on the screen form,
// the print settings get that offset and keep their own Y offset, style and switch.
void OptionsMiscPage::ApplyStyle(const Values& values) {
    if (target_ == nullptr) {
        return;
    }
    // The screen form's override reaches the print settings too; the print form's stays there.
    SchDisplayMgr* print = print_ ? nullptr : dynamic_cast<SchDisplayMgr*>(ThePrintDisplayMgr);
    auto both = [&](auto&& apply) {
        apply(*target_);
        // Skips the second call when both names lead to the same manager.
        if (print != nullptr && print != target_) {
            apply(*print);
        }
    };
    if (values.styleIndex != shown_.styleIndex) {
        const std::string chosen = ComboGetCurSelText(kStyleName);
        // A selection that is not a style of the design, including an empty one, is stored as the
        // default style.
        const std::string name = IsDesignStyle(chosen) ? chosen : std::string(kDefaultStyle);
        both([&](SchDisplayMgr& settings) { settings.textStyleName = name; });
    }
    if (values.styleOn != shown_.styleOn) {
        both([&](SchDisplayMgr& settings) { settings.switchB = values.styleOn ? 1 : 0; });
    }
    const std::pair<const std::string*, const std::string*> offsets[] = {
        {&values.offsetX, &shown_.offsetX}, {&values.offsetY, &shown_.offsetY}};
    for (size_t i = 0; i < 2; ++i) {
        int32_t offset = 0;
        // An offset is written only when its text changed and can be read; otherwise both managers
        // keep their value.
        if (*offsets[i].first != *offsets[i].second &&
            TextToUnits(offsets[i].first->c_str(), &offset, unitCode_)) {
            both([&](SchDisplayMgr& settings) { settings.lengthPair[i] = offset; });
        }
    }
    if (values.styleIndex != shown_.styleIndex || values.styleOn != shown_.styleOn) {
        RefreshOpenSchematics();
    }
}

void OptionsMiscPage::RefreshOpenSchematics() {
    // The sheet connectors of every open schematic lay out their cross references again in the
    // style, and each selection frame is made again around the texts.
    plat::Application* app = plat::TheApplication();
    if (app == nullptr) {
        return;
    }
    for (const auto& docTemplate : app->DocTemplates()) {
        for (const auto& document : docTemplate->Documents()) {
            // Documents of other kinds give null and are passed over.
            auto* design = dynamic_cast<SchDesign*>(document.get());
            if (design == nullptr) {
                continue;
            }
            Design* previous = CurrentDesign;
            // The updates below run with this document's design as the current one. It is put back
            // after each document, so an exit added in between must restore it too, or the program
            // would go on working with another design.
            CurrentDesign = design;
            if (SchNetMgr* nets = design->GetSchNetMgr()) {
                nets->UpdateSheetConnectors();
            }
            if (SelectTool* select = SelectToolOf(design)) {
                GetDesignHooks().UpdateSelectionFrame(select);
            }
            CurrentDesign = previous;
        }
    }
}
