// The place a walk of a layer's whole index gives each of a few objects filed in it, so that an
// online check can take its changed objects in the order of that walk without walking past the
// rest of the board.
#pragma once

#include <vector>

class DrawObj;
class Locator;

// The objects, all filed in the index, in the order a walk of the whole index (LocIter's
// StartAll) hands them out: the grids by level pair, their columns and cells in ascending
// order, each cell in filing order, then the side list. False (and *out unspecified) when one of
// them is not where its bounds file it, in a cell that walk reaches or in the side list: only
// the walk itself finds it then. The index must not change while the answer is used.
bool FiledInWalkOrder(Locator& index, const std::vector<DrawObj*>& objects,
                      std::vector<DrawObj*>* out);
