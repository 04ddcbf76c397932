// The DXF import manager: the entities of a read drawing turned into drawing objects (lines,
// arcs, polygons, texts and attributes) on board layers, with the drawing units, the map of
// DXF layers to board layers, the text styles' font files and the message log. The board's
// manager (PcbDxfInMgr) adds pads, patterns and board polygons.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "cmn/database/LayerMgr.h"
#include "cmn/dxf/DxfEntity.h"
#include "cmn/dxf/DxfReader.h"

class Attr;
class DrawObj;
class MorvelText;
class ReportWriter;
class VPolyObj;

// The objects a conversion makes; the caller owns them.
using DxfObjectList = std::vector<DrawObj*>;

// Deletes the objects and empties the list.
void DeleteDxfObjects(DxfObjectList& objects);

// Names ordered and compared without regard to case.
struct DxfNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using DxfNameMap = std::map<std::string, std::string, DxfNameLess>;

// One mil in design units; the largest arc radius a conversion makes; the largest coordinate,
// in design units, a converted value may reach.
inline constexpr int32_t kDxfOneMil = 2540;
inline constexpr int32_t kDxfMaxRadius = 60000 * kDxfOneMil;
inline constexpr double kDxfRangeLimit = LayerMgr::kDefaultWorkspaceSize;

class DxfInMgr {
public:
    // Messages of the log, with the entity's identifier unless said otherwise.
    static constexpr uint32_t kMsgEntityLine = 2191;
    static constexpr uint32_t kMsgReaderLine = 2192;
    static constexpr uint32_t kMsgNoLine = 2205;
    static constexpr uint32_t kMsgNoArc = 2208;
    static constexpr uint32_t kMsgFontTooHigh = 2211;
    static constexpr uint32_t kMsgNoFont = 2214;
    static constexpr uint32_t kMsgStyleSetup = 2215;
    static constexpr uint32_t kMsgStyleAdd = 2216;
    static constexpr uint32_t kMsgNoText = 2217;
    static constexpr uint32_t kMsgVertexRefused = 2221;
    static constexpr uint32_t kMsgCrossing = 2222;
    static constexpr uint32_t kMsgNoAttr = 2237;
    static constexpr uint32_t kMsgLwPolylineFailed = 2238;
    static constexpr uint32_t kMsgPolylineFailed = 2239;
    static constexpr uint32_t kMsgNoSolid = 2240;
    static constexpr uint32_t kMsgNoEllipse = 2241;
    static constexpr uint32_t kMsgInsertFailed = 2242;
    static constexpr uint32_t kMsgListStopped = 2243;
    // The board layer name of a DXF layer that is not imported.
    static constexpr uint32_t kStrNotImported = 11566;

    // Unit codes of the drawing.
    static constexpr int32_t kInch = 1;
    static constexpr int32_t kMillimetre = 2;
    static constexpr int32_t kCentimetre = 3;

    // Nested inserts deeper than this fail.
    static constexpr int32_t kMaxInsertDepth = 16;
    // Objects one import may make.
    static constexpr int64_t kDefaultObjectLimit = 10000000;

    DxfInMgr();
    virtual ~DxfInMgr();
    DxfInMgr(const DxfInMgr&) = delete;
    DxfInMgr& operator=(const DxfInMgr&) = delete;

    // --- the operation table ---
    // A new empty polygon object (a MorvelPoly; the board makes board polygons).
    virtual VPolyObj* NewPolygon();
    // A dimension of the objects at the point (drawing units); none in the base.
    virtual DrawObj* MakeDimension(DxfObjectList& objects, double x, double y);
    // Converts the list's entities in order and appends their objects to the output. The
    // first entity that fails ends the list; the objects made so far stay.
    virtual bool ConvertEntities(const DxfEntityList& list, DxfObjectList& out, bool report,
                                 double scale);
    virtual bool ConvertInsert(const DxfInsert& insert, DxfObjectList& out, bool report);
    // The board layer number of the DXF layer; -1 when it has none.
    virtual int32_t GetBoardLayer(const std::string& dxfLayer);
    // The options dialog; none in the base.
    virtual bool EditOptions();

    // --- units ---
    // Database units of a value in drawing units; 0 for 0, and for a units code outside 1..3
    // (an internal failure).
    int32_t ToUnits(double value);
    // The same, none for a value that falls outside the workspace range (or is not a number).
    std::optional<int32_t> ToUnitsInRange(double value);

    // --- objects (each makes one object or none) ---
    DrawObj* MakeArc(const std::string& layer, float cx, float cy, float start, float end,
                     float radius, float width, double extrusionZ);
    DrawObj* MakeLine(const std::string& layer, float x1, float y1, float x2, float y2,
                      float width);
    VPolyObj* MakePolygon(const std::string& layer, const std::vector<DxfPoint>& vertices,
                          int32_t id);
    // False when a result falls outside the workspace range.
    bool ScaleObjects(DxfObjectList& objects, double factor);
    void TranslateObjects(DxfObjectList& objects, double x, double y);
    void RotateObjects(DxfObjectList& objects, double angle, double x, double y);

    // --- texts (DxfInMgrText.cpp) ---
    bool ConvertText(const DxfText& text, DrawObj*& out, bool report);
    bool ConvertMText(const DxfMText& text, DrawObj*& out, bool report);
    bool ConvertAttdef(const DxfText& text, DrawObj*& out, bool report);
    bool ConvertAttrib(const DxfText& text, DrawObj*& out, bool report);
    MorvelText* MakeText(const std::string& layer, float x, float y, float height,
                         const std::string& text, float rotation, const std::string& style,
                         bool backward, bool upsideDown, int32_t justification, bool keepAnchor,
                         bool italic, bool bold);
    Attr* MakeAttr(const std::string& layer, const std::string& tag, float x, float y,
                   float height, const std::string& value, float rotation,
                   const std::string& style, bool backward, bool upsideDown,
                   int32_t justification, bool keepAnchor, bool italic, bool bold);
    // The board text style index for the DXF style at the height; 0 on failure.
    int16_t TextStyleFor(const std::string& dxfStyle, int32_t height, bool bold, bool italic);
    // The board justification code of a 72/73 pair, 11 when it has none.
    static int32_t JustificationFor(int32_t horizontal, int32_t vertical);
    static void GetMTextFontFlags(const std::string& text, bool& italic, bool& bold);
    static void StripFormatCodes(std::string& text);
    // The paragraph breaks of a multi-line text become line feeds.
    static std::string BreakParagraphs(const std::string& text);

    // --- messages ---
    void LogEntityMessage(const std::string& text, int32_t id);
    void LogMessage(const std::string& text);
    void LogEntityResMessage(uint32_t id, int32_t entityId);
    void LogResMessage(uint32_t id);

    // Empties the layer map and the font map.
    void Clear();
    // Starts an import: no messages counted and no objects made yet.
    void ResetCounts();
    // The style table of the read drawing joins the font map.
    void TakeFontMap();

    DxfReader& GetReader() { return reader_; }
    DxfNameMap& LayerMap() { return layerMap_; }
    DxfNameMap& FontMap() { return fontMap_; }
    int32_t GetUnits() const { return units_; }
    void SetUnits(int32_t units) { units_ = units; }
    const std::string& GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name) { fileName_ = name; }
    std::vector<std::string>& PatternBlockNames() { return patternBlockNames_; }
    std::vector<std::string>& PadBlockNames() { return padBlockNames_; }
    int32_t GetMessageCount() const { return messageCount_; }
    // The log belongs to the driver; null keeps no log.
    void SetLog(ReportWriter* log) { log_ = log; }
    ReportWriter* GetLog() const { return log_; }
    bool GetOnOffOption() const { return onOffOption_; }
    void SetOnOffOption(bool on) { onOffOption_ = on; }
    int32_t GetThreeWayOption() const { return threeWayOption_; }
    void SetThreeWayOption(int32_t value) { threeWayOption_ = value; }
    int64_t GetObjectCount() const { return objectsMade_; }
    void SetObjectLimit(int64_t limit) { objectLimit_ = limit; }

    // The text of the unmapped board layer name (message 11566).
    static std::string NotImportedName();

protected:
    // An entity converted by kind; false when it fails (its message logged when reporting).
    bool ConvertEntity(const DxfEntity& entity, DxfObjectList& out, bool report);
    bool ConvertArc(const DxfArc& arc, DxfObjectList& out, bool report);
    bool ConvertCircle(const DxfCircle& circle, DxfObjectList& out, bool report);
    bool ConvertLine(const DxfLine& line, DxfObjectList& out, bool report);
    bool ConvertPolyline(const DxfPolyline& polyline, DxfObjectList& out, bool report);
    bool ConvertOpenPolyline(const DxfPolyline& polyline, bool closed, DxfObjectList& out);
    bool ConvertSolid(const DxfSolid& solid, DxfObjectList& out, bool report);
    bool ConvertEllipse(const DxfEllipse& ellipse, DxfObjectList& out, bool report);

    // A line's or arc's width in units: 1 mil for none; none when it leaves the range.
    std::optional<int32_t> WidthToUnits(float width);
    // The justification of a TEXT, ATTDEF or ATTRIB, 11 (logged) when it has none.
    int32_t TextJustification(const DxfText& text);
    // MakeText, or MakeAttr when there is a tag.
    MorvelText* MakeTextObject(const std::string* tag, const std::string& layer, float x, float y,
                               float height, const std::string& value, float rotation,
                               const std::string& style, bool backward, bool upsideDown,
                               int32_t justification, bool keepAnchor, bool italic, bool bold);

    // The objects made by the import so far, counted against the limit; false once it is
    // reached.
    bool CountObject();
    bool OverObjectLimit() const { return objectsMade_ > objectLimit_; }

    // An insert of the block may start: the block is not being converted already and the
    // nesting stays within its limit. Leave ends it.
    bool EnterBlock(const DxfBlock& block);
    void LeaveBlock(const DxfBlock& block);
    // The insert's block converted by the function into a new list, placed and appended; the
    // insert fails (2242 when reporting) when the block is missing, is being converted
    // already or lies too deep.
    bool InsertBlock(const DxfInsert& insert, DxfObjectList& out, bool report,
                     const std::function<bool(const DxfBlock&, DxfObjectList&)>& convert);
    // The block's objects placed by the insert: scaled by its X factor, moved by its point,
    // turned about it; false when they fall outside the workspace range.
    bool PlaceInsertObjects(const DxfInsert& insert, DxfObjectList& objects);

    DxfReader reader_;
    DxfNameMap layerMap_;
    DxfNameMap fontMap_;
    int32_t units_ = kInch;
    std::string fileName_;
    std::vector<std::string> patternBlockNames_;
    std::vector<std::string> padBlockNames_;
    int32_t messageCount_ = 0;
    ReportWriter* log_ = nullptr;
    bool onOffOption_ = false;
    int32_t threeWayOption_ = 0;

    // Blocks being converted, the nesting depth and the objects made by the import.
    std::unordered_set<const DxfBlock*> activeBlocks_;
    int32_t insertDepth_ = 0;
    int64_t objectsMade_ = 0;
    int64_t objectLimit_ = kDefaultObjectLimit;
};
