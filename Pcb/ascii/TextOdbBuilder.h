// The ODB++ settings of a text design file: the job folder, the view-log flag and the layer
// records, onto the design's ODB++ job writer.
#pragma once

#include "etc/ascii/TextBoardValues.h"

#include <cstdint>
#include <string>

#include "etc/ascii/TextValue.h"


// "(ODBSETTINGS": its layer records are gathered from its opener on.
void BeginTextOdbSettings();
// "(ODBLAYERDEF": one record of the values; included layers that are empty are left out.
// Takes the texts and the list; false (error 5310) when memory runs out.
bool AddTextOdbLayer(std::string* name, int32_t context, int32_t type, int32_t polarity,
                     std::string* startLayer, std::string* endLayer, const TextOdbFlags& flags,
                     TextStringList* included);
// The block onto the design's job writer: the folder, the view-log flag (1 only) and the
// gathered records in file order (one whose name another has is refused by the writer).
// Takes the path.
void SetTextOdbSettings(std::string* outputPath, int32_t viewLog);
