// Helpers of the 45-degree lines: end-point order, snapping to 45 degrees, and the joint and
// three-segment detour classification of the router's glossing.
#pragma once

#include <cstdint>
#include <span>

#include "cmn/geometry/AppPoint.h"

class Abstract45Line;

// Swaps the points when b lies left of a, or level in x and below it.
void OrderEndPoints(AppPoint& a, AppPoint& b);
// Moves b so that a-b runs in one of the eight 45-degree directions; expects b.x >= a.x.
void SnapTo45(const AppPoint& a, AppPoint& b);
// q.direction + 4 p.direction + 16 qEnd + 32 pEnd of two lines sharing an end (0..63).
int32_t ClassifyJoint(const Abstract45Line& p, const Abstract45Line& q);
// Which of the eight orientations of a three-segment detour the lines form (1..8), 0 for
// none; fewer than three lines answer 0.
int32_t ClassifyTopHat(std::span<const Abstract45Line> lines);
