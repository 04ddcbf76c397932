// The symbol page's OK: a symbol reloaded from another library component, then the fields
// checked (designator, joining another component, part, shared pins, origin) and, only when
// every check passed, written into the template.
#define ZASSERT_SOURCE "Sch/SymPg"
#include "Sch/dialogs/SymPg.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/dialogs/SymSht.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Carries the contents of fields_ into the template when OK is pressed. ApplyToTemplate first
// loads a newly chosen library symbol, so that the checks already work on it and its component.
// The Check methods then collect their results in the caller's local variables, and the Apply
// methods write only after all checks have passed. A refusal goes through Refuse, which shows the
// page and the message and gives the false that stops the chain.
constexpr uint32_t kValueDiffersText = 2037;
constexpr uint32_t kPlaceholderText = 8024;

// Texts compared as the string class compares them.
bool SameText(const std::string& a, const std::string& b) {
    return AString::IsCaseSensitive() ? a == b : StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

// A part typed in digits or letters; 0 when the text names no part.
int32_t ParsePart(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    // The parser expects a whole reference, so "2" is passed as "P:2". The designator P is a
    // dummy, and nullptr says that it is not wanted back.
    return SplitPartRef(("P:" + text).c_str(), nullptr);
}

// The gate equivalence of the part's first library pin; 0 when the part has no pins.
int32_t FirstPinGate(const CmpInst& component, int32_t part) {
    std::vector<CmpPin*> pins;
    // A failed collection gives 0 just like a part without pins, and CheckPart refuses a current
    // part whose gate is 0.
    if (!component.CollectPartPins(part, pins) || pins.empty()) {
        return 0;
    }
    return pins.front()->gateEquivalence;
}

// The reverse of CheckState: 1 shows, 0 hides, and any other state means mixed.
void TakeCheckState(Attr* attr, int32_t state) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    attr->SetVisibility(state == 1   ? DrawObj::kShown
                        : state == 0 ? DrawObj::kHidden
                                     : DrawObj::kVisibilityMixed);
}

// A new attribute of a template places as the selected symbols' own do.
void MarkPlacementDiffers(Attr& attr) {
    // In edit mode ApplyValue then replaces the mixed visibility with the state of the page's
    // check box, while the other three marks stay.
    attr.SetStyleIndex(MorvelText::kNoStyle);
    attr.SetRotation(-1);
    attr.SetFlipped(2);
    attr.SetVisibility(DrawObj::kVisibilityMixed);
}

void RemoveAttribute(Symbol& symbol, uint32_t id) {
    if (Attr* attr = symbol.FindAttribute(id); attr != nullptr && symbol.GetAttributes()) {
        // Remove takes the attribute out of the list and hands it back, so it must be deleted
        // here. Pointers to it are invalid afterwards.
        delete symbol.GetAttributes()->Remove(attr);
    }
}

}  // namespace

bool SymPg::Refuse(uint32_t field, uint32_t messageId, const std::string& argument) {
    // OK can be pressed while another page is in front. The symbol page has to be shown before the
    // message, or the focus would go to a field the user cannot see.
    if (sheet_->GetCurrentPage() != this) {
        sheet_->SelectTab(SymSht::kSymbolPage);
        sheet_->ShowCurrentPage();
    }
    if (argument.empty()) {
        ErrorBox(kButtonsOk, messageId, GetSheet());
    } else {
        ErrorBox(kButtonsOk, messageId, GetSheet(), argument.c_str());
    }
    FocusItem(field);
    // Always false, so a check can report and fail in a single return statement.
    return false;
}

// Ignores case and the part suffix, so a change of capitals alone does not count as a new
// designator.
bool SymPg::RefDesChanged() const {
    return StrCompareNoCase(fields_.refDes.c_str(), PartRefBase(Template()->GetRefDes()).c_str()) !=
           0;
}

bool SymPg::ApplyToTemplate() {
    const bool edit = mode_ == SymSht::kEditMode;
    // The defaults mode has no component to reload, so a changed choice matters only when editing.
    if (edit && choiceChanged_ && !ReloadFromLibrary()) {
        return false;
    }
    // Read after the reload, which may have put another symbol behind prototype_ and another
    // component into the sheet.
    Symbol& symbol = *Template();
    CmpInst* component = edit ? sheet_->GetComponent() : nullptr;
    CmpInst* joined = nullptr;
    // These start with the present values, so a check that has nothing to do leaves them valid for
    // the later writes.
    int32_t newPart = symbol.GetPartNumber();
    AppPoint origin = symbol.GetOrigin();
    if (!CheckRefDes(joined)) {
        return false;
    }
    // The order matters: CheckRefDes finds the component to join, CheckPart needs that to judge
    // the part, and CheckSharedPins needs both results.
    if (edit && (!CheckPart(component, joined, newPart) || !CheckSharedPins(joined, newPart) ||
                 !CheckOrigin(origin))) {
        return false;
    }
    ApplyTypeName();
    ApplyRefDes();
    ApplyValue();
    if (edit) {
        ApplyPattern(component);
        if (newPart != symbol.GetPartNumber()) {
            symbol.SetPartNumber(newPart);
        }
    }
    if (fields_.alternate != -1) {
        symbol.SetAlternate(fields_.alternate);
    }
    if (edit) {
        symbol.SetOrigin(origin);
    }
    return true;
}

// Accepts the designator and sets joined only when the symbol moves into another existing
// component. After success with joined still null, the designator is either unchanged or a plain
// rename.
bool SymPg::CheckRefDes(CmpInst*& joined) {
    const Symbol& symbol = *Template();
    const std::string& text = fields_.refDes;
    if (mode_ != SymSht::kEditMode) {
        // Defaults may have no designator at all; ApplyRefDes then removes the attribute.
        if (!text.empty() && !IsValidName(kNameDesignator, text.c_str())) {
            return Refuse(kRefDes, kBadRefDes);
        }
        return true;
    }
    if (symbol.GetComponentId() == -1 || !RefDesChanged()) {
        return true;
    }
    // The colon separates designator and part in a full reference, so it cannot be part of the
    // designator itself.
    if (text.find(':') != std::string::npos || !IsValidName(kNameDesignator, text.c_str())) {
        return Refuse(kRefDes, kBadRefDes);
    }
    const CmpInst* own = sheet_->GetComponent();
    CmpInst* other = GetSchNetlistHooks().FindComponentByName(text.c_str());
    // A name nobody has, or the component's own, needs no joining.
    if (other == nullptr || other == own) {
        return true;
    }
    // The symbol becomes a part of the other component.
    if (symbol.GetPartNumber() == 0) {
        return Refuse(kRefDes, kJoinNeedsPart, text);
    }
    const int32_t part = ParsePart(fields_.part);
    // Joining needs two components of the same original name, more than one part in the own one,
    // and the typed part present and free in the other. With four parts in both, part 3 joins if
    // it is free there; part 5 does not.
    const bool joins = own != nullptr && own->GetPartCount() > 1 && part >= 1 &&
                       part <= other->GetPartCount() && other->IsPartFlagClear(part) &&
                       StrCompareNoCase(own->GetOriginalNameString().c_str(),
                                        other->GetOriginalNameString().c_str()) == 0;
    if (!joins) {
        return Refuse(kRefDes, kCannotJoin, text);
    }
    joined = other;
    return true;
}

bool SymPg::CheckPart(CmpInst* component, CmpInst* joined, int32_t& newPart) {
    const int32_t current = Template()->GetPartNumber();
    // Success here leaves newPart at the symbol's current part.
    if (current == 0 || !fields_.partEnabled) {
        return true;
    }
    const int32_t typed = ParsePart(fields_.part);
    if (typed < 1) {
        return Refuse(kPart, kBadPart);
    }
    // The current part is in use by this very symbol, so it must be accepted before the test for a
    // free part.
    if (typed == current) {
        return true;
    }
    // A part of the own component, free there unless the symbol moves to another one.
    const bool exists = component != nullptr && typed <= component->GetPartCount();
    // Testing exists first guards the use of component. With four parts and the symbol staying,
    // typing 3 passes only if part 3 is free, and typing 5 always fails.
    if (!exists || (joined == nullptr && !RefDesChanged() && !component->IsPartFlagClear(typed))) {
        return Refuse(kPart, kBadPart);
    }
    const int32_t gate = FirstPinGate(*component, current);
    // Parts can be exchanged only within one gate equivalence: a move from gate 1 to gate 2 is
    // refused, and so is a move from a part whose gate is 0.
    if (gate == 0 || gate != FirstPinGate(*component, typed)) {
        return Refuse(kPart, kOtherGate);
    }
    newPart = typed;
    return true;
}

// Matters only when joining. The first placed symbol of the other component with the same gate
// decides: its shared pins must be on the same nets as the template's. If no placed symbol has
// that gate, nothing is compared and the join passes.
bool SymPg::CheckSharedPins(const CmpInst* joined, int32_t newPart) {
    const CmpInst* own = sheet_->GetComponent();
    if (joined == nullptr || own == nullptr) {
        return true;
    }
    const int32_t gate = FirstPinGate(*own, newPart);
    for (const Symbol* placed : joined->NewSymbolList(true)) {
        if (FirstPinGate(*joined, placed->GetPartNumber()) != gate) {
            continue;
        }
        if (placed->GetSharedPinNets() != Template()->GetSharedPinNets()) {
            return Refuse(kRefDes, kSharedPinsDiffer);
        }
        break;
    }
    return true;
}

// Writes into the caller's local point. If x is good and y is refused, the new x is dropped with
// that point and never reaches the symbol.
bool SymPg::CheckOrigin(AppPoint& origin) {
    const std::string* texts[2] = {&fields_.originX, &fields_.originY};
    const uint32_t ids[2] = {kOriginX, kOriginY};
    int32_t* coordinates[2] = {&origin.x, &origin.y};
    for (int32_t i = 0; i < 2; ++i) {
        // An untouched coordinate keeps its exact stored value instead of one parsed from display
        // text.
        if (!fields_.originModified[i]) {
            continue;
        }
        int32_t value = 0;
        if (!TextToUnits(texts[i]->c_str(), &value, ConfiguredDisplayUnit())) {
            return Refuse(ids[i], kBadCoordinate);
        }
        *coordinates[i] = value;
    }
    return true;
}

void SymPg::ApplyTypeName() {
    Symbol& symbol = *Template();
    if (mode_ == SymSht::kEditMode) {
        // The name itself changes in edit mode only through ReloadFromLibrary, so just its
        // visibility is taken here.
        TakeCheckState(symbol.FindAttribute(Attr::kTypeId), fields_.shown[1]);
        return;
    }
    if (fields_.typeText.empty()) {
        RemoveAttribute(symbol, Attr::kTypeId);
    } else {
        symbol.SetTypeName(fields_.typeText.c_str());
    }
}

void SymPg::ApplyRefDes() {
    Symbol& symbol = *Template();
    const std::string& text = fields_.refDes;
    if (mode_ == SymSht::kEditMode) {
        Attr* attr = symbol.FindAttribute(Attr::kFirstSpecialId);
        TakeCheckState(attr, fields_.shown[0]);
        // The value is written only for a template that names one component, so a template of
        // different components keeps its text.
        if (attr != nullptr && symbol.GetComponentId() != -1 && RefDesChanged()) {
            attr->SetValue(text.c_str());
        }
        return;
    }
    if (text.empty()) {
        RemoveAttribute(symbol, Attr::kFirstSpecialId);
    } else if (symbol.SetRefDes(text.c_str())) {
        symbol.PlaceAttributeAtOrigin(Attr::kFirstSpecialId);
    }
}

void SymPg::ApplyValue() {
    Symbol& symbol = *Template();
    const std::string& text = fields_.value;
    const bool grey = fields_.shown[2] == 2;
    // An empty text with a mixed box gives no value to set, so the template loses the attribute.
    if (text.empty() && grey) {
        RemoveAttribute(symbol, Attr::kValueId);
        return;
    }
    Attr* value = symbol.FindAttribute(Attr::kValueId);
    if (value == nullptr) {
        // Setting an empty value is what creates the attribute, so it has to be looked up again
        // before use.
        symbol.SetValue("");
        value = symbol.FindAttribute(Attr::kValueId);
        if (value == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        MarkPlacementDiffers(*value);
    }
    const std::string differs = LoadResString(kValueDiffersText);
    const std::string current = value->GetValue();
    // While the symbols disagree, an empty field means nothing was typed and the marker stays;
    // typing "10K" replaces it.
    if (current == differs) {
        if (!text.empty()) {
            value->SetValue(text.c_str());
        }
    } else if (text.empty() && current == LoadResString(kPlaceholderText)) {
        // An empty field over the placeholder text turns into the marker for differing values.
        value->SetValue(differs.c_str());
    } else {
        // Otherwise the field is taken literally, so an emptied field clears the value.
        value->SetValue(text.c_str());
    }
    if (mode_ == SymSht::kEditMode) {
        TakeCheckState(value, fields_.shown[2]);
    }
}

void SymPg::ApplyPattern(CmpInst* component) {
    if (component == nullptr || fields_.pattern == component->GetAttachedPatternNameString()) {
        return;
    }
    component->SetAttachedPatternName(fields_.pattern.c_str());
}

// Loads the chosen component and its symbol, carries over the designator, part, alternate and
// component id, and swaps both in at the end. Each refusal comes before the swap, with the old
// template still in place.
bool SymPg::ReloadFromLibrary() {
    SchPageMakers& makers = GetSchPageMakers();
    if (libraryIndex_ < 0) {
        return Refuse(kLibrary, kNoLibrary);
    }
    std::unique_ptr<CmpInst> component;
    uint32_t errorId = 0;
    if (!makers.LoadLibraryComponent(libraryIndex_, typeName_, component, errorId) ||
        component == nullptr) {
        return Refuse(kTypeName, errorId != 0 ? errorId : kNoLibrary);
    }
    Symbol& old = *Template();
    int32_t part = old.GetPartNumber();
    // The old part is kept if the new component has it: part 3 in a component of two parts becomes
    // part 1, as does part 0.
    if (part <= 0 || part > component->GetPartCount()) {
        part = 1;
    }
    bool views[3] = {false, false, false};
    component->GetPartTextFlags(views[0], views[1], views[2]);
    int32_t alternate = old.GetAlternate();
    // The range is tested first because alternate indexes views. An alternate the new component
    // lacks falls back to 0.
    if (alternate < 0 || alternate > 2 || !views[alternate]) {
        alternate = 0;
    }
    // A homogeneous component is looked up under part 1 for every part. For part 3 the name comes
    // from part 1, but the symbol is still loaded as part 3.
    const int32_t lookupPart = component->IsHomogeneous() ? 1 : part;
    char symbolName[Symbol::kMaxSymbolName + 2] = {};
    component->GetPartText(lookupPart, alternate, symbolName, sizeof symbolName);
    std::unique_ptr<Symbol> loaded;
    if (!GetSchToolHooks().LoadLibrarySymbol(*component, symbolName, part, loaded) ||
        loaded == nullptr) {
        return Refuse(kTypeName, kSymbolNotFound, symbolName);
    }
    // Must run before the swap, because it compares the proposal with the value of the old
    // template.
    ProposeLibraryValue(*component, *loaded);
    if (!loaded->MapTextStylesToDesign()) {
        ZASSERT_FAILED();
    }
    loaded->SetRefDes(PartRefBase(old.GetRefDes()).c_str());
    loaded->SetTypeName(typeName_.c_str());
    loaded->SetAlternate(alternate);
    // The loaded component is the sheet's own until the design takes it: the template keeps
    // naming a component, which the sheet then answers with the loaded one.
    loaded->SetComponentId(old.GetComponentId());
    loaded->UpdateBounds();
    // The other pages still point at the old template: the sheet keeps it until it closes.
    sheet_->RetireTemplate(*prototype_);
    *prototype_ = loaded.release();
    // Template and component change together, so the checks that follow find the component that
    // belongs to the loaded symbol.
    sheet_->SetComponent(std::move(component));
    everChanged_ = true;
    makers.SetMostRecentLibrary(libraryIndex_, everChanged_);
    // Cleared so that an OK refused by a later check does not load the same symbol again the next
    // time.
    choiceChanged_ = false;
    return true;
}

void SymPg::ProposeLibraryValue(const CmpInst& component, const Symbol& loaded) {
    const std::string placeholder = LoadResString(kPlaceholderText);
    const std::string differs = LoadResString(kValueDiffersText);
    const auto usable = [&](const std::string& text) {
        return !text.empty() && text != placeholder;
    };
    std::string proposal = component.GetAttrValue(Attr::kValueId).value_or("");
    // The component's own value comes first, and the symbol's is used only if that one is empty or
    // the placeholder.
    if (!usable(proposal)) {
        const std::string symbolValue = loaded.GetValue().value_or("");
        proposal = usable(symbolValue) ? symbolValue : std::string();
    }
    const std::string templateValue = Template()->GetValue().value_or("");
    const std::string current = fields_.value != templateValue ? fields_.value : templateValue;
    // With nothing usable to offer, or a proposal equal to the present value, the user is not
    // asked.
    if (!usable(proposal) || SameText(proposal, current)) {
        return;
    }
    // An empty or placeholder value is replaced without a question. For "10K" against a proposed
    // "4K7" the user is asked, and only the answer 1 takes the proposal.
    bool take = current.empty() || current == placeholder;
    if (!take) {
        take = current == differs
                   ? WarningBox(kButtonsYesNo, kSetValue, GetSheet(), proposal.c_str()) == 1
                   : WarningBox(kButtonsYesNo, kReplaceValue, GetSheet(), current.c_str(),
                                proposal.c_str()) == 1;
    }
    if (take) {
        // Only the copied field changes here; ApplyValue writes it to the template once the checks
        // have passed.
        fields_.value = proposal;
        if (sheet_->GetCurrentPage() == this) {
            SetItemText(kValue, proposal.c_str());
        }
    }
}
