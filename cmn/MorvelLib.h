// The shared utility module: units, texts and files, segment geometry.
#pragma once

#include "cmn/MorvelLibFiles.h"
#include "cmn/MorvelLibGeom.h"
#include "cmn/MorvelLibNames.h"
#include "cmn/MorvelLibUnits.h"
#include "gen/GenMath.h"
