// The completion of one older text sheet.
#include "Sch/oldtext/CompleteOlderTextSheet.h"

#include "Sch/objects/Junction.h"
#include "Sch/objects/SchLine.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/oldtext/OldSchJunctions.h"
#include "Sch/oldtext/OldSchObjects.h"
#include "Sch/oldtext/OldSchPinsByPosition.h"
#include "Sch/oldtext/OldSchReader.h"

bool CompleteOlderTextSheet(OldSchReader& reader) {
    bool complete = ConnectPositionalPins(reader);
    complete = complete && PlacePowerParts(reader);
    for (OldSchPending<SchLine>& line : reader.lines) {
        if (complete) {
            complete = AddObjectToSheet(reader, line.object.release(), line.line);
        }
    }
    reader.lines.clear();
    if (!complete) {
        reader.junctions.clear();
        return false;
    }
    // The nets repaired, their junction dots with them, before the records are held against them.
    if (SchNetMgr* nets = reader.design.GetSchNetMgr()) {
        nets->ValidateFull();
    }
    return ReconcileJunctions(reader);
}
