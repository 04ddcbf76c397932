// The print queue entries of a text design file.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <string>

class AppPoly;
class BitArray;

inline constexpr uint32_t kTextPrintItemRefused = 5352;

// "(PCBPRINTSETTINGS": its entries are gathered from its opener on.
void BeginTextPrintSettings();
// "(ORDEREDLAYERLIST" and its layer numbers, in file order.
void BeginTextOrderedLayers();
void AddTextOrderedLayer(int32_t number);
// "(PRINTQUEUEENTRY": a print item of the values and the staged output options (the ordered
// layers, when the entry has them, before the layer set; a scale outside what printing takes is
// brought into its range). False (error 5310) when it cannot be made. Takes the name, the
// layers and the region's two corners.
bool AddTextPrintItem(std::string* name, BitArray* layers, int32_t hasOrderedLayers,
                      int32_t rotated, int32_t draft, int32_t thinStroke, double scale,
                      int32_t hasOptions, int32_t cutouts, int32_t gluePoints, int32_t pickPoints,
                      int32_t fitToPage, int32_t entireDesign, AppPoly* region);
// The entries replace the print items of the design, each under the manager's next free
// index; false (error 5352) when the manager refuses one.
bool SetTextPrintSettings();
