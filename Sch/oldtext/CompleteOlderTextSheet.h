// After each sheet file: what the older format said by drawing alone is reconciled with the
// schematic's connectivity.
#pragma once

struct OldSchReader;

// The sheet's graphic lines go in, the nets are validated and the junction records reconciled
// with the sheet's junctions; false (the read fails) when the design refuses a step.
bool CompleteOlderTextSheet(OldSchReader& reader);
