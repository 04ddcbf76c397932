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
                owned_.push_back(std::move(polygon));
            }
        }
        return shapes_;
    }

private:
    std::unordered_set<const DrawObj*> asked_;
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
                                         const std::vector<const Shape*>& outlines,
                                         const std::vector<AppPoint>& samples) {
    AppRect window = router.window;
    router.FromRouterRect(window);
    std::vector<AppPoint> faults;
    for (const AppPoint& p : samples) {
        const bool onBorder = p.x == window.left || p.x == window.right ||
                              p.y == window.bottom || p.y == window.top;
        const bool inside = p.x > window.left && p.x < window.right && p.y > window.bottom &&
                            p.y < window.top;
        // One outline holding the point inside settles it; the boundary is asked only of a
        // point inside none.
        bool inOutline = false;
        for (const auto& outline : outlines) {
            if (outline->ContainsPointStrictly(p)) {
                inOutline = true;
                break;
            }
        }
        bool onOutline = onBorder;
        for (size_t i = 0; !inOutline && !onOutline && i < outlines.size(); ++i) {
            onOutline = outlines[i]->ContainsPoint(p);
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
