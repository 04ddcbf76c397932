// Writes a board document as a binary board file: the header, then every section in the order
// the board reader takes them, each through its objects' own record writers, in the
// compressed 32767-byte block layout.
#pragma once

#include <string>
#include <vector>

class Cmponent;
class FileObj;
class PcbDesign;

namespace boardgen {

// The board's sections (the header already written); false when a record does not write.
// `library` is the board's component set in index order.
bool WriteBoardSections(PcbDesign& design, const std::vector<Cmponent*>& library,
                        FileObj& stream);

// The whole file at the path.
bool WriteBoardFile(PcbDesign& design, const std::vector<Cmponent*>& library,
                    const std::string& path);

// Section 700: the board's print manager's records (none kept by the document yet: an empty
// manager's).
bool WritePrintItems(PcbDesign& design, FileObj& stream);

}  // namespace boardgen
