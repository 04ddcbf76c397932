// The edits through which the route tool, the push engine and the glossing engine change
// copper on the current board: each keeps the layer's spatial index, the net's members and
// connectivity and the undo history consistent. Batches of net changes are the undo groups;
// every recorded edit runs inside one.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Line;

namespace RouteToolUtils {

// --- batches and undo groups ---
// A new undo group numbered by the change stamp, which grows by one.
bool BeginBatch();
// Closes the batch keeping its changes.
bool EndBatch();
// Closes the batch and takes its changes back at once.
bool AbortBatch();
// What a step runs when an exception leaves it: every batch it left open is closed and rolled
// back, so that later edits do not land in a group that never closes. The number closed.
int32_t AbortOpenBatches();
// Undoes every group from the first numbered at or after the group on.
bool UndoToGroup(int32_t group);
// Merges every group from the first numbered at or after the group on into one.
void MergeGroupsSince(int32_t group);
// While a route holds its first group, none from it on leaves the history.
void HoldGroupsFrom(int32_t group);
void ReleaseHeldGroups();
// The board net manager's change stamp: the number of the newest batch.
int32_t ChangeStamp();

// --- queries ---
// The first non-zero layer of the objects; 0 when there is none.
int32_t FirstLayer(const std::vector<DrawObj*>& objects);
// The first positive net; without one, the last object's net (0 for an empty list).
int32_t FirstNet(const std::vector<DrawObj*>& objects);

// --- unrecorded edits: inside the recorded ones and the undo records ---
// Into and out of the spatial index of the object's layer.
bool AddToLayer(DrawObj* object);
bool RemoveFromLayer(DrawObj* object);
// The object's net finds its links again (a pattern without a net: each of its pads).
void RefreshNetMembership(DrawObj* object);
// The debugging check of the object's net, when the settings ask for it.
void ValidateNetOf(DrawObj* object);
// b joins a's net linked to a and goes onto the board; and the way back.
void Connect(DrawObj* a, DrawObj* b);
void Disconnect(DrawObj* a, DrawObj* b);
// Moves the line's start point, refiling it and its links.
void MoveStart(Line* line, const AppPoint& point);
// The old objects leave (the removal stamp theirs), the new take their place between the
// neighbour lists; unless keepStamps, the new count as made now.
void ApplyReplace(const std::vector<DrawObj*>& oldObjects, const std::vector<DrawObj*>& newObjects,
                  const std::vector<DrawObj*>& oldNeighbours,
                  const std::vector<DrawObj*>& newNeighbours, int32_t removalStamp,
                  bool keepStamps);

// --- recorded edits ---
// The net manager's own add and delete, with undo.
bool AddObject(DrawObj* object);
bool DeleteObject(DrawObj* object);
// b added connected to a.
void AddConnected(DrawObj* a, DrawObj* b);
// A run of lines replaced by new objects (the push and glossing engines): connection lines
// that touch none of the new objects go, and the run's end neighbours stay connected.
void ReplaceObjects(const std::vector<DrawObj*>& oldObjects,
                    const std::vector<DrawObj*>& newObjects);
void MoveLineStart(Line* line, const AppPoint& point);
// The line's ends swapped, so that undo turns a line the route did not make back.
void ReverseLine(Line* line);

}  // namespace RouteToolUtils
