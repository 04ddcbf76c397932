// The Gerber settings of a board: output settings, aperture definitions and assignments, the
// CAM queue, section 900 of binary board files, and the collection of the aperture keys the
// design needs (one text per distinct flash, draw width and stroke width) for the reports.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Pcb/objects/PolyShape.h"
#include "cmn/database/SetMgr.h"
#include "gen/BitArray.h"

class ApertureDfn;
class DrawObj;
class FileObj;
class Layer;
class PadVia;
class PadViaStyle;
class PcbDesign;
class PcbLayer;
struct PadShapeParams;
struct TextFontPair;
namespace plat {
class Window;
}

// What the key collection asks of the board objects whose classes stand beside the pads:
// copper pours, planes, patterns, dimensions, tables, stack-up diagrams, title sheets and the
// nodes of nets. Each owner installs its answers; the defaults answer as if the board held
// none of them.
class ApertureKeyHooks {
public:
    virtual ~ApertureKeyHooks() = default;
    // A copper pour's line width and its pad and via thermal spoke widths (0: no thermals).
    virtual bool GetCopperPourWidths(const DrawObj* pour, int32_t& line, int32_t& padSpoke,
                                     int32_t& viaSpoke) {
        return false;
    }
    virtual int32_t GetPlaneLineWidth(const DrawObj* plane) { return 0; }
    // The parts a pattern (its pads, then its graphics), a dimension (its three graphics
    // groups) or a table (its drawing) collects.
    virtual void GetParts(const DrawObj* obj, std::vector<DrawObj*>& out) {}
    virtual int32_t GetDiagramLineWidth(const DrawObj* diagram) { return 0; }
    // The layer's title sheet: its line width, whether it has a name, and its drawing items.
    virtual bool GetTitleSheet(Layer* layer, int32_t& lineWidth, bool& named,
                               std::vector<DrawObj*>& items) {
        return false;
    }
    virtual bool NetHasNodes(int32_t netIndex) { return false; }
};

ApertureKeyHooks* SetApertureKeyHooks(ApertureKeyHooks* hooks);
ApertureKeyHooks& GetApertureKeyHooks();

class GerberMgr {
public:
    static constexpr int16_t kSection = 900;
    // Settings records: the first form, with draw rotated, with draw polygons.
    static constexpr uint8_t kSettingsRecord = 53;
    static constexpr uint8_t kSettingsRecordRotated = 59;
    static constexpr uint8_t kSettingsRecordFull = 90;
    static constexpr int32_t kLayerBits = 1000;
    static constexpr int32_t kKeyTableBuckets = 401;
    // Texts the line splitter takes are shorter than this.
    static constexpr int32_t kTextLimit = 260;
    static constexpr uint32_t kUntitledName = 2006;
    static constexpr uint32_t kConvertedMessage = 2789;
    static constexpr uint32_t kCollectingText = 3535;

    explicit GerberMgr(PcbDesign* design);
    ~GerberMgr();
    GerberMgr(const GerberMgr&) = delete;
    GerberMgr& operator=(const GerberMgr&) = delete;

    // Right after construction; makes the sets, the key table and the layer set.
    bool Init(const char* outputPath, const char* baseName);
    // White space cut from both ends.
    void SetOutputPath(const char* path);
    const std::string& GetOutputPath() const { return outputPath; }
    const std::string& GetBaseName() const { return baseName; }

    // Section 900, from the record after the section marker.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream);

    // The aperture of the first assignment whose key equals the text without regard to case
    // (null when no aperture has its D code); false when no assignment matches.
    bool FindApertureForKey(const char* key, ApertureDfn*& aperture);

    // Cuts a text at its first three line feeds into three lines and the rest; any buffer may
    // be null. A text of 260 characters or more is an internal error and empties every buffer;
    // a part that does not fit its buffer is an internal error and ends the split (false).
    static bool SplitLines(const char* text, char* line1, int32_t size1, char* line2,
                           int32_t size2, char* line3, int32_t size3, char* rest,
                           int32_t sizeRest);

    SetMgr& GetCamQueue() { return camQueue; }
    SetMgr& GetApertures() { return apertures; }
    SetMgr& GetAssignments() { return assignments; }
    BitArray& GetLayerSet() { return layerSet; }

    // --- aperture keys (GrbrKeys): the table the reports read ---
    const std::set<std::string>& GetKeyList() const { return keyList; }
    bool HasKey(const std::string& key) const { return keyTable.count(key) != 0; }
    const PolyShape* GetKeyPolyShape(const std::string& key) const;
    // Adds a key (with a copy of its polygon shape) to the table and the sorted list; false
    // when it was there already.
    bool AddKey(const std::string& key, const PolyShape* polygon);

    // Gathers every key the design needs, under a cancel dialog over the window (the main
    // window when none): text styles first, then the objects of every layer. False when
    // cancelled; the collected flag is set only by a whole run.
    bool CollectApertureKeys(plat::Window* parent);
    // The keys of one object (for patterns, tables and dimensions, of their parts).
    void CollectObject(DrawObj* obj);
    // Key texts: three lines (mils, millimetres with 2 decimals, database units), cut below
    // the splitter's limit; the buffer must hold kTextLimit characters. The length written.
    static int32_t MakeWidthKey(int32_t width, char* buffer, int32_t size);
    static int32_t MakeStrokeTextKey(const TextFontPair& fonts, char* buffer, int32_t size);
    static int32_t MakePadKey(const PadShapeParams& params, bool isPad, char* buffer,
                              int32_t size, int32_t rotation);
    // The key of one object (a pad or via on the layer of that number), or the empty text
    // when it has none; kinds that take a width and have none give the key of width 0.
    int32_t MakeObjectKey(const DrawObj* obj, int32_t layerNumber, char* buffer, int32_t size);
    // Brings one-line assignment keys of older designs to the three-line form of the
    // collected keys; an assignment that matches none is dropped. Says so once (2789).
    void ConvertOldAssignments();

    bool IsCollected() const { return collected != 0; }
    // The design was modified: the next report collects again.
    void ClearCollected() { collected = 0; }

    // --- settings ---
    int32_t units = 0;
    int32_t numberFormat = 1;
    int32_t autoDrawApertureSize = 25400;
    uint8_t viewLog = 0;
    uint8_t autoClear = 1;
    uint8_t g54Option = 0;
    uint8_t useArcs = 0;
    uint8_t embedApertures = 1;
    uint8_t useApertureHoles = 0;
    uint8_t drawRotated = 1;
    uint8_t drawPolygons = 1;

private:
    struct PadRecord {
        const PadViaStyle* style;
        int32_t rotation;
        int32_t net;
        uint8_t flip;
        uint8_t isPad;
        bool operator==(const PadRecord&) const = default;
    };
    struct PadRecordHash {
        size_t operator()(const PadRecord& r) const;
    };

    bool ReadSettings(FileObj* stream);
    bool ReadApertures(FileObj* stream);
    bool ReadAssignments(FileObj* stream);
    bool ReadCamQueue(FileObj* stream);
    void SetBaseNameFromDesign();
    void ClearKeys();
    void CollectTextStyles();
    void CollectWidth(int32_t width);
    void CollectPad(const PadVia& pad);
    int32_t MakeTextKey(const DrawObj& obj, char* buffer, int32_t size);
    // The first collected key whose mil or millimetre line is the old one-line key.
    const std::string* FindCollectedKey(const char* oldKey) const;
    bool PadKeyOnLayer(const PadVia& pad, const PadViaStyle& style, const PcbLayer& layer,
                       uint8_t flip, char* buffer, int32_t size, PolyShape& polygon,
                       bool* isPolygon);

    PcbDesign* design;
    std::string outputPath;
    std::string baseName;
    BitArray layerSet{kLayerBits};
    SetMgr camQueue;
    SetMgr apertures;
    SetMgr assignments;
    uint8_t collected = 0;
    std::unordered_map<std::string, std::unique_ptr<PolyShape>> keyTable;
    std::set<std::string> keyList;
    std::unordered_set<int32_t> seenWidths;
    std::unordered_set<PadRecord, PadRecordHash> padRecords;
};

// The name of an object kind from the kind-name table; empty when it has none.
std::string GetObjectKindName(int32_t kind);
