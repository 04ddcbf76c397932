// The fillets of a board polygon in a text design file: one descriptor per corner, with the
// corner, its radius and the chord height the outline is tessellated with.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>

#include "etc/ascii/AsciiLists.h"
#include "cmn/geometry/AppPoint.h"

class AppPoint;
class FilletPoly;


// A new descriptor at the point (freed) with the radius; null after error 5310.
TextFilletDesc* MakeTextFilletDesc(AppPoint* location, int32_t radius);
// Every descriptor of the list gets the chord height; the list is the value.
TextFilletList* SetTextFilletChordHeight(TextFilletList* fillets, int32_t chordHeight);
// The corners of the filleted polygon from the descriptors in file order, their radii and the
// chord height as the polygon's tolerance, the outline rebuilt. Frees the list. False for a
// list without corners (the polygon is left alone) or out of memory (error 5310).
bool BuildTextFilletPoly(TextFilletList* fillets, FilletPoly& into);
