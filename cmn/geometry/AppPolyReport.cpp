// Report output of the application polygon: outline lines, filled quadrilaterals found by ear
// clipping, and the vertex list.
#define ZASSERT_SOURCE "cmn/AppPoly"

#include "cmn/geometry/AppPolyReport.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Formats polygon geometry into text records through two string templates, one for quadrilaterals
// and one for lines. WriteReport picks the route: outline mode sends each edge to WriteLineEntity,
// while filled mode cuts the ring into triangles and sends them to WriteQuadEntity with a repeated
// corner. A status travels back up so that a missing template can be told from a failed write.
// Output goes straight to the writer, so records written before a failure stay there.
constexpr uint32_t kQuadTemplate = 2336;
constexpr uint32_t kLineTemplate = 2335;

using Wide = __int128;

// Positive when b lies to the left of the line from o to a. Differences of 32-bit coordinates need
// 33 bits, so their products can exceed 64 bits; the wide type keeps the sign exact.
Wide Cross(const AppPoint& o, const AppPoint& a, const AppPoint& b) {
    return static_cast<Wide>(static_cast<int64_t>(a.x) - o.x) * (static_cast<int64_t>(b.y) - o.y) -
           static_cast<Wide>(static_cast<int64_t>(a.y) - o.y) * (static_cast<int64_t>(b.x) - o.x);
}

// The classic counterclockwise test of three points: for collinear points -1 when p2 lies
// behind p0, +1 when it lies beyond p1, 0 between them.
int Ccw3(const AppPoint& p0, const AppPoint& p1, const AppPoint& p2) {
    const Wide cross = Cross(p0, p1, p2);
    if (cross > 0) {
        return 1;
    }
    if (cross < 0) {
        return -1;
    }
    // Here the three points are collinear. With p0 (0, 0) and p1 (10, 0), a p2 at (-5, 0) gives
    // -1, at (15, 0) gives 1 and at (4, 0) gives 0.
    const int64_t dx1 = static_cast<int64_t>(p1.x) - p0.x;
    const int64_t dy1 = static_cast<int64_t>(p1.y) - p0.y;
    const int64_t dx2 = static_cast<int64_t>(p2.x) - p0.x;
    const int64_t dy2 = static_cast<int64_t>(p2.y) - p0.y;
    if (static_cast<Wide>(dx1) * dx2 < 0 || static_cast<Wide>(dy1) * dy2 < 0) {
        return -1;
    }
    if (static_cast<Wide>(dx1) * dx1 + static_cast<Wide>(dy1) * dy1 <
        static_cast<Wide>(dx2) * dx2 + static_cast<Wide>(dy2) * dy2) {
        return 1;
    }
    return 0;
}

// An orientation of 0 means that an end point lies on the other segment; such a touch does not
// count as a crossing.
bool CrossProperly(const AppPoint& p1, const AppPoint& p2, const AppPoint& q1, const AppPoint& q2) {
    const int a = Ccw3(p1, p2, q1);
    const int b = Ccw3(p1, p2, q2);
    const int c = Ccw3(q1, q2, p1);
    const int d = Ccw3(q1, q2, p2);
    return a != 0 && b != 0 && c != 0 && d != 0 && a != b && c != d;
}

// Strictly inside the counterclockwise triangle.
bool StrictlyInside(const AppPoint& p, const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

// Decides whether the triangle can be cut off without another part of the outline reaching into
// it. It tests the edges of the full polygon, including those at vertices already clipped, and
// skips edges that share a position with a corner.
bool IsEar(const AppPoly& poly, const AppPoint& a, const AppPoint& b, const AppPoint& c) {
    AppPoint t0 = a;
    AppPoint t1 = b;
    AppPoint t2 = c;
    // StrictlyInside expects counterclockwise corners, so a clockwise triangle has two of them
    // swapped.
    if (Cross(t0, t1, t2) < 0) {
        std::swap(t1, t2);
    }
    const int32_t n = poly.GetCount();
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& s = poly[i];
        const AppPoint& t = poly[(i + 1) % n];
        if (s == a || s == b || s == c || t == a || t == b || t == c) {
            continue;
        }
        if (CrossProperly(s, t, t0, t1) || CrossProperly(s, t, t1, t2) ||
            CrossProperly(s, t, t2, t0)) {
            return false;
        }
        // Catches an edge that lies wholly inside the triangle and so crosses none of its sides.
        const AppPoint mid(static_cast<int32_t>((static_cast<int64_t>(s.x) + t.x) / 2),
                           static_cast<int32_t>((static_cast<int64_t>(s.y) + t.y) / 2));
        if (StrictlyInside(mid, t0, t1, t2)) {
            return false;
        }
    }
    return true;
}

// Searches cyclically from the slot after i and comes back to i last, so i is also the answer when
// nothing else remains.
int32_t NextRemaining(const std::vector<char>& remaining, int32_t i) {
    const int32_t n = static_cast<int32_t>(remaining.size());
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t j = (i + k) % n;
        if (remaining[static_cast<size_t>(j)] != 0) {
            return j;
        }
    }
    return i;
}

// Clips ears: a, b and c are successive remaining vertices, and b is cut off when its corner is
// convex and its triangle is free. Triangles and quadrilaterals are written directly, without any
// search or convexity test.
ReportStatus WriteFilled(const AppPoly& poly, ReportWriter* writer, int32_t unit,
                         const char* text) {
    const int32_t n = poly.GetCount();
    if (n < 3) {
        return ReportStatus::kFailed;
    }
    if (n == 3) {
        return WriteQuadEntity(writer, unit, text, poly[0], poly[1], poly[2], poly[2]);
    }
    if (n == 4) {
        // The last two corners are swapped, so the ring 0, 1, 2, 3 is passed as 0, 1, 3, 2.
        return WriteQuadEntity(writer, unit, text, poly[0], poly[1], poly[3], poly[2]);
    }
    const bool counterClockwise = !poly.IsClockwise();
    std::vector<char> remaining(static_cast<size_t>(n), 1);
    int32_t left = n;
    int32_t a = 0;
    int32_t examined = 1;
    constexpr double kEps = 0.00001;
    constexpr double kPi = std::numbers::pi;
    while (left >= 3) {
        const int32_t b = NextRemaining(remaining, a);
        const int32_t c = NextRemaining(remaining, b);
        const AppPoint& pa = poly[a];
        const AppPoint& pb = poly[b];
        const AppPoint& pc = poly[c];
        double turn =
            std::atan2(static_cast<double>(pc.y) - pb.y, static_cast<double>(pc.x) - pb.x) -
            std::atan2(static_cast<double>(pa.y) - pb.y, static_cast<double>(pa.x) - pb.x);
        while (turn < 0.0) {
            turn += 2 * kPi;
        }
        while (turn >= 2 * kPi) {
            turn -= 2 * kPi;
        }
        // Makes turn the interior angle at b for either orientation. For a counterclockwise corner
        // (0, 0), (10, 0), (10, 10) the raw value is 270 degrees, which becomes 90.
        if (counterClockwise) {
            turn = 2 * kPi - turn;
        }
        // A straight or folded-back corner encloses no area, so b is dropped without a record.
        if (std::fabs(turn) < kEps || std::fabs(turn - kPi) < kEps ||
            std::fabs(turn - 2 * kPi) < kEps) {
            remaining[static_cast<size_t>(b)] = 0;
            --left;
            ++examined;
        } else if (turn > kPi || !IsEar(poly, pa, pb, pc)) {
            a = b;
            ++examined;
        } else {
            const ReportStatus status = WriteQuadEntity(writer, unit, text, pb, pa, pc, pc);
            if (status != ReportStatus::kOk) {
                return status;
            }
            remaining[static_cast<size_t>(b)] = 0;
            --left;
            // A clipped ear changes the neighbouring corners, so the search count starts again and
            // corners rejected earlier get another chance.
            examined = 1;
        }
        // Bounds the search between two ears, so the loop ends even for a ring in which no further
        // ear is found.
        if (examined >= 2 * left) {
            break;
        }
    }
    return ReportStatus::kOk;
}

}  // namespace

// Needs a writer that is not null, which WriteReport checks before calling. A triangle is passed
// with c and d equal.
ReportStatus WriteQuadEntity(ReportWriter* writer, int32_t unit, const char* text,
                             const AppPoint& a, const AppPoint& b, const AppPoint& c,
                             const AppPoint& d) {
    char format[300];
    if (!LoadStringToBuffer(kQuadTemplate, format, sizeof format)) {
        return ReportStatus::kNoTemplate;
    }
    std::string line;
    if (!ReportFormat(
            line, format,
            {text != nullptr ? text : "0", UnitsToDouble(unit, a.x), UnitsToDouble(unit, a.y),
             UnitsToDouble(unit, b.x), UnitsToDouble(unit, b.y), UnitsToDouble(unit, c.x),
             UnitsToDouble(unit, c.y), UnitsToDouble(unit, d.x), UnitsToDouble(unit, d.y)})) {
        return ReportStatus::kFailed;
    }
    return writer->WriteText(line.c_str()) ? ReportStatus::kOk : ReportStatus::kFailed;
}

ReportStatus WriteLineEntity(ReportWriter* writer, int32_t unit, const char* text,
                             const AppPoint& p1, const AppPoint& p2) {
    char format[300];
    if (!LoadStringToBuffer(kLineTemplate, format, sizeof format)) {
        return ReportStatus::kNoTemplate;
    }
    std::string line;
    if (!ReportFormat(
            line, format,
            {text != nullptr ? text : "", "CONTINUOUS", UnitsToDouble(unit, p1.x),
             UnitsToDouble(unit, p1.y), UnitsToDouble(unit, p2.x), UnitsToDouble(unit, p2.y)})) {
        return ReportStatus::kFailed;
    }
    return writer->WriteText(line.c_str()) ? ReportStatus::kOk : ReportStatus::kFailed;
}

bool AppPoly::WriteReport(ReportWriter* writer, int32_t unit, const char* text,
                          bool outline) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ReportStatus status = ReportStatus::kOk;
    if (outline) {
        if (count_ == 0) {
            ZASSERT_FAILED();
            return false;
        }
        for (int32_t i = 0; i < count_ && status == ReportStatus::kOk; ++i) {
            // The modulo joins the last vertex to the first and so closes the outline; a single
            // vertex gives a line from the point to itself.
            status = WriteLineEntity(writer, unit, text, (*this)[i], (*this)[(i + 1) % count_]);
        }
    } else {
        status = WriteFilled(*this, writer, unit, text);
    }
    // Only the missing template raises an assertion here; a failed write or a filled polygon with
    // fewer than three vertices just answers false.
    if (status == ReportStatus::kNoTemplate) {
        ZASSERT_FAILED();
    }
    return status == ReportStatus::kOk;
}

// Writes a line break after each vertex and stops at the first failure. An empty polygon writes
// nothing and answers true.
bool AppPoly::WriteVertices(ReportWriter* writer, const AppPoint* origin) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (const AppPoint& p : points_) {
        if (!p.Report(writer, origin) || !writer->WriteText("\n")) {
            return false;
        }
    }
    return true;
}
