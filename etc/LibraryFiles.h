// The open-library table's places as library files: the opener the programs install, and the
// library file of a place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/shell/LibraryTable.h"

class LibFile;

// Read and write (a missing file is created), else read only; null when neither opens.
std::unique_ptr<LibFile> OpenLibraryFile(const std::string& path);
// The table opens its stored libraries as library files from now on.
void InstallLibraryFiles();
void RemoveLibraryFiles();
// The library of a table place; null for a free place.
LibFile* LibraryFileAt(int32_t slot);
// The open libraries in slot order, each with its components in key order.
std::vector<LibraryContents> ListLibraryContents();
