// A polygon whose corners can be rounded by circular fillets: the corners as drawn (the base
// polygon), one fillet descriptor per corner, and the outline generated from them in which
// every filleted corner is replaced by the points of its arc. Board polygons edit corners and
// radii through it, store it, and draw and test its outline.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/drawobjects/Handle.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoly.h"

class FileObj;
class MorvelArray;
class ReportWriter;

class FilletPoly : public AppPoly {
public:
    static constexpr uint8_t kRecordType = 134;
    static constexpr uint8_t kDescriptorRecord = 135;
    static constexpr int32_t kDefaultTolerance = 12700;  // 5 mil

    // The fillet of one corner; the tangent points equal the corner when there is none.
    struct FilletDescriptor {
        AppPoint corner;
        // Below 1: a sharp corner.
        int32_t radius = 0;
        // The largest distance between the arc and its chords in the outline; 0 or less keeps
        // the corner sharp there.
        int32_t tolerance = 0;
        // Where the fillet meets the edge toward the next corner, and from the previous one.
        AppPoint nextTangent;
        AppPoint previousTangent;
        // Centre and the two tangent points, counterclockwise.
        AppArc arc;
        // The arc runs from the next tangent point to the previous one: the corner turns
        // clockwise.
        bool reversed = false;

        bool IsFilleted() const { return nextTangent != previousTangent; }
    };

    // The editing grips of a corner, an edge's midpoint and a fillet.
    class FilletHandle : public Handle {
    public:
        static constexpr int32_t kCorner = 1;
        static constexpr int32_t kEdgeMidpoint = 2;
        static constexpr int32_t kFillet = 3;

        FilletHandle(const AppPoint& p, int32_t kind, int32_t cornerIndex)
            : Handle(p), kind_(kind), cornerIndex_(cornerIndex) {}
        // XOR in white: a fillet grip as a circle, the others as the square.
        void Draw() override;
        int32_t GetKind() const { return kind_; }
        int32_t GetCornerIndex() const { return cornerIndex_; }

    private:
        int32_t kind_;
        int32_t cornerIndex_;
    };

    FilletPoly() = default;
    FilletPoly(const FilletPoly& other) = default;
    // Copies and rebuilds.
    FilletPoly& operator=(const FilletPoly& other);
    ~FilletPoly() override = default;

    // Descriptors, both defaults, corners, outline and the editing flag.
    bool CopyTo(FilletPoly& other) const;

    // --- corners (each keeps the descriptors in step and rebuilds unless said) ---
    // Fresh descriptors with the default radius and tolerance.
    bool SetPolygon(const AppPoly& poly);
    // Sharp corners, the outline a copy of the polygon, fillet editing off; no rebuild.
    bool SetPlainPolygon(const AppPoly& poly);
    bool SetRect(const AppPoint& p1, const AppPoint& p2);
    // The descriptor's corner and a copy of it; no rebuild.
    bool AppendDescriptor(const FilletDescriptor& descriptor);
    bool AppendCorner(const AppPoint& point);
    // Index 0 to the corner count; outside, nothing changes.
    bool InsertCorner(const AppPoint& point, int32_t index);
    bool SetCorner(const AppPoint& point, int32_t index);
    void RemoveCorner(int32_t index);
    void RemoveLastCorner();
    void SetTolerance(int32_t value);
    // The default radius and tolerance.
    void ResetCorner(int32_t index);
    // Sets the corner's radius from a dragged point, cut to a multiple of the step when it is
    // positive; false when the change is refused (radii put back).
    bool SetRadiusFromPoint(int32_t index, const AppPoint& point, int32_t step);

    // --- transforms of corners, fillets and outline alike; no rebuild ---
    void Translate(int32_t dx, int32_t dy);
    void Rotate(const AppPoint& centre, int32_t angle);
    // About the vertical line through the point.
    void Mirror(const AppPoint& point);
    void MakeClockwise();
    void MakeCounterClockwise();

    // Recomputes every fillet and the outline.
    void Rebuild();
    // Corner, edge-midpoint and (while fillet editing is on) fillet handles into the empty list.
    bool CreateHandles(MorvelArray& list) const;

    // Record 134, the corners, then one record 135 per descriptor. Read expects record 134
    // just read.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // The fillets in the text design format.
    bool WriteVertices(ReportWriter* writer, const AppPoint* origin) const override;

    const AppPoly& GetOutline() const { return outline; }
    const std::vector<FilletDescriptor>& GetDescriptors() const { return descriptors; }
    int32_t GetDefaultRadius() const { return defaultRadius; }
    void SetDefaultRadius(int32_t radius) { defaultRadius = radius; }
    int32_t GetDefaultTolerance() const { return defaultTolerance; }
    bool IsFilletEditing() const { return filletEditing; }
    // Whether CreateHandles makes fillet grips.
    void SetFilletEditing(bool on) { filletEditing = on; }
    // With three corners or more, a mark for every fillet through the current port over a
    // transparent background: the cut-off corner's legs while fillet editing is on, else the
    // chord between the tangent points. The pen is the caller's.
    void DrawFilletMarks() const;
    // Sets a corner's radius without rebuilding (the caller rebuilds).
    void SetCornerRadius(int32_t index, int32_t radius);

    // The fillet of one corner between the previous point and the next one.
    static void ComputeCornerFillet(FilletDescriptor& descriptor, const AppPoint& previous,
                                    const AppPoint& next);

private:
    FilletDescriptor FreshDescriptor(const AppPoint& corner) const;
    // The polygon's vertices become the corners, with fresh or (sharp) radius-0 descriptors.
    void TakeCorners(const AppPoly& poly, bool sharp);
    bool InStep() const;
    void ComputeFillets();
    void BuildOutline();
    // The corner's fillet arc as outline points; false when the arc is kept sharp.
    bool AppendFilletPoints(const FilletDescriptor& descriptor, std::vector<AppPoint>& points);

    std::vector<FilletDescriptor> descriptors;
    int32_t defaultRadius = 0;
    int32_t defaultTolerance = kDefaultTolerance;
    AppPoly outline;
    bool filletEditing = true;
};
