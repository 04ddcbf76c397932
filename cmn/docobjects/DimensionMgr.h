// The board's manager of associative dimensions: dimensions by id, the links that measured
// objects carry back to them, their resolution after a load or an undo, the check of the whole
// web, and the edit protocol through which dimensions follow moved, reshaped, modified and
// deleted objects.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoint.h"

class Dimension;

class DimensionMgr {
public:
    DimensionMgr();
    ~DimensionMgr();
    DimensionMgr(const DimensionMgr&) = delete;
    DimensionMgr& operator=(const DimensionMgr&) = delete;

    bool Clear();

    // --- registration and resolution ---
    bool RegisterDimension(Dimension* dimension);
    // Pads, vias, lines, arcs and patterns wait for their links to be resolved.
    bool RegisterObject(DrawObj* object);
    bool IsPending(const DrawObj* object) const;
    bool ResolvePending(bool validate);
    // After a design has been read: whatever the readers registered is forgotten unread (an
    // object may have been dropped since), every object on the design's layers that carries
    // links is registered, and the links are resolved and checked (ResolvePending (true)).
    bool ResolveAfterLoad();
    // A read that failed leaves no object behind: the pending list is emptied unread.
    void ForgetPending() { pendingObjects_.clear(); }
    // On the first inconsistency every association of the design is dropped and warning
    // 25174 shown (its answer is the result); 0 when all is well.
    int32_t ValidateLinks();

    // --- links ---
    bool Attach(int32_t id, int32_t index, DrawObj* object, bool quiet);
    bool Detach(int32_t id, int32_t index, DrawObj* object);
    bool AttachObject(DrawObj* object);
    bool DetachObject(DrawObj* object);
    bool OnObjectRestored(DrawObj* object);
    bool OnObjectRemoved(DrawObj* object);
    Dimension* FindDimension(int32_t id) const;
    // The registered dimension of the id; null for an id outside the table or an empty entry.
    Dimension* At(int32_t id) const;
    int32_t Count() const { return static_cast<int32_t>(dimensions_.size()); }
    // A dimension being deleted leaves its entry (no entry may point to a freed dimension).
    void Forget(const Dimension* dimension);

    // --- the edit protocol ---
    void Reset();
    void ResetTransform();
    void SetTransform(int32_t angle, const AppPoint& point, bool mirror);
    void SetOffset(const AppPoint& point) { offset_ = point; }
    void AddEditObject(DrawObj* object);
    void AddEditDimension(Dimension* dimension);
    void ReleaseDimension(Dimension* dimension);
    Dimension* GetEditDimension(int32_t i) const;
    bool PrepareEdit(bool deleting);
    bool CommitEdit();
    bool FollowTransform(const AppPoint& delta);
    bool FollowReshape();
    bool FollowModify();
    bool DeleteOrphaned();
    bool DeleteDimension(Dimension* dimension);
    // A pattern replaced by its library version drops every link it carries.
    void DropPatternLinks(DrawObj* pattern);

    int32_t GetRotation() const { return rotation_; }
    const AppPoint& GetOffset() const { return offset_; }
    bool GetFlip() const { return flip_; }
    const std::vector<DrawObj*>& PendingObjects() const { return pendingObjects_; }

    // Objects taken out of the design by the manager's replacements, kept alive (as undo
    // records would keep them) until the manager is cleared.
    void Retire(DrawObj* object);

    // Whether dimension links are stored with the objects in design files; set when made.
    bool linksStored = true;

private:
    // Every object in the spatial index of every layer of the current design, layer by layer,
    // until the function answers false.
    void ForEachDesignObject(const std::function<bool(DrawObj*)>& fn) const;
    // Replaces the object by a clone without the ids in its links, in the design and in the
    // pending list; false when the replacement fails.
    bool ReplaceWithoutIds(size_t pendingIndex, const std::vector<int32_t>& ids);
    // A clone of the object without the id in its links replaces it in the design.
    bool ReplaceWithoutId(DrawObj* object, int32_t id);
    void DropAllAssociations();
    // Erases the clone, draws the dimension again, tells the user with error 6100.
    void RefuseOutsideWorkspace(Dimension* dimension, DrawObj* clone, bool tell);
    bool InsideWorkspace(const DrawObj* object) const;
    // Replaces each dimension (but the selected ones when asked) by a clone that followed its
    // objects through `follow`; a clone outside the workspace is refused (told when asked) and
    // ends the walk with false.
    bool FollowEach(bool skipSelected, bool tell, bool (Dimension::*follow)());

    std::vector<Dimension*> dimensions_;
    std::vector<DrawObj*> editObjects_;
    std::vector<int32_t> editDimensionIds_;
    std::vector<DrawObj*> pendingObjects_;
    std::vector<int32_t> releasedDimensionIds_;
    int32_t rotation_ = 0;
    AppPoint offset_;
    bool flip_ = false;
    std::vector<std::unique_ptr<DrawObj>> retired_;
};

// Whether the kind code is one that dimensions measure (pads, vias, lines, arcs, patterns).
bool IsAttachableKind(int32_t kind);

// Takes the object out of the current design and puts the replacement in its place through
// the design's net manager, the way the board re-inserts a changed object: the replacement's
// links are attached again and a board dimension is registered again. The old object goes to
// the dimension manager's retired objects (deleted without one). False, the replacement
// deleted, when the design refuses.
bool ReplaceObjectInDesign(DrawObj* old, DrawObj* replacement);

// The link hooks of the drawing-object base that the dimension manager answers: the default
// when no other hooks are installed.
DrawObjDimensionHooks& DimensionMgrLinkHooks();
