// The symbol page: fills its fields from the template and its component, disables what does
// not apply, and makes every field read-only.
#define ZASSERT_SOURCE "Sch/SymPg"
#include "Sch/dialogs/SymPg.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/dialogs/SymSht.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/DocAsciiText.h"
#include "cmn/drawobjects/PropertyDlgText.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CurText.h"
#include "gen/GenStr.h"
#include "platform/framework/ControlNotify.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// Shows a template symbol in the dialog's controls and keeps a copy of their contents for OK.
// OnInitPage fills the controls by mode, from the template and the sheet's component when editing
// or from the template alone for defaults, then locks them and copies them into fields_. Leaving
// the page copies them again. Library and type name choices arrive through OnControlCommand and
// move typeName_, libraryIndex_ and choiceChanged_, which tell OK whether to load another symbol.
// Template() reads through a pointer to the caller's pointer, so it follows a template that OK
// replaces.
constexpr uint32_t kDiffersText = 2037;
constexpr uint32_t kDegreeText = 2362;
constexpr int32_t kSheetConnectorType = 2;
constexpr size_t kMaxStyleName = 30;
// Field lengths of the page's template.
constexpr size_t kRefDesLength = 20;
constexpr size_t kPatternLength = 30;
constexpr size_t kPartLength = 10;
constexpr size_t kValueLength = 80;
constexpr size_t kOriginLength = 10;
constexpr size_t kTypeNameLength = 30;

// The labels that go with the designator, part, pattern, alternate and origin controls.
constexpr uint32_t kComponentLabels[] = {4185, 4387, 4391, 4384, 4385, 4386, 4388, 4390, 4402};
constexpr uint32_t kAlternates[] = {SymPg::kAlternate0, SymPg::kAlternate1, SymPg::kAlternate2};
constexpr uint32_t kStyleLabels[] = {4392, 4638, 4639, 4642};

// Gives the button state for an attribute's visibility: 1 shown, 0 hidden, 2 mixed. A missing
// attribute counts as hidden. TakeCheckState does the reverse on OK, so the two mappings must stay
// in step.
int32_t CheckState(const Attr* attr) {
    if (attr == nullptr) {
        return 0;
    }
    switch (attr->GetVisibility()) {
        case DrawObj::kShown: return 1;
        case DrawObj::kHidden: return 0;
        default: return 2;
    }
}

// Changes only the letters a to z, whatever the locale; other bytes pass through as they are.
std::string ToUpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// The file name of a library path.
std::string FileNameOf(const std::string& path) {
    // "libs/ttl" gives "ttl", and a path without a slash comes back whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SymPg::SymPg(SymSht* sheet, Symbol** prototype, int32_t mode)
    : MorvelPropertyPage(sheet), sheet_(sheet), prototype_(prototype), mode_(mode) {
    ZASSERT(prototype != nullptr && *prototype != nullptr &&
            (*prototype)->GetKind() == ObjKind::kSymbol);
}

SymPg::~SymPg() = default;

bool SymPg::OnInitPage() {
    if (prototype_ == nullptr || Template() == nullptr) {
        return false;
    }
    if (mode_ == SymSht::kEditMode) {
        InitEditMode(sheet_->GetComponent());
    } else {
        InitDefaultsMode();
    }
    ShowStyles();
    sheet_->SetTitle(LoadResString(mode_ == SymSht::kEditMode ? kEditTitle : kDefaultsTitle)
                         .c_str());
    FocusItem(kRefDes);
    // Runs after the filling steps because some of them, such as ShowAlternates and FillLibraries,
    // enable controls according to the template and would undo the lock.
    MakeReadOnly();
    // OK may come while another page is shown: the fields as filled are what it takes.
    TakeFields();
    return true;
}

void SymPg::InitEditMode(CmpInst* component) {
    const Symbol& symbol = *Template();
    // A template of different components, or one whose component the design lacks, shows no
    // component fields.
    if (symbol.GetComponentId() == -1 || component == nullptr) {
        for (const uint32_t id : {kRefDes, kPart, kPattern, kOriginX, kOriginY, kUnused}) {
            EnableItem(id, false);
        }
        for (const uint32_t id : kAlternates) {
            EnableItem(id, false);
        }
        for (const uint32_t id : kComponentLabels) {
            EnableItem(id, false);
        }
    } else {
        ShowComponent(*component);
    }
    ShowVisibility();
    ShowTexts();
    // Editing the origin would tear a fixed symbol from its nets, and a symbol without pins gets
    // no origin editing either.
    if (OriginIsFixed() || symbol.Pins().empty()) {
        EnableItem(kOriginX, false);
        EnableItem(kOriginY, false);
    }
    ShowPlacement();
    if (component != nullptr && symbol.GetComponentType() == kSheetConnectorType) {
        EnableItem(kValue, false);
    }
    // Comes after ShowTexts because it resets the type name combo and so decides what that control
    // finally shows.
    FillLibraries();
}

void SymPg::ShowComponent(const CmpInst& component) {
    const Symbol& symbol = *Template();
    SetItemText(kPattern, component.GetAttachedPatternNameString().c_str());
    ShowAlternates(component);
    const int32_t part = symbol.GetPartNumber();
    // Part 0 means the symbol is not a numbered part. The disabled field is later recorded as
    // partEnabled false, which makes CheckPart leave the part alone.
    if (part == 0) {
        EnableItem(kPart, false);
        SetItemText(kPart, "");
        return;
    }
    // The part label alone, in digits or letters as the component numbers its parts.
    const std::string label = MakePartRef("", part, component.alphanumeric);
    // Built with an empty designator, the label starts with one separator character, which substr
    // drops. A label of one character or less leaves the field empty.
    SetItemText(kPart, label.size() > 1 ? label.substr(1).c_str() : "");
}

void SymPg::ShowAlternates(const CmpInst& component) {
    bool has[3] = {false, false, false};
    const_cast<CmpInst&>(component).GetPartTextFlags(has[0], has[1], has[2]);
    const int32_t alternate = Template()->GetAlternate();
    for (int32_t i = 0; i < 3; ++i) {
        // A button is enabled when the component has a text for that alternate and the template
        // holds a single alternate. With texts for 0 and 2 and alternate 0, the first and third
        // are enabled; with alternate -1, none is.
        EnableItem(kAlternates[i], has[i] && alternate != -1);
    }
    // A damaged alternate checks none.
    if (alternate >= 0 && alternate <= 2) {
        CheckRadioButton(kAlternates[alternate], kAlternate0, kAlternate2);
    }
}

void SymPg::ShowVisibility() {
    const Symbol& symbol = *Template();
    SetButtonState(kShowRefDes, CheckState(symbol.FindAttribute(Attr::kFirstSpecialId)));
    SetButtonState(kShowTypeName, CheckState(symbol.FindAttribute(Attr::kTypeId)));
    SetButtonState(kShowValue, CheckState(symbol.FindAttribute(Attr::kValueId)));
}

void SymPg::ShowTexts() {
    const Symbol& symbol = *Template();
    // This text stands in the template where the selected symbols disagree. It is compared with
    // each value so that the marker itself is not put into a field as if it were real data.
    const std::string differs = LoadResString(kDiffersText);
    const std::optional<std::string> ref = symbol.GetRefDes();
    if (ref && *ref != differs) {
        // Edit mode shows the designator without its part, which has its own field. RefDesChanged
        // compares the field with the same base, so an untouched field counts as unchanged.
        SetItemText(kRefDes, mode_ == SymSht::kEditMode ? PartRefBase(ref).c_str() : ref->c_str());
    }
    const std::optional<std::string> value = symbol.GetValue();
    if (value && *value != differs) {
        SetItemText(kValue, value->c_str());
    }
    const std::optional<std::string> typeName = symbol.GetTypeName();
    if (typeName && *typeName != differs) {
        SetItemText(kTypeName, typeName->c_str());
    }
}

void SymPg::ShowPlacement() {
    const Symbol& symbol = *Template();
    const AppPoint& origin = symbol.GetOrigin();
    // A coordinate of -1 leaves its field empty.
    SetItemText(kOriginX, origin.x != -1 ? DialogLengthText(origin.x, false).c_str() : "");
    SetItemText(kOriginY, origin.y != -1 ? DialogLengthText(origin.y, false).c_str() : "");
    if (symbol.GetRotation() != -1) {
        char angle[32];
        // Rotation is held in tenths of a degree, so 900 shows as 90.0 followed by the degree
        // text; -1 shows nothing.
        std::snprintf(angle, sizeof angle, "%.1f", symbol.GetRotation() * 0.1);
        SetItemText(kRotation, (angle + LoadResString(kDegreeText)).c_str());
    } else {
        SetItemText(kRotation, "");
    }
    // Either mirror bit set (a template of several symbols that differ keeps one) shows the
    // box checked.
    CheckButton(kMirrored, symbol.GetFlipped() != 0);
    EnableItem(kMirrored, false);
}

// Stops at the first pin that holds the symbol. A symbol whose only connected pin is a power pin
// of part 0 can still move; connect one ordinary pin as well and the answer is true.
bool SymPg::OriginIsFixed() const {
    // A pin on a net holds the symbol in place unless it is a hidden-style power pin.
    for (const Pin* pin : Template()->Pins()) {
        if (pin->GetNetIndex() <= 0) {
            continue;
        }
        const CmpPin* libraryPin = pin->GetComponentPin();
        // All three conditions must fail for a pin to be passed over. A pin without a library pin
        // therefore holds the symbol, and testing for null first protects the two reads after it.
        if (libraryPin == nullptr || libraryPin->partNumber != 0 ||
            libraryPin->pinType != CmpInst::kPowerPinType) {
            return true;
        }
    }
    return false;
}

// Defaults have no component, pattern, part or position, so those controls are disabled and the
// origin is blanked. The designator, value and type name still come from the template through
// ShowTexts.
void SymPg::InitDefaultsMode() {
    for (const uint32_t id : {kShowRefDes, kShowTypeName, kShowValue, kOriginX, kOriginY, kPattern,
                              kStyleButton, kPart}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : kAlternates) {
        EnableItem(id, false);
    }
    for (const uint32_t id : kStyleLabels) {
        EnableItem(id, false);
    }
    ShowItem(kUnused, false);
    SetItemText(kOriginX, "");
    SetItemText(kOriginY, "");
    std::vector<std::string> names;
    // Passes -1, the value libraryIndex_ has while no library is chosen.
    GetSchPageMakers().ListLibrarySymbolNames(-1, names);
    for (const std::string& name : names) {
        ComboAddString(kTypeName, name.c_str(), nullptr);
    }
    ShowTexts();
}

void SymPg::ShowStyles() {
    const Symbol& symbol = *Template();
    const auto styleOf = [&](int32_t id) {
        const Attr* attr = symbol.FindAttribute(static_cast<uint32_t>(id));
        // An attribute without a style shows the design's default one.
        const int32_t index = attr != nullptr && attr->GetStyleIndex() >= 0 ? attr->GetStyleIndex()
                                                                           : 0;
        return TextStyleName(index, kMaxStyleName);
    };
    SetItemText(kRefDesStyle, styleOf(Attr::kFirstSpecialId).c_str());
    SetItemText(kValueStyle, styleOf(Attr::kValueId).c_str());
    SetItemText(kTypeNameStyle, styleOf(Attr::kTypeId).c_str());
}

// Edit fields become read-only rather than disabled, so TakeFields can still tell from
// IsItemEnabled whether the part field applies. Combos, check boxes and radio buttons are disabled
// instead.
void SymPg::MakeReadOnly() {
    ShowItem(kStyleButton, false);
    ShowItem(kUnused, false);
    for (const uint32_t id : {kRefDes, kValue, kOriginX, kOriginY, kPattern, kPart}) {
        EditSetReadOnly(id, true);
    }
    for (const uint32_t id : {kTypeName, kLibrary, kShowRefDes, kShowTypeName, kShowValue,
                              kMirrored}) {
        EnableItem(id, false);
    }
    for (const uint32_t id : kAlternates) {
        EnableItem(id, false);
    }
}

// Finds the open library the component came from and lists that library's symbol names. If none
// matches, the type name combo holds just the current name.
void SymPg::FillLibraries() {
    ComboReset(kLibrary);
    ComboReset(kTypeName);
    const Symbol& symbol = *Template();
    typeName_ = symbol.GetTypeName().value_or("");
    // Symbols of different types have no common library symbol, so both combos stay empty and
    // disabled.
    const bool differs = typeName_ == LoadResString(kDiffersText);
    for (const uint32_t id : {kTypeName, kLibrary, kUnused}) {
        EnableItem(id, !differs);
    }
    if (differs) {
        return;
    }
    const CmpInst* component = sheet_->GetComponent();
    const std::string path =
        component != nullptr ? component->GetLongNameString() : std::string();
    std::vector<std::string> libraries;
    GetSchPageMakers().ListOpenLibraries(libraries);
    // The loop index is both the library index given to the page makers and the position in the
    // combo, so the combo must keep the order of this list. Entries past the first hundred are not
    // offered.
    for (size_t i = 0; i < libraries.size() && i < 100; ++i) {
        ComboAddString(kLibrary, libraries[i].c_str(), nullptr);
        // A library may be listed by full path or by file name alone: a component from "libs/ttl"
        // matches an entry "libs/ttl" or "ttl". If several entries match, the last one stays
        // selected.
        if (!path.empty() && (libraries[i] == path || libraries[i] == FileNameOf(path))) {
            libraryIndex_ = static_cast<int32_t>(i);
            ComboSetCurSel(kLibrary, libraryIndex_);
        }
    }
    if (libraryIndex_ >= 0) {
        // The starting library is recorded once; AfterChoiceCommand compares later choices with
        // it.
        if (initialLibraryIndex_ == -1) {
            initialLibraryIndex_ = libraryIndex_;
        }
        FillSymbolNames(true);
    } else {
        int32_t index = -1;
        ComboAddString(kTypeName, typeName_.c_str(), &index);
        ComboSetCurSel(kTypeName, index);
    }
    if (initialTypeName_.empty()) {
        initialTypeName_ = typeName_;
    }
}

// Refills the combo only when the library differs from the one it was last filled for, so opening
// the list repeatedly does not ask for the names again. The selection is restored on every call,
// refill or not.
void SymPg::FillSymbolNames(bool refresh) {
    if (refresh && namesFilledFor_ != libraryIndex_) {
        ComboReset(kTypeName);
        std::vector<std::string> names;
        GetSchPageMakers().ListLibrarySymbolNames(libraryIndex_, names);
        for (const std::string& name : names) {
            ComboAddString(kTypeName, name.c_str(), nullptr);
        }
        namesFilledFor_ = libraryIndex_;
    }
    // A name the library lacks is written as plain text so it stays visible, except on a template
    // of different components.
    if (!ComboSelectExact(kTypeName, -1, typeName_.c_str(), nullptr) &&
        Template()->GetComponentId() != -1) {
        SetItemText(kTypeName, typeName_.c_str());
    }
}

bool SymPg::OnLeavePage() {
    TakeFields();
    return true;
}

// Copies the controls into fields_, cutting each text to its field length. The checks and apply
// steps on OK read fields_ and not the controls, so a new control that OK must honour has to be
// copied here too.
void SymPg::TakeFields() {
    fields_.refDes = GetItemText(kRefDes).substr(0, kRefDesLength);
    fields_.value = GetItemText(kValue).substr(0, kValueLength);
    fields_.pattern = GetItemText(kPattern).substr(0, kPatternLength);
    fields_.part = GetItemText(kPart).substr(0, kPartLength);
    fields_.originX = GetItemText(kOriginX).substr(0, kOriginLength);
    fields_.originY = GetItemText(kOriginY).substr(0, kOriginLength);
    // CheckOrigin parses only coordinates marked as modified, so an origin rounded for display is
    // not read back over the exact one.
    fields_.originModified[0] = IsEditModified(kOriginX);
    fields_.originModified[1] = IsEditModified(kOriginY);
    fields_.partEnabled = IsItemEnabled(kPart);
    fields_.typeText = GetItemText(kTypeName).substr(0, kTypeNameLength);
    fields_.shown[0] = IsButtonChecked(kShowRefDes);
    fields_.shown[1] = IsButtonChecked(kShowTypeName);
    fields_.shown[2] = IsButtonChecked(kShowValue);
    // Stays -1 when no alternate is checked, and OK then leaves the template's alternate as it is.
    fields_.alternate = -1;
    for (int32_t i = 0; i < 3; ++i) {
        if (IsButtonChecked(kAlternates[i]) == 1) {
            fields_.alternate = i;
        }
    }
}

// False has two sources here: a refused OK, and a command the page does not handle. The style,
// type name and library commands go on to AfterChoiceCommand, while the others return at once.
bool SymPg::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
        case plat::kIdOk: return ApplyToTemplate();
        case plat::kIdCancel: return true;
        case kStyleButton: RunStyleDialog(); break;
        case kTypeName: OnTypeNameCommand(code); break;
        case kLibrary: OnLibraryCommand(code); break;
        case kUnused: ZASSERT_FAILED(); return true;
        default: return false;
    }
    AfterChoiceCommand();
    return true;
}

void SymPg::RunStyleDialog() {
    RunCurTextDlgOnStyle(GetItemText(kRefDesStyle).substr(0, kMaxStyleName), GetSheet());
}

void SymPg::OnTypeNameCommand(int32_t code) {
    std::string chosen;
    // Opening the list only fills it; the chosen name is unchanged.
    if (code == plat::kNotifyComboDropDown) {
        FillSymbolNames(true);
        return;
    }
    if (code == plat::kNotifyComboSelChange) {
        chosen = ComboGetCurSelText(kTypeName);
    } else if (code == plat::kNotifyComboEditChange) {
        // Typed text is put in capitals before the comparison, so typing "ttl" over "TTL" is no
        // change.
        chosen = ToUpperAscii(GetItemText(kTypeName).substr(0, kTypeNameLength));
    } else {
        return;
    }
    // Once set, choiceChanged_ is cleared only by a successful reload, not by choosing the old
    // name again.
    if (chosen != typeName_) {
        typeName_ = chosen;
        choiceChanged_ = true;
    }
}

void SymPg::OnLibraryCommand(int32_t code) {
    if (code != plat::kNotifyComboSelChange) {
        return;
    }
    const int32_t chosen = ComboGetCurSelIndex(kLibrary);
    if (chosen == libraryIndex_) {
        return;
    }
    // Must be set before the refill, which compares namesFilledFor_ with it. typeName_ is kept, so
    // the same name is then looked for in the new library.
    libraryIndex_ = chosen;
    FillSymbolNames(true);
    choiceChanged_ = true;
}

// Does nothing while both the name and the library equal the starting ones. If either differs, the
// controls that describe the old symbol are closed.
void SymPg::AfterChoiceCommand() {
    if (mode_ != SymSht::kEditMode ||
        (typeName_ == initialTypeName_ && libraryIndex_ == initialLibraryIndex_)) {
        return;
    }
    // Another library symbol: its pins and attributes come from the library on OK.
    sheet_->DisableTab(SymSht::kPinsPage);
    sheet_->DisableTab(SymSht::kAttributePage);
    // With the part field disabled, the next TakeFields makes CheckPart skip it, and the part
    // number then comes from ReloadFromLibrary.
    for (const uint32_t id : {kPart, kRefDes, kAlternate0, kAlternate1, kAlternate2}) {
        EnableItem(id, false);
    }
}
