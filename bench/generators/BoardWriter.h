// Writes a board document as a binary board file: the header, then every section in the order
// the board reader takes them, each through its objects' own record writers, in the
// compressed 32767-byte block layout.
#pragma once

#include <string>

class FileObj;
class PcbDesign;

namespace boardgen {

// The board's sections (the header already written); false when a record does not write.
bool WriteBoardSections(PcbDesign& design, FileObj& stream);

// The whole file at the path, its blocks compressed or, for readers that look at the records
// themselves, stored plain.
bool WriteBoardFile(PcbDesign& design, const std::string& path, bool compressed = true);

}  // namespace boardgen
