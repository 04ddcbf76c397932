// The check a compound file passes before libgsf parses it: the header's allocation table
// leads to a directory sector chain that lies in the file, ends, and is not too long.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/storage/CompoundStorage.h"

namespace plat {

// libgsf sorts each storage's children by inserting them one at a time into a list, so its
// directory parse costs time quadratic in the entries; at this many it still takes well under
// a second. A technology template holds a few hundred entries.
inline constexpr uint32_t kMaxDirectoryEntries = 8192;

// kStorageOk when the directory holds at most kMaxDirectoryEntries entries of 128 bytes,
// kStorageTooLarge when it holds more, and kStorageFileCorrupt when the header, the sector
// allocation table or the directory's chain does not hold together.
StorageResult CheckCompoundDirectory(const uint8_t* bytes, size_t size);

}  // namespace plat
