// Report entities shared by the polygon, the rectangle and the ellipse outlines: a filled
// quadrilateral and a plain line.
#pragma once

#include <cstdint>

#include "cmn/geometry/AppPoint.h"

class ReportWriter;

enum class ReportStatus { kOk, kFailed, kNoTemplate };

// Template 2336 with the text ("0" when none) and the corners converted to the unit.
ReportStatus WriteQuadEntity(ReportWriter* writer, int32_t unit, const char* text,
                             const AppPoint& a, const AppPoint& b, const AppPoint& c,
                             const AppPoint& d);
// A line of width 0 and pen style 0 in its plain form: template 2335 with the text ("" when
// none), "CONTINUOUS" and the two end points converted to the unit.
ReportStatus WriteLineEntity(ReportWriter* writer, int32_t unit, const char* text,
                             const AppPoint& p1, const AppPoint& p2);
