// The board objects of a text design file reach the board when its design block closes; the
// nets' placeholder nodes find their pads when the import finishes.
#pragma once

#include <cstdint>

#include "etc/ascii/TextBuildValues.h"

inline constexpr uint32_t kTextBadFreePadNet = 5295;
inline constexpr uint32_t kTextObjectNotAdded = 5339;
inline constexpr uint32_t kTextNodeWithoutPad = 5374;

// "(MULTILAYER" and the "(LAYERCONTENTS" lists onto the board: free pads on a net become its
// nodes. Takes both lists; false with the error logged.
bool AddTextBoardObjects(TextObjectList* multiLayer, TextObjectLists* layerContents);
// "(LAYERCONTENTS": every object of the list goes on the layer.
TextObjectList* PutTextObjectsOnLayer(int32_t layer, TextObjectList* objects);
// Every placeholder node of every net joins the pad it names: a pin of a placed pattern, or
// a free pad by its key. A node without a pad gives warning 5374 and is dropped.
void ResolveTextNodes();
