// The pattern page.
#include "Pcb/dialogs/PattPsPg.h"

#include <filesystem>
#include <set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbLib3.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/LocIter.h"
#include "cmn/dialogs/AViewer.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Fills a property page from the first pattern of patterns_ and writes the page back to it on
// leaving. OnInitPage runs FillSingle or FillSeveral and then LockDown; OnLeavePage runs
// StoreSingle or StoreSeveral. The store step runs although the page is locked, so each fill
// mapping and its store mapping must be inverse, or viewing a pattern would change it. In single
// mode the page also holds a clone of the component and a preview clone of the pattern, which
// AViewer draws through OnViewerFit and OnViewerDraw.
constexpr uint32_t kSeveralValues = 2037;
constexpr uint32_t kOneTitle = 2422;
constexpr uint32_t kSeveralTitle = 2423;
constexpr uint32_t kEmptyType = 5559;
constexpr uint32_t kPatternCannotOpen = 5139;
constexpr uint32_t kPlaceholderName = 2814;

// Control ids that FillSeveral disables. 2797, 2802 and 2803 are the labels of the text style
// combos in FillTextStyles, and 2792 is disabled together with kSide in FillSingle.
constexpr uint32_t kSeveralDisabled[] = {2798, 2805, 2806, 2800, 2789, 2796, 3057, 2794, 2792,
                                         2802, 2047, 2797, 2045, 2803, 2048, 2804, 2801};
// Disabled by LockDown in both modes, after the fill step has run.
constexpr uint32_t kLocked[] = {2046, 2044, 2052, 2045, 2048, 2047, 2049,
                                2051, 2050, 3057, 3058};

// Uses the configured display unit, so one stored coordinate can read differently under another
// setting.
std::string Length(int32_t value) {
    char text[64] = "";
    UnitsToText(value, text, sizeof text, ConfiguredDisplayUnit(), true);
    return text;
}

// The attribute text, empty when it is the several-values text.
std::string Shown(const Attr* a) {
    if (a == nullptr) {
        return {};
    }
    const std::string value = a->GetValue();
    // The comparison is by text, so an attribute that really holds this text shows empty as well.
    return value == LoadResString(kSeveralValues) ? std::string() : value;
}

// The three-state check as a visibility (0, 1, 2) or a right-reading option (0, 1, -1).
int32_t RightReadingOf(int32_t check) {
    // The inverse of ShowRightReading: a mixed check of 2 becomes -1, while 0 and 1 stay.
    return check == 2 ? -1 : check;
}

}  // namespace

PatternPropertyPage::PatternPropertyPage(MorvelPropertySheet* sheet,
                                         const std::vector<Pattern*>& patterns, bool single)
    : MorvelPropertyPage(sheet), patterns_(patterns), single_(single) {}

PatternPropertyPage::~PatternPropertyPage() = default;

// Stops at the first empty slot instead of skipping it, so row and slot numbers stay in step for
// the selection of librarySlot_.
void PatternPropertyPage::FillLibraries() {
    ComboReset(kLibrary);
    ComponentLibraries& libraries = GetComponentLibraries();
    for (int32_t slot = 0; slot < ComponentLibraries::kSlots; ++slot) {
        const std::string path = libraries.GetPath(slot);
        if (path.empty()) {
            break;
        }
        ComboAddString(kLibrary, std::filesystem::path(path).filename().string().c_str(), nullptr);
    }
    ComboSetCurSel(kLibrary, librarySlot_);
}

// Fills the type and pattern name combos from the components in use on the board. The set removes
// repeated indexes, so ten patterns of one component give one type row.
void PatternPropertyPage::FillUsedComponents(const Pattern& p) {
    ComboReset(kType);
    ComboReset(kPatternName);
    // The components of the patterns on the board, by index.
    std::set<int16_t> used;
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(0) : nullptr;
    if (multi != nullptr && multi->GetLocator() != nullptr) {
        // The zero ends the list of kinds.
        static const int32_t kPatterns[] = {ObjKind::kPattern, 0};
        LocIter it(multi->GetLocator());
        for (DrawObj* obj = it.StartAll(kPatterns); obj != nullptr; obj = it.Next()) {
            used.insert(static_cast<Pattern*>(obj)->GetComponentIndex());
        }
    }
    std::set<std::string> patternNames;
    for (const int16_t index : used) {
        // Indexes of 0 and below name no library component and are skipped without a lookup.
        const Cmponent* c = index > 0 ? GetBoardComponentHooks().GetLibComponent(index) : nullptr;
        if (c == nullptr) {
            continue;
        }
        const std::string name = c->GetNameString();
        // A component whose name is empty or starts with '[' gets no type row, but its attached
        // pattern name is still listed.
        if (!name.empty() && name[0] != '[') {
            ComboAddString(kType, name.c_str(), nullptr);
        }
        const std::string attached = c->GetAttachedPatternNameString();
        // Several components can share a pattern; insert reports true just the first time, which
        // keeps the names unique.
        if (patternNames.insert(attached).second) {
            ComboAddString(kPatternName, attached.c_str(), nullptr);
        }
    }
    SetItemText(kPatternName, p.GetPatternNameString().c_str());
}

// Builds an upright, unflipped clone of the pattern for the viewer, leaving the board's pattern
// alone. False means that the viewer couldn't attach; a pattern without a component gives true and
// an empty preview.
bool PatternPropertyPage::MakePreview(const Pattern& p) {
    if (viewer_ == nullptr) {
        viewer_ = std::make_unique<AViewer>();
        if (!viewer_->Attach(kPreview, GetSheet())) {
            viewer_.reset();
            ErrorBox(0, kPatternCannotOpen);
            return false;
        }
    }
    // The old clone goes first, so an early return leaves nothing outdated for OnViewerDraw.
    preview_.reset();
    if (p.GetComponent() == nullptr) {
        return true;
    }
    preview_.reset(static_cast<Pattern*>(p.Clone()));
    if (preview_ == nullptr) {
        return true;
    }
    preview_->SetComponentIndex(0);
    for (Attr* a : preview_->Attrs()) {
        // Attributes with a coordinate of -1 or without a text style are left out of the preview.
        // They belong to the clone, so they are deleted here once detached.
        if (a->GetLocation().x == -1 || a->GetLocation().y == -1 ||
            a->GetStyleIndex() == MorvelText::kNoStyle) {
            preview_->RemoveAttr(a);
            delete a;
        }
    }
    // Flipped before the rotation is read, so the turn below starts from the angle the clone has
    // after the flip.
    if (preview_->Side() != 0) {
        preview_->Flip(nullptr, 0);
    }
    // Angles are in tenths of a degree. A clone at 900 is turned by 2700 more, which makes 3600, a
    // full turn. A rotation of 0 needs none, and -1 is left alone.
    if (preview_->GetRotation() > 0) {
        preview_->Rotate(3600 - preview_->GetRotation(), nullptr, 0);
    }
    // The attribute ids double as string ids, so the preview shows general texts in place of this
    // pattern's own values.
    for (const int32_t id : {Pattern::Attr14526, Pattern::Attr14527, Pattern::Attr14528}) {
        if (Attr* a = preview_->GetAttrById(id)) {
            a->SetValue(LoadResString(static_cast<uint32_t>(id)).c_str());
        }
    }
    // OnViewerFit reads these bounds, so they have to be brought up to date after the flip, the
    // turn and the new texts.
    preview_->UpdateBounds();
    OnViewerFit(kPreview);
    viewer_->Redraw();
    return true;
}

// Drops the viewer but keeps the clone; a later MakePreview creates a new viewer and replaces the
// clone.
void PatternPropertyPage::ClosePreview() {
    viewer_.reset();
}

void PatternPropertyPage::OnViewerFit(uint32_t viewerId) {
    if (viewer_ == nullptr || viewerId != kPreview) {
        return;
    }
    // Without a clone the viewer gets a default rectangle.
    const AppRect box = preview_ != nullptr ? preview_->GetBounds() : AppRect();
    viewer_->SetViewRect(box.left, box.bottom, box.right, box.top);
}

void PatternPropertyPage::OnViewerDraw(uint32_t viewerId) {
    if (viewerId != kPreview || preview_ == nullptr) {
        return;
    }
    if (CurrentPort == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Drawn as it is, not in the selection colour of the pattern it copies.
    const bool selected = preview_->IsSelected();
    preview_->SetSelected(false);
    preview_->Draw(0, 0);
    preview_->SetSelected(selected);
}

// Command 0 with code 1 closes the preview. OK and Cancel both flush the design's observers, and
// anything else is reported as not handled.
bool PatternPropertyPage::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    if (id == 0 && code == 1) {
        ClosePreview();
        return true;
    }
    if (id == plat::kIdOk || id == plat::kIdCancel) {
        if (CurrentDesign != nullptr) {
            CurrentDesign->FlushObservers();
        }
        return true;
    }
    return false;
}

// Hidden gives 0, shown gives 1; any other visibility, or no attribute, gives the mixed state 2.
// StoreSingle writes the state back as the visibility without converting it.
void PatternPropertyPage::ShowAttrState(uint32_t id, const Pattern& p, int32_t attrId) {
    const Attr* a = p.FindTextById(attrId);
    SetButtonState(id, a == nullptr ? 2 : a->GetVisibility() == DrawObj::kHidden ? 0
                                      : a->GetVisibility() == DrawObj::kShown  ? 1
                                                                               : 2);
}

// An option of -1, or a missing attribute, shows as mixed; any other nonzero option shows as
// checked.
void PatternPropertyPage::ShowRightReading(uint32_t id, const Pattern& p, int32_t attrId) {
    const Attr* a = p.FindTextById(attrId);
    const int32_t option = a != nullptr ? a->GetRightReading() : -1;
    SetButtonState(id, option == -1 ? 2 : option != 0 ? 1 : 0);
}

// Lists the design's text styles in each of the three combos and selects the one its attribute
// uses. Without a design the lists stay empty.
void PatternPropertyPage::FillTextStyles(const Pattern& p) {
    struct StyleCombo {
        uint32_t combo;
        uint32_t label;
        int32_t attrId;
    };
    const StyleCombo combos[] = {{kRefDesStyle, 2797, Pattern::Attr14526},
                                 {kTypeStyle, 2802, Pattern::Attr14527},
                                 {kValueStyle, 2803, Pattern::Attr14528}};
    PcbDesign* design = CurrentPcbDesign();
    for (const StyleCombo& c : combos) {
        ComboReset(c.combo);
        if (design != nullptr) {
            StyleMgr& styles = design->GetTextStyles();
            for (SetObj* style = styles.First(); style != nullptr; style = styles.Next()) {
                ComboAddString(c.combo, style->GetNameString().c_str(), nullptr);
            }
        }
        const Attr* a = p.FindTextById(c.attrId);
        const TextStyle* style = a != nullptr ? a->GetTextStyle() : nullptr;
        EnableItem(c.label, a != nullptr);
        // When Attr14526 or Attr14527 is missing, its combo is disabled and set to the first row.
        // A missing Attr14528 has just its label disabled.
        if (a == nullptr && c.attrId != Pattern::Attr14528) {
            EnableItem(c.combo, false);
            ComboSetCurSel(c.combo, 0);
        } else if (style != nullptr) {
            ComboSelectExact(c.combo, -1, style->GetNameString().c_str(), nullptr);
        }
    }
}

// Sorts the pattern's glue and pick points into two lists, one "x, y" row per point.
void PatternPropertyPage::FillPointLists(const Pattern& p) {
    ListReset(kGluePoints);
    ListReset(kPickPoints);
    for (const DrawObj* item : p.Items()) {
        // The kind test has to come before the cast below, since the items include other kinds of
        // objects.
        const int32_t kind = item->GetKind();
        if (kind != ObjKind::kGluePoint && kind != ObjKind::kPickPoint) {
            continue;
        }
        const AppPoint& at = static_cast<const VPointObj*>(item)->GetPoint();
        const std::string text = Length(at.x) + ", " + Length(at.y);
        ListAddString(kind == ObjKind::kGluePoint ? kGluePoints : kPickPoints, text.c_str(),
                      nullptr);
    }
}

// Fails without a first pattern, as both fill methods need one.
bool PatternPropertyPage::OnInitPage() {
    Pattern* p = patterns_.empty() ? nullptr : patterns_[0];
    if (p == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (single_) {
        FillSingle(*p);
    } else {
        FillSeveral(*p);
    }
    // Has to come last: FillSingle, for one, can enable kComponentButton, which is disabled and
    // hidden here.
    LockDown();
    return true;
}

void PatternPropertyPage::FillSingle(Pattern& p) {
    if (p.IsFixed()) {
        EnableItem(kX, false);
        EnableItem(kY, false);
    }
    // Kept from the first fill, so filling the page again doesn't replace it.
    if (firstRefDes_.empty()) {
        firstRefDes_ = p.GetRefDes().value_or(std::string());
    }
    EnableItem(kType, !p.IsFixed());
    EnableItem(kComponentButton, !p.IsFixed());
    ShowItem(kAttachedPattern, true);
    ShowItem(kAttachedPatternLabel, true);
    ShowItem(kPatternName, false);
    ShowItem(kPatternNameLabel, false);
    EnableItem(kAttachedPattern, false);
    // An index of -1 means no component, so none is asked for. The type, library and reference
    // controls are then disabled and the rotation and side stay unfilled.
    const Cmponent* component = p.GetComponentIndex() != -1 ? p.GetComponent() : nullptr;
    if (component == nullptr) {
        for (const uint32_t id : {kType, kAttachedPattern, kRefDes, 2791u, kLibrary,
                                  kComponentButton}) {
            EnableItem(id, false);
        }
    } else {
        // Cloned once and kept, so a later fill doesn't discard the page's attribute list.
        // OnLeavePage copies the list back to the component.
        if (!component_) {
            component_.reset(static_cast<Cmponent*>(component->Clone()));
        }
        SetItemText(kAttachedPattern, component->GetAttachedPatternNameString().c_str());
        char angle[32] = "";
        if (p.GetRotation() != -1) {
            AngleToText(angle, p.GetRotation(), sizeof angle, true);
        }
        SetItemText(kRotation, angle);
        // A side is named just when all pads are surface mount; otherwise the field and control
        // 2792 are disabled.
        if (p.AllPadsSurfaceMount()) {
            const PcbLayerMgr* layers = CurrentPcbLayerMgr();
            const PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(p.GetPadSide()) : nullptr;
            SetItemText(kSide, layer != nullptr ? layer->GetNameString().c_str() : "");
        } else {
            EnableItem(kSide, false);
            EnableItem(2792, false);
        }
    }
    // A coordinate of -1 shows as empty text, as does a rotation of -1 above.
    SetItemText(kX, p.GetOrigin().x == -1 ? "" : Length(p.GetOrigin().x).c_str());
    SetItemText(kY, p.GetOrigin().y == -1 ? "" : Length(p.GetOrigin().y).c_str());
    SetButtonState(kFlipped, p.GetFlipped() == 2 ? 2 : p.GetFlipped() != 0 ? 1 : 0);
    SetButtonState(kFixed, p.GetFixed() == DrawObj::kFixedMixed ? 2 : p.IsFixed() ? 1 : 0);
    ShowAttrState(kShowRefDes, p, Pattern::Attr14526);
    ShowAttrState(kShowType, p, Pattern::Attr14527);
    ShowAttrState(kShowValue, p, Pattern::Attr14528);
    SetItemText(kRefDes, Shown(p.FindTextById(Pattern::Attr14526)).c_str());
    SetItemText(kValue, Shown(p.FindTextById(Pattern::Attr14528)).c_str());
    SetItemText(kType, Shown(p.GetAttrById(Pattern::Attr14527)).c_str());
    ShowRightReading(3712, p, Pattern::Attr14526);
    ShowRightReading(3713, p, Pattern::Attr14528);
    ShowRightReading(3714, p, Pattern::Attr14527);
    FillLibraries();
    FillTextStyles(p);
    FillPointLists(p);
    // The result is ignored, so the page still opens when the viewer can't attach.
    MakePreview(p);
}

// Sets the page up for several patterns, reading the values from p alone. The show and
// right-reading checks are mixed and disabled, and the pattern name combo takes the place of the
// attached pattern field.
void PatternPropertyPage::FillSeveral(Pattern& p) {
    for (const uint32_t id : {kShowRefDes, kShowType, kShowValue, 3712u, 3713u, 3714u}) {
        SetButtonState(id, 2);
        EnableItem(id, false);
    }
    FillUsedComponents(p);
    SetItemText(kRefDes, Shown(p.FindTextById(Pattern::Attr14526)).c_str());
    SetItemText(kValue, Shown(p.FindTextById(Pattern::Attr14528)).c_str());
    // Follows FillUsedComponents, which resets this combo and would otherwise clear the text.
    SetItemText(kType, Shown(p.GetAttrById(Pattern::Attr14527)).c_str());
    SetButtonState(kFixed, p.GetFixed() == DrawObj::kFixedMixed ? 2 : p.IsFixed() ? 1 : 0);
    EnableItem(kFixed, true);
    EnableItem(kLibrary, false);
    EnableItem(2791, false);
    ShowItem(kComponentButton, false);
    EnableItem(kTextStyleButton, false);
    ShowItem(kAttachedPattern, false);
    ShowItem(kAttachedPatternLabel, false);
    ShowItem(kPatternName, true);
    ShowItem(kPatternNameLabel, true);
    for (const uint32_t id : kSeveralDisabled) {
        EnableItem(id, false);
    }
}

// Turns the filled page into one that just shows. Four edit fields become read-only, the controls
// in kLocked are disabled, and the two buttons are also hidden.
void PatternPropertyPage::LockDown() {
    GetSheet()->SetTitle(LoadResString(single_ ? kOneTitle : kSeveralTitle).c_str());
    FocusItem(kRefDes);
    for (const uint32_t id : {kTextStyleButton, kComponentButton}) {
        EnableItem(id, false);
        ShowItem(id, false);
    }
    for (const uint32_t id : {kRefDes, kValue, kX, kY}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : kLocked) {
        EnableItem(id, false);
    }
}

// Writes the page back; false keeps the user on it. The component's list is copied before
// StoreSingle, so a failure there leaves the pattern itself untouched.
bool PatternPropertyPage::OnLeavePage() {
    Pattern* p = patterns_.empty() ? nullptr : patterns_[0];
    if (p == nullptr) {
        return true;
    }
    if (!single_) {
        StoreSeveral(*p);
        return true;
    }
    Cmponent* component = p->GetComponentIndex() != -1 ? p->GetComponent() : nullptr;
    if (component != nullptr) {
        // The type may be empty when the pattern has no component, or in the several-patterns
        // mode, which has returned by now.
        if (GetItemText(kType).empty()) {
            ErrorBox(0, kEmptyType);
            FocusItem(kType);
            return false;
        }
        // The board's component takes a copy of the page's list: the page keeps its own, and
        // each list is freed once by its owner.
        if (component_ && !component->CopyAttrsFrom(*component_)) {
            return false;
        }
    }
    StoreSingle(*p);
    // Reached after all checks have passed, so a refused leave keeps its preview.
    ClosePreview();
    return true;
}

// Writes visibility, right-reading and text style for the three attributes, skipping those the
// pattern lacks. The local struct hides the Shown function inside this method.
void PatternPropertyPage::StoreSingle(Pattern& p) {
    struct Shown {
        int32_t attrId;
        uint32_t visible;
        uint32_t rightReading;
        uint32_t style;
    };
    const Shown shown[] = {{Pattern::Attr14527, kShowType, 3714, kTypeStyle},
                           {Pattern::Attr14526, kShowRefDes, 3712, kRefDesStyle},
                           {Pattern::Attr14528, kShowValue, 3713, kValueStyle}};
    ZASSERT(p.GetAttrById(Pattern::Attr14527) != nullptr);
    PcbDesign* design = CurrentPcbDesign();
    const std::string placeholder = LoadResString(kPlaceholderName);
    for (const Shown& s : shown) {
        Attr* a = p.GetAttrById(s.attrId);
        if (a == nullptr) {
            continue;
        }
        a->SetVisibility(static_cast<uint8_t>(IsButtonChecked(s.visible)));
        a->SetRightReading(RightReadingOf(IsButtonChecked(s.rightReading)));
        const std::string name = ComboGetCurSelText(s.style);
        SetObj* style = design != nullptr && !name.empty()
                            ? design->GetTextStyles().FindByName(name.c_str())
                            : nullptr;
        // The style stays as it is when the combo is empty, when the design has no style of that
        // name, or when the name is the placeholder text.
        if (style != nullptr && name != placeholder) {
            a->SetStyleIndex(style->GetIndex());
        }
    }
    StoreFixed(p);
}

// Writes the type, the reference and the pattern name to p alone, not to the other patterns of the
// page.
void PatternPropertyPage::StoreSeveral(Pattern& p) {
    const struct {
        int32_t attrId;
        uint32_t control;
    } texts[] = {{Pattern::Attr14527, kType}, {Pattern::Attr14526, kRefDes}};
    for (const auto& t : texts) {
        const std::string text = GetItemText(t.control);
        // An empty control removes the attribute. The several-values text also shows as empty, so
        // it is removed in the same way.
        if (!text.empty()) {
            p.SetSpecialAttrText(text.c_str(), t.attrId);
        } else if (Attr* a = p.GetAttrById(t.attrId)) {
            p.RemoveAttr(a);
            delete a;
        }
    }
    // A pattern name that varies shows empty and stays unset.
    const std::string name = GetItemText(kPatternName);
    // The second test lets an emptied field clear a name that the pattern has; with both empty,
    // nothing is set.
    if (!name.empty() || !p.GetPatternNameString().empty()) {
        p.SetPatternName(name.c_str());
    }
    StoreFixed(p);
}

// The inverse of the kFixed check in both fill methods: 2 becomes kFixedMixed, while 0 and 1 are
// stored as they are.
void PatternPropertyPage::StoreFixed(Pattern& p) {
    const int32_t fixed = IsButtonChecked(kFixed);
    p.SetFixed(fixed == 2 ? DrawObj::kFixedMixed : static_cast<uint8_t>(fixed));
}
