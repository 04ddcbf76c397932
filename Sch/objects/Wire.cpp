// The wire and bus: construction, records, the label and its placement, copies, bounds, hit
// tests, the label's share of selection and moves, and the wire's place in its net.
#define ZASSERT_SOURCE "Sch/Wire"

#include "Sch/objects/Wire.h"

#include <algorithm>
#include <new>

#include "Sch/objects/SchNetMembers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/database/Design.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

// Sheets hold wires by the hundred thousand: one word more takes a larger heap block.
static_assert(sizeof(Wire) <= 15 * sizeof(void*), "a wire stays fifteen words");

namespace {

constexpr uint32_t kLabelOutside = 5142;
// The label's left or bottom edge goes to 100 mil, or its right or top edge 100 mil inside.
constexpr int32_t kInset = 254000;
// Directions of the grid step after the shift: toward smaller or larger coordinates.
constexpr int32_t kTowardSmaller = 1;
constexpr int32_t kTowardLarger = 2;

// A box that only touches an edge of the area counts as outside, since all four comparisons are
// strict.
bool StrictlyInside(const AppRect& box, const AppRect& area) {
    return area.left < box.left && area.bottom < box.bottom && box.right < area.right &&
           box.top < area.top;
}

// Any other kind asserts and falls back to a plain wire, so IsBus() splits all wires cleanly into
// two cases.
int32_t KindOf(int32_t kind) {
    if (kind != ObjKind::kWire && kind != ObjKind::kBus) {
        ZASSERT_FAILED();
        return ObjKind::kWire;
    }
    return kind;
}

}  // namespace

Wire::Wire(int32_t kind, int32_t w) : Line(0, kPenContinuous) {
    SetKind(KindOf(kind));
    // A bus ignores w. For a wire only 0 is replaced, so -1 survives, the value that
    // SelectIfMatching takes as "any width".
    width = IsBus() ? kBusWidth : (w == 0 ? kWireWidth : w);
    // Both ends plain: the line is made with no end styles.
}

Wire::~Wire() = default;

Wire* Wire::WireFromPoints(int32_t kind, const AppPoint& first, const AppPoint& second,
                           uint8_t shown, int32_t w) {
    // Null when memory runs out; otherwise the caller owns the wire. The shown flag may be 1 here
    // though no label exists yet, which is why other methods test both the flag and the pointer.
    auto* wire = new (std::nothrow) Wire(kind, w);
    if (wire != nullptr) {
        wire->SetPoints(first, second, 0);
        wire->labelShown = shown;
        wire->UpdateBounds();
    }
    return wire;
}

// --- records ---

bool Wire::Read(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(s->AtRecordStart());
    // The caller has already read the record header; a record of the other kind is refused before
    // any field changes.
    if (s->GetRecordType() != (IsBus() ? kBusRecord : kWireRecord)) {
        return false;
    }
    uint8_t shown = 0;
    if (!s->GetByte(&shown) || !s->ReadRecord(Line::kRecordType)) {
        return false;
    }
    labelShown = shown;
    // Write stores no end bits, so they start clear after a read.
    endConnected = 0;
    if (!Line::Read(s) || !s->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    label.reset();
    // The record after the line decides: a text record is the label, anything else means there is
    // none, and a stored shown flag is then dropped. It mirrors the last line of Write.
    if (s->GetRecordType() != MorvelText::kRecordType) {
        labelShown = 0;
        return true;
    }
    auto text = std::unique_ptr<MorvelText>(new (std::nothrow) MorvelText(kLabelStyle));
    if (text == nullptr || !text->Read(s)) {
        return false;
    }
    label = std::move(text);
    return true;
}

bool Wire::Write(FileObj* s) {
    if (s == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!s->BeginRecord(IsBus() ? kBusRecord : kWireRecord) || !s->PutByte(labelShown) ||
        !s->EndRecord() || !Line::Write(s)) {
        return false;
    }
    // Without a label an end record takes its place, because Read always fetches one more record
    // after the line.
    return label != nullptr ? label->Write(s) : s->WriteEndRecord();
}

// --- the label ---

std::optional<std::string> Wire::NetName() const {
    std::string name;
    SchNetlistHooks& nets = GetSchNetlistHooks();
    // The same netIndex means a bus net for a bus and a net for a wire, so the kind must pick the
    // table.
    const bool found = IsBus() ? nets.GetBusNetName(netIndex, name) : nets.GetNetName(netIndex, name);
    if (!found) {
        return std::nullopt;
    }
    return name;
}

AppPoint Wire::DefaultLabelPlace() const {
    // The halving is done in 64 bits because the difference of two 32-bit coordinates can
    // overflow. A segment from x 100000 to 300000 at y 50000 gives (200000, 75400). The added 10
    // mil is capped at INT32_MAX.
    if (start.y == end.y) {
        return AppPoint(static_cast<int32_t>(start.x + (int64_t{end.x} - start.x) / 2),
                        static_cast<int32_t>(std::min<int64_t>(int64_t{start.y} + kWireWidth,
                                                               INT32_MAX)));
    }
    return AppPoint(static_cast<int32_t>(std::min<int64_t>(int64_t{start.x} + kWireWidth, INT32_MAX)),
                    static_cast<int32_t>(start.y + (int64_t{end.y} - start.y) / 2));
}

// Needs an existing label. One that is already inside is left exactly where it is, without being
// snapped to the grid.
bool Wire::KeepLabelInside() {
    const AppRect area = GetSchSheetHooks().DrawingArea();
    label->UpdateBounds();
    const AppRect box = label->GetBounds();
    if (StrictlyInside(box, area)) {
        return true;
    }
    int64_t dx = 0;
    int64_t dy = 0;
    int32_t xDirection = 0;
    int32_t yDirection = 0;
    if (box.left < 0) {
        // With the box's left at -1000 the shift is 255000, which puts that edge at 254000.
        dx = int64_t{kInset} - box.left;
        xDirection = kTowardLarger;
    } else if (box.right >= area.right) {
        // With the area's right at 1000000 and the box's at 1100000 the shift is -354000, which
        // puts the edge at 746000, 100 mil inside.
        dx = int64_t{area.right} - box.right - kInset;
        xDirection = kTowardSmaller;
    }
    if (box.bottom < 0) {
        dy = int64_t{kInset} - box.bottom;
        yDirection = kTowardLarger;
    } else if (box.top >= area.top) {
        dy = int64_t{area.top} - box.top - kInset;
        yDirection = kTowardSmaller;
    }
    label->Translate(AppPoint(Clamp32(dx), Clamp32(dy)), 0);
    Design* design = CurrentDesign;
    const GridMngr* grids = design != nullptr ? design->gridMngr : nullptr;
    // The shift seldom ends on a grid point, so the anchor is snapped on a copy and the label
    // follows by the difference. The directions repeat the sense of the shift on each axis, and 0
    // stands for an axis that was not shifted.
    if (grids != nullptr && grids->GetGridCount() > 0) {
        const AppPoint anchor = label->GetLocation();
        AppPoint snapped = anchor;
        grids->SnapPoint(snapped, -1);
        grids->SnapPointInWorkspace(snapped, xDirection, yDirection, -1);
        label->Translate(AppPoint(Clamp32(int64_t{snapped.x} - anchor.x),
                                  Clamp32(int64_t{snapped.y} - anchor.y)),
                         0);
    }
    label->UpdateBounds();
    // Checked again because the snap moves the label once more and a label larger than the area
    // cannot fit at all. On failure the label keeps its new place; hiding it is up to the caller.
    if (StrictlyInside(label->GetBounds(), area)) {
        return true;
    }
    ErrorBox(kButtonsOk, kLabelOutside, nullptr);
    return false;
}

bool Wire::CreateNetNameLabel(const AppPoint* point, int32_t justification) {
    if (netIndex == 0) {
        return false;
    }
    // An existing label is only shown again: its text and place stay, and point and justification
    // are not used.
    if (label == nullptr) {
        const std::optional<std::string> name = NetName();
        if (!name) {
            return false;
        }
        auto text = std::unique_ptr<MorvelText>(new (std::nothrow) MorvelText(kLabelStyle));
        if (text == nullptr || !text->SetText(name->c_str())) {
            return false;
        }
        text->SetLayer(layer);
        // The text's anchor stays at (0, 0), so that the label lands on the point: a label
        // written with its place and justification reads back where it was.
        text->SetJustification(justification, true);
        text->UpdateBounds();
        text->Translate(point != nullptr ? *point : DefaultLabelPlace(), 0);
        // The label must be stored first, since KeepLabelInside works on the member. When it fails
        // the label is kept but hidden, and the bounds still take it in.
        label = std::move(text);
        if (!KeepLabelInside()) {
            labelShown = 0;
            UpdateBounds();
            return false;
        }
        UpdateBounds();
    }
    labelShown = 1;
    APort* port = CurrentPort;
    if (port != nullptr && port->IsDrawing()) {
        label->Draw(1, static_cast<int32_t>(GetSchDisplayHooks().NetNameColor()));
    }
    return true;
}

bool Wire::HideNetNameLabel() {
    APort* port = CurrentPort;
    // Erased while the flag still says shown. The bounds need no update, as UpdateBounds counts
    // hidden labels too.
    if (label != nullptr && labelShown == 1 && port != nullptr && port->IsDrawing()) {
        label->Erase();
    }
    labelShown = 0;
    return true;
}

bool Wire::SetLabelText(const char* text) {
    if (label != nullptr) {
        if (!label->SetText(text)) {
            // A failed change drops the old label altogether, whereas a failed new label below is
            // never stored. Neither path touches labelShown, so setting the text does not by
            // itself show the label.
            label.reset();
            UpdateBounds();
            return false;
        }
        UpdateBounds();
        return true;
    }
    auto made = std::unique_ptr<MorvelText>(new (std::nothrow) MorvelText(kLabelStyle));
    if (made == nullptr || !made->SetText(text)) {
        return false;
    }
    made->SetLayer(layer);
    made->Translate(DefaultLabelPlace(), 0);
    label = std::move(made);
    UpdateBounds();
    return true;
}

bool Wire::RefreshNetLabel() {
    if (label == nullptr) {
        return true;
    }
    if (netIndex == 0) {
        return false;
    }
    APort* port = CurrentPort;
    const bool shown = labelShown == 1;
    // BeginDraw is called only for a shown label with a port, and its result decides whether
    // Bracket calls EndDraw.
    const bool drawing = shown && port != nullptr && port->BeginDraw();
    // Every way out closes the drawing bracket and leaves the wire filed in the design.
    struct Bracket {
        APort* port;
        bool open;
        ~Bracket() {
            if (open) {
                port->EndDraw();
            }
        }
    } bracket{port, drawing};
    if (drawing) {
        // Must come before SetText, while the label still has the text that is on the screen.
        label->Erase();
    }
    const std::optional<std::string> name = NetName();
    if (!name || !label->SetText(name->c_str())) {
        return false;
    }
    if (shown) {
        SchNetlistHooks& nets = GetSchNetlistHooks();
        // The wire is out of the design while its label may move. It goes back in before the
        // result of KeepLabelInside is acted on, so a failure does not leave it out, and only if
        // RemoveObject returned true.
        const bool out = nets.RemoveObject(this, false);
        const bool inside = KeepLabelInside();
        if (out && !nets.AddObject(this, false)) {
            ZASSERT_FAILED();
        }
        if (!inside) {
            return false;
        }
    }
    UpdateBounds();
    if (drawing) {
        label->Draw(1, static_cast<int32_t>(GetSchDisplayHooks().NetNameColor()));
    }
    return true;
}

AppPoint Wire::GetLabelLocation() const {
    return label != nullptr ? label->GetLocation() : AppPoint();
}

void Wire::SetLabelRotation(int32_t angle) {
    if (label != nullptr) {
        // Rotate takes a relative angle: a label at 90 that is asked for 270 is turned by 180.
        label->Rotate(angle - label->GetRotation(), nullptr, 0);
    }
}

void Wire::SetLabelFlipped(int32_t state) {
    if (label != nullptr) {
        // Maps -1 to 2, 0 to 0 and any other value to 1, so 7 becomes 1.
        label->SetFlipped(state == -1 ? 2 : (state != 0 ? 1 : 0));
    }
}

std::optional<std::string> Wire::GetNetNameString() const {
    if (label != nullptr) {
        std::string text = label->GetTextString();
        // An empty label gives no name at all; the net's own name is looked up only when there is
        // no label.
        return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
    if (netIndex < 1) {
        return std::nullopt;
    }
    return NetName();
}

std::unique_ptr<MorvelText> Wire::CopyLabel() const {
    if (label == nullptr) {
        return nullptr;
    }
    // The copy starts from the label's own style, which may no longer be kLabelStyle. Null means
    // either no label or a failed copy.
    auto copy = std::unique_ptr<MorvelText>(new (std::nothrow) MorvelText(label->GetStyleIndex()));
    if (copy == nullptr || !label->CopyTo(*copy)) {
        return nullptr;
    }
    return copy;
}

bool Wire::CopyTo(Wire& target) const {
    if (target.GetKind() != GetKind()) {
        ZASSERT_FAILED();
        return false;
    }
    Line::CopyTo(target);
    target.labelShown = labelShown;
    target.label.reset();
    if (label != nullptr) {
        // Clone hands over a raw object that the target now owns. If it fails, the target already
        // has the line and the shown flag but no label, so callers should discard it, as Clone of
        // the wire does.
        target.label.reset(static_cast<MorvelText*>(label->Clone()));
        if (target.label == nullptr) {
            return false;
        }
    }
    return true;
}

uint8_t Wire::EffectiveHighlightColor() const {
    // The wire's own highlight wins; the label's is used only when the wire has none.
    if (highlight != 0 || label == nullptr) {
        return highlight;
    }
    return label->GetHighlight();
}

// --- the drawing-object table ---

void Wire::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kWire) {
        ZASSERT_FAILED();
        return;
    }
    const auto* t = static_cast<const Wire*>(prototype);
    // Net 0 and width -1 in the prototype match anything: net 0 with width 25400 selects wires of
    // that width on every net. A wire that does not match keeps its selection.
    if ((t->netIndex == 0 || t->netIndex == netIndex) &&
        (t->width == -1 || t->width == width)) {
        selected = 1;
    }
}

void Wire::SetSelected(bool on) {
    selected = on ? 1 : 0;
    if (labelShown == 1 && label != nullptr) {
        label->SetSelected(on);
    }
}

DrawObj* Wire::ReplacePart(DrawObj* part, DrawObj* newPart) {
    // The part is compared by address, so only this wire's own label is accepted.
    if (part == nullptr || part->GetKind() != ObjKind::kText || part != label.get()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* copy = static_cast<Wire*>(Clone());
    if (copy == nullptr) {
        return nullptr;
    }
    // The clone's copied label is freed and newPart takes its place, owned by the copy from here
    // on. On the earlier null returns newPart still belongs to the caller. This wire itself is not
    // changed.
    copy->label.reset(static_cast<MorvelText*>(newPart));
    if (newPart == nullptr) {
        copy->labelShown = 0;
    }
    // CopyTo leaves the end bits out, so they are carried over by hand.
    copy->endConnected = endConnected;
    copy->UpdateBounds();
    return copy;
}

bool Wire::CanPickPart(const DrawObj* part) const {
    ZASSERT(part != nullptr && part->GetKind() == ObjKind::kText);
    return true;
}

bool Wire::CanDeletePart(const DrawObj* part) const { return CanPickPart(part); }
bool Wire::CanEditPart(const DrawObj* part) const { return CanPickPart(part); }

DrawObj* Wire::FindPartAt(const AppPoint& point, int32_t sheet, int32_t n) {
    // The label is the wire's only part, so an n above 1 finds nothing. A hidden label or another
    // sheet finds nothing either.
    if (label != nullptr && labelShown == 1 && layer == sheet && n <= 1 &&
        label->ContainsPoint(point)) {
        return label.get();
    }
    return nullptr;
}

void Wire::SetHighlightColor(uint8_t color) {
    highlight = color;
    if (label != nullptr) {
        label->SetHighlightColor(color);
    }
}

void Wire::SetDragging(bool on) {
    dragging = on ? 1 : 0;
    if (label != nullptr) {
        label->SetDragging(on);
    }
}

void Wire::UpdateBounds() {
    Line::UpdateBounds();
    // The dots at the ends: together they cover the ends' box grown by a dot's radius.
    bounds.left = std::min(bounds.left, Clamp32(int64_t{std::min(start.x, end.x)} - kEndDot));
    bounds.bottom = std::min(bounds.bottom, Clamp32(int64_t{std::min(start.y, end.y)} - kEndDot));
    bounds.right = std::max(bounds.right, Clamp32(int64_t{std::max(start.x, end.x)} + kEndDot));
    bounds.top = std::max(bounds.top, Clamp32(int64_t{std::max(start.y, end.y)} + kEndDot));
    // A hidden label is counted as well, and its own bounds are refreshed before the union.
    if (label != nullptr) {
        label->UpdateBounds();
        bounds.Union(label->GetBounds());
    }
}

bool Wire::UsesStyle(const StyleObj* style) const {
    return label != nullptr && label->UsesStyle(style);
}

void Wire::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    if (label != nullptr && label->UsesStyle(oldStyle)) {
        label->ReplaceStyle(oldStyle, newStyle);
    }
}

bool Wire::FitsWithStyle(const StyleObj* style) const {
    return label == nullptr || label->FitsWithStyle(style);
}

bool Wire::HitTestRect(const AppRect& rect) const {
    if (Line::HitTestRect(rect)) {
        return true;
    }
    // Only a shown label can be hit, although a hidden one still widens the bounds.
    return labelShown == 1 && label != nullptr && label->HitTestRect(rect);
}

bool Wire::ContainsPoint(const AppPoint& point) const {
    if (IsBus() || width <= kWireWidth) {
        return Line::ContainsPoint(point);
    }
    // Thick wires are picked as if they were 10 mil wide.
    Line narrow(kWireWidth, GetPenStyle());
    // Only the temporary line is narrowed; the wire keeps its width. The label is not tested here,
    // as FindPartAt finds it.
    narrow.SetPoints(start, end, kWireWidth);
    return narrow.ContainsPoint(point);
}

DrawObj* Wire::Clone() const {
    // Made with the same kind, which CopyTo insists on. A half-filled copy is deleted, so the
    // caller gets a complete wire or null.
    auto* copy = new (std::nothrow) Wire(GetKind(), width);
    if (copy != nullptr && !CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// --- moves: the line, then its label, then the bounds ---

bool Wire::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (label != nullptr) {
        label->BeginMove(point, offset, rect);
    }
    // The result is the line's alone; what the label returns is ignored, here and in the moves
    // below.
    return Line::BeginMove(point, offset, rect);
}

bool Wire::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const bool moved = Line::MoveBy(point, offset, rect);
    if (label != nullptr) {
        label->MoveBy(point, offset, rect);
    }
    // Runs after both have moved, because the bounds join the line's box with the label's.
    UpdateBounds();
    return moved;
}

bool Wire::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    const bool moved = Line::EndMove(point, offset, rect);
    if (label != nullptr) {
        label->EndMove(point, offset, rect);
    }
    UpdateBounds();
    return moved;
}

bool Wire::Translate(const AppPoint& offset, int32_t flag) {
    const bool moved = Line::Translate(offset, flag);
    if (label != nullptr) {
        label->Translate(offset, flag);
    }
    UpdateBounds();
    return moved;
}

bool Wire::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    const bool turned = Line::Rotate(angle, centre, flag);
    // The label turns only if the line did, so the two stay together when the line refuses. Flip
    // follows the same rule.
    if (turned && label != nullptr) {
        label->Rotate(angle, centre, flag);
    }
    UpdateBounds();
    return turned;
}

bool Wire::Flip(const AppPoint* centre, int32_t flag) {
    const bool flipped = Line::Flip(centre, flag);
    if (flipped && label != nullptr) {
        label->Flip(centre, flag);
    }
    UpdateBounds();
    return flipped;
}

// --- the net ---

void Wire::AttachToNet() {
    // A bus carries a bus net, which holds no members.
    if (!IsBus()) {
        AttachToSchNet(*this);
    }
}

void Wire::DetachFromNet(int32_t flag) {
    // The same test as in AttachToNet, so a bus is never taken out of a net it was not put into.
    if (!IsBus()) {
        DetachFromSchNet(*this, flag);
    }
}
