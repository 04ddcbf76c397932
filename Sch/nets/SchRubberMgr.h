// The rubber bands of one net or bus net while selected objects move: per moving object, the
// wires (or bus segments) that follow it with their first end, their second end or whole, and
// the source wires they stand for. The followers' ends follow their objects while the move
// runs; at the drop each follower takes its source's place in the design, on a cancel it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Wire;

class SchRubberMgr {
public:
    static constexpr int32_t kFirstEnd = 1;
    static constexpr int32_t kSecondEnd = 2;
    static constexpr int32_t kWhole = 3;

    struct Record {
        DrawObj* moving;
        Wire* follower;  // owned by the manager until the move ends
        Wire* source;    // the design's wire it stands for, or null
        int32_t end;
        AppPoint point;
    };

    SchRubberMgr() = default;
    virtual ~SchRubberMgr();
    SchRubberMgr(const SchRubberMgr&) = delete;
    SchRubberMgr& operator=(const SchRubberMgr&) = delete;

    // False when out of memory; twice is an inconsistency.
    virtual bool Init();
    virtual bool IsEmpty() const { return records.empty(); }
    // Marks the source as represented by a follower; false on a bad end or follower.
    virtual bool AddRecord(DrawObj* moving, Wire* follower, Wire* source, int32_t end,
                           const AppPoint& point);

    // By moving object; an object without records answers true.
    virtual bool Erase(DrawObj* moving);
    virtual bool Draw(DrawObj* moving);
    virtual bool MoveBy(DrawObj* moving, int32_t dx, int32_t dy);
    virtual bool Rotate(DrawObj* moving, int32_t angle, const AppPoint& centre);
    virtual bool Rotate90(DrawObj* moving, const AppPoint& centre);
    virtual bool Mirror(DrawObj* moving, const AppPoint& centre);
    virtual bool Finish(DrawObj* moving, int32_t a, int32_t b, int32_t netIndex);
    virtual bool Cancel(DrawObj* moving);

    const std::vector<Record>& Records() const { return records; }

    // The ends of a grabbed wire or bus segment that rubber bands follow, by the line's drag
    // mode: both, its start, its end, or none (mode 3; any other mode is an inconsistency).
    static std::vector<AppPoint> DraggedEnds(const Wire& line);

private:
    // Each following end of the object's records put through the change.
    template <typename Change>
    void ForEachFollower(DrawObj* moving, Change change);

    bool initialised = false;
    std::vector<Record> records;
};
