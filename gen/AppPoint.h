// The point in database units (10 nm) that every coordinate of a design uses, with its
// single-point rotate and mirror transforms. The generic geometry stands on it; its record
// (type 4) and report item are made with the design files, in cmn/geometry/AppPoint.cpp.
#pragma once

#include <cstdint>

class FileObj;
class ReportWriter;

class AppPoint {
public:
    int32_t x = 0;
    int32_t y = 0;

    constexpr AppPoint() = default;
    constexpr AppPoint(int32_t px, int32_t py) : x(px), y(py) {}

    void Assign(int32_t px, int32_t py) {
        x = px;
        y = py;
    }
    void Assign(const AppPoint& p) { *this = p; }
    bool IsEqualTo(int32_t px, int32_t py) const { return x == px && y == py; }
    bool DiffersFrom(int32_t px, int32_t py) const { return x != px || y != py; }
    bool IsEqualTo(AppPoint p) const { return x == p.x && y == p.y; }
    bool DiffersFrom(AppPoint p) const { return !IsEqualTo(p); }
    // Takes the source's value and answers a copy of it.
    AppPoint AssignByValue(const AppPoint& source) {
        x = source.x;
        y = source.y;
        return *this;
    }
    // result = this + b and this - b; coordinates wrap at the int32 ends instead of overflowing.
    void Sum(const AppPoint& b, AppPoint& result) const;
    void Difference(const AppPoint& b, AppPoint& result) const;

    friend constexpr bool operator==(const AppPoint& a, const AppPoint& b) {
        return a.x == b.x && a.y == b.y;
    }
    friend constexpr bool operator!=(const AppPoint& a, const AppPoint& b) { return !(a == b); }

    // Rotation about a centre by tenths of a degree (exact quarter turns) or by radians (exact
    // at pi/2, pi, 3pi/2); nothing for angle 0 or a point on the centre. Results outside the
    // int32 range saturate.
    AppPoint& Rotate(int32_t angle, const AppPoint& centre);
    AppPoint& RotateRad(double angle, const AppPoint& centre);
    // x' = 2 * centre.x - x.
    AppPoint& MirrorAboutX(const AppPoint& centre);

    // Record type 4: x then y as int32. Read expects the record already read and untouched.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // One report item: string 10270, then x and y as design text (relative to the origin when
    // one is given), separated by a blank and followed by ") ".
    bool Report(ReportWriter* writer, const AppPoint* origin) const;
};

// A computed coordinate: rounded half away from zero and saturated to the int32 range (NaN
// gives 0), so that no conversion of an out-of-range double is undefined.
int32_t RoundToCoord(double v);
// Truncated toward zero and saturated the same way.
int32_t TruncToCoord(double v);
