// What the bundled example holds beyond the generated sheets: one object of every record type
// of the schematic factory that the generator does not make anyway (polygon, text, attribute,
// reference point, field, info point, IEEE mark, pin, drawing collection, picture, note tables
// of both kinds, net index table), and a module symbol whose link component's symbol lies on a
// sheet of its own, named after the link, where those objects lie too; and the design's title
// sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"

class DrawTable;

namespace schgen {

class SchematicModel;

// The link sheet is the next free sheet number; the module symbol goes on sheet 1.
bool AddEveryKind(SchematicModel& model, std::string* error);

// A picture of a framed cross, as a metafile's bytes.
std::vector<uint8_t> CrossPicture();
// An empty table of the type and title, its placeholder at the point.
void LayTable(DrawTable& table, int32_t type, const char* title, const AppPoint& at);

// The name of the link component and of its sheet.
inline constexpr const char* kLinkSheetName = "SUB1";

}  // namespace schgen
