// The sheet's junction records reconciled with its junctions.
#pragma once

struct OldSchReader;

// Each record marks the junction at its place, or joins the two wires that cross there (the
// net with a default name going into the other, the first wire split) and marks the junction
// that makes; else warning 5560. Junctions no record marked give 5544. False (the read fails)
// when the design refuses the join, or with the cancelled flag on Cancel.
bool ReconcileJunctions(OldSchReader& reader);
