// The circular arc of the integer geometry: centre, start and end point, counterclockwise from
// start to end; radius and angles are derived from the points. Record type 5.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class FileObj;
class ReportWriter;

class AppArc {
public:
    AppPoint centre;
    AppPoint startPoint;
    AppPoint endPoint;

    AppArc() = default;
    // Radius >= 0, angles 0..3600 (tenths); the points are placed on the circle.
    AppArc(const AppPoint& c, int32_t radius, int32_t startAngle, int32_t endAngle);
    AppArc(int32_t cx, int32_t cy, int32_t radius, int32_t startAngle, int32_t endAngle);
    // Kept exactly as passed.
    AppArc(const AppPoint& c, const AppPoint& start, const AppPoint& end);

    void Assign(const AppArc& other) { *this = other; }

    void SetRadius(int32_t r);
    void SetStartAngle(int32_t angle);
    void SetEndAngle(int32_t angle);
    // Translates the arc so that its centre lands on the point.
    void MoveTo(const AppPoint& p);
    // Start p1, end p2, centre on the chord's bisector picked by the hint.
    void SetByEndPoints(const AppPoint& p1, const AppPoint& p2, const AppPoint& hint);
    void Translate(int32_t dx, int32_t dy);
    void Translate(const AppPoint& v) { Translate(v.x, v.y); }
    bool Rotate(const AppPoint& c, int32_t angle);
    // About the vertical line through the point; start and end swap to stay counterclockwise.
    bool Mirror(const AppPoint& p);

    int32_t GetRadius() const;
    int32_t GetStartAngle() const;
    int32_t GetEndAngle() const;
    AppPoint GetStartPoint() const { return startPoint; }
    AppPoint GetEndPoint() const { return endPoint; }
    AppPoint GetCentre() const { return centre; }
    void GetParams(AppPoint* c, int32_t* radius, int32_t* startAngle, int32_t* endAngle) const;
    bool IsFullCircle() const { return GetStartAngle() == GetEndAngle(); }
    bool IsEqual(const AppArc& other) const {
        return centre == other.centre && startPoint == other.startPoint &&
               endPoint == other.endPoint;
    }

    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // Arc or circle line (strings 2347, 2348 with a width, 2333, 2334 without).
    virtual bool WriteReport(ReportWriter* writer, int32_t unit, const char* text, int32_t unused,
                             int32_t width) const;
    virtual ~AppArc() = default;
    AppArc(const AppArc&) = default;
    AppArc& operator=(const AppArc&) = default;
};
