// Clipper behind the polygon clipper interface. Coordinates are scaled by 2^16 so that Clipper's
// rounding of cut points lands on a fine grid and a caller's truncation reproduces truncation
// of the exact point; 2^31 * 2^16 stays far inside Clipper's 62-bit range.
#include "platform/clipper/PolygonClipper.h"

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

namespace plat {

namespace {

constexpr double kScale = 65536.0;
constexpr double kLimit = 2147483648.0;  // 2^31

bool ToPath(const ClipContour& contour, ClipperLib::Path& path) {
    path.clear();
    path.reserve(contour.points.size());
    for (const ClipPoint& p : contour.points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::fabs(p.x) > kLimit ||
            std::fabs(p.y) > kLimit) {
            return false;
        }
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                          static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
    }
    return true;
}

bool ToPaths(const ClipPolygon& polygon, ClipperLib::Paths& paths) {
    paths.resize(polygon.contours.size());
    for (size_t i = 0; i < polygon.contours.size(); ++i) {
        if (!ToPath(polygon.contours[i], paths[i])) {
            return false;
        }
    }
    return true;
}

// Lowest vertex first (smallest y, then smallest x), cyclic order kept.
ClipContour FromPath(const ClipperLib::Path& path, bool hole) {
    size_t first = 0;
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i].Y < path[first].Y ||
            (path[i].Y == path[first].Y && path[i].X < path[first].X)) {
            first = i;
        }
    }
    ClipContour contour;
    contour.hole = hole;
    contour.points.reserve(path.size());
    for (size_t k = 0; k < path.size(); ++k) {
        const ClipperLib::IntPoint& p = path[(first + k) % path.size()];
        contour.points.push_back(
            {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale});
    }
    return contour;
}

// Depth-first, each contour before the contours inside it; an explicit stack, since a
// self-crossing input can nest contours deeply.
void Collect(const ClipperLib::PolyTree& tree, ClipPolygon& result) {
    std::vector<const ClipperLib::PolyNode*> pending(tree.Childs.rbegin(), tree.Childs.rend());
    while (!pending.empty()) {
        const ClipperLib::PolyNode* node = pending.back();
        pending.pop_back();
        if (node->Contour.size() >= 3) {
            result.contours.push_back(FromPath(node->Contour, node->IsHole()));
        }
        pending.insert(pending.end(), node->Childs.rbegin(), node->Childs.rend());
    }
}

}  // namespace

void ClipPolygon::AddContour(const ClipPoint* points, int32_t count, bool hole) {
    ClipContour contour;
    contour.hole = hole;
    if (points != nullptr && count > 0) {
        contour.points.assign(points, points + count);
    }
    contours.push_back(std::move(contour));
}

bool ClipPolygons(int32_t op, const ClipPolygon& subject, const ClipPolygon& clip,
                  ClipPolygon& result) {
    result.contours.clear();
    ClipperLib::ClipType type;
    if (op == kClipDifference) {
        type = ClipperLib::ctDifference;
    } else if (op == kClipUnion) {
        type = ClipperLib::ctUnion;
    } else {
        return false;
    }
    try {
        ClipperLib::Paths subjectPaths;
        ClipperLib::Paths clipPaths;
        if (!ToPaths(subject, subjectPaths) || !ToPaths(clip, clipPaths)) {
            return false;
        }
        ClipperLib::Clipper clipper;
        // AddPaths skips degenerate contours (fewer than 3 distinct points) by itself.
        const bool anySubject = clipper.AddPaths(subjectPaths, ClipperLib::ptSubject, true);
        const bool anyClip = clipper.AddPaths(clipPaths, ClipperLib::ptClip, true);
        if (!anySubject && !anyClip) {
            return true;  // nothing with an area: the empty outcome
        }
        ClipperLib::PolyTree tree;
        if (!clipper.Execute(type, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd)) {
            return false;
        }
        Collect(tree, result);
        return true;
    } catch (const std::exception&) {
        result.contours.clear();
        return false;
    }
}

}  // namespace plat
