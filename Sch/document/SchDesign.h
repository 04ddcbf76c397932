// The schematic document: the shared design core with what a schematic adds (its sheets, its
// netlist, change and report managers, its four attribute text styles, the junction sizes and
// the design's title sheet), the design-level settings in the settings file and the reading
// of a title block's drawing from another schematic file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/Design.h"

class AppRect;
class AttrMgr;
class BitArray;
class CancelDlg;
class CmpInst;
class DrawCollection;
class DrawObj;
class FileObj;
class FieldMgr;
class NetClassMgr;
class ObserverMgr;
class ReportWriter;
class RulesCheckMgr;
class SchNetMgr;
class SchPrintMgr;
class SetMgr;
class SheetMgr;
class StyleObj;
class Symbol;
class Wire;

class SchDesign : public Design {
public:
    // The command of the selection tool the managers are made with.
    static constexpr int32_t kSelectToolCommand = 32798;
    // Reader results of ReadObjectsFromFile.
    static constexpr int32_t kReadLoaded = 0;
    static constexpr int32_t kReadFailed = 2;

    SchDesign();
    // Deletes the managers in their order: the nets before the sheets that hold their objects.
    ~SchDesign() override;

    // The configured workspace (key 7556, 1 to 60 inches a side) or 11000 x 8500 mil.
    void SetDefaults() override;
    // The selection tool, the text styles, sheets, nets, changes, grids, variants and reports,
    // then the design settings; false when one cannot be made.
    bool CreateManagers(int32_t commandId);
    bool OnNewDocument() override;
    // The framework's save stores nothing.
    bool DoSave(const std::string& path, bool replace);
    // Empties the design: net classes, nets, sheets and recorded changes.
    bool ClearDesign();
    void LoadDesignSettings();
    void SaveDesignSettings();
    // The port-junction option of the configuration to the netlist.
    void ApplyPortJunctionOption();

    const RecordFactory* GetRecordFactory() const override;
    // The lines, arcs, polygons, texts, attributes and fields of another binary schematic's
    // drawing, moved to sheet 0 with their text styles joined to this design's.
    int32_t ReadObjectsFromFile(const char* path, MorvelArray* collection, void* window) override;

    // --- the title sheet ---
    TitleSheet* GetTitleSheet() const { return titleSheet; }
    DrawCollection* GetTitleSheetGraphics() const;
    std::string GetTitleSheetFileName() const;
    // Takes the sheet over, deleting the one before.
    void SetTitleSheet(TitleSheet* sheet);
    void DeleteTitleSheet();
    // 6103 when the file does not read, 5582 when its drawing is not smaller than the sheets.
    bool LoadTitleSheet(const char* path, void* parent);
    // Frames the title sheet 500 mil inside the workspace (always when forced); without
    // force a title block that does not fit even the whole workspace deletes the sheet.
    bool FitTitleSheet(bool force);
    bool TitleSheetFits();
    void SetDisplayTitleSheet(bool on) { displayTitleSheet = on ? 1 : 0; }
    void SetFitTitleSheet(bool on) { fitTitleSheet = on ? 1 : 0; }

    // --- opening a file: the first line names the reader ---
    // Which reader a file went to; kept with the design.
    enum SourceFormat : int32_t {
        kSourceBinary = 0,
        kSourceText = 1,
        kSourceRefused = 2,
        kSourceOlderText = 3,
        kSourceForeignBytes = 4,
        kSourceOtherProgram = 5,
        kSourceOlderBinary = 6,
        kSourceOlderCompany = 8,
    };
    // The code of a first line (at most 49 characters, compared without regard to case) by
    // the tests before the configuration-file test; -1 when none of them holds.
    static int32_t ClassifyFirstLine(const char* line, size_t length);
    // Hands the file to the reader its first line names, shows the message of a refused or
    // failed file and leaves the modified state as the kind of file requires. True when the
    // design was loaded.
    bool LoadDesignFile(const char* path);
    // Makes the managers, reads the file and leaves the design unmodified unless it was
    // converted from another format.
    bool OnOpenDocument(const std::string& path) override;
    int32_t sourceFormat = kSourceBinary;

    // --- the binary schematic reader ---
    // The objects of a list, in file order, owned by the reader's caller.
    using ObjectList = std::vector<std::unique_ptr<DrawObj>>;
    using StyleList = std::vector<std::unique_ptr<StyleObj>>;
    using ComponentList = std::vector<std::unique_ptr<CmpInst>>;
    static constexpr int32_t kReadCancelled = 1;
    // Nets of files of this version and older are checked for pieces that do not touch, and
    // such a design counts as changed once read.
    static constexpr double kLastVersionWithoutContinuity = 2.2;
    // Reads a binary schematic file into this fresh design: kReadLoaded, kReadCancelled or
    // kReadFailed.
    int32_t ReadBinaryDesign(const char* path);
    // Text-style groups up to the list end, into the list or (without one) the design's
    // styles; false when a style fails or the loop stops at anything but the list end.
    bool ReadTextStyles(FileObj* stream, StyleList* into = nullptr);
    // The same for components, which go to the netlist manager without a list.
    bool ReadComponents(FileObj* stream, ComponentList* into = nullptr);
    // Section 400: the current text style and the title sheet.
    bool ReadDesignSettings(FileObj* stream);
    // Section 800 into the design: every object filed into its sheet and net. `version` is the
    // file's version number, which picks the upgrades.
    int32_t ReadObjects(FileObj* stream, CancelDlg* dialog, double version);
    // Files of version 2.9 and older had no port name style: user styles move up from 4.
    bool AddPortNameStyle();
    // The same renumbering for an object's text-style references.
    void ShiftTextStyleIndexes(DrawObj* object);
    // Hidden power pins of normal components join their stored nets by name.
    void ConnectHiddenPowerPins();
    // net continuity of older files
    // Splits every net into its connected pieces; a piece joined to the rest by name (a port,
    // a power pin) stays, a labelled piece gets ports at its labelled wires, a bare piece one
    // port with a report line. The count is that of the bare pieces. Dialog and report may be
    // null. False when a piece could not be collected or a port added.
    bool CheckNetContinuity(CancelDlg* dialog, int32_t& count, ReportWriter* report);
    // A port of the wire's net where its shown net-name label stood; the label is hidden.
    bool AddPortForWireLabel(Wire* wire);
    // The continuity check of a file read from the path, its ".LOG" beside the file; the user
    // is asked whether to see it when it lists a piece. A log that cannot be written is said
    // and the check runs without one. False when the check fails.
    bool WriteContinuityLog(const char* path, CancelDlg* dialog);

    // --- objects from their records ---
    // The object whose group opens with the next record, read through the schematic's record
    // table. True without an object at the list end or the end of the data.
    bool CreateObjectForRecord(FileObj* stream, DrawObj** objOut) override;
    // Objects up to the list end (or the end of the data) appended to the list: kReadLoaded;
    // a type outside the table or an object that does not read: kReadFailed.
    int32_t ReadObjectList(FileObj* stream, ObjectList& objects);

    // --- the object stream of the clipboard and of block files ---
    // The stream carries the selected objects with the text styles, components, nets and bus
    // nets they refer to by number, under the numbers of the design they came from.
    // The selection of the design's selection tool onto the program's clipboard, with a
    // classic and an enhanced metafile picture of it; false, the clipboard as it was, when
    // nothing is selected or the writing fails.
    bool CopySelectionToClipboard(const AppPoint& origin, const AppRect& extent);
    // The clipboard's objects with what they use merged into the design: nets and bus nets
    // by name, text styles by their definition, components by reference and definition.
    // False, with nothing read kept but the nets and bus nets created, otherwise.
    bool ReadClipboard(AppPoint* origin, AppRect* extent, ObjectList& objects);
    // The same from a block file (signature "BI", file type 400, format 5 at most).
    bool ReadBlockFile(const char* path, AppPoint* origin, AppRect* extent,
                       ObjectList& objects);
    // The selection as a metafile picture file; false when nothing is selected or the file
    // is not written.
    bool WriteSelectionMetafile(const char* path, const AppRect& extent);
    // The stream as it stands, for the selection tool's paste to translate: its objects, its
    // nets and bus nets with their stream ids, the ids of the nets the objects join by name,
    // its styles and its components. False, every output emptied, otherwise.
    bool ReadClipboardForPaste(AppPoint* origin, AppRect* extent, ObjectList& objects,
                               SetMgr& nets, SetMgr& busNets, BitArray& globalNetIds,
                               StyleList& styles, ComponentList& components);
    // A block file without an object section pastes nothing.
    bool ReadBlockFileForPaste(const char* path, AppPoint* origin, AppRect* extent,
                               ObjectList& objects, SetMgr& nets, SetMgr& busNets,
                               BitArray& globalNetIds, StyleList& styles,
                               ComponentList& components);

    // A copy of a placed symbol whose pins keep their nets only where a selected wire or
    // another selected symbol's pin meets them; null when it cannot be made.
    std::unique_ptr<Symbol> CloneSymbolForCopy(const Symbol& symbol);
    // The components the objects' symbols use (every placed symbol's without a list), the
    // nets they carry and the bus nets of their bus segments, each list closed by its end.
    bool WriteUsedComponents(FileObj* stream, const std::vector<DrawObj*>* objects);
    bool WriteUsedNets(FileObj* stream, const std::vector<DrawObj*>& objects);
    bool WriteUsedBusNets(FileObj* stream, const std::vector<DrawObj*>& objects);
    // The stream's nets and bus nets into the sets; a name the design lacks becomes a new net
    // or bus net of the design.
    bool ReadPastedNets(FileObj* stream, SetMgr& netSet);
    bool ReadPastedBusNets(FileObj* stream, SetMgr& busNetSet);
    // The same into the sets only; the design is not touched.
    bool ReadNetSet(FileObj* stream, SetMgr& netSet);
    bool ReadBusNetSet(FileObj* stream, SetMgr& busNetSet);
    // The object list with nets and bus nets translated by name into the design's, put on the
    // current sheet; title blocks and junctions stay behind. 0 read, 2 failed.
    int32_t ReadObjects(FileObj* stream, ObjectList& objects, SetMgr& netSet,
                        SetMgr& busNetSet);
    // The object list as it stands, put on the current sheet; junctions stay behind.
    bool ReadObjectsIntoList(FileObj* stream, ObjectList& objects);
    // The styles join the design's; the objects follow their new indexes.
    bool MergeTextStyles(StyleList& styles, ObjectList& objects);
    // Each symbol joins a design component or a new one; a symbol whose definition differs
    // from the design's is shown as rejected and left out.
    bool MergeComponents(ComponentList& components, ObjectList& objects, SetMgr& netSet);
    // The nets that the objects join by name rather than by drawing: ports' and power pins'.
    void CollectGlobalNetIds(BitArray& globalNetIds, const ComponentList& components,
                             const ObjectList& objects);
    // The components a paste made, added to the netlist with their hidden power pins joined
    // to the nets that the pasted nets became (stream net id -> the design net's name). 1 when
    // every one was added and the list is emptied; 0 otherwise, none of them added.
    int32_t AddPastedComponents(ComponentList& components,
                                const std::map<int32_t, std::string>& netNames);

    SheetMgr* GetSheetMgr() const { return sheetMgr_; }
    SchNetMgr* GetSchNetMgr() const;

    uint8_t displayTitleSheet = 1;
    uint8_t fitTitleSheet = 1;
    // The design's own options the configure dialog carries: a byte that is never 0, and the
    // flag of its design check box.
    // The open library the symbol page loaded a component from last (its place in the table,
    // -1 none), and whether that page ever changed a symbol's component.
    int32_t mostRecentLibrary = -1;
    bool libraryChoiceChanged = false;
    uint8_t optionsByte = 1;
    uint8_t optionsFlag = 1;
    // Radius of a junction dot on the screen and on paper.
    int32_t junctionSize = 50800;
    int32_t junctionPrintSize = 50800;
    // Owned: the design's marker numbers.
    RulesCheckMgr* rulesCheckMgr = nullptr;
    // The managers other issues own stay empty until then; callers treat them as absent.
    void* designManagerView = nullptr;
    // Owned: the sheet flags and the print state.
    SchPrintMgr* printMgr = nullptr;

private:
    // What the binary reader does once every section is read: hidden power pins, net end
    // marks, the continuity check of older files, the sheet connectors.
    int32_t FinishRead(FileObj* stream, CancelDlg* dialog, const char* path, double version);
    // An old title block's drawing becomes the design's title sheet of that file name.
    void TakeTitleBlock(Symbol& symbol, const std::string& fileName);
    bool CreateTextStyles();
    bool CreateSheetMgr();

    SheetMgr* sheetMgr_ = nullptr;
    std::unique_ptr<ObserverMgr> ownObservers_;
    std::unique_ptr<FieldMgr> ownFields_;
};

// The current design when it is a schematic; null otherwise.
SchDesign* CurrentSchDesign();
