// What the net passes share when they change a sheet: the current port's drawing bracket and
// drawing only on the sheet shown, the selection, and taking members out of and into the
// design. A member or net taken out goes to the manager as a deletion (the open undo group's,
// or kept by the manager), so that the lists a pass collected never hold a freed object.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Net;
class SchNetMgr;
class SchPort;

// Opens the current port's drawing bracket for a pass, when there is a port. Sheet extents
// asked to be made again while passes run are made once, as the outermost pass ends.
class NetPassScope {
public:
    NetPassScope();
    ~NetPassScope();
    NetPassScope(const NetPassScope&) = delete;
    NetPassScope& operator=(const NetPassScope&) = delete;

    // The current design's sheet extents made again, at once or at the end of the passes.
    static void RecomputeSheetExtents();

private:
    bool drawing_ = false;
};

// Marks a net as being validated for the scope: a pass that moves a group out of another net
// validates that net at once, unless it is itself under way further up.
class NetValidationMark {
public:
    explicit NetValidationMark(const Net* net);
    ~NetValidationMark();
    NetValidationMark(const NetValidationMark&) = delete;
    NetValidationMark& operator=(const NetValidationMark&) = delete;
    static bool IsMarked(const Net* net);

private:
    const Net* net_;
};

// The current port exists and is drawing.
bool NetDrawingOn();
// Erased or drawn only while drawing, and only on the sheet shown.
void EraseIfShown(DrawObj& obj);
void DrawIfShown(DrawObj& obj);
// Out of the selection when selected; answers whether it was.
bool DeselectMember(DrawObj& obj);
void SelectMember(DrawObj& obj);

// Out of the selection, erased and taken out of the design (RemoveObject 0, 1, 0, 1); false
// (an internal error) when the manager refuses.
bool RemoveMember(SchNetMgr& mgr, DrawObj* obj);
// A member the caller took out itself (RemoveObject without undo) handed to the manager as a
// deletion.
void ReleaseRemovedMember(SchNetMgr& mgr, DrawObj* obj);
// A net the manager gave up (RemoveNet, Remove) handed back to it as a deletion.
void ReleaseRemovedNet(SchNetMgr& mgr, Net* net);
// Filed with AddObject (0, 0) and drawn; selected when asked. False when refused (the caller
// still owns the object).
bool AddMember(SchNetMgr& mgr, DrawObj* obj, bool select);
// The old member taken out and the replacement filed in its place (selected when the old one
// was). When the replacement is refused, the old member goes back as it was and the
// replacement is deleted: false.
bool ReplaceMember(SchNetMgr& mgr, DrawObj* old, DrawObj* replacement);
// As ReplaceMember with two replacements (a wire cut in two); both are deleted on failure.
bool ReplaceMemberWithTwo(SchNetMgr& mgr, DrawObj* old, DrawObj* first, DrawObj* second);

// A new port of the net with its name text, its first pin at the point, turned to the angle, on
// the sheet; null when its name cannot be made. Not filed.
SchPort* MakePort(int32_t netId, int32_t type, int32_t variant, const AppPoint& at,
                  int32_t angle, int16_t sheet);
// A pin of a power component: its net is joined by name.
bool IsPowerPin(const DrawObj& obj);
// A port or a power pin among the objects: what joins a group to its net by name.
bool HoldsNameCarrier(const std::vector<DrawObj*>& group);
// A port's rotation set from its own point.
void TurnPortTo(SchPort& port, int32_t angle);
// The port's bounds lie strictly inside the sheets' drawing area.
bool StrictlyInsideSheet(const SchPort& port);
