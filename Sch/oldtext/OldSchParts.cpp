// Placing the parts of an older text schematic from the open component libraries.
#include "Sch/oldtext/OldSchParts.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Sch/document/SchDesign.h"
#include "Sch/library/SchLibLoad.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/oldtext/OldSchObjects.h"
#include "Sch/oldtext/OldSchReader.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "etc/CmpPin.h"
#include "etc/oldtext/OldTextObjects.h"

namespace {

// Places one part record at a time: PlacePart finds its type and designator, reuses or makes the
// component, loads the symbol, applies the pin records, then moves, turns and labels the symbol
// before adding it to the sheet. A warning skips the part and the read goes on; an error returns
// false and ends it. Power parts and pins to be joined by position are not finished here but
// queued in the reader for the completion. The order matters, since pins need the component's
// index and attributes carry final sheet positions.
constexpr int32_t kDesignatorAttribute = 14526;
constexpr int32_t kTypeAttribute = 14527;
constexpr int32_t kValueAttribute = 14528;
constexpr int32_t kPatternAttribute = 14690;
constexpr int32_t kPartNetNameAttribute = 14691;
// Longer pattern names are cut to this many characters before they are attached.
constexpr size_t kMaxPatternName = 32;
// A component of this type stays out of the design's component list here and is queued with its
// symbol instead.
constexpr int32_t kPowerComponentType = 1;
// Part fields of the record's head, in the order the grammar hands them over.
enum PartField { kX, kY, kRotation, kFlip, kCount, kPositional, kView, kNumeric, kPartNumber };
// Pin fields of the record's head.
enum PinField { kPinX, kPinY, kPinType, kPinPositional };

int32_t PartUnits(int64_t mils) {
    int32_t units = 0;
    OldSchToUnits(mils, units);
    return units;
}

// The attribute whose name stands for the registered one, compared without case.
const OldSchAttribute* FindRegistered(const std::vector<OldSchAttribute>& list, int32_t id) {
    const std::string name = LoadResString(static_cast<uint32_t>(id));
    for (const OldSchAttribute& attribute : list) {
        if (strcasecmp(OldSchAttributeName(attribute.name).c_str(), name.c_str()) == 0) {
            return &attribute;
        }
    }
    return nullptr;
}

bool IsShown(const OldSchAttribute& attribute) {
    return attribute.display >= 2;
}

int32_t PartSheetNumber(OldSchReader& reader) {
    SheetMgr* sheets = reader.design.GetSheetMgr();
    Sheet* sheet = sheets != nullptr ? sheets->GetCurrentSheet() : nullptr;
    return sheet != nullptr ? sheet->GetNumber() : 1;
}

// The component's name from the record's designator: one with '?' is cut there and numbered
// to a new name, none at all is the prefix numbered.
bool NewComponentName(SchNetMgr& nets, const CmpInst& component, const std::string& designator,
                      std::string& name) {
    std::string proposal = designator;
    if (proposal.empty()) {
        char prefix[Cmponent::kPrefixSize + 1] = {};
        component.GetRefDesPrefix(prefix, sizeof prefix);
        proposal = prefix[0] != '\0' ? prefix : "U";
    } else if (const size_t mark = proposal.find('?'); mark != std::string::npos) {
        proposal.resize(mark);
    } else {
        name = proposal;
        return true;
    }
    char buffer[Cmponent::kMaxName + 1] = {};
    if (!nets.MakeUniqueComponentName(proposal.c_str(), buffer, sizeof buffer, true, 1, false)) {
        return false;
    }
    name = buffer;
    return true;
}

// The designator with the part's suffix, as the symbol keeps it: a one-part component's
// symbol keeps the designator alone.
std::string DisplayName(const CmpInst& component, const std::string& designator,
                        const OldSchFields& f) {
    // Part 0 asks for no suffix. The count comes from the component, so a part number in the
    // record of a one-part component is ignored.
    const int32_t part = component.GetPartCount() > 1 ? static_cast<int32_t>(f[kPartNumber]) : 0;
    return MakePartRef(designator.c_str(), part, f[kNumeric] == 0);
}

// A result has one of three forms: skipped with no component, a component the design owns, or a
// power component still held by made.
struct FoundComponent {
    // The design's component used again, or the new one (still the reader's).
    CmpInst* component = nullptr;
    // Set only for power components. The component pointer then leads to this same object, so it
    // must not be freed while that pointer is in use.
    std::unique_ptr<CmpInst> made;
    bool skipped = false;
};

// The component the part belongs to, made from the library entry unless the designator names
// one of the same type that has no symbol of the display name yet. Warnings skip the part.
bool FindOrCreateComponent(OldSchReader& reader, const std::string& type,
                           const std::string& designator, const std::string& position,
                           const OldSchFields& f, FoundComponent& out) {
    const int32_t line = reader.part.line;
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    std::unique_ptr<CmpInst> entry;
    // The library entry is loaded even if the designator turns out to name a component already in
    // the design, so a type missing from the libraries skips the part in either case.
    if (nets == nullptr || !SchLibLoadComponent(type.c_str(), "", "", entry, false)) {
        OldSchLogWarning(reader, kOldSchTypeNotFound, line, {type, position});
        out.skipped = true;
        return true;
    }
    if (!designator.empty() && designator.find('?') == std::string::npos) {
        if (CmpInst* present = nets->FindComponentByName(designator.c_str())) {
            const std::string display = DisplayName(*present, designator, f);
            // This is how the further parts of a multi-part component find the one its first part
            // made. If the type differs, or a symbol with this display name is already placed, the
            // designator counts as taken.
            if (strcasecmp(present->GetOriginalNameString().c_str(), type.c_str()) == 0 &&
                nets->FindSymbol(display.c_str()) == nullptr) {
                out.component = present;
                return true;
            }
            OldSchLogWarning(reader, kOldSchDesignatorTaken, line,
                             {position, present->GetOriginalNameString()});
            out.skipped = true;
            return true;
        }
    }
    std::string name;
    if (!NewComponentName(*nets, *entry, designator, name) || !entry->SetName(name.c_str())) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // Power components are named and numbered when the sheet is completed.
    if (entry->componentType != kPowerComponentType) {
        // The index is given before the component is added, and ApplyPinRecord later stores it for
        // pins joined by position.
        entry->SetIndex(static_cast<int16_t>(nets->FindFreeComponentId()));
        if (!nets->AddComponent(entry.get(), true, false, nullptr, false)) {
            OldSchLogError(reader, kOldSchObjectFailed, line);
            return false;
        }
        out.component = entry.release();
        return true;
    }
    // The plain pointer is taken before the move, since entry is empty afterwards.
    out.component = entry.get();
    out.made = std::move(entry);
    return true;
}

// Moved to the location, turned by the rotation, then mirrored and turned as the flip says.
void PlaceSymbol(Symbol& symbol, const AppPoint& at, int32_t rotation, int64_t flip) {
    // The origin is brought to the location first, so the turns and the mirroring below, all about
    // that point, leave it in place.
    const AppPoint from = symbol.GetOrigin();
    symbol.Translate(AppPoint(at.x - from.x, at.y - from.y), 0);
    if (rotation != 0) {
        symbol.Rotate(rotation, &at, 0);
    }
    // Flip 1 mirrors, 2 mirrors and turns, 3 only turns, and any other value does neither. The
    // turn of 1800 is in the same unit as the rotation, where a record's 180 arrives as 1800.
    if (flip == 1 || flip == 2) {
        symbol.Flip(&at, 0);
    }
    if (flip == 2 || flip == 3) {
        symbol.Rotate(1800, &at, 0);
    }
}

// The part's own attributes: the pattern becomes the component's attached pattern, every other
// one replaces the symbol's attribute of its name.
bool ApplyPartAttributes(OldSchReader& reader, CmpInst& component, Symbol& symbol,
                         const AppPoint& at) {
    const std::string pattern = LoadResString(kPatternAttribute);
    const std::string kept[] = {LoadResString(kTypeAttribute),
                                LoadResString(kDesignatorAttribute),
                                LoadResString(kValueAttribute)};
    for (const OldSchAttribute& attribute : reader.partAttributes) {
        const std::string name = OldSchAttributeName(attribute.name);
        if (strcasecmp(name.c_str(), pattern.c_str()) == 0) {
            const std::string value = attribute.value.substr(0, kMaxPatternName);
            if (!component.AttachPattern(value.c_str(), component.GetPinCount())) {
                OldSchLogError(reader, kOldSchObjectFailed, attribute.line);
                return false;
            }
            continue;
        }
        // The library symbol's own attribute of this name is removed and freed first, so the
        // record's value does not stand beside a second one. Deleting null is harmless when there
        // was none.
        delete symbol.RemoveAttributeByName(name.c_str());
        Attr* attr = CreateAttributeText(
            name.c_str(), attribute.value.c_str(), IsLargeAttributeType(attribute.type),
            PartUnits(attribute.x), PartUnits(attribute.y), static_cast<int32_t>(attribute.code));
        if (attr == nullptr) {
            OldSchLogError(reader, kOldSchObjectFailed, attribute.line);
            return false;
        }
        attr->SetVisibility(IsShown(attribute) ? DrawObj::kShown : DrawObj::kHidden);
        const bool standard = std::find(std::begin(kept), std::end(kept), name) != std::end(kept);
        // Hidden attributes other than type, designator and value are gathered at the part's
        // location, whatever position the record gives. Shown ones and those three stay where the
        // record puts them.
        if (!IsShown(attribute) && !standard) {
            const AppPoint from = attr->GetLocation();
            attr->Translate(AppPoint(at.x - from.x, at.y - from.y), 0);
        }
        if (!symbol.AddAttribute(attr)) {
            delete attr;
            OldSchLogError(reader, kOldSchObjectFailed, attribute.line);
            return false;
        }
    }
    return true;
}

// Strictly inside the sheet's workspace.
bool InsideWorkspace(OldSchReader& reader, const AppRect& bounds) {
    SheetMgr* sheets = reader.design.GetSheetMgr();
    if (sheets == nullptr) {
        return false;
    }
    const AppRect area = sheets->GetWorkspace();
    return bounds.left > area.left && bounds.bottom > area.bottom && bounds.right < area.right &&
           bounds.top < area.top;
}

}  // namespace

std::string OldSchPositionText(const AppPoint& at) {
    char text[64];
    // Design units are turned back into mils at 2540 to the mil: (254000, 508000) prints as "(
    // 100.0,  200.0)". The largest 32-bit coordinates still fit the buffer.
    std::snprintf(text, sizeof text, "(%6.1f, %6.1f)", at.x / 2540.0, at.y / 2540.0);
    return text;
}

int32_t OldSchPinType(int64_t electricalType) {
    // Entry 0 belongs to type 1, hence the subtraction below: 1 gives 2 and 3 gives 9. Anything
    // outside 1 to 9, such as 0 or 10, gives 1.
    static constexpr int32_t kTypes[] = {2, 3, 9, 4, 6, 5, 10, 8, 7};
    return electricalType >= 1 && electricalType <= 9
               ? kTypes[static_cast<size_t>(electricalType - 1)]
               : 1;
}

void ApplyPinRecord(OldSchReader& reader, CmpInst& component, Symbol& symbol,
                    const OldSchPinRecord& pin, bool partIsPositional) {
    const OldSchAttribute* designator = FindRegistered(pin.attributes, kDesignatorAttribute);
    CmpPin* componentPin =
        designator != nullptr ? component.FindPin(designator->value.c_str()) : nullptr;
    // A pin record without a designator, or with one the component does not have, is dropped
    // without a warning.
    if (componentPin == nullptr) {
        return;
    }
    const OldSchFields& f = pin.head.fields;
    // Only a hidden pin is joined by position: a pin of the symbol meets its wires itself.
    if (partIsPositional && f[kPinPositional] == 1 && CmpInst::IsHiddenPowerPin(*componentPin)) {
        const AppPoint at(PartUnits(f[kPinX]), PartUnits(f[kPinY]));
        // A tie by the pin's own name is no net yet: the completion decides it.
        SchNetMgr* nets = reader.design.GetSchNetMgr();
        // The field is read as a net number here, with 0 for no net.
        const int32_t netId = componentPin->symbolPinNumber;
        SchNet* net = nets != nullptr && netId != 0 ? nets->GetSchNet(netId) : nullptr;
        const char* pinName = componentPin->GetPinName();
        const bool tiedByName = net != nullptr && pinName != nullptr &&
                                strcasecmp(net->GetNameString().c_str(), pinName) == 0;
        // A pin named VCC that is tied to net VCC still counts as free and is queued. Tied to a
        // net of any other name, it keeps that net and the position is only warned about.
        if (netId == 0 || tiedByName) {
            reader.positionalPins.push_back(
                {component.GetIndex(), designator->value, at.x, at.y, pin.head.line});
        } else {
            OldSchLogSheetWarning(reader, kOldSchPositionalHasNet, {OldSchPositionText(at)});
        }
        // A hidden pin handled by position ends here, so its type and its other attributes are not
        // taken from the record.
        return;
    }
    componentPin->SetPinType(OldSchPinType(f[kPinType]));
    const OldSchAttribute* netName = FindRegistered(pin.attributes, kPartNetNameAttribute);
    // The component may have a pin the symbol does not show. Then only these display flags are
    // skipped, and the type and attributes still reach the component's pin.
    if (Pin* symbolPin = symbol.FindPinByDesignator(designator->value.c_str())) {
        symbolPin->SetDisplay(IsShown(*designator) ? 1 : 0,
                              netName != nullptr && IsShown(*netName) ? 1 : 0);
    }
    for (const OldSchAttribute& attribute : pin.attributes) {
        // These two have served for finding the pin and for its display flags. Comparing addresses
        // skips exactly those entries, so a second attribute of the same name would still be
        // stored.
        if (&attribute == designator || &attribute == netName) {
            continue;
        }
        if (componentPin->attrs == nullptr) {
            componentPin->attrs = std::make_unique<AttrMgr>();
        }
        const std::string name = OldSchAttributeName(attribute.name);
        // An attribute already on the pin gets the new value in place, so a name is not added
        // twice.
        if (Attr* present = componentPin->attrs->FindByName(name.c_str())) {
            present->SetValue(attribute.value.c_str());
            continue;
        }
        auto* attr = new Attr();
        attr->SetName(name.c_str());
        attr->SetValue(attribute.value.c_str());
        componentPin->attrs->Add(attr);
    }
}

bool PlacePart(OldSchReader& reader) {
    const OldSchFields& f = reader.part.fields;
    const int32_t line = reader.part.line;
    const AppPoint at(PartUnits(f[kX]), PartUnits(f[kY]));
    const std::string position = OldSchPositionText(at);
    const OldSchAttribute* type = FindRegistered(reader.partAttributes, kTypeAttribute);
    // A part without a type cannot be looked up in the library, so it is skipped with a warning
    // and the read goes on.
    if (type == nullptr) {
        OldSchLogWarning(reader, kOldSchNoPartType, line);
        return true;
    }
    const OldSchAttribute* given = FindRegistered(reader.partAttributes, kDesignatorAttribute);
    std::string designator = given != nullptr ? given->value : std::string();
    std::string base;
    // Any part suffix is cut off so that the component is searched by its bare designator. Which
    // part to place comes from the record's part number, not from this suffix.
    if (SplitPartRef(designator.c_str(), &base) >= 1) {
        designator = base;
    }
    if (!IsValidName(kNameDesignator, designator.c_str())) {
        OldSchLogWarning(reader, kOldSchDesignatorInvalid, line, {designator});
        return true;
    }
    FoundComponent found;
    if (!FindOrCreateComponent(reader, type->value, designator, position, f, found)) {
        return false;
    }
    if (found.skipped) {
        return true;
    }
    CmpInst& component = *found.component;
    const int32_t part = static_cast<int32_t>(f[kPartNumber]);
    // A part number of 0 still needs a symbol, so part 1 is loaded for it.
    const int32_t symbolPart = std::max(part, 1);
    char symbolName[Cmponent::kMaxName + 2] = {};
    component.GetPartText(symbolPart, static_cast<int32_t>(f[kView]), symbolName,
                          sizeof symbolName);
    std::unique_ptr<Symbol> symbol;
    if (!SchLibLoadSymbol(symbolName, symbolPart, "", component, symbol, false, false)) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // The name is read back from the component, because a designator with '?' or none at all has
    // been numbered to a new one by now.
    const std::string display = DisplayName(component, component.GetNameString(), f);
    symbol->SetPartNumber(symbolPart);
    symbol->SetAlternate(static_cast<int32_t>(f[kView]));
    const bool power = found.made != nullptr;
    // Power components have no index yet, so their pin records are not applied and nothing is
    // queued for them by position.
    if (!power) {
        for (const OldSchPinRecord& pin : reader.partPins) {
            ApplyPinRecord(reader, component, *symbol, pin, f[kPositional] == 1);
        }
    }
    // The record's rotation is multiplied by ten for the symbol: 90 becomes 900.
    PlaceSymbol(*symbol, at, static_cast<int32_t>(f[kRotation]) * 10, f[kFlip]);
    if (!ApplyPartAttributes(reader, component, *symbol, at)) {
        return false;
    }
    // The display name is set as designator only if neither the library symbol nor the record's
    // attributes supplied one.
    if (!symbol->GetRefDes().has_value() && symbol->SetRefDes(display.c_str())) {
        symbol->PlaceAttributeAtOrigin(Attr::kFirstSpecialId);
    }
    symbol->SetName(display.c_str());
    symbol->SetLayer(static_cast<int16_t>(PartSheetNumber(reader)));
    // Bounds are worked out only now, after the moves and the attributes, because the check below
    // reads them.
    symbol->UpdateBounds();
    if (!InsideWorkspace(reader, symbol->GetBounds())) {
        OldSchLogError(reader, kOldSchPartOutside, line);
        return false;
    }
    if (power) {
        // Component and symbol leave together with the line number, and the reader owns both until
        // the completion.
        reader.powerParts.push_back({std::move(found.made), std::move(symbol), line});
        return true;
    }
    SchNetMgr* nets = reader.design.GetSchNetMgr();
    if (nets == nullptr || !nets->AddObject(symbol.get(), false, true)) {
        OldSchLogError(reader, kOldSchObjectFailed, line);
        return false;
    }
    // The symbol is let go only after the manager has accepted it; on each earlier return it is
    // freed here.
    symbol.release();
    return true;
}
