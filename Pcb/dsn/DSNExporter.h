// The export of the open board as a router design file (the Specctra DSN text: boundary,
// layers, keepouts, component placement, footprint images, padstacks, nets, classes, routing
// rules and the copper already on the board) with its log beside it. The board is only read;
// both files take the place of earlier ones only once they are complete.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/dsn/DSNOutput.h"
#include "Pcb/dsn/DSNRuleReader.h"
#include "Pcb/dsn/ImageRegistry.h"
#include "cmn/geometry/AppPoly.h"

namespace plat {
class Window;
}

class AppArc;
class AttrMgr;
class DrawObj;
class Line;
class LayerRulesMgr;
class MorvelArc;
class MorvelText;
class PadVia;
class PadViaStyle;
class PagedReportWriter;
class Pattern;
class PcbDesign;
class PcbLayer;
class PcbLayerMgr;
struct ClassToClassEntry;
struct PadShapeParams;
class Net;
class NetMgr;
class NetClass;

class DSNExporter {
public:
    // ExportDsnFile's results.
    static constexpr int32_t kExported = 0;
    static constexpr int32_t kNoDesignFolder = 1;
    static constexpr int32_t kNoLogFolder = 2;
    static constexpr int32_t kDesignFolderUnusable = 3;
    static constexpr int32_t kLogFolderUnusable = 4;
    static constexpr int32_t kDesignFileReadOnly = 5;
    static constexpr int32_t kLogFileReadOnly = 6;
    static constexpr int32_t kDesignFileNotWritten = 7;
    static constexpr int32_t kLogFileNotWritten = 8;
    static constexpr int32_t kNoBoardOutline = 9;

    // Messages of the failures.
    static constexpr uint32_t kMsgNoFolder = 55290;
    static constexpr uint32_t kMsgFolderUnusable = 55291;
    static constexpr uint32_t kMsgFileReadOnly = 55292;
    static constexpr uint32_t kMsgFileNotWritten = 55293;
    static constexpr uint32_t kMsgNoBoardOutline = 58024;

    // The design is the current board; the exporter reads it and changes nothing.
    explicit DSNExporter(PcbDesign& design);
    ~DSNExporter();
    DSNExporter(const DSNExporter&) = delete;
    DSNExporter& operator=(const DSNExporter&) = delete;

    // The whole export; target 0 is the Specctra router, any other the company's own router,
    // which changes only the log's wording. 0 on success, else one of the failure codes.
    int32_t ExportDsnFile(int32_t target, const std::string& designPath,
                          const std::string& logPath);
    // The checks of the start, the board outline and the image registry; no file is touched.
    int32_t Open(int32_t target, const std::string& designPath, const std::string& logPath);
    // The design file's text through the design writer, each section announced in the log.
    void WriteAll();
    // The error box of a failure code over the window; other codes show nothing.
    void ReportError(int32_t status, plat::Window* parent) const;

    // The log beside a design file: its path without the extension and "_DSN.LOG".
    static std::string LogPathFor(const std::string& designPath);
    // Millimetres with five decimals at most and one at least ("0.3048", "1.0", "-2.54").
    static std::string FormatMm(double mm);
    // "%.5g".
    static std::string FormatShort(double value);
    // Blanks become 0x1F and apostrophes 0x1E; a name with a parenthesis is then enclosed
    // in apostrophes.
    static std::string QuoteName(const std::string& name);
    // A text the file carries as it stands, unless a parenthesis or an apostrophe in it would
    // break the file's nesting: then it is quoted as names are.
    static std::string GuardText(const std::string& text);
    // The pad's pin designator, at most 20 characters.
    static std::string PinDesString(const PadVia& pad);
    // A via style's padstack name.
    std::string ViaName(const PadViaStyle& style) const { return rules_.ViaName(style); }

    const AppPoly& GetBoardOutline() const { return outline_; }
    const ImageRegistry& GetImages() const { return images_; }
    // The flipped padstacks, in the order they were found.
    const std::vector<const PadViaStyle*>& GetFlippedStyles() const { return flipped_; }

    // --- the structure section and its helpers ---
    // The closed chain of lines and arcs of the board layer, as a polygon; false when there
    // is none.
    bool BuildBoardOutline();
    void CollectFlippedStyles();
    bool HasCopperOnEnabledLayer(const PadVia& pad) const;
    // The quarter arcs of an arc whose ends lie on right angles (a full circle for equal
    // angles), in the arc's direction.
    static void SplitQuarterArcs(const MorvelArc& arc, std::vector<AppArc>& quarters);
    // The arc's points at steps of pi/32, from its first end to its second.
    static void ArcToPolyline(const MorvelArc& arc, AppPoly& polyline);

private:
    // Sections.
    void WriteParser();
    void WriteResolution();
    void WriteStructure();
    void WriteTestPointRules(const AttrMgr* list, const std::string& prefix,
                             const std::string& suffix);
    void WriteBoundary();
    void WriteLayers();
    void WriteLayer(const PcbLayer& layer);
    void WritePlanes(const PcbLayer& layer);
    void WriteKeepouts();
    void WriteLayerKeepouts(const PcbLayer& layer, const std::string& layerName, bool texts);
    void WriteGrids();
    void WriteVias();
    void WritePlacement();
    void WritePlaceRule(const Pattern& component);
    void WriteProperty(const Pattern& component);
    void WriteLockType(const Pattern& component);
    void WriteLibrary();
    void WriteImages();
    void WriteImage(const ImageRegistry::Image& image, int32_t index);
    void WriteImageOutline(const Pattern& copy, const Pattern& component);
    void WriteImagePins(const Pattern& copy, int32_t index);
    void WriteImageKeepouts(const Pattern& copy);
    void WriteImageConductors(const Pattern& copy);
    void WriteImageVias(const Pattern& copy);
    void WritePadstacks();
    void WritePadstack(const PadViaStyle& style, bool isVia, bool flipped);
    void WriteShape(const PadShapeParams& shape, const std::string& layerName, bool flipped);
    void WriteNetwork();
    // A pad of a net that is a pin, with what naming it reads of the pad.
    struct NetPin {
        const PadVia* pad;
        const Pattern* component;
        int32_t padNumber;
    };
    // The pads of every net that are pins, in the net's order (netPins_ from netPinStart_[i]
    // to netPinStart_[i + 1] for net i), and whether one of them has a test point.
    void CollectNetPins(NetMgr& nets);
    void WriteNet(Net& net, const NetPin* pins, size_t count, bool testPoint);
    void WriteClass(NetClass& netClass);
    void WriteClassToClass(const ClassToClassEntry& pair);
    void WriteRules(const AttrMgr* list, bool isNet, const std::string& unconnectedPins,
                    bool hasTestPoint);
    // The layer_rule lines of every signal and plane layer the set has rules for; a class
    // pair's take the pair's subset of the rules.
    void WriteLayerRules(const LayerRulesMgr* layerRules, bool classPair);
    // The rules of one list, as rule lines or, given a layer's name, as that layer's
    // layer_rule lines: the typed, area and gap clearances; the limits; the noise and
    // segment rules of parallel or tandem runs.
    void WriteClearanceRules(const AttrMgr* list, const std::string& layerRule);
    void WriteLimitRules(const AttrMgr* list, const std::string& layerRule);
    void WriteNoiseRules(const AttrMgr* list, const std::string& layerRule, bool tandem);
    void WriteWiring();
    void WriteWiringObject(DrawObj& object);
    void WriteArcWire(const MorvelArc& arc, const std::string& layerName);
    void WriteTestPoints();

    // Helpers.
    void Log(const std::string& line);
    void AddFlipped(const PadViaStyle* style);
    bool IsFlipped(const PadViaStyle* style) const;
    // The quoted name of the net; empty for none. Made once per net.
    const std::string& NetName(int32_t netIndex);
    // 0 route freely, 1 protect, 2 no rule. Found once per net.
    int32_t GetRouteProtection(const DrawObj& object);
    int32_t FindRouteProtection(const DrawObj& object) const;
    // Whether a test point sits on the pad or via.
    bool HasTestPoint(const PadVia& padVia) const;
    void CollectTestPointBounds();
    void WriteWireClosing(const DrawObj& object);

    PcbDesign& design_;
    PcbLayerMgr* layers_;
    DSNRuleReader rules_;
    int32_t target_ = 0;
    std::string designPath_;
    std::string logPath_;
    std::unique_ptr<PagedReportWriter> designWriter_;
    std::unique_ptr<PagedReportWriter> logWriter_;
    DSNOutput out_;
    DSNOutput log_;
    AppPoly outline_;
    std::vector<const PadViaStyle*> flipped_;
    ImageRegistry images_;
    // The boxes of the test points of the non-signal layers, by their left side, and the
    // widest of them.
    std::vector<AppRect> testPointBounds_;
    int64_t testPointWidth_ = 0;
    // By net index: the quoted name when known, the route protection (-1 until found).
    std::vector<std::string> netNames_;
    std::vector<bool> netNamed_;
    std::vector<int8_t> netProtection_;
    // The wiring's layer of the last object written and its name in the file.
    const PcbLayer* wiringLayer_ = nullptr;
    std::string wiringLayerName_;
    // A line of the file as it is made.
    std::string line_;
    std::vector<NetPin> netPins_;
    std::vector<size_t> netPinStart_;
    std::vector<bool> netTestPoint_;
};
