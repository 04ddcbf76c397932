// Writes a generated schematic file: make_schematic PATH [OBJECTS [SEED [SHEETS]]]. Prints the
// objects written and the digest.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/SchematicDigest.h"
#include "bench/SchematicGenerator.h"
#include "bench/SchematicTools.h"
#include "gen/GenStr.h"

namespace {

// A generated schematic that trips a consistency check is a generator fault: say where.
void Report(const char* source, int32_t line) {
    std::fprintf(stderr, "make_schematic: assertion at %s:%d\n", source, line);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 stands for bad usage or options no schematic could be made from, and 1 for
    // resources that did not load or a file that could not be written.
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: make_schematic PATH [OBJECTS [SEED [SHEETS]]]\n");
        return 2;
    }
    // Set before the resources are loaded, so assertions raised there are reported as well as
    // those from generating.
    SetAssertionCallback(Report);
    const auto resources = schgen::LoadSchematicResourcesFor("make_schematic");
    if (resources == nullptr) {
        return 1;
    }
    // Not used by name, but it has to live as long as the schematic. Locals are destroyed in
    // reverse order, so the schematic goes first, then this, then the resources.
    const schgen::SchematicEnvironment environment;
    schgen::Options options;
    // atoi turns text that is not a number into 0, which goes on to Make like any other count.
    options.objects = argc > 2 ? std::atoi(argv[2]) : schgen::kExampleObjects;
    options.seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10))
                            : schgen::kExampleSeed;
    options.sheets = argc > 4 ? std::atoi(argv[4]) : 0;
    std::string error;
    const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    if (schematic == nullptr) {
        std::fprintf(stderr, "make_schematic: %s\n", error.c_str());
        return 2;
    }
    if (!schematic->Write(argv[1])) {
        std::fprintf(stderr, "make_schematic: %s could not be written\n", argv[1]);
        return 1;
    }
    const schgen::SchematicCensus census = schgen::TakeSchematicCensus(schematic->Model());
    // The seed is printed even when it was defaulted, so the run can be repeated.
    std::printf("%s: %" PRId64 " listed objects (%" PRId64
                " with the symbols' pins and bodies), %" PRId64 " pins, %zu components, seed %u, "
                "digest %016" PRIx64 "\n",
                argv[1], census.total, census.drawingObjects, census.pins,
                census.components.size(), options.seed,
                schgen::SchematicDigest(schematic->Model()));
    return 0;
}
