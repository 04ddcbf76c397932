// Pour islands: contents, fill lines, bounds and hit tests, drawing, the connectivity test,
// the record group and the text form.
#define ZASSERT_SOURCE "Pcb/CuPourIs"
#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/pours/PourRects.h"

#include <algorithm>

#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPour.h"
#include "cmn/database/DrawObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Builds and keeps one filled piece of a pour, turning its polygons into hatch lines, pixels,
// records and text. The outline and the cutouts, wound in opposite directions, are registered by
// address with one generator, so adding, removing or copying cutouts has to keep that generator in
// step. ForEachHatch sets the generator from the owner before each use, and both BuildFillLines
// and drawing go through it. Spokes lie outside the hatch: they widen the bounds, are drawn as
// separate lines and give Touches a second way to find a connection. Without an owner there is no
// hatch, no drawing and no reading.
constexpr plat::Colour kIslandWhite = 0xFFFFFF;
// The layer colour entry of polygons.
constexpr int32_t kIslandColourEntry = 3;

// Edges count as overlap, so boxes that only share a side still pass: right 100 against left 100
// is true. Touches relies on this, because copper that just meets must reach its exact test.
bool BoxesOverlap(const GenRect& a, const GenRect& b) {
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

}  // namespace

// The kind is set before UpdateBounds can run, and the winding is fixed before the generator takes
// the polygon. With a null owner the bounds are left alone, since they depend on the owner's line
// width.
CopperPourIsland::CopperPourIsland(CopperPour* pour, const AppPoly& outline) : owner(pour) {
    SetKind(ObjKind::kCopperPourIsland);
    polygon = outline;
    polygon.MakeCounterClockwise();
    MakeGenerator();
    if (owner != nullptr) {
        UpdateBounds();
    }
}

// No generator exists yet. Read makes one, and CopyFrom makes one if its source has one; until
// then ForEachHatch does nothing.
CopperPourIsland::CopperPourIsland(CopperPour* pour) : owner(pour) {
    SetKind(ObjKind::kCopperPourIsland);
}

CopperPourIsland::~CopperPourIsland() = default;

// Cutouts carry their own owner pointer, so it has to change along with this one. The generator
// needs no rebuild, because ForEachHatch reads width and spacing from the current owner each time.
void CopperPourIsland::SetOwner(CopperPour* pour) {
    owner = pour;
    for (auto& cutout : cutouts) {
        cutout->owner = pour;
    }
}

// Neighbouring solid lines overlap by about a quarter of their width: width 10 gives 10 - 2 = 8.
// Widths below 4 lose nothing in the integer division, and width 0 still gives 1, so the hatch
// step is never zero.
int32_t CopperPourIsland::SolidSpacing(int32_t lineWidth) {
    return std::max(1, lineWidth - lineWidth / 4);
}

// Replaces the generator and registers the outline plus the cutouts held at this moment; AddCutout
// registers later ones. The values of 10 only stand in for a null owner, and ForEachHatch
// generates nothing in that case.
void CopperPourIsland::MakeGenerator() {
    const int32_t spacing = owner != nullptr ? owner->GetLineSpacing() : 10;
    const int32_t width = owner != nullptr ? owner->GetLineWidth() : 10;
    generator = std::make_unique<FillPoly>(spacing, width, int16_t{0});
    generator->AddPolygon(&polygon);
    for (auto& cutout : cutouts) {
        generator->AddPolygon(&cutout->polygon);
    }
}

// --- contents ---

bool CopperPourIsland::AddCutout(std::unique_ptr<CopperPourIsland> cutout) {
    if (cutout == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Whatever the polygon was before, it becomes a plain hole here. Its own generator is dropped
    // because only the enclosing island hatches, and the bounds come after the owner is set
    // because they include half the owner's line width.
    cutout->SetKind(ObjKind::kPoly);
    cutout->netIndex = 0;
    cutout->polygon.MakeClockwise();
    cutout->owner = owner;
    cutout->layer = layer;
    cutout->generator.reset();
    cutout->UpdateBounds();
    // The address stays valid after the push_back below: moving the unique_ptr, or growing the
    // vector, does not move the island it points to.
    if (generator != nullptr) {
        generator->AddPolygon(&cutout->polygon);
    }
    cutouts.push_back(std::move(cutout));
    return true;
}

std::unique_ptr<CopperPourIsland> CopperPourIsland::RemoveCutout(const CopperPourIsland* cutout) {
    const auto it = std::find_if(cutouts.begin(), cutouts.end(),
                                 [cutout](const auto& held) { return held.get() == cutout; });
    if (it == cutouts.end()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // The generator knows the cutout by address, so it must let go before the caller receives the
    // object and may delete it.
    if (generator != nullptr) {
        generator->RemovePolygon(&(*it)->polygon);
    }
    // Spokes starting in this hole belong to a pad or via that the hole surrounded. They are
    // dropped while the iterator still owns the polygon, since the move below empties it.
    spokes.erase(std::remove_if(spokes.begin(), spokes.end(),
                                [&](const ThermalSpoke& s) {
                                    return (*it)->polygon.IsInside(s.from);
                                }),
                 spokes.end());
    std::unique_ptr<CopperPourIsland> out = std::move(*it);
    cutouts.erase(it);
    return out;
}

void CopperPourIsland::AddThermalSpoke(const ThermalSpoke& spoke) {
    // The bounds do not take in the new spoke until UpdateBounds runs, and Touches rejects by
    // bounds first.
    spokes.push_back(spoke);
}

void CopperPourIsland::RemoveThermalSpoke(int32_t i) {
    if (i < 0 || i >= GetSpokeCount()) {
        ZASSERT_FAILED();
        return;
    }
    spokes.erase(spokes.begin() + i);
}

bool CopperPourIsland::IsInside(const AppPoint& point) const {
    return polygon.IsInside(point);
}

bool CopperPourIsland::CopyFrom(const CopperPourIsland& other) {
    // The owner stays this island's own, so a copy can move to another pour. On failure the island
    // is left partly filled, and Clone then deletes it.
    CopyBaseFields(other);
    SetKind(other.GetKind());
    polygon = other.polygon;
    cutouts.clear();
    generator.reset();
    // A generator cannot be shared, as it refers to the source's polygons. It is made here while
    // the cutout list is empty, so that each AddCutout below registers its hole exactly once.
    if (other.generator != nullptr && owner != nullptr) {
        MakeGenerator();
    }
    for (const auto& cutout : other.cutouts) {
        auto copy = std::make_unique<CopperPourIsland>(owner);
        if (!copy->CopyFrom(*cutout)) {
            return false;
        }
        AddCutout(std::move(copy));
    }
    spokes = other.spokes;
    return true;
}

// --- fill lines ---

template <class Fn>
void CopperPourIsland::ForEachHatch(Fn&& action) {
    if (generator == nullptr || owner == nullptr) {
        return;
    }
    const int32_t type = owner->GetPourType();
    // Width and spacing are refreshed on each call, so a changed line width, spacing or pour type
    // of the owner shows up without rebuilding the generator.
    generator->SetWidth(owner->GetLineWidth());
    generator->SetSpacing(type == CopperPour::kSolid ? SolidSpacing(owner->GetLineWidth())
                                                     : owner->GetLineSpacing());
    switch (type) {
        case CopperPour::kSolid:
        case CopperPour::kHorizontal:
            action();
            break;
        case CopperPour::kVertical:
            // Angles are in tenths of a degree. Each case must bring the generator back to zero,
            // or the next call would start from a turned hatch.
            generator->Rotate(900);
            action();
            generator->Rotate(-900);
            break;
        case CopperPour::kDiagonal:
            // The action runs at 45 and then at 135 degrees; 450 + 900 - 1350 = 0 restores the
            // start.
            generator->Rotate(450);
            action();
            generator->Rotate(900);
            action();
            generator->Rotate(-1350);
            break;
        case CopperPour::kOrthogonal:
            action();
            generator->Rotate(900);
            action();
            generator->Rotate(-900);
            break;
        default:
            ZASSERT_FAILED();
            break;
    }
}

int32_t CopperPourIsland::BuildFillLines(std::vector<BufferedFillLine>& lines) {
    // Old entries are cleared but a larger buffer from an earlier call is kept. Callers must use
    // the returned count, not the vector's size, because unused entries can follow the lines.
    lines.assign(std::max<size_t>(lines.size(), 1024), BufferedFillLine{});
    int32_t total = 0;
    std::vector<BufferedFillLine> second(1024);
    bool firstSet = true;
    ForEachHatch([&] {
        if (firstSet) {
            total = generator->Generate(FillPoly::kPositive, lines);
            firstSet = false;
            return;
        }
        const int32_t n = generator->Generate(FillPoly::kPositive, second);
        // Crossed hatches call this action twice, and the second set is appended to the first.
        // With 600 and then 500 lines the buffer is grown to at least 1100, entries 600 to 1099
        // are filled and 1100 is returned.
        lines.resize(std::max(lines.size(), static_cast<size_t>(total + n)));
        std::copy(second.begin(), second.begin() + n, lines.begin() + total);
        total += n;
    });
    return total;
}

// --- bounds and hit tests ---

void CopperPourIsland::UpdateBounds() {
    // Only a cutout polygon is expected to have no owner; its bounds are then the bare polygon
    // without any pen width.
    if (owner == nullptr) {
        ZASSERT(GetKind() == ObjKind::kPoly);
        bounds = polygon.GetBounds();
        return;
    }
    // The outline is drawn with a pen centred on it, so copper reaches half a line width beyond
    // the polygon. Spokes can reach further and are merged in with half of their own width.
    bounds = GrownRect(polygon.GetBounds(), owner->GetLineWidth() / 2);
    for (const ThermalSpoke& s : spokes) {
        GenRect r;
        r.left = std::min(s.from.x, s.to.x) - s.width / 2;
        r.right = std::max(s.from.x, s.to.x) + s.width / 2;
        r.bottom = std::min(s.from.y, s.to.y) - s.width / 2;
        r.top = std::max(s.from.y, s.to.y) + s.width / 2;
        bounds.left = std::min(bounds.left, r.left);
        bounds.bottom = std::min(bounds.bottom, r.bottom);
        bounds.right = std::max(bounds.right, r.right);
        bounds.top = std::max(bounds.top, r.top);
    }
}

bool CopperPourIsland::GetOutline(AppPoly& out, int32_t distance, int32_t layerNumber,
                                  int32_t style) const {
    // The pen's half width is added to the requested distance, so a clearance of 20 around lines
    // of width 10 gives an outline 25 away from the polygon.
    const int32_t half = owner != nullptr ? owner->GetLineWidth() / 2 : 0;
    return VPolyObj::GetOutline(out, distance + half, layerNumber, style);
}

bool CopperPourIsland::HitTestRect(const AppRect& rect) const {
    if (polygon.IntersectsRect(rect)) {
        return true;
    }
    // The polygon missed, but the rectangle may still touch the outer half of the drawn border.
    // Each edge is tested as a line of the owner's width, and the modulo joins the last vertex to
    // the first.
    const int32_t n = polygon.GetCount();
    const int32_t width = owner != nullptr ? owner->GetLineWidth() : 0;
    for (int32_t i = 0; i < n; ++i) {
        Line edge(width, Line::kPenContinuous);
        edge.SetPoints(polygon[i], polygon[(i + 1) % n], width);
        if (edge.HitTestRect(rect)) {
            return true;
        }
    }
    return false;
}

bool CopperPourIsland::ContainsPoint(const AppPoint& point) const {
    return polygon.ContainsPoint(point);
}

DrawObj* CopperPourIsland::Clone() const {
    auto* copy = new CopperPourIsland(owner);
    if (!copy->CopyFrom(*this)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// --- connectivity ---

bool CopperPourIsland::Touches(const DrawObj* other) const {
    if (other == nullptr) {
        return false;
    }
    // Islands of one pour never count as touching each other, even where their geometry meets.
    if (const auto* island = dynamic_cast<const CopperPourIsland*>(other);
        island != nullptr && island->owner == owner) {
        return false;
    }
    if (!BoxesOverlap(bounds, other->GetBounds())) {
        return false;
    }
    // The fallback for pads and vias whose copper does not reach the fill itself: a spoke starting
    // within the pad's shape on this layer still connects it. Other kinds of object get false.
    const auto padCheck = [&]() {
        const auto* pad = dynamic_cast<const PadVia*>(other);
        if (pad == nullptr) {
            return false;
        }
        return std::any_of(spokes.begin(), spokes.end(), [&](const ThermalSpoke& s) {
            return pad->ShapeContainsPoint(s.from, layer);
        });
    };
    AppPoly copper;
    if (!other->GetOutline(copper, 0, layer, 0) || copper.GetCount() == 0) {
        return padCheck();
    }
    if (!polygon.Overlaps(copper)) {
        return padCheck();
    }
    // Copper that lies wholly in a cutout does not reach the island.
    for (const auto& cutout : cutouts) {
        // The outline test above ignores holes, so copper lying inside one has passed it. Such
        // copper can connect only through a spoke; copper that crosses the hole's edge continues
        // to the true result.
        if (cutout->polygon.IsPolygonInside(copper)) {
            return padCheck();
        }
    }
    return true;
}

// --- drawing ---

void CopperPourIsland::DrawWithColour(bool useColour, plat::Colour colour) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || display == nullptr || owner == nullptr) {
        return;
    }
    const int32_t savedRop = port->rop;
    bool ropChanged = false;
    plat::Colour c = colour;
    // Order decides the colour: dragging beats selection, then highlight, then the fixed colour,
    // then the layer or net. Dimming or merging is applied afterwards. With useColour set all this
    // is skipped, and the raster mode is left as the caller set it.
    if (!useColour) {
        if (dragging != 0) {
            port->SetRop(APort::kRopXor);
            ropChanged = true;
            c = kIslandWhite;
        } else if (selected != 0) {
            c = display->SelectionColor();
        } else if (highlight != 0) {
            c = display->PaletteColor(highlight);
        } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
            c = display->FixedColor();
        } else {
            c = display->GetLayerColor(layer, kIslandColourEntry);
            plat::Colour netColour = 0;
            // The net index came from a file: only a net the board has gives its colour.
            if (port->kind == APort::kKindWindow && netIndex > 0 &&
                GetBoardNetHooks().HasNet(netIndex) && display->GetNetColor(netIndex, netColour)) {
                c = netColour;
            }
        }
        if (display->IsDimming()) {
            c = display->DimColor(c);
        } else if (display->IsMergeDrawing()) {
            port->SetRop(APort::kRopMerge);
            ropChanged = true;
        }
    }
    // Thin lines are for windows only; other ports get real widths.
    const bool thin = display->DrawsThinPourLines() && port->kind == APort::kKindWindow;
    const int32_t width = thin ? 0 : owner->GetLineWidth();
    port->SelectPen(APort::kPenSolid, width, c);
    port->DrawPolyline(polygon, true);
    for (auto& cutout : cutouts) {
        port->DrawPolyline(cutout->polygon, true);
    }
    // The fill can be hidden in a window but is always drawn on other ports. The outline's pen is
    // still selected and serves the hatch lines too.
    if (port->kind != APort::kKindWindow || display->ShowsPourFill()) {
        ForEachHatch([&] { generator->Draw(FillPoly::kPositive); });
    }
    for (const ThermalSpoke& s : spokes) {
        port->SelectPen(APort::kPenSolid, thin ? 0 : s.width, c);
        port->MoveToPoint(s.from);
        port->LineToPoint(s.to);
    }
    if (ropChanged) {
        port->SetRop(savedRop);
    }
}

void CopperPourIsland::Draw(int32_t plain, int32_t color) {
    // Only the low byte of the flag counts, so a value such as 0x100 means the normal colours.
    DrawWithColour((plain & 0xFF) != 0, static_cast<plat::Colour>(color));
}

void CopperPourIsland::Erase() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    APort* port = CurrentPort;
    if (port == nullptr || display == nullptr) {
        return;
    }
    const int32_t savedRop = port->rop;
    // A dragged island was drawn in exclusive-or mode, so drawing it again in the same white
    // restores the pixels. Otherwise it is painted over with the background colour.
    if (dragging != 0) {
        port->SetRop(APort::kRopXor);
        DrawWithColour(true, kIslandWhite);
    } else {
        port->SetRop(APort::kRopCopy);
        DrawWithColour(true, display->BackgroundColor());
    }
    port->SetRop(savedRop);
}

APopupMenu* CopperPourIsland::GetPopupMenu() {
    static const uint32_t kCommands[] = {2042, 2044, 2045, 0};
    DrawObjShellHooks* hooks = GetDrawObjShellHooks();
    return hooks != nullptr ? hooks->CreateObjectMenu(kCommands) : nullptr;
}

// --- records ---

bool CopperPourIsland::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(GetKind() == ObjKind::kCopperPourIsland || GetKind() == ObjKind::kPoly);
    // The group is an empty header record, the outline, the cutouts, a list end, the spokes and a
    // second list end. Read depends on exactly this order.
    if (!stream->BeginRecord(kRecordType) || !stream->EndRecord() || !VPolyObj::Write(stream)) {
        return false;
    }
    for (auto& cutout : cutouts) {
        // The qualified call bypasses this class's override, so a cutout is stored as a bare
        // polygon without a group header or list ends of its own.
        if (!cutout->VPolyObj::Write(stream)) {
            return false;
        }
    }
    if (!stream->WriteEndRecord()) {
        return false;
    }
    for (const ThermalSpoke& s : spokes) {
        if (!stream->BeginRecord(kSpokeRecord) || !stream->PutInt32(s.width) ||
            !stream->EndRecord() || !s.from.Write(stream) || !s.to.Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool CopperPourIsland::Read(FileObj* stream) {
    if (stream == nullptr || owner == nullptr) {
        ZASSERT(stream != nullptr);
        ZASSERT(owner != nullptr);
        return false;
    }
    // An outline of fewer than three vertices has no edge chain to scan.
    if (stream->GetRecordType() != kRecordType || !stream->ReadRecord(VPolyObj::kRecordType) ||
        !VPolyObj::Read(stream) || polygon.GetCount() < 3) {
        return false;
    }
    SetKind(ObjKind::kCopperPourIsland);
    polygon.MakeCounterClockwise();
    MakeGenerator();
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        // The first record that is not a polygon ends the cutouts, and it must be the list end.
        if (stream->GetRecordType() != VPolyObj::kRecordType) {
            break;
        }
        auto cutout = std::make_unique<CopperPourIsland>(owner);
        if (!cutout->VPolyObj::Read(stream) || cutout->polygon.GetCount() < 3) {
            return false;
        }
        AddCutout(std::move(cutout));
    }
    if (stream->GetRecordType() != FileObj::kListEnd) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() != kSpokeRecord) {
            break;
        }
        ThermalSpoke spoke;
        // A spoke record without data takes the pour's thermal width. A stored width must lie
        // between 0 and kMaxLength, which keeps the later bounds and drawing within the pour's own
        // limits.
        spoke.width = owner->GetThermalWidth();
        if (stream->HasBytesLeft() && !stream->GetInt32(&spoke.width)) {
            return false;
        }
        if (spoke.width < 0 || spoke.width > CopperPour::kMaxLength) {
            return false;
        }
        if (!stream->ReadRecord(kPointRecord) || !spoke.from.Read(stream) ||
            !stream->ReadRecord(kPointRecord) || !spoke.to.Read(stream)) {
            return false;
        }
        spokes.push_back(spoke);
    }
    if (stream->GetRecordType() != FileObj::kListEnd) {
        return false;
    }
    // Done last, because the bounds include the spokes that were just read.
    UpdateBounds();
    return true;
}

// --- text form ---

bool CopperPourIsland::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Each open indents by two and needs one matching close. The island's own open stays pending
    // until the final return, so cutouts and spokes are nested inside it.
    const auto open = [&](uint32_t keyword) {
        return WriteAsciiKeyword(writer, keyword) && writer->AdjustIndent(2) &&
               writer->WriteText("\n");
    };
    const auto close = [&]() { return writer->AdjustIndent(-2) && writer->WriteText(")\n"); };
    if (!open(kw::kIsland) || !open(kw::kIslandOutline) || !polygon.WriteVertices(writer, origin) ||
        !close()) {
        return false;
    }
    for (auto& cutout : cutouts) {
        if (!open(kw::kCutout) || !open(kw::kCutoutOutline) ||
            !cutout->polygon.WriteVertices(writer, origin) || !close() || !close()) {
            return false;
        }
    }
    for (const ThermalSpoke& s : spokes) {
        char width[64];
        UnitsToDesignText(s.width, width, sizeof width, true, false);
        // The width's bracket is closed by hand because its keyword was written without an indent;
        // the close that follows ends the thermal itself.
        if (!open(kw::kThermal) || !s.from.Report(writer, origin) || !s.to.Report(writer, origin) ||
            !WriteAsciiKeyword(writer, kw::kThermalWidth) || !writer->WriteText(width) ||
            !writer->WriteText(")\n") || !close()) {
            return false;
        }
    }
    return close();
}
