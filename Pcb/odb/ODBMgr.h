// The board's ODB++ job writer: the settings a design file stores (job folder, view-log flag,
// the ordered layer records) and a run that writes the job folder tree (standard font, matrix,
// step header, board profile, netlist, one features file per selected layer with the user
// symbols they need) and its log.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pcb/odb/ODBLayer.h"
#include "cmn/geometry/AppPoint.h"

class AppPoly;
class CopperPourIsland;
class DrawObj;
class FileObj;
class Line;
class MorvelText;
class PadVia;
class PagedReportWriter;
class Pattern;
class PcbDesign;
class PcbLayer;
class PolyShape;
struct PadShapeParams;

class ODBMgr {
public:
    static constexpr uint8_t kSettingsRecord = 0x98;

    // Messages of a run.
    static constexpr uint32_t kMsgDone = 10735;
    static constexpr uint32_t kMsgLogSummary = 10736;
    static constexpr uint32_t kMsgLogHeader = 10737;
    static constexpr uint32_t kMsgLogNotOpened = 10738;
    static constexpr uint32_t kMsgTreeFailed = 10739;
    static constexpr uint32_t kMsgDrawingOnlyObjects = 19104;
    static constexpr uint32_t kMsgReplaceJob = 55287;
    static constexpr uint32_t kMsgNotDeleted = 55288;

    // The longest entity name the job takes.
    static constexpr size_t kMaxEntityName = 64;

    explicit ODBMgr(PcbDesign& design);
    ~ODBMgr();
    ODBMgr(const ODBMgr&) = delete;
    ODBMgr& operator=(const ODBMgr&) = delete;

    // --- settings ---
    void ClearLayers();
    // Appends a copy; a record whose name another record has (ignoring case) is refused, so
    // that two records never write one folder.
    bool AddLayer(const ODBLayer& layer);
    const std::vector<std::unique_ptr<ODBLayer>>& GetLayers() const { return layers_; }
    ODBLayer* GetCurrentLayer() const { return current_; }
    // The folder as stored, with a trailing separator added when it has none.
    void SetOutputFolder(const std::string& folder);
    const std::string& GetOutputFolder() const { return jobFolder_; }
    bool HasSettings() const { return !jobFolder_.empty() || !layers_.empty() || viewLog; }
    // The settings record (0x98) is the current one: the folder, the view-log flag when the
    // record holds it, then the layer records (0x99) up to the first record of another type,
    // which is consumed. A layer record that does not read (or names a folder another record
    // has) is dropped and ends the list with false; so does damage of the stream.
    bool ReadSettings(FileObj* stream);

    bool viewLog = false;

    // --- a run ---
    // The whole run into the folder, its log named as given inside the job folder.
    void Output(const std::string& folder, const std::string& logFileName);
    int32_t GetErrorCount() const { return errorCount_; }
    int32_t GetWarningCount() const { return warningCount_; }
    // The folder of the last run, with "/" between its parts and at its end.
    const std::string& GetJobPath() const { return jobPath_; }
    const std::string& GetLogPath() const { return logPath_; }

    // --- names and numbers of the job ---
    // Lower case, at most 64 characters, every character but letters, digits, '-', '_' and
    // '.' made '_'; a name of dots only (or none) becomes underscores, so that it stays a
    // folder inside the layers folder.
    static std::string OdbName(const std::string& name);
    // Inches with four decimals ("0.2500", "-0.0400").
    static std::string InchesText(int32_t units);
    // Mils with one decimal ("10.0").
    static std::string MilsText(int32_t units);
    // The same texts appended to out, and a whole number as std::to_string writes it.
    static void AppendInches(std::string& out, int32_t units);
    static void AppendMils(std::string& out, int32_t units);
    static void AppendNumber(std::string& out, int32_t value);
    // A stored job folder as a path here: backslashes become "/", with "/" at its end.
    static std::string JobPathOf(const std::string& folder);

    // --- pad symbol names (r rotation in tenths, mirrored for a flipped pad) ---
    static int32_t SymbolAngle(int32_t r, bool mirrored);
    // prefix "el", "oval" or "rect".
    static std::string ShapeSymbolName(const char* prefix, int32_t w, int32_t h, int32_t r,
                                       bool mirrored);
    static std::string RoundedRectSymbolName(int32_t w, int32_t h, int32_t r, bool mirrored);
    static std::string ThermalSymbolName(int32_t shape, int32_t w, int32_t h, int32_t spoke);
    static std::string TargetSymbolName(int32_t w, int32_t h);
    static std::string MountingHoleSymbolName(int32_t w, int32_t h);

    // --- the board profile ---
    // The closed outline of the Board layer's lines and arcs; empty when they close no ring.
    void BuildBoardOutline(AppPoly& outline);
    // Chains the segments (owned, consumed) into one ring; empty when they make none.
    static void ChainOutline(std::vector<std::unique_ptr<Line>>& segments, AppPoly& outline);
    static void MergeOutlineSegments(std::vector<std::unique_ptr<Line>>& segments);

private:
    friend class ODBFeatureScope;

    // An OK box of one of the run's own texts, the path in its place.
    static void PathBox(const char* format, const std::string& path);

    // Steps of a run.
    bool ConfirmReplaceJob();
    bool CreateJobTree();
    bool EnsureFolder(const std::string& path);
    bool OpenLog(const std::string& logFileName);
    void CloseLog();
    void WriteJob();
    bool OpenJobFile(const std::string& path);
    void CloseJobFile();
    void Put(const std::string& text);
    void PutLine(const std::string& text) { Put(text + "\n"); }

    // Job files.
    void WriteStandardFont();
    void WriteMatrix();
    void WriteStepHeader();
    void WriteProfile();
    void WriteNetlist();
    void WriteLayers();
    void LogMessage(const std::string& text);

    // --- features of one layer ---
    bool WriteLayerFeatures();
    bool WriteDrillLayerFeatures();
    bool WriteFeaturesFile();
    void ResetSymbolTable();
    int32_t FindSymbol(const std::string& name) const;
    int32_t AddSymbol(const std::string& name);
    int32_t SymbolFor(const char* prefix, int32_t size);
    void RegisterUserSymbol(const std::string& name);
    void AddLayerObjects(const PcbLayer& layer);
    void AddTitleSheet(const PcbLayer& layer);
    void AddObject(DrawObj* object);
    // One object of the multi layer's walk as a layer writes it.
    struct MultiLayerEntry {
        enum Kind : uint8_t { kPad, kVia, kGraphic, kAttribute, kUnexpected };
        DrawObj* object;
        // The place in the walk of the multi layer's objects and their pattern graphics.
        int64_t order;
        Kind kind;
    };
    struct MultiLayerPlan {
        bool built = false;
        int64_t next = 0;
        std::vector<MultiLayerEntry> everyLayer;
        std::unordered_map<int32_t, std::vector<MultiLayerEntry>> byLayer;
    };
    void BuildMultiLayerPlan();
    void PlanEveryLayer(DrawObj* object, MultiLayerEntry::Kind kind);
    void PlanOnItsLayer(DrawObj* item, MultiLayerEntry::Kind kind);
    void PlanPattern(Pattern& pattern);
    void AddMultiLayerEntry(const MultiLayerEntry& entry, const PcbLayer& layer);
    void AddText(MorvelText& text);
    void AddCopperPourIslands(DrawObj& pour);
    void AddPourIsland(CopperPourIsland& island, int32_t width, bool fill);
    // " x y" of a point in inches onto the features.
    void AppendPoint(const AppPoint& p);
    void AddLineFeature(const AppPoint& a, const AppPoint& b, int32_t width);
    void AddArcFeature(int32_t width, const AppPoint& start, const AppPoint& end,
                       const AppPoint& centre);
    void AddPadFeature(const AppPoint& at, int32_t symbol);
    void AddContour(const AppPoly& polygon);
    void AddSurface(const AppPoly& polygon);
    void AddSurfaceWithHoles(const AppPoly& outline, const std::vector<AppPoly>& holes);
    void AppendFeature(const std::string& line);

    // --- pads and their symbols ---
    void AddPad(PadVia& pad, const PcbLayer& layer);
    void AddShapePad(const PadShapeParams& shape, const AppPoint& at, int32_t r, bool mirrored);
    void AddPolygonPad(const PadShapeParams& shape, const AppPoint& at);
    int32_t DefineShapeSymbol(const std::string& name, int32_t shape, int32_t w, int32_t h,
                              int32_t r, bool mirrored);
    int32_t DefineTargetSymbol(int32_t size);
    int32_t DefineMountingHoleSymbol(int32_t size);
    // The symbol's folder, ensured (folderMade tells whether it is there), and its features
    // file opened with the symbol writer.
    bool OpenSymbolFile(const std::string& name, std::string* path, bool* folderMade);

    // --- drill layers ---
    void AddDrillHole(const PadVia& pad);

    PcbDesign& design_;
    std::vector<std::unique_ptr<ODBLayer>> layers_;
    ODBLayer* current_ = nullptr;
    std::string jobFolder_;
    std::string jobPath_;
    std::string logPath_;
    std::unique_ptr<PagedReportWriter> fileWriter_;
    std::unique_ptr<PagedReportWriter> symbolWriter_;
    std::unique_ptr<PagedReportWriter> logWriter_;
    int32_t errorCount_ = 0;
    int32_t warningCount_ = 0;
    // A features file that could not be opened ends the layers of the run.
    bool halted_ = false;

    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::set<std::string, NoCaseLess> userSymbols_;
    // By lower-cased name; the names in index order beside.
    std::unordered_map<std::string, int32_t> symbolIndex_;
    std::vector<std::string> symbolNames_;
    // What a layer's table answered already, reset with it: a round or square symbol by its
    // letter and size, a pad shape by its shape, size, rotation, flip and spoke width. The
    // names are built once per table, not once per record.
    std::unordered_map<uint64_t, int32_t> sizedSymbols_;
    std::map<std::array<int32_t, 6>, int32_t> padSymbols_;
    // The multi layer's objects of the run, walked once.
    MultiLayerPlan multiLayerPlan_;
    // The feature records of the layer being written, each line ended.
    std::string features_;
    // The layer whose objects are being collected.
    const PcbLayer* collecting_ = nullptr;
};
