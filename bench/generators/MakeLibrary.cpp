// Writes a generated component library: make_library PATH [COUNT [SEED]]. COUNT components
// (100 by default), each with a pattern and symbols of its own, from a seeded board's parts. Prints what
// it stored.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/benches/BoardTools.h"
#include "bench/generators/LibraryGenerator.h"
#include "gen/GenStr.h"

namespace {

void Report(const char* source, int32_t line) {
    std::fprintf(stderr, "make_library: assertion at %s:%d\n", source, line);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_library PATH [COUNT [SEED]]\n");
        return 2;
    }
    libgen::Options options;
    options.components = argc > 2 ? std::atoi(argv[2]) : 100;
    options.seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
    if (options.components < 1 || options.components > 1000000) {
        std::fprintf(stderr, "make_library: COUNT must be 1 to 1000000\n");
        return 2;
    }
    SetAssertionCallback(Report);
    const auto resources = boardgen::LoadBoardResourcesFor("make_library");
    if (resources == nullptr) {
        return 1;
    }
    libgen::Library written;
    std::string error;
    if (!libgen::WriteLibrary(argv[1], options, &written, &error)) {
        std::fprintf(stderr, "make_library: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu components, %zu patterns, %zu symbols, seed %u\n", argv[1],
                written.components.size(), written.patterns.size(), written.symbols.size(),
                options.seed);
    return 0;
}
