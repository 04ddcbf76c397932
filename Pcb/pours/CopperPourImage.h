// The fill of one copper pour: its islands in a spatial index, traced from the pour's
// boundary records into outlines with cutouts, thinned by the island removal settings, tied to
// pads and vias by thermal spokes, and read, written, drawn and copied as a whole.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Pcb/pours/BoundaryRecord.h"
#include "cmn/database/Locator.h"
#include "cmn/geometry/AppRect.h"

class CopperPour;
class CopperPourIsland;
class DrawObj;
class FileObj;
class LocIter;
class PcbLayer;
class PcbLayerMgr;
class ReportWriter;

class CopperPourImage {
public:
    static constexpr uint8_t kListRecord = 78;

    explicit CopperPourImage(CopperPour* owner);
    ~CopperPourImage();
    CopperPourImage(const CopperPourImage&) = delete;
    CopperPourImage& operator=(const CopperPourImage&) = delete;

    CopperPour* GetOwner() const { return owner; }
    void SetOwner(CopperPour* pour) { owner = pour; }
    int32_t GetIslandCount() const { return islandCount; }
    Locator& GetIndex() { return index; }
    // Every island in index order.
    std::vector<CopperPourIsland*> GetIslands() const;

    // Traces the records into islands and nests them; false when cancelled or on a bad record.
    bool BuildIslands(const std::vector<BoundaryRecord>& records);
    // Chains of the last BuildIslands that did not close: none for a boundary the fill
    // computed, which closes every chain it keeps.
    int32_t GetOpenChainCount() const { return openChains; }
    bool AddIsland(CopperPourIsland* island);
    bool RemoveIsland(CopperPourIsland* island);
    // Takes the first island out of the index and hands it over; null when none is left.
    CopperPourIsland* PopIsland();
    bool ContainsIsland(const CopperPourIsland& a, const CopperPourIsland& b) const;
    int32_t NestingDepth(const CopperPourIsland& island);
    void RemoveSmallIslands();
    void RemoveUnconnectedIslands();
    // Thermal spokes for one pad or via in one island: their count, or -1 when the object has
    // no copper on the pour's layer.
    int32_t MakeThermals(DrawObj* object, CopperPourIsland* island);
    // True when the spoke broke a clearance: it is then removed from the island.
    bool MakeThermalSpokeChecked(DrawObj* object, int32_t spokeIndex, CopperPourIsland* island);
    static bool IsObstacleKind(int32_t kind);
    bool IsObstacleFor(const DrawObj* object) const;

    // --- obstacles that change while a batch of board edits runs ---
    // The copy of the pour's layer exists; every obstacle layer is empty.
    bool EnsurePourLayer();
    bool AddChangedObstacle(DrawObj* object);
    bool AddRemovedObstacle(DrawObj* object);
    // Drops cutouts whose obstacle went and pours again the islands near new obstacles;
    // false when a pour of an island failed.
    bool Refill();
    // Forgets the changed obstacles (they stay on the board) and clears the changed flag.
    void ClearChanges();
    bool HasChanges() const { return changed; }
    // The image's own copies of the board layers that hold the changed obstacles.
    PcbLayerMgr* GetObstacleLayers() const { return obstacleLayers.get(); }
    const AppRect& GetRemovedArea() const { return removedArea; }

    std::unique_ptr<CopperPourImage> Clone(CopperPour* newOwner) const;
    bool ReadIslands(FileObj* stream);
    bool WriteIslands(FileObj* stream);
    void DrawIslands(int32_t plain, int32_t colour);
    bool WriteAscii(ReportWriter* writer, const AppPoint* origin);

private:
    // Chains the kept boundary segments into closed outlines.
    class Tracer;
    // Point location in a large outline.
    class OutlineRows;
    using RowsCache = std::unordered_map<const CopperPourIsland*, std::unique_ptr<OutlineRows>>;
    bool ContainsIsland(const CopperPourIsland& a, const CopperPourIsland& b,
                        RowsCache* cache) const;
    int32_t NestingDepth(const CopperPourIsland& island, RowsCache* cache);
    bool FileTracedOutlines(std::vector<AppPoly>& outlines);
    bool NestIslands();
    // The image's copy of the board layer, made on first use; null when the board lacks it.
    PcbLayer* ObstacleLayer(int32_t number);
    void EmptyObstacleLayers();
    // Whether a current obstacle of the board still accounts for the cutout.
    bool CutoutExplained(const CopperPourIsland& cutout) const;
    void DropUnexplainedCutouts();
    // Pours the island again inside its own outline; its replacements are appended.
    bool RepourIsland(CopperPourIsland* island, std::vector<CopperPourIsland*>& replacements);

    CopperPour* owner;
    Locator index;
    int32_t islandCount = 0;
    int32_t openChains = 0;
    std::unique_ptr<PcbLayerMgr> obstacleLayers;
    bool changed = false;
    AppRect removedArea;
};
