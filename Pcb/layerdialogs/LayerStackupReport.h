// The layer stack-up report (".lsr"): a header with the document's path right-aligned in 85
// columns, the column heading, and one line per stack-up entry in columns of 25, 17, 14 and 22
// characters, written through the report writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/layers/StackupEntry.h"

namespace plat {
class Window;
}

class LayerStackupReport {
public:
    static constexpr int32_t kWidth = 85;
    static constexpr uint32_t kTitle = 2682;
    static constexpr uint32_t kHeading = 2683;

    // The title, then the path right-aligned to 85 columns; a path that does not fit is
    // shortened with "...\" after seven blanks.
    static std::string HeaderText(const std::string& title, const std::string& path);
    // One entry's line, its line end included.
    static std::string EntryLine(const StackupEntry& entry);
    // Writes the report file; false (the writer reports why) when it cannot be written.
    static bool Write(const std::string& reportPath, const std::string& documentPath,
                      const std::vector<StackupEntry>& entries, const plat::Window* parent);
};
