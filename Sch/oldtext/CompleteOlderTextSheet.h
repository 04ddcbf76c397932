// After each sheet file: what the older format said by drawing alone is reconciled with the
// schematic's connectivity.
#pragma once

struct OldSchReader;

// The sheet's graphic lines go in and its junction records are released; false (the read
// fails) when a line cannot be put in.
bool CompleteOlderTextSheet(OldSchReader& reader);
