// The plane: its record, dividing lines, drawing, outline, text form, templates and dialog.
#include "Pcb/objects/Plane.h"

#include "Pcb/dialogs/PlaneSht.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/BoardLimits.h"
#include "cmn/database/LayerMgr.h"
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

// Keeps a plane as a polygon plus one owned line per edge, and uses those lines for drawing, hit
// testing, bounds and reports. RebuildLines derives them from the polygon, so anything that
// changes its corners must rebuild them or move them alike. Setters and transformations update the
// base first and then pass the change to the lines. During a drag or move linesDirty makes each
// Draw rebuild them, and the matching end call clears it. In prototypes used for editing and
// matching, -1 means that a value is left open.
constexpr plat::Colour kPlaneWhite = 0xFFFFFF;
// No plane colour is set yet.
constexpr plat::Colour kNoPlaneColour = 0xFF000000;

}  // namespace

// The width is not checked, because EditProperties builds its prototype with -1.
Plane::Plane(int32_t width) : lineWidth(width) {
    SetKind(ObjKind::kPlane);
}

// The polygon is copied first, so the given net is the one that stays, and the lines are built
// last from the finished state.
Plane::Plane(const VPcbPolyObj& polygonObject, int32_t net, int32_t width) : lineWidth(width) {
    SetKind(ObjKind::kPlane);
    ZASSERT(net >= 0);
    ZASSERT(width >= 1);
    polygonObject.CopyTo(*this);
    SetNetIndex(net);
    RebuildLines();
}

Plane::~Plane() = default;

// The line stays owned by the plane and is destroyed by the next RebuildLines.
const Line* Plane::GetLine(int32_t i) const {
    if (i < 0 || i >= GetLineCount()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return lines[static_cast<size_t>(i)].get();
}

// --- dividing lines ---

bool Plane::RebuildLines() {
    lines.clear();
    // A polygon of n corners gives n lines, the last one closing it: three corners give 0-1, 1-2
    // and 2-0. With no corners the loop does not run, so the modulo by n is never reached.
    const int32_t n = polygon.GetCount();
    lines.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<Line> line(Line::LineFromPoints(polygon[i], polygon[(i + 1) % n], lineWidth,
                                                        Line::kPenContinuous));
        // New lines know nothing of the plane's state, so layer, dragging, highlight, selection
        // and visibility are handed to each one. Without this a rebuild would lose them.
        line->SetLayer(layer);
        line->SetDragging(dragging != 0);
        line->SetHighlightColor(GetHighlightColor(0));
        line->SetSelected(selected != 0);
        line->SetVisibility(visibility == 3 ? kShown : visibility);
        lines.push_back(std::move(line));
    }
    UpdateBounds();
    return true;
}

// Changes the existing lines in place, since the corners stay the same, and renews the bounds
// because they depend on the width.
void Plane::SetLineWidth(int32_t width) {
    ZASSERT(width >= 1);
    lineWidth = width;
    for (const auto& line : lines) {
        line->SetWidth(width);
    }
    UpdateBounds();
}

// Clones the lines so that each plane owns its own. If a clone fails the target is left with part
// of the lines and must be thrown away, as Clone does.
bool Plane::CopyPlane(Plane& target) const {
    target.lineWidth = lineWidth;
    target.lines.clear();
    for (const auto& line : lines) {
        auto* copy = dynamic_cast<Line*>(line->Clone());
        if (copy == nullptr) {
            return false;
        }
        target.lines.emplace_back(copy);
    }
    return CopyTo(target);
}

// Appends borrowed pointers without clearing the list; they are valid only until the lines are
// rebuilt.
void Plane::CollectLines(std::vector<const Line*>& out) const {
    for (const auto& line : lines) {
        out.push_back(line.get());
    }
}

bool Plane::LinesContainPoint(const AppPoint& point) const {
    for (const auto& line : lines) {
        if (line->ContainsPoint(point)) {
            return true;
        }
    }
    return false;
}

bool Plane::IsDuplicateLine(const Line& line, int32_t index) const {
    if (index < 0 || index >= GetLineCount()) {
        ZASSERT_FAILED();
        return false;
    }
    for (int32_t i = 0; i < index; ++i) {
        if (line.IsEqual(lines[static_cast<size_t>(i)].get())) {
            return true;
        }
    }
    return false;
}

// --- records ---

bool Plane::Read(FileObj* stream) {
    // The width has a record of its own ahead of the polygon's, and values outside 0 to
    // kMaxBoardLength fail the read.
    if (!IsOwnRecord(stream, kRecordType) || !stream->GetInt32(&lineWidth) || lineWidth < 0 ||
        lineWidth > kMaxBoardLength) {
        return false;
    }
    linesDirty = 0;
    // Moves on to the next record, which the base class expects to be current when it reads the
    // polygon.
    if (!stream->ReadRecord(FileObj::kAnyType) || !VPcbPolyObj::Read(stream)) {
        return false;
    }
    // The lines are not stored, so they are derived again from the polygon just read.
    RebuildLines();
    return true;
}

bool Plane::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Must keep the order Read depends on: the width record first, then the base's records.
    return stream->BeginRecord(kRecordType) && stream->PutInt32(lineWidth) && stream->EndRecord() &&
           VPcbPolyObj::Write(stream);
}

// --- comparison and templates ---

bool Plane::IsEqual(const DrawObj* other) const {
    const auto* plane = dynamic_cast<const Plane*>(other);
    if (plane == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Calls the comparison of VPolyObj directly, passing over VPcbPolyObj, and adds the line
    // width.
    return VPolyObj::IsEqual(other) && plane->lineWidth == lineWidth;
}

void Plane::SelectIfMatching(const DrawObj* prototype) {
    const auto* t = dynamic_cast<const Plane*>(prototype);
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // A value of -1 in the prototype matches everything: width -1 with net 3 passes planes of any
    // width on net 3. What remains is left to the base class.
    if ((t->lineWidth != -1 && t->lineWidth != lineWidth) ||
        (t->netIndex != -1 && t->netIndex != netIndex)) {
        return;
    }
    VPcbPolyObj::SelectIfMatching(prototype);
}

bool Plane::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kPlane) {
        return false;
    }
    const auto* t = static_cast<const Plane*>(prototype);
    // Values of -1 leave the plane's own as they are.
    if (t->lineWidth != -1) {
        ZASSERT(t->lineWidth >= 0);
        SetLineWidth(t->lineWidth);
    }
    if (t->netIndex != -1) {
        SetNetIndex(t->netIndex);
    }
    // The rebuild follows the base's changes, so that the lines pick them up.
    return VPcbPolyObj::ApplyPrototype(prototype) && RebuildLines();
}

DrawObj* Plane::EditProperties(bool several, MorvelCollection* selection, int32_t) {
    return RunModifyDialog(
        several, selection, true,
        [](VPcbPolyObj& prototype, const VPcbPolyObj& other) {
            auto& mine = static_cast<Plane&>(prototype);
            const auto& theirs = static_cast<const Plane&>(other);
            // Merges the selection into one prototype: widths of 10, 10 and 12 end as -1. Once a
            // value is -1 it stays so, because a real one never equals it.
            if (theirs.lineWidth != mine.lineWidth) {
                mine.lineWidth = -1;
            }
            if (theirs.netIndex != mine.netIndex) {
                mine.SetNetIndex(-1);
            }
        },
        [] {
            // The factory's plane starts with width and net both open.
            auto* made = new Plane(-1);
            made->SetNetIndex(-1);
            return made;
        });
}

int32_t Plane::RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                   bool selectionMode) {
    auto& plane = static_cast<Plane&>(shown);
    if (!selectionMode) {
        PlanePropertySheet sheet(&plane);
        return sheet.RunModal();
    }
    PlanePropertySheet sheet(&plane, info);
    return sheet.RunModal();
}

APopupMenu* Plane::GetPopupMenu() {
    DrawObjShellHooks* shell = GetDrawObjShellHooks();
    return shell != nullptr ? shell->CreateObjectMenu(kLineArcMenuIds) : nullptr;
}

DrawObj* Plane::Clone() const {
    ZASSERT(GetKind() == ObjKind::kPlane);
    auto* copy = new Plane(lineWidth);
    if (!CopyPlane(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// --- state the lines follow ---

void Plane::SetSelected(bool on) {
    // The lines hold their own copy of this state. If only the base were changed, they would keep
    // drawing in the old one until the next rebuild.
    VPcbPolyObj::SetSelected(on);
    for (const auto& line : lines) {
        line->SetSelected(on);
    }
}

void Plane::SetHighlightColor(uint8_t color) {
    VPcbPolyObj::SetHighlightColor(color);
    for (const auto& line : lines) {
        line->SetHighlightColor(color);
    }
}

void Plane::SetDragging(bool on) {
    VPcbPolyObj::SetDragging(on);
    for (const auto& line : lines) {
        line->SetDragging(on);
    }
}

void Plane::SetLayer(int16_t number) {
    VPcbPolyObj::SetLayer(number);
    for (const auto& line : lines) {
        line->SetLayer(number);
    }
}

// --- geometry ---

void Plane::UpdateBounds() {
    // The bounds cover the lines, not the bare polygon, so the line width counts. The first line
    // replaces the default rectangle instead of being merged with it; a plane without lines keeps
    // the default.
    bounds = AppRect();
    bool first = true;
    for (const auto& line : lines) {
        line->UpdateBounds();
        if (first) {
            bounds = line->GetBounds();
            first = false;
        } else {
            bounds.Union(line->GetBounds());
        }
    }
}

bool Plane::GetOutline(AppPoly& out, int32_t distance, int32_t onLayer, int32_t style) const {
    // Half the line width is added because the lines straddle the polygon's edge, and 1 more makes
    // up for the dropped half of an odd width. Distance 100 and width 25 give 100 + 12 + 1 = 113.
    const int64_t grown = int64_t{distance} + lineWidth / 2 + 1;
    return VPolyObj::GetOutline(out, Clamp32(grown), onLayer, style);
}

bool Plane::HitTestRect(const AppRect& rect) const {
    if (VPolyObj::HitTestRect(rect)) {
        return true;
    }
    // The lines reach past the polygon by half their width, so a rectangle can touch one while
    // missing the polygon.
    for (const auto& line : lines) {
        if (line->HitTestRect(rect)) {
            return true;
        }
    }
    return false;
}

bool Plane::ContainsPoint(const AppPoint& point) const {
    return VPolyObj::ContainsPoint(point) || LinesContainPoint(point);
}

bool Plane::Translate(const AppPoint& offset, int32_t flag) {
    // If the base refuses, the lines are not moved either, so the two stay together. The rotations
    // and the flip follow the same rule.
    if (!VPcbPolyObj::Translate(offset, flag)) {
        return false;
    }
    for (const auto& line : lines) {
        line->Translate(offset, flag);
    }
    UpdateBounds();
    return true;
}

bool Plane::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (!VPcbPolyObj::Rotate(angle, centre, flag)) {
        return false;
    }
    for (const auto& line : lines) {
        line->Rotate(angle, centre, flag);
    }
    UpdateBounds();
    return true;
}

bool Plane::Rotate90(const AppPoint* centre, int32_t flag) {
    if (!VPcbPolyObj::Rotate90(centre, flag)) {
        return false;
    }
    for (const auto& line : lines) {
        line->Rotate90(centre, flag);
    }
    UpdateBounds();
    return true;
}

bool Plane::Flip(const AppPoint* centre, int32_t flag) {
    if (!VPcbPolyObj::Flip(centre, flag)) {
        return false;
    }
    for (const auto& line : lines) {
        line->Flip(centre, flag);
    }
    UpdateBounds();
    return true;
}

// --- placing and editing: the lines follow at every drawing meanwhile ---

bool Plane::BeginDrag(const AppPoint& point) {
    // Set before the base call, so that any drawing during the drag already rebuilds the lines
    // from the changing polygon.
    linesDirty = 1;
    return VPcbPolyObj::BeginDrag(point);
}

bool Plane::EndDrag(const AppPoint& point) {
    bool placed = VPcbPolyObj::EndDrag(point);
    // The rebuild happens only for an accepted placement, but the flag is cleared either way.
    if (placed) {
        placed = RebuildLines();
    }
    linesDirty = 0;
    return placed;
}

bool Plane::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    linesDirty = 1;
    return VPcbPolyObj::BeginMove(point, offset, rect);
}

bool Plane::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    // The rebuild runs even when the base answers false, so the lines match whatever polygon the
    // move left behind. The result is true only if both succeeded.
    const bool kept = VPcbPolyObj::EndMove(point, offset, rect);
    const bool rebuilt = RebuildLines();
    linesDirty = 0;
    return rebuilt && kept;
}

// --- drawing ---

bool Plane::LineColour(plat::Colour& out) const {
    // The first state that applies wins: selected, highlighted, fixed if those are shown, then the
    // net. False leaves the colour untouched, and Draw then lets each line use its own.
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (display == nullptr) {
        return false;
    }
    if (selected != 0) {
        out = display->SelectionColor();
    } else if (highlight != 0) {
        out = display->PaletteColor(highlight);
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        out = display->FixedColor();
    } else if (netIndex > 0) {
        const APort* port = CurrentPort;
        plat::Colour own = 0;
        // A net's own display colour is used only in a window; on other ports the plane colour of
        // the net applies.
        if (port != nullptr && port->kind == APort::kKindWindow &&
            display->GetNetColor(netIndex, own)) {
            out = own;
        } else {
            out = GetBoardNetHooks().GetPlaneColor(netIndex);
            if (out == kNoPlaneColour) {
                ZASSERT_FAILED();
                out = kUnsetPlaneColour;
            }
        }
    } else {
        return false;
    }
    return true;
}

void Plane::Draw(int32_t plain, int32_t color) {
    if (linesDirty != 0) {
        RebuildLines();
    }
    plat::Colour colour = static_cast<plat::Colour>(color);
    // A plain drawing takes the caller's colour and skips the lookup entirely; otherwise
    // LineColour may replace it.
    const bool coloured = plain != 0 || LineColour(colour);
    for (int32_t i = 0; i < GetLineCount(); ++i) {
        Line& line = *lines[static_cast<size_t>(i)];
        // Equal lines are drawn once during a drag. In exclusive-or mode, which the fillet marks
        // use then, a second pass over the same pixels would cancel the first. Erase skips the
        // same lines, so the two stay paired.
        if (dragging != 0 && IsDuplicateLine(line, i)) {
            continue;
        }
        if (coloured) {
            line.Draw(1, static_cast<int32_t>(colour));
        } else {
            line.Draw(0, 0);
        }
    }
    // Gets the colour as passed in, because the marks apply the selection, highlight and fixed
    // colours themselves.
    DrawFilletMarksColored(static_cast<plat::Colour>(color));
    ShowHandles();
}

void Plane::Erase() {
    if (dragging == 0) {
        HideHandles();
    }
    for (int32_t i = 0; i < GetLineCount(); ++i) {
        Line& line = *lines[static_cast<size_t>(i)];
        if (dragging != 0 && IsDuplicateLine(line, i)) {
            continue;
        }
        line.Erase();
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    DrawFilletMarksColored(display != nullptr ? display->BackgroundColor() : 0);
}

void Plane::Redraw() {
    for (const auto& line : lines) {
        line->Redraw();
    }
}

void Plane::DrawFilletMarksColored(plat::Colour colour) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || display == nullptr) {
        ZASSERT(port != nullptr);
        return;
    }
    int32_t penStyle = 0;
    int32_t penWidth = 0;
    plat::Colour penColour = 0;
    // The pen and raster mode are shared with whatever draws next on this port, so they are saved
    // here and put back after the marks.
    port->GetCurrentPen(&penStyle, &penWidth, &penColour);
    const int32_t savedRop = port->rop;
    plat::Colour c = colour;
    if (dragging != 0) {
        // Exclusive-or with white inverts the pixels, so drawing the marks again at the same place
        // restores what was there.
        port->SetRop(APort::kRopXor);
        c = kPlaneWhite;
    } else if (selected != 0) {
        c = display->SelectionColor();
    } else if (highlight != 0) {
        c = display->PaletteColor(highlight);
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        c = display->FixedColor();
    }
    port->SelectPen(APort::kPenSolid, 1, c);
    DrawFilletMarks();
    port->SelectPen(penStyle, penWidth, penColour);
    port->SetRop(savedRop);
}

// --- outputs ---

bool Plane::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName, bool plain,
                        int32_t fixedWidth) {
    // Reports the plane as its separate edge lines and stops at the first failure; a plane without
    // lines writes nothing and succeeds.
    for (const auto& line : lines) {
        if (!line->WriteReport(writer, unit, layerName, plain, fixedWidth)) {
            return false;
        }
    }
    return true;
}

bool Plane::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    char width[60];
    // The chain stops at the first failed write. The indent raised by 2 here is taken back at the
    // end, once the polygon part and the net have been written.
    if (!WriteAsciiKeyword(writer, kw::kPlaneObj) || !writer->WriteText("\n") ||
        !writer->AdjustIndent(2) || !WriteAsciiKeyword(writer, kw::kWidth) ||
        UnitsToDesignText(lineWidth, width, sizeof width, true, false) == nullptr ||
        !writer->WriteText(width) || !writer->WriteText(")\n") ||
        !VPcbPolyObj::WriteAscii(writer, origin)) {
        return false;
    }
    // A plane without a net leaves the clause out.
    if (netIndex > 0 && (!WriteNetNameRef(writer, netIndex, 119) || !writer->WriteText(")\n"))) {
        return false;
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
