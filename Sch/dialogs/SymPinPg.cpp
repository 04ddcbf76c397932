// The pins page: one list entry per symbol pin and per hidden pin of the component, and the
// properties the selected entries share. List texts are read as strings of any length: a
// designator from a file is not bounded by the page.
#define ZASSERT_SOURCE "Sch/SymPinPg"

#include "Sch/dialogs/SymPinPg.h"

#include <cstdlib>
#include <optional>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextStyleCombo.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/MessageBox.h"

namespace {

// A list entry that is a whole decimal number (a pin whose designator text is empty).
std::optional<int32_t> PinNumberOf(const std::string& text) {
    // At most nine digits are accepted, so the largest value, 999999999, fits an int32_t; ten
    // digits could overflow it. Empty text is not a number.
    if (text.empty() || text.size() > 9) {
        return std::nullopt;
    }
    // Every character is checked because strtol would also take leading blanks or a sign and stop
    // quietly at the first other character. "12A" and "-3" give nothing here, while "007" gives 7.
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Text without a style gives an empty name, so pins without a style agree with one another in
// ShowSelection.
std::string PinTextStyleName(const MorvelText& text) {
    const TextStyle* style = text.GetTextStyle();
    return style != nullptr ? style->GetNameString() : std::string();
}

// An id of zero or less means no net and gives an empty name without asking the hooks; callers
// test for that empty name.
std::string PinNetName(int32_t netId) {
    std::string name;
    if (netId > 0) {
        GetSchNetlistHooks().GetNetName(netId, name);
    }
    return name;
}

// ASCII letters in lower case: the symbol's designator comparison.
std::string DesignatorKey(const std::string& text) {
    std::string key = text;
    // IndexPins and ResolveEntry must both build their keys here: "A12" and "a12" then meet under
    // "a12". Bytes outside A to Z are left as they are and match only exactly.
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return key;
}

std::string PinLengthText(int32_t length) {
    return UnitsToCString(length, ConfiguredDisplayUnit(), true);
}

// One field of the selected pins: the first pin's value, and whether another differs.
template <class T>
struct PinsInCommon {
    std::optional<T> value;
    bool differs = false;
    void Take(const T& v) {
        // The first value is kept and later ones are only compared with it. For lengths 100, 100,
        // 200 the value stays 100 and the third call sets differs, which is never reset.
        if (!value) {
            value = v;
        } else if (!(*value == v)) {
            differs = true;
        }
    }
    // For a selected entry that has no such field at all: it rules out agreement even when the
    // other entries are equal.
    void Differ() { differs = true; }
    // False also when nothing was taken, so a true result is what allows value to be dereferenced.
    bool Agreed() const { return value.has_value() && !differs; }
};

}  // namespace

// What a list entry stands for: a pin of the symbol, or a hidden library pin of the component.
struct SymPinPg::Entry {
    // Decides which kind of entry this is: null for a hidden pin, and for text that matched
    // nothing.
    Pin* pin = nullptr;
    // Set for a hidden pin, and also for a symbol pin that has a library pin; on its own it does
    // not mean hidden.
    const CmpPin* libraryPin = nullptr;
    // The pin was found by its number, not by a library designator; ShowSelection then shows a
    // fixed text in place of designator and name.
    bool barePinNumber = false;
};

SymPinPg::SymPinPg(MorvelPropertySheet* sheet, Symbol* prototype, int32_t mode,
                   CmpInst* component)
    : MorvelPropertyPage(sheet), prototype_(prototype), mode_(mode), component_(component) {
    ZASSERT(prototype != nullptr);
}

SymPinPg::~SymPinPg() = default;

// Fills two lists in step, so one index names a designator and its net. It must run before any net
// is changed, because RestoreHiddenPinNets treats these values as the state to go back to.
bool SymPinPg::CollectHiddenPinNets() {
    hiddenDesignators_.clear();
    hiddenNets_.clear();
    if (component_ == nullptr) {
        return true;
    }
    for (int32_t i = 0; i < component_->GetPinCount(); ++i) {
        const CmpPin* pin = component_->GetPin(i);
        // Part number 0 marks a hidden pin. One without a designator is passed over, since nets
        // are both read and set by designator.
        if (pin == nullptr || pin->partNumber != 0 || pin->GetDesignator() == nullptr) {
            continue;
        }
        const std::string net = PinNetName(component_->GetPowerPinNetId(pin->GetDesignator()));
        if (!net.empty()) {
            hiddenDesignators_.emplace_back(pin->GetDesignator());
            hiddenNets_.push_back(net.substr(0, kMaxNetName));
        }
    }
    return true;
}

void SymPinPg::IndexPins() {
    pinsByDesignator_.clear();
    if (prototype_ == nullptr || component_ == nullptr) {
        return;
    }
    // The symbol's own search stops at the first pin without a library pin; so does the index.
    for (Pin* pin : prototype_->Pins()) {
        const CmpPin* libraryPin = pin->GetComponentPin();
        if (libraryPin == nullptr) {
            break;
        }
        if (const char* designator = libraryPin->GetDesignator()) {
            // emplace keeps the entry already there, so when two pins share a key, such as "B1"
            // and "b1", the earlier pin in the symbol's order is the one found.
            pinsByDesignator_.emplace(DesignatorKey(designator), pin);
        }
    }
}

// Symbol pins come first, hidden pins after them. ResolveEntry later works back from the text
// alone, so what is written here must be something it can find.
void SymPinPg::FillPinList() {
    ListReset(kPinList);
    if (prototype_ == nullptr) {
        return;
    }
    for (const Pin* pin : prototype_->Pins()) {
        std::string text = pin->DesignatorText().GetTextString();
        // A pin with no designator text is listed by its number, the form that PinNumberOf
        // recognises.
        if (text.empty()) {
            text = std::to_string(pin->GetPinNumber());
        }
        ListAddString(kPinList, text.c_str(), nullptr);
    }
    if (component_ == nullptr) {
        return;
    }
    for (int32_t i = 0; i < component_->GetPinCount(); ++i) {
        const CmpPin* pin = component_->GetPin(i);
        if (pin != nullptr && pin->partNumber == 0 && pin->GetDesignator() != nullptr) {
            ListAddString(kPinList, pin->GetDesignator(), nullptr);
        }
    }
}

void SymPinPg::FillStyleLists() {
    if (CurrentDesign == nullptr) {
        return;
    }
    FillTextStyleCombo(*this, kDesignatorStyle, kMaxStyleName + 1);
    FillTextStyleCombo(*this, kNameStyle, kMaxStyleName + 1);
}

bool SymPinPg::OnInitPage() {
    // The index must exist before ShowSelection runs below, because entries are resolved through
    // it.
    IndexPins();
    FillPinList();
    if (prototype_ != nullptr && !prototype_->Pins().empty()) {
        SetItemText(kDefaultDesignator, prototype_->Pins().front()->GetDefaultDesignator());
    }
    FocusItem(kPinList);
    if (ListGetCount(kPinList) > 0) {
        ListSetSel(kPinList, true, 0);
    }
    // The styles must be in the combos before ShowSelection, which selects them there by name.
    FillStyleLists();
    ShowSelection();
    // The viewers only show the pins.
    ShowItem(kApply, false);
    ShowItem(kTextStyles, false);
    EnableItem(kFlipped, false);
    // Read-only is separate from enabled: ShowSelection may still enable these two fields, but
    // their text cannot be typed over.
    EditSetReadOnly(kNet, true);
    EditSetReadOnly(kLength, true);
    return true;
}

// Tries the library designator first, then a hidden pin, then a pin number. The text "14" is thus
// the pin with designator 14 if there is one, else hidden pin 14, and only then the symbol pin
// numbered 14. When nothing matches, both pointers are null and callers must accept that.
SymPinPg::Entry SymPinPg::ResolveEntry(const std::string& text) const {
    Entry entry;
    if (prototype_ == nullptr || component_ == nullptr) {
        return entry;
    }
    const auto found = pinsByDesignator_.find(DesignatorKey(text));
    entry.pin = found != pinsByDesignator_.end() ? found->second : nullptr;
    if (entry.pin == nullptr) {
        const CmpPin* hidden = component_->FindPin(text.c_str());
        // A library pin with another part number is not hidden, so the search goes on to the pin
        // number.
        if (hidden != nullptr && hidden->partNumber == 0) {
            entry.libraryPin = hidden;
            return entry;
        }
        if (const std::optional<int32_t> number = PinNumberOf(text)) {
            for (Pin* pin : prototype_->Pins()) {
                if (pin->GetPinNumber() == *number) {
                    entry.pin = pin;
                    entry.barePinNumber = true;
                    break;
                }
            }
        }
    }
    if (entry.pin != nullptr) {
        // Serves both ways of finding a symbol pin. After a match by number the library pin may
        // still be null.
        entry.libraryPin = entry.pin->GetComponentPin();
    }
    return entry;
}

std::vector<int32_t> SymPinPg::SelectedEntries() const {
    const int32_t count = ListGetSelCount(kPinList);
    // A negative count must not reach the cast to size_t, where it would become a huge size.
    std::vector<int32_t> selected(static_cast<size_t>(count > 0 ? count : 0));
    const int32_t got = count > 0 ? ListGetSelItems(kPinList, count, selected.data()) : 0;
    // Cut to the number really delivered; otherwise the unused zeros would be read as the first
    // list entry.
    selected.resize(static_cast<size_t>(got > 0 ? got : 0));
    return selected;
}

// Leaves the fields empty and most of them disabled; ShowSelection then enables again only what
// applies to the selection.
void SymPinPg::ClearDetails(bool full) {
    for (const uint32_t id : {kDesignator, kPinName, kNet, kEndX, kEndY, kLength,
                              kDefaultDesignator, kRotation}) {
        SetItemText(id, "");
    }
    for (const uint32_t id : {kShowDesignator, kShowName, kFlipped}) {
        CheckButton(id, false);
    }
    for (const uint32_t id : {kNet, kNetLabel, kLength, kLengthLabel, kDefaultDesignator,
                              kDefaultDesignatorLabel, kShowDesignator, kShowName, kFlipped,
                              kApply, kTextStyles}) {
        EnableItem(id, false);
    }
    if (full) {
        ComboSetCurSel(kDesignatorStyle, -1);
        ComboSetCurSel(kNameStyle, -1);
        EnableItem(kDesignatorStyle, false);
        EnableItem(kNameStyle, false);
    }
}

void SymPinPg::SelectAll(bool all) {
    const int32_t count = ListGetCount(kPinList);
    // An empty list would give the range 0 to -1.
    if (count > 0) {
        ListSelectRange(kPinList, all, 0, count - 1);
    }
    // The flag is inverted: selecting nothing also clears the style lists, while selecting
    // everything leaves them for the ShowSelection call that OnControlCommand makes next.
    ClearDetails(!all);
}

// Works in two steps: the loop gathers each field over all selected entries and writes the fields
// that only a single entry can have; the code after the loop writes what the entries agree on.
void SymPinPg::ShowSelection() {
    ClearDetails(false);
    const std::vector<int32_t> selected = SelectedEntries();
    if (selected.empty()) {
        return;
    }
    const bool single = selected.size() == 1;

    PinsInCommon<int32_t> length, showDesignator, showName, rotation;
    PinsInCommon<bool> flipped;
    PinsInCommon<std::string> defaultDesignator, designatorStyle, nameStyle;
    PinsInCommon<AppPoint> end;
    // Stays true only while each selected entry is a symbol pin without a net; one connected or
    // hidden pin among them empties the length.
    bool lengthShown = true;
    bool anyHidden = false;
    for (const int32_t index : selected) {
        std::string text;
        if (!ListGetTextString(kPinList, index, text)) {
            ZASSERT_FAILED();
            return;
        }
        const Entry entry = ResolveEntry(text);
        if (entry.pin != nullptr) {
            const Pin& pin = *entry.pin;
            length.Take(pin.GetLength());
            defaultDesignator.Take(pin.GetDefaultDesignator());
            showDesignator.Take(pin.GetShowDesignator());
            showName.Take(pin.GetShowName());
            designatorStyle.Take(PinTextStyleName(pin.DesignatorText()));
            nameStyle.Take(PinTextStyleName(pin.NameText()));
            end.Take(pin.GetEndPoint());
            rotation.Take(pin.GetRotation());
            flipped.Take(pin.IsFlippedPin());
            if (pin.GetNetIndex() != 0) {
                lengthShown = false;
            }
        } else {
            // A hidden pin has no place on the sheet.
            lengthShown = false;
            anyHidden = true;
            // These fields are marked as differing, so a visible pin selected together with a
            // hidden one does not show its own position as if both had it. The display flags and
            // styles are not marked and still follow the visible pins.
            end.Differ();
            rotation.Differ();
            flipped.Differ();
            defaultDesignator.Differ();
            // Text that matched nothing also arrives in this branch, so the library pin is tested
            // before the net field is enabled.
            if (entry.libraryPin != nullptr && single) {
                EditLimitText(kNet, kMaxNetName);
                EnableItem(kNet, true);
                EnableItem(kNetLabel, true);
            }
        }
        // Designator, name and net belong to one pin; with several selected they stay empty.
        if (!single) {
            continue;
        }
        if (entry.barePinNumber) {
            SetItemTextById(kDesignator, kBarePinNumberText);
            SetItemTextById(kPinName, kBarePinNumberText);
        }
        std::string net;
        if (entry.libraryPin != nullptr) {
            if (!entry.barePinNumber) {
                const char* designator = entry.libraryPin->GetDesignator();
                const char* name = entry.libraryPin->GetPinName();
                SetItemText(kDesignator, designator != nullptr ? designator : "");
                SetItemText(kPinName, name != nullptr ? name : "");
            }
            // A hidden pin has no net index of its own, so the component is asked by designator.
            // This is done only for hidden power pins; others show an empty net.
            if (entry.pin == nullptr && CmpInst::IsHiddenPowerPin(*entry.libraryPin) &&
                entry.libraryPin->GetDesignator() != nullptr) {
                net = PinNetName(component_->GetPowerPinNetId(entry.libraryPin->GetDesignator()));
            }
        }
        if (entry.pin != nullptr) {
            const int32_t netId = entry.pin->GetNetIndex();
            ZASSERT(netId >= 0);
            net = PinNetName(netId);
        }
        SetItemText(kNet, net.c_str());
    }

    if (lengthShown && length.Agreed()) {
        SetItemText(kLength, PinLengthText(*length.value).c_str());
        EnableItem(kLength, true);
        EnableItem(kLengthLabel, true);
    }
    // Both coordinates are compared as one point: ends at (100, 200) and (100, 300) leave X empty
    // too, although it is equal.
    if (end.Agreed()) {
        SetItemText(kEndX, UnitsToCString(end.value->x, ConfiguredDisplayUnit(), true).c_str());
        SetItemText(kEndY, UnitsToCString(end.value->y, ConfiguredDisplayUnit(), true).c_str());
    }
    if (rotation.Agreed()) {
        char angle[32] = {};
        if (AngleToText(angle, *rotation.value, sizeof angle, true)) {
            SetItemText(kRotation, angle);
        }
    }
    // Differing default designators show the "various" text rather than nothing. With a hidden pin
    // in the selection the field stays empty and disabled.
    if (!anyHidden) {
        if (defaultDesignator.Agreed()) {
            SetItemText(kDefaultDesignator, defaultDesignator.value->c_str());
        } else {
            SetItemTextById(kDefaultDesignator, kVariousText);
        }
        EnableItem(kDefaultDesignator, true);
        EnableItem(kDefaultDesignatorLabel, true);
    }
    // A mixed selection shows unchecked: flags 1 and 0 do not agree.
    CheckButton(kShowDesignator, showDesignator.Agreed() && *showDesignator.value == 1);
    CheckButton(kShowName, showName.Agreed() && *showName.value == 1);
    // Unlike the two boxes above, a mix counts as checked here: one flipped and one unflipped pin
    // check the box.
    CheckButton(kFlipped, (flipped.value && *flipped.value) || flipped.differs);
    if (designatorStyle.Agreed()) {
        ComboSelectExact(kDesignatorStyle, -1, designatorStyle.value->c_str(), nullptr);
    } else {
        ComboSetCurSel(kDesignatorStyle, -1);
    }
    if (nameStyle.Agreed()) {
        ComboSelectExact(kNameStyle, -1, nameStyle.value->c_str(), nullptr);
    } else {
        ComboSetCurSel(kNameStyle, -1);
    }
    for (const uint32_t id : {kFlipped, kShowDesignator, kShowName, kDesignatorStyle, kNameStyle}) {
        EnableItem(id, false);
    }
}

// The length is checked before the first pin is touched, so a bad length changes nothing.
bool SymPinPg::OnApply() {
    int32_t newLength = 0;
    // ShowSelection enables the field only when a common length applies; a disabled field is empty
    // and must not be parsed.
    const bool lengthEnabled = IsItemEnabled(kLength);
    if (lengthEnabled) {
        const int32_t unit = ConfiguredDisplayUnit();
        // The least length is one whole display unit for the units from mil to cm, and one
        // internal unit otherwise. A length equal to the least is accepted.
        const int32_t least = unit >= kUnitMil && unit <= kUnitCm ? DoubleToUnits(unit, 1.0) : 1;
        if (!TextToUnits(GetItemText(kLength).c_str(), &newLength, unit) || newLength < least) {
            ErrorBox(kButtonsOk, kBadLengthMessage, ItemHost());
            FocusItem(kLength);
            return false;
        }
    }
    const int32_t showName = IsButtonChecked(kShowName) == 1 ? 1 : 0;
    const int32_t showDesignator = IsButtonChecked(kShowDesignator) == 1 ? 1 : 0;
    StyleMgr* styles = CurrentDesign != nullptr ? &CurrentDesign->GetTextStyles() : nullptr;
    // Returns -1 when there is no design, no choice in the combo or no style of that name; the
    // loop below then leaves the pins' style alone.
    auto chosenStyle = [&](uint32_t combo) -> int32_t {
        const std::string name = ComboGetCurSelText(combo);
        const StyleObj* style =
            styles != nullptr && !name.empty() ? styles->FindByNameNoCase(name.c_str()) : nullptr;
        return style != nullptr ? style->GetIndex() : -1;
    };
    const int32_t designatorStyle = chosenStyle(kDesignatorStyle);
    const int32_t nameStyle = chosenStyle(kNameStyle);

    const std::vector<int32_t> selected = SelectedEntries();
    if (selected.empty()) {
        plat::Beep();
        return false;
    }
    for (const int32_t index : selected) {
        std::string text;
        // An unreadable entry is skipped and the rest are still applied, whereas ShowSelection
        // gives up at the first one.
        if (!ListGetTextString(kPinList, index, text)) {
            ZASSERT_FAILED();
            continue;
        }
        const Entry entry = ResolveEntry(text);
        if (Pin* pin = entry.pin) {
            if (pin->GetShowDesignator() != showDesignator || pin->GetShowName() != showName) {
                pin->SetDisplay(showDesignator, showName);
            }
            // Connected pins keep their length. The bounds are updated after the new length is
            // set, so that they take it into account.
            if (pin->GetNetIndex() == 0 && lengthEnabled) {
                pin->SetLength(newLength);
                pin->UpdateBounds();
            }
            if (designatorStyle >= 0 && pin->DesignatorText().GetStyleIndex() != designatorStyle) {
                pin->SetDesignatorTextStyle(designatorStyle);
            }
            if (nameStyle >= 0 && pin->NameText().GetStyleIndex() != nameStyle) {
                pin->SetNameTextStyle(nameStyle);
            }
        } else if (entry.libraryPin != nullptr && selected.size() == 1 && component_ != nullptr) {
            // A net is given only to a hidden pin selected alone, the one case in which
            // ShowSelection enables the net field. An empty field leaves the present net.
            const std::string net = GetItemText(kNet);
            if (!net.empty()) {
                component_->SetPowerPinNet(text.c_str(), net.c_str(), false);
            }
        }
    }
    return true;
}

void SymPinPg::RestoreHiddenPinNets() {
    ZASSERT(hiddenDesignators_.size() == hiddenNets_.size());
    if (component_ == nullptr) {
        return;
    }
    for (size_t i = 0; i < hiddenDesignators_.size() && i < hiddenNets_.size(); ++i) {
        const char* designator = hiddenDesignators_[i].c_str();
        // A pin still on its net needs nothing given back.
        if (PinNetName(component_->GetPowerPinNetId(designator)) != hiddenNets_[i]) {
            component_->SetPowerPinNet(designator, hiddenNets_[i].c_str(), false);
        }
    }
}

bool SymPinPg::OnControlCommand(uint32_t id, int32_t code, int64_t) {
    switch (id) {
        // OK applies nothing by itself; the details reach the pins only through the apply command.
        case plat::kIdOk: return true;
        case plat::kIdCancel: RestoreHiddenPinNets(); return true;
        case kPinList:
            if (code == plat::kNotifyListSelChange) {
                ShowSelection();
            }
            return true;
        // The result can be dropped: OnApply has already shown a message for a bad length or
        // beeped for an empty selection.
        case kApply: OnApply(); return true;
        case kSelectNone:
            BeginWaitCursor();
            SelectAll(false);
            EndWaitCursor();
            return true;
        case kSelectAll:
            BeginWaitCursor();
            SelectAll(true);
            // With an empty list nothing is selected, and SelectAll has already cleared the
            // details.
            if (ListGetSelCount(kPinList) > 0) {
                ShowSelection();
            }
            EndWaitCursor();
            return true;
        case kTextStyles: {
            const uint32_t combo =
                ComboGetCurSelIndex(kDesignatorStyle) >= 0 ? kDesignatorStyle : kNameStyle;
            // Both choices are kept by name, because refilling the combos can lose the selection
            // and move a style to another index.
            const std::string designatorChoice = ComboGetCurSelText(kDesignatorStyle);
            const std::string nameChoice = ComboGetCurSelText(kNameStyle);
            ChooseTextStyleFromCombo(*this, combo, kMaxStyleName + 1, true);
            FillStyleLists();
            ComboSelectExact(kDesignatorStyle, -1, designatorChoice.c_str(), nullptr);
            ComboSelectExact(kNameStyle, -1, nameChoice.c_str(), nullptr);
            return true;
        }
        default: return true;
    }
}
