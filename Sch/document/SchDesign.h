// The schematic document: the shared design core with what a schematic adds (its sheets, its
// netlist, change and report managers, its four attribute text styles, the junction sizes and
// the design's title sheet), the design-level settings in the settings file and the reading
// of a title block's drawing from another schematic file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/database/Design.h"

class AttrMgr;
class CancelDlg;
class DrawCollection;
class FieldMgr;
class NetClassMgr;
class ObserverMgr;
class ReportWriter;
class SchNetMgr;
class SheetMgr;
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

    // --- the binary schematic reader ---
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
    // The objects of a list, in file order, owned by the reader's caller.
    using ObjectList = std::vector<std::unique_ptr<DrawObj>>;
    // The object whose group opens with the next record, read through the schematic's record
    // table. True without an object at the list end or the end of the data.
    bool CreateObjectForRecord(FileObj* stream, DrawObj** objOut) override;
    // Objects up to the list end (or the end of the data) appended to the list: kReadLoaded;
    // a type outside the table or an object that does not read: kReadFailed.
    int32_t ReadObjectList(FileObj* stream, ObjectList& objects);

    // --- the object stream of the clipboard and of block files ---

    SheetMgr* GetSheetMgr() const { return sheetMgr_; }
    SchNetMgr* GetSchNetMgr() const;

    uint8_t displayTitleSheet = 1;
    uint8_t fitTitleSheet = 1;
    // Radius of a junction dot on the screen and on paper.
    int32_t junctionSize = 50800;
    int32_t junctionPrintSize = 50800;
    // The managers other issues own stay empty until then; callers treat them as absent.
    void* rulesCheckMgr = nullptr;
    void* designManagerView = nullptr;
    void* printMgr = nullptr;

private:
    bool CreateTextStyles();
    bool CreateSheetMgr();

    SheetMgr* sheetMgr_ = nullptr;
    std::unique_ptr<ObserverMgr> ownObservers_;
    std::unique_ptr<FieldMgr> ownFields_;
};

// The current design when it is a schematic; null otherwise.
SchDesign* CurrentSchDesign();
