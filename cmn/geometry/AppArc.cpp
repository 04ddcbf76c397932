// Arc construction from angles and end points, transforms, the arc record and its report line.
#include "cmn/geometry/AppArc.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// Keeps an arc as three points, the centre, the start and the end, and works out radius and angles
// from them when asked. Setters that take a radius or an angle turn it into points through
// PointAtAngle, and DirectionTenths goes the other way. Moving, turning and mirroring therefore
// act on the points alone. Records are read in a compact form with radius and angles or in an
// explicit form with points, and written in the explicit one. Angles are tenths of a degree
// counted counterclockwise.
constexpr uint8_t kArcRecord = 5;
// Put in the radius and both angles to say that the start and end points follow as records. It is
// the largest value of a signed 16-bit field and lies outside the angles' range of 0 to 3600.
constexpr int32_t kExplicitForm = 32767;

// The point at an angle (tenths) on the circle, exact on the axes.
AppPoint PointAtAngle(const AppPoint& c, double radius, int32_t angle) {
    double cosA = 0.0;
    double sinA = 0.0;
    switch (angle) {
        case 0:
            cosA = 1.0;
            break;
        case 900:
            sinA = 1.0;
            break;
        case 1800:
            cosA = -1.0;
            break;
        case 2700:
            sinA = -1.0;
            break;
        default: {
            // 1800 tenths make pi. An angle of 3600 also comes here, and rounding puts it on the
            // same point as 0, so 0 and 3600 give equal start and end points.
            const double a = angle * std::numbers::pi / 1800.0;
            cosA = std::cos(a);
            sinA = std::sin(a);
        }
    }
    return AppPoint(RoundToCoord(c.x + RoundHalfAway(radius * cosA)),
                    RoundToCoord(c.y + RoundHalfAway(radius * sinA)));
}

// Direction from one point to another in tenths, 0..3599.
int32_t DirectionTenths(const AppPoint& from, const AppPoint& to) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    double angle = 0.0;
    // Equal points have no direction and get 900 here, where atan2 would give 0; an arc of radius
    // 0 thus reports 900 for both angles.
    if (dx == 0.0) {
        angle = dy >= 0.0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    } else {
        angle = std::atan2(dy, dx);
    }
    if (angle < 0.0) {
        angle += 2 * std::numbers::pi;
    }
    int32_t tenths = static_cast<int32_t>(RoundHalfAway(angle * 1800.0 / std::numbers::pi));
    // Rounding can reach a full turn: 359.97 degrees gives 3600 tenths, which must fold back to 0
    // to stay within the range.
    return tenths % 3600;
}

bool ReadPoint(FileObj* stream, AppPoint& p) {
    return stream->ReadRecord(kPointRecord) && p.Read(stream);
}

}  // namespace

AppArc::AppArc(const AppPoint& c, int32_t radius, int32_t startAngle, int32_t endAngle)
    : centre(c) {
    ZASSERT(radius >= 0);
    ZASSERT(startAngle >= 0 && startAngle <= 3600);
    ZASSERT(endAngle >= 0 && endAngle <= 3600);
    // The angle survives only as a rounded point, so small arcs lose precision: radius 1 and angle
    // 200 give the offset (1, 0), which reads back as 0.
    startPoint = PointAtAngle(centre, radius, startAngle);
    endPoint = PointAtAngle(centre, radius, endAngle);
}

AppArc::AppArc(int32_t cx, int32_t cy, int32_t radius, int32_t startAngle, int32_t endAngle)
    : AppArc(AppPoint(cx, cy), radius, startAngle, endAngle) {}

AppArc::AppArc(const AppPoint& c, const AppPoint& start, const AppPoint& end)
    : centre(c), startPoint(start), endPoint(end) {}

void AppArc::SetRadius(int32_t r) {
    ZASSERT(r >= 0);
    // The angles exist only in the points, so they are taken before these move. From a radius of 0
    // both come out as 900, and the former angles cannot be recovered.
    const int32_t start = GetStartAngle();
    const int32_t end = GetEndAngle();
    startPoint = PointAtAngle(centre, r, start);
    endPoint = PointAtAngle(centre, r, end);
}

void AppArc::SetStartAngle(int32_t angle) {
    ZASSERT(angle >= 0 && angle <= 3600);
    startPoint = PointAtAngle(centre, GetRadius(), angle);
}

void AppArc::SetEndAngle(int32_t angle) {
    ZASSERT(angle >= 0 && angle <= 3600);
    // The radius comes from the start point, so the new end lies on the circle of the start,
    // whatever the old end was.
    endPoint = PointAtAngle(centre, GetRadius(), angle);
}

void AppArc::MoveTo(const AppPoint& p) {
    AppPoint offset;
    p.Difference(centre, offset);
    Translate(offset.x, offset.y);
}

// Puts the centre on the perpendicular bisector of the two ends, at the place nearest to the hint,
// so that both ends are equally far from it up to rounding.
void AppArc::SetByEndPoints(const AppPoint& p1, const AppPoint& p2, const AppPoint& hint) {
    startPoint = p1;
    endPoint = p2;
    const int64_t mx = (static_cast<int64_t>(p1.x) + p2.x) / 2;
    const int64_t my = (static_cast<int64_t>(p1.y) + p2.y) / 2;
    if (p1 == p2) {
        // With equal ends every centre is equally far from both, so the hint is taken as it is.
        centre = hint;
    } else if (p1.x == p2.x) {
        // A vertical chord has no finite slope, and for a level one the perpendicular has none;
        // both bisectors are parallel to an axis and need just one coordinate of the hint.
        centre = AppPoint(hint.x, static_cast<int32_t>(my));
    } else if (p1.y == p2.y) {
        centre = AppPoint(static_cast<int32_t>(mx), hint.y);
    } else {
        // The bisector y = q * x + t meets the parallel to the chord through the hint, y = s * x +
        // u. For ends (0, 0) and (10, 10) and hint (0, 4), s = 1, q = -1, t = 10 and u = 4, giving
        // the centre (3, 7). The divisor s - q equals s + 1 / s, which is never 0.
        const double s = (static_cast<double>(p2.y) - p1.y) / (static_cast<double>(p2.x) - p1.x);
        const double q = -1.0 / s;
        const double t = my - q * mx;
        const double u = hint.y - s * hint.x;
        centre = AppPoint(RoundToCoord((t - u) / (s - q)), RoundToCoord((t * s - u * q) / (s - q)));
    }
}

void AppArc::Translate(int32_t dx, int32_t dy) {
    const AppPoint d(dx, dy);
    centre.Sum(d, centre);
    startPoint.Sum(d, startPoint);
    endPoint.Sum(d, endPoint);
}

bool AppArc::Rotate(const AppPoint& c, int32_t angle) {
    ZASSERT(angle >= 0 && angle <= 3600);
    // Both values mean no turn, so the points are left exactly as they are.
    if (angle != 0 && angle != 3600) {
        centre.Rotate(angle, c);
        startPoint.Rotate(angle, c);
        endPoint.Rotate(angle, c);
    }
    return true;
}

bool AppArc::Mirror(const AppPoint& p) {
    centre.MirrorAboutX(p);
    startPoint.MirrorAboutX(p);
    endPoint.MirrorAboutX(p);
    // A reflection reverses the direction of travel. Without the swap, a quarter arc would read as
    // the other three quarters of the circle.
    std::swap(startPoint, endPoint);
    return true;
}

int32_t AppArc::GetRadius() const {
    // Measured to the start point alone; the end point has no say even if it lies at a slightly
    // different distance.
    return Distance(centre, startPoint);
}

int32_t AppArc::GetStartAngle() const {
    return DirectionTenths(centre, startPoint);
}

int32_t AppArc::GetEndAngle() const {
    return DirectionTenths(centre, endPoint);
}

void AppArc::GetParams(AppPoint* c, int32_t* radius, int32_t* startAngle, int32_t* endAngle) const {
    ZASSERT(c != nullptr && radius != nullptr && startAngle != nullptr && endAngle != nullptr);
    // Tested again after the assertion, so if execution goes on, the outputs that are given are
    // still filled.
    if (c != nullptr) {
        *c = centre;
    }
    if (radius != nullptr) {
        *radius = GetRadius();
    }
    if (startAngle != nullptr) {
        *startAngle = GetStartAngle();
    }
    if (endAngle != nullptr) {
        *endAngle = GetEndAngle();
    }
}

bool AppArc::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kArcRecord) {
        return false;
    }
    int32_t radius = 0;
    int32_t start = 0;
    int32_t end = 0;
    // The centre is read straight into the member, so a false answer can leave the arc partly
    // changed.
    if (!stream->GetInt32(&radius) || !stream->GetInt16AsInt(&start) ||
        !stream->GetInt16AsInt(&end) || !ReadPoint(stream, centre)) {
        return false;
    }
    // All three fields must carry the mark; a radius of 32767 with ordinary angles is still the
    // compact form.
    if (radius == kExplicitForm && start == kExplicitForm && end == kExplicitForm) {
        // The type is looked at before the read, so a record of another kind is refused without
        // being taken from the stream.
        if (stream->PeekType() != kPointRecord || !ReadPoint(stream, startPoint)) {
            return false;
        }
        return stream->PeekType() == kPointRecord && ReadPoint(stream, endPoint);
    }
    startPoint = PointAtAngle(centre, radius, start);
    endPoint = PointAtAngle(centre, radius, end);
    return true;
}

bool AppArc::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Points keep the arc exactly, where angles in tenths would round it. The arc record is closed
    // before the points follow as records of their own, in the order centre, start, end that Read
    // expects; the first failure stops the chain.
    return stream->BeginRecord(kArcRecord) && stream->PutInt32(kExplicitForm) &&
           stream->PutInt16(kExplicitForm) && stream->PutInt16(kExplicitForm) &&
           stream->EndRecord() && centre.Write(stream) && startPoint.Write(stream) &&
           endPoint.Write(stream);
}

bool AppArc::WriteReport(ReportWriter* writer, int32_t unit, const char* text, int32_t unused,
                         int32_t width) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool circle = IsFullCircle();
    // Four texts exist, chosen by whether there is a width and whether the arc is a full circle.
    const uint32_t id = width != 0 ? (circle ? 2348 : 2347) : (circle ? 2334 : 2333);
    char format[300];
    if (!LoadStringToBuffer(id, format, sizeof format)) {
        ZASSERT_FAILED();
        return false;
    }
    const char* layer = text != nullptr ? text : "0";
    const double cx = UnitsToDouble(unit, centre.x);
    const double cy = UnitsToDouble(unit, centre.y);
    const double r = UnitsToDouble(unit, GetRadius());
    const double w = UnitsToDouble(unit, width);
    // Tenths become degrees: 450 is reported as 45.
    const double start = GetStartAngle() * 0.1;
    const double end = GetEndAngle() * 0.1;
    std::string line;
    bool formatted = false;
    // The values have to match the chosen text in number and order: a width goes before the
    // radius, and a full circle has no angles.
    if (width != 0) {
        formatted =
            circle ? ReportFormat(line, format, {layer, "CONTINUOUS", cx, cy, w, r})
                   : ReportFormat(line, format, {layer, "CONTINUOUS", cx, cy, w, r, start, end});
    } else {
        formatted = circle
                        ? ReportFormat(line, format, {layer, "CONTINUOUS", cx, cy, r})
                        : ReportFormat(line, format, {layer, "CONTINUOUS", cx, cy, r, start, end});
    }
    return formatted && writer->WriteText(line.c_str());
}
