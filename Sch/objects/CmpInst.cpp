// The component instance: its records, names, part flags, symbols, the reconciliation of its
// attributes with its symbols' and its hidden power pins.
#include "Sch/objects/CmpInst.h"

#include <cstring>

#include "Sch/objects/PartRef.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Keeps a component's names, part flags, attributes and hidden power pins in step with the symbols
// that show its parts. Part flags record which parts are in use, and NewSymbolList returns nothing
// while none is set, so they must be right before attribute changes can reach the symbols. An
// attribute change goes to the component's own list first and then to its symbols, each taken out
// of the design before the change and put back after it. Full reconciliation works on copies of
// the symbols and also deletes what the source lacks; merging only adds and updates.
constexpr uint32_t kDiffersText = 2037;
constexpr uint32_t kPlaceholderValue = 8024;
constexpr uint32_t kNoAttributeList = 5139;
constexpr int32_t kReadOriginalSize = 80;
constexpr int32_t kReadReservedSize = 258;

// The attributes this turns away stay out of reconciliation altogether: they are not copied, not
// compared and not deleted as stale.
bool IsReconciled(const Attr& attr) {
    return !attr.IsTypeOrFirstAttr();
}

// A copy of the attribute at no place: what the component keeps of a symbol's attribute.
Attr* PlacementFreeClone(const Attr& source) {
    // The clone belongs to the caller until it is added to a list; null when cloning fails.
    auto* copy = static_cast<Attr*>(source.Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetLocation(AppPoint());
    copy->SetRotation(0);
    copy->SetVisibility(DrawObj::kHidden);
    copy->SetFlipped(0);
    copy->SetJustification(0, true);
    copy->SetStyleIndex(0);
    return copy;
}

// Each symbol out of the design, then back in, around a change of its attributes.
template <class Change>
void ChangeSymbols(const std::vector<Symbol*>& symbols, Change change) {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (Symbol* symbol : symbols) {
        // The object is out of the design while its attributes and bounds change. The bounds must
        // be made again before AddObject, which files it by its new extent.
        nets.RemoveObject(symbol, false);
        change(*symbol);
        symbol->UpdateBounds();
        if (!nets.AddObject(symbol, false)) {
            ZASSERT_FAILED();
        }
    }
}

void ErrorNoList() {
    ErrorBox(0, kNoAttributeList);
}

}  // namespace

CmpInst::CmpInst() : Cmponent(1) {
    SetKind(ObjKind::kCmpInst);
}

CmpInst::~CmpInst() = default;

// --- records ---

bool CmpInst::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    // The records read here do not carry the part flags, so every part starts out free and the
    // flags have to be set again afterwards.
    InitPartFlags();
    const uint8_t type = stream->GetRecordType();
    if (type == kRecordType) {
        char original[kReadOriginalSize] = {};
        std::unique_ptr<char[]> reserved(new char[kReadReservedSize]());
        if (stream->GetString(original, sizeof original) < 0 ||
            stream->GetString(reserved.get(), kReadReservedSize) < 0) {
            return false;
        }
        originalName = std::string_view(original);
        // The long name: the library component's record replaces it when it has one.
        SetLongName(reserved.get());
        // The longer form is a record of two strings with the header record behind it; the base
        // class reads on from there.
        return stream->ReadRecord(kHeaderRecord) && Cmponent::Read(stream);
    }
    if (type == kHeaderRecord) {
        if (!Cmponent::Read(stream)) {
            return false;
        }
        // The short form has no original name, so the component's own name stands in for it. It is
        // only known once the base has read the header.
        char own[kReadOriginalSize] = {};
        GetName(own, sizeof own);
        if (own[0] != '\0') {
            originalName = std::string_view(own);
        } else {
            originalName.reset();
        }
        return true;
    }
    return false;
}

bool CmpInst::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kCmpInst);
    // The longer form is always written. Its second string, which Read hands to SetLongName, goes
    // out empty.
    return stream->BeginRecord(kRecordType) && stream->PutString(originalName.c_str()) &&
           stream->PutString("") && stream->EndRecord() && Cmponent::Write(stream);
}

bool CmpInst::InitPartFlags() {
    // No words at all means every part is free, since TestPartBit reads a missing word as clear.
    partWords.clear();
    partWords.shrink_to_fit();
    return true;
}

bool CmpInst::CopyTo(CmpInst& target) const {
    if (!Cmponent::CopyTo(target)) {
        return false;
    }
    target.originalName = originalName;
    target.partWords = partWords;
    return true;
}

// --- names ---

int32_t CmpInst::GetOriginalName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    // A name too long for the buffer is cut, and the length returned is that of the cut text.
    StrCopyBounded(buffer, originalName.c_str(), size);
    return static_cast<int32_t>(std::strlen(buffer));
}

bool CmpInst::SetOriginalName(const char* text) {
    // A name that is too long is refused, not cut, and the old one stays.
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxOriginalName)) {
        return false;
    }
    originalName = std::string_view(text);
    return true;
}

std::string CmpInst::GetBaseName() const {
    char own[kMaxName + 1] = {};
    GetName(own, sizeof own);
    // Everything before the first colon: "U1:X" gives "U1", a name without a colon comes back
    // whole, and one that starts with a colon gives an empty string.
    const char* colon = std::strchr(own, ':');
    return colon != nullptr ? std::string(own, static_cast<size_t>(colon - own)) : own;
}

bool CmpInst::IsHiddenPowerPin(const CmpPin& pin) {
    // Parts are counted from 1, so part number 0 places the pin in none of them. Such a pin's
    // symbolPinNumber holds a net id, as Rename and GetPowerPinNetId use it.
    return pin.partNumber == 0 && pin.pinType == kPowerPinType;
}

bool CmpInst::Rename(const char* newName) {
    if (newName == nullptr || std::strlen(newName) > static_cast<size_t>(kMaxName)) {
        return false;
    }
    // The nets list the component's pins under its name, so the old name has to be kept to find
    // those nodes after SetName.
    char old[kMaxName + 1] = {};
    GetName(old, sizeof old);
    // Every power pin's net must be there before anything changes.
    struct Move {
        Net* net;
        const char* designator;
    };
    std::vector<Move> moves;
    // A component without a name has no nodes to move, so the loop does not run and only the name
    // is set.
    for (int32_t i = 0; old[0] != '\0' && i < GetPinCount(); ++i) {
        const CmpPin* pin = GetPin(i);
        if (pin == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // A net id of 0 means the power pin is on no net, so there is nothing to move.
        if (!IsHiddenPowerPin(*pin) || pin->GetPinName() == nullptr ||
            pin->GetDesignator() == nullptr || pin->symbolPinNumber == 0) {
            continue;
        }
        Net* net = GetSchNetlistHooks().FindNet(pin->symbolPinNumber);
        if (net == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
        moves.push_back({net, pin->GetDesignator()});
    }
    // Set after all nets are found and before any node moves: a missing net or a refused name
    // leaves the nets as they were.
    if (!SetName(newName)) {
        return false;
    }
    for (const Move& m : moves) {
        m.net->RemoveTempNode(old, m.designator);
        m.net->AddTempNode(newName, m.designator);
    }
    return true;
}

// --- parts ---

bool CmpInst::TestPartBit(int32_t part) const {
    // Part 37 is bit 5 of word 1. A word beyond the vector reads as clear. Negative parts must be
    // kept out by the caller.
    const size_t word = static_cast<size_t>(part) / 32;
    return word < partWords.size() && (partWords[word] >> (part % 32) & 1U) != 0;
}

void CmpInst::SetPartBit(int32_t part, bool used) {
    const size_t word = static_cast<size_t>(part) / 32;
    if (word >= partWords.size()) {
        // Clearing a part beyond the last word needs no storage. Setting one grows the vector with
        // zeros: part 70 needs word 2, so three words.
        if (!used) {
            return;
        }
        partWords.resize(word + 1, 0);
    }
    const uint32_t bit = 1U << (part % 32);
    partWords[word] = used ? partWords[word] | bit : partWords[word] & ~bit;
}

bool CmpInst::IsPartFlagClear(int32_t part) const {
    // A part outside the range counts as clear here, although SetPartFlag refuses it; clear alone
    // does not mean the flag can be set.
    return part < 0 || part > kMaxPart || !TestPartBit(part);
}

bool CmpInst::SetPartFlag(int32_t part) {
    if (part < 0 || part > kMaxPart) {
        ZASSERT_FAILED();
        return false;
    }
    // False also means the part was already taken, so the result tells the caller whether this
    // call claimed it. ClearPartFlag answers the same way for a part that was already free.
    if (TestPartBit(part)) {
        return false;
    }
    SetPartBit(part, true);
    return true;
}

bool CmpInst::ClearPartFlag(int32_t part) {
    if (part < 0 || part > kMaxPart) {
        ZASSERT_FAILED();
        return false;
    }
    if (!TestPartBit(part)) {
        return false;
    }
    SetPartBit(part, false);
    return true;
}

bool CmpInst::HasUsedPart() const {
    // Looks only at parts 1 up to the part count; a flag on part 0 or past the count does not make
    // the component used.
    const int32_t last = std::min(GetPartCount(), kMaxPart);
    for (int32_t p = 1; p <= last; ++p) {
        if (TestPartBit(p)) {
            return true;
        }
    }
    return false;
}

bool CmpInst::HasFreePart(int32_t gateEquivalence) const {
    const int32_t last = std::min(GetPartCount(), kMaxPart);
    for (int32_t p = 1; p <= last; ++p) {
        if (TestPartBit(p)) {
            continue;
        }
        // Gate equivalence 0 asks for any free part. Otherwise the part's first pin must carry the
        // same value, and a part without pins never matches.
        if (gateEquivalence == 0) {
            return true;
        }
        const CmpPin* first = FindPartPin(p, 0, false);
        if (first != nullptr && first->gateEquivalence == gateEquivalence) {
            return true;
        }
    }
    return false;
}

int32_t CmpInst::FindFreePart(int32_t part, bool acceptSame) const {
    if (part > kMaxPart || GetPartCount() > kMaxPart) {
        ZASSERT_FAILED();
    }
    if (part <= 0 || part > kMaxPart) {
        return 0;
    }
    // The first pin stands for the whole part: it shows that the part exists and carries its gate
    // equivalence.
    const CmpPin* first = FindPartPin(part, 0, false);
    if (first == nullptr) {
        return 0;
    }
    if (acceptSame && IsPartFlagClear(part)) {
        return part;
    }
    const int32_t gate = first->gateEquivalence;
    // Equivalence 0 means no other part can stand in for this one.
    if (gate == 0) {
        return 0;
    }
    const int32_t last = std::min(GetPartCount(), kMaxPart);
    // The lowest free part of the same equivalence wins. With four parts of equivalence 1, of
    // which 1 and 2 are used, asking for part 1 gives 3.
    for (int32_t p = 1; p <= last; ++p) {
        const CmpPin* pin = FindPartPin(p, 0, false);
        if (IsPartFlagClear(p) && pin != nullptr && pin->gateEquivalence == gate) {
            return p;
        }
    }
    return 0;
}

// --- symbols ---

Symbol* CmpInst::FirstSymbol() const {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    // The walk's position is kept by the netlist hooks, not here. NextSymbol goes on from it, so
    // FirstSymbol must come first and no other symbol walk may run in between.
    for (Symbol* s = nets.FirstSymbol(); s != nullptr; s = nets.NextSymbol()) {
        if (s->GetComponentId() == GetIndex()) {
            return s;
        }
    }
    return nullptr;
}

Symbol* CmpInst::NextSymbol() const {
    SchNetlistHooks& nets = GetSchNetlistHooks();
    for (Symbol* s = nets.NextSymbol(); s != nullptr; s = nets.NextSymbol()) {
        if (s->GetComponentId() == GetIndex()) {
            return s;
        }
    }
    return nullptr;
}

std::vector<Symbol*> CmpInst::NewSymbolList(bool includeSelected) const {
    std::vector<Symbol*> list;
    // Without a used part no symbol is looked for, whatever the design holds.
    if (!HasUsedPart()) {
        return list;
    }
    // The walk over all symbols is the fallback for when the hook cannot give the list directly.
    // The pointers stay owned by the design.
    if (!GetSchNetlistHooks().CollectSymbolsOfComponent(GetIndex(), list)) {
        for (Symbol* s = FirstSymbol(); s != nullptr; s = NextSymbol()) {
            list.push_back(s);
        }
    }
    if (!includeSelected) {
        std::erase_if(list, [](const Symbol* s) { return s->IsSelected(); });
    }
    return list;
}

Symbol* CmpInst::SymbolOfPart(int32_t part) const {
    char own[kMaxName + 1] = {};
    GetName(own, sizeof own);
    // The symbol of a single-part component goes by the bare name; with more parts the reference
    // is built from the name and part number.
    const std::string ref = GetPartCount() == 1 ? std::string(own) : MakePartRef(own, part, false);
    return GetSchNetlistHooks().FindSymbolByRef(ref.c_str());
}

// --- attributes ---

bool CmpInst::AddAttr(Attr* attr) {
    if (attr == nullptr || attr->GetKind() != ObjKind::kAttr) {
        ZASSERT_FAILED();
        return false;
    }
    // The length is checked before the base takes the attribute, so a value that is too long
    // changes neither the component nor its symbols.
    if (attr->IsValueAttr() && attr->GetValue().size() > static_cast<size_t>(kMaxValueText)) {
        return false;
    }
    if (!Cmponent::AddAttr(attr)) {
        return false;
    }
    ChangeSymbols(NewSymbolList(false), [&](Symbol& s) { s.MergeAttribute(*attr); });
    return true;
}

bool CmpInst::ModifyAttribute(Attr* attr, const char* text) {
    if (attr == nullptr || text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (attr->IsValueAttr() && std::strlen(text) > static_cast<size_t>(kMaxValueText)) {
        return false;
    }
    // The attribute passed in only gives the name and kind. The component's own attribute of that
    // name gets the text, and the symbols then copy their value from it.
    Attr* own = FindAttrByName(attr->GetName().c_str());
    if (own == nullptr || !own->SetValue(text)) {
        return false;
    }
    ChangeSymbols(NewSymbolList(false), [&](Symbol& s) { s.CopyAttributeValue(*own); });
    return true;
}

bool CmpInst::RemoveAttr(Attr* attr) {
    if (attr == nullptr || attr->GetKind() != ObjKind::kAttr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!Cmponent::RemoveAttr(attr)) {
        return false;
    }
    // The attribute is still read here to find its likes on the symbols, so it must stay alive
    // after the base has let go of it.
    ChangeSymbols(NewSymbolList(false), [&](Symbol& s) { s.DeleteAttributeLike(*attr); });
    return true;
}

namespace {

// The symbols a reconciliation changes: at the first change each is taken out of the design
// (without a change record) and a copy takes its place in the work; the copies go back in at
// the end.
class SymbolCopies {
public:
    SymbolCopies(std::vector<Symbol*> symbols, bool invalidate)
        : symbols_(std::move(symbols)), invalidate_(invalidate) {}
    ~SymbolCopies() {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        for (auto& copy : copies_) {
            copy->UpdateBounds();
            ScopedChangeRecordingOff quiet;
            // Once added, the copy belongs to the design and is released; one that is refused is
            // freed with the vector.
            if (nets.AddObject(copy.get(), true)) {
                copy.release();
            } else {
                ZASSERT_FAILED();
            }
        }
    }
    SymbolCopies(const SymbolCopies&) = delete;
    SymbolCopies& operator=(const SymbolCopies&) = delete;

    template <class Change>
    void Apply(Change change) {
        // The symbols are swapped for copies only when a change really comes, so a reconciliation
        // that finds no difference leaves the design untouched.
        BringAlong();
        for (auto& copy : copies_) {
            change(*copy);
        }
    }

private:
    void BringAlong() {
        if (brought_) {
            return;
        }
        brought_ = true;
        SchNetlistHooks& nets = GetSchNetlistHooks();
        const int16_t sheet = GetSchSheetHooks().CurrentSheet();
        for (Symbol* symbol : symbols_) {
            // Only symbols on the current sheet are invalidated, and that happens while they are
            // still in the design.
            if (invalidate_ && symbol->GetLayer() == sheet) {
                symbol->Invalidate(true);
            }
            std::unique_ptr<Symbol> copy(static_cast<Symbol*>(symbol->Clone()));
            ScopedChangeRecordingOff quiet;
            // Without a copy the original is not removed. If the removal fails the copy is
            // dropped, and that symbol takes no part in the changes.
            if (copy == nullptr || !nets.RemoveObject(symbol, true)) {
                ZASSERT_FAILED();
                continue;
            }
            copies_.push_back(std::move(copy));
        }
    }

    std::vector<Symbol*> symbols_;
    std::vector<std::unique_ptr<Symbol>> copies_;
    bool invalidate_;
    bool brought_ = false;
};

}  // namespace

void CmpInst::SyncAttributes(AttrMgr& source, bool invalidate) {
    if (MakeAttrMgr() == nullptr) {
        ErrorNoList();
        return;
    }
    AttrMgr& own = *GetAttrMgr();
    char name[kMaxName + 1] = {};
    GetName(name, sizeof name);
    SchNetlistHooks& nets = GetSchNetlistHooks();
    SchChangeHooks& changes = GetSchChangeHooks();
    std::vector<Symbol*> symbols = NewSymbolList(false);
    // With propagation off only the component's own list follows the source; the symbols keep what
    // they have.
    if (nets.IsPropagationOff()) {
        symbols.clear();
    }
    const std::string placeholder = LoadResString(kPlaceholderValue);
    const int32_t flag = nets.ChangeFlag();
    // The component's attributes that the source also has, whether matched or just added.
    // Reconciled ones missing from this list are deleted below.
    std::vector<const Attr*> visited;
    {
        // The inner block sets when the copies go back into the design: at its end, after the last
        // deletion.
        SymbolCopies copies(std::move(symbols), invalidate);
        for (Attr* e = source.First(); e != nullptr; e = source.Next()) {
            if (!IsReconciled(*e)) {
                continue;
            }
            if (Attr* g = own.FindLike(*e)) {
                visited.push_back(g);
                if (g->GetValue() == e->GetValue()) {
                    continue;
                }
                // Copied before SetValue overwrites it, as the change record needs the earlier
                // text.
                const std::string old = g->GetValue();
                g->SetValue(e->GetValue().c_str());
                // A value attribute that was empty or held the placeholder had no real value
                // before, so its first real one is recorded as added, not modified.
                if (g->IsValueAttr() && (old.empty() || old == placeholder)) {
                    changes.RecordAttributeAdded(name, *g, flag);
                } else {
                    changes.RecordAttributeModified(name, *g, old.c_str(), flag);
                }
                copies.Apply([&](Symbol& s) { s.CopyAttributeValue(*g); });
                continue;
            }
            Attr* copy = PlacementFreeClone(*e);
            if (copy == nullptr) {
                continue;
            }
            own.Add(copy);
            visited.push_back(copy);
            // A new value attribute that only holds the placeholder joins the list and the
            // symbols, but leaves no change record.
            if (!(copy->IsValueAttr() && copy->GetValue() == placeholder)) {
                changes.RecordAttributeAdded(name, *copy, flag);
            }
            copies.Apply([&](Symbol& s) { s.MergeAttribute(*copy); });
        }
        // Collected first and removed afterwards, so the list does not change while First and Next
        // walk it.
        std::vector<Attr*> stale;
        for (Attr* g = own.First(); g != nullptr; g = own.Next()) {
            if (IsReconciled(*g) &&
                std::find(visited.begin(), visited.end(), g) == visited.end()) {
                stale.push_back(g);
            }
        }
        for (Attr* g : stale) {
            own.Remove(g);
            if (changes.IsRecording()) {
                changes.RecordAttributeDeleted(name, g->GetName().c_str(), flag);
            }
            // The symbols find their attribute by comparing with this one, so it is deleted only
            // after they are done.
            copies.Apply([&](Symbol& s) { s.DeleteAttributeLike(*g); });
            delete g;
        }
    }
}

void CmpInst::SyncAttributesFromSymbol(Symbol& symbol, bool invalidate) {
    // A symbol without a list changes nothing; it is not treated as an empty list, which would
    // delete the component's reconciled attributes.
    if (AttrMgr* list = symbol.GetAttributes()) {
        SyncAttributes(*list, invalidate);
    }
}

void CmpInst::MergeSymbolAttributes(Symbol& symbol) {
    AttrMgr* theirs = symbol.GetAttributes();
    if (theirs == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (MakeAttrMgr() == nullptr) {
        ErrorNoList();
        return;
    }
    AttrMgr& own = *GetAttrMgr();
    std::vector<Symbol*> others = NewSymbolList(false);
    // The symbol given is the source: it stays in the design, and its list does not change while
    // it is being walked.
    std::erase(others, &symbol);
    bool removed = false;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    // Takes the other symbols out at the first difference and only once, however many attributes
    // differ; they all go back together at the end. If nothing differs the design is left alone.
    const auto takeOut = [&] {
        if (!removed) {
            removed = true;
            for (Symbol* s : others) {
                nets.RemoveObject(s, false);
            }
        }
    };
    for (Attr* a = theirs->First(); a != nullptr; a = theirs->Next()) {
        if (!IsReconciled(*a)) {
            continue;
        }
        if (Attr* g = own.FindLike(*a)) {
            // An equal value needs no work. A differing one is taken over by the component, and
            // the others then copy it from the component's attribute.
            if (g->GetValue() != a->GetValue()) {
                g->SetValue(a->GetValue().c_str());
                takeOut();
                for (Symbol* s : others) {
                    s->CopyAttributeValue(*g);
                }
            }
        } else if (Attr* copy = PlacementFreeClone(*a)) {
            own.Add(copy);
            takeOut();
            for (Symbol* s : others) {
                s->MergeAttribute(*copy);
            }
        }
    }
    if (removed) {
        for (Symbol* s : others) {
            s->UpdateBounds();
            if (!nets.AddObject(s, false)) {
                ZASSERT_FAILED();
            }
        }
    }
}

int32_t CmpInst::GetValueText(char* buffer, int32_t size, bool* found) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    buffer[0] = '\0';
    if (found != nullptr) {
        *found = false;
    }
    const std::string differs = LoadResString(kDiffersText);
    const int32_t parts = std::min(GetPartCount(), kMaxPart);
    // The first part with a usable value decides; parts without a symbol, without a value or with
    // the "differs" text are passed over. If part 1 is not placed, part 2 holds that text and part
    // 3 holds "10k", the answer is "10k".
    for (int32_t p = 1; p <= parts; ++p) {
        const Symbol* symbol = SymbolOfPart(p);
        const Attr* value = symbol != nullptr ? symbol->FindAttribute(Attr::kValueId) : nullptr;
        if (value == nullptr || StrCompareNoCase(value->GetValue().c_str(), differs.c_str()) == 0) {
            if (parts == 1) {
                return 0;
            }
            continue;
        }
        // This lets the caller tell an empty value that was found from no value at all, as both
        // can return 0.
        if (found != nullptr) {
            *found = true;
        }
        return value->GetValueBuf(buffer, size);
    }
    return 0;
}

bool CmpInst::SetValueText(const char* text) {
    bool result = true;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    const int32_t parts = std::min(GetPartCount(), kMaxPart);
    for (int32_t p = 1; p <= parts; ++p) {
        Symbol* symbol = SymbolOfPart(p);
        if (symbol == nullptr) {
            continue;
        }
        if (!nets.RemoveObject(symbol, false)) {
            ZASSERT_FAILED();
        }
        // An existing value attribute only gets the new text and keeps its place and look. The
        // branch below makes one and has to place it as well.
        if (Attr* value = symbol->FindAttribute(Attr::kValueId)) {
            value->SetValue(text);
        } else {
            if (!symbol->SetValue(text)) {
                ZASSERT_FAILED();
            }
            symbol->PlaceAttributeAtOrigin(Attr::kValueId);
            if (Attr* made = symbol->FindAttribute(Attr::kValueId)) {
                // Taken before the turn and the flip and used as the centre of both, so the new
                // attribute follows the symbol's orientation without leaving its place.
                const AppPoint at = made->GetLocation();
                if (symbol->GetRotation() != 0) {
                    made->Rotate(symbol->GetRotation(), &at, 0);
                }
                if (symbol->GetFlipped() != 0) {
                    made->Flip(&at, 0);
                }
                made->SetVisibility(DrawObj::kShown);
                ZASSERT(symbol->GetLayer() >= 1);
                made->SetLayer(symbol->GetLayer());
            }
        }
        symbol->UpdateBounds();
        result = nets.AddObject(symbol, false);
        // Stops at the first symbol that cannot go back in; parts done before it keep the new
        // text. With no symbol placed at all the result is true.
        if (!result) {
            return false;
        }
    }
    return result;
}

// --- hidden power pins ---

int32_t CmpInst::GetPowerPinNetId(const char* designator) const {
    if (designator == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    const CmpPin* pin = FindPin(designator);
    // An unknown designator and a pin that is not a hidden power pin both give 0, the same as a
    // power pin on no net.
    return pin != nullptr && IsHiddenPowerPin(*pin) ? pin->symbolPinNumber : 0;
}

bool CmpInst::SetPowerPinNet(const char* designator, const char* netName, bool merge) {
    if (designator == nullptr || netName == nullptr || *netName == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    // An unknown designator gives false; otherwise the result is that of the netlist hook, which
    // does the assignment.
    CmpPin* pin = FindPin(designator);
    return pin != nullptr && GetSchNetlistHooks().AssignPowerPinNet(this, pin, netName, merge);
}
