// What the schematic objects ask of the schematic subsystems above them: the netlist manager
// with its nets and bus nets, the sheets and the design's sheet settings, the display
// settings, the selection tool with its dialogs and library loading, and the change records. Each owner installs its real interface; the defaults answer as if
// the owner were absent (no component, no net, no sheet, every dialog cancelled, nothing to
// record).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class Attr;
class ChicFoot;
class CmpInst;
class CmpPin;
class DrawObj;
class DrawTable;
class Locator;
class Net;
class Pin;
class SchLine;
class SchPort;
class Symbol;
class TitleSheet;
class Wire;

// The netlist manager: component instances, the symbol table, the nets and the drag notes.
class SchNetlistHooks {
public:
    virtual ~SchNetlistHooks() = default;
    virtual CmpInst* FindComponentById(int32_t id) { return nullptr; }
    virtual CmpInst* FindComponentByName(const char* name) { return nullptr; }
    // The id a new component instance takes.
    virtual int32_t ComponentCount() { return 0; }
    // Registers the instance (the manager owns it from then on); false when refused.
    virtual bool AddComponent(CmpInst* component, const char* value) { return false; }
    // Takes it out of the tables, not deleted.
    virtual bool RemoveComponent(CmpInst* component) { return false; }
    // An instance made under the original name, compatible with the given one, that has the
    // part, or a part of the same gate equivalence, free; the part taken in freePart.
    virtual CmpInst* FindComponentWithFreePart(const CmpInst& like, int32_t part,
                                               int32_t& freePart) {
        return nullptr;
    }
    // A component name that no instance uses, made from the given one.
    virtual std::string MakeUniqueComponentName(const char* name) { return name ? name : ""; }
    // The symbol named by a reference designator alone or with its part label.
    virtual Symbol* FindSymbolByRef(const char* ref) { return nullptr; }
    // The symbol table's one shared cursor.
    virtual Symbol* FirstSymbol() { return nullptr; }
    virtual Symbol* NextSymbol() { return nullptr; }
    // The symbols of the component id in the cursor's order, without moving the cursor; false
    // where the netlist keeps no such index (the caller walks the cursor instead).
    virtual bool CollectSymbolsOfComponent(int32_t componentId, std::vector<Symbol*>& out) {
        return false;
    }
    // Files an object in its sheet's index and the connectivity (the design owns it from
    // then on), or takes it out; quiet asks for no undo and no change record. Taken out
    // quietly, the object is the manager's (kept for undo or deleted); otherwise the caller
    // has it back.
    virtual bool AddObject(DrawObj* obj, bool quiet) { return false; }
    virtual bool RemoveObject(DrawObj* obj, bool quiet) { return false; }
    virtual Net* FindNet(int32_t netId) { return nullptr; }
    // The net's name as the manager keeps it; false when no net has the id.
    virtual bool GetNetName(int32_t netId, std::string& name);
    // The id of the net of the name, 0 when none.
    virtual int32_t FindNetByName(const char* name) { return 0; }
    // Every net in the manager's order (the tables walk them with their members).
    virtual void ListNets(std::vector<Net*>& out) {}
    // The first free net id (0 when none), and a new net under it with the name, which the
    // manager owns; null when refused.
    virtual int32_t FindFreeNetIndex() { return 0; }
    virtual Net* AddNet(int32_t netId, const char* name) { return nullptr; }
    // A new net or bus net for the engineering-change manager, while it logs.
    virtual void LogNetAdd(int32_t netId, bool busNet, DrawObj* obj) {}
    // Whether the net holds a power pin (then a port joining it checks no split).
    virtual bool IsPowerNet(int32_t netId) { return false; }
    // Splits a net whose members no longer hang together (message 2528 when asked).
    virtual void CheckNetSplit(int32_t netId, bool message) {}
    // Re-evaluates the object's connections at the point after its net changed from the
    // previous one.
    virtual void ReconnectAt(const AppPoint& point, DrawObj* obj, int32_t previousNet) {}
    // Bus nets: a name by id (false when none), an id by name (0 when none), the id a new one
    // takes (0 when none is left) and a new one under it.
    virtual bool GetBusNetName(int32_t busNetId, std::string& name) { return false; }
    virtual int32_t FindBusNetByName(const char* name) { return 0; }
    virtual int32_t NextBusNetNumber() { return 0; }
    virtual bool AddBusNet(int32_t busNetId, const char* name) { return false; }
    // Set: attribute changes of a component stay with it and reach no symbol.
    virtual bool IsPropagationOff() { return false; }
    // The flag change records carry.
    virtual int32_t ChangeFlag() { return 0; }
    // A hidden power pin of the component onto the named net.
    virtual bool AssignPowerPinNet(CmpInst* component, CmpPin* pin, const char* netName,
                                   bool merge) {
        return false;
    }
    // A connected node of a net starts, steps, ends or aborts a drag.
    virtual void NodeDragBegin(DrawObj* node, int32_t notify, int32_t mode) {}
    virtual void NodeDragStep(DrawObj* node, int32_t mode, const AppPoint& delta) {}
    virtual void NodeDragEnd(DrawObj* node, int32_t mode, const AppPoint& delta) {}
    virtual void NodeDragAbort(DrawObj* node, int32_t mode, const AppPoint& delta) {}
    // A connected pin (of a symbol, or of a port) turned or mirrored with its owner: the wire
    // ends follow.
    virtual void OnPinRotated(DrawObj* pin, int32_t angle, const AppPoint& centre) {}
    virtual void OnPinRotated90(DrawObj* pin, const AppPoint& centre) {}
    virtual void OnPinMirrored(DrawObj* pin, const AppPoint& point) {}
};

// The sheets: numbers, names, title sheets, spatial indexes and the drawing area; and the
// design's junction radii, which the sheets' junctions draw with.
class SchSheetHooks {
public:
    virtual ~SchSheetHooks() = default;
    // The sheet new objects go to.
    virtual int16_t CurrentSheet() { return 1; }
    virtual bool HasSheet(int16_t number) { return false; }
    virtual std::string SheetName(int16_t number) { return {}; }
    // The sheet's own title sheet; null when it has none.
    virtual TitleSheet* SheetTitleSheet(int16_t number) { return nullptr; }
    // The design's default title sheet.
    virtual TitleSheet* DefaultTitleSheet() { return nullptr; }
    virtual Locator* SheetIndex(int16_t number) { return nullptr; }
    virtual AppRect DrawingArea() { return AppRect(AppRect::kCorners, 0, 0, 25400000, 25400000); }
    // On screen (also for bounds and hit tests) and on printers and their previews.
    virtual int32_t JunctionRadius() { return 50800; }
    virtual int32_t PrintJunctionRadius() { return 50800; }
};

// The schematic display settings, beside the shared drawing objects' display services.
class SchDisplayHooks : public DisplayMgrHooks {
public:
    // Colour entries 7547 and 7551: the graphics and the attributes of symbols.
    virtual plat::Colour SymbolGraphicsColor() { return 0x0000C0; }
    virtual plat::Colour SymbolAttributeColor() { return 0xC0C0C0; }
    // Option 7539 and colour 7549: the marker of an unconnected pin or wire end.
    virtual bool ShowsUnconnectedPins() { return true; }
    virtual plat::Colour UnconnectedPinColor() { return 0x00FFFF; }
    // Option 7534: lines drawn at their true width.
    virtual bool DrawsTrueWidthLines() { return false; }
    // Pins of symbols without a component show their default designator, not their number.
    virtual bool ShowsDefaultDesignators() { return true; }
    // Colour 7552: the net-name labels of wires and buses.
    virtual plat::Colour NetNameColor() { return 0x00FF00; }
    // Wires write their nets' names into the text form through the line's writer.
    bool GetNetName(int32_t netIndex, std::string& name) override;
    // The text style of sheet connectors' cross references (by name) and where the first of
    // them stands from the connector's anchor.
    virtual std::string CrossRefStyleName() { return "(PartStyle)"; }
    virtual AppPoint CrossRefOffset() { return AppPoint(254000, 0); }
};

// The schematic selection tool, its dialogs and the component libraries.
class SchToolHooks {
public:
    virtual ~SchToolHooks() = default;
    // The tool's mode value (1 adds item 17871 to a schematic line's menu).
    virtual int32_t ToolMode() { return 0; }
    // A chosen context-menu item by its resource string id.
    virtual void OnMenuCommand(uint32_t stringId) {}
    // The objects of the selection, in order.
    virtual void GetSelection(std::vector<DrawObj*>& out) {}
    // The library symbol of a part of the component, as a new symbol; false when it loads
    // not.
    virtual bool LoadLibrarySymbol(const CmpInst& component, const char* symbolName,
                                   int32_t part, std::unique_ptr<Symbol>& out) {
        return false;
    }
    // The read-only dialogs on a template; true when confirmed.
    // The symbol sheet's default runs the sheet; it ends confirmed only through the sheet
    // connector's jump. The sheet may reload the template from a library: the pointer then
    // names the new template, which the caller owns, and the old one is already deleted.
    virtual bool RunSymbolSheet(Symbol*& prototype, bool defaults);
    // The pin, line and bus dialogs by default run the viewer's, which only show the
    // template and are never confirmed.
    virtual bool RunPinDialog(Pin* prototype, bool multiple);
    virtual bool RunLineDialog(SchLine* prototype, bool several, double totalLength);
    // The modify-bus dialog, the port property sheet and the place-table dialog on a
    // template; true when confirmed.
    virtual bool RunBusDialog(Wire* prototype);
    virtual bool RunPlaceTableDialog(DrawTable* prototype);
    // Where the sheet connector page's jump leads; after the symbol sheet has run, the tool
    // goes there when it was found (sheet made current, view centred, cursor moved).
    virtual void SetJumpTarget(bool found, const AppPoint& point, int32_t sheetNumber) {}
    // The net name that pasted and duplicated objects take; empty when none is set.
    virtual std::string GetPasteNetName() { return {}; }
    // Whether copied buses take new names (the bus naming mode 1, or 0 with its sub-option 1),
    // and the step that advances a name's number.
    virtual bool NamesBusCopies() { return false; }
    virtual int32_t NameIncrementStep() { return 1; }
    // Macro lines while the event recorder records one.
    virtual bool IsRecordingMacro() { return false; }
    virtual void RecordMacroLine(const std::string& line) {}
};

// The change records of the engineering-change manager and the variants.
class SchChangeHooks {
public:
    virtual ~SchChangeHooks() = default;
    virtual bool IsRecording() { return false; }
    virtual void SetRecording(bool on) {}
    // Each answers true when there is nothing to record.
    virtual bool RecordPinRemoved(const char* net, const char* component, const char* pin) {
        return true;
    }
    virtual bool RecordPinAdded(const char* net, const char* component, const char* pin) {
        return true;
    }
    virtual bool RecordComponentRenamed(const char* oldName, const char* newName) {
        return true;
    }
    virtual void RecordAttributeAdded(const char* component, const Attr& attr, int32_t flag) {}
    virtual void RecordAttributeModified(const char* component, const Attr& attr,
                                         const char* oldValue, int32_t flag) {}
    virtual void RecordAttributeDeleted(const char* component, const char* name, int32_t flag) {}
    // Every variant that holds the component follows it.
    virtual void UpdateVariants(const char* refDes) {}
};

// Install (not owned); null goes back to the defaults. Each answers the previous one.
SchNetlistHooks* SetSchNetlistHooks(SchNetlistHooks* hooks);
SchSheetHooks* SetSchSheetHooks(SchSheetHooks* hooks);
SchDisplayHooks* SetSchDisplayHooks(SchDisplayHooks* hooks);
SchToolHooks* SetSchToolHooks(SchToolHooks* hooks);
SchChangeHooks* SetSchChangeHooks(SchChangeHooks* hooks);
SchNetlistHooks& GetSchNetlistHooks();
SchSheetHooks& GetSchSheetHooks();
SchDisplayHooks& GetSchDisplayHooks();
SchToolHooks& GetSchToolHooks();
SchChangeHooks& GetSchChangeHooks();
// Whether anything but the default answers (start-up checks).
bool SchNetlistHooksInstalled();
bool SchSheetHooksInstalled();
bool SchDisplayHooksInstalled();
bool SchToolHooksInstalled();
bool SchChangeHooksInstalled();

// Change recording switched off for a scope and set back to what it was, also on early exits.
class ScopedChangeRecordingOff {
public:
    ScopedChangeRecordingOff() : was_(GetSchChangeHooks().IsRecording()) {
        GetSchChangeHooks().SetRecording(false);
    }
    ~ScopedChangeRecordingOff() { GetSchChangeHooks().SetRecording(was_); }
    ScopedChangeRecordingOff(const ScopedChangeRecordingOff&) = delete;
    ScopedChangeRecordingOff& operator=(const ScopedChangeRecordingOff&) = delete;

private:
    bool was_;
};
