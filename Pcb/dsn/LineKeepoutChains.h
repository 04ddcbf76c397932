// Line keepouts joined into paths for the router design file: each path starts with the first
// line left, then grows at either end by the first line left that ends exactly there, until
// none does. The lines' ends are indexed, so the joining costs no scan of the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class AppPoint;
class AppPoly;
class Line;

class LineKeepoutChains {
public:
    // The lines in the order they are taken from (not owned).
    explicit LineKeepoutChains(std::vector<const Line*> lines);

    bool Empty() const { return left_ == 0; }
    // Takes the next path out into the polyline; nothing when none is left.
    void Take(AppPoly& polyline);

private:
    static uint64_t Key(const AppPoint& point);
    // The first line left, in list order, with an end at one of the points; the count when
    // there is none.
    size_t FirstAt(const AppPoint& a, const AppPoint& b) const;

    std::vector<const Line*> lines_;
    std::vector<bool> used_;
    size_t left_ = 0;
    size_t next_ = 0;
    // Each point with the lines that start or end there, in list order.
    std::unordered_map<uint64_t, std::vector<size_t>> ends_;
};
