// The copper pours of a text design file.
#define ZASSERT_SOURCE "Pcb/AsciiPours"
#include "Pcb/ascii/TextPourBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "Pcb/ascii/TextObjectBuilder.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourImage.h"
#include "Pcb/pours/FillPoly.h"
#include "cmn/drawobjects/VPolyObj.h"
#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"
#include "gen/Assert.h"

namespace {

// The fewest points an island or cutout outline needs to enclose anything.
constexpr int32_t kMinOutlinePoints = 3;

// Wraps a nothrow new so that a failed allocation is logged in one place. The null is still passed
// on, and the caller has to handle it.
template <typename T>
T* Made(T* made) {
    if (made == nullptr) {
        ReportTextOutOfMemory();
    }
    return made;
}

// A spoke count of the file, truncated toward zero, as the pour holds it.
bool SpokeCount(double value, const char* what, int16_t& out) {
    // Truncation comes before the range test: 4.9 counts as 4, and -0.5 becomes 0. The limits -1
    // and 360 also make the narrowing to 16 bits lossless. On failure the output keeps its old
    // value.
    const int32_t count = TextInteger(std::trunc(value));
    if (!CheckTextRange(what, count, -1, 360)) {
        return false;
    }
    out = static_cast<int16_t>(count);
    return true;
}

// The lengths a pour is made of: widths and spacing from 1 unit, backoff and thermal width
// from 0, all up to the pour's limit. Out of range: error 5364.
bool SettingsInRange(const TextPourSettings& s) {
    const int32_t high = CopperPour::kMaxLength;
    // The chain stops at the first length out of range, so the lengths after it are not looked at.
    // The via width has a lower limit of 0, which is why NewPour replaces a negative one before
    // calling this.
    return CheckTextRange("WIDTH", s.width, 1, high) &&
           CheckTextRange("POURSPACING", s.spacing, 1, high) &&
           CheckTextRange("POURBACKOFF", s.backoff, 0, high) &&
           CheckTextRange("THERMALWIDTH", s.thermalWidth, 0, high) &&
           CheckTextRange("VIATHERMALWIDTH", s.viaThermalWidth, 0, high);
}

// The pour of the settings on the net with the outline; null after the logged error.
std::unique_ptr<CopperPour> NewPour(TextPourSettings s, const std::string* net, DrawObj* outline) {
    // Both copper pour makers go through here before they touch any fill. The outline is only
    // borrowed, and the settings come by value, so the via substitutions below don't reach the
    // caller's copy.
    if (outline == nullptr) {
        TextImportError(kTextPolygonWithoutPoints);
        return nullptr;
    }
    // A pour without a net name goes on net 0. A negative index from the lookup gives up the pour.
    const int32_t netIndex = net != nullptr ? TextObjectNet(net, false) : 0;
    if (netIndex < 0) {
        return nullptr;
    }
    // A via value left at -1 follows the pads (a width written as -1 is scaled by the unit).
    if (s.viaThermalType == -1) {
        s.viaThermalType = s.thermalType;
    }
    // Any negative value counts, not just -1: with a pad width of 100, a via width of -10 becomes
    // 100. This must precede SettingsInRange, which would refuse the negative value.
    if (s.viaThermalWidth < 0) {
        s.viaThermalWidth = s.thermalWidth;
    }
    if (s.viaThermalSpokes == -1.0) {
        s.viaThermalSpokes = s.thermalSpokes;
    }
    int16_t spokes = 0;
    int16_t viaSpokes = 0;
    if (!SettingsInRange(s) || !SpokeCount(s.thermalSpokes, "THERMALSPOKES", spokes) ||
        !SpokeCount(s.viaThermalSpokes, "VIATHERMALSPOKES", viaSpokes)) {
        return nullptr;
    }
    const int32_t smoothness = TextInteger(std::trunc(s.smoothness));
    auto pour = std::unique_ptr<CopperPour>(
        new (std::nothrow) CopperPour(s.pourType, s.width, s.spacing, s.backoff, s.thermalType,
                                      s.thermalWidth, spokes, smoothness));
    // The cast is unchecked, so callers must pass an outline that is a PcbPoly. The via thermals,
    // net and fixed state are set after the copy, so they stand whatever CopyTo brings over from
    // the outline.
    if (pour == nullptr || !static_cast<PcbPoly*>(outline)->CopyTo(*pour)) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    pour->SetViaThermals(s.viaThermalType, s.viaThermalWidth, viaSpokes);
    pour->SetBackoffFromRules(s.useDesignRules != 0 ? 1 : 0);
    pour->SetNetIndex(netIndex);
    pour->SetFixed(s.fixed != 0 ? DrawObj::kFixed : DrawObj::kNotFixed);
    return pour;
}

// An outline of fewer points encloses nothing: its island or cutout is left out.
bool OutlineUsable(const AppPoly* outline) {
    return outline != nullptr && outline->GetCount() >= kMinOutlinePoints;
}

// The island into the pour's fill; a spoke without width takes the pour's thermal width.
// An island that cannot be made is logged (error 5310) and left out.
void AddIsland(CopperPour& pour, TextPourIsland& read) {
    // The read island is used up: its cutout and spoke lists are emptied as they are walked.
    // Without a usable outline its cutouts and spokes are dropped with it.
    if (!OutlineUsable(read.outline.get())) {
        return;
    }
    auto island = std::unique_ptr<CopperPourIsland>(new (std::nothrow)
                                                        CopperPourIsland(&pour, *read.outline));
    if (island == nullptr) {
        ReportTextOutOfMemory();
        return;
    }
    if (read.cutouts != nullptr) {
        // PopFirst hands over one outline at a time, and null ends the loop. An unusable cutout,
        // or one that can't be allocated, is skipped without losing the island or the cutouts
        // after it.
        while (std::unique_ptr<AppPoly> outline = read.cutouts->PopFirst()) {
            if (!OutlineUsable(outline.get())) {
                continue;
            }
            auto cutout = std::unique_ptr<CopperPourIsland>(new (std::nothrow)
                                                                CopperPourIsland(&pour, *outline));
            if (cutout == nullptr) {
                ReportTextOutOfMemory();
                continue;
            }
            island->AddCutout(std::move(cutout));
        }
    }
    if (read.spokes != nullptr) {
        while (std::unique_ptr<ThermalSpoke> spoke = read.spokes->PopFirst()) {
            // MakeTextThermal stores every negative width as -1, so this one value is enough to
            // test for.
            if (spoke->width == -1) {
                spoke->width = pour.GetThermalWidth();
            }
            island->AddThermalSpoke(*spoke);
        }
    }
    // The island is handed over only when its cutouts and spokes are in place, since the move
    // leaves this pointer empty.
    if (!pour.AdoptIsland(std::move(island))) {
        ReportTextOutOfMemory();
    }
}

// The islands of an older fill: a polygon inside an even number of the others is an island,
// any other a cutout of the innermost polygon holding it when that is an island. A polygon
// that encloses nothing is left out.
void AddFillIslands(CopperPour& pour, const FillPoly& fill) {
    // Take three nested squares: A from 0 to 100, B from 10 to 90, C from 40 to 60. Their depths
    // are 0, 1 and 2, so A and C become islands. B is odd and becomes a cutout of its holder A.
    const std::vector<AppPoly*>& polygons = fill.GetPolygons();
    const size_t n = polygons.size();
    std::vector<int32_t> depth(n, 0);
    // The value n is no valid index and stands for "no holder found".
    std::vector<size_t> holder(n, n);
    // Compares holders by their bounding boxes. The product needs 64 bits: a box of 100000 by
    // 100000 already gives 10000000000.
    const auto area = [](const AppRect& b) {
        return (int64_t{b.right} - b.left) * (int64_t{b.top} - b.bottom);
    };
    for (size_t i = 0; i < n; ++i) {
        if (!OutlineUsable(polygons[i])) {
            continue;
        }
        const AppRect& inner = polygons[i]->GetBounds();
        // One vertex stands for the whole polygon. Together with the box test this decides nesting
        // properly only for outlines that don't cross each other.
        const AppPoint probe = (*polygons[i])[0];
        for (size_t j = 0; j < n; ++j) {
            const AppRect& outer = polygons[j]->GetBounds();
            if (j == i || !OutlineUsable(polygons[j]) || outer.left > inner.left ||
                outer.right < inner.right || outer.bottom > inner.bottom || outer.top < inner.top ||
                !polygons[j]->IsInside(probe)) {
                continue;
            }
            ++depth[i];
            // Of all the polygons around this one, the one with the smallest box is kept as the
            // innermost. For C above, A with area 10000 is taken first and then replaced by B with
            // 6400.
            if (holder[i] == n || area(outer) < area(polygons[holder[i]]->GetBounds())) {
                holder[i] = j;
            }
        }
    }
    // Indexed like the polygons, with null for each one that is no island. All islands are made
    // before any cutout, because a holder may come later in the list than the polygon it holds.
    std::vector<std::unique_ptr<CopperPourIsland>> islands(n);
    for (size_t i = 0; i < n; ++i) {
        if (OutlineUsable(polygons[i]) && depth[i] % 2 == 0) {
            islands[i].reset(new (std::nothrow) CopperPourIsland(&pour, *polygons[i]));
            if (islands[i] == nullptr) {
                ReportTextOutOfMemory();
            }
        }
    }
    for (size_t i = 0; i < n; ++i) {
        // The holder's slot is null when the holder is itself at an odd depth or its allocation
        // failed; the polygon is then left out.
        if (!OutlineUsable(polygons[i]) || depth[i] % 2 == 0 || holder[i] == n ||
            islands[holder[i]] == nullptr) {
            continue;
        }
        auto cutout =
            std::unique_ptr<CopperPourIsland>(new (std::nothrow) CopperPourIsland(&pour, *polygons[i]));
        if (cutout == nullptr) {
            ReportTextOutOfMemory();
            continue;
        }
        islands[holder[i]]->AddCutout(std::move(cutout));
    }
    // Adoption waits until the cutouts are attached, because it moves the islands out of the array
    // that the loop above looks them up in.
    for (std::unique_ptr<CopperPourIsland>& island : islands) {
        if (island != nullptr && !pour.AdoptIsland(std::move(island))) {
            ReportTextOutOfMemory();
        }
    }
}

int32_t Clamped(int64_t value) {
    // Brings a 64-bit result back to 32 bits by stopping at the nearest limit, so a box grown at
    // the edge of the coordinate range doesn't wrap round.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Each spoke, from the last to the first, goes to the first island its box reaches; a spoke
// that reaches none is left out.
void AttachSpokes(CopperPour& pour, const std::vector<ThermalSpoke>& spokes) {
    CopperPourImage* image = pour.GetImage();
    if (image == nullptr || spokes.empty()) {
        return;
    }
    const std::vector<CopperPourIsland*> islands = image->GetIslands();
    for (auto it = spokes.rbegin(); it != spokes.rend(); ++it) {
        // Works on a copy, so filling in the pour's width leaves the caller's list as it was.
        ThermalSpoke spoke = *it;
        if (spoke.width == -1) {
            spoke.width = pour.GetThermalWidth();
        }
        // Half the spoke and half the pour line, each rounded up. A spoke 15 wide with a line of
        // 10 gives 8 + 5 = 13, so one from (0, 0) to (100, 0) is tested with the box (-13, -13) to
        // (113, 13).
        const int32_t grow = (spoke.width + 1) / 2 + (pour.GetLineWidth() + 1) / 2;
        AppRect box(AppRect::kCorners, spoke.from.x, spoke.from.y, spoke.to.x, spoke.to.y);
        box.left = Clamped(int64_t{box.left} - grow);
        box.bottom = Clamped(int64_t{box.bottom} - grow);
        box.right = Clamped(int64_t{box.right} + grow);
        box.top = Clamped(int64_t{box.top} + grow);
        for (CopperPourIsland* island : islands) {
            if (island->HitTestRect(box)) {
                island->AddThermalSpoke(spoke);
                // Stopping at the first hit keeps a spoke that touches several islands from being
                // added more than once.
                break;
            }
        }
    }
    for (CopperPourIsland* island : islands) {
        // The island leaves the index while it still has the bounds it was entered with, and goes
        // back in once they are updated. Changing this order would leave the index working with
        // bounds that no longer match.
        image->GetIndex().Remove(island);
        island->UpdateBounds();
        image->GetIndex().Insert(island);
    }
}

}  // namespace

ThermalSpoke* MakeTextThermal(AppPoint* from, AppPoint* to, int32_t width) {
    const std::unique_ptr<AppPoint> ownedFrom(from);
    const std::unique_ptr<AppPoint> ownedTo(to);
    if (ownedFrom == nullptr || ownedTo == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    // Only the upper limit can refuse a width here; the lower one lets negative values through
    // because they have a meaning below.
    if (!CheckTextRange("THERMALWIDTH", width, INT32_MIN, CopperPour::kMaxLength)) {
        return nullptr;
    }
    // Any negative width (-1 scaled by the unit) leaves the width to the pour.
    return Made(new (std::nothrow) ThermalSpoke{*ownedFrom, *ownedTo, width < 0 ? -1 : width});
}

// Takes all three arguments, also on failure: until the island exists nothing else owns them, so
// they are deleted by hand. Either list may be null, which AddIsland allows for.
TextPourIsland* MakeTextPourIsland(AppPoly* outline, TextPolyList* cutouts, TextSpokeList* spokes) {
    auto* island = Made(new (std::nothrow) TextPourIsland);
    if (island == nullptr) {
        delete outline;
        delete cutouts;
        delete spokes;
        return nullptr;
    }
    island->outline.reset(outline);
    island->cutouts.reset(cutouts);
    island->spokes.reset(spokes);
    return island;
}

BoundaryRecord* MakeTextPourVertex(int32_t depth, int32_t first, AppPoint* point) {
    const std::unique_ptr<AppPoint> owned(point);
    if (owned == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto* vertex = Made(new (std::nothrow) BoundaryRecord);
    if (vertex != nullptr) {
        vertex->x = owned->x;
        vertex->y = owned->y;
        vertex->direction = static_cast<int8_t>(depth);
        // Any nonzero flag is stored as 1.
        vertex->contourStart = static_cast<uint8_t>(first != 0);
    }
    return vertex;
}

TextIslandRemoval* MakeTextIslandRemoval(int32_t tag, double area) {
    auto* removal = Made(new (std::nothrow) TextIslandRemoval);
    if (removal != nullptr) {
        // Only the low three bits of the tag are kept, so 13 becomes 5. The area counts only when
        // the small-island bit is set; otherwise 0 is stored, whatever the file gave.
        removal->tag = static_cast<uint8_t>(tag & 7);
        removal->area = (tag & CopperPour::kRemoveSmall) != 0 ? area : 0.0;
    }
    return removal;
}

// Only warns: the polygon is neither changed nor refused, and null is accepted silently.
void CheckTextFillPoly(const DrawObj* polygon) {
    if (polygon == nullptr) {
        return;
    }
    if (polygon->GetFixed() != DrawObj::kNotFixed) {
        TextImportWarning(kTextFillPolyFixed);
    }
    if (polygon->GetNetIndex() != 0) {
        TextImportWarning(kTextFillPolyNet);
    }
}

FillPoly* MakeTextIslandFill(int32_t rotation, TextObjectList* polygons) {
    const std::unique_ptr<TextObjectList> owned(polygons);
    auto fill = std::unique_ptr<FillPoly>(
        new (std::nothrow) FillPoly(0, 0, static_cast<int16_t>(rotation)));
    if (fill == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // A null list skips the loop and gives a fill without polygons. Each object is freed at the
    // end of its round, since the fill takes a copy of its polygon.
    while (owned != nullptr) {
        const std::unique_ptr<DrawObj> polygon = owned->PopFirst();
        if (polygon == nullptr) {
            break;
        }
        const auto* poly = dynamic_cast<const VPolyObj*>(polygon.get());
        // One object of another kind, or one refused copy, gives up the whole fill rather than
        // just that polygon.
        if (poly == nullptr || !fill->AddPolygonCopy(poly->GetPolygonRef())) {
            TextImportError(kTextFillPolyRefused);
            return nullptr;
        }
    }
    return fill.release();
}

DrawObj* MakeTextCopperPour2(const TextPourSettings& settings, std::string* net,
                             TextIslandRemoval* removal, DrawObj* outline,
                             TextIslandList* islands) {
    const std::unique_ptr<std::string> ownedNet(net);
    const std::unique_ptr<TextIslandRemoval> ownedRemoval(removal);
    const std::unique_ptr<DrawObj> ownedOutline(outline);
    const std::unique_ptr<TextIslandList> ownedIslands(islands);
    std::unique_ptr<CopperPour> pour = NewPour(settings, ownedNet.get(), ownedOutline.get());
    if (pour == nullptr) {
        return nullptr;
    }
    // Without a removal record the pour keeps the removal settings it was constructed with.
    if (ownedRemoval != nullptr) {
        pour->SetIslandRemovalType(ownedRemoval->tag);
        pour->SetIslandRemovalArea(ownedRemoval->area);
    }
    if (ownedIslands != nullptr) {
        // Islands can be added only after NewPour, because each one is built for the pour and its
        // spokes may take the pour's thermal width.
        while (std::unique_ptr<TextPourIsland> island = ownedIslands->PopFirst()) {
            AddIsland(*pour, *island);
        }
    }
    pour->UpdateBounds();
    return pour.release();
}

DrawObj* MakeTextCopperPour(const TextPourSettings& settings, std::string* net, DrawObj* outline,
                            FillPoly* fill, TextVertexList* vertices, TextSpokeList* thermals) {
    const std::unique_ptr<std::string> ownedNet(net);
    const std::unique_ptr<DrawObj> ownedOutline(outline);
    const std::unique_ptr<FillPoly> ownedFill(fill);
    const std::unique_ptr<TextVertexList> ownedVertices(vertices);
    const std::unique_ptr<TextSpokeList> ownedThermals(thermals);
    std::unique_ptr<CopperPour> pour = NewPour(settings, ownedNet.get(), ownedOutline.get());
    if (pour == nullptr) {
        return nullptr;
    }
    std::vector<BoundaryRecord> records;
    std::vector<ThermalSpoke> spokes;
    // push_back reports lack of memory by throwing, unlike the nothrow allocations elsewhere here.
    // The catch turns that into the same logged error and null result.
    try {
        while (ownedVertices != nullptr) {
            std::unique_ptr<BoundaryRecord> vertex = ownedVertices->PopFirst();
            if (vertex == nullptr) {
                break;
            }
            // The records keep the order of the file, which matters because a contour is marked
            // only by the flag on its first vertex.
            records.push_back(*vertex);
        }
        while (ownedThermals != nullptr) {
            std::unique_ptr<ThermalSpoke> spoke = ownedThermals->PopFirst();
            if (spoke == nullptr) {
                break;
            }
            spokes.push_back(*spoke);
        }
    } catch (const std::bad_alloc&) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // The older fill is traced from its vertices as an older binary file's is; without them
    // the fill's polygons are the copper. A fill that makes no island leaves the pour unfilled.
    if (ownedFill != nullptr) {
        // The line values are read from the finished pour, so the fill gets them only after
        // NewPour has checked them.
        ownedFill->SetSpacing(pour->GetLineSpacing());
        ownedFill->SetWidth(pour->GetLineWidth());
    }
    // Vertices win when both forms are given; the polygons are then not turned into islands.
    if (!records.empty()) {
        pour->BuildImageFromBoundary(records);
    } else if (ownedFill != nullptr) {
        AddFillIslands(*pour, *ownedFill);
    }
    if (pour->GetImage() != nullptr) {
        // Spokes come after the islands, because each is matched against the islands already in
        // the image.
        AttachSpokes(*pour, spokes);
    }
    // An image may exist and still hold no island. It is cleared here, before the bounds are
    // updated for the last time.
    if (pour->GetImage() != nullptr && pour->GetImage()->GetIslandCount() == 0) {
        pour->ClearFill();
    }
    pour->UpdateBounds();
    return pour.release();
}
