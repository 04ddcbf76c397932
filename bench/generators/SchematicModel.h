// An in-memory schematic behind the schematic objects' seams, until the schematic document
// exists: a design with the schematic's text styles, sheets with their spatial indexes, the
// component instances by id and by name, the symbol table, nets as shared nets with their
// members (pins and the placeholder nodes of hidden power pins, wires, junctions, bus entries
// and ports), bus nets, and the connection marks the net pass sets. The generator builds into
// it, the read-back fills it, the demo and the benches draw it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Sch/objects/SchObjectHooks.h"
#include "cmn/database/Design.h"

class AttrMgr;
class CmpInst;
class Layer;
class LayerMgr;
class Net;
class Symbol;
class TextStyle;
class TitleSheet;

class NetClassMgr;

namespace schgen {

// Database units per mil.
inline constexpr int32_t kMil = 2540;

class SchematicModel : public Design, public SchNetlistHooks, public SchSheetHooks {
public:
    // 60,000 mil square, as a new schematic's sheets are.
    static constexpr int32_t kWorkspace = 152400000;

    // The workspace from (0, 0) to the corner given.
    explicit SchematicModel(int32_t workspaceWidth = kWorkspace,
                            int32_t workspaceHeight = kWorkspace);
    ~SchematicModel() override;
    SchematicModel(const SchematicModel&) = delete;
    SchematicModel& operator=(const SchematicModel&) = delete;

    // The default style, then "(PinStyle)", "(PartStyle)", "(WireStyle)" at 3 and "(PortStyle)"
    // at 4 on the stroke font; false when the font is not there.
    bool CreateSchematicStyles();
    // A style read from a file, under its own index (the first one is the default).
    bool TakeTextStyle(TextStyle* style);

    // --- sheets ---
    struct SheetEntry {
        int16_t number = 0;
        std::string name;
        Layer* layer = nullptr;
    };
    // A new sheet of the number (0 to 999) and name, or the one of the number; null when the
    // number is out of range.
    SheetEntry* AddSheet(int16_t number, const std::string& name);
    const std::vector<SheetEntry>& Sheets() const { return sheets_; }
    // The design's net classes, made on first use.
    NetClassMgr& NetClasses();
    SheetEntry* FindSheet(int16_t number);

    // --- nets ---
    const std::map<int32_t, std::unique_ptr<Net>>& Nets() const { return nets_; }
    // A net read from a file; false for a second one of its id.
    bool TakeNet(std::unique_ptr<Net> net);
    struct BusNetEntry {
        int16_t index;
        std::string name;
    };
    const std::vector<BusNetEntry>& BusNets() const { return busNets_; }
    // The placeholder node of every hidden power pin with a net, as the netlist manager makes
    // them when a design loads.
    void AddPowerPinNodes();
    // What the net pass sets: on every sheet, each wire end and port pin that touches another
    // member of its net (a wire end, a pin, a port pin, a bus entry's wire point; a junction dot
    // connects nothing itself).
    void MarkConnections();

    // --- components and objects ---
    const std::map<int32_t, std::unique_ptr<CmpInst>>& Components() const { return components_; }
    const std::vector<Symbol*>& SymbolTable() const { return symbols_; }
    // Files the object on its sheet (made when missing); the model owns it from then on.
    bool Place(DrawObj* obj);

    // --- the netlist manager's seam ---
    CmpInst* FindComponentById(int32_t id) override;
    CmpInst* FindComponentByName(const char* name) override;
    int32_t ComponentCount() override;
    bool AddComponent(CmpInst* component, const char* value) override;
    bool RemoveComponent(CmpInst* component) override;
    Symbol* FindSymbolByRef(const char* ref) override;
    Symbol* FirstSymbol() override;
    Symbol* NextSymbol() override;
    bool AddObject(DrawObj* obj, bool quiet) override;
    bool RemoveObject(DrawObj* obj, bool quiet) override;
    Net* FindNet(int32_t netId) override;
    int32_t FindNetByName(const char* name) override;
    void ListNets(std::vector<Net*>& out) override;
    int32_t FindFreeNetIndex() override;
    // A net of the id (1 to 32767) and name; null when refused.
    Net* AddNet(int32_t netId, const char* name) override;
    bool GetBusNetName(int32_t busNetId, std::string& name) override;
    int32_t FindBusNetByName(const char* name) override;
    int32_t NextBusNetNumber() override;
    bool AddBusNet(int32_t busNetId, const char* name) override;

    // --- the sheets' seam ---
    int16_t CurrentSheet() override { return currentSheet_; }
    void SetCurrentSheet(int16_t number) { currentSheet_ = number; }
    bool HasSheet(int16_t number) override;
    std::string SheetName(int16_t number) override;
    // A sheet's own title sheet (its layer's), else none.
    TitleSheet* SheetTitleSheet(int16_t number) override;
    Locator* SheetIndex(int16_t number) override;
    AppRect DrawingArea() override;

    // The design's title sheet, which the model owns from then on.
    void SetTitleSheet(std::unique_ptr<TitleSheet> sheet);

    // The design's own attributes (section 450), made on first use.
    AttrMgr& DesignAttributes();
    // A junction dot's radius on the screen and on paper, as a schematic design keeps them.
    int32_t junctionSize = 50800;
    int32_t junctionPrintSize = 50800;

    // The schematic objects' record types, for what objects read inside them (tables).
    const RecordFactory* GetRecordFactory() const override;

private:
    void IndexNet(Net* net);

    std::unique_ptr<LayerMgr> layers_;
    std::unique_ptr<AttrMgr> designAttributes_;
    std::unique_ptr<NetClassMgr> ownClasses_;
    std::unique_ptr<TitleSheet> ownTitleSheet_;
    std::vector<SheetEntry> sheets_;
    int16_t currentSheet_ = 1;
    std::map<int32_t, std::unique_ptr<CmpInst>> components_;
    std::unordered_map<std::string, CmpInst*> componentsByName_;
    std::vector<Symbol*> symbols_;
    std::map<std::string, Symbol*> symbolsByRef_;
    size_t symbolCursor_ = 0;
    std::map<int32_t, std::unique_ptr<Net>> nets_;
    // By id, for the lookups every net member makes as it joins.
    std::vector<Net*> netById_;
    std::vector<BusNetEntry> busNets_;
    // What left the design quietly: kept, as for undo, until the model goes.
    std::vector<std::unique_ptr<DrawObj>> removed_;
};

// The model current for a scope: the current design and the two seams it answers.
class ScopedModel {
public:
    explicit ScopedModel(SchematicModel& model);
    ~ScopedModel();
    ScopedModel(const ScopedModel&) = delete;
    ScopedModel& operator=(const ScopedModel&) = delete;

private:
    Design* design_;
    SchNetlistHooks* netlist_;
    SchSheetHooks* sheets_;
};

}  // namespace schgen
