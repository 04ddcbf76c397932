// The schematic's queries: components, placed symbols, pins, attributes and the nets of a bus.
// Each walk is a snapshot the first function takes; the next functions answer from it, so
// nothing that moves the netlist manager's own cursors between two calls changes a walk.
#define ZASSERT_SOURCE "Sch/SchKyx"
#include "Sch/addon/SchKyxTopicObj.h"

#include <algorithm>

#include "Sch/addon/records/SchKyxRecords.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// Each family ties a walk to the id its records carry, the code that marks its end, and what
// happens to a record that could not be filled. The first and the next function of a walk must
// pass the same family, or a client would see the record id or the end code change in the middle
// of a walk.
constexpr KyxFamily kComponentWalk{SchKyx::kComponentRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
constexpr KyxFamily kComponentSymbolWalk{SchKyx::kSymbolRecord, Kyx::kNoMoreItems,
                                         KyxUnfilled::Added};
// A next call after the end answers the end again: this walk never answers 32145.
constexpr KyxFamily kSymbolWalk{SchKyx::kSymbolRecord, Kyx::kNoMoreItems, KyxUnfilled::Added, true};
// A pin whose record cannot be filled is answered without its record.
constexpr KyxFamily kComponentPinWalk{SchKyx::kPinRecord, Kyx::kNoMoreItems, KyxUnfilled::NotAdded};
// The record id is the one of the component's pin walk, but here a pin that cannot be filled still
// has its record in the answer, next to the failure code.
constexpr KyxFamily kSymbolPinWalk{SchKyx::kPinRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};
// The list holds what is not yet answered: once listed, its end repeats, even when it was empty.
constexpr KyxFamily kSymbolAttributeWalk{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                         KyxUnfilled::Added, true};
// Nets are answered with the record id common to both viewers, not with one of the schematic's own
// ids as symbols and pins are.
constexpr KyxFamily kBusNetWalk{Kyx::kNetRecord, Kyx::kNoMoreItems, KyxUnfilled::Added};

// The reference designator text of a component's attribute is read up to this length.
constexpr size_t kRefDesReadLength = 256;

// The placed symbols of the component in the symbol table's order.
std::vector<Symbol*> PlacedSymbolsOf(const CmpInst& component) {
    // The hook is asked first, and only when it answers false are the component's own symbols
    // walked. That loop appends to the same vector, so a hook that answers false must leave it
    // empty or its symbols would be listed twice. An empty result is valid: the component has no
    // placed symbol.
    std::vector<Symbol*> symbols;
    if (!GetSchNetlistHooks().CollectSymbolsOfComponent(component.GetIndex(), symbols)) {
        for (Symbol* symbol = component.FirstSymbol(); symbol != nullptr;
             symbol = component.NextSymbol()) {
            symbols.push_back(symbol);
        }
    }
    return symbols;
}

// The reference designator attribute of the symbol, copied, with its part suffix cut off.
Attr* CopyRefDesWithoutPart(const Symbol& symbol) {
    // Works on a clone because the value is changed below; cutting the suffix from the found
    // attribute itself would change the symbol in the drawing. Null, when the symbol has no such
    // attribute, means that the caller lists none.
    const Attr* refDes = symbol.FindAttribute(Attr::kFirstSpecialId);
    if (refDes == nullptr) {
        return nullptr;
    }
    DrawObj* clone = refDes->Clone();
    auto* copy = dynamic_cast<Attr*>(clone);
    // Clone hands back a plain DrawObj. If it is not an Attr, nobody else holds it, so it is
    // deleted here before null is returned.
    if (copy == nullptr) {
        ZASSERT_FAILED();
        delete clone;
        return nullptr;
    }
    std::string base;
    // The text is limited before it is split: of a value with 300 characters only the first 256
    // reach SplitPartRef. The shortened string is a temporary that lives until the end of this
    // statement, so its c_str() must not be kept any longer.
    SplitPartRef(refDes->GetValue().substr(0, kRefDesReadLength).c_str(), &base);
    copy->SetValue(base.c_str());
    // The caller owns the copy; no list or symbol of the design knows of it.
    return copy;
}

}  // namespace

// Attr.h is included here, so the delete sees the complete type and runs its destructor.
void SchKyxTopicObj::AttrDeleter::operator()(Attr* attr) const {
    delete attr;
}

// Ends the query walks so that none keeps pointers into a design that may change or go. The
// component pin walk has two companions, its owner and its running number, which must be cleared
// with it because FillNumberedCompPinEntry reads both.
void SchKyxTopicObj::ResetQueries() {
    components_.End();
    componentSymbols_.End();
    symbolPins_.End();
    componentPins_.End();
    componentPinsOwner_ = nullptr;
    componentPinNumber_ = 0;
    busNets_.End();
    symbolAttributes_.End();
    symbols_.End();
    // The common reset ends the component-attribute walk that holds the copy.
    componentAttributes_.End();
    // Must come after the walk has ended: its list holds this copy as a raw pointer, and releasing
    // the copy first would leave that entry dangling.
    componentRefDesCopy_.reset();
}

// Turns the reference parameter into a component in two steps, and the code of the failing step
// goes back to the client unchanged: first the reading of the text, then FindComponent. The result
// is nulled at the start, so it stays null on a failed read.
int32_t SchKyxTopicObj::ReadComponent(const ParameterBlock& arguments, CmpInst** component) const {
    *component = nullptr;
    std::string reference;
    if (const int32_t code =
            KyxReadBoundedText(arguments, SchKyx::kReference, SchKyx::kReferenceSize, &reference);
        code != Kyx::kDone) {
        return code;
    }
    return FindComponent(reference.c_str(), component);
}

// Reads the same parameter as ReadComponent but looks it up among placed symbols, so the text may
// also name a single part of a component.
int32_t SchKyxTopicObj::ReadSymbol(const ParameterBlock& arguments, Symbol** symbol) const {
    *symbol = nullptr;
    std::string reference;
    if (const int32_t code =
            KyxReadBoundedText(arguments, SchKyx::kReference, SchKyx::kReferenceSize, &reference);
        code != Kyx::kDone) {
        return code;
    }
    return FindSymbol(reference.c_str(), symbol);
}

// --- the records of the walks ---

int32_t SchKyxTopicObj::FillComponentEntry(CmpInst* component, std::vector<uint8_t>& record) {
    // The record is made anew for each item, so a field that the filling leaves alone cannot show
    // the value of the item before. The other entry functions do the same, and their common shape
    // lets KyxFill hand them to the walk helpers.
    record = KyxNewRecord(SchKyxLayout(SchKyxRecord::Component));
    return FillComponentRecord(component, record);
}

int32_t SchKyxTopicObj::FillSymbolEntry(Symbol* symbol, std::vector<uint8_t>& record) {
    record = KyxNewRecord(SchKyxLayout(SchKyxRecord::Symbol));
    return FillSymbolRecord(symbol, record);
}

// Takes a pin placed with its symbol; the pins of a component go through FillNumberedCompPinEntry,
// which fills the same layout from a CmpPin.
int32_t SchKyxTopicObj::FillSymbolPinEntry(Pin* pin, std::vector<uint8_t>& record) {
    record = KyxNewRecord(SchKyxLayout(SchKyxRecord::Pin));
    return FillSymbolPinRecord(pin, record);
}

// Needs more than the pin: the owner and the running number come from members, so GetFirstCompPin
// and GetNextCompPin have to set them before they ask for an answer.
int32_t SchKyxTopicObj::FillNumberedCompPinEntry(CmpPin* pin, std::vector<uint8_t>& record) {
    const KyxRecordLayout& layout = SchKyxLayout(SchKyxRecord::Pin);
    record = KyxNewRecord(layout);
    const int32_t code = FillCompPinRecord(pin, componentPinsOwner_, record);
    // The number is written only into a filled record; kComponentPinWalk leaves an unfilled one
    // out of the answer anyway.
    if (code == Kyx::kDone) {
        KyxRecordWriter(record, layout).Int("running number", componentPinNumber_);
    }
    return code;
}

int32_t SchKyxTopicObj::FillSymbolAttributeEntry(Attr* attr, std::vector<uint8_t>& record) {
    // Attributes use the common layout table, not the schematic's own.
    record = KyxNewRecord(KyxLayout(KyxRecord::Attribute));
    return FillAttributeRecord(attr, record);
}

// --- components ---

int32_t SchKyxTopicObj::GetFirstComponent(const ParameterBlock&, ParameterBlock& answer) {
    // The whole table is listed in one go because FirstComponent and NextComponent share the
    // manager's cursor, which other code may move between two client calls. Without a netlist
    // manager the list stays empty.
    std::vector<CmpInst*>& components = components_.Start();
    if (SchNetMgr* nets = CurrentSchNetMgr()) {
        for (CmpInst* each = nets->FirstComponent(nullptr); each != nullptr;
             each = nets->NextComponent(nullptr)) {
            components.push_back(each);
        }
    }
    return KyxAnswerFirst(components_, kComponentWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillComponentEntry));
}

int32_t SchKyxTopicObj::GetNextComponent(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(components_, kComponentWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillComponentEntry));
}

int32_t SchKyxTopicObj::GetCompByRefDes(const ParameterBlock& arguments, ParameterBlock& answer) {
    CmpInst* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record;
    const int32_t code = FillComponentEntry(component, record);
    // The record is added whatever the filling answered, as in the walks whose family says Added;
    // the client has to go by the code.
    KyxAddRecord(answer, SchKyx::kComponentRecord, record);
    return code;
}

int32_t SchKyxTopicObj::GetFirstCompAttribute(const ParameterBlock& arguments,
                                              ParameterBlock& answer) {
    CmpInst* component = nullptr;
    // A bad reference returns before anything is touched, so an earlier attribute walk and its
    // copy stay as they were.
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    // The walk lets go of the previous copy only now that it is filled anew.
    std::vector<Attr*> attributes;
    // Holds the new copy locally while the earlier walk may still list the old one, and frees it
    // if the function is left early by an exception.
    std::unique_ptr<Attr, AttrDeleter> refDes;
    const std::vector<Symbol*> placed = PlacedSymbolsOf(*component);
    // Only the first placed symbol contributes. With both of its attributes found and three on the
    // component, the list has five entries: reference designator, type, then the three in their
    // own order. Without a placed symbol only the component's three remain.
    if (!placed.empty()) {
        const Symbol& first = *placed.front();
        refDes.reset(CopyRefDesWithoutPart(first));
        if (refDes != nullptr) {
            attributes.push_back(refDes.get());
        }
        if (Attr* type = first.FindAttribute(Attr::kTypeId)) {
            attributes.push_back(type);
        }
    }
    if (const AttrMgr* library = component->GetAttrMgr()) {
        const std::vector<Attr*>& own = library->Attributes();
        attributes.insert(attributes.end(), own.begin(), own.end());
    }
    const int32_t code = AnswerFirstComponentAttribute(component->GetSerial(), attributes, answer);
    // Assigning deletes the former copy, which is why the new list has to be in place first.
    // Moving the pointer does not move the attribute, so the entry already listed stays valid.
    componentRefDesCopy_ = std::move(refDes);
    return code;
}

// --- placed symbols ---

int32_t SchKyxTopicObj::GetFirstCompSymbol(const ParameterBlock& arguments,
                                           ParameterBlock& answer) {
    CmpInst* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    // Start gives the walk's own list by reference, and the assignment replaces its content as a
    // whole.
    componentSymbols_.Start() = PlacedSymbolsOf(*component);
    return KyxAnswerFirst(componentSymbols_, kComponentSymbolWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillSymbolEntry));
}

int32_t SchKyxTopicObj::GetNextCompSymbol(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(componentSymbols_, kComponentSymbolWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillSymbolEntry));
}

int32_t SchKyxTopicObj::GetCompSymbolByRefDes(const ParameterBlock& arguments,
                                              ParameterBlock& answer) {
    Symbol* symbol = nullptr;
    if (const int32_t code = ReadSymbol(arguments, &symbol); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record;
    const int32_t code = FillSymbolEntry(symbol, record);
    KyxAddRecord(answer, SchKyx::kSymbolRecord, record);
    return code;
}

int32_t SchKyxTopicObj::GetCompSymbolByPartNumber(const ParameterBlock& arguments,
                                                  ParameterBlock& answer) {
    std::string reference;
    if (const int32_t code =
            KyxReadBoundedText(arguments, SchKyx::kReference, SchKyx::kReferenceSize, &reference);
        code != Kyx::kDone) {
        return code;
    }
    // An absent number and an unreadable one are told apart: the first is a missing parameter, the
    // second goes on as part -1 and ends as not found.
    if (!arguments.Has(SchKyx::kPartNumber)) {
        return Kyx::kMissingParameter;
    }
    // A number of another size names no part: no placed symbol has part -1.
    int32_t part = -1;
    if (KyxReadInt(arguments, SchKyx::kPartNumber, &part) != Kyx::kDone) {
        // Set again because the failed read may have left something else in the variable.
        part = -1;
    }
    Symbol* symbol = nullptr;
    // The reference is judged before the number: an empty or unknown one gives its own code even
    // if the part is -1.
    if (const int32_t code = FindSymbolByPartNumber(reference.c_str(), part, &symbol);
        code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record;
    const int32_t code = FillSymbolEntry(symbol, record);
    KyxAddRecord(answer, SchKyx::kSymbolRecord, record);
    return code;
}

// Common start of the symbol walk, for GetFirstSymbol and for a GetNextSymbol without a walk. It
// takes a fresh snapshot on each call.
int32_t SchKyxTopicObj::AnswerFirstSymbol(ParameterBlock& answer) {
    std::vector<Symbol*>& symbols = symbols_.Start();
    if (SchNetMgr* nets = CurrentSchNetMgr()) {
        // The count only sizes the list in advance; entries that are not symbols are skipped
        // below, so fewer may be stored.
        symbols.reserve(static_cast<size_t>(nets->GetComponentCount()));
        // The table's walking order, without moving its cursor.
        nets->ForEachComponent([&symbols](DrawObj* each) {
            if (auto* symbol = dynamic_cast<Symbol*>(each)) {
                symbols.push_back(symbol);
            }
        });
    }
    return KyxAnswerFirst(symbols_, kSymbolWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillSymbolEntry));
}

int32_t SchKyxTopicObj::GetFirstSymbol(const ParameterBlock&, ParameterBlock& answer) {
    return AnswerFirstSymbol(answer);
}

int32_t SchKyxTopicObj::GetNextSymbol(const ParameterBlock&, ParameterBlock& answer) {
    // Clients have always been able to call this without a first: it starts the walk.
    if (!symbols_.Running() && !symbols_.Exhausted()) {
        // A walk that has run out must not come this way: it would start over, and a client that
        // loops until the end code would never finish.
        return AnswerFirstSymbol(answer);
    }
    return KyxAnswerNext(symbols_, kSymbolWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillSymbolEntry));
}

// --- pins ---

int32_t SchKyxTopicObj::GetFirstCompPin(const ParameterBlock& arguments, ParameterBlock& answer) {
    CmpInst* component = nullptr;
    if (const int32_t code = ReadComponent(arguments, &component); code != Kyx::kDone) {
        return code;
    }
    // Set before the answer is made, because the filling of the first pin already reads it.
    componentPinsOwner_ = component;
    std::vector<CmpPin*>& pins = componentPins_.Start();
    const int32_t count = component->GetPinCount();
    // A negative count would become a huge size_t and make reserve throw; with 0 the loop below
    // does not run and the walk is empty.
    pins.reserve(static_cast<size_t>(std::max(count, 0)));
    for (int32_t index = 0; index < count; ++index) {
        if (CmpPin* pin = component->GetPin(index)) {
            pins.push_back(pin);
        } else {
            ZASSERT_FAILED();
        }
    }
    // Numbers count the listed pins, not the component's indexes. If index 1 of three is null, the
    // pins at indexes 0 and 2 are answered as 1 and 2.
    componentPinNumber_ = 1;
    return KyxAnswerFirst(componentPins_, kComponentPinWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillNumberedCompPinEntry));
}

int32_t SchKyxTopicObj::GetNextCompPin(const ParameterBlock&, ParameterBlock& answer) {
    // Checked here and not left to KyxAnswerNext, so that a call without a walk does not advance
    // the number.
    if (!componentPins_.Running() || componentPinsOwner_ == nullptr) {
        return Kyx::kNoWalk;
    }
    // Goes up before the filling, whatever its result: a pin whose record fails still uses up its
    // number, and the pins after it keep theirs.
    ++componentPinNumber_;
    return KyxAnswerNext(componentPins_, kComponentPinWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillNumberedCompPinEntry));
}

int32_t SchKyxTopicObj::GetFirstSymbolPin(const ParameterBlock& arguments, ParameterBlock& answer) {
    Symbol* symbol = nullptr;
    if (const int32_t code = ReadSymbol(arguments, &symbol); code != Kyx::kDone) {
        return code;
    }
    std::vector<Pin*>& pins = symbolPins_.Start();
    // A symbol without a pin array is not an error; its walk is simply empty.
    if (symbol->HasPinArray()) {
        pins.reserve(symbol->Pins().size());
        for (Pin* pin : symbol->Pins()) {
            if (pin != nullptr) {
                pins.push_back(pin);
            } else {
                ZASSERT_FAILED();
            }
        }
    }
    return KyxAnswerFirst(symbolPins_, kSymbolPinWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillSymbolPinEntry));
}

int32_t SchKyxTopicObj::GetNextSymbolPin(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(symbolPins_, kSymbolPinWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillSymbolPinEntry));
}

// --- symbol attributes ---

int32_t SchKyxTopicObj::GetFirstSymAttribute(const ParameterBlock& arguments,
                                             ParameterBlock& answer) {
    Symbol* symbol = nullptr;
    if (const int32_t code = ReadSymbol(arguments, &symbol); code != Kyx::kDone) {
        return code;
    }
    std::vector<Attr*>& attributes = symbolAttributes_.Start();
    if (const AttrMgr* own = symbol->GetAttributes()) {
        // Copies the pointers, not the attributes. Later changes to the symbol's list do not move
        // the walk, but a deleted attribute has to be taken out through ForgetObject.
        attributes = own->Attributes();
    }
    if (attributes.empty()) {
        // Marks the list as listed and used up, so a next call finds an exhausted walk and not one
        // that was never started.
        symbolAttributes_.RunOut();
        return Kyx::kNoMoreItems;
    }
    return KyxAnswerFirst(symbolAttributes_, kSymbolAttributeWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillSymbolAttributeEntry));
}

int32_t SchKyxTopicObj::GetNextSymAttribute(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(symbolAttributes_, kSymbolAttributeWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillSymbolAttributeEntry));
}

// --- the nets of a bus ---

int32_t SchKyxTopicObj::GetFirstBusNet(const ParameterBlock& arguments, ParameterBlock& answer) {
    // Emptied before the name is read: a failing call leaves no earlier list behind.
    std::vector<Net*>& nets = busNets_.Start();
    std::string name;
    if (const int32_t code =
            KyxReadBoundedText(arguments, SchKyx::kBusName, SchKyx::kBusNameSize, &name);
        code != Kyx::kDone) {
        return code;
    }
    SchNetMgr* mgr = CurrentSchNetMgr();
    BusNet* bus = mgr != nullptr ? mgr->FindBusNetByName(name.c_str()) : nullptr;
    // No netlist manager and an unknown bus are answered like a bus without nets, unlike the
    // look-ups of components and symbols, which answer not found.
    if (bus == nullptr) {
        return Kyx::kNoMoreItems;
    }
    // The bus net's member set: each net once, in increasing order.
    std::vector<int32_t> members;
    for (int32_t id : bus->MemberNetIds()) {
        if (id > 0) {
            members.push_back(id);
        }
    }
    // Sorted first because std::unique removes only neighbouring duplicates. Member ids 7, 0, 3, 7
    // lose the 0 above, become 3, 7, 7 here and end as 3, 7.
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    for (int32_t id : members) {
        // The manager cannot be null here, since the bus was found through it. An id without a net
        // is reported and left out, so the walk holds no null entries.
        if (Net* net = mgr->GetNet(id)) {
            nets.push_back(net);
        } else {
            ZASSERT_FAILED();
        }
    }
    return KyxAnswerFirst(busNets_, kBusNetWalk, answer,
                          KyxFill(this, &SchKyxTopicObj::FillNetEntry));
}

int32_t SchKyxTopicObj::GetNextBusNet(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(busNets_, kBusNetWalk, answer,
                         KyxFill(this, &SchKyxTopicObj::FillNetEntry));
}
