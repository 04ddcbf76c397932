// Pad and via styles: the named, shared description of a pad or via, its drilled hole and,
// for every board layer, the copper or mask shape it shows there. Pads and vias hold only the
// index of their style; every question about their shape on a layer goes through the layer
// lookup here.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Pcb/objects/PolyShape.h"
#include "cmn/database/StyleObj.h"
#include "cmn/geometry/AppRect.h"

namespace plat {
class Window;
}

class FileObj;
class ReportWriter;
class PadVia;
class PcbLayer;

// Shape codes, with the file's own numbering beside them.
namespace PadShape {
constexpr int32_t kEllipse = 0;
constexpr int32_t kOval = 1;
constexpr int32_t kRect = 2;
constexpr int32_t kRoundRect = 3;
constexpr int32_t kPolygon = 4;
constexpr int32_t kThermal2 = 5;
constexpr int32_t kThermal2At90 = 6;
constexpr int32_t kThermal4 = 7;
constexpr int32_t kThermal4At45 = 8;
constexpr int32_t kDirect = 9;
constexpr int32_t kNoConnect = 10;
constexpr int32_t kTarget = 11;
constexpr int32_t kMountingHole = 12;
constexpr int32_t kCount = 13;

constexpr bool IsThermal(int32_t code) {
    return code >= kThermal2 && code <= kThermal4At45;
}
// The file code of a shape code; -1 outside the table.
int32_t ToFileCode(int32_t code);
// The shape code of a file code; -1 when the table has none.
int32_t FromFileCode(int32_t fileCode);
}  // namespace PadShape

// Layer classes: the board layer type that a class entry serves.
namespace LayerClass {
constexpr int32_t kSignal = 0;
constexpr int32_t kPlane = 1;
constexpr int32_t kNonSignal = 2;
}  // namespace LayerClass

// One entry of a style's shape table, owned by the style.
struct LayerShape {
    int32_t shape = PadShape::kEllipse;
    int32_t width = 0;
    // For thermals the outer and the inner diameter.
    int32_t height = 0;
    int32_t spokeWidth = 0;
    // Present exactly when the shape is a polygon.
    std::unique_ptr<PolyShape> polygon;
    int32_t layerClass = LayerClass::kSignal;
    // 0 for a class entry.
    int32_t layerNumber = 0;
    uint8_t noCopperPourConnect = 0;
};

// One resolved shape as a style hands it to pads, vias, outputs and dialogs.
struct PadShapeParams {
    int32_t holeDiameter = 0;
    uint8_t plated = 0;
    int32_t holeOffsetX = 0;
    int32_t holeOffsetY = 0;
    int32_t shape = PadShape::kEllipse;
    int32_t width = 0;
    int32_t height = 0;
    int32_t spokeWidth = 0;
    // Filled only for a polygon.
    PolyShape polygon;
    int16_t layerNumber = 0;
    uint8_t useGlobalSwell = 1;
    int32_t localSwell = 0;
    uint8_t noCopperPourConnect = 0;
    int32_t layerClass = LayerClass::kSignal;

    bool HasSize() const { return width > 0 && height > 0; }
};

class PadViaStyle : public StyleObj {
public:
    static constexpr uint8_t kPadStyleRecord = 20;
    static constexpr uint8_t kViaStyleRecord = 21;
    static constexpr uint8_t kEntryRecord = 1;
    // The fixed entries.
    static constexpr int32_t kTopEntry = 0;
    static constexpr int32_t kBottomEntry = 1;
    static constexpr int32_t kSignalEntry = 2;
    static constexpr int32_t kPlaneEntry = 3;
    static constexpr int32_t kNonSignalEntry = 4;
    static constexpr int32_t kFixedEntries = 5;
    // Message of a polygon entry that loses its polygon when read.
    static constexpr uint32_t kBadPolygonMessage = 5942;

    // Kind 24 (pad style) or 25 (via style); another kind is reported and makes a pad style.
    PadViaStyle(int32_t kind, int16_t index);
    // A pad style; its use is reported (copies of all styles are made this way).
    PadViaStyle();
    ~PadViaStyle() override;
    PadViaStyle(const PadViaStyle&) = delete;
    PadViaStyle& operator=(const PadViaStyle&) = delete;

    bool IsPadStyle() const { return kind == ObjKind::kPadStyle; }

    // Names the style, sets the hole and makes the table, with the five fixed entries at
    // their defaults when asked.
    bool Create(const char* name, const char* description, int32_t holeDiameter, bool plated,
                int32_t holeOffsetX, int32_t holeOffsetY, bool withDefaultShapes);
    // Into a style of the same kind that has no table yet.
    bool CopyTo(PadViaStyle& target) const;

    // --- records ---
    // Record 20 or 21 is the current one; the style records, the entries and the list end
    // follow.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The style's definition in the text design format: PADSTYLEDEF or VIASTYLEDEF with its
    // hole, swell, layer span and one shape per table entry.
    bool WriteAscii(ReportWriter* writer) const;

    // --- layer lookup ---
    // The entry for the layer number, else the class entry of the layer class.
    const LayerShape* FindEntry(int32_t layerNumber, int32_t layerClass) const;
    // What a pad of the style shows on the layer.
    bool GetLayerShape(int32_t layerNumber, PadShapeParams& params) const;
    // Whether the style has copper there: a direct connection with a hole, a no-connect
    // with a hole on a layer that has a plane net, any other shape with both sides above 0.
    bool HasShapeOnLayer(int32_t layerNumber) const;
    // What one pad or via shows on one layer, with its net, side and rotation; false when it
    // shows nothing there. The rotation comes in and leaves what a polygon did not absorb.
    bool GetPadShape(PadShapeParams& params, const PadVia& pad, const PcbLayer& layer,
                     int32_t& rotation) const;
    // The clearance hole that an unconnected pad or via cuts into a plane.
    void GetPlaneClearance(int32_t layerNumber, PadShapeParams& params) const;
    // The entries in table order; false past the last.
    bool GetParams(PadShapeParams& params) const;
    bool GetNextParams(PadShapeParams& params) const;
    bool IsOnLayer(const PcbLayer& layer) const;
    bool IsOnLayerOrMask(const PcbLayer& layer) const;
    bool IsOnCurrentLayer(bool mirrored) const;
    // At most 40 characters; false when the buffer is too small or a text is missing.
    bool GetEntryName(int32_t index, char* buffer, int32_t size) const;

    // --- changing shapes ---
    bool SetLayerShape(int32_t layerNumber, int32_t shape, int32_t width, int32_t height,
                       int32_t spokeWidth, bool noCopperPourConnect, const PolyShape* polygon);
    bool SetClassShape(int32_t layerClass, int32_t shape, int32_t width, int32_t height,
                       int32_t spokeWidth, bool noCopperPourConnect, const PolyShape* polygon);
    void SetEntryClass(int32_t layerNumber, int32_t layerClass);
    bool RemoveLayerEntry(int32_t layerNumber);
    // sides 0 both, 1 top only, 2 bottom only.
    bool SetSimpleShapes(int32_t sides, int32_t shape, int32_t holeDiameter, bool plated,
                         int32_t width, int32_t height, int32_t planeShape);
    // 0 fits, 1 smaller than the hole, 2 the hole breaks out sideways, 3 vertically.
    int32_t CheckShapeAgainstHole(int32_t width, int32_t height, int32_t layerNumber,
                                  int32_t layerClass, int32_t shape,
                                  const PolyShape* polygon) const;
    // 0 full editor only, 1 through, 2 top surface pad, 3 bottom surface pad.
    int32_t GetSimpleKind() const;
    void UpdateSurfaceSide();

    // --- layer span (blind and buried vias) ---
    // Ordered by stack position; a reversed stored pair is swapped in place first.
    void GetSpan(int32_t& start, int32_t& end);
    void SetSpan(int32_t a, int32_t b);
    void ValidateSpan();
    bool SpansLayer(const PcbLayer& layer) const;
    bool SpansLayers(int32_t a, int32_t b) const;
    bool SpansCross(const PadViaStyle& other) const;

    // --- other services ---
    // Relative to the pad origin; hasPolygon is set when an entry is a polygon or a plane
    // entry sits on the hole offset. The extent is measured once and kept until the table,
    // the hole, the swell or one of the board's mask, paste or plane swells changes.
    bool GetExtent(AppRect& rect, bool& hasPolygon) const;
    int16_t GetDrillTool() const;
    bool EditSimple(plat::Window* owner, int32_t& result);
    bool EditComplex(plat::Window* owner, int32_t& result);
    // The key of a polygon shape in the aperture table.
    static bool MakePolygonSignature(const PadShapeParams& params, std::string& text);

    // --- the style operations ---
    bool IsSameStyle(const StyleObj& other) const override;
    bool IsInUse() const override;
    // The part of IsInUse that is not the board's own objects: the current tool's prototype
    // or the selection uses the style.
    bool IsUsedByPrototypeOrSelection() const;
    // Whether every pad or via (and pattern) of the board still fits the workspace.
    bool UpdateUsers() override;
    // Nothing: the users keep their index.
    void ReplaceWith(StyleObj* other) override {}

    // --- fields ---
    int32_t GetHoleDiameter() const { return holeDiameter; }
    bool IsPlated() const { return plated != 0; }
    int32_t GetHoleOffsetX() const { return holeOffsetX; }
    int32_t GetHoleOffsetY() const { return holeOffsetY; }
    // The hole and its offset from the pad's origin; a hole below 1 is never plated.
    void SetHole(int32_t diameter, bool isPlated, int32_t offsetX, int32_t offsetY) {
        ForgetExtent();
        holeDiameter = diameter;
        plated = isPlated && diameter > 0 ? 1 : 0;
        holeOffsetX = offsetX;
        holeOffsetY = offsetY;
    }
    bool UsesGlobalSwell() const { return useGlobalSwell != 0; }
    int32_t GetLocalSwell() const { return localSwell; }
    void SetSwell(bool global, int32_t local) {
        ForgetExtent();
        useGlobalSwell = global ? 1 : 0;
        localSwell = local;
    }
    int32_t GetSurfaceSide() const { return surfaceSide; }
    int16_t GetStartLayer() const { return startLayer; }
    int16_t GetEndLayer() const { return endLayer; }
    // The layers a blind or buried span runs between, as a design file gives them.
    void SetSpanLayers(int16_t start, int16_t end) {
        startLayer = start;
        endLayer = end;
    }
    bool HasTable() const { return shapes != nullptr; }
    int32_t GetEntryCount() const {
        return shapes != nullptr ? static_cast<int32_t>(shapes->size()) : 0;
    }
    const LayerShape* GetEntry(int32_t index) const;
    // The swell that plane clearances take: the board's or the style's own.
    int32_t PlaneSwell() const;
    // Whether the table starts with the fixed entries in their roles; layer lookups need them.
    bool HasFixedEntries() const;

private:
    // The board's swells an extent is measured with.
    struct ExtentSwells {
        int32_t mask = 0;
        int32_t paste = 0;
        int32_t plane = 0;
        bool operator==(const ExtentSwells&) const = default;
    };
    // An extent as measured, with the swells it took; a kept one is valid until the style
    // changes.
    struct MeasuredExtent {
        ExtentSwells swells;
        AppRect rect;
        // Whether any entry gave a rectangle; the caller's rect stays as it was when none did.
        bool started = false;
        bool hasPolygon = false;
        bool valid = false;
    };
    ExtentSwells CurrentExtentSwells() const;
    // False when an entry has no known layer class (reported): such a measure is not kept.
    bool MeasureExtent(MeasuredExtent& extent) const;
    void ForgetExtent() { keptExtent_.valid = false; }
    // Every change of the table goes through here, so it forgets the kept extent.
    LayerShape* Entry(int32_t index);
    // The class entry that serves the class: the fixed one when the table has it.
    int32_t ClassEntryIndex(int32_t layerClass) const;
    bool AppendEntry(std::unique_ptr<LayerShape> entry);
    bool ReadEntry(FileObj* stream, bool& keepGoing);
    bool WriteEntry(FileObj* stream, const LayerShape& entry) const;
    void FillParams(const LayerShape& entry, PadShapeParams& params) const;
    bool StoreShape(LayerShape& entry, int32_t shape, int32_t width, int32_t height,
                    int32_t spokeWidth, bool noCopperPourConnect, const PolyShape* polygon);

    int32_t holeDiameter = 0;
    uint8_t plated = 1;
    int32_t holeOffsetX = 0;
    int32_t holeOffsetY = 0;
    uint8_t useGlobalSwell = 1;
    int32_t localSwell = 0;
    int32_t surfaceSide = 0;
    int16_t startLayer = 1;
    int16_t endLayer = 2;
    std::unique_ptr<std::vector<std::unique_ptr<LayerShape>>> shapes;
    mutable int32_t paramsCursor = -1;
    mutable MeasuredExtent keptExtent_;
};
