// The board's net manager: the one door through which objects enter and leave the board (the
// layer's spatial index, their net, the component table), batches with their undo groups, the
// rebuild of every net's connectivity after a load, and one nets-changed event per rebuild.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Pcb/drc/DrcChangedObjects.h"
#include "cmn/database/SetMgr.h"
#include "cmn/nets/NetMgr.h"
#include "gen/BitArray.h"

class AppPoint;
class CancelDlg;
class Cmponent;
class PadVia;
class Pattern;
class PatternGraphics;
class PcbNet;

class PcbNetMgr : public NetMgr {
public:
    // Reasons of a refused add or remove.
    static constexpr int32_t kFailDuplicate = 1;
    static constexpr int32_t kFailNoLayer = 2;
    static constexpr int32_t kFailZeroLine = 4;
    static constexpr int32_t kFailZeroArc = 5;
    // The wait message while the nets are rebuilt after a load.
    static constexpr uint32_t kRebuildingText = 2565;

    PcbNetMgr();
    ~PcbNetMgr() override;

    Net* NewNet(int16_t index) override;
    Net* RemoveNet(int32_t index) override;
    PcbNet* GetPcbNet(int32_t index);
    // The net at the index as its slot holds it, without reading the net (for fetching it
    // ahead, or asking it of every object drawn); null for no net there.
    const PcbNet* PeekPcbNet(int32_t index) const;
    // False only when the net at the index holds no planes: a bit per index, set whenever a
    // net comes to hold planes or comes in with some, answers a redraw that asks it of every
    // pad it draws without reading the nets.
    bool MayHoldPlanes(int32_t index) const;
    void NotePlanesHeld(int32_t index);

    // Readers and rebuilds: files the object and puts it into its net.
    bool AddObject(DrawObj* obj);
    bool RemoveObject(DrawObj* obj);
    // Interactive placing, recorded in the open undo group.
    bool PlaceObject(DrawObj* obj, int32_t flag1, int32_t flag2);
    bool UnplaceObject(DrawObj* obj, int32_t netFlag, int32_t flag1, int32_t flag2, bool recordUndo);
    // Takes the object off and clears the reference; an object no undo group took is deleted.
    bool UnplaceAndHide(DrawObj*& obj);

    // Places every object in one batch; when one is refused the whole batch is undone (the
    // objects placed before it are deleted with it). False then.
    bool AddObjects(const std::vector<DrawObj*>& objects);

    bool BeginBatch() override;
    // A batch that holds changes ends with the online check over the objects it placed (while
    // the check is on); a rolled back one checks nothing.
    bool EndBatch(bool rollback) override;
    // What the online check runs over at the end of the batch: the objects placed while the
    // check is on, less those taken off again. The routing helpers add what they reconnect.
    DrcChangedObjects& GetChangedObjects() { return changedObjects_; }
    // Adds the object while the board's online check is on and no check runs.
    void NoteChangedObject(DrawObj* obj);
    // Runs the online check now over what the batch changed so far and empties the queue;
    // while the route tool is current and does not keep them, categories 10 and 16 (the
    // clearance pairs its walk-around already keeps) are off for the run.
    void RunPendingOnlineChecks();
    // Every net counts as wholly changed; each member list is marked when its net is next used.
    virtual void MarkAllNetsDirty();
    // While a reader only adds objects, each net finds its new members' links later, a net at
    // a time (see the graph); the end links whatever still waits.
    void BeginJoiningAll();
    void EndJoiningAll();
    virtual void RebuildAll();
    // What a document runs after any reader: mark, wait message, batch, rebuild, the component
    // buckets' spare room given back, history cleared.
    void RebuildAfterLoad();
    void MarkNetChanged(DrawObj* obj);
    void PostNetsChanged();
    // The objects an undo or redo puts back find their links in their nets together, at its end.
    void OnUndoRedoStarting() override;
    void OnUndoRedoDone() override;
    // After outline lines or arcs came or went: the board document's polygon again, and every
    // pattern's on-board flag after it.
    void UpdateBoardOutline();
    bool TakeOutForUndo(DrawObj* obj) override;
    bool PutBackForUndo(DrawObj* obj) override;
    // A component (2034) or a room (25002) by its name.
    bool DescribeObject(DrawObj* object, char* buffer, int32_t length) override;

    // Board settings the nets read (7556: no leftover connection lines).
    bool GetSetting(uint32_t key) const;
    void SetSetting(uint32_t key, bool on);

    // --- net edits and nodes ---
    // The net keeps its old name when the new one is refused.
    bool RenameNet(const char* oldName, const char* newName);
    bool MergeNets(PcbNet* target, PcbNet* source);
    // The new net takes the old one's place under its index and name, with its attributes,
    // rules, class, display state, colours, plane layers and every member (routed members and
    // free pads as copies); change recording is off meanwhile. False (an internal error) when
    // either is missing or a step is refused.
    virtual bool ReplaceNet(PcbNet* oldNet, PcbNet* newNet);
    PadVia* FindFreePadByKey(const char* key);
    void DisconnectNode(PadVia* padOrVia);
    void ConnectNode(PadVia* padOrVia);
    // The pads or vias at the two ends of the chain of lines and arcs through the start.
    void FindChainEnds(DrawObj* start, PadVia** outFirst, PadVia** outSecond);
    // The pad or via where the chain leaving the start at the point ends; null at a branch,
    // a loop or a free end.
    static PadVia* WalkChainEnd(DrawObj* start, const AppPoint& point);
    bool ResolveAllNets(bool assignNets);
    // Every net's placeholder nodes become the pads of the board's components they name, pins
    // matched without regard to case, a pad at most once; the dialog (when given) shows which
    // net of how many (string 2748) and is polled before each. False on cancel (the dialog
    // says so) or when a node names no pad left.
    bool ResolveAllTempNodes(CancelDlg* dialog, bool assignNets);
    void ApplyPadViaStyleChange(const BitArray& styleSet, bool pads);
    // Every net's repair and rebuild (each net's Revalidate with the flag).
    void RebuildNets(int32_t flag);

    // --- the library components that patterns name by a 16-bit index (slot 0 unused) ---
    bool InitLibComponents(uint32_t bucketCount, bool indexZeroAllowed);
    Cmponent* GetLibComponent(int32_t index);
    Cmponent* FindLibComponent(const char* name);
    Cmponent* FirstLibComponent();
    Cmponent* NextLibComponent();
    // Slots, holes included.
    int32_t GetLibComponentSlotCount() const;
    // 0xFFFF when the set is not initialised.
    uint16_t GetFreeLibComponentIndex() const;
    // The definition's index must be free; an open undo group records the add.
    virtual bool AddLibComponent(Cmponent* definition);
    // Takes the definition out by its index; it is not deleted (an open undo group owns it).
    virtual bool RemoveLibComponent(Cmponent* definition);
    virtual void ClearLibComponents();
    // One bit per slot plus one, set for the index of every pattern on the board.
    std::unique_ptr<BitArray> CollectUsedLibComponents();
    // Definitions no pattern names leave the set, deleted unless an undo group takes them.
    void PruneUnusedLibComponents();

    // --- rubber-banding while objects move ---
    // The member's net takes the member and its moving copy; the net is marked as moving.
    bool BeginRubberBand(DrawObj* member, DrawObj* copy);
    void StartRubberBand();
    void MoveRubberBand(const AppPoint& offset);
    void RotateRubberBand(int32_t angle, const AppPoint& point);
    void Rotate90RubberBand(const AppPoint& point);
    void FlipRubberBand(const AppPoint& point);
    void EndRubberBand();
    void CancelRubberBand();
    // A moving pattern switches graphics: the connection lines of each pad move to the pad of
    // the same position in the new graphics, where it will lie on the board.
    virtual void OnPatternGraphicsChange(DrawObj* pattern, PatternGraphics* oldGraphics,
                                         PatternGraphics* newGraphics);
    // A pattern about to turn by the angle (or flip) that takes other graphics for its new
    // orientation: the connections of its pads move to the new graphics' pads.
    void PrepareComponentTurn(Pattern* pattern, int32_t angle, bool flip);
    void EraseRubberLines(DrawObj* obj);
    void DrawRubberLines(DrawObj* obj);
    bool IsRubberBanding() const { return movingNets_ != nullptr; }

    // --- copper pours on the board ---
    const std::vector<DrawObj*>& GetPours() const { return pours_; }
    // While the board's automatic pour update is on, every pour tracks the obstacles that
    // come and go in a batch.
    void BeginPourImageEdits();
    void NotifyPoursObjectAdded(DrawObj* obj);
    void NotifyPoursObjectRemoved(DrawObj* obj);
    // Refills the pours whose obstacles changed and repours those marked for it.
    void RefreshCopperPours();

    // A net taken out of the set that no undo group keeps; deleted with the manager.
    void KeepRemovedNet(Net* net);
    // Every net's check after edits.
    void CheckAllNets();

    // The last-change stamps of routing edits, by object serial number, so that drawing
    // objects keep their size; 0 for an object never stamped. Emptied when a route ends.
    void SetChangeStamp(int32_t serial, int32_t stamp) { changeStamps_[serial] = stamp; }
    int32_t GetChangeStamp(int32_t serial) const {
        const auto found = changeStamps_.find(serial);
        return found != changeStamps_.end() ? found->second : 0;
    }
    void ClearChangeStamps() { changeStamps_.clear(); }

    int32_t lastFailure = 0;
    // Clear while a board reader fills the board.
    bool loadingDone = true;
    bool outlineChanged = false;
    bool runOnlineCheck = true;

protected:
    void OnEntered(SetObj* member, const char* name) override;
    virtual void ShowWaitMessage(uint32_t textId) {}
    virtual void ClearUndoHistory() { undo.Clear(); }

private:
    int32_t File(DrawObj* obj);
    bool Unfile(DrawObj* obj);
    bool Refuses(DrawObj* obj);
    void JoinPours(DrawObj* obj);
    void LeavePours(DrawObj* obj);
    // Takes the pour off, refills it and puts it back; false when the refill failed.
    bool CommitPourEdit(DrawObj* pour);

    // Calls the step on every net marked as moving, in index order.
    template <typename Step>
    void ForEachMovingNet(Step step);

    SetMgr libComponents_;
    std::unique_ptr<BitArray> movingNets_;
    std::vector<uint8_t> changedNets_;
    std::vector<std::string> removedComponents_;
    std::map<uint32_t, bool> settings_;
    std::vector<std::unique_ptr<Net>> removedNets_;
    std::vector<DrawObj*> pours_;
    std::vector<uint64_t> planeNets_;
    DrcChangedObjects changedObjects_;
    std::unordered_map<int32_t, int32_t> changeStamps_;
    // While the online check runs, the markers it puts onto the board are not changes.
    bool checking_ = false;
};

// The board nets behind the seams of the objects, installed once a board has a net manager.
void InstallBoardNetHooks();

// The current design's net manager when the design is a board; null otherwise.
PcbNetMgr* CurrentPcbNetMgr();
