// The board document: the shared design core with what a board adds (its layer manager, the
// pad and via style sets with their fallback sets, the drill symbols and the Gerber and NC
// drill settings, the global swells, the current and default styles, the board's point sizes
// and route settings).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/drc/OnlineDRC.h"
#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "gen/BitArray.h"

class CancelDlg;
class DrillSymMgr;
class GerberMgr;
class NcDrillMgr;
class ODBMgr;
class PcbEcoMgr;
class PcbLayerMgr;
class PcbNet;
class PcbNetMgr;
class PcbPrintMgr;
class PcbRoomMgr;
class RouteConfigMgr;
class PcbRulesMgr;
class RulesCheckMgr;
class SetMgr;
class VisualPlacementAreaManager;

class PcbDesign : public Design {
public:
    // Route settings mode: bounding-box centres and right angles.
    static constexpr int32_t kRouteModeBoxCentres = 2;

    // Creates the board's layer manager with its fixed layers.
    PcbDesign();
    ~PcbDesign() override;

    // The formats a first line names (the values are the stored source format codes).
    enum class SourceFormat : int32_t {
        kBinary = 0,
        kText = 1,
        kOlderText = 3,
        kOlderBinary = 7,
        kRefused = -1,
        kCompanyFile = -2,
        kUnknown = -3,
    };
    // The format of a first line (at most 49 characters, compared without regard to case);
    // with a path, a file whose first real line is VERSION is an older text board.
    static SourceFormat ClassifyFirstLine(const char* line, const char* path);
    // The same for a line of `length` bytes, which may hold zero bytes.
    static SourceFormat ClassifyFirstLine(const char* line, size_t length, const char* path);
    // Whether the first line that is neither blank nor a ";" comment starts with the word
    // VERSION.
    static bool HasVersionLine(const char* path);
    // Hands the file to the reader its first line names; false (with the message shown) when
    // it cannot be opened, is refused or fails to read.
    bool LoadDesignFile(const char* path);
    // A text design file imported into this design (dialog and log), then the nets rebuilt.
    bool LoadTextDesignFile(const char* path);
    // The older product line's text board file, marked modified once read.
    bool LoadOlderTextDesignFile(const char* path);
    // The older binary design database, imported and marked modified; a failed import shows
    // 5395, a cancelled one nothing.
    bool LoadOlderBinaryDesignFile(const char* path);

    // The managers of a new or opened board, in their order: the nets, engineering changes,
    // dimensions, rules, rooms, the design attributes with the silk clearances, net classes,
    // reports and variants, the grid, then CreateStylesAndOutputs and the selection tool. A
    // manager made before is kept. False when one cannot be made.
    bool CreateManagers();
    // Makes the design rule check manager (also the rules check manager) when missing.
    bool CreateDrcMgr();
    // The board selection tool, made the current tool; one made before is kept.
    bool CreateSelectTool();
    // Defaults and companion file names of the route configuration, after New and Open.
    void ResetRouteConfig(const std::string& path);
    // The four default pad and via styles, print items, drill symbols, the Gerber and NC drill
    // settings (the latter with the settings file's defaults) and the rules check: what a
    // board's layers and objects need of it without its nets.
    bool CreateStylesAndOutputs();
    // The design's default text styles, unless it has text styles; what a new or opened board
    // gets first.
    bool CreateDefaultTextStyles();
    // The board's defaults: the configured work area (60,000 mil when it is not 1 to 60
    // inches), swells and options.
    void SetDefaults() override;
    // The configured work area of a new board, or 60,000 mil square when it is out of range.
    void SetDefaultWorkArea();
    bool OnNewDocument() override;
    // The route configuration made with the managers; null before them.
    RouteConfigMgr* GetRouteConfigMgr() const { return ownRouteConfig_.get(); }
    // Reads the file by its first line's format; false, with the format's message, otherwise.
    bool OnOpenDocument(const std::string& path) override;
    // The board net manager (owned) and the net seams it answers.
    bool CreateNetMgr();
    // Also clears the Gerber manager's collected apertures, so that the reports collect again.
    uint8_t SetModified() override;
    // Through the program's panel seam.
    void ShowDesignPanel(bool show) override;
    // The default style of each of the four style sets.
    bool CreateDefaultPadViaStyles();
    // The board outline from the Board layer's lines and arcs; false when they close no ring.
    bool ComputeBoardPolygon();
    const AppPoly& GetBoardPolygon() const { return boardPolygon_; }
    // The placement areas of the selected components, made and registered with the design's
    // observers on the first request; the document owns them.
    VisualPlacementAreaManager* GetPlacementAreaManager();
    // The areas when they were asked for before; null otherwise.
    VisualPlacementAreaManager* PeekPlacementAreaManager() const { return placementAreas_.get(); }
    // A copy of the six style sets (pad, via, their fallbacks, text and its fallback), and
    // putting one back (the snapshot is consumed).
    void* CopyStylesFrom() override;
    void FreeStyles(void* snapshot) override;
    // The library components in use whose pattern is the text-only one (string 2814).
    int32_t SaveAsTextCheck();

    // --- the binary board reader ---
    // Owned objects read from a list, in file order.
    using ObjectList = std::vector<std::unique_ptr<DrawObj>>;
    using StyleList = std::vector<std::unique_ptr<StyleObj>>;
    // Reader results.
    static constexpr int32_t kReadLoaded = 0;
    static constexpr int32_t kReadCancelled = 1;
    static constexpr int32_t kReadFailed = 2;
    // Reads a binary board file into this freshly created board. On a failure diskError, when
    // given, tells a file that could not be read from one whose content is not a sound board.
    int32_t ReadBinaryDesign(const char* path, bool* diskError = nullptr);
    // Object records up to the end record (or the end of the data) into the list; board
    // outline and cutout records are read and dropped.
    int32_t ReadObjectList(FileObj* stream, CancelDlg* dialog, ObjectList& list);
    const RecordFactory* GetRecordFactory() const override;
    // Section readers; each starts at its section record. The style and component readers
    // fill the list when one is given instead of the board's sets.
    bool ReadLayers(FileObj* stream);
    bool ReadPadStyles(FileObj* stream, StyleList* into = nullptr);
    bool ReadViaStyles(FileObj* stream, StyleList* into = nullptr);
    bool ReadTextStyles(FileObj* stream, StyleList* into = nullptr);
    // The text style records after the section record, up to the end record.
    bool ReadTextStyleRecords(FileObj* stream, StyleList& into);
    bool ReadLibComponents(FileObj* stream, std::vector<std::unique_ptr<SetObj>>* into = nullptr);
    bool ReadBoardSettings(FileObj* stream);
    int32_t ReadNets(FileObj* stream, CancelDlg* dialog);
    // Section 1300 into the board; copper pours whose net must wait go to the held list.
    int32_t ReadDesignObjects(FileObj* stream, CancelDlg* dialog, ObjectList& held);
    // The lines, arcs, texts, tables, pictures and board polygons of another board file into
    // the array (the caller owns them), their text styles joined to this board's: 0, or 2
    // with the message shown.
    int32_t ReadObjectsFromFile(const char* path, MorvelArray* collection, void* window) override;
    // Every section from the layers on.
    int32_t ReadSections(FileObj* stream, CancelDlg* dialog, ObjectList& held);

    // --- design fragments ---
    using ComponentList = std::vector<std::unique_ptr<SetObj>>;
    using NetList = std::vector<std::unique_ptr<PcbNet>>;
    // A fragment as read, before it joins the board: its own styles and library components,
    // where it is placed from, its extent, its objects and the nets it carried.
    struct Fragment {
        Fragment();
        ~Fragment();
        AppPoint referencePoint;
        AppRect extent;
        ObjectList objects;
        StyleList padStyles;
        StyleList viaStyles;
        StyleList textStyles;
        ComponentList components;
        NetList nets;
        // By net index: the nets the source had marked.
        BitArray markedNets{0};
    };
    // A block file's fragment with its styles and components joined to the board's and its
    // objects renumbered to them and taken off their nets, ready to be placed; false, with
    // nothing of it kept but the styles a merge added, otherwise.
    bool ReadBlockFile(const char* path, AppPoint* referencePoint, AppRect* extent,
                       ObjectList& objects);
    // The same from the program's clipboard.
    bool PasteFromClipboard(AppPoint* referencePoint, AppRect* extent, ObjectList& objects);
    // A block file's fragment as it stands, with its nets, for the selection tool to merge;
    // false, with the fragment emptied, otherwise.
    bool ReadFragmentFile(const char* path, Fragment& fragment);
    bool ReadFragmentFromClipboard(Fragment& fragment);
    // The objects with what they use (the board's styles, the library components of their
    // patterns, their nets), the point they are placed from and their extent, as a fragment in
    // the order the fragment readers take it.
    bool WriteFragment(FileObj* stream, const AppPoint& referencePoint, const AppRect& extent,
                       const std::vector<DrawObj*>& objects);
    // The same onto the program's clipboard; false when it has none or the writing failed.
    bool CopyToClipboard(const AppPoint& referencePoint, const AppRect& extent,
                         const std::vector<DrawObj*>& objects);
    // --- circuits ---
    // The circuit on the clipboard, or in a circuit file: its pad, via and text styles (in
    // that order), library components, origin, extent, objects and nets, with the bit of
    // every net whose record is marked. 1 on success; otherwise nothing read is kept.
    int32_t ReadCircuitFromClipboard(AppPoint& origin, AppRect& frame, ObjectList& buffer,
                                     NetList& nets, BitArray& marked, StyleList& styles,
                                     ComponentList& components);
    int32_t ReadCircuitFromFile(const char* path, AppPoint& origin, AppRect& frame,
                                ObjectList& buffer, NetList& nets, BitArray& marked,
                                StyleList& styles, ComponentList& components);
    // The circuit's styles join the board's and the pasted objects follow their new indexes;
    // 1 on success, 0 when the list holds anything but pad, via and text styles.
    int32_t PreparePasteBuffer(StyleList& styles, ObjectList& buffer);
    // The circuit's library components join the board's (MergeComponents): 1 on success.
    int32_t MergePastedComponents(ComponentList& components, ObjectList& buffer);
    // The fragment nets, records 131 with their attributes and layer rules, up to the first
    // other record, which is consumed.
    bool ReadFragmentNets(FileObj* stream, NetList& nets, BitArray& marked);
    // The incoming styles join the board's sets (an equal style of the same name is shared)
    // and the objects follow their new indexes. The styles are the board's afterwards.
    bool MergeStyles(StyleList& padStyles, StyleList& viaStyles, StyleList& textStyles,
                     ObjectList& objects);
    bool RenumberStyles(StyleList& styles, ObjectList& objects);
    // The incoming components join the board's (a component of the same name must equal it);
    // patterns whose component cannot be used, or has more pins than they have pads, are
    // deleted with their message. The components are consumed.
    bool MergeComponents(ComponentList& components, ObjectList& objects);

    StyleMgr& GetPadStyles() { return padStyles_; }
    StyleMgr& GetViaStyles() { return viaStyles_; }
    // Searched after the first sets when an index names no style there.
    StyleMgr& GetFallbackPadStyles() { return fallbackPadStyles_; }
    StyleMgr& GetFallbackViaStyles() { return fallbackViaStyles_; }
    PcbLayerMgr* GetPcbLayerMgr() const { return pcbLayerMgr_; }
    DrillSymMgr* GetDrillSymMgr() const { return drillSymMgr_; }
    GerberMgr* GetGerberMgr() const { return gerberMgr_; }
    NcDrillMgr* GetNcDrillMgr() const { return ncDrillMgr_; }
    PcbPrintMgr* GetPrintMgr() const { return printMgr_; }
    RulesCheckMgr* GetRulesCheckMgr() const { return rulesCheckMgr_; }
    // The ODB++ job writer with the settings the design file stores; always there.
    ODBMgr& GetOdbMgr() const { return *odbMgr_; }
    PcbNetMgr* GetPcbNetMgr() const;

    // Design units.
    int32_t planeSwell = 0;
    int32_t solderMaskSwell = 0;
    int32_t pasteSwell = 0;
    // The point marker sizes of a new board: 100 mil each.
    int32_t testPointSize = 254000;
    int32_t testPointPrintSize = 254000;
    int32_t gluePointSize = 254000;
    int32_t gluePointPrintSize = 254000;
    int32_t pickPointSize = 254000;
    int32_t pickPointPrintSize = 254000;
    // Copper pour options of the design header: pours fill in their order, the solder flow
    // direction (0 top to bottom, 1 right to left, 2 bottom to top, 3 left to right), pours
    // plowed after edits, and the older back-off computation.
    uint8_t pourOrder = 1;
    int32_t solderFlowDirection = 0;
    uint8_t autoPlowCopperPours = 1;
    uint8_t legacyBackoffAlgorithm = 1;
    // Quarter turns, 0..3.
    int32_t orientationOffset = 0;
    int16_t defaultViaStyle = 0;
    int16_t defaultTextStyle = 0;
    int32_t routeMode = 0;
    // The format the last load read.
    int32_t sourceFormat = 0;
    // Board settings of the settings section: when set, the net manager sorts what it adds.
    uint8_t optionFlagA = 1;
    // 0 mil, 1 inch, 2 mm, 3 cm.
    int32_t designUnits = 0;
    // Board settings that only the options sheet shows and keeps.
    int32_t optionD = 2;
    uint8_t optionE = 0;
    uint8_t optionsFlag = 1;
    // The online rule check's settings and its next marker number.
    OnlineDRC onlineDrc;
    // Copper pours follow the obstacles that batches of edits add and remove; pours marked
    // for a repour go largest first.
    bool autoPourUpdate = false;
    bool repourLargestFirst = false;

private:
    template <class Member, class Own>
    static void ReleaseOwn(Member*& member, std::unique_ptr<Own>& own);
    template <class Member, class Own>
    static void MakeMissing(Member*& member, std::unique_ptr<Own>& own);
    bool CreateEcoMgr();
    // Styles and components, reference point, extent and objects, each object prepared; the
    // block and clipboard readers also take the objects off their nets.
    bool ReadFragmentParts(FileObj* stream, Fragment& fragment, bool offNets);
    void PrepareFragmentObject(DrawObj& obj, bool offNets);
    bool ReadBlockFragment(FileObj* stream, AppPoint* referencePoint, AppRect* extent,
                           ObjectList& objects);
    bool ReadWholeFragment(FileObj* stream, Fragment& fragment);
    // The two silk clearances of a new board, unless the list has them.
    bool AddDefaultDesignRules();

    StyleMgr padStyles_;
    StyleMgr viaStyles_;
    StyleMgr fallbackPadStyles_;
    StyleMgr fallbackViaStyles_;
    PcbLayerMgr* pcbLayerMgr_ = nullptr;
    DrillSymMgr* drillSymMgr_ = nullptr;
    GerberMgr* gerberMgr_ = nullptr;
    NcDrillMgr* ncDrillMgr_ = nullptr;
    PcbPrintMgr* printMgr_ = nullptr;
    RulesCheckMgr* rulesCheckMgr_ = nullptr;
    AppPoly boardPolygon_;
    // Managers the board made itself (the Design part holds the pointers).
    std::unique_ptr<ObserverMgr> ownObservers_;
    std::unique_ptr<FieldMgr> ownFields_;
    std::unique_ptr<NetClassMgr> ownClasses_;
    std::unique_ptr<PcbEcoMgr> ownEco_;
    std::unique_ptr<DimensionMgr> ownDimensions_;
    std::unique_ptr<PcbRulesMgr> ownRules_;
    std::unique_ptr<RouteConfigMgr> ownRouteConfig_;
    std::unique_ptr<PcbRoomMgr> ownRooms_;
    std::unique_ptr<VisualPlacementAreaManager> placementAreas_;
    std::unique_ptr<ODBMgr> odbMgr_;
};

// The binary reader behind the open road, unless another reader is installed.
void InstallBinaryBoardReader();

// The current design when it is a board; null otherwise.
PcbDesign* CurrentPcbDesign();
// The current board's layer manager; null without one.
PcbLayerMgr* CurrentPcbLayerMgr();
// The current board's drill symbol manager; null without one.
DrillSymMgr* CurrentDrillSymMgr();
