// Writes an in-memory schematic as a binary schematic file: "II", the header of file type 400,
// then sections 100 to 1000 in the order the schematic reader takes them, in compressed
// 32767-byte blocks. Components and objects write themselves; the sheets, print settings,
// nets, bus nets and change records, whose owners are still to come, by small writers of
// their layouts.
#pragma once

#include <string>

class FileObj;

namespace schgen {

class SchematicModel;

bool WriteSchematicSections(SchematicModel& model, FileObj& stream);
bool WriteSchematicFile(SchematicModel& model, const std::string& path, bool compressed = true);

}  // namespace schgen
