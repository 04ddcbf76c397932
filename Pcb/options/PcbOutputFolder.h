// The folder the board main frame's outputs propose: the configured folder of their setting,
// made when it is missing, or else the design's own folder.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/util/MorvelLibFiles.h"

std::string ConfiguredOutputFolder(uint32_t folderSetting, const std::string& designPath);
