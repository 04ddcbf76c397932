// The editing state a text design file records: enabled and current layers, the grid mode,
// change logging, the online rule checks and the current styles, each applied when read.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

inline constexpr uint32_t kTextCurrentLayerUnusable = 5275;

// "(LAYERDISABLED": the layer of that number is disabled; a number without a layer is skipped.
void DisableTextLayer(int32_t number);
// "(LAYERSTATE": the layer becomes current; one outside 1..999, missing or disabled gives
// warning 5275 and the first enabled layer becomes current (none: the current one stays).
void SetTextCurrentLayer(int32_t number);
inline constexpr uint32_t kTextAbsoluteGridUnknown = 5268;
inline constexpr uint32_t kTextRelativeGridUnknown = 5269;
inline constexpr uint32_t kTextViaGridUnknown = 5270;

// "(GRIDSTATE": the current absolute, relative and via grids by their texts (one the design's
// grids do not hold: warning 5268, 5269 or 5270, and that grid stays), the via grid
// visibility and the four modes. Takes the texts.
void SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid, std::string* viaGrid,
                      int32_t absolute, int32_t dotted, int32_t visible, int32_t promptForRelative,
                      int32_t viaGridVisibility);
// "(ECOSTATE": change logging on or off.
void SetTextEcoRecording(int32_t on);
// "(ONLINEDRCSTATE": the nine online check flags in file order.
void SetTextOnlineChecks(const std::array<int32_t, 9>& flags);
// The design rule checks' region, its corners normalised.
void SetTextRuleCheckRegion(std::unique_ptr<AppPoint> first, std::unique_ptr<AppPoint> second);
void SetTextCurrentStyle(TextStyleKind kind, std::string* name);
