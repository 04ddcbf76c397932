// The report settings of a text design file. The report definitions of the block are read
// and not kept yet: the board keeps the definitions it has.
#pragma once

#include <cstdint>

class AppPoint;

// "(REPORTSETTINGS": the report manager's style, destination and point. Takes the point.
void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point);
