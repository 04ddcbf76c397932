// The ODB++ settings a generated board may carry: a layer record for every board layer and a
// Top to Bottom drill record, all selected, and their section of the binary board file, which
// the board viewer reads but never writes.
#pragma once

class FileObj;
class PcbDesign;

namespace boardgen {

// The records into the board's ODB++ job writer.
void AddOdbSettings(PcbDesign& design);
// Section 2000 from the job writer's settings; nothing for a board without them.
bool WriteOdbSection(PcbDesign& design, FileObj& stream);

}  // namespace boardgen
