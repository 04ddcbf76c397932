// Reading older text schematics: the header test, the read of a file or of its whole set of
// sheet files (NAME.S01, NAME.S02, ...) into the current design, and the file readers that send
// such files here.
#pragma once

#include <cstdint>

#include "Sch/document/SchFileReaders.h"

class SchDesign;
struct OldSchReader;

// The file opens and its first line that is neither blank nor a ';' comment begins, in any
// letter case, with "MORV".
bool IsOlderTextSchematic(const char* path);

// 0 when the design was read, 1 when the user cancelled, 2 on failure. The design is empty and
// current, with its first sheet current; each further sheet file gets a sheet of its own.
int32_t ImportOlderTextSchematic(SchDesign& design, const char* path);

// One sheet's text from memory into the current sheet, parsed and completed, with the log the
// reader holds (none: messages are only counted): 0 when it was read, 1 when it stopped.
int32_t ReadOlderTextSheet(OldSchReader& reader, const char* data, size_t size);

// The dispatcher's readers with this one for older text schematics.
class OldTextSchFileReaders : public SchFileReaders {
public:
    int32_t ImportOlderTextSchematic(SchDesign& design, const char* path) override;
};
