// The symbol's record, children, attributes, name, component and pins.
#include "Sch/objects/Symbol.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/Design.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReadBatch.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/CrossReference.h"
#include "cmn/text/TxtStyle.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"
#include "gen/GenStr.h"

namespace {

// Counter shared by all symbols, raised by Read, SetComponentId and NoteComponentIdChange. Two
// equal readings from ComponentIdChanges mean none of these ran in between; the number itself has
// no other use here.
uint64_t gComponentIdChanges = 0;
// Size of the buffer GetName reads the designator into: 29 characters and the terminator.
constexpr int32_t kRefDesRead = 30;

// Style for texts made here. With no current design it falls back to index 0, so a symbol can also
// be read or built outside a design.
int32_t DefaultStyleIndex() {
    Design* design = CurrentDesign;
    return design != nullptr ? design->GetTextStyles().GetCurrentIndex() : 0;
}

// A new, unread child of the graphics for its record type; null for a type not allowed.
std::unique_ptr<DrawObj> MakeGraphic(uint8_t type) {
    // The type is that of the record header already taken from the stream, so the caller goes
    // straight on to the child's Read. ReadGraphics treats null as a failed read.
    switch (type) {
        case Line::kRecordType: return std::make_unique<SchLine>();
        case 10: return std::make_unique<MorvelArc>(1);
        case 11: return std::make_unique<MorvelPoly>();
        case MorvelText::kRecordType: return std::make_unique<MorvelText>(DefaultStyleIndex());
        case Attr::kRecordType: return std::make_unique<Attr>();
        case Field::kRecordType: return std::make_unique<Field>();
        case IeeeSym::kRecordType: return std::make_unique<IeeeSym>();
        case CrossReference::kRecordType:
            return std::make_unique<CrossReference>(DefaultStyleIndex());
        default: return nullptr;
    }
}

// A symbol's pins and graphics are read this many at a time.
constexpr size_t kChildBatch = 32;

// Always gives false, so a check can refuse and explain in one return statement. Passing true
// instead of the caller's flag makes a message unconditional.
bool Report(bool report, uint32_t message) {
    if (report) {
        ErrorBox(0, message);
    }
    return false;
}

}  // namespace

Symbol::Symbol(int32_t id) : componentId(id) {
    SetKind(ObjKind::kSymbol);
}

// A symbol without styles of its own hands out one shared empty list, so looking allocates
// nothing. A reference taken then does not see styles added later through OwnTextStyles, which
// creates a separate list.
const std::vector<std::unique_ptr<TextStyle>>& Symbol::TextStyles() const {
    static const std::vector<std::unique_ptr<TextStyle>> none;
    return textStyles ? *textStyles : none;
}

std::vector<std::unique_ptr<TextStyle>>& Symbol::OwnTextStyles() {
    if (!textStyles) {
        textStyles = std::make_unique<std::vector<std::unique_ptr<TextStyle>>>();
    }
    return *textStyles;
}

// Pins and graphics are held as plain pointers that the symbol owns, so they are deleted by hand.
// A child that goes to another owner must leave its list first or it is deleted twice.
Symbol::~Symbol() {
    for (Pin* pin : pins) {
        delete pin;
    }
    for (DrawObj* child : graphics) {
        delete child;
    }
}

// --- children ---

void Symbol::GrowBounds(const AppRect& box) {
    // A symbol whose box is still all zeros takes the child's as it is.
    if (bounds.IsZero()) {
        bounds = box;
    } else {
        // A union only grows. Taking a child out therefore needs UpdateBounds, which works the box
        // out again.
        bounds.Union(box);
    }
}

// On true the symbol owns the pin and will delete it; on false ownership stays with the caller,
// which is why AddDefinitionObject deletes its copy then.
bool Symbol::AddPin(Pin* pin) {
    if (pin == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    hasPinArray = true;
    pins.push_back(pin);
    pin->SetOwner(this);
    GrowBounds(pin->GetBounds());
    return true;
}

bool Symbol::AddGraphic(DrawObj* child) {
    if (child == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    hasGraphicArray = true;
    graphics.push_back(child);
    GrowBounds(child->GetBounds());
    return true;
}

// Takes ownership only when it returns true. The attribute list is created with the first
// attribute, so most code here must expect a null list. A name already in the list is refused with
// a message, whatever the caller wants reported.
bool Symbol::AddAttribute(Attr* attr) {
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!attributes) {
        attributes.reset(new (std::nothrow) AttrMgr());
        if (!attributes) {
            return false;
        }
    }
    const std::string name = attr->GetName();
    for (Attr* a = attributes->First(); a != nullptr; a = attributes->Next()) {
        if (a->GetName() == name) {
            ErrorBox(0, kAttributeRepeated);
            return false;
        }
    }
    attributes->Add(attr);
    // A hidden attribute does not widen the symbol's box. A visible one must work out its own box
    // first, as that is what gets merged.
    if (attr->GetVisibility() != kHidden) {
        attr->UpdateBounds();
        GrowBounds(attr->GetBounds());
    }
    return true;
}

// Finds the child by address and takes it off the list without deleting it: after true the caller
// holds it. False means it was not among the graphics and nothing changed.
bool Symbol::RemoveGraphic(DrawObj* child) {
    auto at = std::find(graphics.begin(), graphics.end(), child);
    if (at == graphics.end()) {
        return false;
    }
    graphics.erase(at);
    UpdateBounds();
    return true;
}

void Symbol::RemoveCrossReferences() {
    std::erase_if(graphics,
                  [](const DrawObj* g) { return g->GetKind() == ObjKind::kCrossReference; });
    UpdateBounds();
}

// Adds a copy of one object of a symbol definition; the original stays with the caller. The count
// of reference points and the used pin numbers run on from call to call, so one definition must
// pass the same two variables throughout, starting from zero and empty. The report flag silences
// refusals of unsuitable objects, but a repeated pin number or a failed copy is always shown.
bool Symbol::AddDefinitionObject(const DrawObj* obj, int32_t& refPointCount,
                                 BitArray& usedPinNumbers, AppPoint& at, bool report) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    switch (obj->GetKind()) {
        case ObjKind::kPin: {
            const auto* pin = static_cast<const Pin*>(obj);
            const int32_t number = pin->GetPinNumber();
            // A negative number has no bit either.
            if (number < 0 || number > kMaxPinNumber) {
                return Report(report, kPinNumberTooLarge);
            }
            // The array may still be shorter than the number, and a bit beyond its end counts as
            // unused, so the size is tested before the bit.
            if (number < usedPinNumbers.GetBitCount() && usedPinNumbers.Test(number)) {
                return Report(true, kPinNumberRepeated);
            }
            // Grown in one go to the largest size needed: the extra bit makes kMaxPinNumber itself
            // a valid index, since bit 0 takes a place too.
            if (number >= usedPinNumbers.GetBitCount()) {
                usedPinNumbers.Resize(kMaxPinNumber + 1);
            }
            usedPinNumbers.Set(number);
            auto* copy = static_cast<Pin*>(pin->Clone());
            if (copy == nullptr || !AddPin(copy)) {
                delete copy;
                return Report(true, kChildNotAdded);
            }
            return true;
        }
        case ObjKind::kAttr: {
            const auto* attr = static_cast<const Attr*>(obj);
            // Looked up before copying so that a repeat follows the report flag; AddAttribute
            // would show its message regardless.
            if (FindAttributeByName(attr->GetName().c_str()) != nullptr) {
                return Report(report, kAttributeRepeated);
            }
            auto* copy = static_cast<Attr*>(attr->Clone());
            if (copy == nullptr || !AddAttribute(copy)) {
                delete copy;
                return Report(true, kChildNotAdded);
            }
            return true;
        }
        case ObjKind::kRefPoint: {
            // The first reference point only hands its position to the caller through the output
            // argument; it does not become a child. A second one is refused and leaves that
            // position as it was.
            if (++refPointCount == 1) {
                obj->GetReferencePoint(at);
                return true;
            }
            return Report(report, kSecondRefPoint);
        }
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kPoly:
        case ObjKind::kText:
        case ObjKind::kIeeeSymbol:
        case ObjKind::kCrossReference: {
            DrawObj* copy = obj->Clone();
            if (copy == nullptr || !AddGraphic(copy)) {
                delete copy;
                return Report(true, kChildNotAdded);
            }
            return true;
        }
        case ObjKind::kField:
        case ObjKind::kSymbol:
        case ObjKind::kInfoPoint:
        case ObjKind::kJunction:
        case ObjKind::kBusEntry:
        case ObjKind::kWire:
        case ObjKind::kBus:
        case ObjKind::kPort:
        case ObjKind::kDrawTable:
        case ObjKind::kDrawMetaFile:
        case 61:
        case 62:
        case 63:
        case 64:
        case 65:
            return Report(report, kKindNotInSymbol);
        default:
            ZASSERT_FAILED();
            return true;
    }
}

// Pin numbers must run from 1 to the pin count without gaps. With three pins, 1, 2, 3 passes; 1,
// 2, 4 fails at bit 3, and 0, 1, 2 fails because bit 0 is set. Expects the bits collected by
// AddDefinitionObject for these same pins. A symbol without pins passes.
bool Symbol::CheckPinNumbers(const BitArray& used, bool report) const {
    if (pins.empty()) {
        return true;
    }
    const int32_t count = static_cast<int32_t>(pins.size());
    // The size test comes first so that the loop below can test bits up to the count without
    // leaving the array.
    bool dense = used.GetBitCount() > count && !used.Test(0);
    for (int32_t n = 1; dense && n <= count; ++n) {
        dense = used.Test(n);
    }
    return dense || Report(report, kPinNumbersNotDense);
}

int32_t Symbol::IndexOfPin(const Pin* pin) const {
    auto at = std::find(pins.begin(), pins.end(), pin);
    return at == pins.end() ? -1 : static_cast<int32_t>(at - pins.begin());
}

// --- the record ---

bool Symbol::Write(FileObj* s) {
    // The order here is the file format and must match Read: main record, origin, base data, then
    // styles, pins and graphics each closed by an end record, the attributes if there are some,
    // and a last end record. Once a step fails, the flag keeps the later ones from writing.
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The part number goes out twice over: a fixed value in the old one-byte place, and the real
    // number as 32 bits at the end of the record, where Read lets it replace the byte.
    bool ok = s->BeginRecord(kRecordType) && s->PutString(symbolName.c_str()) &&
              s->PutInt16(static_cast<int16_t>(componentId)) &&
              s->PutInt16(static_cast<int16_t>(rotation)) && s->PutByte(kOldPartByte) &&
              s->PutInt16(static_cast<int16_t>(alternate)) && s->PutInt32(partNumber) &&
              s->EndRecord() && origin.Write(s) && DrawObj::Write(s);
    for (const auto& style : TextStyles()) {
        ok = ok && style->Write(s);
    }
    ok = ok && s->WriteEndRecord();
    for (Pin* pin : pins) {
        ok = ok && pin->Write(s);
    }
    ok = ok && s->WriteEndRecord();
    for (DrawObj* child : graphics) {
        ok = ok && child->Write(s);
    }
    ok = ok && s->WriteEndRecord();
    if (ok && attributes) {
        ok = attributes->Write(s);
    }
    return ok && s->WriteEndRecord();
}

bool Symbol::ReadChildren(FileObj* s, std::vector<Attr*>& olderAttributes) {
    // Travelling text styles up to an end record.
    for (;;) {
        // Each list ends with its own end record, so an empty list still has one. A record of
        // another type here makes the whole read fail.
        if (!s->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (s->GetRecordType() == FileObj::kListEnd) {
            break;
        }
        if (s->GetRecordType() != TextStyle::kRecordType) {
            return false;
        }
        auto style = std::make_unique<TextStyle>(0);
        if (!style->Read(s)) {
            return false;
        }
        OwnTextStyles().push_back(std::move(style));
    }
    return ReadPins(s) && ReadGraphics(s, olderAttributes);
}

bool Symbol::ReadPins(FileObj* s) {
    // The pins read join the symbol also when a later one fails, as they always have.
    ReadBatch<Pin, kChildBatch> batch;
    const auto add = [this](Pin* pin) { return AddPin(pin); };
    // Peeking leaves the record that ends the pins unread, so it can be demanded by type after the
    // loop.
    while (s->PeekType() == Pin::kRecordType) {
        auto pin = std::make_unique<Pin>(Pin::kDefaultLength, 0, 0, 0, 0, 1, 1);
        if (!s->ReadRecord(Pin::kRecordType) || !pin->Read(s)) {
            batch.HandOver(pins, add);
            return false;
        }
        // The batch is emptied only when another pin needs room. With 33 pins, the first 32 join
        // once the 33rd has been read, and that last one joins after the loop.
        if (batch.Full() && !batch.HandOver(pins, add)) {
            return false;
        }
        batch.Hold(std::move(pin));
    }
    return batch.HandOver(pins, add) && s->ReadRecord(FileObj::kListEnd);
}

// Reads graphics up to their end record. Attributes found among them go to the caller's list as
// owning pointers, also when the read fails later on, so the caller must add or delete each one.
bool Symbol::ReadGraphics(FileObj* s, std::vector<Attr*>& olderAttributes) {
    ReadBatch<DrawObj, kChildBatch> batch;
    const auto add = [this](DrawObj* child) { return AddGraphic(child); };
    for (;;) {
        if (!s->ReadRecord(FileObj::kAnyType)) {
            batch.HandOver(graphics, add);
            return false;
        }
        const uint8_t type = s->GetRecordType();
        if (type == FileObj::kListEnd) {
            return batch.HandOver(graphics, add);
        }
        std::unique_ptr<DrawObj> child = MakeGraphic(type);
        if (child == nullptr || !child->Read(s)) {
            batch.HandOver(graphics, add);
            return false;
        }
        if (type == Attr::kRecordType) {
            olderAttributes.push_back(static_cast<Attr*>(child.release()));
            continue;
        }
        if (batch.Full() && !batch.HandOver(graphics, add)) {
            return false;
        }
        batch.Hold(std::move(child));
    }
}

bool Symbol::Read(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Reading adds to the lists and does not clear them first, so it needs a freshly made symbol
    // with the stream at the start of its main record.
    ZASSERT(GetKind() == ObjKind::kSymbol && pins.empty() && graphics.empty() && !attributes);
    ZASSERT(s->AtRecordStart());
    if (s->GetRecordType() != kRecordType || !s->AtRecordStart()) {
        return false;
    }
    char name[kMaxSymbolName + 1] = {};
    int16_t id = 0;
    int16_t angle = 0;
    uint8_t oldPart = 0;
    int16_t alt = 0;
    if (s->GetString(name, sizeof name) < 0 || !s->GetInt16(&id) || !s->GetInt16(&angle) ||
        !s->GetByte(&oldPart) || !s->GetInt16(&alt)) {
        return false;
    }
    symbolName = std::string_view(name);
    // Ids the stream declares invalid are dropped, leaving the symbol without a component. The
    // field is set directly since SetComponentId ignores 0, and there are no pins yet whose texts
    // would need refreshing; the change still has to be counted.
    componentId = s->ObjectIdsValid() ? id : 0;
    ++gComponentIdChanges;
    rotation = angle;
    partNumber = oldPart;
    alternate = alt;
    // A record that ends here has only the byte, which then stays the part number. Otherwise the
    // 32-bit value takes its place.
    if (s->HasBytesLeft()) {
        int32_t part = 0;
        if (!s->GetInt32(&part)) {
            return false;
        }
        partNumber = part;
    }
    if (!s->ReadRecord(kPointRecord) || !origin.Read(s) || !s->ReadRecord(kBaseRecord) ||
        !DrawObj::Read(s)) {
        return false;
    }
    std::vector<Attr*> olderAttributes;
    bool ok = ReadChildren(s, olderAttributes);
    // The attribute list is optional: Write leaves it out when the symbol has none, so its record
    // type is peeked at before anything is consumed.
    if (ok && s->PeekType() == AttrMgr::kRecordType) {
        attributes.reset(new (std::nothrow) AttrMgr());
        ok = attributes && s->ReadRecord(AttrMgr::kRecordType) && attributes->Read(s);
    }
    ok = ok && s->ReadRecord(FileObj::kListEnd);
    // Attributes older files kept among the graphics join the list after it.
    for (Attr* attr : olderAttributes) {
        // Runs after a failure too, because these pointers have no other owner. When the list
        // already holds the same name, the list's attribute stays and the older one is deleted,
        // without failing the read.
        if (!ok || !AddAttribute(attr)) {
            delete attr;
        }
    }
    if (!ok) {
        return false;
    }
    // The lists grew one child at a time; a read symbol seldom gains more.
    pins.shrink_to_fit();
    graphics.shrink_to_fit();
    if (attributes) {
        for (Attr* a = attributes->First(); a != nullptr; a = attributes->Next()) {
            // A hidden attribute stored with layer 0 takes the layer of its symbol.
            if (a->GetVisibility() == kHidden && a->GetLayer() == 0) {
                a->SetLayer(layer);
            }
        }
    }
    // The type comes from the component, which must already be findable by id; if it is not, the
    // type counts as normal and the box stays as the children made it.
    if (componentId > 0 && GetComponentType() == kSheetConnector) {
        UpdateBounds();
    }
    return true;
}

// --- attributes ---

Attr* Symbol::FindAttribute(uint32_t id) const {
    return attributes ? attributes->FindById(static_cast<int32_t>(id)) : nullptr;
}

Attr* Symbol::FindAttributeByName(const char* name) const {
    return attributes && name != nullptr ? attributes->FindByName(name) : nullptr;
}

// A found attribute implies that the list exists, so the list needs no test of its own.
Attr* Symbol::RemoveAttributeByName(const char* name) {
    Attr* attr = FindAttributeByName(name);
    return attr != nullptr ? attributes->Remove(attr) : nullptr;
}

// A missing attribute and one with an empty value give the same result: no value. Code that must
// tell them apart has to use FindAttribute.
std::optional<std::string> Symbol::GetAttributeValue(uint32_t id) const {
    const Attr* attr = FindAttribute(id);
    if (attr == nullptr || attr->GetValue().empty()) {
        return std::nullopt;
    }
    return attr->GetValue();
}

std::optional<std::string> Symbol::GetRefDes() const {
    return GetAttributeValue(Attr::kFirstSpecialId);
}
std::optional<std::string> Symbol::GetTypeName() const {
    return GetAttributeValue(Attr::kTypeId);
}
std::optional<std::string> Symbol::GetValue() const {
    return GetAttributeValue(Attr::kValueId);
}

// For attributes the caller knows to exist: a missing one trips the assertion and gives an empty
// text.
std::string Symbol::GetAttributeText(const char* name) const {
    const Attr* attr = FindAttributeByName(name);
    if (attr == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    return attr->GetValue();
}

// Returns true only when a new attribute has joined the symbol. If the id is already present its
// value is replaced, its visibility and place stay, and the result is false, so false does not by
// itself mean failure.
bool Symbol::NewAttribute(uint32_t id, const char* text, bool hidden) {
    if (Attr* attr = FindAttribute(id)) {
        attr->SetValue(text);
        return false;
    }
    auto attr = std::make_unique<Attr>(DefaultStyleIndex());
    // The id is also the number of the string resource that holds the attribute's name.
    if (!attr->SetName(LoadResString(id).c_str())) {
        return false;
    }
    attr->SetValue(text);
    if (hidden) {
        attr->SetVisibility(kHidden);
        attr->SetLayer(GetSchSheetHooks().CurrentSheet());
    }
    if (id == Attr::kValueId && GetComponentType() == kSheetConnector) {
        attr->SetLocation(origin);
    }
    if (!AddAttribute(attr.get())) {
        return false;
    }
    // Ownership is let go only after the symbol has accepted the attribute; on the failed path
    // above, the pointer still deletes it.
    attr.release();
    return true;
}

bool Symbol::SetTypeName(const char* text) {
    return NewAttribute(Attr::kTypeId, text, true);
}
bool Symbol::SetValue(const char* text) {
    return NewAttribute(Attr::kValueId, text, true);
}
bool Symbol::SetRefDes(const char* text) {
    return NewAttribute(Attr::kFirstSpecialId, text, false);
}

bool Symbol::PlaceAttributeAtOrigin(uint32_t id) {
    if (id < Attr::kFirstSpecialId || id > Attr::kValueId) {
        ZASSERT_FAILED();
        return false;
    }
    Attr* attr = FindAttribute(id);
    if (attr == nullptr) {
        return false;
    }
    // The move is relative, so the attribute has to be at zero to land on the origin. With the
    // origin at (100, 200), one already at (5, 5) would end at (105, 205), and a second call would
    // shift it again.
    ZASSERT(attr->GetLocation() == AppPoint());
    attr->Translate(origin, 0);
    return true;
}

bool Symbol::EnsureConnectorValue() {
    if (GetComponentType() == kSheetConnector) {
        SetValue("");
    }
    return true;
}

// --- name and component ---

int Symbol::GetName(char* buffer, int32_t size, int32_t raw) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    buffer[0] = '\0';
    const Attr* attr = FindAttribute(Attr::kFirstSpecialId);
    if (attr == nullptr) {
        return 0;
    }
    char value[kRefDesRead] = {};
    attr->GetValueBuf(value, sizeof value);
    std::string text = value;
    if (raw == 0 && componentId != 0) {
        std::string base;
        const int32_t part = SplitPartRef(value, &base);
        text = MakePartRef(base.c_str(), part, false);
    }
    StrCopyBounded(buffer, text.c_str(), size);
    return static_cast<int>(std::strlen(buffer));
}

bool Symbol::SetName(const char* text) {
    Attr* attr = FindAttribute(Attr::kFirstSpecialId);
    if (attr == nullptr || text == nullptr) {
        return false;
    }
    const CmpInst* component = GetComponent();
    // A component with a single part carries no part in its designator, so only the base is
    // stored. Without a component the text is kept as given.
    if (component != nullptr && component->GetPartCount() == 1) {
        std::string base;
        SplitPartRef(text, &base);
        return attr->SetValue(base.c_str());
    }
    return attr->SetValue(text);
}

int32_t Symbol::GetSymbolName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, symbolName.c_str(), size);
    return static_cast<int32_t>(std::strlen(buffer));
}

// A name that is too long is refused, not cut, and the old one stays. The limit matches the buffer
// Read uses, so an accepted name fits when it is read back.
bool Symbol::SetSymbolName(const char* text) {
    if (text == nullptr || std::strlen(text) > static_cast<size_t>(kMaxSymbolName)) {
        return false;
    }
    symbolName = std::string_view(text);
    return true;
}

CmpInst* Symbol::GetComponent() const {
    return componentId > 0 ? GetSchNetlistHooks().FindComponentById(componentId) : nullptr;
}

// A symbol whose component is absent or cannot be found counts as normal, so callers need no null
// test.
int32_t Symbol::GetComponentType() const {
    const CmpInst* component = GetComponent();
    return component != nullptr ? component->componentType : kNormal;
}

uint64_t Symbol::ComponentIdChanges() {
    return gComponentIdChanges;
}

void Symbol::NoteComponentIdChange() {
    ++gComponentIdChanges;
}

// An id of 0 is ignored, so this cannot detach a symbol from its component. The pins' texts are
// refreshed after the id is stored, as they depend on the component it names.
void Symbol::SetComponentId(int32_t id) {
    if (id == 0) {
        return;
    }
    componentId = id;
    ++gComponentIdChanges;
    for (Pin* pin : pins) {
        pin->RefreshDesignatorText();
        pin->RefreshNameText();
    }
}

// The part decides which designators and names the pins show, so their texts are refreshed once
// the new number is in place.
void Symbol::SetPartNumber(int32_t n) {
    partNumber = n;
    for (Pin* pin : pins) {
        pin->RefreshDesignatorText();
        pin->RefreshNameText();
    }
}

// Gives the zone of the symbol's origin on the sheet's title sheet, or on the default one if the
// sheet has none. The output is emptied first; false means no title sheet or no zone at that
// point.
bool Symbol::GetLocationText(int16_t sheet, std::string& out) const {
    SchSheetHooks& sheets = GetSchSheetHooks();
    const TitleSheet* title = sheets.SheetTitleSheet(sheet);
    if (title == nullptr) {
        title = sheets.DefaultTitleSheet();
    }
    out.clear();
    if (title == nullptr) {
        return false;
    }
    out = title->ZoneOfPoint(origin);
    return !out.empty();
}

std::string Symbol::GetSheetLocationText() const {
    SchSheetHooks& sheets = GetSchSheetHooks();
    if (!sheets.HasSheet(layer)) {
        return {};
    }
    std::string zone;
    if (!GetLocationText(layer, zone)) {
        return {};
    }
    // Name and zone are joined without a separator: a sheet named "2" and zone "B4" give "2B4".
    return sheets.SheetName(layer) + zone;
}

// --- pins ---

Pin* Symbol::FindPinByDesignator(const char* text) const {
    const CmpInst* component = GetComponent();
    if (component == nullptr || text == nullptr) {
        ZASSERT(component != nullptr);
        return nullptr;
    }
    for (Pin* pin : pins) {
        // A pin whose number the component lacks has no designator: the walk goes on past it.
        const CmpPin* libraryPin = pin->GetComponentPin();
        if (libraryPin == nullptr) {
            continue;
        }
        const char* designator = libraryPin->GetDesignator();
        if (designator != nullptr && StrCompareNoCase(designator, text) == 0) {
            return pin;
        }
    }
    return nullptr;
}

Pin* Symbol::FindPinByText(const DrawObj* text) const {
    for (Pin* pin : pins) {
        ZASSERT(pin->GetKind() == ObjKind::kPin);
        // Compares addresses, not contents: the argument must be the very text object inside one
        // of the pins, so a copy of it is not found.
        if (&pin->DesignatorText() == text || &pin->NameText() == text) {
            return pin;
        }
    }
    return nullptr;
}

// Where several pins pass through the point, the one added first wins.
Pin* Symbol::FindPinAt(const AppPoint& point) const {
    for (Pin* pin : pins) {
        if (pin->IsOnPinLine(point)) {
            return pin;
        }
    }
    return nullptr;
}

void Symbol::SetPinDisplayFlags(int32_t flags) {
    ZASSERT(componentId != 0);
    for (Pin* pin : pins) {
        // Only the lowest two bits count, so flags of 6 act as 2. Each pin's setting for its name
        // is passed back unchanged.
        pin->SetDisplay(flags & 3, pin->GetShowName());
    }
}

// Lists the net index of each common pin in pin order, each followed by a colon: indexes 12 and 7
// give "12:7:". Repeated nets are kept, and no common pins give an empty text.
std::string Symbol::GetSharedPinNets() const {
    // Each entry as long as its number needs: no fixed share of a buffer per pin.
    std::string nets;
    for (const Pin* pin : pins) {
        if (pin->IsCommonPin()) {
            nets += std::to_string(pin->GetNetIndex());
            nets += ':';
        }
    }
    return nets;
}
