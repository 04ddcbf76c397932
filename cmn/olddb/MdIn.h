// The older-database side of the interchange reader's import: finding the instances of a
// definition, and the conversions the import runs in turn (see WrafReader's OldDatabase
// operations).
#pragma once

#include <cstdint>

#include "cmn/olddb/MdTables.h"

// From the instance given (the first when none) the next instance of the definition row; 0
// when found, else the walk's result with the instance none.
int32_t MdFindInstanceOf(int32_t definition, MdInstanceRow*& instance);
