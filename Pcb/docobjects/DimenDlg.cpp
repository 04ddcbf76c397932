// The dimension dialog: its controls filled from the template, then locked for viewing.
#include "Pcb/docobjects/DimenDlg.h"

#include <string>
#include <vector>

#include "Pcb/docobjects/PcbDimen.h"
#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/dialogs/TitleTipComboBox.h"
#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Shows one dimension's settings in a modal dialog. OnInitControls works in one pass: it refills
// the lists, writes the template's values into the controls, then greys items that do not suit the
// dimension's kind, its dialog flags or missing points. LockDown comes last and disables the items
// it names or makes them read-only. The template is only read; its style index, arrow sizes and
// line width are copied into members, and the style helpers work from the copied index.
constexpr uint32_t kFirstKindName = 2262;
constexpr int32_t kLeaderTextLimit = 499;
constexpr int32_t kMaxPrecision = 6;
// The display-units values as the box lists them.
constexpr const char* kDisplayUnitNames[] = {"in",       "mil",      "mm",      "cm",
                                             "cm [in]",  "cm [mil]", "in [cm]", "in [mm]",
                                             "mil [cm]", "mil [mm]", "mm [in]", "mm [mil]"};

// The mixed value is tested first, so that it gives the button's third state, 2, instead of
// counting as on. Otherwise 0 gives 0 and 1 gives 1.
int32_t CheckState(uint8_t value) {
    return value == PcbDimension::kMixedFlag ? 2 : (value != 0 ? 1 : 0);
}

std::string DisplayLength(int32_t value, bool withSuffix) {
    return UnitsToCString(value, kUnitDisplay, withSuffix);
}

}  // namespace

DimensionDlg::DimensionDlg(PcbDimension* dimension, plat::Window* parent)
    : ADialog(kTemplateId, parent), lineWidth(MilsToUnits(1)), template_(dimension) {
    ZASSERT(dimension != nullptr);
}

DimensionDlg::~DimensionDlg() = default;

// Gives the unit that leads in the matching entry of kDisplayUnitNames: 4, listed as cm [in],
// gives centimetres and 8, mil [cm], gives mils. The cases must follow the order of that table.
// The value -1, which selects no entry in the box, counts as mils.
int32_t DimensionDlg::PrimaryUnit(int32_t displayUnits) {
    switch (displayUnits) {
        case -1:
        case 1:
        case 8:
        case 9:
            return kUnitMil;
        case 2:
        case 10:
        case 11:
            return kUnitMm;
        case 3:
        case 4:
        case 5:
            return kUnitCm;
        case 0:
        case 6:
        case 7:
            return kUnitInch;
        default:
            ZASSERT_FAILED();
            return kUnitMil;
    }
}

// Lists the layers of the dimension layer set that the board really has; a number without a layer
// is asserted and skipped. If the template's layer is not among them, nothing is selected here.
void DimensionDlg::FillLayers() {
    ComboReset(kLayer);
    Design* design = CurrentDesign;
    LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    std::vector<int32_t> numbers;
    GetBoardDocHooks().GetLayerSetLayers(kDimensionLayerSet, numbers);
    for (int32_t number : numbers) {
        if (layers->GetLayer(number) == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        std::string name = layers->GetLayerName(number);
        if (name.size() > 31) {
            name.resize(31);
        }
        int32_t index = -1;
        ComboAddString(kLayer, name.c_str(), &index);
        if (number == template_->GetLayer()) {
            ComboSetCurSel(kLayer, index);
        }
    }
}

void DimensionDlg::FillPoints() {
    ListReset(kPoints);
    // Points keep the template's order, and each coordinate is cut to 49 characters, without a
    // unit suffix.
    for (const AppPoint& p : template_->GetPointList()) {
        std::string x = DisplayLength(p.x, false).substr(0, 49);
        std::string y = DisplayLength(p.y, false).substr(0, 49);
        const std::string line = x + ", " + y;
        ListAddString(kPoints, line.c_str(), nullptr);
    }
}

// A negative index is turned away before the cast, since -1 would become 65535 as an unsigned
// 16-bit value. The dynamic_cast covers both a missing style and one of another type.
bool DimensionDlg::TextStyleShowsTrueType() const {
    Design* design = CurrentDesign;
    if (design == nullptr || textStyleIndex < 0) {
        return false;
    }
    const auto* style = dynamic_cast<const TextStyle*>(
        design->GetTextStyles().GetByIndex(static_cast<uint16_t>(textStyleIndex)));
    return style != nullptr && style->IsTrueTypeShown();
}

// A negative index means there is no text, so no style is looked up.
void DimensionDlg::ShowTextStyleName() {
    const std::string name = textStyleIndex < 0 ? "No Text" : TextStyleName(textStyleIndex, 63);
    SetItemText(kTextStyleName, name.c_str());
}

bool DimensionDlg::OnInitControls() {
    if (template_ == nullptr) {
        return true;
    }
    const PcbDimension& t = *template_;
    const int32_t kind = t.GetDimensionKind();
    TitleTipComboBox::Attach(*this, kLayer);
    std::string kindName;
    // The names lie in the string resources in kind order, so kind 0 loads 2262 and kind 1 loads
    // 2263. A kind outside the range leaves the name empty.
    if (kind >= 0 && kind <= Dimension::kLastKind) {
        kindName = LoadResString(kFirstKindName + static_cast<uint32_t>(kind));
        ZASSERT(!kindName.empty());
    }
    SetItemText(kKindName, kindName.c_str());
    FillLayers();

    ComboReset(kPrecision);
    for (int32_t p = 0; p <= kMaxPrecision; ++p) {
        ComboAddString(kPrecision, std::to_string(p).c_str(), nullptr);
    }
    // Entry p stands at index p, so the value serves as its own index; a precision above 6 selects
    // nothing.
    if (t.precision <= kMaxPrecision) {
        ComboSetCurSel(kPrecision, t.precision);
    }
    EnableItem(kPrecision, t.dialogFlags[PcbDimension::kFlagPrecision] != 0);

    const bool leader = kind == Dimension::kLeader;
    const bool pointsMissing = t.dialogFlags[PcbDimension::kFlagPointsMissing] != 0;
    // A leader swaps the unit, zero, associative and diameter items for its text field. The other
    // branch sets the visibility of the same items the opposite way, so the two lists must stay in
    // step.
    if (leader) {
        SetItemText(kLeaderSize, DisplayLength(t.leaderSize, true).c_str());
        for (const uint32_t id :
             {kShowUnits, kSuppressLeading, kSuppressTrailing, kAssociative, kDiameterSymbol}) {
            ShowItem(id, false);
        }
        ShowItem(kLeaderTextLabel, true);
        ShowItem(kLeaderText, true);
        EditLimitText(kLeaderText, kLeaderTextLimit);
        SetItemText(kLeaderText, t.templateLeaderText.substr(0, kLeaderTextLimit).c_str());
        EnableItem(kLeaderText, !pointsMissing);
    } else {
        for (const uint32_t id :
             {kShowUnits, kSuppressLeading, kSuppressTrailing, kAssociative, kDiameterSymbol}) {
            ShowItem(id, true);
        }
        ShowItem(kLeaderTextLabel, false);
        ShowItem(kLeaderText, false);
    }
    // An extension above 2000 mil, which is 5080000 units at 2540 a mil, is not shown.
    if (kind == Dimension::kCenterMark && t.centerMarkExtension <= MilsToUnits(2000)) {
        SetItemText(kCenterMarkExtension, DisplayLength(t.centerMarkExtension, true).c_str());
    }

    arrowLength = t.arrowLength;
    arrowWidth = t.arrowWidth;
    // Zero counts as an arrow size and is shown, while a negative value leaves the field blank.
    // The line width further down differs: there zero stays blank too.
    if (arrowLength >= 0) {
        SetItemText(kArrowLength, DisplayLength(arrowLength, true).c_str());
    }
    if (arrowWidth >= 0) {
        SetItemText(kArrowWidth, DisplayLength(arrowWidth, true).c_str());
    }
    if (kind == Dimension::kCenterMark || kind == Dimension::kDatum) {
        for (const uint32_t id : {3318u, 3319u, 3320u, kArrowLength, kArrowWidth}) {
            EnableItem(id, false);
        }
    }

    ComboReset(kDisplayUnits);
    for (const char* name : kDisplayUnitNames) {
        ComboAddString(kDisplayUnits, name, nullptr);
    }
    if (t.displayUnits >= 0 && t.displayUnits <= 11) {
        ComboSetCurSel(kDisplayUnits, t.displayUnits);
    }
    EnableItem(kDisplayUnits, t.dialogFlags[PcbDimension::kFlagUnits] != 0);
    // Set before the tolerances because they are written in this unit: display units 10, mm [in],
    // shows them in millimetres.
    primaryUnit = PrimaryUnit(t.displayUnits);
    if (t.plusTolerance >= 0) {
        SetItemText(kPlusTolerance, UnitsToCString(t.plusTolerance, primaryUnit, true).c_str());
    }
    if (t.minusTolerance >= 0) {
        SetItemText(kMinusTolerance, UnitsToCString(t.minusTolerance, primaryUnit, true).c_str());
    }
    SetButtonState(kShowTolerance, CheckState(t.showTolerance));

    // The box is ticked exactly when it is enabled here: for a kind other than leader with an id
    // other than -1.
    const bool associative = !leader && t.dimensionId != -1;
    CheckButton(kAssociative, associative);
    EnableItem(kAssociative, associative);

    const bool valueSettings = t.dialogFlags[PcbDimension::kFlagUnits] != 0;
    SetButtonState(kShowUnits, CheckState(t.showUnits));
    SetButtonState(kSuppressLeading, CheckState(t.suppressLeadingZeros));
    SetButtonState(kSuppressTrailing, CheckState(t.suppressTrailingZeros));
    if (!valueSettings) {
        for (const uint32_t id : {kShowUnits, kSuppressLeading, kSuppressTrailing}) {
            EnableItem(id, false);
        }
    }
    if (kind == Dimension::kDiameter) {
        SetButtonState(kDiameterSymbol, CheckState(t.showDiameterSymbol));
    }

    FillPoints();
    textStyleIndex = t.textStyleIndex;
    ShowTextStyleName();
    lineWidth = t.lineWidth;
    if (lineWidth > 0) {
        SetItemText(kLineWidth, DisplayLength(lineWidth, true).c_str());
    }
    // One of these conditions is enough to fix the style. The empty test must stand before
    // front(), which is undefined on an empty list.
    const bool styleFixed = textStyleIndex < 0 || t.GetFlipped() != 0 || t.rotation != 0 ||
                            t.GetPointList().empty() ||
                            t.referencePoint != t.GetPointList().front();
    if (styleFixed) {
        for (const uint32_t id : {kTextStyleLabel, kTextStyleButton, kTextStyleName}) {
            EnableItem(id, false);
        }
    }

    EditSetReadOnly(kKindName, true);
    EditSetReadOnly(kLeaderSize, !(leader && !pointsMissing));
    EditSetReadOnly(kCenterMarkExtension, !(kind == Dimension::kCenterMark && !pointsMissing));
    // TextStyleShowsTrueType reads the member textStyleIndex, so this has to come after the index
    // is copied from the template.
    if (kind != Dimension::kDiameter || pointsMissing || TextStyleShowsTrueType()) {
        EnableItem(kDiameterSymbol, false);
    }
    if (!associative) {
        EnableItem(kAssociative, false);
    }
    if (t.dialogFlags[PcbDimension::kFlagTolerances] == 0) {
        // Relies on the ids 3305 to 3310 staying consecutive; an item numbered outside that run is
        // not reached.
        for (uint32_t id = 3305; id <= 3310; ++id) {
            EnableItem(id, false);
        }
    }
    if (pointsMissing) {
        for (uint32_t id = 3305; id <= 3310; ++id) {
            EnableItem(id, false);
        }
        for (const uint32_t id : {kAssociative, 3318u, 3319u, kArrowLength, 3320u, kArrowWidth,
                                  kShowUnits, kSuppressLeading, kSuppressTrailing}) {
            EnableItem(id, false);
        }
    }
    // Has to come after the lines above, which enable items such as precision and display units
    // from the dialog flags and would undo the lock.
    LockDown();
    return true;
}

// Works the same for each kind and flag setting. Nothing here enables an item, so those greyed
// earlier stay grey. The edit fields become read-only instead of disabled.
void DimensionDlg::LockDown() {
    for (const uint32_t id : {kLineWidthButton, kTextStyleButton}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    for (const uint32_t id : {kDisplayUnits, kLayer, kPrecision}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : {kKindName, kLeaderSize, kCenterMarkExtension, kArrowLength,
                              kArrowWidth, kPlusTolerance, kMinusTolerance}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : {kShowUnits, kDiameterSymbol, kAssociative, kShowTolerance,
                              kSuppressLeading, kSuppressTrailing}) {
        EnableItem(id, false);
    }
    ShowCloseButtonOnly();
}

// OK and Cancel both close the dialog with result 0, so the result does not tell them apart.
bool DimensionDlg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        EndModal(0);
        return true;
    }
    if (id == kTextStyleButton) {
        // The choice is read back from the design's current text style once the dialog returns;
        // without a design the old index stays.
        GetTextHooks().RunCurrentTextStyleDialog();
        if (Design* design = CurrentDesign) {
            textStyleIndex = design->GetTextStyles().GetCurrentIndex();
        }
        ShowTextStyleName();
        if (template_ != nullptr && template_->GetDimensionKind() == Dimension::kDiameter &&
            TextStyleShowsTrueType()) {
            EnableItem(kDiameterSymbol, false);
        }
        return true;
    }
    return false;
}
