// make_olddb PATH [OBJECTS [SEED [FLAVOUR]]]: writes a generated older binary design database
// of about OBJECTS rows and items (10 to 1,000,000; 300 by default), a board unless FLAVOUR
// is 10.
#include <cstdio>
#include <cstdlib>

#include "bench/generators/OldDbWriter.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: make_olddb PATH [OBJECTS [SEED [FLAVOUR]]]\n");
        return 2;
    }
    const long objects = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 300;
    const long seed = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1;
    const long flavour = argc > 4 ? std::strtol(argv[4], nullptr, 10) : 20;
    if (objects < 10 || objects > 1000000 || (flavour != 10 && flavour != 20)) {
        std::fprintf(stderr, "make_olddb: OBJECTS is 10 to 1000000, FLAVOUR 20 or 10\n");
        return 2;
    }
    OldDbWriter writer(static_cast<int32_t>(flavour));
    OldDbTree expected;
    OldDbGenerator(static_cast<uint32_t>(seed), static_cast<int32_t>(flavour))
        .Generate(static_cast<int32_t>(objects), writer, expected);
    md_shutdown();
    if (!writer.Write(argv[1])) {
        std::fprintf(stderr, "make_olddb: %s cannot be written\n", argv[1]);
        return 1;
    }
    return 0;
}
