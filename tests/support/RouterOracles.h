// Oracles for the point-to-point router's tests: judgements of its answers made without the
// router's own geometry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <random>
#include <unordered_set>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/push/PushUtils.h"
#include "Pcb/router/Point2PointRouter.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/geometry/ShapeUtils.h"
#include "gen/AppPoint.h"

namespace routeroracles {

// The route through the points, laid as lines of the width on the layer in the net (kept off the
// board), judged by the design rule checks' violation detector against every object of the
// board: empty when each segment keeps the rule clearance to every other net. Zero-length
// segments are skipped; a route of one point is judged as a dot of the width.
inline std::vector<ViolationDetector::Violation> PathViolations(PcbDesign& design,
                                                                const std::vector<AppPoint>& points,
                                                                int32_t width, int16_t layer,
                                                                int32_t net) {
    std::vector<std::unique_ptr<Line>> lines;
    for (size_t i = 0; i < points.size(); ++i) {
        const AppPoint& from = points[i];
        const AppPoint& to = i + 1 < points.size() ? points[i + 1] : points[i];
        if (i + 1 < points.size() ? from == to : points.size() > 1) {
            continue;
        }
        Line* line = Line::LineFromPoints(from, to, width, Line::kPenContinuous);
        line->SetLayer(layer);
        line->SetNetIndex(net);
        line->UpdateBounds();
        lines.emplace_back(line);
    }
    std::vector<DrawObj*> segments;
    for (const auto& line : lines) {
        segments.push_back(line.get());
    }
    auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
    const int32_t margin = rules != nullptr ? rules->GetMaxClearance() : 0;
    std::vector<ViolationDetector::Violation> found;
    ViolationDetector().Detect(design, segments, margin, found);
    return found;
}

// --- the cover: the cells of a decomposition against the free space they stand for ---

// The outlines the trace's centre line must stay out of: every obstacle the router holds off
// the line's net, grown by half the width and the rule clearance, snapped outward to the grid
// (board coordinates).
inline std::vector<std::unique_ptr<Shape>> GrownOutlines(Point2PointRouter& router,
                                                         const Line& line, int32_t width,
                                                         int32_t layer) {
    std::vector<std::unique_ptr<Shape>> outlines;
    LocIter it(router.obstacles.get());
    for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
        if (object->GetNetIndex() == line.GetNetIndex()) {
            continue;
        }
        const int32_t margin = width / 2 + ViolationUtils::Clearance(line, *object, layer);
        const Shape* grown = ViolationUtils::GrownShape(*object, layer, margin);
        std::unique_ptr<Shape> polygon;
        if (grown != nullptr && grown->GetVertexCount() > 2 &&
            PushUtils::SnapToGridPolygon(*grown, polygon) && polygon != nullptr) {
            outlines.push_back(std::move(polygon));
        }
    }
    return outlines;
}

// Where points lie against one outline: strictly inside, on its boundary or outside. A
// polygon of many vertices (the staircase outline of a slanted trace) is asked through its
// edges filed in bands of height, crossing by crossing along a ray to the right; any other
// outline is asked as the shape it is.
class OutlineSides {
public:
    enum Side { kOutside, kOn, kInside };

    explicit OutlineSides(const Shape& shape)
        : shape_(&shape),
          box_(AppRect::kCorners, shape.GetLeft(), shape.GetBottom(), shape.GetRight(),
               shape.GetTop()) {
        const auto* polygon = dynamic_cast<const AbstractPolygon*>(&shape);
        const int32_t n = polygon != nullptr ? polygon->GetVertexCount() : 0;
        if (n < kBandedFrom) {
            return;
        }
        for (int32_t i = 0; i < n; ++i) {
            AppPoint v;
            if (!polygon->GetVertex(i, v)) {
                ring_.clear();
                return;
            }
            ring_.push_back(v);
        }
        bands_.resize(static_cast<size_t>(std::min(n / 2, 256)));
        for (int32_t i = 0; i < n; ++i) {
            const AppPoint& a = ring_[static_cast<size_t>(i)];
            const AppPoint& b = ring_[static_cast<size_t>((i + 1) % n)];
            const size_t last = Band(std::max(a.y, b.y));
            for (size_t k = Band(std::min(a.y, b.y)); k <= last; ++k) {
                bands_[k].push_back(i);
            }
        }
    }

    Side Of(const AppPoint& p) const {
        if (!RectHoldsPoint(box_, p)) {
            return kOutside;
        }
        if (ring_.empty()) {
            return shape_->ContainsPointStrictly(p) ? kInside
                                                    : (shape_->ContainsPoint(p) ? kOn : kOutside);
        }
        const size_t n = ring_.size();
        bool odd = false;
        for (const int32_t i : bands_[Band(p.y)]) {
            const AppPoint& a = ring_[static_cast<size_t>(i)];
            const AppPoint& b = ring_[(static_cast<size_t>(i) + 1) % n];
            const __int128 d = static_cast<__int128>(int64_t{b.x} - a.x) * (int64_t{p.y} - a.y) -
                               static_cast<__int128>(int64_t{p.x} - a.x) * (int64_t{b.y} - a.y);
            if (d == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
                std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y)) {
                return kOn;
            }
            // The edge crosses the ray's height (its lower end counted, its upper not) to the
            // right of the point.
            if ((a.y > p.y) != (b.y > p.y) && d != 0 && (d > 0) == (b.y > a.y)) {
                odd = !odd;
            }
        }
        return odd ? kInside : kOutside;
    }

private:
    static constexpr int32_t kBandedFrom = 12;

    size_t Band(int32_t y) const {
        const int64_t height = int64_t{box_.top} - box_.bottom + 1;
        const int64_t k = (int64_t{y} - box_.bottom) * static_cast<int64_t>(bands_.size()) / height;
        return static_cast<size_t>(std::clamp<int64_t>(k, 0, static_cast<int64_t>(bands_.size()) - 1));
    }

    const Shape* shape_;
    AppRect box_;
    std::vector<AppPoint> ring_;
    std::vector<std::vector<int32_t>> bands_;
};

// The same outlines, each snapped once: a run that only adds obstacles to its router and
// keeps its grid asks again after every update, and is handed the outlines of the obstacles
// added since. An obstacle that gives no outline is asked once too. Asked with an area (board
// coordinates, the window or a path's extent), an obstacle is grown and snapped only once its
// outline may reach the area: far beyond any outline's reach (four times the margin past its
// bounds, and 800 mil for the snap: over six periods of the coarsest grid a test sets), it is left for a
// later, larger area. Every outline made is checked to lie within that reach.
class GrownOutlineCache {
public:
    // How far past the margin an outline's snap may reach, in board units.
    static constexpr int64_t kSnapReach = 32 * int64_t{63500};

    const std::vector<const Shape*>& Outlines(Point2PointRouter& router, const Line& line,
                                              int32_t width, int32_t layer) {
        return Outlines(router, line, width, layer, nullptr);
    }

    const std::vector<const Shape*>& Outlines(Point2PointRouter& router, const Line& line,
                                              int32_t width, int32_t layer, const AppRect* area) {
        LocIter it(router.obstacles.get());
        for (DrawObj* object = it.StartAll(); object != nullptr; object = it.Next()) {
            if (object->GetNetIndex() == line.GetNetIndex() || asked_.count(object) != 0) {
                continue;
            }
            const int32_t margin = width / 2 + ViolationUtils::Clearance(line, *object, layer);
            const int64_t reach = 4 * int64_t{std::max(margin, 0)} + kSnapReach;
            const AppRect& b = object->GetBounds();
            if (area != nullptr &&
                (int64_t{b.left} - reach > area->right || int64_t{b.right} + reach < area->left ||
                 int64_t{b.bottom} - reach > area->top || int64_t{b.top} + reach < area->bottom)) {
                continue;
            }
            asked_.insert(object);
            const Shape* grown = ViolationUtils::GrownShape(*object, layer, margin);
            std::unique_ptr<Shape> polygon;
            if (grown != nullptr && grown->GetVertexCount() > 2 &&
                PushUtils::SnapToGridPolygon(*grown, polygon) && polygon != nullptr) {
                if (int64_t{polygon->GetLeft()} < int64_t{b.left} - reach ||
                    int64_t{polygon->GetRight()} > int64_t{b.right} + reach ||
                    int64_t{polygon->GetBottom()} < int64_t{b.bottom} - reach ||
                    int64_t{polygon->GetTop()} > int64_t{b.top} + reach) {
                    // The area test above would have missed this outline somewhere.
                    std::fprintf(stderr, "an outline reaches past its bound\n");
                    std::abort();
                }
                shapes_.push_back(polygon.get());
                sides_.emplace_back(*polygon);
                owned_.push_back(std::move(polygon));
            }
        }
        return shapes_;
    }
    // The outlines handed out so far, ready to place points against.
    const std::vector<OutlineSides>& Sides() const { return sides_; }

private:
    std::unordered_set<const DrawObj*> asked_;
    std::vector<OutlineSides> sides_;
    std::vector<std::unique_ptr<Shape>> owned_;
    std::vector<const Shape*> shapes_;
};

// Seeded points of the rectangle.
inline std::vector<AppPoint> SamplePoints(const AppRect& rect, int32_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> x(rect.left, rect.right);
    std::uniform_int_distribution<int32_t> y(rect.bottom, rect.top);
    std::vector<AppPoint> points;
    for (int32_t i = 0; i < count; ++i) {
        points.emplace_back(x(random), y(random));
    }
    return points;
}

// Whether a cell of the router's decomposition holds the board point. The cells filed at the
// point are asked first; without one there, every cell is asked, so that a cell filed
// elsewhere still counts.
inline bool Covered(const Point2PointRouter& router, const AppPoint& boardPoint) {
    if (router.decomposition == nullptr) {
        return false;
    }
    const AppPoint p = router.ToRouterPoint(boardPoint);
    LocIter near(router.decomposition);
    for (DrawObj* cell = near.StartAtPoint(p); cell != nullptr; cell = near.Next()) {
        if (static_cast<const Point2PointRouter::Trapezoid*>(cell)->ContainsPoint(p)) {
            return true;
        }
    }
    bool found = false;
    router.decomposition->GetTree().ForEachObject([&](DrawObj* cell) {
        found = found || static_cast<const Point2PointRouter::Trapezoid*>(cell)->ContainsPoint(p);
    });
    return found;
}

// The samples the cover answers wrongly: free (strictly inside the window and strictly outside
// every outline) but in no cell, or blocked (strictly inside an outline, or outside the window)
// but in a cell. Points on an outline or on the window's border are not judged.
inline std::vector<AppPoint> CoverFaults(const Point2PointRouter& router,
                                         const std::vector<OutlineSides>& outlines,
                                         const std::vector<AppPoint>& samples) {
    AppRect window = router.window;
    router.FromRouterRect(window);
    std::vector<AppPoint> faults;
    for (const AppPoint& p : samples) {
        const bool onBorder = p.x == window.left || p.x == window.right ||
                              p.y == window.bottom || p.y == window.top;
        const bool inside = p.x > window.left && p.x < window.right && p.y > window.bottom &&
                            p.y < window.top;
        // One outline holding the point inside settles it.
        bool inOutline = false;
        bool onOutline = onBorder;
        for (const OutlineSides& outline : outlines) {
            const OutlineSides::Side side = outline.Of(p);
            if (side == OutlineSides::kInside) {
                inOutline = true;
                break;
            }
            onOutline = onOutline || side == OutlineSides::kOn;
        }
        // A cell's edge may run along the border or an outline; a point there is neither.
        if (!inOutline && onOutline) {
            continue;
        }
        if (Covered(router, p) == (inOutline || !inside)) {
            faults.push_back(p);
        }
    }
    return faults;
}

inline std::vector<AppPoint> CoverFaults(const Point2PointRouter& router,
                                         const std::vector<const Shape*>& outlines,
                                         const std::vector<AppPoint>& samples) {
    std::vector<OutlineSides> sides;
    for (const Shape* outline : outlines) {
        sides.emplace_back(*outline);
    }
    return CoverFaults(router, sides, samples);
}

inline std::vector<AppPoint> CoverFaults(const Point2PointRouter& router,
                                         const std::vector<std::unique_ptr<Shape>>& outlines,
                                         const std::vector<AppPoint>& samples) {
    std::vector<const Shape*> shapes;
    for (const auto& outline : outlines) {
        shapes.push_back(outline.get());
    }
    return CoverFaults(router, shapes, samples);
}

// The samples on which two decompositions disagree.
inline std::vector<AppPoint> CoverDifferences(const Point2PointRouter& a,
                                              const Point2PointRouter& b,
                                              const std::vector<AppPoint>& samples) {
    std::vector<AppPoint> differences;
    for (const AppPoint& p : samples) {
        if (Covered(a, p) != Covered(b, p)) {
            differences.push_back(p);
        }
    }
    return differences;
}

}  // namespace routeroracles
