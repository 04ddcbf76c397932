// The completion of one older text sheet.
#include "Sch/oldtext/CompleteOlderTextSheet.h"

#include "Sch/objects/Junction.h"
#include "Sch/objects/SchLine.h"
#include "Sch/oldtext/OldSchObjects.h"
#include "Sch/oldtext/OldSchReader.h"

bool CompleteOlderTextSheet(OldSchReader& reader) {
    bool complete = true;
    for (OldSchPending<SchLine>& line : reader.lines) {
        if (complete) {
            complete = AddObjectToSheet(reader, line.object.release(), line.line);
        }
    }
    reader.lines.clear();
    reader.junctions.clear();
    return complete;
}
