// The import of an older binary design database into the open board: the importer, built on
// the interchange reader, that runs the steps in order (log, layer map and its dialog, cross-
// reference file, view, apertures, free graphics, nets, pad stacks, component definitions and
// instances, dimensions), checks the extents, restyles the vias, moves the design into the
// positive quadrant, sets the grid and writes the log's summary.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pcb/import/PcbWrafLayerMap.h"
#include "cmn/interchange/WrafIn.h"
#include "cmn/interchange/WrafXref.h"

class CancelDlg;
class DrawObj;
class Line;
class Locator;
class PadVia;
class PadViaStyle;
class Pattern;
class PcbDimension;
class PcbLayer;
class PcbNetMgr;
class PolyCutout;
class PolyShape;
class VPcbPolyObj;
struct LayerShape;
struct MdInstanceRow;
struct MdNetRow;
class Cmponent;

// Results of ImportOldBinaryDesign.
inline constexpr int32_t kOldDbImported = 0;
inline constexpr int32_t kOldDbCancelled = 1;
inline constexpr int32_t kOldDbFailed = 2;

// The whole import into the current board document: 0, 1 (cancelled: the open fails quietly)
// or 2 (failed: the open shows 5395).
int32_t ImportOldBinaryDesign(const char* path);

// Moves every object of the index by the offset and files it again where it lands. The index
// is emptied in one step, not object by object, and the objects go back in the order taking
// them out one at a time would: the tree's walk, then the side list.
bool MoveIndexedObjects(Locator& index, const AppPoint& offset);

// A row of the pad-stack table: the styles made from a pad-stack's names.
struct PadStackRow {
    int32_t number = 0;
    int32_t padStyle = 0;        // of the first name
    int32_t viaStyle = 0;        // of the first name
    int32_t secondPadStyle = 0;  // of the second name, else the first name's pad style
};

// A pad of a component definition while its instance is imported: its name (renamed when it
// repeats one) and the record it comes from.
struct ImportPad {
    std::string name;
    int32_t index = 0;  // 0-based position in the definition's pad list
    const Wraf_P* record = nullptr;
};

class PcbMdImporter : public WrafReader {
public:
    // Step statuses.
    static constexpr int32_t kDone = 0;
    static constexpr int32_t kStepFailed = 1;
    static constexpr int32_t kStepRefused = 2;
    static constexpr int32_t kStepCancelled = 3;
    static constexpr int32_t kLayerMapTemplate = 519;
    // 60 inches either way.
    static constexpr int32_t kWorkspaceHalf = 152400000;

    PcbMdImporter();
    ~PcbMdImporter() override;

    int32_t Run(const char* path);
    // The environment must name the board's design kind; else box 16113 and the run ends
    // as cancelled.
    int32_t CheckDesignKind();

    // --- free graphics ---
    int32_t ImportFreeGraphics();
    // The shapes of one record of the free graphics (one section of a chain), in order; the
    // barrier list holds the old layer numbers of the barrier rows, ascending.
    int32_t ImportGraphicsRecord(std::vector<WrafChild<Wraf_Obj>>& items,
                                 const std::vector<int32_t>& barriers);
    // Net 0 and the layer, then onto the board; false when refused (15908 unless the board
    // refused a line whose ends meet).
    bool AddToBoard(DrawObj* object, bool barrier, int32_t boardLayer);

    // --- nets ---
    int32_t ImportNets();

    // --- components ---
    int32_t ImportComponents();
    int32_t ImportComponent(const MdInstanceRow* instance, const std::string& text,
                            int32_t& counter);
    // One instance record against the definitions read: an arrow of a dimension, or a
    // pattern with its library component.
    int32_t ImportInstance(const Wraf_I& instance);
    // Each pad whose name an earlier pad bears is renamed (5492).
    void RenameDuplicatePins(std::vector<ImportPad>& pads, const std::string& refDes);
    // The pad at `duplicate` takes the first "<twin's name>_<n>" no other pad bears, cut to 20.
    void RenamePin(std::vector<ImportPad>& pads, size_t duplicate, size_t twin,
                   const std::string& refDes);

    // --- records to board objects; each comes without a net or layer ---
    // Successive calls give the polyline's segments, then none; the cursor is shared by all.
    std::unique_ptr<Line> NextLineSegment(const std::vector<WrafPoint>& points, double width);
    // The pour or polygon, then one cutout per void, then none.
    std::unique_ptr<DrawObj> NextPolyObject(const Wraf_Poly& poly);
    std::unique_ptr<PolyCutout> MakePolyCutout(const Wraf_Pv* vertices);
    std::unique_ptr<PolyCutout> MakeCircleCutout(const Wraf_Cv* circle);
    // Style 0 until the run restyles it from its pad-stack number.
    std::unique_ptr<PadVia> MakeVia(const Wraf_V* via);
    std::unique_ptr<DrawObj> MakeFilledRect(const Wraf_R& rect);
    // The multi-object conversions start over at their first object.
    static void ResetCursors();

    // --- pad stacks ---
    int32_t LoadApertures();
    int32_t LoadPadStacks();
    bool MakePadStackStyles(const std::string& name, int32_t padStack, int32_t kind,
                            int32_t& padStyle, int32_t& viaStyle);
    int32_t StyleForPadStack(int32_t padStack, int32_t netIndex, const char* componentName);

    // --- dimensions ---
    bool AttachArrowInstance(const std::string& refDes, const Wraf_COMP_DEF& definition,
                             const Wraf_I& instance);
    bool ImportDimension(const Wraf_DIMENSION& dimension);
    static int32_t DimensionKind(const Wraf_DIMENSION& dimension);
    std::unique_ptr<PcbDimension> BuildDimension(const Wraf_DIMENSION& dimension, int32_t kind,
                                                 int32_t boardLayer);
    bool AddDimension(PcbDimension* dimension, int32_t boardLayer);

    // A length of the file in database units; 0 when no coordinate holds it.
    int32_t Scale(double value) const;
    AppPoint ScalePoint(const WrafPoint& point) const;

    PcbWrafLayerMap layerMap;
    WrafXref crossReference;
    bool crossReferenceLoaded = false;
    std::vector<PadStackRow> padStacks;
    // The style made for a stack without one, by pad or via, stack and whether without a net:
    // making it again would merge into the same style.
    std::unordered_map<uint64_t, int32_t> missingStackStyles;
    std::vector<std::unique_ptr<Wraf_DIMENSION>> dimensions;
    Wraf_APERTURE_TABLE apertures;
    std::unique_ptr<Wraf_PAD_STACK> padStackRecord;
    std::unique_ptr<CancelDlg> progress;

private:
    // What an arrow of a collected dimension becomes once its instance is attached.
    struct ArrowPlacement {
        std::vector<AppPoint> points;
        int32_t rotation = 0;
    };
    // One shape of a pad stack's layer.
    struct StackEntry;

    bool Cancelled();
    void SetStatusText(uint32_t id);
    int32_t RunSteps(const char* path);
    int32_t MapLayers(const char* path);
    void ReadCrossReference();
    bool CheckExtents();
    void RestyleVias();
    bool MoveIntoPositiveQuadrant();
    void SetDesignGrid();
    void WriteSummary(int32_t result);
    void EmptyBoard();

    // Free graphics.
    bool ImportGraphicsItem(Wraf_Obj& item, bool barrier, int32_t boardLayer);
    bool AddBarrierArc(const Wraf_Arc& arc, int32_t boardLayer);
    bool AddBarrierCircle(const Wraf_C& circle, int32_t boardLayer);
    bool AddPolyObjects(const Wraf_Poly& poly, bool barrier, int32_t boardLayer);
    bool AddRectangleSides(const Wraf_R& rect, bool barrier, int32_t boardLayer);
    bool AddLineSegments(const Wraf_L& line, bool barrier, int32_t boardLayer);
    // The net manager's add; false when refused, with 15908 unless quiet for reason 4.
    bool Offer(DrawObj* object, bool quietForZeroLine, bool* zeroLine = nullptr);

    // Nets.
    int32_t ImportNet(MdNetRow* row, int16_t& counter);
    int32_t BoardNetFor(const std::string& name);
    int32_t ImportNetMember(Wraf_Obj* member, int32_t netIndex, const std::string& netName);
    int32_t ImportNetAttributes(const Wraf_ATR& attributes, int32_t netIndex);

    // Components.
    Cmponent* FindOrMakeLibComponent(const Wraf_I& instance, const HashedWraf_COMP_DEF& definition,
                                     std::vector<ImportPad>& pads, const std::string& refDes,
                                     int32_t& status);
    // The instance's pattern onto the board; the pads come in name order, each with its
    // entry of the pin-to-pad-stack list when there is one.
    int32_t BuildPattern(const Wraf_I& instance, const HashedWraf_COMP_DEF& definition,
                         Cmponent& component, const std::vector<ImportPad>& sortedPads,
                         const std::vector<std::string>& stackEntries, const std::string& refDes);
    void AddDefinitionGraphics(const HashedWraf_COMP_DEF& definition, Pattern& pattern,
                               Locator& shapes, const std::string& refDes);
    bool DisplaysLayer(int32_t oldLayer) const;
    int32_t SurfacePadStyle(Locator& shapes, AppPoint& location, int32_t stack,
                            const Wraf_P* record);

    // Pad stacks.
    bool FillStackEntry(const Wraf_Obj& record, const std::string& definitionName,
                        bool surface, StackEntry& entry);
    bool FillApertureEntry(const Wraf_Obj& record, const std::string& definitionName,
                           StackEntry& entry);

    // Dimensions.
    std::unordered_map<const Wraf_Arrow*, ArrowPlacement> arrows_;
    // Vias keep their pad-stack number until the end of the run, in the order they were
    // placed; a via placed again keeps the last number given.
    std::vector<std::pair<PadVia*, int32_t>> viaStacks_;
    std::string path_;
};
