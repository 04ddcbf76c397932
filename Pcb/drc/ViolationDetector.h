// Which existing board objects a proposed set of route segments would violate: each segment is
// searched against the pads and vias of the multi-layer, the route being built and the copper of
// the layers it lies on, and each candidate of another net is judged on inflated shapes.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class AppRect;
class DrawObj;
class Locator;
class PcbDesign;

class ViolationDetector {
public:
    // (index of the segment in the caller's list, the object it violates), in search order.
    using Violation = std::pair<int32_t, DrawObj*>;

    // The route being built is searched too, within its own margin; none by default.
    void SetRouteLocator(Locator* locator, int32_t searchMargin) {
        routeLocator_ = locator;
        routeSearchMargin_ = searchMargin;
    }
    Locator* GetRouteLocator() const { return routeLocator_; }
    int32_t GetRouteSearchMargin() const { return routeSearchMargin_; }

    // Appends every violation of the segments. Callers pass the board's largest clearance as
    // the search margin; objects of the ignore list are never reported.
    void DetectViolations(PcbDesign& design, const std::vector<DrawObj*>& segments,
                          int32_t searchMargin, const std::vector<const DrawObj*>* ignore,
                          std::vector<Violation>& out) const;
    void Detect(PcbDesign& design, const std::vector<DrawObj*>& segments, int32_t searchMargin,
                std::vector<Violation>& out) const {
        DetectViolations(design, segments, searchMargin, nullptr, out);
    }

    // Whether the segment and the object come too close, on the layers they share.
    static bool IsViolation(PcbDesign& design, const DrawObj& segment, const DrawObj& object);

private:
    // One locator's candidates within the box, of the listed kinds.
    void QueryLocator(PcbDesign& design, Locator* locator, bool crossLayer, const AppRect& box,
                      const int32_t* kinds, const DrawObj& segment, int32_t index,
                      const std::vector<const DrawObj*>* ignore, std::vector<Violation>& out) const;
    static bool TestPair(int32_t clearance, int32_t layer, const DrawObj& segment,
                         const DrawObj& object);

    Locator* routeLocator_ = nullptr;
    int32_t routeSearchMargin_ = 0;
};
