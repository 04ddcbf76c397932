// After each sheet file: what the older format said by drawing alone is reconciled with the
// schematic's connectivity.
#pragma once

struct OldSchReader;

// The sheet's lines are converted (bus entries drawn as lines become wires and entries, the rest
// graphic lines), the bus nets and nets validated (progress 2585) and the junction records
// reconciled with the sheet's junctions (2587); false (the read fails) when the design refuses
// a step, with the cancelled flag when the user cancelled.
bool CompleteOlderTextSheet(OldSchReader& reader);
