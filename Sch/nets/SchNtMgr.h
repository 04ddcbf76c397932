// The netlist manager of a schematic: its nets, component instances by id and by reference,
// bus nets by id, and the placed symbols by name; the filing of every drawing object with the
// derivation of its net, the merges, splits and renames of nets, the validation passes run
// after edits and reads, and the component operations (adding, removing, renaming, gate
// swaps, reference changes).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cmn/database/SetMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/nets/NetMgr.h"

class AttrMgr;
class BusNet;
class CancelDlg;
class ChicFoot;
class CmpInst;
class CmpPin;
class DrawObj;
class Locator;
class Pin;
class SchNet;
class SchPort;
class Symbol;
class Wire;

class SchNetMgr : public NetMgr {
public:
    // Reasons of the last refusal of a filing operation (lastError).
    static constexpr int32_t kErrorNone = 0;
    static constexpr int32_t kErrorRefused = 1;
    static constexpr int32_t kErrorNoObject = 2;
    static constexpr int32_t kErrorZeroLength = 4;
    static constexpr int32_t kErrorZeroRadius = 5;
    static constexpr int32_t kErrorCancelled = 7;
    // Undo operations of the net manager's records.
    static constexpr int32_t kUndoAdded = 0;
    static constexpr int32_t kUndoRemoved = 1;
    // Growth steps of the id tables.
    static constexpr int32_t kComponentGrowth = 50;
    static constexpr int32_t kBusNetGrowth = 10;
    // Messages.
    static constexpr uint32_t kPowerPortAdded = 2528;
    static constexpr uint32_t kAttributeCloneFailed = 5139;
    static constexpr uint32_t kJoinPowerNet = 5534;
    static constexpr uint32_t kNetConflict = 5581;
    static constexpr uint32_t kPortPinUnconnected = 5671;

    SchNetMgr();
    ~SchNetMgr() override;
    SchNetMgr(const SchNetMgr&) = delete;
    SchNetMgr& operator=(const SchNetMgr&) = delete;

    // --- tables ---
    // The net name table, the component table, its name table and the bus-net table; twice
    // is an inconsistency.
    bool Init();
    bool HasTables() const { return tablesMade_; }
    bool Clear(bool keepIndexZero) override;
    int32_t CountComponents() const;

    // --- ids and names ---
    int32_t FindFreeComponentId() const;
    int16_t FindFreeBusNetId() const;
    // "BUS%05ld" from the bus-name counter, skipping names in use; the counter stays, so the
    // same name is offered until a bus net takes it. The length, 0 when none is left.
    int32_t MakeUniqueBusName(char* buffer, int32_t length);
    std::string MakeUniqueBusName();
    // The process-wide bus-name counter back to 0 (tests).
    static void ResetBusNameCounter();
    SchNet* CreateDefaultNet();
    BusNet* CreateDefaultBusNet();
    // A new empty net of index 0 (the base's factory slot).
    SchNet* CreateNet();
    Net* NewNet(int16_t index) override;
    // The trailing number advanced by the step, the part suffix kept (numeric after a digit,
    // letters otherwise).
    bool IncrementName(char* name, int32_t length, int32_t step);
    bool MakeUniqueComponentName(const char* proposal, char* buffer, int32_t length,
                                 bool makeUnique, int32_t step, bool forceIncrement);
    // The name with "_N" for the first N from the number after its last underscore that no
    // component holds.
    bool MakeUniqueComponentNameUnderscore(std::string& name);

    // --- nets ---
    // A bus net goes to AddBusNet, a net to the base.
    bool Add(SetObj* member) override;
    // Taken out, not deleted: a bus net by its id, a net by its index.
    SetObj* Remove(SetObj* member);
    bool GetNetName(int32_t id, char* buffer, int32_t length);
    SchNet* GetSchNet(int32_t id);

    // --- bus nets ---
    bool AddBusNet(BusNet* busNet);
    // The caller owns it.
    BusNet* RemoveBusNetById(int32_t id);
    BusNet* GetBusNetById(int32_t id);
    BusNet* FindBusNetByName(const char* name);
    bool GetBusNetName(int32_t id, char* buffer, int32_t length);
    BusNet* FirstBusNet();
    BusNet* NextBusNet();
    int32_t BusNetTableSize() const { return static_cast<int32_t>(busNets_.size()); }

    // --- components and placed symbols ---
    using NetMgr::AddComponent;
    using NetMgr::FirstComponent;
    using NetMgr::NextComponent;
    using NetMgr::RemoveComponent;
    using NetMgr::RenameComponent;
    CmpInst* FindComponentById(int32_t id);
    // Exact, case-sensitive.
    CmpInst* FindComponentByName(const char* reference);
    bool GetComponentName(int32_t id, char* buffer, int32_t length);
    // The table's own cursor; with a type name, only components of that library name.
    CmpInst* FirstComponent(const char* typeName);
    CmpInst* NextComponent(const char* typeName);
    // The library component names the components are made from, each once, in name order:
    // the type names the symbol page offers for the default symbol.
    void ListComponentTypeNames(std::vector<std::string>& names) const;
    int32_t FindComponentWithFreePart(const char* typeName, char* reference, int32_t length,
                                      int32_t wantedPart, const CmpInst* like);
    Symbol* FindSymbol(const char* name);
    // The placed symbols of the component id, in the symbol table's walking order; the index
    // behind it is made again after the table or a symbol's component id changed.
    const std::vector<Symbol*>& SymbolsOfComponent(int32_t componentId);
    Symbol* FindSymbolForPin(const char* reference, const char* pinDesignator);
    bool AddComponent(CmpInst* component, bool connectHiddenPins, bool undoFlag,
                      const char* value, bool check);
    bool RemoveComponent(CmpInst* component);
    bool RenameComponent(CmpInst* component, const char* newReference, bool redraw);
    bool ReassignSymbol(Symbol* symbol, int32_t newComponentId, int32_t newPart);
    bool ChangeRefDes(Symbol* symbol, const char* newReference, bool splitOff);
    void FillComponentTypeList(std::vector<std::string>& list);
    // A symbol (2055), a bus by its bus net (2056) or a rule-check marker by its number (2983).
    bool DescribeObject(DrawObj* obj, char* buffer, int32_t length) override;

    // --- hidden power pins ---
    bool ConnectHiddenPowerPins(CmpInst* component, bool undoFlag, bool check);
    bool DisconnectHiddenPowerPins(CmpInst* component);
    bool ConnectHiddenPowerPin(CmpInst* component, CmpPin* pin, const char* netName, bool check);
    bool AttachPowerPort(SchNet* net, bool report);

    // --- nodes and net attributes ---
    // The attribute sheet over what the nets' attributes have in common (a value that differs
    // shows the several-values marker), then the edits applied to each net.
    void EditNetsAttributes(const std::vector<SchNet*>& nets);
    // An edited list applied to a net: the remove marker deletes the net's attribute, the
    // several-values marker keeps it, another value replaces it, a new name is added (on no
    // sheet); each change marks the design modified and is recorded.
    void ApplyNetAttributeEdits(SchNet& net, const AttrMgr& edited);
    bool DisconnectNode(DrawObj* node);
    bool ReconnectPin(Pin* pin);

    // --- settings ---
    bool SaveUndoLevels();
    bool LoadUndoLevels();

    // --- filing ---
    // Checks, the net derivation when connect is set, the sheet index, the tables and the
    // net; on false lastError says why.
    bool AddObject(DrawObj* obj, bool interactive, bool connect);
    bool RemoveObject(DrawObj* obj, bool disconnect, int32_t indexFlagA, int32_t indexFlagB,
                      bool recordUndo);
    // An object that already carries its net id (readers, re-filing): no derivation.
    bool InsertObject(DrawObj* obj);
    // An object a re-filing took out goes back as it was, even where InsertObject would now
    // refuse it (its shape changed while it was filed).
    void PutBack(DrawObj* obj);
    bool ExtractObject(DrawObj* obj, int32_t ignored, int32_t indexFlagA, int32_t indexFlagB);
    // AddObject (object, 1, 1) for each, up to the first failure.
    bool AddObjects(const std::vector<DrawObj*>& objects);

    // --- net derivation ---
    bool ConnectSymbol(Symbol* symbol, bool interactive);
    bool ConnectWire(Wire* wire, bool interactive);
    bool ConnectBus(Wire* bus, bool interactive);
    bool ConnectPort(SchPort* port);
    SchNet* CreatePowerNetForPin(Pin* pin);
    // The surviving net or bus net among the candidates, by the merge-net dialog; 0 when
    // cancelled.
    int32_t ChooseNetName(const std::vector<int32_t>& candidates, bool isBus);

    // --- adjustments ---
    void SnapWireEndsToPins(Wire* wire);
    void SplitWireAtTwoPinObject(DrawObj* obj, bool interactive);
    bool UpdateBusEntries(Wire* wire);
    bool RemoveBusEntriesAtWire(Wire* wire, bool disconnect);
    bool KeepPortConnection(const AppPoint& oldPoint, SchPort* port, int32_t netId);
    bool SelectConnected(DrawObj* obj);

    // --- rubber bands, to the nets and bus nets ---
    bool BeginRubber(DrawObj* obj, DrawObj* dragCopy);
    bool MoveRubber(DrawObj* obj, int32_t dx, int32_t dy);
    bool FinishRubber(DrawObj* obj, int32_t a, int32_t b);
    bool CancelRubber(DrawObj* obj, int32_t a, int32_t b);
    bool RotateRubber(DrawObj* obj, int32_t angle, const AppPoint& centre);
    bool RotateRubber90(DrawObj* obj, const AppPoint& centre);
    bool MirrorRubber(DrawObj* obj, const AppPoint& point);
    bool EraseRubber(DrawObj* obj);
    bool DrawRubber(DrawObj* obj);

    // --- object events to the design's observers ---
    void PostObjectAdded(DrawObj* obj);
    void PostObjectDeleted(DrawObj* obj);

    // --- merges, splits and renames ---
    bool MergeNets(int32_t fromId, int32_t intoId);
    bool MergeBusNets(int32_t fromId, int32_t intoId);
    bool MoveGroupToNet(const std::vector<DrawObj*>& group, SchNet* target, bool recordSplit);
    void ReplaceNet(SchNet* oldNet, SchNet* newNet);
    bool RenameNet(bool isBus, const char* oldName, const char* newName);
    bool LinkNetsByPorts(int32_t netIdA, DrawObj* objectA, int32_t netIdB, DrawObj* objectB);

    // --- batches: one undo group, the edit serial advanced ---
    bool BeginBatch() override;
    bool EndBatch(bool postChanges) override;
    // Undo and redo take objects out and put them back as they are, nets and all.
    bool TakeOutForUndo(DrawObj* obj) override;
    bool PutBackForUndo(DrawObj* obj) override;

    // --- validation passes ---
    bool ValidateAfterDelete();
    bool ValidateAll();
    bool ValidateAndSplit();
    bool ValidateFull();
    bool ValidateDirty();
    bool RemoveEmpty();
    bool RevalidateSharedPins();
    bool UpdateSheetConnectors();

    // --- rebuilds after a read, and refreshes after settings change ---
    bool ResolvePlaceholderNodesAll(CancelDlg* progress, bool setIds, bool markEnds = true);
    bool ApplyHiddenPinNetsAll();
    bool JoinCommonPinInstancesAll();
    bool JoinTiedPinInstancesAll();
    bool RebuildHierarchyNets();
    void RefreshPortsOfTextStyle(int32_t styleIndex);
    void ApplyPortJunctionOption(bool on);

    // --- state ---
    // The edit serial objects are stamped with as they are filed and removed.
    int32_t GetEditSerial() const { return batchGeneration; }
    bool IsUndoGroupOpen() const { return undo.IsGroupOpen(); }
    bool IsReplaying() const { return undo.IsUndoing(); }
    // The objects of a move or paste under way (more than one: a group move).
    bool IsGroupMove() const;
    // Undo steps of objects and nets. What is taken out while no undo group is open stays with
    // the manager until it goes, as the history would keep it: a pass may still hold it, and
    // an object filed again is the design's once more.
    bool RecordUndoObject(int32_t op, DrawObj* obj);
    bool RecordUndoNet(int32_t op, Net* net);
    // A bus net added or taken out inside an open undo group is held by its record; false
    // when no group is open (a bus net taken out is then the caller's to delete).
    bool RecordUndoBusNet(int32_t op, BusNet* busNet);
    // The net passes record through these names too.
    bool RecordNetUndo(int32_t op, Net* net) { return RecordUndoNet(op, net); }
    bool RecordObjectUndo(int32_t op, DrawObj* obj) { return RecordUndoObject(op, obj); }
    // The sheet's spatial index; null when the sheet or its index is missing.
    static Locator* SheetIndex(int32_t sheet);

    int32_t lastError = 0;
    bool conflictSeen = false;

private:
    // The placed symbol of the name in the base's table; the table's bucket array is made on
    // first use.
    bool FileSymbol(Symbol* symbol);
    // Into and out of the tables by kind: a symbol into the symbol table with its part's usage
    // bit (and the object event), a bus entry or bus segment into its bus net. A refusal
    // leaves the tables as they were.
    bool FileInTables(DrawObj* obj, CmpInst* component);
    bool UnfileFromTables(DrawObj* obj);
    bool UnfileSymbol(Symbol* symbol);
    // A new net at the first free index with the name, added and recorded for undo.
    SchNet* AddNamedNet(const char* name);
    // What a read object names must exist.
    bool CheckObject(DrawObj* obj);
    // An emptied net out of the table, its removal recorded for undo.
    bool RemoveEmptyNet(SchNet* net);
    // Components none of whose parts is placed leave the tables.
    void RemoveUnplacedComponents();
    // SnapWireEndsToPins and ConnectWire, the zero-length refusal between them.
    bool SnapAndConnectWire(Wire* wire, bool interactive);
    // ConnectWire over the objects already collected from the wire's box, when given (of
    // every kind a wire connects to, in the index's order).
    bool ConnectWire(Wire* wire, bool interactive, const std::vector<DrawObj*>* collected);
    // SnapWireEndsToPins over the objects collected from the wire's box; those of other kinds
    // than symbols and ports are passed over.
    void SnapWireEnds(Wire* wire, const std::vector<DrawObj*>& touching);
    // Message 5581 when asked and a conflict was seen; the flag is cleared.
    void ReportConflict(bool message);

    // An object filed again leaves the kept ones.
    void Reclaim(DrawObj* obj);
    void DeleteKept();

    // The symbol table by component id, and the changes it was made at: the ids in
    // increasing order and beside each its symbols in filing order. Sorted vectors, since
    // the table is made at every open and a design has components by the hundred thousand.
    struct SymbolIndex {
        std::vector<int32_t> ids;
        std::vector<std::vector<Symbol*>> symbols;
        uint64_t tableChanges = 0;
        uint64_t idChanges = 0;
        bool made = false;
    };
    SymbolIndex symbolIndex_;
    void MakeSymbolIndex();

    bool tablesMade_ = false;
    std::unordered_set<DrawObj*> keptObjects_;
    std::vector<Net*> keptNets_;
    std::vector<std::unique_ptr<CmpInst>> keptComponents_;
    std::vector<std::unique_ptr<CmpInst>> components_;
    std::unique_ptr<HashTable> componentNames_;
    std::vector<std::unique_ptr<BusNet>> busNets_;
    size_t componentCursor_ = 0;
    // No empty component slot lies below it.
    mutable size_t componentHoleHint_ = 1;
    size_t busNetCursor_ = 0;
    // No empty bus-net slot lies below it.
    mutable size_t busNetHoleHint_ = 1;
};

// The current design's schematic netlist manager; null when the current design has none.
SchNetMgr* CurrentSchNetMgr();
