// The board's DXF import manager: DXF polygons become board polygons, blocks named as pad
// blocks become pads with pad styles built layer by layer from their geometry, blocks named
// as pattern blocks become patterns with their pads, texts and attributes and a library
// component of one pin per pad, converted objects can become a board dimension, and the
// options dialog edits the import's settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dxf/DxfInMgr.h"
#include "cmn/geometry/AppPoly.h"

class Cmponent;
class PadVia;
class PadViaStyle;
class Pattern;

class PcbDxfInMgr : public DxfInMgr {
public:
    // Messages of the log.
    static constexpr uint32_t kMsgNoComponent = 2249;
    static constexpr uint32_t kMsgNoNestedPad = 2271;

    // The working data of a pad: where its hole is, its diameter (0 for none) and the
    // layers of the arcs that give it.
    struct HoleRecord {
        AppPoint point;
        int32_t diameter = 0;
        std::vector<int16_t> layers;
    };
    // One layer's shape of a pad.
    struct ShapeRecord {
        int32_t hole = 0;
        int32_t code = 0;
        int32_t width = 0;
        int32_t height = 0;
        // A thermal's spoke width.
        int32_t extra = 0;
        // The outline of a polygon shape (code 4).
        AppPoly outline;
        int16_t layer = 0;
    };

    PcbDxfInMgr();
    ~PcbDxfInMgr() override;

    // --- the operation table ---
    // A board polygon, not a net tie, without fillet editing.
    VPolyObj* NewPolygon() override;
    // A board dimension at the point (drawing units) made of the objects, which it takes.
    DrawObj* MakeDimension(DxfObjectList& objects, double x, double y) override;
    // Pad and pattern blocks, then the plain geometry.
    bool ConvertEntities(const DxfEntityList& list, DxfObjectList& out, bool report,
                         double scale) override;
    bool ConvertInsert(const DxfInsert& insert, DxfObjectList& out, bool report) override;
    // The options dialog (template 482); true when the user confirmed it.
    bool EditOptions() override;

    // --- pads (PcbDxfPads.cpp) ---
    bool MakePad(const DxfBlock& block, double scale, PadVia*& pad);
    static void FindHole(const DxfObjectList& objects, HoleRecord& hole);
    void MakeLayerShapes(const DxfObjectList& objects, std::vector<ShapeRecord>& shapes,
                         const HoleRecord& hole, double scale);
    PadViaStyle* MakePadStyle(const std::vector<ShapeRecord>& shapes, const std::string& blockName,
                              int32_t holeDiameter);
    bool ConvertPadInsert(const DxfInsert& insert, DxfObjectList& objects);

    // --- patterns (PcbDxfPatterns.cpp) ---
    // An empty block gives no pattern and succeeds.
    bool MakePattern(const DxfBlock& block, Pattern*& pattern);
    bool ConvertPatternInsert(const DxfInsert& insert, DxfObjectList& objects);
    // The pattern's library component, made or, when one of its name exists, reused.
    bool MakeComponent(Pattern& pattern);

    // Block names are compared with the system's name comparison.
    bool IsPadBlock(const std::string& name) const;
    bool IsPatternBlock(const std::string& name) const;

    std::vector<std::string>& NameList() { return nameList_; }

private:
    // The board's converted point of a DXF point; false outside the workspace range.
    bool ConvertPoint(const DxfPoint& p, AppPoint& out);

    std::vector<std::string> nameList_;
};

// The board viewer's DXF import manager, made at start-up; null before and after.
PcbDxfInMgr* ThePcbDxfInMgr();
void SetThePcbDxfInMgr(PcbDxfInMgr* manager);
