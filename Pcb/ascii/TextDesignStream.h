// The board's writers and their tests reach the text design stream here; it is shared code.
#pragma once

#include "cmn/files/TextDesignStream.h"
