// The library component: pins, parts and views, the attached pattern, prefix, attributes,
// comparison and copies.
#include "etc/Cmponent.h"

#include <new>

#include <cstring>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Holds a library component's pins, symbol names, pad map and attributes, and compares and copies
// them. Pins are owned in a list, and the active pad map refers to them by index, so pad lookups
// go from pad to index to pin. Symbol names lie in one flat array, one table per view, which
// ResizePartTexts lays out and NameIndex addresses; both rely on partCount and viewFlags matching
// that array. Pins tied to a part are found through part number, symbol pin and gate equivalence.
int32_t CopyOut(const std::string& text, char* buffer, int32_t size) {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, text.c_str(), size);
    return static_cast<int32_t>(std::strlen(buffer));
}

// The highest view decides, so that a view's table number equals its bit position. Flags 5, normal
// and DeMorgan, give 3 tables, with the unused middle one still taking up space.
int32_t TableCountOf(uint8_t flags) {
    return (flags & 4) != 0 ? 3 : (flags & 2) != 0 ? 2 : (flags & 1) != 0 ? 1 : 0;
}

}  // namespace

Cmponent::Cmponent(int16_t index) : SetObj(index) {
    SetKind(ObjKind::kComponent);
}

Cmponent::~Cmponent() = default;

// The part count, view flags, library name and attributes stay. NameIndex also checks against the
// size of symbolNames, so name lookups find nothing while that array is empty.
void Cmponent::ClearContents() {
    maps.clear();
    currentMap = 0;
    pins.clear();
    symbolNames.clear();
    prefix.reset();
}

// A null or overlong name is refused and the old name stays; nothing is cut to fit.
bool Cmponent::SetName(const char* text) {
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxName)) {
        return false;
    }
    return SetObj::SetName(text);
}

int32_t Cmponent::GetLongName(char* buffer, int32_t size) const {
    return CopyOut(libraryName, buffer, size);
}

bool Cmponent::SetLongName(const char* text) {
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxLongName)) {
        return false;
    }
    libraryName = text;
    return true;
}

// --- pins ---

bool Cmponent::AddPin(CmpPin* pin) {
    return InsertPin(pin, GetPinCount());
}

// The component owns the pin only when this returns true; after false the caller still does. An
// index equal to the pin count appends. A designator already in use is refused without an
// assertion, as a normal outcome. Pad maps hold pin indexes and are not renumbered here when later
// pins move up.
bool Cmponent::InsertPin(CmpPin* pin, int32_t index) {
    if (pin == nullptr || !pin->HasDesignator() || index < 0 || index > GetPinCount()) {
        ZASSERT_FAILED();
        return false;
    }
    if (HasPinDesignator(pin->GetDesignator())) {
        return false;
    }
    pins.emplace(pins.begin() + index, pin);
    return true;
}

CmpPin* Cmponent::RemovePinAt(int32_t index) {
    if (index < 0 || index >= GetPinCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Released before the erase, which would otherwise delete the pin; the caller now owns it.
    CmpPin* pin = pins[static_cast<size_t>(index)].release();
    pins.erase(pins.begin() + index);
    return pin;
}

CmpPin* Cmponent::GetPin(int32_t index) const {
    return index >= 0 && index < GetPinCount() ? pins[static_cast<size_t>(index)].get() : nullptr;
}

// Case is ignored, so "a1" finds "A1". Both a null and an unknown designator give -1, which GetPin
// turns into null for FindPin.
int32_t Cmponent::FindPinIndex(const char* designator) const {
    if (designator == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < GetPinCount(); ++i) {
        const char* d = pins[static_cast<size_t>(i)]->GetDesignator();
        if (d != nullptr && StrCompareNoCase(d, designator) == 0) {
            return i;
        }
    }
    return -1;
}

CmpPin* Cmponent::FindPin(const char* designator) const {
    return GetPin(FindPinIndex(designator));
}

// --- parts and views ---

int32_t Cmponent::GetTableCount() const {
    return TableCountOf(viewFlags);
}

// Not a plain getter: a component with no view flag gets the normal view switched on for good, so
// callers can count on at least one view.
void Cmponent::GetPartTextFlags(bool& normal, bool& ieee, bool& demorgan) {
    if ((viewFlags & 7) == 0) {
        viewFlags |= 1;
    }
    normal = (viewFlags & 1) != 0;
    ieee = (viewFlags & 2) != 0;
    demorgan = (viewFlags & 4) != 0;
}

bool Cmponent::ResizePartTexts(int32_t count, bool normal, bool ieee, bool demorgan) {
    if (count < 0 || count > kMaxParts) {
        ZASSERT(count >= 0);
        return false;
    }
    bool oldNormal = false;
    bool oldIeee = false;
    bool oldDemorgan = false;
    // Settles the old flags before GetTableCount is read below, so the old table count is at least
    // 1.
    GetPartTextFlags(oldNormal, oldIeee, oldDemorgan);
    if (count == partCount && normal == oldNormal && ieee == oldIeee && demorgan == oldDemorgan) {
        return true;
    }
    // The bits match the table numbers: normal is bit 0, IEEE bit 1, DeMorgan bit 2.
    const uint8_t newFlags =
        static_cast<uint8_t>((normal ? 1 : 0) | (ieee ? 2 : 0) | (demorgan ? 4 : 0));
    const int32_t newTables = TableCountOf(newFlags);
    const int32_t oldTables = GetTableCount();
    std::vector<OptionalText> names;
    if (count >= 1) {
        names.resize(static_cast<size_t>(count) * static_cast<size_t>(newTables));
    }
    if (!symbolNames.empty()) {
        const int32_t parts = std::min(count, partCount);
        const int32_t tables = std::min(oldTables, newTables);
        for (int32_t t = 0; t < tables; ++t) {
            for (int32_t p = 1; p <= parts; ++p) {
                // Names are stored table after table, so a new part count moves every table but
                // the first. Going from 2 to 3 parts, part 2 of table 1 moves from 1*2+2-1 = 3 to
                // 1*3+2-1 = 4. Names of dropped parts or tables are lost.
                const size_t from = static_cast<size_t>(t) * partCount + p - 1;
                if (from < symbolNames.size()) {
                    names[static_cast<size_t>(t) * count + p - 1] = std::move(symbolNames[from]);
                }
            }
        }
    }
    // Array, part count and flags change together, and only after the copying, which still needs
    // the old partCount.
    symbolNames = std::move(names);
    partCount = count;
    viewFlags = newFlags;
    return true;
}

int32_t Cmponent::NameIndex(int32_t part, int32_t table) const {
    if (table < 0 || table > 2 || part < 1) {
        ZASSERT(table >= 0 && table <= 2);
        return -1;
    }
    // The parts of a homogeneous component share the name stored for part 1, so setting it through
    // one part changes it for all.
    if (homogeneous) {
        part = 1;
    }
    if (part > partCount || (viewFlags & (1 << table)) == 0) {
        return -1;
    }
    // With 4 parts and flags 3, part 2 of table 1 is at 1*4+2-1 = 5, within the 8 entries.
    // Computed in 64 bits so that the product cannot overflow; an index past the array gives -1.
    const int64_t index = int64_t{table} * partCount + part - 1;
    return index < int64_t{partCount} * GetTableCount() &&
                   index < static_cast<int64_t>(symbolNames.size())
               ? static_cast<int32_t>(index)
               : -1;
}

bool Cmponent::SetPartText(const char* text, int32_t part, int32_t table) {
    const int32_t index = NameIndex(part, table);
    if (index < 0 || text == nullptr) {
        return false;
    }
    symbolNames[static_cast<size_t>(index)] = std::string_view(text);
    return true;
}

// An invalid part or a view that is off gives an empty buffer and 0, the same as an empty name.
int32_t Cmponent::GetPartText(int32_t part, int32_t table, char* buffer, int32_t size) const {
    const int32_t index = NameIndex(part, table);
    const std::string_view name =
        index >= 0 ? *symbolNames[static_cast<size_t>(index)] : std::string_view();
    return CopyOut(std::string(name), buffer, size);
}

// --- attached pattern ---

void Cmponent::SetPadPinMap(PadPinMap* map, int32_t identityCount) {
    // Takes ownership of map and drops the earlier ones first, so map must not be one this
    // component already owns. Null just detaches the pattern. An identityCount of 0 keeps the
    // map's entries as they are.
    maps.clear();
    currentMap = 0;
    if (map == nullptr) {
        return;
    }
    maps.emplace_back(map);
    if (identityCount != 0) {
        map->InitIdentity(identityCount);
    }
}

// The name is set before the old map is replaced, so a refused name leaves the attached pattern
// unchanged.
bool Cmponent::AttachPattern(const char* patternName, int32_t pinCount) {
    auto map = std::make_unique<PadPinMap>();
    if (!map->SetName(patternName)) {
        return false;
    }
    SetPadPinMap(map.release(), pinCount);
    return true;
}

// Null when no pattern is attached; the pad methods below turn that into 0 pads, pin -1 or an
// empty name.
PadPinMap* Cmponent::GetActivePadPinMap() const {
    return currentMap >= 0 && currentMap < static_cast<int32_t>(maps.size())
               ? maps[static_cast<size_t>(currentMap)].get()
               : nullptr;
}

// The copy belongs to the caller.
PadPinMap* Cmponent::CopyActivePadPinMap() const {
    const PadPinMap* map = GetActivePadPinMap();
    return map != nullptr ? static_cast<PadPinMap*>(map->Clone()) : nullptr;
}

int32_t Cmponent::GetAttachedPatternName(char* buffer, int32_t size) const {
    return CopyOut(GetAttachedPatternNameString(), buffer, size);
}

std::string Cmponent::GetAttachedPatternNameString() const {
    const PadPinMap* map = GetActivePadPinMap();
    return map != nullptr && map->HasName() ? std::string(map->GetNameText()) : std::string();
}

bool Cmponent::SetAttachedPatternName(const char* name) {
    PadPinMap* map = GetActivePadPinMap();
    return map != nullptr && map->SetName(name);
}

int32_t Cmponent::GetPadCount() const {
    const PadPinMap* map = GetActivePadPinMap();
    return map != nullptr ? map->GetCount() : 0;
}

int32_t Cmponent::GetPinOfPad(int32_t padIndex) const {
    const PadPinMap* map = GetActivePadPinMap();
    return map != nullptr ? map->GetPinOfPad(padIndex) : -1;
}

void Cmponent::SetPinOfPad(int32_t padIndex, int32_t pinIndex) {
    if (PadPinMap* map = GetActivePadPinMap()) {
        map->SetEntry(padIndex, pinIndex);
    }
}

// The pin is looked up first, so an unknown designator leaves the pad's entry alone.
bool Cmponent::AssignPadByDesignator(int32_t padIndex, const char* designator) {
    const int32_t pin = FindPinIndex(designator);
    if (pin < 0) {
        return false;
    }
    SetPinOfPad(padIndex, pin);
    return true;
}

// Pad numbers start at 1 and map indexes at 0: pad 1 reads entry 0. A pad without a pin gives -1,
// and so null.
CmpPin* Cmponent::GetPinForPadNumber(int32_t padNumber) const {
    return GetPin(GetPinOfPad(padNumber - 1));
}

// --- parts' pins ---

CmpPin* Cmponent::FindPartPin(int32_t part, int32_t symbolPin, bool includeCommon) const {
    if (symbolPin < 0 || symbolPin > GetPinCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The first match in list order wins. A symbolPin of 0 accepts any pin of the part itself,
    // while a common pin must match the number exactly.
    for (const auto& pin : pins) {
        if (pin->partNumber == part && (symbolPin == 0 || pin->symbolPinNumber == symbolPin)) {
            return pin.get();
        }
        if (includeCommon && pin->partNumber == -1 && pin->symbolPinNumber == symbolPin) {
            // A common pin with gate equivalence 0 serves all parts. With equivalence 2 it serves
            // part 3 only if some pin of part 3 also has equivalence 2. The mark array's size must
            // be at least partCount, or CountGateParts refuses.
            if (pin->gateEquivalence == 0) {
                return pin.get();
            }
            std::vector<uint8_t> marks;
            if (CountGateParts(pin.get(), marks, 5000) > 0 && part >= 1 && part <= 5000 &&
                marks[static_cast<size_t>(part - 1)] != 0) {
                return pin.get();
            }
        }
    }
    return nullptr;
}

int32_t Cmponent::CountGateParts(const CmpPin* commonPin, std::vector<uint8_t>& marks,
                                 int32_t size) const {
    if (commonPin == nullptr || commonPin->partNumber != -1 || size < partCount || size < 0) {
        ZASSERT_FAILED();
        return 0;
    }
    // marks[n - 1] stands for part n. Pins of parts 1, 1 and 3 that match the gate set entries 0
    // and 2, and the result is 2, not 3. Common and part 0 pins are skipped, and a common pin of
    // gate 0 counts every part that has a pin.
    marks.assign(static_cast<size_t>(size), 0);
    int32_t distinct = 0;
    for (const auto& pin : pins) {
        if (pin->partNumber <= 0 || pin->partNumber > size) {
            continue;
        }
        if (commonPin->gateEquivalence != 0 &&
            pin->gateEquivalence != commonPin->gateEquivalence) {
            continue;
        }
        uint8_t& mark = marks[static_cast<size_t>(pin->partNumber - 1)];
        if (mark == 0) {
            mark = 1;
            ++distinct;
        }
    }
    return distinct;
}

bool Cmponent::CollectPartPins(int32_t part, std::vector<CmpPin*>& list) const {
    if (part <= 0 || !list.empty()) {
        ZASSERT_FAILED();
        return false;
    }
    // Asking by symbol pin number puts the list in that order, with at most one pin per number. It
    // starts at 1 because 0 would mean any pin, and FindPartPin accepts numbers only up to the pin
    // count. A part without pins still returns true, with an empty list.
    for (int32_t n = 1; n <= GetPinCount(); ++n) {
        if (CmpPin* pin = FindPartPin(part, n, true)) {
            list.push_back(pin);
        }
    }
    return true;
}

// --- prefix ---

bool Cmponent::SetRefDesPrefix(const char* text) {
    // The length must stay below kPrefixSize to leave room for the terminator; GetRefDesPrefix
    // expects a buffer of that size, which then holds the whole prefix.
    if (text == nullptr || std::strlen(text) >= static_cast<size_t>(kPrefixSize)) {
        ZASSERT_FAILED();
        return false;
    }
    prefix = std::string_view(text);
    return true;
}

int32_t Cmponent::GetRefDesPrefix(char* buffer, int32_t size) const {
    ZASSERT(size >= kPrefixSize);
    return CopyOut(std::string(*prefix), buffer, size);
}

// --- attributes ---

bool Cmponent::AddAttr(Attr* attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!attrs) {
        attrs = std::make_unique<AttrMgr>();
    }
    // Names are unique regardless of case. On false the caller still owns attr; on true the
    // manager does.
    if (FindAttrByName(attr->GetName().c_str()) != nullptr) {
        return false;
    }
    attrs->Add(attr);
    return true;
}

AttrMgr* Cmponent::MakeAttrMgr() {
    if (!attrs) {
        attrs.reset(new (std::nothrow) AttrMgr());
    }
    return attrs.get();
}

bool Cmponent::RemoveAttr(Attr* attr) {
    return attrs && attrs->Remove(attr) != nullptr;
}

Attr* Cmponent::FindAttrByName(const char* name) const {
    if (!attrs || name == nullptr) {
        return nullptr;
    }
    // First and Next move a position kept in the manager, so calling this in the middle of a
    // FirstAttr/NextAttr walk disturbs that walk. FindAttrById does the same.
    for (Attr* a = attrs->First(); a != nullptr; a = attrs->Next()) {
        if (StrCompareNoCase(a->GetName().c_str(), name) == 0) {
            return a;
        }
    }
    return nullptr;
}

Attr* Cmponent::FindAttrById(int32_t id) const {
    if (!attrs) {
        return nullptr;
    }
    // The id names a string resource holding the attribute's name. The match is exact, whereas
    // FindAttrByName ignores case.
    const std::string wanted = LoadResString(static_cast<uint32_t>(id));
    for (Attr* a = attrs->First(); a != nullptr; a = attrs->Next()) {
        if (a->GetName() == wanted) {
            return a;
        }
    }
    return nullptr;
}

// No value at all means the attribute is absent; an attribute with an empty value gives an empty
// string. Longer values are cut to 127 characters.
std::optional<std::string> Cmponent::GetAttrValue(int32_t id) const {
    const Attr* a = FindAttrById(id);
    if (a == nullptr) {
        return std::nullopt;
    }
    return a->GetValue().substr(0, 127);
}

std::optional<std::string> Cmponent::GetStandardAttrValue() const {
    return GetAttrValue(Attr::kValueId);
}

bool Cmponent::SetStandardAttrValue(const char* text) {
    Attr* a = FindAttrById(Attr::kValueId);
    if (a == nullptr) {
        auto made = std::make_unique<Attr>(0);
        // The name has to be set before AddAttr, which checks it for duplicates. The unique_ptr
        // lets go only after the manager has taken the attribute, so a refusal deletes it here.
        if (!made->SetName(LoadResString(Attr::kValueId).c_str()) || !AddAttr(made.get())) {
            return false;
        }
        a = made.release();
    }
    return a->SetValue(text);
}

bool Cmponent::FirstAttr(Attr*& out) {
    out = attrs ? attrs->First() : nullptr;
    return out != nullptr;
}

bool Cmponent::NextAttr(Attr*& out) {
    out = attrs ? attrs->Next() : nullptr;
    return out != nullptr;
}

bool Cmponent::CopyAttrsFrom(const Cmponent& other) {
    // The clone is made before anything is replaced, so a failure keeps the present attributes. A
    // source without a manager leaves this component without one too.
    std::unique_ptr<AttrMgr> copy;
    if (other.attrs) {
        copy.reset(other.attrs->Clone());
        if (!copy) {
            return false;
        }
    }
    attrs = std::move(copy);
    return true;
}

// --- comparison and copies ---

bool Cmponent::IsSameAs(const Cmponent* other) {
    // A null other returns without touching lastCompareCode, so the code is meaningful only after
    // a comparison with a real component.
    if (other == nullptr) {
        return false;
    }
    auto differ = [this](int32_t code) {
        lastCompareCode = code;
        return false;
    };
    if (homogeneous != other->homogeneous) {
        return differ(5802);
    }
    if (partCount != other->partCount) {
        return differ(5803);
    }
    if (componentType != other->componentType) {
        return differ(5804);
    }
    // The normal bit is left out because GetPartTextFlags may switch it on as a side effect: flags
    // 0 and 1 count as the same.
    if ((viewFlags & 6) != (other->viewFlags & 6)) {
        return differ(5805);
    }
    if (GetPinCount() != other->GetPinCount()) {
        return differ(5806);
    }
    // Pins are compared by position, so the same pins in another order differ. The pin's own code,
    // 5808 to 5814 here, is passed up. Names, prefix, pad map and attributes play no part in the
    // result.
    for (int32_t i = 0; i < GetPinCount(); ++i) {
        CmpPin* pin = pins[static_cast<size_t>(i)].get();
        if (!pin->IsSameAs(other->GetPin(i))) {
            return differ(pin->lastCompareCode);
        }
    }
    lastCompareCode = 0;
    return true;
}

// The target must be another object, since its maps and pins are cleared before the copying. A
// false return leaves it partly filled.
bool Cmponent::CopyTo(Cmponent& target) const {
    target.index = index;
    // The base class's SetName is called directly, past the length check of Cmponent::SetName. An
    // unnamed source leaves the target's name as it was.
    if (HasName() && !target.SetObj::SetName(GetNameText())) {
        return false;
    }
    target.componentType = componentType;
    target.homogeneous = homogeneous;
    target.partCount = partCount;
    target.viewFlags = viewFlags;
    target.alphanumeric = alphanumeric;
    target.maps.clear();
    target.currentMap = 0;
    for (const auto& map : maps) {
        auto* copy = static_cast<PadPinMap*>(map->Clone());
        if (copy == nullptr) {
            return false;
        }
        target.SetPadPinMap(copy, 0);
    }
    target.symbolNames = symbolNames;
    target.prefix = prefix;
    target.pins.clear();
    // Cloned in list order, so pin indexes held in a pad map mean the same pins in the copy. Pin
    // attributes are not carried over.
    for (const auto& pin : pins) {
        target.pins.emplace_back(pin->Clone());
    }
    if (!target.CopyAttrsFrom(*this)) {
        return false;
    }
    target.libraryName = libraryName;
    return true;
}

SetObj* Cmponent::Clone() const {
    auto* copy = new Cmponent(index);
    // A partly filled copy is deleted, so the caller gets either a finished component to own or
    // null.
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}
