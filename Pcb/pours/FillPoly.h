// The hatch generator of pour islands: scan-converts a set of polygons into straight fill
// lines at a spacing, width and rotation; also reads the older pours' hatch record (type 73).
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "gen/GenRect.h"

class AppPoly;
class FileObj;

// One fill line in database units.
struct BufferedFillLine {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};

class FillPoly {
public:
    static constexpr uint8_t kRecordType = 73;
    // Span rules of Generate.
    static constexpr int32_t kEvenOdd = 0;
    static constexpr int32_t kNonZero = 1;
    static constexpr int32_t kPositive = 2;

    FillPoly() = default;
    FillPoly(int32_t spacing, int32_t width, int16_t angle);
    // The polygons are not owned; those read by Read are.
    ~FillPoly();
    FillPoly(const FillPoly&) = delete;
    FillPoly& operator=(const FillPoly&) = delete;

    bool AddPolygon(AppPoly* polygon);
    // A copy of the polygon, owned by the generator.
    bool AddPolygonCopy(const AppPoly& polygon);
    void RemovePolygon(AppPoly* polygon);
    const std::vector<AppPoly*>& GetPolygons() const { return polygons; }
    int32_t GetPolygonCount() const { return static_cast<int32_t>(polygons.size()); }
    int32_t GetSpacing() const { return spacing; }
    void SetSpacing(int32_t value) { spacing = value; }
    int32_t GetWidth() const { return width; }
    void SetWidth(int32_t value) { width = value; }
    int16_t GetAngle() const { return angle; }

    // Turns every polygon about the origin (exact forms for the hatch angles).
    void Rotate(int32_t tenths);
    static AppPoint RotatePoint(const AppPoint& p, int32_t tenths);
    // The lines, in entries 0..n-1 of out (which grows as needed); answers n.
    int32_t Generate(int32_t mode, std::vector<BufferedFillLine>& out);
    // Only the scan lines whose height (in the rotated frame) lies in [low, high], stepping
    // by a multiple of the spacing of at least minStep: what a device of limited resolution
    // can show.
    int32_t GenerateBand(int32_t mode, std::vector<BufferedFillLine>& out, double low, double high,
                         double minStep);
    // Draws the lines with length on the current port, within its visible rectangle.
    bool Draw(int32_t mode);

    // The generator record and its polygons; the generator must be fresh.
    bool Read(FileObj* stream);

private:
    struct EdgeChain {
        const AppPoly* polygon = nullptr;
        double heightOrSlope = 0.0;
        double x = 0.0;
        int32_t state = 0;
        int32_t vertex = 0;
        int32_t direction = 1;
    };
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kActive = 1;
    static constexpr int32_t kFinished = -1;

    void BuildEdgeChains(const AppPoly& polygon, std::vector<EdgeChain>& chains) const;
    static void StartChain(EdgeChain& chain);
    static void AdvanceChain(EdgeChain& chain, double t, double step);
    void EmitLine(double x1, double x2, double t, std::vector<BufferedFillLine>& out,
                  int32_t& count) const;

    std::vector<AppPoly*> polygons;
    std::vector<AppPoly*> ownedPolygons;
    int32_t spacing = 0;
    int32_t width = 0;
    int16_t angle = 0;
};
