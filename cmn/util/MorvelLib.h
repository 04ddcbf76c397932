// The shared utility module: units, texts and files, segment geometry.
#pragma once

#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibGeom.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/GenMath.h"
