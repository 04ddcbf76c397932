// The rubber bands of one net or bus net while selected objects move: per moving object (the
// owner), the cloned wires or bus segments that follow it with their first end, their second
// end or as a whole, and the source wires they stand for. While the move runs the clones
// stretch; at the commit each takes its source's place in the design, on a cancel it goes and
// the source is the design's again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Wire;

class SchRubberMgr {
public:
    static constexpr int32_t kFirstEnd = 1;
    static constexpr int32_t kSecondEnd = 2;
    static constexpr int32_t kWhole = 3;

    // What follows one owner: per end (first, second, whole) the clones, which the manager
    // owns until the move ends, and beside each the source wire it replaces (not owned; null
    // for a new stub).
    struct MoveRecord {
        DrawObj* owner = nullptr;
        std::array<std::vector<Wire*>, 3> wires;
        std::array<std::vector<Wire*>, 3> sources;

        std::vector<Wire*>& Wires(int32_t end) { return wires[static_cast<size_t>(end - 1)]; }
        std::vector<Wire*>& Sources(int32_t end) { return sources[static_cast<size_t>(end - 1)]; }
    };

    SchRubberMgr() = default;
    // Whatever is left is freed, as Clear does.
    virtual ~SchRubberMgr();
    SchRubberMgr(const SchRubberMgr&) = delete;
    SchRubberMgr& operator=(const SchRubberMgr&) = delete;

    // Makes the record array; a second call is an internal error.
    virtual bool Init();
    // True without an array or without a record.
    virtual bool IsEmpty() const;
    // The wire (a clone the manager now owns) follows the owner with the end (kFirstEnd,
    // kSecondEnd or kWhole); the source, when given, gets the replaced mark. The wire is marked
    // dragged and drawn. False when the record cannot be made or a check fails.
    virtual bool Add(DrawObj* owner, Wire* wire, Wire* source, int32_t end);

    // By owner; an owner without a record answers true and nothing changes.
    virtual bool Erase(DrawObj* owner);
    virtual bool Draw(DrawObj* owner);
    virtual bool MoveBy(DrawObj* owner, int32_t dx, int32_t dy);
    // Angle in tenths of a degree about the centre.
    virtual bool Rotate(DrawObj* owner, int32_t angle, const AppPoint& centre);
    virtual bool Rotate90(DrawObj* owner, const AppPoint& centre);
    // About the centre's x.
    virtual bool Mirror(DrawObj* owner, const AppPoint& centre);
    // The owner's move ends: the sources leave the design, the clones take the net's index
    // and enter it. False when the net manager refuses a source (the rest stays recorded).
    virtual bool Commit(DrawObj* owner, int32_t first, int32_t second, int32_t netIndex);
    // The owner's move is abandoned: the clones go, the sources lose their mark.
    virtual bool Cancel(DrawObj* owner);
    // Frees what is left (a record still there is an internal error) and the array.
    virtual void Clear();

    // The owner's record; null without one.
    const MoveRecord* FindRecord(const DrawObj* owner) const;
    const std::vector<std::unique_ptr<MoveRecord>>& Records() const { return records_; }
    // Whether the wire is a recorded source of any owner.
    bool IsSource(const Wire* wire) const;

    // The ends of a grabbed wire or bus segment that rubber bands follow, by the line's drag
    // mode: both, its start, its end, or none (mode 3; any other mode is an internal error).
    static std::vector<AppPoint> DraggedEnds(const Wire& line);

private:
    MoveRecord* Find(const DrawObj* owner);
    // Every clone of the owner erased or drawn.
    bool Show(DrawObj* owner, bool draw);
    // Every clone of the owner erased, changed (an end, or the whole wire) and drawn.
    template <typename EndChange, typename WholeChange>
    bool Change(DrawObj* owner, EndChange endChange, WholeChange wholeChange);
    // Takes the record out of the array; the caller frees it.
    std::unique_ptr<MoveRecord> Detach(const MoveRecord* record);

    bool initialised_ = false;
    // Records in the order they were made, and each owner's record by its address: a move of
    // a thousand symbols on one net finds its record without a walk.
    std::vector<std::unique_ptr<MoveRecord>> records_;
    std::unordered_map<const DrawObj*, MoveRecord*> byOwner_;
};
