// The fill image: the island index, tracing boundary records into islands and nesting them,
// island removal, obstacle kinds, copies, the island list records, drawing and text.
#define ZASSERT_SOURCE "Pcb/CuPourIm"
#include "Pcb/pours/CopperPourImage.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GeometricUtils.h"

namespace {

// The boundary walk asks for progress once per this many records.
constexpr size_t kRecordsPerProgress = 500;

AppRect Workspace() {
    return AppRect(AppRect::kCorners, -CopperPour::kWorkspaceHalf, -CopperPour::kWorkspaceHalf,
                   CopperPour::kWorkspaceHalf, CopperPour::kWorkspaceHalf);
}

uint64_t PointKey(const AppPoint& p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) |
           static_cast<uint32_t>(p.y);
}

bool BoxInside(const GenRect& inner, const GenRect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right &&
           inner.bottom >= outer.bottom && inner.top <= outer.top;
}

AppRect Grown(const GenRect& r, int32_t d) {
    return AppRect(AppRect::kCorners, r.left - d, r.bottom - d, r.right + d, r.top + d);
}

// Exact: coordinates are 32-bit, their products need more than 64.
int32_t Orientation3(const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    const __int128 cross = static_cast<__int128>(int64_t{b.x} - a.x) * (int64_t{c.y} - a.y) -
                           static_cast<__int128>(int64_t{b.y} - a.y) * (int64_t{c.x} - a.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

// Drops the vertices that lie on the line through their neighbours.
void DropCollinear(std::vector<AppPoint>& ring) {
    bool changed = true;
    while (changed && ring.size() >= 3) {
        changed = false;
        std::vector<AppPoint> kept;
        kept.reserve(ring.size());
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            const AppPoint& prev = kept.empty() ? ring[(i + n - 1) % n] : kept.back();
            const AppPoint& next = ring[(i + 1) % n];
            if (Orientation3(prev, ring[i], next) == 0) {
                changed = true;
                continue;
            }
            kept.push_back(ring[i]);
        }
        ring.swap(kept);
    }
}

}  // namespace

// Chains the segments that the boundary walk keeps into closed outlines: each segment joins
// the chain that ends at one of its points; a segment already held is dropped, chains that
// never close are dropped. Points are found through a hash of their coordinates.
class CopperPourImage::Tracer {
public:
    void Add(const AppPoint& a, const AppPoint& b) {
        if (a == b) {
            return;
        }
        const uint64_t ka = PointKey(a);
        const uint64_t kb = PointKey(b);
        for (const int32_t s : at[ka]) {
            const Segment& held = segments[static_cast<size_t>(s)];
            if ((held.a == a && held.b == b) || (held.a == b && held.b == a)) {
                return;
            }
        }
        const auto index = static_cast<int32_t>(segments.size());
        segments.push_back(Segment{a, b, false});
        at[ka].push_back(index);
        at[kb].push_back(index);
    }

    void Close(std::vector<AppPoly>& outlines) {
        for (size_t first = 0; first < segments.size(); ++first) {
            if (segments[first].used) {
                continue;
            }
            std::vector<AppPoint> ring;
            segments[first].used = true;
            const AppPoint start = segments[first].a;
            AppPoint current = segments[first].b;
            ring.push_back(start);
            bool closed = false;
            while (true) {
                if (current == start) {
                    closed = true;
                    break;
                }
                ring.push_back(current);
                const int32_t next = NextFrom(current);
                if (next < 0) {
                    break;
                }
                Segment& s = segments[static_cast<size_t>(next)];
                s.used = true;
                current = s.a == current ? s.b : s.a;
            }
            if (!closed) {
                continue;
            }
            DropCollinear(ring);
            if (ring.size() >= 3) {
                outlines.emplace_back(ring);
            }
        }
    }

private:
    struct Segment {
        AppPoint a;
        AppPoint b;
        bool used;
    };

    int32_t NextFrom(const AppPoint& p) {
        const auto it = at.find(PointKey(p));
        if (it == at.end()) {
            return -1;
        }
        for (const int32_t s : it->second) {
            if (!segments[static_cast<size_t>(s)].used) {
                return s;
            }
        }
        return -1;
    }

    std::vector<Segment> segments;
    std::unordered_map<uint64_t, std::vector<int32_t>> at;
};

CopperPourImage::CopperPourImage(CopperPour* pour)
    : owner(pour),
      index(Workspace(), true, Locator::kCellSize, Locator::kCellSize, Locator::kFactor,
            Locator::kFactor) {
    // The islands are the pour's own: the editing paths that change them mark the design.
    index.SetMarksDesignModified(false);
}

CopperPourImage::~CopperPourImage() {
    index.Clear(true);
}

std::vector<CopperPourIsland*> CopperPourImage::GetIslands() const {
    std::vector<CopperPourIsland*> out;
    index.GetTree().ForEachObject(
        [&](DrawObj* obj) { out.push_back(static_cast<CopperPourIsland*>(obj)); });
    for (DrawObj* obj : index.GetSideList()) {
        out.push_back(static_cast<CopperPourIsland*>(obj));
    }
    return out;
}

bool CopperPourImage::AddIsland(CopperPourIsland* island) {
    if (island == nullptr || owner == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    island->SetOwner(owner);
    island->SetLayer(owner->GetLayer());
    island->SetNetIndex(owner->GetNetIndex());
    island->UpdateBounds();
    if (!index.Insert(island)) {
        return false;
    }
    ++islandCount;
    return true;
}

bool CopperPourImage::RemoveIsland(CopperPourIsland* island) {
    if (island == nullptr || !index.Remove(island)) {
        return false;
    }
    --islandCount;
    return true;
}

CopperPourIsland* CopperPourImage::PopIsland() {
    LocIter it(&index);
    DrawObj* first = it.StartAll();
    it.Reset();
    auto* island = static_cast<CopperPourIsland*>(first);
    if (island != nullptr && !RemoveIsland(island)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return island;
}

// --- tracing and nesting ---

bool CopperPourImage::BuildIslands(const std::vector<BoundaryRecord>& records) {
    if (islandCount != 0 || owner == nullptr) {
        ZASSERT(islandCount == 0);
        ZASSERT(owner != nullptr);
        return false;
    }
    Tracer tracer;
    int32_t depth = 0;
    AppPoint current;
    bool started = false;
    const auto n = static_cast<int32_t>(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const BoundaryRecord& r = records[i];
        const AppPoint p(r.x, r.y);
        if (r.contourStart != 0) {
            depth = r.direction;
            current = p;
            started = true;
        } else if (started) {
            // Records before the first contour start belong to no contour.
            if (depth == 0) {
                tracer.Add(p, current);
            }
            depth += r.direction;
            current = p;
        }
        if (i % kRecordsPerProgress == 0 &&
            !owner->ReportProgress(6, static_cast<int32_t>(i), n)) {
            return false;
        }
    }
    std::vector<AppPoly> outlines;
    tracer.Close(outlines);
    if (!FileTracedOutlines(outlines)) {
        return false;
    }
    if (islandCount > 1 && !NestIslands()) {
        return false;
    }
    RemoveSmallIslands();
    return true;
}

bool CopperPourImage::FileTracedOutlines(std::vector<AppPoly>& outlines) {
    for (AppPoly& outline : outlines) {
        auto* island = new (std::nothrow) CopperPourIsland(owner, outline);
        if (island == nullptr) {
            return false;
        }
        if (!AddIsland(island)) {
            delete island;
        }
    }
    return true;
}

bool CopperPourImage::ContainsIsland(const CopperPourIsland& a, const CopperPourIsland& b) const {
    const AppPoly& outer = a.GetOutlinePolygon();
    const AppPoly& inner = b.GetOutlinePolygon();
    if (inner.GetCount() == 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (!BoxInside(inner.GetBounds(), outer.GetBounds())) {
        return false;
    }
    // Traced outlines never cross: the first vertex off the other's boundary decides.
    for (int32_t i = 0; i < inner.GetCount(); ++i) {
        if (outer.IsInside(inner[i])) {
            return true;
        }
        if (!outer.ContainsPoint(inner[i])) {
            return false;
        }
    }
    return outer.IsPolygonWithin(inner);
}

int32_t CopperPourImage::NestingDepth(const CopperPourIsland& island) {
    int32_t depth = 0;
    std::vector<CopperPourIsland*> near;
    {
        LocIter it(&index);
        for (DrawObj* obj = it.StartTouching(island.GetBounds()); obj != nullptr; obj = it.Next()) {
            near.push_back(static_cast<CopperPourIsland*>(obj));
        }
    }
    for (CopperPourIsland* other : near) {
        if (other == &island ||
            other->GetOutlinePolygon().IsEqual(island.GetOutlinePolygon())) {
            continue;
        }
        if (ContainsIsland(*other, island)) {
            ++depth;
        }
    }
    return depth;
}

bool CopperPourImage::NestIslands() {
    std::vector<CopperPourIsland*> islands = GetIslands();
    std::unordered_map<const CopperPourIsland*, int32_t> depths;
    int32_t ordinal = 0;
    for (CopperPourIsland* island : islands) {
        depths[island] = NestingDepth(*island);
        if (!owner->ReportProgress(9, ++ordinal)) {
            return false;
        }
    }
    std::stable_sort(islands.begin(), islands.end(),
                     [&](const auto* a, const auto* b) { return depths[a] < depths[b]; });
    int32_t handled = 0;
    while (!islands.empty() && depths[islands.front()] == 0) {
        std::vector<CopperPourIsland*> outers;
        std::vector<CopperPourIsland*> rest;
        for (CopperPourIsland* island : islands) {
            (depths[island] == 0 ? outers : rest).push_back(island);
        }
        for (size_t k = 0; k < outers.size(); ++k) {
            CopperPourIsland* outer = outers[k];
            if (!owner->ReportProgress(9, ++handled)) {
                return false;
            }
            const bool last = k + 1 == outers.size();
            std::vector<CopperPourIsland*> taken;
            if (last) {
                for (CopperPourIsland* island : rest) {
                    const auto it = depths.find(island);
                    if (it != depths.end() && it->second == 1) {
                        taken.push_back(island);
                    }
                }
            } else {
                LocIter it(&index);
                for (DrawObj* obj = it.StartTouching(outer->GetBounds()); obj != nullptr;
                     obj = it.Next()) {
                    auto* island = static_cast<CopperPourIsland*>(obj);
                    if (depths.count(island) != 0 && depths[island] == 1 && island != outer &&
                        ContainsIsland(*outer, *island)) {
                        taken.push_back(island);
                    }
                }
            }
            for (CopperPourIsland* hole : taken) {
                if (!RemoveIsland(hole)) {
                    ZASSERT_FAILED();
                    continue;
                }
                depths.erase(hole);
                outer->AddCutout(std::unique_ptr<CopperPourIsland>(hole));
            }
            depths.erase(outer);
        }
        islands.clear();
        for (CopperPourIsland* island : rest) {
            const auto it = depths.find(island);
            if (it == depths.end()) {
                continue;
            }
            it->second -= 2;
            if (it->second < 0) {
                ZASSERT_FAILED();
                it->second = 0;
            }
            islands.push_back(island);
        }
    }
    for (CopperPourIsland* island : GetIslands()) {
        island->UpdateBounds();
    }
    return true;
}

// --- island removal ---

void CopperPourImage::RemoveSmallIslands() {
    const uint8_t type = owner->GetIslandRemovalType();
    if (type == 0) {
        return;
    }
    owner->ReportProgress(7);
    AppPoly pourOutline;
    owner->GetPolygon(pourOutline);
    for (CopperPourIsland* island : GetIslands()) {
        const bool small = (type & CopperPour::kRemoveSmall) != 0 &&
                           island->Area() <= owner->GetIslandRemovalArea();
        const bool interior = (type & CopperPour::kRemoveInterior) != 0 &&
                              pourOutline.IsPolygonInside(island->GetOutlinePolygon());
        if (small || interior) {
            RemoveIsland(island);
            delete island;
        }
    }
}

void CopperPourImage::RemoveUnconnectedIslands() {
    if ((owner->GetIslandRemovalType() & CopperPour::kRemoveUnconnected) == 0 ||
        islandCount < 2) {
        return;
    }
    owner->ReportProgress(7);
    auto* design = dynamic_cast<PcbDesign*>(CurrentDesign);
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    const int32_t pourLayer = owner->GetLayer();
    const int32_t grow = (owner->GetLineWidth() + 1) / 2 +
                         (std::max(owner->GetThermalWidth(), owner->GetViaThermalWidth()) + 1) / 2;
    std::vector<CopperPourIsland*> unconnected;
    const std::vector<CopperPourIsland*> islands = GetIslands();
    for (CopperPourIsland* island : islands) {
        if (island->GetSpokeCount() > 0) {
            continue;
        }
        bool connected = false;
        const auto examine = [&](int32_t layerNumber, bool padsOnly) {
            Layer* layer = layers != nullptr ? layers->GetLayer(layerNumber) : nullptr;
            if (layer == nullptr || layer->GetLocator() == nullptr) {
                return;
            }
            LocIter it(layer->GetLocator());
            for (DrawObj* obj = it.StartTouching(Grown(island->GetBounds(), grow));
                 obj != nullptr && !connected; obj = it.Next()) {
                // Pads and vias live on layer 0: they count when they have copper here.
                if (padsOnly) {
                    const auto* pad = dynamic_cast<const PadVia*>(obj);
                    if (pad == nullptr || !pad->HasShapeOnLayer(pourLayer)) {
                        continue;
                    }
                }
                if (IsObstacleKind(obj->GetKind()) && obj->GetNetIndex() != 0 &&
                    island->Touches(obj)) {
                    connected = true;
                }
            }
        };
        examine(pourLayer, false);
        if (!connected) {
            examine(0, true);
        }
        if (!connected) {
            unconnected.push_back(island);
        }
    }
    if (unconnected.size() >= islands.size()) {
        return;
    }
    for (CopperPourIsland* island : unconnected) {
        RemoveIsland(island);
        delete island;
    }
}

bool CopperPourImage::IsObstacleKind(int32_t kind) {
    switch (kind) {
        case ObjKind::kPad:
        case ObjKind::kVia:
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kCopperPour:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
        case ObjKind::kPattern:
        case ObjKind::kPolyCutout:
        case ObjKind::kPlane:
        case ObjKind::kPcbPoly:
            return true;
        default:
            return false;
    }
}

bool CopperPourImage::IsObstacleFor(const DrawObj* object) const {
    if (owner == nullptr || object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t kind = object->GetKind();
    return IsObstacleKind(kind) &&
           (owner->GetNetIndex() == 0 || object->GetNetIndex() != owner->GetNetIndex() ||
            kind == ObjKind::kPad || kind == ObjKind::kVia);
}

// --- copies, records, drawing, text ---

std::unique_ptr<CopperPourImage> CopperPourImage::Clone(CopperPour* newOwner) const {
    auto copy = std::make_unique<CopperPourImage>(newOwner);
    for (const CopperPourIsland* island : GetIslands()) {
        auto* twin = new (std::nothrow) CopperPourIsland(newOwner);
        if (twin == nullptr || !twin->CopyFrom(*island) || !copy->AddIsland(twin)) {
            delete twin;
            return nullptr;
        }
    }
    return copy;
}

bool CopperPourImage::ReadIslands(FileObj* stream) {
    if (stream == nullptr || owner == nullptr || islandCount != 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (stream->GetRecordType() != kListRecord) {
        return false;
    }
    for (;;) {
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        if (stream->GetRecordType() != CopperPourIsland::kRecordType) {
            return stream->GetRecordType() == FileObj::kListEnd;
        }
        auto island = std::make_unique<CopperPourIsland>(owner);
        if (!island->Read(stream) || !AddIsland(island.get())) {
            return false;
        }
        island.release();
    }
}

bool CopperPourImage::WriteIslands(FileObj* stream) {
    if (!stream->BeginRecord(kListRecord) || !stream->EndRecord()) {
        return false;
    }
    for (CopperPourIsland* island : GetIslands()) {
        if (!island->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

void CopperPourImage::DrawIslands(int32_t plain, int32_t colour) {
    APort* port = CurrentPort;
    if (port == nullptr) {
        return;
    }
    GenRect visible;
    port->GetVisibleWorldRect(visible);
    LocIter it(&index);
    for (DrawObj* obj = it.StartTouching(AppRect(AppRect::kCorners, visible.left, visible.bottom,
                                                 visible.right, visible.top));
         obj != nullptr; obj = it.Next()) {
        auto* island = static_cast<CopperPourIsland*>(obj);
        if (island->IsSelected()) {
            island->Draw(0, 0);
        } else {
            island->Draw(plain, colour);
        }
    }
}

bool CopperPourImage::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = true;
    for (CopperPourIsland* island : GetIslands()) {
        ok = island->WriteAscii(writer, origin);
        if (!ok) {
            break;
        }
    }
    return ok;
}
