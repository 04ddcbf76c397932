// What every change of a bus net's geometry does around the netlist manager: deselect before,
// erase what leaves and draw what arrives while the current port draws, file objects in and
// out, and keep the objects taken out alive until the pass ends (a later step may still look
// at them or put one back), deleting then those that no undo record holds.
#pragma once

#include <cstdint>
#include <vector>

class BusNet;
class ChicFoot;
class DrawObj;
class SchNetMgr;

class BusPass {
public:
    explicit BusPass(BusNet& busNet);
    ~BusPass();
    BusPass(const BusPass&) = delete;
    BusPass& operator=(const BusPass&) = delete;

    SchNetMgr* Manager() const { return mgr; }
    static bool IsDrawing();
    void Deselect(DrawObj* obj);
    void Select(DrawObj* obj);
    void Erase(DrawObj* obj);
    void Draw(DrawObj* obj);
    // SchNetMgr::RemoveObject (obj, disconnect, 1, 0, recordUndo); the object stays valid
    // until the pass ends.
    bool TakeOut(DrawObj* obj, int32_t disconnect, int32_t recordUndo);
    bool PutIn(DrawObj* obj, int32_t interactive, int32_t connect);
    // A taken-out object filed again as it was, after a replacement failed to file.
    bool PutBack(DrawObj* obj);
    // The entry replaced by a copy of itself with the width, kept selected when it was;
    // null (the entry left as it was) on failure.
    ChicFoot* ReplaceWithWidth(ChicFoot* entry, int32_t width);
    // A taken-out object that its caller may still hold: the bus net keeps it (unless an undo
    // record does) instead of the pass deleting it.
    void Keep(DrawObj* obj);
    // Whether the object was taken out in this pass (and not put back).
    bool WasTakenOut(const DrawObj* obj) const;

private:
    struct Removed {
        DrawObj* obj;
        bool heldByUndo;
    };

    BusNet& busNet;
    SchNetMgr* mgr;
    std::vector<Removed> removed;
};
