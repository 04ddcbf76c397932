// The router design file's structure section: the board outline found on the board layer, the
// boundary, the signal and power layers with their rules and planes, keepouts, grids and the
// vias the router may use; and the flipped pads and vias that need mirrored padstacks.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>

#include "Pcb/commands/CommandUtility.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/dsn/DSNExporter.h"
#include "Pcb/dsn/LineKeepoutChains.h"
#include "Pcb/layers/LayerObjects.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The closing 0 of these lists must stay: WriteLayerKeepouts picks between two of them of
// different length, which passes on a bare pointer without a count.
constexpr int32_t kOutlineKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
constexpr int32_t kPlaneKinds[] = {ObjKind::kPlane, ObjKind::kPlaneLayerObj, 0};
// Vias are included because a flipped via needs a mirrored padstack too; the spare list in
// WriteVias takes pads alone and uses the next list.
constexpr int32_t kFreePadKinds[] = {ObjKind::kPad, ObjKind::kVia, 0};
constexpr int32_t kFreePads[] = {ObjKind::kPad, 0};
constexpr int32_t kKeepoutKinds[] = {ObjKind::kLineKeepout, ObjKind::kPolyKeepout, 0};
constexpr int32_t kKeepoutAndTextKinds[] = {ObjKind::kLineKeepout, ObjKind::kPolyKeepout,
                                            ObjKind::kText, 0};
// The step of arcs made into segments: pi/32.
constexpr double kStructureArcStep = std::numbers::pi / 32.0;

// One line or arc of the board layer as the outline search chains it.
struct OutlinePiece {
    // Borrowed from the board layer; the search never deletes it, and AppendSegments works on
    // clones.
    const DrawObj* object;
    AppPoint first;
    AppPoint second;
};

// Ends meet when they lie less than 2 units apart in x and in y.
bool Meet(const AppPoint& a, const AppPoint& b) {
    // The subtraction runs in 64 bits, since two 32-bit coordinates at opposite ends of the range
    // differ by more than an int32_t holds. Ends 1 unit apart meet, ends 2 apart do not.
    return std::llabs(int64_t{a.x} - b.x) < 2 && std::llabs(int64_t{a.y} - b.y) < 2;
}

// The pieces by the cells of their ends (2 units square), so that the pieces an end meets
// are found among its own and the eight cells around it.
class EndIndex {
public:
    // The index keeps a reference to the list and positions into it, so the list must be complete
    // before this runs and must outlive the index.
    explicit EndIndex(const std::vector<OutlinePiece>& pieces) : pieces_(pieces) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            Add(pieces[i].first, i);
            // A piece with both ends in one cell is entered there once; a second entry would just
            // be tested again.
            if (CellOf(pieces[i].second) != CellOf(pieces[i].first)) {
                Add(pieces[i].second, i);
            }
        }
    }

    // The first remaining piece, in list order, with an end that meets the point.
    size_t FirstMeeting(const AppPoint& point, const std::vector<bool>& used) const {
        // The list's size stands for "none found"; BuildBoardOutline ends a chain on it.
        size_t best = pieces_.size();
        const auto [cx, cy] = CellOf(point);
        // Ends that meet are at most 1 unit apart and a cell is 2 wide, so they lie in the same or
        // in neighbouring cells: offsets 3 and 4 fall in cells 1 and 2.
        for (int64_t x = cx - 1; x <= cx + 1; ++x) {
            for (int64_t y = cy - 1; y <= cy + 1; ++y) {
                const auto found = cells_.find(Key(x, y));
                if (found == cells_.end()) {
                    continue;
                }
                for (const size_t i : found->second) {
                    // Keeping the lowest index makes the result follow list order, whatever order
                    // the cells are visited in. Sharing a cell is not enough, so Meet still
                    // decides.
                    if (i < best && !used[i] &&
                        (Meet(pieces_[i].first, point) || Meet(pieces_[i].second, point))) {
                        best = i;
                    }
                }
            }
        }
        return best;
    }

private:
    static std::pair<int64_t, int64_t> CellOf(const AppPoint& p) {
        // Taking off INT32_MIN makes the offset 0 or more, so the shift rounds the same way across
        // the whole range and cell numbers fit in 31 bits.
        return {(int64_t{p.x} - INT32_MIN) >> 1, (int64_t{p.y} - INT32_MIN) >> 1};
    }
    static uint64_t Key(int64_t x, int64_t y) {
        // Cell numbers of real ends fit in 32 bits, so x in the upper half and y in the lower give
        // distinct keys: cell (1, 2) becomes 0x100000002.
        return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint64_t>(y);
    }
    void Add(const AppPoint& p, size_t i) {
        const auto [x, y] = CellOf(p);
        cells_[Key(x, y)].push_back(i);
    }

    const std::vector<OutlinePiece>& pieces_;
    std::unordered_map<uint64_t, std::vector<size_t>> cells_;
};

void Extend(AppRect& rect, const AppRect& other) {
    rect.left = std::min(rect.left, other.left);
    rect.bottom = std::min(rect.bottom, other.bottom);
    rect.right = std::max(rect.right, other.right);
    rect.top = std::max(rect.top, other.top);
}

int64_t WidthOf(const AppRect& rect) {
    // A rectangle across the full coordinate range is wider than an int32_t can hold, hence the
    // 64-bit result here and in HeightOf.
    return int64_t{rect.right} - rect.left;
}

int64_t HeightOf(const AppRect& rect) {
    return int64_t{rect.top} - rect.bottom;
}

// The chain's objects as line segments, in chain order: lines copied, arcs cut at pi/32.
void AppendSegments(const DrawObj& object, std::vector<Line*>& segments) {
    // The kind is tested besides the cast because line keepouts are Line objects as well and have
    // no place in an outline.
    if (const Line* line = object.AsLine(); line != nullptr && object.GetKind() == ObjKind::kLine) {
        // The caller owns the segments, clones and new lines alike; BuildBoardOutline deletes them
        // once the polygon is made.
        segments.push_back(static_cast<Line*>(line->Clone()));
        return;
    }
    if (object.GetKind() != ObjKind::kArc) {
        ZASSERT_FAILED();
        return;
    }
    const auto& arc = static_cast<const MorvelArc&>(object);
    AppPoly points;
    if (!arc.AppendToPolygon(points, kStructureArcStep)) {
        return;
    }
    for (int32_t i = 1; i < points.GetCount(); ++i) {
        // Equal neighbours are skipped so that no segment of zero length gets into the chain.
        if (points[i - 1] != points[i]) {
            segments.push_back(Line::LineFromPoints(points[i - 1], points[i], arc.GetWidth(),
                                                    Line::kPenContinuous));
        }
    }
}

}  // namespace

// Looks for closed chains among the board layer's lines and arcs, keeps the largest and turns it
// into outline_. The old outline is cleared first, so a false return leaves an empty one rather
// than a stale one.
bool DSNExporter::BuildBoardOutline() {
    outline_.Clear();
    const PcbLayer* board = layers_ != nullptr ? layers_->GetPcbLayer(PcbLayerMgr::kBoard) : nullptr;
    std::vector<OutlinePiece> pieces;
    for (const DrawObj* obj : LayerObjects(board, kOutlineKinds)) {
        OutlinePiece piece{obj, {}, {}};
        if (SegmentEnds(*obj, piece.first, piece.second)) {
            pieces.push_back(piece);
        }
    }
    const EndIndex ends(pieces);
    std::vector<bool> used(pieces.size(), false);
    std::vector<size_t> best;
    AppRect bestRect;
    size_t last = pieces.size();
    while (true) {
        // Pieces are not released once used, so last only moves down and the search for new starts
        // passes over the list once in total.
        while (last > 0 && used[last - 1]) {
            --last;
        }
        if (last == 0) {
            break;
        }
        // A chain grows from the last remaining piece, each time by the first remaining
        // piece in list order that meets its free end.
        const size_t start = last - 1;
        // The start is marked before the search, or FirstMeeting could return it as its own
        // successor.
        used[start] = true;
        std::vector<size_t> chain{start};
        AppRect rect = pieces[start].object->GetBounds();
        // The chain grows from this end alone; the start's other end waits to be reached again.
        AppPoint freeEnd = pieces[start].first;
        for (size_t next = ends.FirstMeeting(freeEnd, used); next < pieces.size();
             next = ends.FirstMeeting(freeEnd, used)) {
            used[next] = true;
            chain.push_back(next);
            Extend(rect, pieces[next].object->GetBounds());
            // The chain goes on from the far end of the piece just added. With the free end at (0,
            // 0) and a piece from (0, 1) to (100, 0), the first end meets it and the free end
            // moves to (100, 0).
            freeEnd = Meet(pieces[next].first, freeEnd) ? pieces[next].second : pieces[next].first;
        }
        const bool closed = Meet(freeEnd, pieces[start].first) || Meet(freeEnd, pieces[start].second);
        // A later chain has to be both wider and taller to replace the best one. Against a best of
        // 100 by 50, a chain of 120 by 40 loses and one of 120 by 60 wins; of equal chains the one
        // found first stays.
        if (closed && (bestRect.IsZero() || (WidthOf(rect) > WidthOf(bestRect) &&
                                             HeightOf(rect) > HeightOf(bestRect)))) {
            best = std::move(chain);
            bestRect = rect;
        }
    }
    std::vector<Line*> segments;
    for (const size_t i : best) {
        AppendSegments(*pieces[i].object, segments);
    }
    bool closed = false;
    // Fewer than three straight segments enclose no area. A circle drawn as one arc can still
    // pass, because AppendSegments has cut it into many.
    if (segments.size() >= 3) {
        AppPoly polygon;
        closed = ChainLinesToPolygon(segments, 2, polygon) && polygon.GetCount() >= 3;
        if (closed) {
            outline_ = polygon;
            // WriteBoundary sizes its rectangle from the stored bounds, so they have to be brought
            // up to date with the new points.
            outline_.UpdateBounds();
        }
    }
    // This runs whether or not the chain closed, since the segments belong to this method in both
    // cases.
    for (Line* segment : segments) {
        delete segment;
    }
    return closed;
}

// Has to run before WriteVias, which asks IsFlipped whether a via style needs its mirrored name as
// well.
void DSNExporter::CollectFlippedStyles() {
    const PcbLayer* multi = layers_ != nullptr ? layers_->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    for (const DrawObj* obj : LayerObjects(multi, kFreePadKinds)) {
        const auto& padVia = static_cast<const PadVia&>(*obj);
        if (padVia.GetFlipped() != 0) {
            AddFlipped(padVia.GetStyle());
        }
    }
}

// Styles are told apart by address, so many flipped pads of one style add it once. Pads without a
// style are passed over.
void DSNExporter::AddFlipped(const PadViaStyle* style) {
    if (style != nullptr && !IsFlipped(style)) {
        flipped_.push_back(style);
    }
}

bool DSNExporter::IsFlipped(const PadViaStyle* style) const {
    return std::find(flipped_.begin(), flipped_.end(), style) != flipped_.end();
}

// The outline must have been built by now, since both boundaries and the remainder of split plane
// layers are taken from it. The general clearance comes first, ahead of the rules of single
// layers.
void DSNExporter::WriteStructure() {
    Log("# Writing DSN file Structure section.");
    out_.Begin("(structure ");
    out_.Line("(rule (clearance 0.3048))");
    WriteTestPointRules(design_.GetAttrMgr(), "", "");
    WriteBoundary();
    WriteLayers();
    WriteKeepouts();
    WriteGrids();
    WriteVias();
    out_.End();
}

// The prefix and suffix go around each rule line, so that a caller can wrap the same rules in a
// scope of its own; the structure section passes empty ones.
void DSNExporter::WriteTestPointRules(const AttrMgr* list, const std::string& prefix,
                                      const std::string& suffix) {
    std::string text;
    if (DSNRuleReader::ReadStringAttr(list, 14547, text)) {
        // Three of the accepted texts allow pins and "VIAONLY" forbids them. Another text matches
        // nothing and writes no rule.
        for (const char* allowing : {"ANY", "PADORVIA", "PADONLY"}) {
            if (StrCompareNoCase(text.c_str(), allowing) == 0) {
                out_.Line(prefix + "(rule (testpoint (pin_allow on)))" + suffix);
            }
        }
        if (StrCompareNoCase(text.c_str(), "VIAONLY") == 0) {
            out_.Line(prefix + "(rule (testpoint (pin_allow off)))" + suffix);
        }
    }
    bool insert = false;
    // The switch is written in either state once the attribute exists; without it the file says
    // nothing about inserting.
    if (DSNRuleReader::ReadBoolAttr(list, 14543, insert)) {
        out_.Line(prefix + (insert ? "(rule (testpoint (insert on)))" : "(rule (testpoint (insert off)))") +
                  suffix);
    }
    if (DSNRuleReader::ReadStringAttr(list, 14544, text)) {
        const struct {
            const char* value;
            const char* side;
        } sides[] = {{"TOP", "front"}, {"BOTTOM", "back"}, {"BOTH", "both"}};
        for (const auto& entry : sides) {
            if (StrCompareNoCase(text.c_str(), entry.value) == 0) {
                out_.Line(prefix + "(rule (testpoint (side " + entry.side + ")))" + suffix);
            }
        }
    }
}

void DSNExporter::WriteBoundary() {
    Log("# Writing DSN file Structure section Boundaries.");
    const AppRect& box = outline_.GetBounds();
    // The margin is 5 percent of the longer side and goes on all four sides. A board of 100 by 60
    // mm is 10000000 by 6000000 units, so m is 500000 and the rectangle grows by 5 mm each way.
    const double grow = std::max(0.05 * static_cast<double>(WidthOf(box)),
                                 0.05 * static_cast<double>(HeightOf(box)));
    const int64_t m = static_cast<int64_t>(std::round(grow));
    out_.Begin("(boundary");
    // m is 64 bits wide, so the sums cannot overflow for a board near the edge of the coordinate
    // range.
    out_.Line("(rect pcb " + DSNOutput::Length(box.left - m) + " " +
              DSNOutput::Length(box.bottom - m) + " " + DSNOutput::Length(box.right + m) + " " +
              DSNOutput::Length(box.top + m) + ")");
    out_.End();
    out_.Begin("(boundary");
    // The path has to return to its start, hence the closed flag, which repeats the first vertex.
    // The plane and keepout blocks below leave it out.
    out_.PointBlock("(path signal 0", outline_, true);
    float clearance = 0.0F;
    if (DSNRuleReader::ReadLengthAttr(design_.GetAttrMgr(), 14708, clearance)) {
        out_.Line("(rule (clearance " + FormatMm(clearance) + "))");
    }
    out_.End();
}

void DSNExporter::WriteLayers() {
    Log("# Writing DSN file Structure section Layers.");
    if (layers_ == nullptr) {
        return;
    }
    // Positions count from 1, and walking them rather than the layer list puts the layers into the
    // file in stack order.
    for (int32_t position = 1; position <= layers_->GetMaxPosition(); ++position) {
        const PcbLayer* layer = layers_->LayerAtPosition(position);
        if (layer == nullptr) {
            // A hole in the stack: nothing to describe there.
            ZASSERT_FAILED();
            continue;
        }
        if (layer->GetType() == PcbLayer::kSignal || layer->GetType() == PcbLayer::kPlane) {
            WriteLayer(*layer);
        }
    }
}

// Names are quoted once per net and kept by index. The reference points into that store, and a
// later call with a higher index may grow it and move the strings, so use the result before asking
// for another net.
const std::string& DSNExporter::NetName(int32_t netIndex) {
    static const std::string none;
    if (netIndex <= 0 || design_.netMgr == nullptr) {
        return none;
    }
    const auto slot = static_cast<size_t>(netIndex);
    // Both lists grow together to just hold the index: with 5 slots, net 7 makes them 8 long.
    if (slot >= netNamed_.size()) {
        netNamed_.resize(slot + 1, false);
        netNames_.resize(slot + 1);
    }
    // A flag of its own, rather than a test for an empty name, keeps a net that was not found from
    // being looked up again and again.
    if (!netNamed_[slot]) {
        const Net* net = design_.netMgr->GetNet(netIndex);
        netNames_[slot] = net != nullptr ? QuoteName(net->GetNameString()) : std::string();
        netNamed_[slot] = true;
    }
    return netNames_[slot];
}

void DSNExporter::WriteLayer(const PcbLayer& layer) {
    const std::string name = QuoteName(layer.GetNameString());
    out_.Begin("(layer " + name);
    if (layer.IsSignal()) {
        out_.Line("(type signal)");
        // A disabled signal layer is still listed, but its direction is off whatever its bias
        // says. An enabled one with a bias other than 1 or 2 gets no direction line.
        if (!layer.IsEnabled()) {
            out_.Line("(direction off)");
        } else if (layer.GetBias() == 1) {
            out_.Line("(direction horizontal)");
        } else if (layer.GetBias() == 2) {
            out_.Line("(direction vertical)");
        }
    } else {
        out_.Line("(type power)");
        std::vector<int32_t> nets;
        // The layer's own net comes first, then the nets of its planes in object order. The search
        // below keeps a net from being listed twice, for instance when several planes share it.
        if (layer.GetPlaneNet() > 0) {
            nets.push_back(layer.GetPlaneNet());
        }
        for (const DrawObj* plane : LayerObjects(&layer, kPlaneKinds)) {
            const int32_t net = plane->GetNetIndex();
            if (net >= 1 && std::find(nets.begin(), nets.end(), net) == nets.end()) {
                nets.push_back(net);
            }
        }
        if (!nets.empty()) {
            out_.Text("(use_net");
            bool broken = false;
            for (const int32_t net : nets) {
                out_.Text(" " + NetName(net));
                // Long lists are broken by hand once a name ends past column 72, and the next
                // names start after eight blanks. After a break the closing parenthesis goes on a
                // line of its own.
                if (out_.Column() > 72) {
                    out_.Text("\n        ");
                    broken = true;
                }
            }
            out_.Text(broken ? "\n)\n" : ")\n");
        }
    }
    float width = 0.0F;
    if (DSNRuleReader::ReadLengthAttr(&layer.GetRules(), 14652, width)) {
        out_.Line("(rule (width " + FormatMm(width) + "))");
    }
    // The layer's rules go in as the list, for the overrides, and the layer itself for the base
    // values, so both sources count.
    const DSNClearanceSet clearances = rules_.ReadClearanceSet(&layer.GetRules(), &layer);
    const bool allEqual = std::all_of(clearances.begin(), clearances.end(),
                                      [&](float c) { return c == clearances[0]; });
    // Ten equal values shrink to one line without a type. This covers the case of no clearance at
    // all, which is written as one zero clearance.
    if (allEqual) {
        out_.Line("(rule (clearance " + FormatMm(clearances[0]) + "))");
    } else {
        for (int32_t i = 0; i < kDSNClearanceCount; ++i) {
            out_.Line("(rule (clearance " + FormatMm(clearances[static_cast<size_t>(i)]) +
                      " (type " + kDSNClearanceNames[static_cast<size_t>(i)] + ")))");
        }
    }
    out_.End();
    // Planes are blocks beside the layer and not inside it, so they wait until the layer's block
    // is closed.
    if (layer.IsPlane()) {
        WritePlanes(layer);
    }
}

void DSNExporter::WritePlanes(const PcbLayer& layer) {
    const std::string name = QuoteName(layer.GetNameString());
    bool written = false;
    for (const DrawObj* obj : LayerObjects(&layer, kPlaneKinds)) {
        // A plane without a net has nothing to connect to and is left out; it does not count as
        // written either.
        if (obj->GetNetIndex() < 1) {
            continue;
        }
        const auto& plane = static_cast<const Plane&>(*obj);
        out_.Begin("(plane " + NetName(plane.GetNetIndex()));
        out_.PointBlock("(polygon " + name + " " + DSNOutput::Length(plane.GetLineWidth()), plane.GetPolygonRef());
        out_.End();
        written = true;
    }
    // The remainder is written only after at least one plane of the layer. Without any, the
    // use_net line from WriteLayer is what names the net.
    if (written && layer.GetPlaneNet() > 0) {
        // The rest of the layer, inside the board outline, belongs to the layer's own net.
        out_.Begin("(plane " + NetName(layer.GetPlaneNet()));
        out_.PointBlock("(polygon " + name + " " + FormatShort(1.0), outline_);
        out_.End();
    }
}

void DSNExporter::WriteKeepouts() {
    Log("# Writing DSN file Structure section Keepouts.");
    if (layers_ == nullptr) {
        return;
    }
    // This and the Raise at the end must stay paired, or the sections after this one would be
    // written at the wrong margin.
    out_.Raise(1);
    // Keepouts of the multi-layer go out under the word "signal" in place of a layer name, and
    // texts there are ignored.
    WriteLayerKeepouts(*layers_->GetPcbLayer(PcbLayerMgr::kMultiLayer), "signal", false);
    for (const Layer* base : layers_->GetLayers()) {
        const auto& layer = static_cast<const PcbLayer&>(*base);
        if (layer.GetType() == PcbLayer::kSignal || layer.GetType() == PcbLayer::kPlane) {
            WriteLayerKeepouts(layer, QuoteName(layer.GetNameString()), true);
        }
    }
    out_.Raise(-1);
}

namespace {

// What a text keeps the router out of: its box as drawn upright, turned with the text.
AppPoly TextKeepout(const MorvelText& text) {
    AppPoly polygon;
    // Brings negative and oversized angles into 0 to 3599: -900 becomes 2700, 4500 becomes 900.
    const int32_t rotation = ((text.GetRotation() % 3600) + 3600) % 3600;
    // At right angles the box of the turned text fits it as it is. At other angles the upright box
    // has to be turned, because a box along the axes around slanted text would be too large.
    if (rotation % 900 == 0) {
        text.GetBounds().ToPolygon(text.GetLocation(), 0, polygon);
        return polygon;
    }
    std::unique_ptr<MorvelText> copy(static_cast<MorvelText*>(text.Clone()));
    if (copy == nullptr) {
        return polygon;
    }
    // The copy is set upright and unflipped to get the plain box; the original stays untouched.
    // Its bounds have to be updated before they are read.
    copy->SetRotation(0);
    if (copy->GetFlipped() != 0) {
        copy->Flip(nullptr, 0);
    }
    copy->UpdateBounds();
    copy->GetBounds().ToPolygon(copy->GetLocation(), 0, polygon);
    const AppPoint anchor = text.GetLocation();
    if (text.GetFlipped() != 0) {
        // Mirroring reverses the sense of rotation, so the flipped box turns by the complement: a
        // text at 450 is mirrored about its anchor and then turned by 3150.
        polygon.MirrorAboutX(anchor);
        polygon.Rotate(anchor, 3600 - rotation);
    } else {
        polygon.Rotate(anchor, rotation);
    }
    return polygon;
}

}  // namespace

void DSNExporter::WriteLayerKeepouts(const PcbLayer& layer, const std::string& layerName,
                                     bool texts) {
    std::vector<const Line*> lines;
    auto writePolygon = [&](const AppPoly& polygon) {
        out_.Begin("(keepout");
        out_.PointBlock("(polygon " + layerName + " " + FormatShort(0.0), polygon);
        out_.End();
    };
    // Polygons and text boxes are written as they come, while line keepouts are gathered first,
    // because joining them into paths needs the full set.
    for (const DrawObj* obj : LayerObjects(&layer, texts ? kKeepoutAndTextKinds : kKeepoutKinds)) {
        switch (obj->GetKind()) {
            case ObjKind::kPolyKeepout:
                writePolygon(static_cast<const VPolyObj&>(*obj).GetPolygonRef());
                break;
            case ObjKind::kLineKeepout:
                lines.push_back(static_cast<const Line*>(obj));
                break;
            case ObjKind::kText:
                writePolygon(TextKeepout(static_cast<const MorvelText&>(*obj)));
                break;
            default:
                ZASSERT_FAILED();
                break;
        }
    }
    // The chains take over the gathered pointers, so lines must not be used after this. The loop
    // ends because Take removes the chain it hands out.
    for (LineKeepoutChains chains(std::move(lines)); !chains.Empty();) {
        AppPoly chain;
        chains.Take(chain);
        out_.Begin("(keepout");
        out_.PointBlock("(path " + layerName + " " + FormatShort(0.0), chain);
        out_.End();
    }
}

void DSNExporter::WriteGrids() {
    Log("# Writing DSN file Structure section Grids.");
    out_.Nested("(grid via .01)");
    out_.Nested("(grid wire .01)");
    float mm = 0.254F;
    // The default of 0.254 mm stays when the design sets no width, since a failed read leaves mm
    // alone. The two reads below reuse the variable but write nothing unless they succeed.
    DSNRuleReader::ReadLengthAttr(design_.GetAttrMgr(), 14652, mm);
    out_.Nested("(rule (width " + FormatMm(mm) + "))");
    if (DSNRuleReader::ReadLengthAttr(design_.GetAttrMgr(), 14545, mm)) {
        out_.Nested("(rule (testpoint (grid " + FormatMm(mm) + ")))");
    }
    if (DSNRuleReader::ReadLengthAttr(design_.GetAttrMgr(), 14546, mm)) {
        out_.Nested("(rule (testpoint (center_center " + FormatMm(mm) + ")))");
    }
}

void DSNExporter::WriteVias() {
    Log("# Writing DSN file Structure section Vias.");
    out_.Begin("(via");
    StyleMgr& vias = design_.GetViaStyles();
    for (int32_t i = 0; i < vias.GetCount(); ++i) {
        const SetObj* member = vias.GetByIndex(static_cast<uint16_t>(i));
        // The set can hold empty places and members of other kinds; the test has to come before
        // the cast.
        if (member == nullptr || member->GetKind() != ObjKind::kViaStyle) {
            continue;
        }
        const auto& style = static_cast<const PadViaStyle&>(*member);
        const std::string name = ViaName(style);
        out_.Line(QuoteName(name));
        // A style that some via uses flipped gets a second entry. A via style "V1" that shares its
        // name with a pad style gives "CCTVIA_V1" and "flipped__CCTVIA_V1".
        if (IsFlipped(&style)) {
            out_.Line(QuoteName("flipped__" + name));
        }
    }
    std::vector<const PadViaStyle*> plain;
    std::vector<const PadViaStyle*> flipped;
    const PcbLayer* multi = layers_ != nullptr ? layers_->GetPcbLayer(PcbLayerMgr::kMultiLayer) : nullptr;
    for (const DrawObj* obj : LayerObjects(multi, kFreePads)) {
        const auto& pad = static_cast<const PadVia&>(*obj);
        // Besides leaving out pads without copper, this turns away pads without a style, so the
        // names below can be read without a null test.
        if (!HasCopperOnEnabledLayer(pad)) {
            continue;
        }
        // Plain and flipped uses are listed apart, so a style used both ways appears once in each
        // list and gets both names.
        std::vector<const PadViaStyle*>& list = pad.GetFlipped() == 0 ? plain : flipped;
        if (std::find(list.begin(), list.end(), pad.GetStyle()) == list.end()) {
            list.push_back(pad.GetStyle());
        }
    }
    out_.Begin("(spare");
    for (const PadViaStyle* style : plain) {
        // These are pad styles and keep their bare names; the prefix from ViaName belongs to vias.
        out_.Line(QuoteName(style->GetNameString()));
    }
    for (const PadViaStyle* style : flipped) {
        out_.Line(QuoteName("flipped__" + style->GetNameString()));
    }
    out_.End();
    out_.End();
}

bool DSNExporter::HasCopperOnEnabledLayer(const PadVia& pad) const {
    if (pad.GetStyle() == nullptr || layers_ == nullptr) {
        // A pad without a style is reported as a broken assumption, while a missing layer manager
        // just gives false.
        ZASSERT(pad.GetStyle() != nullptr);
        return false;
    }
    for (const Layer* base : layers_->GetLayers()) {
        const auto& layer = static_cast<const PcbLayer&>(*base);
        // One enabled copper layer with a shape is enough, so the search stops at the first.
        if (layer.IsEnabled() && !layer.IsNonSignal() && pad.HasShapeOnLayer(layer.GetNumber())) {
            return true;
        }
    }
    return false;
}
