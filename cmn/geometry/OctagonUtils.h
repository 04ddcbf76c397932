// Octagon builders: octagons around circles, wide 45-degree lines, grown shapes and diagonal
// oblongs, the octagon area, and the fit of an octagon to the routing grid.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class Abstract45Line;
class Abstract45Octagon;
class Ortho45Grid;
class Shape;

// The regular octagon around the circle.
void OctagonAroundCircle(int32_t cx, int32_t cy, int32_t r, Abstract45Octagon& out);
// The octagon swept by a regular octagon of width w along the line.
void OctagonAroundLine(const Abstract45Line& line, int32_t w, Abstract45Octagon& out);
// The shape's bounds grown by d with 45-degree corners.
void OctagonAroundRectangle(const Shape& shape, int32_t d, Abstract45Octagon& out);
// An oblong of length a and width b turned by 450, 1350, 2250 or 3150 tenths and grown by
// d; another angle answers false and writes nothing.
bool OctagonAroundDiagonalOblong(const AppPoint& centre, int32_t a, int32_t b, int32_t angle,
                                 int32_t d, Abstract45Octagon& out);
// (width x height - c1^2 - c2^2) in square mils.
double OctagonAreaSquareMils(int32_t width, int32_t height, int32_t c1, int32_t c2);
// The octagon with its box and cuts on the grid; exact is false when a cut had to change.
// False when the snapped cuts overlap, so that no octagon of this form encloses it.
bool FitOctagonToGrid(const Ortho45Grid* grid, const Abstract45Octagon& octagon,
                      Abstract45Octagon& out, bool& exact);
