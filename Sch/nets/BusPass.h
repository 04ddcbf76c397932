// What every change of a bus net's geometry does around the netlist manager, inside one net
// pass (the current port's drawing bracket): deselect before, erase what leaves and draw what
// arrives on the sheet shown, file objects in and out, and put an object back when its
// replacement is refused. What is taken out with an undo step stays with the manager (its
// history, or its kept objects) and so stays valid while the pass runs.
#pragma once

#include <cstdint>

#include "Sch/nets/SchNetEdit.h"

class BusNet;
class ChicFoot;
class DrawObj;
class SchNetMgr;

class BusPass {
public:
    explicit BusPass(BusNet& busNet);
    BusPass(const BusPass&) = delete;
    BusPass& operator=(const BusPass&) = delete;

    SchNetMgr* Manager() const { return mgr; }
    // SchNetMgr::RemoveObject (obj, disconnect, 1, 0, recordUndo).
    bool TakeOut(DrawObj* obj, int32_t disconnect, int32_t recordUndo);
    bool PutIn(DrawObj* obj, int32_t interactive, int32_t connect);
    // A taken-out object filed again as it was, after a replacement failed to file.
    bool PutBack(DrawObj* obj);
    // A filed replacement taken out again without an undo step (the pass undoes itself).
    bool Withdraw(DrawObj* obj);
    // The entry replaced by a copy of itself with the width, kept selected when it was;
    // null (the entry left as it was) on failure.
    ChicFoot* ReplaceWithWidth(ChicFoot* entry, int32_t width);

private:
    NetPassScope scope;
    SchNetMgr* mgr;
};
