// The layers and the workspace of a board read from a text design file: "(LAYERDEF" creates
// or updates a layer and places it in the layer order, "(WORKSPACESIZE" sets the area.
#pragma once

#include "etc/ascii/TextBoardValues.h"
#include "etc/ascii/TextImportState.h"

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

// Message ids of the layers and the workspace.
inline constexpr uint32_t kTextUnknownNet = 5321;


// Creates or updates the layer and, for layers 1 to 999, moves it towards the next place of
// the layer order, as far as the order lets it. Takes what the definition points to. False,
// with the error logged, when the layer cannot be made.
bool AddTextLayerDef(TextLayerDef& def);
// A layer number of the file: 0 to 999; others give error 5285 and false.
bool CheckTextLayerNumber(int32_t number);
// The workspace from (0, 0), clamped to 1 to 60 inches with warnings; false (error 5332)
// when an object would lie outside it.
bool SetTextWorkspace(int32_t width, int32_t height);
