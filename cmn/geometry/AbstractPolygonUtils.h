// Union and difference of single-ring polygons through the polygon clipper, and any abstract
// shape turned into the polygon of an abstract polygon.
#pragma once

#include "cmn/geometry/AppPoly.h"

class Shape;
class AbstractPolygon;

// result = a united with b; false (result empty) unless the outcome is exactly one ring
// without holes. The result may be a or b itself.
bool PolygonUnion(const AppPoly& a, const AppPoly& b, AppPoly& result);
// result = a minus b, with the same rules.
bool PolygonDifference(const AppPoly& a, const AppPoly& b, AppPoly& result);
// The polygon becomes the shape's vertices without consecutive repeats, counterclockwise.
bool ShapeToPolygon(const Shape& shape, AbstractPolygon& polygon);
