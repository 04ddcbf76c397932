// The report settings of a text design file.
#pragma once

#include <cstdint>

class AppPoint;

// "(REPORTSETTINGS": the report manager's style, destination and point, and the definitions
// read in the block in place of the manager's. Takes the point.
void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point);
