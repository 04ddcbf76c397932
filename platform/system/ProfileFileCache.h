// Parsed INI files kept in memory between profile calls. A file is read again only when it
// changed on disk (device, inode, size or modification time), or when it changed so recently
// that a further change might not show in its time stamp. Writes go straight to the file,
// except inside a write batch, which writes each file it changed once, when it ends.
#pragma once

#include <memory>
#include <string>

#include "platform/system/ProfileFileText.h"

namespace plat::profile {

enum class LoadResult { Loaded, Missing, Unreadable };

// The parsed file; null (and why) when it is missing or is not a regular file that can be
// read. The parsed file stays valid while it is held.
std::shared_ptr<const ParsedFile> LoadProfile(const std::string& path, LoadResult* result);

// Writes the file whole (a new file renamed over the old one) and keeps it parsed; false when
// it could not be written, after which the file is read again at its next use.
bool StoreProfile(const std::string& path, ParsedFile file);

// Between these, stores keep the parsed file and write it when the outermost batch ends (or
// the program exits); loads in the process see the stored text meanwhile.
void BeginProfileBatch();
void EndProfileBatch();

// Writes what batches hold back, then forgets every parsed file, so that the next use reads from disk (benchmarks measure that).
void DropProfileCache();

}  // namespace plat::profile
