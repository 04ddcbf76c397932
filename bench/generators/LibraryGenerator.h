// A component library generator for tests, the end-to-end check and benches: a seeded board's
// library components and patterns, each stored many times under its own names through the
// library file's writers, so that a library of any size holds components that load with their
// patterns and the symbols their parts name. The board viewer's resource module must be current.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace libgen {

struct Options {
    // Components stored, each with a pattern of its own name; at least 1.
    int32_t components = 100;
    uint32_t seed = 1;
    // Where the stroke fonts are; empty: beside the program.
    std::string fontFolder;
    // Each part names a symbol of its own in every view (normal, IEEE, DeMorgan), stored
    // beside the component.
    bool symbols = true;
};

struct Library {
    // In the order written.
    std::vector<std::string> components;
    std::vector<std::string> patterns;
    std::vector<std::string> symbols;
};

// The names component i and its pattern get.
std::string ComponentName(int32_t i);
std::string PatternName(int32_t i);
// The symbol component i names for a part (from 1) in a view (0 to 2).
std::string SymbolName(int32_t i, int32_t part, int32_t view);

// Writes a new library file at the path (an existing file is refused); false with the reason.
bool WriteLibrary(const std::string& path, const Options& options, Library* written,
                  std::string* error);

}  // namespace libgen
