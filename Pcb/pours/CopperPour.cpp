// The copper pour: construction with its defaults, fill management, and the drawing-object
// operations that go through the fill's islands.
#define ZASSERT_SOURCE "Pcb/CuPour"
#include "Pcb/pours/CopperPour.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/PourProgress.h"
#include "Pcb/pours/PourRuleChecker.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Keeps a pour's outline and settings together with an optional image that holds the filled
// islands. Whether the image exists decides most answers: without it the pour is drawn and
// hit-tested by its outline and has no shape for others, with it the islands and their spatial
// index are asked. Setters for net, layer, selection and highlight pass the value on to the
// islands so that both levels agree. Bounds cover outline and islands, so they are recomputed when
// the fill is cleared or copied. Progress calls run in the order begin, report, end.
constexpr plat::Colour kWhite = 0xFFFFFF;
constexpr int32_t kPolygonColourEntry = 3;

}  // namespace

// The spacing starts at twice the line width, 50 mils against 25. The backoff starts at 12 mils
// and can only be raised by the current layer: a clearance of 20 mils gives 20, one of 8 mils
// leaves 12. With no board design or no current layer the 12 mils stand.
CopperPour::CopperPour(int32_t type)
    : pourType(type),
      lineWidth(MilsToUnits(25)),
      lineSpacing(MilsToUnits(25) + MilsToUnits(25)),
      backoff(MilsToUnits(12)),
      thermalWidth(MilsToUnits(15)),
      viaThermalWidth(MilsToUnits(15)) {
    SetKind(ObjKind::kCopperPour);
    // On a signal layer the backoff is at least the layer's clearance.
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    auto* current = layers != nullptr ? dynamic_cast<PcbLayer*>(layers->GetCurrentLayer()) : nullptr;
    if (current != nullptr && current->IsSignal()) {
        backoff = std::max(backoff, GetPourRuleChecker().GetLayerClearance(current->GetNumber()));
    }
}

// Takes the settings as given, without consulting the layer's clearance. Vias start with the same
// thermal type, width and spoke count as pads; SetViaThermals separates them.
CopperPour::CopperPour(int32_t type, int32_t width, int32_t spacing, int32_t backoffValue,
                       int32_t thermal, int32_t spokeWidth, int16_t spokes, int32_t smooth)
    : pourType(type),
      lineWidth(width),
      lineSpacing(spacing),
      backoff(backoffValue),
      smoothness(smooth),
      thermalType(thermal),
      thermalWidth(spokeWidth),
      thermalSpokes(spokes),
      viaThermalType(thermal),
      viaThermalWidth(spokeWidth),
      viaThermalSpokes(spokes) {
    SetKind(ObjKind::kCopperPour);
}

CopperPour::~CopperPour() {
    ClearFill();
}

void CopperPour::SetPadThermals(int32_t type, int32_t width, int16_t spokes) {
    thermalType = type;
    thermalWidth = width;
    thermalSpokes = spokes;
}

void CopperPour::SetViaThermals(int32_t type, int32_t width, int16_t spokes) {
    viaThermalType = type;
    viaThermalWidth = width;
    viaThermalSpokes = spokes;
}

// --- the fill ---

void CopperPour::ClearFill() {
    // The image has to go before UpdateBounds below, which would otherwise still widen the bounds
    // by the old islands.
    image.reset();
    incrementalOpen = 0;
    boundary.clear();
    // Clearing alone keeps the vector's capacity; this asks for the memory of a possibly long
    // record list back.
    boundary.shrink_to_fit();
    tieList.clear();
    UpdateBounds();
}

// Gives a spoke to the first island its grown rectangle hits, walking the list from the back. A
// spoke that hits no island, or comes while there is no image, is reported and dropped, and the
// rest are still handled.
void CopperPour::AttachThermalSpokes(const std::vector<ThermalSpoke>& spokeList) {
    for (auto it = spokeList.rbegin(); it != spokeList.rend(); ++it) {
        const ThermalSpoke& spoke = *it;
        // Both halves round up so that the rectangle is not too small for odd widths: a spoke of 7
        // and a line width of 10 grow it by 4 + 5 = 9 on each side.
        const int32_t grow = (spoke.width + 1) / 2 + (lineWidth + 1) / 2;
        AppRect rect(AppRect::kCorners, spoke.from.x, spoke.from.y, spoke.to.x, spoke.to.y);
        rect.left -= grow;
        rect.bottom -= grow;
        rect.right += grow;
        rect.top += grow;
        CopperPourIsland* taker = nullptr;
        if (image != nullptr) {
            for (CopperPourIsland* island : image->GetIslands()) {
                if (island->HitTestRect(rect)) {
                    taker = island;
                    break;
                }
            }
        }
        if (taker == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        taker->AddThermalSpoke(spoke);
    }
    if (image != nullptr) {
        for (CopperPourIsland* island : image->GetIslands()) {
            // The new spokes can enlarge an island, so it is taken out of the index before its
            // bounds change and filed again under the new ones. Changing the bounds in place would
            // leave the index with stale positions.
            image->GetIndex().Remove(island);
            island->UpdateBounds();
            image->GetIndex().Insert(island);
        }
    }
}

// The index narrows the search to islands near the object's bounds, then Touches decides on the
// real shapes. The cast relies on the image's index holding islands and nothing else.
CopperPourIsland* CopperPour::FindIslandTouching(const DrawObj* object) const {
    if (image == nullptr || object == nullptr) {
        return nullptr;
    }
    LocIter it(&image->GetIndex());
    for (DrawObj* obj = it.StartTouching(object->GetBounds()); obj != nullptr; obj = it.Next()) {
        auto* island = static_cast<CopperPourIsland*>(obj);
        if (island->Touches(object)) {
            return island;
        }
    }
    return nullptr;
}

CopperPourIsland* CopperPour::TakeIsland() {
    return image != nullptr ? image->PopIsland() : nullptr;
}

// Takes ownership on success. An image is made first if the pour has none, so islands can be added
// to an unfilled pour.
bool CopperPour::AdoptIsland(std::unique_ptr<CopperPourIsland> island) {
    if (island == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (image == nullptr) {
        image = std::make_unique<CopperPourImage>(this);
    }
    if (!image->AddIsland(island.get())) {
        return false;
    }
    // Ownership is given up only after the image has accepted the island; on the failure path
    // above, the unique_ptr still deletes it.
    island.release();
    return true;
}

// Replaces the current image. If the records do not yield islands the pour ends up unfilled, not
// with its former fill.
bool CopperPour::BuildImageFromBoundary(const std::vector<BoundaryRecord>& records) {
    image = std::make_unique<CopperPourImage>(this);
    const bool ok = image->BuildIslands(records);
    if (!ok) {
        image.reset();
    }
    return ok;
}

// --- the drawing object's operations ---

void CopperPour::SetNetIndex(int32_t index) {
    VPcbPolyObj::SetNetIndex(index);
    if (image != nullptr) {
        for (CopperPourIsland* island : image->GetIslands()) {
            island->SetNetIndex(index);
        }
    }
}

void CopperPour::SetSelected(bool on) {
    VPcbPolyObj::SetSelected(on);
    if (image != nullptr) {
        for (CopperPourIsland* island : image->GetIslands()) {
            island->SetSelected(on);
        }
    }
}

// The pour's own highlight wins; otherwise the first island with a nonzero one speaks for the
// whole pour. Zero means not highlighted.
uint8_t CopperPour::GetHighlightColor(int32_t flag) const {
    if (highlight != 0 || image == nullptr) {
        return highlight;
    }
    for (CopperPourIsland* island : image->GetIslands()) {
        if (island->GetHighlight() != 0) {
            return island->GetHighlight();
        }
    }
    return 0;
}

void CopperPour::SetHighlightColor(uint8_t color) {
    highlight = color;
    if (image != nullptr) {
        for (CopperPourIsland* island : image->GetIslands()) {
            island->StoreHighlight(color);
        }
    }
}

// Starts from the outline's bounds and widens them by each island's, refreshing the island first
// so that its box is current.
void CopperPour::UpdateBounds() {
    VPcbPolyObj::UpdateBounds();
    if (image == nullptr) {
        return;
    }
    for (CopperPourIsland* island : image->GetIslands()) {
        island->UpdateBounds();
        const AppRect& b = island->GetBounds();
        bounds.left = std::min(bounds.left, b.left);
        bounds.bottom = std::min(bounds.bottom, b.bottom);
        bounds.right = std::max(bounds.right, b.right);
        bounds.top = std::max(bounds.top, b.top);
    }
}

// An unfilled pour has no copper to keep away from, so the result is an empty polygon and still
// true. Otherwise the distance grows by half the line width, rounded down: 100 with a line width
// of 25 gives 112.
bool CopperPour::GetOutline(AppPoly& out, int32_t distance, int32_t layerNumber,
                            int32_t style) const {
    if (image == nullptr) {
        out.Clear();
        return true;
    }
    return VPolyObj::GetOutline(out, distance + lineWidth / 2, layerNumber, style);
}

Shape* CopperPour::GetShape(int32_t layerNumber, int32_t clearance, bool exact) const {
    return image != nullptr ? VPcbPolyObj::GetShape(layerNumber, clearance, exact) : nullptr;
}

// Cutouts are objects with a layer of their own, so they are moved along with their islands.
void CopperPour::SetLayer(int16_t number) {
    VPcbPolyObj::SetLayer(number);
    if (image != nullptr) {
        for (CopperPourIsland* island : image->GetIslands()) {
            island->SetLayer(number);
            for (int32_t i = 0; i < island->GetCutoutCount(); ++i) {
                island->GetCutout(i)->SetLayer(number);
            }
        }
    }
}

// Once filled, the islands alone count: a rectangle lying wholly in a gap of the fill is no hit,
// although it is inside the outline.
bool CopperPour::HitTestRect(const AppRect& rect) const {
    if (image == nullptr) {
        return polygon.IntersectsRect(rect);
    }
    LocIter it(&image->GetIndex());
    return it.StartHitTest(rect) != nullptr;
}

bool CopperPour::ContainsPoint(const AppPoint& point) const {
    if (polygon.GetCount() == 0) {
        return false;
    }
    // The outline test comes first and spares the index search for points outside; a point inside
    // must still lie in an island, so an unfilled pour contains no point.
    if (!polygon.ContainsPoint(point)) {
        return false;
    }
    return FindPartIn(point) != nullptr;
}

CopperPourIsland* CopperPour::FindPartIn(const AppPoint& point) const {
    if (image == nullptr) {
        return nullptr;
    }
    LocIter it(&image->GetIndex());
    for (DrawObj* obj = it.StartAtPoint(point); obj != nullptr; obj = it.Next()) {
        if (obj->ContainsPoint(point)) {
            return static_cast<CopperPourIsland*>(obj);
        }
    }
    return nullptr;
}

// Returns the n-th island containing the point, counted from 1 in index order, so a caller can
// step through overlapping hits. With two hits, n = 2 gives the second and n = 3 gives null, as
// does n = 0.
DrawObj* CopperPour::FindPartAt(const AppPoint& point, int32_t layerNumber, int32_t n) {
    if (layerNumber != layer || image == nullptr) {
        return nullptr;
    }
    LocIter it(&image->GetIndex());
    int32_t found = 0;
    for (DrawObj* obj = it.StartAtPoint(point); obj != nullptr; obj = it.Next()) {
        // The order matters: the counter advances only for an island that really contains the
        // point, not for each candidate from the index.
        if (obj->ContainsPoint(point) && ++found == n) {
            return obj;
        }
    }
    return nullptr;
}

// On failure the target is left without a fill, so a half-copied image is not kept.
bool CopperPour::CopyPour(CopperPour& target) const {
    if (!CopyTo(target)) {
        target.ClearFill();
        return false;
    }
    target.pourType = pourType;
    target.lineWidth = lineWidth;
    target.lineSpacing = lineSpacing;
    target.backoff = backoff;
    target.smoothness = smoothness;
    target.thermalType = thermalType;
    target.thermalWidth = thermalWidth;
    target.thermalSpokes = thermalSpokes;
    target.viaThermalType = viaThermalType;
    target.viaThermalWidth = viaThermalWidth;
    target.viaThermalSpokes = viaThermalSpokes;
    target.backoffFromRules = backoffFromRules;
    target.islandRemovalType = islandRemovalType;
    target.islandRemovalArea = islandRemovalArea;
    target.incrementalOpen = incrementalOpen;
    target.image.reset();
    if (image != nullptr) {
        // The clone is made for the target, so that its image refers to the new pour and not to
        // this one.
        target.image = image->Clone(&target);
        if (target.image == nullptr) {
            target.ClearFill();
            return false;
        }
    }
    target.UpdateBounds();
    return true;
}

DrawObj* CopperPour::Clone() const {
    // The type and the defaults set here are placeholders; CopyPour overwrites them with this
    // pour's settings.
    auto* copy = new CopperPour(kSolid);
    if (!CopyPour(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

// --- drawing ---

plat::Colour CopperPour::ChooseColour(bool& ropChanged) {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    plat::Colour c;
    if (dragging != 0) {
        // White in XOR inverts what lies beneath, so drawing the same outline again removes it.
        // Dimming is skipped by the early return, since another colour would break that pairing.
        port->SetRop(APort::kRopXor);
        ropChanged = true;
        return kWhite;
    }
    if (selected != 0) {
        c = display->SelectionColor();
    } else if (highlight != 0) {
        c = display->PaletteColor(highlight);
    } else if (fixed != kNotFixed && display->ShowsFixedObjects()) {
        c = display->FixedColor();
    } else {
        c = display->GetLayerColor(layer, kPolygonColourEntry);
        plat::Colour netColour = 0;
        // The net index came from a file: only a net the board has gives its colour.
        if (netIndex > 0 && port->kind == APort::kKindWindow &&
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
    return c;
}

void CopperPour::DrawBody(plat::Colour colour) {
    APort* port = CurrentPort;
    if (polygon.GetCount() == 0) {
        ZASSERT_FAILED();
        return;
    }
    // Falls back to a closed outline while dragging, with fewer than three vertices or without a
    // fill; otherwise the islands are drawn.
    if (dragging != 0 || polygon.GetCount() < 3 || image == nullptr) {
        port->SelectPen(APort::kPenSolid, 0, colour);
        port->DrawPolyline(polygon, true);
    } else {
        image->DrawIslands(1, static_cast<int32_t>(colour));
    }
    if (selected != 0 || dragging != 0) {
        DrawFilletMarks();
    }
}

// A nonzero plain draws in the given colour and leaves the raster operation alone, skipping the
// choice by state.
void CopperPour::Draw(int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    if (port == nullptr || GetDisplayMgrHooks() == nullptr || !port->IsDrawing()) {
        ZASSERT(port != nullptr && port->IsDrawing());
        return;
    }
    const int32_t savedRop = port->rop;
    bool ropChanged = false;
    const plat::Colour colour =
        plain != 0 ? static_cast<plat::Colour>(color) : ChooseColour(ropChanged);
    DrawBody(colour);
    if (ropChanged) {
        port->SetRop(savedRop);
    }
}

void CopperPour::Erase() {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || display == nullptr || !port->IsDrawing()) {
        return;
    }
    const int32_t savedRop = port->rop;
    if (dragging != 0) {
        // A dragged pour is erased by drawing it a second time in XOR; in other states it is
        // painted over with the background colour.
        port->SetRop(APort::kRopXor);
        DrawBody(kWhite);
    } else {
        port->SetRop(APort::kRopCopy);
        DrawBody(display->BackgroundColor());
    }
    port->SetRop(savedRop);
}

// --- progress ---

bool CopperPour::BeginProgress(bool a, bool b) {
    (void)a;
    if (progressOpen) {
        ZASSERT_FAILED();
    }
    if (!GetPourProgress().Begin(!b, 2550, 1)) {
        // Unlike a cancel, a failed start is recorded as lack of memory, and false tells the
        // caller not to go on.
        fillStatus = kFillNoMemory;
        return false;
    }
    progressOpen = true;
    static const uint32_t kStepMessages[] = {2554, 2555, 2551, 2552, 2556, 2557, 2553, 2558};
    progressTexts.clear();
    for (const uint32_t id : kStepMessages) {
        progressTexts.push_back(LoadResString(id).substr(0, 300));
    }
    return true;
}

bool CopperPour::ReportProgress(int32_t step, int32_t value1, int32_t value2) {
    // Eight texts serve steps 2 to 9, so step 2 reads index 0 and step 9 index 7. Other steps, or
    // a call without loaded texts, report nothing and return true.
    if (step < 2 || step > 9 || progressTexts.size() != 8) {
        return true;
    }
    const std::string text =
        FormatProgress(progressTexts[static_cast<size_t>(step - 2)], value1, value2);
    if (!GetPourProgress().Show(text)) {
        fillStatus = kFillCancelled;
        return false;
    }
    return true;
}

void CopperPour::EndProgress() {
    progressTexts.clear();
    if (progressOpen) {
        GetPourProgress().End();
        progressOpen = false;
    }
}

// Replaces %d by the two values in turn and %% by one percent sign, so "%d of %d, 50%%" with 3 and
// 8 becomes "3 of 8, 50%". A third %d, another specifier or a percent sign at the end is copied as
// it stands, so a wrong text cannot read a missing argument.
std::string CopperPour::FormatProgress(const std::string& format, int32_t value1, int32_t value2) {
    std::string out;
    const int32_t values[] = {value1, value2};
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'd' && next < 2) {
                out += std::to_string(values[next++]);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
