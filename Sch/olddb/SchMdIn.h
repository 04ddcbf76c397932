// The importer of older schematic databases: one sheet per database file, optionally tied
// together by a design configuration file, with a cross-reference file whose single-gate
// types may merge into multi-part components. It lives for one import: the driver, the file
// conversion and the graphics shared by annotations and symbols are in SchMdIn*.cpp, the nets
// and their ports in SchWrafh.cpp, the instances, symbols and pins in SchWrafi*.cpp, the
// merge table and the layer map in SchWrafl.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cmn/geometry/AppRect.h"
#include "cmn/interchange/WrafIn.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/WrafXref.h"
#include "cmn/olddb/MdSource.h"

class Attr;
class CancelDlg;
class Cmponent;
class CmpInst;
class DrawObj;
class Line;
class MorvelArc;
class Pin;
class SchDesign;
class Symbol;
class Wire;
class Wraf_ANNOTATE;
class Wraf_Arc;
class Wraf_C;
class Wraf_L;
class Wraf_Nn;
class Wraf_R;
class Wraf_W;
class WrafdCfg;
class SchNetMgr;

// Results of the import and of one file.
namespace SchMdResult {
inline constexpr int32_t kImported = 0;
inline constexpr int32_t kCancelled = 1;  // also: failed after a message of its own
inline constexpr int32_t kFailed = 2;
inline constexpr int32_t kRefused = 3;  // a sheet file of the former company's program
}  // namespace SchMdResult

// One entry of the cross-reference merge: an old type name that becomes part `index` of the
// target component of `partCount` parts.
struct SchMdMergeEntry {
    std::string oldName;
    std::string target;  // at most 20 characters
    int32_t partCount = 0;
    int32_t index = 0;  // 1-based within its group: the pin group number
};

// Where one polyline or rectangle conversion stands: which segment or side comes next. It
// belongs to the item being converted, so a conversion that stops half-way leaves nothing
// behind for the next item.
struct SchMdSegmentCursor {
    int32_t next = 0;
    // What the steps so far scaled, so that each point and the width are scaled once: kept
    // for the item and scale they were scaled for, and used only while next is past 0.
    const void* item = nullptr;
    int32_t scale = 0;
    AppPoint first;
    AppPoint last;
    int32_t width = 0;
};

class SchMdIn : public WrafReader {
public:
    static constexpr double kUnitFactor = 10.0;
    static constexpr int32_t kDefaultPortDistance = 508000;  // 200 mil
    static constexpr int32_t kMergeBuckets = 11;

    // The source is the open database for the program; tests hand one of records in memory.
    explicit SchMdIn(SchDesign& design, std::unique_ptr<MdSource> source);
    ~SchMdIn() override;

    // --- driver (SchMdIn.cpp) ---
    int32_t Import(const char* path);
    // The program's source: the older database file.
    static std::unique_ptr<MdSource> MakeDatabaseSource();
    // The setting's text as a whole number of mils (values above 60 inches count as 60
    // inches); the default for none, or for a value below 1 unit.
    static int32_t PortDistanceFromSetting(const char* value);
    // The first standard size (ISO in millimetres, else ANSI in mils) that holds the extent,
    // else the extent plus 1 mil each way.
    static AppPoint SheetSizeFor(const AppRect& extent, bool iso);

    // --- one file (SchMdInFile.cpp) ---
    int32_t ImportFile(const char* path);
    int32_t ConvertAnnotations();
    // The cancel button polled: true when the user cancelled (never without a dialog).
    bool FileCancelled();
    // Net 0 and the current sheet, then filed with the net derivation on; false (lastError of
    // the netlist manager says why) when refused.
    bool PlaceObject(DrawObj& object);
    int32_t CurrentSheetNumber() const;
    // Offset that moves the lower-left corner of the extent into whole 500-mil steps at least
    // one step clear of the origin.
    static AppPoint SheetOffset(const AppRect& extent);
    static bool ExtentFits(const AppRect& extent);
    // "X" made unique by makeUnique, with one more "X" after each refusal until no name of
    // the reference designator's length can come: false then.
    static bool NameForUcComponent(std::string& name,
                                   const std::function<bool(std::string&)>& makeUnique);
    // Graphics of annotations and symbols, `scale` in percent; none when a value does not
    // convert. The caller sets net 0 and the sheet and places the object.
    std::unique_ptr<DrawObj> MakeArc(const Wraf_Arc& arc, int32_t scale);
    std::unique_ptr<DrawObj> MakeCircle(const Wraf_C& circle, int32_t scale);
    // The segment of the polyline (a bus segment on the bus layer, else a line) or the side of
    // the rectangle the cursor stands on, then none.
    std::unique_ptr<DrawObj> NextLineSegment(const Wraf_L& line, int32_t scale,
                                             SchMdSegmentCursor& cursor);
    std::unique_ptr<DrawObj> NextBoxSide(const Wraf_R& rect, int32_t scale,
                                         SchMdSegmentCursor& cursor);
    // 25400 (10 mil) below 76200 (30 mil), else 76200.
    static int32_t SnapLineWidth(int32_t width);
    // Names and values an attribute made without a text style, then gives it the style: its box
    // is measured once, for the value, where a styled one is measured for the name's "{name}"
    // placeholder too. False when the name or the value is refused (the value is not set then).
    static bool NameStyledAttr(Attr& attr, const std::string& name, const std::string& value,
                               int32_t style);

    // --- nets and ports (SchWrafh.cpp) ---
    int32_t ConvertNets();
    int32_t ConvertNet(const std::string& name);
    std::unique_ptr<Wire> NextWireSegment(const Wraf_W& wire, int32_t scale,
                                          SchMdSegmentCursor& cursor);

    // --- instances, symbols and pins (SchWrafi.cpp, SchWrafiPins.cpp) ---
    int32_t ConvertInstances();
    int32_t ConvertInstance(Wraf_I& instance, const std::string& instanceName,
                            int32_t& counter);
    int32_t AddDefinitionPins(Cmponent& component, const Wraf_COMP_DEF& definition,
                              const Wraf_I& instance, int32_t powerFlag, int32_t pinGroup);
    // Pin positions of a definition, converted with the scale; a taken position leaves an
    // empty slot, so that the indexes (pin numbers) stay.
    struct PinPosition {
        AppPoint point;
        bool taken = false;
    };
    std::unique_ptr<Pin> PinFromLine(const Line& line, std::vector<PinPosition>& positions);
    void AddRemainingPins(std::vector<PinPosition>& positions, Symbol& symbol, int32_t powerFlag,
                          int32_t& pinCount);
    // The definition's graphics and pin positions as the symbol's graphics and pins, with
    // the instance's scale: lines that end on a pin position become pins, the positions left
    // become pins of their own (15902 when the count differs from the positions).
    void AddSymbolGraphicsAndPins(const Wraf_COMP_DEF& definition, const std::string& typeName,
                                  Symbol& symbol, int32_t scale, int32_t powerFlag);
    void CompleteMergedParts();

    // --- merge table and layer map (SchWrafl.cpp) ---
    // The cross-reference file dialog over the proposed path: false when cancelled, else the
    // path becomes the file chosen, or empty when none was.
    bool ChooseXrefFile(std::string& path);
    // Builds the merge table from the loaded cross-reference and offers its targets;
    // false when the user cancels.
    bool BuildMergeTable();
    // The first entry of the old type name; none when it is not merged.
    const SchMdMergeEntry* FindMerge(const char* oldName) const;
    void BuildLayerMap(const Wraf_Lyrstr& layerTable);
    // Nonzero when accepted.
    int32_t RunLayerMapDlg();
    // Whether items on the layer id are converted.
    bool IsLayerUsed(int32_t layerId) const;
    // The merge table's bucket of an old type name.
    static int32_t MergeBucketOf(const char* name);
    // Appends the entries of the cross-reference group whose walk stands on `key`; answers
    // the group's total part count and its target.
    int32_t AddMergeGroup(const char* key, std::string& target);
    // The distinct targets of the table, without regard to case, in table order.
    std::vector<std::string> MergeTargets() const;
    // Files every entry's first place by its old name for FindMerge.
    void IndexMergeTable();

    SchDesign& design;
    std::unique_ptr<MdSource> source;
    // Wire segments made while nets convert; placed at the end of the file.
    std::vector<std::unique_ptr<DrawObj>> pendingObjects;
    WrafXref xref;
    bool xrefLoaded = false;
    WrafLymp layerMap;
    int32_t portDistance = kDefaultPortDistance;
    // Buckets of merge entries in insertion order.
    std::vector<std::vector<SchMdMergeEntry>> mergeTable;
    // Where the first entry of each old name stands (bucket, position), while the table holds
    // the `mergeIndexed` entries it was made of; FindMerge searches the bucket otherwise.
    std::unordered_map<std::string, std::pair<int32_t, int32_t>> mergeIndex;
    size_t mergeIndexed = 0;
    // The cancel dialog of the file being imported; null between files.
    CancelDlg* cancelDialog = nullptr;
    // Whether the file's layer map dialog was accepted (the merged parts are completed then).
    bool layerMapAccepted = false;

private:
    // The driver's steps.
    void ReadPortDistance();
    int32_t ImportSteps(const char* path);
    void ReadCrossReference(const std::string& name);
    int32_t ImportSheetFiles(WrafdCfg& configuration, const char* path);
    std::string SheetFilePath(const char* entry) const;
    int32_t ImportSheetFile(const std::string& file, int32_t number, const std::string& name);
    // What a configuration's walk passes over is said in the log (as an error), and kept for
    // the message at the end: the design is not read whole.
    void LeaveOut(uint32_t id, std::initializer_list<ReportArg> args);
    bool RebuildConnectivity();
    void SizeSheets();
    bool UsesIsoSheetSizes() const;
    void ClearDesignAfterFailure();
    // One file's steps.
    void SetFileStatus(uint32_t id);
    int32_t RunFileSteps(int32_t& result);
    int32_t ReadViewAndSymbol();
    int32_t ConvertTitleFields();
    int32_t LoadDefinitions();
    void ConvertAnnotation(const Wraf_Obj& item, SchNetMgr& nets);
    int32_t FinishFile();
    bool PlacePendingObjects();
    int32_t GridSpacing() const;
    void RenameUcComponents();

    AppRect savedWorkspace_;
    // The folder of the path imported, with its separator; empty for a bare name.
    std::string configFolder_;
    // The sheets and lines a configuration's import left out, as the log says them.
    std::vector<std::string> leftOut_;
};

// Builds the importer over the database file, imports the path and answers its result.
int32_t ImportOldSchematicDesign(SchDesign& design, const char* path);
// Whether the path opens as a design configuration file ("design.cfg").
bool IsDesignConfigurationFile(const char* path);
