// What every change of a bus net's geometry does around the netlist manager: deselect before,
// erase what leaves and draw what arrives while the current port draws, file objects in and
// out, and put an object back when its replacement is refused. What is taken out with an undo
// step stays with the manager (its history, or its kept objects); what is taken out without one
// is the pass's and goes when the pass ends.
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
    // at least until the pass ends.
    bool TakeOut(DrawObj* obj, int32_t disconnect, int32_t recordUndo);
    bool PutIn(DrawObj* obj, int32_t interactive, int32_t connect);
    // A taken-out object filed again as it was, after a replacement failed to file.
    bool PutBack(DrawObj* obj);
    // The entry replaced by a copy of itself with the width, kept selected when it was;
    // null (the entry left as it was) on failure.
    ChicFoot* ReplaceWithWidth(ChicFoot* entry, int32_t width);
    // Whether the object was taken out in this pass (and not put back).
    bool WasTakenOut(const DrawObj* obj) const;

private:
    struct Removed {
        DrawObj* obj;
        bool keptByManager;
    };

    BusNet& busNet;
    SchNetMgr* mgr;
    std::vector<Removed> removed;
};
