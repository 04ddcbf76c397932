// The pin's data: construction, texts and their default places, the record, copies and
// templates, bounds and hit tests.
#include "Sch/objects/Pin.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "etc/CmpPin.h"
#include "gen/Assert.h"

namespace {

// The unit of the layout distances below: 65 * kMil is 165100 coordinate units.
constexpr int32_t kMil = 2540;
constexpr uint32_t kPinDiffersText = 2037;
// The justification of a name text at its default place; the designator text uses 0.
constexpr int32_t kNameJustification = 6;

// Field layout of the style word.
struct StyleField {
    int32_t shift;
    int32_t bits;
};
// The four fields lie side by side in bits 0 to 13. Being signed, they hold -8 to 7, -4 to 3, -2
// to 1 and -16 to 15 in this order. -1 is reserved in templates for "the pins differ", so changing
// a width also changes which styles fit.
constexpr StyleField kOutside{0, 4};
constexpr StyleField kOutsideEdge{4, 3};
constexpr StyleField kInsideEdge{7, 2};
constexpr StyleField kInside{9, 5};

int32_t GetField(uint32_t word, StyleField f) {
    const uint32_t raw = (word >> f.shift) & ((1u << f.bits) - 1);
    // Signed: the top bit of the field is its sign, so all bits set read -1.
    const uint32_t sign = 1u << (f.bits - 1);
    // Flipping the sign bit and subtracting it extends the sign. For four bits, raw 15 becomes 15
    // ^ 8 = 7, less 8 is -1; raw 3 becomes 11, less 8 is 3.
    return static_cast<int32_t>(raw ^ sign) - static_cast<int32_t>(sign);
}

uint32_t PutField(uint32_t word, StyleField f, int32_t value) {
    const uint32_t mask = ((1u << f.bits) - 1) << f.shift;
    // Only the bits of this field change. A value too large loses its upper bits: 8 put into the
    // four-bit field reads back as -8, while -1 sets every bit of the field.
    return (word & ~mask) | ((static_cast<uint32_t>(value) << f.shift) & mask);
}

bool IsAllSet(uint32_t word, StyleField f) {
    return GetField(word, f) == -1;
}

int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

AppPoint Offset(const AppPoint& p, int32_t dx, int32_t dy, int64_t along) {
    // The sums run in 64 bits and are saturated, so an anchor near the edge of the coordinate
    // range stops there instead of wrapping round. A negative distance goes against the direction.
    return AppPoint(Saturate(p.x + dx * along), Saturate(p.y + dy * along));
}

bool SameFlipped(uint8_t a, uint8_t b) {
    // Flip states are compared as yes or no, since any nonzero value means flipped.
    return (a != 0) == (b != 0);
}

// A text copied into an existing one: its properties and string.
void CopyText(const MorvelText& source, MorvelText& target) {
    if (!source.CopyTo(target)) {
        ZASSERT_FAILED();
    }
}

}  // namespace

int32_t DrawnStyle(int32_t value, int32_t max) {
    // Turns values outside 0 to max, the -1 of a template among them, into no style, so the layout
    // code handles only styles it knows.
    return value >= 0 && value <= max ? value : PinStyle::kNone;
}

// --- construction ---

Pin::Pin(int32_t len, int32_t outside, int32_t outsideEdge, int32_t insideEdge, int32_t inside,
         int32_t showDesignator, int32_t showName)
    : Pin(DesignatorStart::kEmpty, len, outside, outsideEdge, insideEdge, inside, showDesignator,
          showName) {}

Pin::Pin(DesignatorStart start, int32_t len, int32_t outside, int32_t outsideEdge,
         int32_t insideEdge, int32_t inside, int32_t showDesignator, int32_t showName)
    : length(len),
      designator(std::make_unique<MorvelText>(1)),
      name(std::make_unique<MorvelText>(1)) {
    SetKind(ObjKind::kPin);
    // With the other start value the text is left unset, because the delegating constructor fills
    // the designator straight afterwards.
    if (start == DesignatorStart::kEmpty) {
        designator->SetText("");
    }
    name->SetText("");
    SetStyles(outside, outsideEdge, insideEdge, inside);
    SetDisplay(showDesignator, showName);
}

Pin::Pin(int32_t len, const AppPoint& at, int32_t angle, int32_t number, int32_t outside,
         int32_t outsideEdge, int32_t insideEdge, int32_t inside, int32_t showDesignator,
         int32_t showName, const MorvelText* designatorText, const MorvelText* nameText)
    : Pin(DesignatorStart::kGivenNext, len, outside, outsideEdge, insideEdge, inside,
          showDesignator, showName) {
    // Origin and rotation have to be in place before the designator is laid out, since its anchor
    // is computed from them and from the styles set by the delegated constructor.
    origin = at;
    rotation = angle;
    pinNumber = number;
    if (designatorText != nullptr) {
        CopyText(*designatorText, *designator);
        designatorPlaced = true;
    } else {
        PlaceText(*designator, designatorPlaced, 0, DesignatorAnchor(),
                  std::to_string(pinNumber).c_str());
    }
    if (nameText != nullptr) {
        CopyText(*nameText, *name);
        namePlaced = true;
    } else {
        // The name only gets a location here and its placed flag stays false, so the next
        // RefreshNameText or PlaceNameText gives it its default place.
        name->SetLocation(origin);
    }
    // A numbered designator was measured where it stands by SetText; a copied one keeps the
    // bounds of its source.
    UniteBounds(designatorText != nullptr);
}

namespace {

// The default designators that are set, by their pin.
std::unordered_map<const Pin*, OptionalText>& DefaultDesignators() {
    // Allocated once and not destroyed at exit, so pins that are destroyed late can still remove
    // their entries. The pin itself holds just the hasDefaultDesignator flag, which must be true
    // exactly when an entry exists under its address.
    static auto* table = new std::unordered_map<const Pin*, OptionalText>();
    return *table;
}

}  // namespace

Pin::~Pin() {
    // Without this the entry would outlive the pin, under an address that a later pin may receive.
    if (hasDefaultDesignator) {
        DefaultDesignators().erase(this);
    }
}

// --- fields ---

const char* Pin::GetDefaultDesignator() const {
    // The flag is tested first because at() throws for a missing key. The pointer belongs to the
    // table entry, so it should not be kept across SetDefaultDesignator or the end of the pin.
    return hasDefaultDesignator ? DefaultDesignators().at(this).c_str() : "";
}

void Pin::SetDefaultDesignator(const char* text) {
    // Null and empty both mean no default designator: the entry is removed, so the table holds
    // only texts that say something.
    if (text == nullptr || text[0] == '\0') {
        if (hasDefaultDesignator) {
            DefaultDesignators().erase(this);
            hasDefaultDesignator = false;
        }
        return;
    }
    // The text may be this pin's own: copied before the entry changes.
    const std::string kept(text, strnlen(text, kMaxDefaultDesignator));
    DefaultDesignators()[this] = kept;
    hasDefaultDesignator = true;
}

int32_t Pin::GetOutsideStyle() const { return GetField(styleWord, kOutside); }
int32_t Pin::GetOutsideEdgeStyle() const { return GetField(styleWord, kOutsideEdge); }
int32_t Pin::GetInsideEdgeStyle() const { return GetField(styleWord, kInsideEdge); }
int32_t Pin::GetInsideStyle() const { return GetField(styleWord, kInside); }

void Pin::SetStyles(int32_t outside, int32_t outsideEdge, int32_t insideEdge, int32_t inside) {
    styleWord = PutField(styleWord, kOutside, outside);
    styleWord = PutField(styleWord, kOutsideEdge, outsideEdge);
    styleWord = PutField(styleWord, kInsideEdge, insideEdge);
    styleWord = PutField(styleWord, kInside, inside);
}

void Pin::SetDisplay(int32_t showDesignator, int32_t showName) {
    // Two bits each: the designator in bits 0 and 1, the name in bits 2 and 3. Showing 1 and 3
    // gives 1 | 12 = 13. The value 3 also serves as the "differs" mark in templates. Both are
    // rewritten on each call, so a caller changing one passes the other's current value.
    display = static_cast<uint8_t>((showDesignator & 3) | ((showName & 3) << 2));
}

// --- texts ---

int32_t Pin::GetDesignator(char* buffer, int32_t size) const {
    return designator->GetText(buffer, size);
}

int32_t Pin::GetName(char* buffer, int32_t size) const {
    return name->GetText(buffer, size);
}

std::string Pin::GetDesignatorString() const {
    char buffer[30];
    GetDesignator(buffer, sizeof buffer);
    return buffer;
}

std::string Pin::GetComponentNameString() const {
    char buffer[30];
    // Reads the pin's own name text; the name of the component comes from GetComponentName.
    GetName(buffer, sizeof buffer);
    return buffer;
}

CmpInst* Pin::GetComponent() const {
    // The pin stores no component of its own: it is looked up through the owning symbol's id at
    // each call. A pin without an owner, or with an id of 0 or below, has none.
    if (owner == nullptr || owner->GetComponentId() <= 0) {
        return nullptr;
    }
    return GetSchNetlistHooks().FindComponentById(owner->GetComponentId());
}

CmpPin* Pin::GetComponentPin() const {
    const CmpInst* component = GetComponent();
    // A number no pin of the component can have finds none.
    if (component == nullptr || pinNumber < 1 || pinNumber > component->GetPinCount()) {
        return nullptr;
    }
    // The same pin number may stand for different library pins in different parts, so the owner's
    // part number goes into the search. The owner is not null here, because GetComponent has
    // already found a component through it.
    return component->FindPartPin(owner->GetPartNumber(), pinNumber, true);
}

int32_t Pin::GetComponentName(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 1) {
        ZASSERT_FAILED();
        return 0;
    }
    const CmpInst* component = GetComponent();
    if (component == nullptr) {
        // The buffer holds an empty string when there is no component, so the caller can use it
        // without testing the result.
        buffer[0] = '\0';
        return 0;
    }
    return component->GetName(buffer, size);
}

void Pin::RefreshDesignatorText() {
    std::string numbered;
    const char* text = nullptr;
    // The library pin's designator takes precedence; the plain pin number stands in when there is
    // no component pin.
    if (const CmpPin* libraryPin = GetComponentPin()) {
        text = libraryPin->GetDesignator();
        ZASSERT(text != nullptr);
    } else {
        numbered = std::to_string(pinNumber);
        text = numbered.c_str();
    }
    text = text != nullptr ? text : "";
    // A text that already has a place keeps it and only its string changes. The first time,
    // PlaceText gives it the default place together with the string.
    if (designatorPlaced) {
        designator->SetText(text);
    } else {
        PlaceText(*designator, designatorPlaced, 0, DesignatorAnchor(), text);
    }
}

void Pin::RefreshNameText() {
    // Null means that no library pin was found, which differs from an empty pin name: null keeps
    // the present string, while an empty name clears it. A name not yet placed is put at its
    // default place in both cases.
    const char* text = nullptr;
    if (const CmpPin* libraryPin = GetComponentPin()) {
        text = libraryPin->GetPinName() != nullptr ? libraryPin->GetPinName() : "";
    }
    if (namePlaced) {
        if (text != nullptr) {
            name->SetText(text);
        }
    } else {
        PlaceText(*name, namePlaced, kNameJustification, NameAnchor(), text);
    }
}

void Pin::SetDesignatorTextStyle(int32_t index) {
    designator->SetStyleIndex(index);
    // Another style can change the size of the text, and the pin's box includes the text.
    UpdateBounds();
}

void Pin::SetNameTextStyle(int32_t index) {
    name->SetStyleIndex(index);
    UpdateBounds();
}

bool Pin::Direction(int32_t& dx, int32_t& dy) const {
    // Tenths of a degree, and only the four axis directions are valid. For any other rotation the
    // step stays (0, 0), so callers that ignore the result get anchors at the origin.
    dx = dy = 0;
    switch (rotation) {
        case 0: dx = 1; return true;
        case 900: dy = 1; return true;
        case 1800: dx = -1; return true;
        case 2700: dy = -1; return true;
        default: ZASSERT_FAILED(); return false;
    }
}

AppPoint Pin::DesignatorAnchor() const {
    int32_t along = 65 * kMil;
    // The text has to clear whatever is drawn on the pin line. An outside style needs the most
    // room and wins over the edge style: 320 mil, else 120 for a polarity mark, else 65. A plain
    // pin at (0, 0) with rotation 900 gets its designator at (0, 165100).
    if (DrawnStyle(GetOutsideStyle(), PinStyle::kOutsideMax) != PinStyle::kNone) {
        along = 320 * kMil;
    } else {
        const int32_t edge = DrawnStyle(GetOutsideEdgeStyle(), PinStyle::kOutsideEdgeMax);
        if (edge == PinStyle::kPolarityIn || edge == PinStyle::kPolarityOut) {
            along = 120 * kMil;
        }
    }
    int32_t dx = 0;
    int32_t dy = 0;
    Direction(dx, dy);
    return Offset(origin, dx, dy, along);
}

AppPoint Pin::NameAnchor() const {
    int32_t inside = 0;
    // Here the distances add up, because the clock mark and an inside style can both stand before
    // the name: a clock with hysteresis gives 120 + 220 = 340 mil. With neither, 20 mil remain as
    // a gap.
    if (DrawnStyle(GetInsideEdgeStyle(), PinStyle::kInsideEdgeMax) == PinStyle::kClock) {
        inside += 120 * kMil;
    }
    const int32_t style = DrawnStyle(GetInsideStyle(), PinStyle::kInsideMax);
    if (style == PinStyle::kGenerator || style == PinStyle::kHysteresis) {
        inside += 220 * kMil;
    } else if (style != PinStyle::kNone) {
        inside += 120 * kMil;
    }
    if (inside == 0) {
        inside = 20 * kMil;
    }
    int32_t dx = 0;
    int32_t dy = 0;
    Direction(dx, dy);
    // Negative, so the name lies on the other side of the origin from the designator and the pin's
    // end.
    return Offset(origin, dx, dy, -int64_t{inside});
}

AppRect Pin::GetTextSpan() const {
    // Runs from one anchor through the origin to the other, whether or not the texts are shown.
    // UniteBounds adds it to the pin's box, so a change to either anchor also moves the bounds.
    const AppPoint a = NameAnchor();
    const AppPoint b = DesignatorAnchor();
    return AppRect(AppRect::kCorners, a.x, a.y, b.x, b.y);
}

void Pin::NormaliseFlip() {
    // Ties the flip state to the direction: 1800 and 2700 are flipped, 0 and 900 are not.
    // PlaceText applies this only when a text is placed for the first time, so a later flip by the
    // user is kept.
    const bool back = rotation == 1800 || rotation == 2700;
    if (back && flipped == 0) {
        flipped = 1;
    } else if (!back && flipped != 0) {
        flipped = 0;
    }
}

int32_t Pin::DefaultTextRotation() const {
    // A flipped text on a horizontal pin is turned by half a turn against the pin. A pin at 1800,
    // flipped by NormaliseFlip, therefore gets text at 0, while vertical pins pass their rotation
    // on unchanged.
    if (flipped != 0 && rotation == 0) {
        return 1800;
    }
    if (flipped != 0 && rotation == 1800) {
        return 0;
    }
    return rotation;
}

void Pin::PlaceText(MorvelText& text, bool& placed, int32_t justification, const AppPoint& at,
                    const char* newText) {
    // Must come before the rotation and the mirror are worked out, since both read the flip state
    // it may change. The placed flag is the pin's own, passed by reference, and is set here for
    // later calls.
    if (!placed) {
        NormaliseFlip();
    }
    placed = true;
    // The text turns about its own anchor, so only its angle changes; then it is measured once.
    int32_t turn = DefaultTextRotation() % 3600;
    if (turn < 0) {
        ZASSERT_FAILED();
        turn += 3600;
    }
    const uint8_t mirror = flipped != 0 ? 1 : 0;
    // A new string and its placement go in together, so the text is not measured once for each. A
    // null string keeps the present one.
    if (newText != nullptr) {
        text.SetTextAndPlacement(newText, at, turn, justification, mirror);
    } else {
        text.SetPlacement(at, turn, justification, mirror);
    }
    if (text.GetStyleIndex() == MorvelText::kNoStyle) {
        text.UpdateBounds();
    }
}

void Pin::PlaceDesignatorText() {
    PlaceText(*designator, designatorPlaced, 0, DesignatorAnchor());
}

void Pin::PlaceNameText() {
    PlaceText(*name, namePlaced, kNameJustification, NameAnchor());
}

bool Pin::IsTextAtDefault(const MorvelText& text, int32_t justification,
                          const AppPoint& at) const {
    // Compares with exactly what PlaceText would set, so a change to the default layout has to be
    // made in both. The result tells ApplyPrototype whether the text may follow the pin or was
    // moved by hand.
    return text.GetJustification() == justification && SameFlipped(text.GetFlipped(), flipped) &&
           text.GetRotation() == DefaultTextRotation() && text.GetLocation() == at;
}

bool Pin::IsDesignatorTextAtDefault() const {
    return IsTextAtDefault(*designator, 0, DesignatorAnchor());
}

bool Pin::IsNameTextAtDefault() const {
    return IsTextAtDefault(*name, kNameJustification, NameAnchor());
}

// --- the record ---

bool Pin::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType || !stream->AtRecordStart()) {
        return false;
    }
    // The fixed fields go into locals first, so a short record or a refused angle leaves the pin
    // as it was. Failures further down can leave it partly read.
    int16_t number = 0;
    int32_t len = 0;
    int16_t styles[4] = {};
    int16_t componentId = 0;
    int16_t angle = 0;
    uint8_t showDesignator = 0;
    uint8_t showName = 0;
    if (!stream->GetInt16(&number) || !stream->GetInt32(&len)) {
        return false;
    }
    for (int16_t& s : styles) {
        if (!stream->GetInt16(&s)) {
            return false;
        }
    }
    // The component id is read to keep the field order but is not stored; the pin reaches its
    // component through its owner.
    if (!stream->GetInt16(&componentId) || !stream->GetInt16(&angle) ||
        !stream->GetByte(&showDesignator) || !stream->GetByte(&showName)) {
        return false;
    }
    // A pin points along an axis (a full turn is none): any other turn leaves it without a
    // connection end, so the record is refused.
    if (angle == 3600) {
        angle = 0;
    }
    if (angle != 0 && angle != 900 && angle != 1800 && angle != 2700) {
        return false;
    }
    pinNumber = number;
    length = len;
    // The array order is outside, outside edge, inside edge, inside, the same as in Write.
    SetStyles(styles[0], styles[1], styles[2], styles[3]);
    rotation = angle;
    SetDisplay(showDesignator, showName);
    char defaultText[kMaxDefaultDesignator + 1] = {};
    // The default designator is an optional last field. When the record ends before it, the empty
    // buffer clears any text the pin had.
    if (stream->HasBytesLeft() && stream->GetString(defaultText, sizeof defaultText) < 0) {
        return false;
    }
    SetDefaultDesignator(defaultText);
    if (!stream->ReadRecord(kPointRecord) || !origin.Read(stream)) {
        return false;
    }
    // The two text records are optional but come as a pair, so looking at the next type once
    // decides for both.
    const bool withTexts = stream->PeekType() == MorvelText::kRecordType;
    if (withTexts) {
        if (!stream->ReadRecord(MorvelText::kRecordType) || !designator->Read(stream) ||
            !stream->ReadRecord(MorvelText::kRecordType) || !name->Read(stream)) {
            return false;
        }
    }
    // Without text records both flags are false, so the placement below also normalises the flip
    // state.
    designatorPlaced = namePlaced = withTexts;
    if (!stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
        return false;
    }
    // Waits until the base record is read, because layer and flipped belong to the base object and
    // the default places depend on the flip state. The designator then shows the pin number; the
    // name's string is left alone.
    if (!withTexts) {
        designator->SetLayer(layer);
        name->SetLayer(layer);
        PlaceDesignatorText();
        PlaceNameText();
        designator->SetText(std::to_string(pinNumber).c_str());
    }
    return true;
}

bool Pin::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A pin without an owner writes 0, which GetComponent treats as no component.
    const int32_t componentId = owner != nullptr ? owner->GetComponentId() : 0;
    // The pin number, styles, component id and rotation are stored in 16 bits, so they have to
    // stay within that range. The order must match Read field for field. Both texts are written
    // each time, hand-placed or not.
    return stream->BeginRecord(kRecordType) && stream->PutInt16(static_cast<int16_t>(pinNumber)) &&
           stream->PutInt32(length) && stream->PutInt16(static_cast<int16_t>(GetOutsideStyle())) &&
           stream->PutInt16(static_cast<int16_t>(GetOutsideEdgeStyle())) &&
           stream->PutInt16(static_cast<int16_t>(GetInsideEdgeStyle())) &&
           stream->PutInt16(static_cast<int16_t>(GetInsideStyle())) &&
           stream->PutInt16(static_cast<int16_t>(componentId)) &&
           stream->PutInt16(static_cast<int16_t>(rotation)) &&
           stream->PutByte(static_cast<uint8_t>(GetShowDesignator())) &&
           stream->PutByte(static_cast<uint8_t>(GetShowName())) &&
           stream->PutString(GetDefaultDesignator()) && stream->EndRecord() &&
           origin.Write(stream) && designator->Write(stream) && name->Write(stream) &&
           DrawObj::Write(stream);
}

// --- copies, comparison and templates ---

bool Pin::CopyTo(Pin& target) const {
    target.CopyBaseFields(*this);
    target.pinNumber = pinNumber;
    target.length = length;
    target.rotation = rotation;
    target.origin = origin;
    // The copy belongs to no symbol until someone gives it an owner, so until then it finds no
    // component and no library pin.
    target.owner = nullptr;
    target.SetDefaultDesignator(GetDefaultDesignator());
    // A failure here leaves the target with new base data but its old display, styles and flags;
    // Clone deletes such a copy.
    if (!designator->CopyTo(*target.designator) || !name->CopyTo(*target.name)) {
        return false;
    }
    target.display = display;
    target.styleWord = styleWord;
    target.designatorPlaced = designatorPlaced;
    target.namePlaced = namePlaced;
    return true;
}

DrawObj* Pin::Clone() const {
    // The styles and display values are placeholders that CopyTo overwrites; only the two text
    // objects it copies into matter.
    auto* copy = new (std::nothrow) Pin(length, 0, 0, 0, 0, 1, 1);
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

DrawObj* Pin::ReplacePart(DrawObj* part, DrawObj* newPart) {
    auto* copy = static_cast<Pin*>(Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    if (newPart != nullptr && newPart->GetKind() == ObjKind::kText) {
        // The part is compared with this pin's texts, not the copy's, since the clone has text
        // objects of its own. On a match the copy takes ownership of the new text and deletes the
        // cloned one. In every other case the new part stays with the caller. This pin itself does
        // not change.
        if (part == designator.get()) {
            copy->designator.reset(static_cast<MorvelText*>(newPart));
        } else if (part == name.get()) {
            copy->name.reset(static_cast<MorvelText*>(newPart));
        }
    }
    copy->UpdateBounds();
    return copy;
}

namespace {

bool SameTextPlace(const MorvelText& a, const MorvelText& b) {
    // Compares place and style only; two texts with different strings can still match.
    return a.GetJustification() == b.GetJustification() &&
           a.GetStyleIndex() == b.GetStyleIndex() && SameFlipped(a.GetFlipped(), b.GetFlipped()) &&
           a.GetRotation() == b.GetRotation() && a.GetLocation() == b.GetLocation();
}

}  // namespace

bool Pin::HasSameShape(const DrawObj* other) const {
    if (other == this) {
        return true;
    }
    if (other == nullptr || other->GetKind() != ObjKind::kPin) {
        return false;
    }
    const auto* pin = static_cast<const Pin*>(other);
    // The origin is left out, so equal pins at different places have the same shape; IsEqual adds
    // that test.
    return pin->pinNumber == pinNumber && pin->length == length &&
           pin->styleWord == styleWord && pin->display == display &&
           SameTextPlace(*pin->designator, *designator) && SameTextPlace(*pin->name, *name);
}

bool Pin::IsEqual(const DrawObj* other) const {
    if (!HasSameShape(other)) {
        return false;
    }
    AppPoint at;
    return other->GetReferencePoint(at) && at == origin;
}

void Pin::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPin) {
        return;
    }
    const auto* t = static_cast<const Pin*>(prototype);
    const auto fieldMatches = [&](StyleField f) {
        // A field with all bits set in the prototype matches any value. Pin number and length use
        // -1 the same way, and the display values use 3.
        return IsAllSet(t->styleWord, f) || GetField(t->styleWord, f) == GetField(styleWord, f);
    };
    const bool matches = (t->pinNumber == -1 || t->pinNumber == pinNumber) &&
                         (t->length == -1 || t->length == length) && fieldMatches(kOutside) &&
                         fieldMatches(kOutsideEdge) && fieldMatches(kInsideEdge) &&
                         fieldMatches(kInside) &&
                         (t->GetShowDesignator() == 3 || t->GetShowDesignator() == GetShowDesignator()) &&
                         (t->GetShowName() == 3 || t->GetShowName() == GetShowName());
    if (matches) {
        // Only sets the mark. Pins that do not match keep the selection they had, so repeated
        // calls add to it.
        selected = 1;
    }
}

Pin* Pin::MergeIntoTemplate(const std::vector<DrawObj*>& list) {
    if (list.empty() || list.front() == nullptr || list.front()->GetKind() != ObjKind::kPin) {
        return nullptr;
    }
    // Starts as a copy of the first pin; each further pin then marks the fields in which it
    // differs. A marked field stays marked. The caller owns the result, which is null for an empty
    // list or when an entry is not a pin.
    auto* prototype = static_cast<Pin*>(list.front()->Clone());
    if (prototype == nullptr) {
        return nullptr;
    }
    const std::string differs = LoadResString(kPinDiffersText);
    for (size_t i = 1; i < list.size(); ++i) {
        const DrawObj* obj = list[i];
        if (obj == nullptr || obj->GetKind() != ObjKind::kPin) {
            delete prototype;
            return nullptr;
        }
        const auto& pin = *static_cast<const Pin*>(obj);
        Pin& t = *prototype;
        if (pin.pinNumber != t.pinNumber) {
            t.pinNumber = -1;
        }
        if (std::strcmp(pin.GetDefaultDesignator(), t.GetDefaultDesignator()) != 0) {
            // A string of this single character stands for differing defaults; ApplyPrototype
            // recognises it and leaves the pin's own text.
            const char mark[2] = {kMixedMark, '\0'};
            t.SetDefaultDesignator(mark);
        }
        if (pin.length != t.length) {
            t.length = -1;
        }
        for (StyleField f : {kOutside, kOutsideEdge, kInsideEdge, kInside}) {
            if (GetField(pin.styleWord, f) != GetField(t.styleWord, f)) {
                t.styleWord = PutField(t.styleWord, f, -1);
            }
        }
        if (pin.GetShowDesignator() != t.GetShowDesignator()) {
            // SetDisplay writes both values, so the name's current one is handed back unchanged.
            t.SetDisplay(3, t.GetShowName());
        }
        if (pin.GetShowName() != t.GetShowName()) {
            t.SetDisplay(t.GetShowDesignator(), 3);
        }
        if (pin.designator->GetStyleIndex() != t.designator->GetStyleIndex()) {
            t.SetDesignatorTextStyle(-1);
        }
        if (pin.name->GetStyleIndex() != t.name->GetStyleIndex()) {
            t.SetNameTextStyle(-1);
        }
        // Only the first 20 characters count: names that differ from the 21st on are treated as
        // equal.
        if (pin.name->GetTextString().substr(0, 20) != t.name->GetTextString().substr(0, 20)) {
            t.name->SetText(differs.c_str());
        }
        if (pin.netIndex != t.netIndex) {
            t.netIndex = -1;
        }
    }
    return prototype;
}

bool Pin::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPin) {
        return false;
    }
    const auto& t = *static_cast<const Pin*>(prototype);
    // Both must be asked before anything changes, because the default anchors follow from the
    // styles. If an outside style is added, the designator's default moves from 65 to 320 mil, and
    // a text standing at the old default would then look as if it had been moved by hand.
    const bool nameAtDefault = IsNameTextAtDefault();
    const bool designatorAtDefault = IsDesignatorTextAtDefault();
    if (t.length != -1) {
        length = t.length;
    }
    if (std::string_view(t.GetDefaultDesignator()) != std::string_view(&kMixedMark, 1)) {
        SetDefaultDesignator(t.GetDefaultDesignator());
    }
    for (StyleField f : {kOutside, kOutsideEdge, kInsideEdge, kInside}) {
        // Fields marked as differing are skipped, so each pin of a mixed selection keeps its own
        // value there.
        if (!IsAllSet(t.styleWord, f)) {
            styleWord = PutField(styleWord, f, GetField(t.styleWord, f));
        }
    }
    SetDisplay(t.GetShowDesignator() != 3 ? t.GetShowDesignator() : GetShowDesignator(),
               t.GetShowName() != 3 ? t.GetShowName() : GetShowName());
    if (t.designator->GetStyleIndex() != -1) {
        designator->SetStyleIndex(t.designator->GetStyleIndex());
    }
    if (t.name->GetStyleIndex() != -1) {
        name->SetStyleIndex(t.name->GetStyleIndex());
    }
    if (t.pinNumber != -1) {
        pinNumber = t.pinNumber;
        // The new number may lead to another library pin, so the shown designator is fetched
        // again.
        RefreshDesignatorText();
    }
    // A pin owned by a symbol keeps its name here; only a free pin takes the name from the
    // prototype.
    if (t.name->GetTextString() != LoadResString(kPinDiffersText) && owner == nullptr) {
        name->SetText(t.name->GetTextString().c_str());
    }
    // Texts that stood at their default follow the new styles; those placed by hand stay where
    // they are.
    if (designatorAtDefault) {
        PlaceDesignatorText();
    }
    if (nameAtDefault) {
        PlaceNameText();
    }
    UpdateBounds();
    return true;
}

// --- parts ---

bool Pin::CanPickPart(const DrawObj* part) const {
    ZASSERT(part != nullptr);
    return part != nullptr && part->GetKind() == ObjKind::kText;
}

bool Pin::CanCopyPart(const DrawObj* part) const { return CanPickPart(part); }
bool Pin::CanEditPart(const DrawObj* part) const { return CanPickPart(part); }

bool Pin::UsesStyle(const StyleObj* style) const {
    // One text using the style is enough here, whereas FitsWithStyle needs both texts to fit.
    return designator->UsesStyle(style) || name->UsesStyle(style);
}

void Pin::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    designator->ReplaceStyle(oldStyle, newStyle);
    name->ReplaceStyle(oldStyle, newStyle);
}

bool Pin::FitsWithStyle(const StyleObj* style) const {
    return designator->FitsWithStyle(style) && name->FitsWithStyle(style);
}

void Pin::SetLayer(int16_t sheet) {
    layer = sheet;
    // The texts have to follow the pin, because FindPartAt compares each text's own layer with the
    // sheet.
    designator->SetLayer(sheet);
    name->SetLayer(sheet);
}

void Pin::SetDragging(bool on) {
    dragging = on ? 1 : 0;
    designator->SetDragging(on);
    name->SetDragging(on);
}

// --- bounds and picking ---

void Pin::UpdateBounds() {
    UniteBounds(true);
}

void Pin::UniteBoundsAsMeasured() {
    // Joins the bounds the texts already have, without measuring them again, so those must be up
    // to date.
    UniteBounds(false, false);
}

void Pin::UniteBounds(bool measureDesignator, bool measureName) {
    // A length of -1 marks a template of pins with different lengths. It has no extent, so its
    // bounds are left as they are.
    if (length == -1) {
        return;
    }
    ZASSERT(length >= 1);
    int32_t dx = 0;
    int32_t dy = 0;
    Direction(dx, dy);
    // The box reaches 40 mil past the connection end, a margin GetEndPoint does not include.
    const AppPoint end = Offset(origin, dx, dy, int64_t{length} + 40 * kMil);
    AppRect box;
    if (dx != 0) {
        // The margin across the pin is uneven: 30 mil on one side and 60 on the other. A pin of
        // 200 mil at (0, 0) with rotation 0 covers x from 0 to 609600 and y from -76200 to 152400
        // before the texts are added.
        box = AppRect(AppRect::kCorners, origin.x, Saturate(int64_t{origin.y} - 30 * kMil), end.x,
                      Saturate(int64_t{origin.y} + 60 * kMil));
    } else {
        box = AppRect(AppRect::kCorners, Saturate(int64_t{origin.x} - 60 * kMil), origin.y,
                      Saturate(int64_t{origin.x} + 30 * kMil), end.y);
    }
    if (GetShowDesignator() == 1 || GetShowDesignator() == 3) {
        if (measureDesignator) {
            designator->UpdateBounds();
        }
        box.Union(designator->GetBounds());
    }
    // An empty name is left out, so its bounds cannot stretch the box.
    if ((GetShowName() == 1 || GetShowName() == 3) && !name->GetTextString().empty()) {
        if (measureName) {
            name->UpdateBounds();
        }
        box.Union(name->GetBounds());
    }
    box.Union(GetTextSpan());
    bounds = box;
}

bool Pin::HitTestRect(const AppRect& rect) const {
    return RectsTouch(bounds, rect);
}

bool Pin::ContainsPoint(const AppPoint& point) const {
    return bounds.ContainsPoint(point);
}

DrawObj* Pin::FindPartAt(const AppPoint& point, int32_t sheet, int32_t n) {
    int32_t found = 0;
    for (MorvelText* text : {designator.get(), name.get()}) {
        const int32_t shown = text == designator.get() ? GetShowDesignator() : GetShowName();
        // The count n starts at 1 and covers only the texts that are hit, designator first. Where
        // both overlap, 1 gives the designator and 2 the name; if only the name is hit, it is
        // number 1.
        if (shown != 0 && text->GetLayer() == sheet && text->ContainsPoint(point) && ++found == n) {
            return text;
        }
    }
    return nullptr;
}

AppPoint Pin::GetEndPoint() const {
    // A template with a length of -1 has no end point, so it must not be asked for one.
    ZASSERT(length >= 1);
    int32_t dx = 0;
    int32_t dy = 0;
    if (!Direction(dx, dy)) {
        return origin;
    }
    return Offset(origin, dx, dy, length);
}

bool Pin::IsOnPinLine(const AppPoint& point) const {
    const AppPoint end = GetEndPoint();
    // Because a pin lies along an axis, this rectangle shrinks to the line from the origin to the
    // connection end.
    const AppRect line(AppRect::kCorners, origin.x, origin.y, end.x, end.y);
    return line.ContainsPoint(point);
}

bool Pin::GetReferencePoint(AppPoint& point) const {
    point = origin;
    return true;
}
// A new member that pushes the pin past 14 pointers, 112 bytes where a pointer has 8, stops the
// build. Rarely set data can live outside the pin, as the default designators do.
static_assert(sizeof(Pin) <= 14 * sizeof(void*), "a pin stays fourteen words");
