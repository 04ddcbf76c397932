// The point-to-point router's free-space cell: a trapezoid whose parallel sides are horizontal
// in router coordinates, possibly flat (a segment), a needle or a triangle; and the spatial
// index that holds the cells. The router names them Point2PointRouter::Trapezoid and
// Point2PointRouter::TrapezoidLocator.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/database/FixedDrawObj.h"
#include "cmn/database/Locator.h"
#include "gen/AppPoint.h"
#include "gen/GenMath.h"

class RouterTrapezoid : public FixedDrawObj {
public:
    // The transient mark that keeps a cell out of every merge (bit value 2 of the marks).
    static constexpr int32_t kPinnedMark = 1;

    RouterTrapezoid();
    // A fresh object with the other's geometry, anchor, bounds and pinned mark; no links.
    RouterTrapezoid(const RouterTrapezoid& other);
    ~RouterTrapezoid() override;

    // Geometry, anchor, bounds and pinned mark; the links stay.
    void CopyGeometry(const RouterTrapezoid& other);

    AppPoint Origin() const { return origin; }
    // Corners beyond the int32 range (a damaged window) saturate instead of wrapping.
    AppPoint LowerRight() const {
        return AppPoint(Clamp32(int64_t{origin.x} + bottomWidth), origin.y);
    }
    AppPoint UpperRight() const {
        return AppPoint(Clamp32(int64_t{origin.x} + topRightOffset), Top());
    }
    AppPoint UpperLeft() const {
        return AppPoint(Clamp32(int64_t{origin.x} + topLeftOffset), Top());
    }
    AppPoint Anchor() const { return anchor; }
    int32_t Top() const { return Clamp32(int64_t{origin.y} + height); }

    bool IsPinned() const { return GetMark(kPinnedMark); }
    void SetPinned(bool on) { SetMark(kPinnedMark, on); }

    // Bounds from the four corners.
    void UpdateBounds() override;
    // Closed tests.
    bool HitTestRect(const AppRect& rect) const override;
    bool ContainsPoint(const AppPoint& p) const override;
    bool IsAdjacent(const RouterTrapezoid& other) const;

    // --- shape operations ---
    // Stores the shape and recomputes the anchor and the bounds.
    void SetTrapezoidShape(const AppPoint& origin, int32_t a, int32_t b, int32_t c, int32_t d);
    // Cut at height y: the part below (above) is new and answered, this keeps the rest. Null
    // when no cell can be made.
    RouterTrapezoid* SplitBelow(int32_t y);
    RouterTrapezoid* SplitAbove(int32_t y);
    // Cut by the vertical line at x: the new piece of the named side in out[0], further pieces
    // in out[1] and out[2] as the result code says (0 one new piece, 1 one more on the kept
    // side, 2 one more on the new side, 3 one of each, -1 the line misses).
    int32_t SplitLeftAtX(int32_t x, RouterTrapezoid* out[3]);
    int32_t SplitRightAtX(int32_t x, RouterTrapezoid* out[3]);
    // True when this and u form one trapezoid, which this becomes; the caller discards u.
    bool MergeTrapezoids(const RouterTrapezoid& u);
    // A shape by value: lower-left corner and the four measures, as the fields below.
    struct Form {
        AppPoint origin;
        int32_t bottomWidth = 0;
        int32_t topLeftOffset = 0;
        int32_t height = 0;
        int32_t topRightOffset = 0;
    };
    void SetTrapezoidShape(const Form& form);
    // What MergeTrapezoids would make of this and u, without changing either: no merge, this
    // as it is, u's geometry (with u's anchor, bounds and pin), or the new form in *merged.
    enum class MergeResult { kNone, kThis, kOther, kNewForm };
    MergeResult MergedForm(const RouterTrapezoid& u, Form* merged) const;
    // The outline through the current port; rotated draws (x, y) at (y, -x).
    void DrawOutline(bool rotated) const;
    static AppPoint Rotate(const AppPoint& p) { return AppPoint(p.y, -p.x); }

    DrawObj* Clone() const override { return new RouterTrapezoid(*this); }
    bool Read(FileObj*) override { return false; }
    bool Write(FileObj*) override { return false; }

    // Shape: lower-left corner, bottom width (a), top-left offset (b), height (c), top-right
    // offset (d), all in database units.
    AppPoint origin;
    int32_t bottomWidth = 0;
    int32_t topLeftOffset = 0;
    int32_t height = 0;
    int32_t topRightOffset = 0;
    // The representative interior point the search enters the cell at.
    AppPoint anchor;

    // Links kept by the trapezoid graph (not owning): the adjacency of graph mode.
    std::vector<RouterTrapezoid*> neighbours;
    // The cell's parent and child lists in the search tree that holds it: chains through that
    // tree's store of links, read through the tree. A cell is in one tree at a time.
    struct TreeList {
        int32_t first = -1;  // -1: empty
        int32_t last = -1;
    };
    TreeList treeParents;
    TreeList treeChildren;

    // The search's slot of this cell in its queue, -1 when not queued; the search's own.
    int32_t heapSlot = -1;

private:
    void ComputeAnchor();
    // The cut at height y; the new cell is the lower part or the upper one.
    RouterTrapezoid* SplitAtHeight(int32_t y, bool newBelow);
    // The left-side cut; the right-side one works on the mirror image.
    int32_t SplitAtX(int32_t x, RouterTrapezoid* out[3]);
    // The direct cut at a line through both horizontal sides: the left piece is new.
    RouterTrapezoid* CutDirect(int32_t x);
};

// The router's index of cells, with the router's standard workspace and cells. It deletes
// nothing: the router deletes its cells itself.
class TrapezoidLocator : public Locator {
public:
    TrapezoidLocator();
    ~TrapezoidLocator() override;
};
