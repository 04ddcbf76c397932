// The dimensions of a text design file: every display setting as read, the graphics rows it
// was written with, its definition points and the id by which measured objects refer to it.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>

#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextBuildValues.h"

class AppPoint;
class AppPoly;
class DrawObj;


// The dimension, registered with the design's dimension manager when it has an id; null
// (error 5310) when its content is refused: the parse goes on. Takes every pointer.
DrawObj* MakeTextDimension(const TextDimensionSettings& settings, AppPoint* location,
                           TextObjectLists* dimensionLines, TextObjectLists* extensionLines,
                           TextObjectLists* texts, AppPoly* points, AppPoly* offsets);

// A row of graphics as read: an empty row is kept as an empty list. Null after error 5310.
TextObjectList* TextDimensionRow(TextObjectList* row);


// A new link; null after error 5310.
TextDimensionRef* MakeTextDimensionRef(int32_t id, int32_t index);
// The list with the link appended; a link that could not be made empties the list (none).
TextDimensionRefs* AppendTextDimensionRef(TextDimensionRefs* list, TextDimensionRef* ref);
// Gives the links to the object, in order and without repeats, and frees the list (also for
// no object). The object is not registered with the dimension manager here: an object that
// the import drops later must not be left behind in its pending list. The links are resolved
// from the objects the board holds once the import is through (ResolveTextDimensionLinks).
// False when a link could not be added; the rest are freed.
bool AttachDimensionRefs(DrawObj* object, TextDimensionRefs* refs);
// After the import: every object on the board that carries links is attached to its
// dimensions and the whole web checked.
void ResolveTextDimensionLinks();
