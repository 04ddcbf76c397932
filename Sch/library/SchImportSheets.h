// What the readers of older schematic formats need of the current design's sheets: a sheet per
// imported file, the files of a numbered series (name.S01, name.S02, ...) and a workspace
// large enough for what they read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {
class Window;
}

inline constexpr uint32_t kImportSheetNamePrefix = 2590;
inline constexpr uint32_t kAskImportSeries = 2871;

// A new sheet after the last one, named by string 2590 and the first digits of the file's
// extension (else the new sheet's number), made current. False when it could not be added.
bool AddImportSheet(const std::string& filePath);

// The files of the series the file belongs to, in name order ignoring case, as full paths.
// Only the two digits of an extension such as .S01 (the series letter, then two digits) vary;
// a file outside such a series stands alone. With several files the user chooses between the
// whole series (Yes) and the file alone (No); Cancel sets cancelled and gives none, as does a
// file that is not there.
std::optional<std::vector<std::string>> FindSeriesFiles(const std::string& filePath,
                                                        char seriesLetter, bool* cancelled,
                                                        const plat::Window* parent);

// The workspace grows to 0..width by 0..height mil unless it is already as wide or as high.
bool EnsureWorkspace(double widthMil, double heightMil);
