// What the bundled example holds beyond the generated sheets: one object of every record type
// of the schematic factory that the generator does not make anyway (polygon, text, attribute,
// reference point, field, info point, IEEE mark, pin, drawing collection, picture, note tables
// of both kinds, net index table), and a module symbol whose link component's symbol lies on a
// sheet of its own, named after the link, where those objects lie too; and the design's title
// sheet.
#pragma once

#include <cstdint>
#include <string>

namespace schgen {

class SchematicModel;

// The link sheet is the next free sheet number; the module symbol goes on sheet 1.
bool AddEveryKind(SchematicModel& model, std::string* error);

// The name of the link component and of its sheet.
inline constexpr const char* kLinkSheetName = "SUB1";

}  // namespace schgen
