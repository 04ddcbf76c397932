// The connection lines between the islands of a net: anchor points with their island ids, joined
// by a minimum spanning tree under the Manhattan distance (or a chain in feed order).
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawObj;
class Net;

class MinSpanTree {
public:
    using LineCallback = void (*)(Net* net, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // Ranges of at most this many edges are finished by insertion sort.
    static constexpr int64_t kSmallRange = 17;
    // Questions when the exact method does not fit in memory.
    static constexpr uint32_t kLowMemoryText = 5153;
    static constexpr uint32_t kLowMemoryQuestion = 5154;

    explicit MinSpanTree(Net* net, LineCallback callback = nullptr)
        : net_(net), callback_(callback) {}
    // A creation callback handed the caller's own object with each line.
    using ContextLineCallback = void (*)(void* context, Net* net, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2);
    MinSpanTree(Net* net, ContextLineCallback callback, void* context)
        : net_(net), contextCallback_(callback), context_(context) {}

    void Reserve(int64_t n);
    void AddPoint(const AppPoint& point, int32_t group);
    // The anchor points of one net member.
    void AddObjectPoints(DrawObj* obj, int32_t group);
    int32_t Count() const;
    int64_t Distance(int32_t i, int32_t j) const;
    // Adds the length of every chosen line to the total when one is given.
    bool Compute(int32_t ignored, int32_t groups, bool create, double* total);
    // Joins every point to the last one of another island before it, in feed order.
    void Chain();
    void Clear();
    static bool HasRealConnection(const DrawObj* obj);

    // The number of candidate edges of the exact method (1 + pairs of different runs).
    int64_t CandidateEdgeCount() const;
    // Bytes the exact method may take; tests lower it to reach the greedy method.
    static void SetMemoryLimitForTests(int64_t bytes);

    const std::vector<int32_t>& X() const { return x_; }
    const std::vector<int32_t>& Y() const { return y_; }
    const std::vector<int32_t>& Groups() const { return group_; }

private:
    void MakeLine(int32_t from, int32_t to);
    // The low-memory question; true for the greedy search, false for the chain.
    bool AskForGreedySearch(int64_t bytes) const;
    template <class Edge>
    void ComputeExact(int32_t groups, bool create, double* total);
    void ComputeGreedy(bool create, double* total);

    std::vector<int32_t> x_;
    std::vector<int32_t> y_;
    std::vector<int32_t> group_;
    Net* net_;
    LineCallback callback_ = nullptr;
    ContextLineCallback contextCallback_ = nullptr;
    void* context_ = nullptr;
};
