// The port: construction, the geometry of its 24 styles built around the name text, the rebuild
// in place, its record, and what it passes on to its children.
#define ZASSERT_SOURCE "Sch/SchPort"

#include "Sch/objects/SchPort.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <typeinfo>
#include <utility>

#include "Sch/objects/SchNetMembers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/database/StyleObj.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Builds a port from its name outward: BuildNamed measures the text, ShapeAround computes outline
// and pins around its box, and BuildGraphics makes the child objects and moves them into place.
// The first pin's free end is the port's location. SetNetAndStyle rebuilds an existing port out of
// its old children, then restores its turn, mirror and state. Read makes only a plain port with a
// blank name, which a later rebuild completes. Selection, highlight, dragging and sheet are kept
// on the port and passed to the children, which do the drawing.
constexpr int32_t kCentredName = 5;
constexpr int32_t kPortNameSize = 31;
constexpr const char* kPortStyleName = "(PortStyle)";

// Without a current design or without the named style the answer is 0, a value BuildNamed asserts
// against.
int32_t PortStyleIndex() {
    Design* design = CurrentDesign;
    SetObj* style = design != nullptr ? design->GetTextStyles().FindByName(kPortStyleName)
                                      : nullptr;
    if (style == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return style->GetIndex();
}

// These tests sort the styles by outline. Bars have two upright strokes and bare styles nothing
// but name and pins; all others get a closed box. Styles 7, 8, 15 and 16 answer true to both
// pointed tests and so have a point at either end.
bool IsBars(int32_t style) {
    return style == 17 || style == 18 || style == 21 || style == 22;
}
bool IsBare(int32_t style) {
    return style == 19 || style == 20 || style == 23 || style == 24;
}
bool PointedLeft(int32_t style) {
    return style == 3 || style == 4 || style == 7 || style == 8 || style == 11 || style == 12 ||
           style == 15 || style == 16;
}
bool PointedRight(int32_t style) {
    return (style >= 5 && style <= 8) || (style >= 13 && style <= 16);
}

// A new T, made in the spare's storage when the spare is a T itself and on the heap otherwise;
// the spare is used up either way. It is a new object all the same: the old one is destroyed
// first, and the constructor takes the next serial number.
template <class T, class... Args>
std::unique_ptr<T> MakeIn(std::unique_ptr<T>* spare, Args&&... args) {
    // The exact type is compared because the storage must have the size of a T and is later
    // deleted as one. The pointer is released before the destructor runs, so the unique_ptr cannot
    // destroy the old object a second time.
    if (spare != nullptr && *spare != nullptr && typeid(**spare) == typeid(T)) {
        T* storage = spare->release();
        storage->~T();
        return std::unique_ptr<T>(::new (static_cast<void*>(storage))
                                      T(std::forward<Args>(args)...));
    }
    if (spare != nullptr) {
        spare->reset();
    }
    return std::unique_ptr<T>(new (std::nothrow) T(std::forward<Args>(args)...));
}

// Null when memory runs out, as with MakePin; the builders test for it and give up.
std::unique_ptr<Line> Segment(const AppPoint& a, const AppPoint& b, std::unique_ptr<Line>* spare) {
    auto line = MakeIn<Line>(spare, 1, Line::kPenContinuous);
    if (line != nullptr) {
        line->SetPoints(a, b, 1);
    }
    return line;
}

std::unique_ptr<PortPin> MakePin(const AppPoint& freeEnd, const AppPoint& attach, int32_t net,
                                 std::unique_ptr<PortPin>* spare) {
    return MakeIn<PortPin>(spare, freeEnd, attach, net);
}

int32_t At(int64_t v) {
    return Clamp32(v);
}

}  // namespace

// No children are made here. The port has no name, outline or pins until BuildNamed has run, and
// UpdateBounds asserts that there is a name.
SchPort::SchPort(int32_t netId, int32_t portStyle, int32_t textStyleIndex, int32_t pins)
    : style(portStyle), pinLength(pins) {
    SetKind(ObjKind::kPort);
    netIndex = netId;
    visibility = kShown;
    textStyle = textStyleIndex >= 0 ? textStyleIndex : PortStyleIndex();
}

SchPort::~SchPort() = default;

void SchPort::ClearGraphics() {
    firstPin.reset();
    secondPin.reset();
    outline.clear();
    nameText.reset();
}

// --- building ---

bool SchPort::UpdateNameText(const char* text, int32_t textStyleIndex) {
    return BuildNamed(text, textStyleIndex, nullptr);
}

// The children must be moved out before ClearGraphics, which would destroy them. Lines beyond the
// fixed room in the spares are destroyed with it.
SchPort::Spares SchPort::TakeChildren() {
    Spares spares;
    spares.name = std::move(nameText);
    // The outline's own room stays, for the rebuilt outline.
    for (size_t i = 0; i < outline.size() && i < spares.outline.size(); ++i) {
        spares.outline[i] = std::move(outline[i]);
    }
    spares.pins[0] = std::move(firstPin);
    spares.pins[1] = std::move(secondPin);
    ClearGraphics();
    return spares;
}

// A positive net id decides the name, and the text counts only without one. False can leave the
// port partly built, for example with a name but no pins. A style passed here is used for the text
// only and is not stored in textStyle.
bool SchPort::BuildNamed(const char* text, int32_t textStyleIndex, const AppPoint* then,
                         Spares* spares) {
    ZASSERT(textStyle != 0);
    ClearGraphics();
    // Made in its final style, so that setting the name is the one time it is measured.
    const int32_t shownStyle = textStyleIndex >= 0 ? textStyleIndex : textStyle;
    nameText = MakeIn<MorvelText>(spares != nullptr ? &spares->name : nullptr, shownStyle);
    if (nameText == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The name is centred because ShapeAround puts the pins and the outline's points on the axes
    // through the origin, so the box has to lie around it.
    nameText->SetJustification(kCentredName, true);
    std::string name;
    if (netIndex > 0) {
        if (!GetSchNetlistHooks().GetNetName(netIndex, name)) {
            ZASSERT_FAILED();
            return false;
        }
        // Names are cut to 31 characters here only; text passed in by a caller is shown whole.
        name = name.substr(0, kPortNameSize);
    } else if (text != nullptr) {
        name = text;
    } else {
        ZASSERT_FAILED();
    }
    if (!nameText->SetText(name.c_str())) {
        return false;
    }
    if (shownStyle == MorvelText::kNoStyle) {
        nameText->UpdateBounds();
    }
    if (!BuildGraphics(then, spares)) {
        return false;
    }
    // The children are new and do not know the port's sheet yet, so it is handed to them again.
    SetLayer(layer);
    return true;
}

bool SchPort::BuildGraphics(const AppPoint* then, Spares* spares) {
    const PortShape shape = ShapeAround(nameText->GetBounds());
    // The pins' first free end stands at (0, 0), then at the offset when one is given. Where
    // the whole move can be made at once, the lines are made where it puts them instead.
    const AppPoint origin = shape.pins[0].freeEnd;
    // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart.
    const AppPoint back(At(-int64_t{origin.x}), At(-int64_t{origin.y}));
    AppPoint shift;
    // With the first free end at (-700, 0) and a target of (5000, 2000), back is (700, 0) and the
    // single shift is (5700, 2000). The location then goes from (-700, 0) to (5000, 2000).
    const bool inPlace = then == nullptr ? NameMovesWithItsBox(back) : MovesOnceTwice(back, *then);
    if (inPlace) {
        shift = then == nullptr ? back
                                : AppPoint(static_cast<int32_t>(int64_t{back.x} + then->x),
                                           static_cast<int32_t>(int64_t{back.y} + then->y));
    }
    auto moved = [&](const AppPoint& p) {
        AppPoint out = p;
        if (inPlace) {
            p.Sum(shift, out);
        }
        return out;
    };
    outline.reserve(shape.edgeCount);
    for (size_t i = 0; i < shape.edgeCount; ++i) {
        // Spares are matched by position. A line without one is allocated, and spares left over go
        // when the caller's Spares ends.
        std::unique_ptr<Line>* spare =
            spares != nullptr && i < spares->outline.size() ? &spares->outline[i] : nullptr;
        auto edge = Segment(moved(shape.edges[i].first), moved(shape.edges[i].second), spare);
        if (edge == nullptr) {
            return false;
        }
        outline.push_back(std::move(edge));
    }
    for (size_t i = 0; i < shape.pinCount; ++i) {
        auto pin = MakePin(moved(shape.pins[i].freeEnd), moved(shape.pins[i].attach), netIndex,
                           spares != nullptr ? &spares->pins[i] : nullptr);
        if (pin == nullptr) {
            return false;
        }
        (i == 0 ? firstPin : secondPin) = std::move(pin);
    }
    // Set before either kind of move, since the moves below shift the location together with the
    // children.
    location = origin;
    if (inPlace) {
        // As MoveChildren leaves it, with only the name still to move.
        nameText->Translate(shift, 0);
        location.Sum(shift, location);
        UniteChildBounds();
    } else if (then == nullptr) {
        MoveMeasured(back);
    } else {
        MoveMeasuredTwice(back, *then);
    }
    return true;
}

// Works in the unturned, unmirrored position around the origin, in 64 bits, and makes no objects.
// Rotation and mirror are applied to the finished port later.
SchPort::PortShape SchPort::ShapeAround(const AppRect& text) const {
    PortShape shape;
    const int64_t x1 = text.left;
    const int64_t y1 = text.bottom;
    const int64_t x2 = text.right;
    const int64_t y2 = text.top;
    // The box the pins attach to, and the outline's points left and right.
    int64_t left = x1;
    int64_t bottom = y1;
    int64_t right = x2;
    int64_t top = y2;
    int64_t leftPoint = x1;
    int64_t rightPoint = x2;
    if (IsBars(style)) {
        // The bars cover the middle half of the height: for a text from y -100 to 100, q is 50 and
        // they run from -50 to 50.
        const int64_t q = (y2 - y1) / 4;
        for (int64_t x : {x1, x2}) {
            shape.edges[shape.edgeCount++] = {AppPoint(At(x), At(y1 + q)),
                                              AppPoint(At(x), At(y2 - q))};
        }
    } else if (!IsBare(style)) {
        // The margin is 5 percent of the text height, cut to a whole number. A text from (-300,
        // -100) to (300, 100) gives m = 10 and a box from (-310, -110) to (310, 110). Taking the
        // smaller and larger values keeps left below right even if the text box comes with its
        // sides swapped.
        const int64_t m = static_cast<int64_t>(static_cast<double>(y2 - y1) * 0.05);
        left = std::min(x1 - m, x2 + m);
        right = std::max(x1 - m, x2 + m);
        bottom = std::min(y1 - m, y2 + m);
        top = std::max(y1 - m, y2 + m);
        // The box's corners, a point on each pointed side, and the first corner again.
        std::array<AppPoint, 7> points;
        size_t count = 0;
        points[count++] = AppPoint(At(left), At(bottom));
        if (PointedLeft(style)) {
            // The point stands out by half of top, which is a quarter of the height for a centred
            // box. With the box above it lies at -310 - 55 = -365.
            leftPoint = left - top / 2;
            points[count++] = AppPoint(At(leftPoint), 0);
        } else {
            leftPoint = left;
        }
        points[count++] = AppPoint(At(left), At(top));
        points[count++] = AppPoint(At(right), At(top));
        if (PointedRight(style)) {
            rightPoint = right + top / 2;
            points[count++] = AppPoint(At(rightPoint), 0);
        } else {
            rightPoint = right;
        }
        points[count++] = AppPoint(At(right), At(bottom));
        // Repeating the first corner closes the outline. Four corners, two points and this one
        // fill the array of 7, which gives at most 6 edges.
        points[count++] = points[0];
        for (size_t i = 0; i + 1 < count; ++i) {
            shape.edges[shape.edgeCount++] = {points[i], points[i + 1]};
        }
    }
    int64_t length = kLongPin;
    if (pinLength == kShortPins) {
        length = kShortPin;
    } else if (pinLength != kLongPins) {
        ZASSERT_FAILED();
    }
    const bool vertical = IsVertical(style);
    PinEnds& first = shape.pins[shape.pinCount++];
    if (vertical) {
        first = {AppPoint(0, At(bottom - length)), AppPoint(0, At(bottom))};
    } else {
        // These four styles start the pin at the tip of the left point; the other horizontal
        // styles start it at the box's side.
        const int64_t attach = (style == 4 || style == 8 || style == 12 || style == 16) ? leftPoint
                                                                                         : left;
        first = {AppPoint(At(attach - length), 0), AppPoint(At(attach), 0)};
    }
    if (IsDouble(style)) {
        AppPoint freeEnd;
        AppPoint attach;
        if (vertical) {
            // The second vertical pin is the first one mirrored through y = 0.
            freeEnd = AppPoint(0, At(-int64_t{first.freeEnd.y}));
            attach = AppPoint(0, At(-int64_t{first.attach.y}));
        } else {
            const int64_t x = (style == 14 || style == 16) ? rightPoint : right;
            attach = AppPoint(At(x), 0);
            freeEnd = AppPoint(At(x + kLongPin), 0);
        }
        // The two connection points a whole multiple of 100 mil apart, half-way cases outward.
        const int64_t d = vertical ? std::llabs(first.freeEnd.y) + std::llabs(freeEnd.y)
                                   : std::llabs(first.freeEnd.x) + std::llabs(freeEnd.x);
        // With a spacing of 100, a distance of 340 leaves 40 and shrinks to 300, while 350 leaves
        // 50 and grows to 400.
        const int64_t r = d % kPinSpacing;
        const int64_t shift = r == 0 ? 0 : (r >= kPinSpacing / 2 ? kPinSpacing - r : -r);
        // Only the second free end takes the correction. The first becomes the port's location,
        // and both attachment points stay on the outline, so the second pin's length absorbs the
        // difference.
        if (vertical) {
            freeEnd.y = At(freeEnd.y + (freeEnd.y >= 0 ? shift : -shift));
        } else {
            freeEnd.x = At(freeEnd.x + (freeEnd.x >= 0 ? shift : -shift));
        }
        shape.pins[shape.pinCount++] = {freeEnd, attach};
    }
    return shape;
}

bool SchPort::NameMovesWithItsBox(const AppPoint& offset, const AppPoint& more) const {
    // A straight, unmirrored name measures as its box moved, as long as no coordinate of the
    // anchor or the box is held at an end of the range, before, between or after the moves.
    if (nameText == nullptr || nameText->GetRotation() != 0 || nameText->IsMirrored() ||
        nameText->GetTextStyle() == nullptr) {
        return false;
    }
    auto inside = [](int64_t v) { return v > INT32_MIN && v < INT32_MAX; };
    const AppRect& box = nameText->GetBounds();
    const AppPoint& anchor = nameText->GetLocation();
    // The box and the anchor are both checked because both move. A right side at 2147483000 with
    // an offset of 1000 would pass the largest coordinate, 2147483647, so the answer is no, even
    // if the second offset leads back inside.
    for (const int32_t x : {box.left, box.right, anchor.x}) {
        if (!inside(x) || !inside(int64_t{x} + offset.x) ||
            !inside(int64_t{x} + offset.x + more.x)) {
            return false;
        }
    }
    for (const int32_t y : {box.bottom, box.top, anchor.y}) {
        if (!inside(y) || !inside(int64_t{y} + offset.y) ||
            !inside(int64_t{y} + offset.y + more.y)) {
            return false;
        }
    }
    return true;
}

// Moves by plain shifting where that gives the same box as measuring the name again, and otherwise
// leaves it to the general Translate.
void SchPort::MoveMeasured(const AppPoint& offset) {
    if (!NameMovesWithItsBox(offset)) {
        Translate(offset, 0);
        return;
    }
    MoveChildren(offset);
}

// The children move with flag 0, and the port's bounds are taken from them afterwards, so this
// must come after the last child has moved.
void SchPort::MoveChildren(const AppPoint& offset) {
    ForEachChild([&](DrawObj& child) { child.Translate(offset, 0); });
    location.Sum(offset, location);
    UniteChildBounds();
}

bool SchPort::MovesOnceTwice(const AppPoint& first, const AppPoint& second) const {
    // The lines' ends wrap as they add, so one move by the sum puts them where two would; the
    // name too while it stays clear of the range's ends, and the sum is a coordinate.
    const int64_t x = int64_t{first.x} + second.x;
    const int64_t y = int64_t{first.y} + second.y;
    return x > INT32_MIN && x < INT32_MAX && y > INT32_MIN && y < INT32_MAX &&
           NameMovesWithItsBox(first, second);
}

// Where one move cannot stand for two, the steps are made in order, so that each meets the limits
// of the range by itself.
void SchPort::MoveMeasuredTwice(const AppPoint& first, const AppPoint& second) {
    if (!MovesOnceTwice(first, second)) {
        MoveMeasured(first);
        MoveMeasured(second);
        return;
    }
    MoveChildren(AppPoint(static_cast<int32_t>(int64_t{first.x} + second.x),
                          static_cast<int32_t>(int64_t{first.y} + second.y)));
}

// Everything a rebuild would lose is saved first, then the port is built plain and the state put
// back. The caller gets false as soon as the build fails, and the saved turn, selection and
// highlight are then not restored.
bool SchPort::SetNetAndStyle(int32_t netId, int32_t textStyleIndex) {
    const AppPoint at = location;
    const int32_t angle = rotation;
    const bool wasSelected = IsSelected();
    const bool wasDragging = IsDragging();
    const uint8_t shown = visibility;
    const bool mirrored = flipped != 0;
    const uint8_t colour = highlight;
    // The whole name: a rebuild without a net shows it uncut.
    const std::string name = nameText != nullptr ? nameText->GetTextString() : std::string();
    ZASSERT(!name.empty());
    Spares spares = TakeChildren();
    // ShapeAround knows only the plain position, so the port must count as unturned and unmirrored
    // while its children are made.
    selected = 0;
    dragging = 0;
    flipped = 0;
    rotation = 0;
    highlight = 0;
    // With 0 the old id stays for the rebuild, so a port that had a net is still built with that
    // net's name. The port's own id becomes 0 at the end.
    if (netId != 0) {
        netIndex = netId;
    }
    if (textStyleIndex >= 0) {
        textStyle = textStyleIndex;
    }
    // Built where it stood.
    if (!BuildNamed(name.c_str(), textStyleIndex, &at, &spares)) {
        return false;
    }
    // Turned and mirrored again quietly: the pins come back to where they were, which no net
    // needs to hear.
    const int32_t built = netIndex;
    // Clearing the id on the port and its pins is what keeps the turn quiet; the id of the rebuild
    // goes back on all of them afterwards. The turn and the mirror are made about the port's own
    // location.
    SetNetAll(0);
    if (angle != 0) {
        Rotate(angle, &location, 0);
    }
    if (mirrored) {
        Flip(&location, 0);
    }
    SetNetAll(built);
    // Dragging, selection and highlight come after the build because the new children have none of
    // them.
    if (wasDragging) {
        dragging = 1;
        SetChildrenHighlighted(true);
    }
    if (wasSelected) {
        SetSelected(true);
    }
    visibility = shown != kHidden ? kShown : kHidden;
    if (colour != 0) {
        SetHighlightColor(colour);
    }
    netIndex = netId;
    return true;
}

// The pins carry their own copy of the id, so setting the port's alone would leave them on the old
// net. A port with a single pin has no second one to set.
void SchPort::SetNetAll(int32_t netId) {
    netIndex = netId;
    ZASSERT(firstPin != nullptr);
    if (firstPin != nullptr) {
        firstPin->SetNetIndex(netId);
    }
    if (secondPin != nullptr) {
        secondPin->SetNetIndex(netId);
    }
}

// The target's old children are destroyed and the new ones are clones, so the two ports share
// nothing they own. A missing pin or name stays missing in the copy.
bool SchPort::CopyTo(SchPort& target) const {
    target.CopyBaseFields(*this);
    target.textStyle = textStyle;
    target.style = style;
    target.pinLength = pinLength;
    target.rotation = rotation;
    target.location = location;
    target.ClearGraphics();
    auto clone = [](const auto& child) {
        using T = std::remove_reference_t<decltype(*child)>;
        return std::unique_ptr<T>(child != nullptr ? static_cast<T*>(child->Clone()) : nullptr);
    };
    target.firstPin = clone(firstPin);
    target.secondPin = clone(secondPin);
    for (const auto& segment : outline) {
        if (auto copy = clone(segment)) {
            target.outline.push_back(std::move(copy));
        }
    }
    target.nameText = clone(nameText);
    return true;
}

// Sets the children's dragging state, not their highlight colour, which goes through
// SetHighlightColor.
void SchPort::SetChildrenHighlighted(bool on) {
    ForEachChild([on](DrawObj& child) { child.SetDragging(on); });
}

// --- records ---

bool SchPort::Read(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Reading expects a fresh port without children, with the stream at the start of the port's
    // record. Three records follow each other: the port's values, its location, and the fields of
    // the base class.
    ZASSERT(s->AtRecordStart());
    ZASSERT(GetKind() == ObjKind::kPort);
    ZASSERT(firstPin == nullptr && nameText == nullptr);
    if (s->GetRecordType() != kRecordType) {
        return false;
    }
    // The angle counts tenths of a degree. A stored -900 becomes 2700 and a stored 3700 becomes
    // 100, so the value kept is from 0 to 3599.
    int32_t net = 0;
    int32_t angle = 0;
    if (!s->GetInt16AsInt(&net) || !s->GetInt16AsInt(&style) || !s->GetInt16AsInt(&angle)) {
        return false;
    }
    // A record that ends after the third value leaves the pin length at 0.
    pinLength = 0;
    if (s->HasBytesLeft() && !s->GetInt16AsInt(&pinLength)) {
        return false;
    }
    // Every rebuild turns the port by the stored rotation: it stays an angle of a turn.
    rotation = ((angle % 3600) + 3600) % 3600;
    AppPoint at;
    if (!s->ReadRecord(kPointRecord) || !at.Read(s) || !s->ReadRecord(kBaseRecord) ||
        !DrawObj::Read(s)) {
        return false;
    }
    // Built plain, as the loader rebuilds it with its net, rotation and mirror.
    netIndex = 0;
    // With the id at 0 the blank text is used and the netlist is not asked for a name. If the
    // build fails, the port is still moved to its place and reading goes on.
    if (!BuildNamed(" ", -1, &at)) {
        MoveMeasured(at);
        SetLayer(layer);
    }
    // Only the port gets the id read from the file; its pins were made without a net.
    netIndex = net;
    return true;
}

bool SchPort::Write(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kPort);
    // The order must match Read. The port's record is ended before the location and the base
    // fields write theirs, and the four values are narrowed to 16 bits.
    return s->BeginRecord(kRecordType) && s->PutInt16(static_cast<int16_t>(netIndex)) &&
           s->PutInt16(static_cast<int16_t>(style)) &&
           s->PutInt16(static_cast<int16_t>(rotation)) &&
           s->PutInt16(static_cast<int16_t>(pinLength)) && s->EndRecord() && location.Write(s) &&
           DrawObj::Write(s);
}

// --- what the children share ---

bool SchPort::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (other->GetKind() != GetKind()) {
        return false;
    }
    // Position, rotation and text style do not count, so two ports at different places can be
    // equal.
    const auto& o = *static_cast<const SchPort*>(other);
    return o.flipped == flipped && o.netIndex == netIndex && o.style == style &&
           o.pinLength == pinLength;
}

void SchPort::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPort) {
        return;
    }
    // The pin length is compared only when the template names a style. A template net of 0 or -1
    // matches every net. A port that does not match keeps the selection state it had.
    const auto& t = *static_cast<const SchPort*>(prototype);
    const bool styleMatches =
        t.style == kStyleMixed || (t.style == style && t.pinLength == pinLength);
    const bool netMatches = t.netIndex == 0 || t.netIndex == -1 || t.netIndex == netIndex;
    if (styleMatches && netMatches) {
        SetSelected(true);
    }
}

// The children draw with their own state, so a flag set on the port alone would not show.
void SchPort::SetSelected(bool on) {
    selected = on ? 1 : 0;
    ForEachChild([on](DrawObj& child) { child.SetSelected(on); });
}

void SchPort::SetHighlightColor(uint8_t color) {
    highlight = color;
    ForEachChild([color](DrawObj& child) { child.SetHighlightColor(color); });
}

void SchPort::SetDragging(bool on) {
    dragging = on ? 1 : 0;
    SetChildrenHighlighted(on);
}

// Only the name is measured again; the lines and pins supply the bounds they already have.
void SchPort::UpdateBounds() {
    if (nameText == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    nameText->UpdateBounds();
    UniteChildBounds();
}

// The first child's box replaces the old bounds instead of joining them, so the port's box can
// also shrink.
void SchPort::UniteChildBounds() {
    bool first = true;
    ForEachChild([&](DrawObj& child) {
        if (first) {
            bounds = child.GetBounds();
            first = false;
        } else {
            bounds.Union(child.GetBounds());
        }
    });
}

void SchPort::SetLayer(int16_t sheet) {
    layer = sheet;
    ForEachChild([sheet](DrawObj& child) { child.SetLayer(sheet); });
}

// Tests the whole box, so a hit between the strokes counts as well. The box fits the port only at
// quarter turns, hence the check for multiples of 900.
bool SchPort::HitTestRect(const AppRect& rect) const {
    ZASSERT(rotation % 900 == 0);
    return RectsTouch(bounds, rect);
}

bool SchPort::ContainsPoint(const AppPoint& point) const {
    return bounds.ContainsPoint(point);
}

void SchPort::Draw(int32_t plain, int32_t color) {
    ForEachChild([&](DrawObj& child) { child.Draw(plain, color); });
}

void SchPort::Erase() {
    ForEachChild([](DrawObj& child) { child.Erase(); });
}

bool SchPort::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                          int32_t fixedWidth) {
    bool ok = true;
    ForEachChild([&](DrawObj& child) {
        // After the first child that fails, the remaining ones are skipped and the answer stays
        // false.
        ok = ok && child.WriteReport(writer, unit, layerName, plain, fixedWidth);
    });
    return ok;
}

// The location is the free end of the first pin, which is the point where the port connects.
bool SchPort::GetReferencePoint(AppPoint& point) const {
    point = location;
    return true;
}

// The port itself joins the net here, under its own id, not its pins.
void SchPort::AttachToNet() {
    AttachToSchNet(*this);
}

void SchPort::DetachFromNet(int32_t flag) {
    DetachFromSchNet(*this, flag);
}
