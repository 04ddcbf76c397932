// The title sheets of a text design file's layer definitions: the frame, the zones and the
// title block's objects.
#pragma once

#include <cstdint>
#include <string>

#include "etc/ascii/TextBuildValues.h"

class AppPoint;

inline constexpr uint32_t kTextTitleSheetKind = 5283;
inline constexpr uint32_t kTextTitleSheetOutside = 5284;

// "(TITLESHEET": its border and zones are gathered from its opener on.
void BeginTextTitleSheet();
// "(BORDER": the frame. Takes the offset.
void SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width, AppPoint* offset);
// "(HORIZONTALZONES" and "(VERTICALZONES": the count, the numbering type (0 numeric, else
// letters) and the direction (0 descending, else ascending).
void SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction, int32_t type);
// "(ZONES": shown or not and the labels' text style (unknown: warning 5286, the first style).
// Takes the name.
void SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName);
// The end of "(TITLESHEET": the sheet that the layer definition holding it takes. Objects of
// a kind a sheet does not hold give warning 5283, those not strictly inside the workspace
// 5284; both are left out. Takes every argument.
void EndTextTitleSheet(std::string* name, double number, AppPoint* offset, TextObjectList* objects);
// The layer of that number takes the sheet of its definition, when it had one.
void AttachTextTitleSheet(int32_t layerNumber);
