// Board nets: record 35, membership with the graph, connection lines and their display.
#include "Pcb/nets/PcbNet.h"

#include <strings.h>

#include <cstdlib>
#include <typeinfo>

#include "Pcb/nets/PcbNetCg.h"
#include "cmn/attributes/Attr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/nets/PortDrawing.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Each axis is tested on its own, up to and including 5 units: x values 100 and 105 are near, 100
// and 106 are not. The difference is taken in 64 bits so that far apart coordinates cannot
// overflow it.
bool Near(const AppPoint& a, const AppPoint& b) {
    return std::abs(static_cast<int64_t>(a.x) - b.x) <= 5 &&
           std::abs(static_cast<int64_t>(a.y) - b.y) <= 5;
}

bool IsPadOrVia(const DrawObj* obj) {
    return obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kVia;
}

bool IsEnded(int32_t kind) {
    return kind == ObjKind::kLine || kind == ObjKind::kFromTo || kind == ObjKind::kArc;
}

bool IsPolygonish(int32_t kind) {
    return kind == ObjKind::kPoly || kind == ObjKind::kPcbPoly ||
           kind == ObjKind::kCopperPourIsland;
}

}  // namespace

PcbNet::PcbNet(int16_t netIndex) : Net(netIndex) {
    ZASSERT(GetKind() == ObjKind::kNet);
    // The graph is always made here with its board type, which is what lets GetPcbGraph cast
    // without a check.
    graph = new PcbNetConnectivityGraph(this);
}

PcbNet::~PcbNet() {
    // A move still running puts its objects back while the graph exists.
    if (rubber != nullptr) {
        rubber->Cancel();
    }
    delete graph;
    // The base destructor runs after this one and must not find a dangling pointer.
    graph = nullptr;
}

PcbNetConnectivityGraph* PcbNet::GetPcbGraph() const {
    return static_cast<PcbNetConnectivityGraph*>(graph);
}

PcbNetMgr* PcbNet::GetPcbOwner() const {
    NetMgr* owner = GetOwner();
    if (owner == nullptr) {
        return nullptr;
    }
    // Asked for every connection line laid: a board's own manager is told by its type alone.
    if (typeid(*owner) == typeid(PcbNetMgr)) {
        // An exact type match makes the static cast valid; a class derived from the board manager,
        // or another manager, takes the slower dynamic cast below, which gives null for the
        // latter.
        return static_cast<PcbNetMgr*>(owner);
    }
    return dynamic_cast<PcbNetMgr*>(owner);
}

void PcbNet::AddPlanes(int32_t by) {
    planeCount += by;
    // The manager is told after each change that leaves a plane on the net, so going from 2 to 1
    // notifies it again while going from 1 to 0 does not.
    if (PcbNetMgr* mgr = GetPcbOwner(); mgr != nullptr && planeCount != 0) {
        mgr->NotePlanesHeld(GetIndex());
    }
}

// --- record 35 ---

bool PcbNet::Read(FileObj* stream) {
    // The record must already be the stream's current one. Only the first two bytes are required;
    // after them the record may end before each group of fields, and each check for bytes left
    // allows for such a shorter record.
    if (stream == nullptr || stream->GetRecordType() != kRecordType) {
        return false;
    }
    uint8_t shown = 0;
    uint8_t reserved = 0;
    if (!stream->GetByte(&shown) || !stream->GetByte(&reserved)) {
        return false;
    }
    displayFlags = static_cast<uint8_t>((displayFlags & ~kConnectionsShown) |
                                        (shown != 0 ? kConnectionsShown : 0));
    // Cleared before the optional fields, so a record that ends before the marked byte reads as
    // not marked.
    displayFlags &= static_cast<uint8_t>(~kConnectionsMarked);
    if (stream->HasBytesLeft()) {
        uint16_t r3 = 0;
        uint16_t r4 = 0;
        // Both 16-bit values are read only to move past them; Write puts zeros in their place.
        if (!stream->GetUInt16(&r3) || !stream->GetUInt16(&r4)) {
            return false;
        }
        // Stands when the record ends before the colour field.
        planeColour = kNoColour;
    }
    if (stream->HasBytesLeft()) {
        uint32_t colour = 0;
        if (!stream->GetUInt32(&colour)) {
            return false;
        }
        // A colour whose top byte is all ones loses that byte, so 0xFF123456 is kept as
        // 0x00123456. The no-colour value is exempt, or it would turn into a real colour.
        if ((colour & 0xFF000000u) == 0xFF000000u && colour != kNoColour) {
            colour &= 0x00FFFFFFu;
        }
        planeColour = colour;
    }
    if (stream->HasBytesLeft()) {
        uint8_t marked = 0;
        if (!stream->GetByte(&marked)) {
            return false;
        }
        if (marked != 0) {
            displayFlags |= kConnectionsMarked;
        }
    }
    if (stream->HasBytesLeft()) {
        uint8_t set = 0;
        if (!stream->GetByte(&set)) {
            return false;
        }
        // Only the value 1 counts as set; other values are taken as not set.
        ownColourSet = set == 1 ? 1 : 0;
    }
    if (stream->HasBytesLeft()) {
        uint32_t colour = 0;
        if (!stream->GetUInt32(&colour)) {
            return false;
        }
        ownColour = colour;
    }
    // Fields a newer writer adds after these are stepped over.
    if (!stream->ReadRecord(Net::kStartRecord)) {
        return false;
    }
    return Net::Read(stream);
}

// The order and widths of the fields must mirror Read, which finds them by position alone. The
// chain stops at the first failing put, and the base part is written only after this record has
// been closed.
bool PcbNet::Write(FileObj* stream) {
    if (stream == nullptr || !stream->BeginRecord(kRecordType) ||
        !stream->PutByte(displayFlags & kConnectionsShown) || !stream->PutByte(0) ||
        !stream->PutInt16(0) || !stream->PutInt16(0) || !stream->PutUInt32(planeColour) ||
        !stream->PutByte((displayFlags & kConnectionsMarked) != 0 ? 1 : 0) ||
        !stream->PutByte(ownColourSet != 0 ? 1 : 0) || !stream->PutUInt32(ownColour) ||
        !stream->EndRecord()) {
        return false;
    }
    return Net::Write(stream);
}

bool PcbNet::CopyFrom(const PcbNet& other) {
    if (!other.CopyTo(*this)) {
        return false;
    }
    // Only the low three flag bits go over; the higher ones end up clear in the copy, whatever
    // either net had before.
    displayFlags = other.displayFlags & 7;
    planeColour = other.planeColour;
    ownColour = other.ownColour;
    ownColourSet = other.ownColourSet;
    return true;
}

SetObj* PcbNet::Clone() const {
    // Index 0 is a placeholder for the constructor until CopyFrom has run. The caller owns the
    // copy; null means the copying failed.
    auto* copy = new PcbNet(0);
    if (!copy->CopyFrom(*this)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// --- names of nodes ---

int32_t PcbNet::GetNodeComponentName(DrawObj* node, char* buffer, int32_t size) {
    if (node == nullptr || node->GetKind() != ObjKind::kPad) {
        return Net::GetNodeComponentName(node, buffer, size);
    }
    auto* pad = static_cast<PadVia*>(node);
    if (pad->ownerPattern == nullptr) {
        // A free pad belongs to no component: its name is empty with length 0, and the buffer is
        // written only when it has room for the terminator.
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return pad->GetComponentRefDes(buffer, size);
}

int32_t PcbNet::GetNodePinName(DrawObj* node, char* buffer, int32_t size) {
    if (node == nullptr || node->GetKind() != ObjKind::kPad) {
        return Net::GetNodePinName(node, buffer, size);
    }
    auto* pad = static_cast<PadVia*>(node);
    if (pad->ownerPattern != nullptr) {
        return pad->GetPinDes(buffer, size);
    }
    // A pad outside a pattern has no pin name, so its free pad key is given instead.
    return pad->FormatFreePadKey(buffer, size);
}

// --- membership ---

bool PcbNet::AddNode(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A via skips the base's node step and goes straight to the graph. For other kinds a refusal
    // by the base ends the call before the graph has learned of the object.
    if (obj->GetKind() != ObjKind::kVia && !Net::AddNode(obj)) {
        return false;
    }
    // Placeholder nodes stand for pads that are not there yet: they have no copper.
    if (obj->GetKind() != ObjKind::kDrawObj) {
        graph->AddMember(obj);
    }
    return true;
}

bool PcbNet::RemoveNode(DrawObj* obj, int32_t leaveStub, int32_t) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // A via leaves through the base's object removal instead of its node removal, and its net
    // index is cleared here by hand.
    if (obj->GetKind() == ObjKind::kVia) {
        if (!Net::RemoveObject(obj)) {
            return false;
        }
        obj->SetNetIndex(0);
    } else if (!Net::RemoveNode(obj)) {
        return false;
    }
    graph->RemoveMember(obj);
    // With a stub asked for, the result is that of laying it; the node has left both the net and
    // the graph by then.
    if (leaveStub != 0) {
        return AddStubConnection(obj);
    }
    return true;
}

bool PcbNet::AddObject(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Pads and patterns are accepted without being added: pads become members through AddNode.
    if (obj->GetKind() == ObjKind::kPad || obj->GetKind() == ObjKind::kPattern) {
        return true;
    }
    // The caller sets the net index before adding; this method does not assign it.
    ZASSERT(obj->GetNetIndex() == index);
    if (!Net::AddObject(obj)) {
        return false;
    }
    graph->AddMember(obj);
    if (obj->GetKind() == ObjKind::kFromTo) {
        auto* line = static_cast<PcbFromTo*>(obj);
        // A new connection line takes over the net's current display state, so that it matches the
        // lines already there and the visibility SetConnectionDisplay expects of them.
        line->SetVisibility((displayFlags & kConnectionsShown) != 0 ? DrawObj::kShown
                                                                    : DrawObj::kHidden);
        line->SetMarked((displayFlags & kConnectionsMarked) != 0);
    } else if (obj->GetKind() == ObjKind::kPlane) {
        AddPlanes(1);
    }
    return true;
}

// Takes the object out of the base list and the graph. With leaveConnection, a removed trace or
// via is replaced by a connection line between its ends, so the net still shows what has to be
// joined. Removing a connection line lays no new one; pads left alone at its ends are detached
// instead. Pads and patterns are answered with true and stay, as they leave through RemoveNode.
bool PcbNet::RemoveObject(DrawObj* obj, int32_t leaveConnection) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t kind = obj->GetKind();
    if (kind == ObjKind::kPad || kind == ObjKind::kPattern) {
        return true;
    }
    if (!Net::RemoveObject(obj)) {
        return false;
    }
    graph->RemoveMember(obj);
    if (kind == ObjKind::kPlane) {
        AddPlanes(-1);
    }
    if (leaveConnection == 0 || kind == ObjKind::kCopperPour || kind == ObjKind::kPlane ||
        kind == ObjKind::kPcbPoly) {
        return true;
    }
    if (kind == ObjKind::kFromTo) {
        AppPoint s;
        AppPoint e;
        GetTraceEnds(obj, s, e);
        // Each detach takes a pad out of the very net being walked, so the walk starts over from
        // the first pad instead of going on. It ends with a pass that detaches nothing: two lone
        // pads at the two ends take three passes.
        for (bool again = true; again;) {
            again = false;
            for (PadVia* pad = FirstPad(); pad != nullptr; pad = NextPad()) {
                if ((Near(pad->location, s) || Near(pad->location, e)) && IsPadUnconnected(pad)) {
                    pad->DetachFromNet(1);
                    again = true;
                    break;
                }
            }
        }
        // The split is only noted here, not carried out.
        displayFlags |= kSplitPending;
        return true;
    }
    PcbNetMgr* mgr = GetPcbOwner();
    // Both the board setting and the net's own optimize flag must be on for the removal to leave
    // no line behind.
    if (mgr != nullptr && mgr->GetSetting(kNoLeftoverSetting) && GetOptimizeFlag()) {
        return true;
    }
    AppPoint s;
    AppPoint e;
    if (kind == ObjKind::kVia) {
        // A via has a single point, so its replacement is a line of zero length at that point.
        s = e = static_cast<PadVia*>(obj)->location;
    } else if (!GetTraceEnds(obj, s, e)) {
        ZASSERT_FAILED();
        return false;
    }
    auto* line = new PcbFromTo;
    line->SetPoints(s, e, PcbFromTo::kWidth);
    line->SetNetIndex(index);
    // The mark is set before placing, so the line already carries it when the manager takes it in.
    line->SetMark(NetConnectivityGraph::kLostConnection, true);
    if (mgr == nullptr || !mgr->PlaceObject(line, 1, 1)) {
        ZASSERT_FAILED();
        // Until PlaceObject succeeds the line belongs to this method. False at this point does not
        // mean the object stayed: it has already left the net.
        delete line;
        return false;
    }
    if (IsPortDrawing()) {
        line->Draw(0, 0);
    }
    return true;
}

bool PcbNet::Revalidate(int32_t flag) {
    // The trace ends are completed first, as the rebuild works on the members as it finds them.
    // Only a flag of exactly 1 forces the rebuild; 2, for example, does not.
    CompleteTraceEnds();
    Rebuild(flag == 1);
    return true;
}

// --- pads ---

PadVia* PcbNet::FirstPad() {
    DrawObj* node = FirstNode();
    ZASSERT(node == nullptr || node->GetKind() == ObjKind::kPad);
    // A first node that is not a pad gives null, just as a net without nodes does. The net itself
    // keeps the place NextPad goes on from, so two pad walks over one net cannot be nested.
    return node != nullptr && node->GetKind() == ObjKind::kPad ? static_cast<PadVia*>(node)
                                                               : nullptr;
}

PadVia* PcbNet::NextPad() {
    DrawObj* node = NextNode();
    ZASSERT(node == nullptr || node->GetKind() == ObjKind::kPad);
    // A node of another kind ends the walk here, even when pads follow it.
    return node != nullptr && node->GetKind() == ObjKind::kPad ? static_cast<PadVia*>(node)
                                                               : nullptr;
}

// Counts the placeholders and the numbered pads of patterns; free pads and pads numbered 0 or less
// do not count. One placeholder, pattern pads 1 and 2 and one free pad give 3.
int32_t PcbNet::CountPinNodes() {
    int32_t n = 0;
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        if (!obj->IsNetNode()) {
            continue;
        }
        if (obj->GetKind() == ObjKind::kDrawObj) {
            ++n;
        } else if (obj->GetKind() == ObjKind::kPad) {
            const auto* pad = static_cast<const PadVia*>(obj);
            n += pad->ownerPattern != nullptr && pad->padNumber > 0 ? 1 : 0;
        } else {
            ZASSERT_FAILED();
        }
    }
    return n;
}

// Counts everything but connection lines: two pads, a trace and three connection lines give 3.
int32_t PcbNet::CountNonConnectionMembers() const {
    int32_t n = 0;
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        n += obj->GetKind() != ObjKind::kFromTo ? 1 : 0;
    }
    return n;
}

bool PcbNet::IsPadUnconnected(PadVia* pad) {
    if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
        ZASSERT_FAILED();
        return false;
    }
    // Pads joined inside their component are examined with their mates by the component seam;
    // a pad on its own is unconnected when nothing is linked to it.
    std::vector<DrawObj*> linked;
    GetPcbGraph()->CollectConnected(pad, linked);
    // A link to a plane counts as a connection too, though it does not show in the collected list.
    return linked.empty() && !GetPcbGraph()->IsLinkedToPlane(pad, 0);
}

// The net is validated before the graph is rebuilt, so the graph works from the validated state.
void PcbNet::Rebuild(bool forced) {
    Validate();
    graph->Rebuild(forced);
}

// --- connection lines ---

bool PcbNet::GetOptimizeFlag() const {
    // True is the default: a net without the attribute, or with a text that is not recognised,
    // counts as optimized. The text is compared without regard to case with two resource strings
    // for each answer, and exactly with 1 and 0, so only a recognised negative gives false.
    Attr* attr = attrs.FindById(kOptimizeAttr);
    if (attr == nullptr) {
        return true;
    }
    const std::string text = attr->GetValue();
    auto is = [&](uint32_t id) { return strcasecmp(text.c_str(), LoadResString(id).c_str()) == 0; };
    if (is(2047) || is(2168) || text == "1") {
        return true;
    }
    if (is(2048) || is(2169) || text == "0") {
        return false;
    }
    return true;
}

void PcbNet::AddConnectionLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto* line = new PcbFromTo;
    line->SetPoints(AppPoint{x1, y1}, AppPoint{x2, y2}, PcbFromTo::kWidth);
    line->SetMarked(false);
    line->UpdateBounds();
    // Ownership of the line goes along with this call.
    PlaceConnectionLine(line);
}

void PcbNet::PlaceConnectionLine(PcbFromTo* line) {
    // While a move is running the line goes to the rubber band as a temporary one, without a net
    // index and without being placed on the board.
    if (rubber != nullptr && rubber->IsActive()) {
        rubber->AddTemporaryLine(line);
        return;
    }
    line->SetNetIndex(index);
    PcbNetMgr* mgr = GetPcbOwner();
    if (mgr == nullptr || !mgr->PlaceObject(line, 1, 1)) {
        ZASSERT_FAILED();
        // A line that cannot be placed is freed here, so callers must not touch it after handing
        // it over.
        delete line;
        return;
    }
    if (IsPortDrawing()) {
        line->Draw(0, 0);
    }
}

bool PcbNet::BeginRubberBand(DrawObj* member, DrawObj* copy) {
    if (member == nullptr || copy == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Both the member and its moving copy must already carry this net's index.
    ZASSERT(member->GetNetIndex() == index && copy->GetNetIndex() == index);
    return Rubber().AddMovePair(member, copy);
}

void PcbNet::RubberSwapPads(DrawObj* pad, DrawObj* newPad, const AppPoint& offset) {
    if (pad == nullptr || newPad == nullptr || pad->GetKind() != ObjKind::kPad ||
        newPad->GetKind() != ObjKind::kPad) {
        ZASSERT_FAILED();
        return;
    }
    Rubber().ReplaceObject(pad, newPad, offset);
}

// Joins the reference points of two objects with a line on layer 0. With place the manager places
// the line, otherwise it only adds it. Index 0 is refused, and a line that is not taken is deleted
// with the result false.
bool PcbNet::AddConnectionBetween(DrawObj* from, DrawObj* to, bool place, bool draw) {
    if (from == nullptr || to == nullptr || index == 0) {
        ZASSERT_FAILED();
        return false;
    }
    AppPoint a;
    AppPoint b;
    from->GetReferencePoint(a);
    to->GetReferencePoint(b);
    auto* line = new PcbFromTo;
    line->SetPoints(a, b, PcbFromTo::kWidth);
    line->SetNetIndex(index);
    line->SetLayer(0);
    PcbNetMgr* mgr = GetPcbOwner();
    const bool placed =
        mgr != nullptr && (place ? mgr->PlaceObject(line, 1, 1) : mgr->AddObject(line));
    if (!placed) {
        delete line;
        return false;
    }
    if (draw) {
        if (IsPortDrawing()) {
        line->Draw(0, 0);
    }
    }
    return true;
}

// Lays a line of zero length at the pad, for example from (500, 200) to (500, 200), marked as a
// lost connection, so that the place where the pad was joined is not forgotten. Only pads are
// accepted.
bool PcbNet::AddStubConnection(DrawObj* pad) {
    if (pad == nullptr || pad->GetKind() != ObjKind::kPad) {
        ZASSERT_FAILED();
        return false;
    }
    const AppPoint at = static_cast<PadVia*>(pad)->location;
    auto* line = new PcbFromTo;
    line->SetPoints(at, at, PcbFromTo::kWidth);
    line->SetNetIndex(index);
    line->SetMark(NetConnectivityGraph::kLostConnection, true);
    PcbNetMgr* mgr = GetPcbOwner();
    if (mgr == nullptr || !mgr->PlaceObject(line, 1, 1)) {
        ZASSERT_FAILED();
        delete line;
        return false;
    }
    if (IsPortDrawing()) {
        line->Draw(0, 0);
    }
    return true;
}

// Finds an end of the trace at which none of its linked objects has a connection point. The start
// is tested first, so a trace free at both ends gives its start. When both ends are taken, or the
// object has no ends, the answer is false and the output is untouched.
bool PcbNet::GetFreeEnd(DrawObj* obj, AppPoint& out) {
    AppPoint s;
    AppPoint e;
    if (obj == nullptr || !GetTraceEnds(obj, s, e)) {
        return false;
    }
    const LinkView links(obj);
    auto touched = [&](const AppPoint& p) {
        for (int32_t i = 0; i < links.Count(); ++i) {
            DrawObj* other = links.At(i);
            // The test uses the trace's own layer, so an object linked to it counts only with a
            // connection point there.
            if (other != nullptr && HasConnectionPointAt(other, p, obj->GetLayer())) {
                return true;
            }
        }
        return false;
    };
    if (!touched(s)) {
        out = s;
        return true;
    }
    if (!touched(e)) {
        out = e;
        return true;
    }
    return false;
}

// Gives one point at which two touching objects meet, preferring an end of a trace or connection
// line where there is one. A polygon paired with a trace or a connection line must come first:
// only pads and vias are swapped into first place, and a pair not handled ends in the assertion
// with a default point.
AppPoint PcbNet::GetContactPoint(DrawObj* a, DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return {};
    }
    // After the swap a pad or via, if there is one, is the first object, and the cases below test
    // only that place for it.
    if (!IsPadOrVia(a) && IsPadOrVia(b)) {
        std::swap(a, b);
    }
    const int32_t ka = a->GetKind();
    const int32_t kb = b->GetKind();
    AppPoint as;
    AppPoint ae;
    AppPoint bs;
    AppPoint be;
    // The results are not checked: a kind without ends leaves its points at their defaults, and
    // the ends are used only after the kind has been tested.
    GetTraceEnds(a, as, ae);
    GetTraceEnds(b, bs, be);
    if (IsEnded(ka) && IsEnded(kb)) {
        // The first object's start wins, then its end. With (0, 0) to (100, 0) and (100, 0) to
        // (100, 50) the start matches nothing and the end gives (100, 0). Without a common end the
        // start is the answer.
        if (as == bs || as == be) {
            return as;
        }
        return ae == bs || ae == be ? ae : as;
    }
    if (IsPadOrVia(a)) {
        const AppPoint centre = static_cast<PadVia*>(a)->location;
        if (IsEnded(kb)) {
            // The line's end is taken only when it alone lies exactly on the centre; otherwise the
            // start is given, even if neither end is at the centre.
            return centre == be && !(centre == bs) ? be : bs;
        }
        return centre;
    }
    if (IsPolygonish(ka)) {
        const auto* poly = dynamic_cast<const VPolyObj*>(a);
        if (poly == nullptr) {
            ZASSERT_FAILED();
            return {};
        }
        if (kb == ObjKind::kLine || kb == ObjKind::kArc) {
            // The start is preferred when both ends lie inside, and is also the answer when
            // neither does.
            if (a->ContainsPoint(bs)) {
                return bs;
            }
            return a->ContainsPoint(be) ? be : bs;
        }
        if (kb == ObjKind::kFromTo) {
            const AppPoly& outline = poly->GetPolygonRef();
            // A connection line is matched with the outline's corners, not its area, within the 5
            // units of Near. The first corner that fits decides, the start being tested before the
            // end; with no fit the start is given.
            for (int32_t v = 0; v < outline.GetCount(); ++v) {
                if (Near(outline[v], bs)) {
                    return bs;
                }
                if (Near(outline[v], be)) {
                    return be;
                }
            }
            return bs;
        }
        if (IsPolygonish(kb)) {
            if (poly->GetPolygonRef().GetCount() == 0) {
                ZASSERT_FAILED();
                return {};
            }
            // For two polygons no common point is computed: the first corner of the first one
            // stands for the contact. The count was tested above because an empty outline has no
            // corner 0.
            return poly->GetPolygonRef()[0];
        }
    }
    ZASSERT_FAILED();
    return {};
}

// --- display ---

void PcbNet::SetConnectionDisplay(uint8_t state) {
    const uint8_t shown = displayFlags & kConnectionsShown;
    // A state that already holds ends the call without a walk over the members; only the net's
    // marked flag is dropped.
    if (state == shown) {
        displayFlags &= static_cast<uint8_t>(~kConnectionsMarked);
        return;
    }
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->GetKind() != ObjKind::kFromTo) {
            continue;
        }
        ZASSERT(obj->GetVisibility() == shown);
        // 255 stands for mixed visibility, 0 hides, and other values show.
        obj->SetVisibility(state == 255 ? DrawObj::kVisibilityMixed
                                        : (state != 0 ? DrawObj::kShown : DrawObj::kHidden));
        static_cast<PcbFromTo*>(obj)->SetMarked(false);
    }
    // Only state 1 raises the shown flag; after 255 the net counts as not shown, although its
    // lines have the mixed visibility.
    displayFlags = static_cast<uint8_t>((displayFlags & ~(kConnectionsShown | kConnectionsMarked)) |
                                        (state == 1 ? kConnectionsShown : 0));
}

void PcbNet::SetConnectionsMarked(bool on) {
    if (on) {
        // This has to come before the flag is set below, because SetConnectionDisplay clears the
        // marked flag on each of its paths.
        SetConnectionDisplay(0);
    }
    displayFlags = static_cast<uint8_t>((displayFlags & ~kConnectionsMarked) |
                                        (on ? kConnectionsMarked : 0));
    for (DrawObj* obj = head; obj != nullptr; obj = obj->GetNextInNet()) {
        if (obj->GetKind() != ObjKind::kFromTo) {
            continue;
        }
        // Hidden once more because SetConnectionDisplay returns before visiting the lines when the
        // shown flag was already off.
        if (on) {
            obj->SetVisibility(DrawObj::kHidden);
        }
        static_cast<PcbFromTo*>(obj)->SetMarked(on);
    }
}

void PcbNet::SetNetColor(plat::Colour colour) {
    ownColour = colour;
    // The separate flag lets the value 0 be a net's own colour too, distinct from having none.
    ownColourSet = 1;
}

plat::Colour PcbNet::ClearNetColor() {
    ownColour = 0;
    ownColourSet = 0;
    // The answer is the cleared value, not the colour the net had before.
    return 0;
}
