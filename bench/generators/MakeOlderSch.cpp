// make_older_sch BASE [OBJECTS [PERSHEET]]: writes a generated older text schematic set; without
// OBJECTS, the bundled example's (300 records, 30 nets on each A-size sheet).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generators/OlderTextSchematicWriter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_older_sch BASE [OBJECTS [PERSHEET]]\n");
        return 2;
    }
    const int32_t objects = argc > 2 ? std::atoi(argv[2]) : 300;
    const int32_t perSheet = argc > 3 ? std::atoi(argv[3]) : 30;
    const schgen::OlderTextSchematicSet set =
        schgen::WriteOlderTextSchematicSet(argv[1], objects, perSheet, false, argc == 2);
    if (set.files.empty()) {
        std::fprintf(stderr, "make_older_sch: the set could not be written\n");
        return 1;
    }
    std::printf("%zu sheets, %d records, %zu nets\n", set.files.size(), set.objects,
                set.wiresOfNet.size());
    return 0;
}
