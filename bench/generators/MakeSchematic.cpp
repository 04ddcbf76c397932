// Writes a generated schematic file: make_schematic PATH [OBJECTS [SEED [SHEETS]]], and its
// text twin beside it (x.sch, x-sch.txt). Prints the objects written and the digest. Without
// OBJECTS it writes the bundled example, a drawn circuit on framed sheets with every kind of
// object, a module and its link sheet and a title sheet. make_schematic seeds FOLDER writes the
// schematic file fuzz target's seeds: small generated schematics in every layout.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "bench/generators/SchematicWriter.h"
#include "gen/GenStr.h"

namespace {

// A generated schematic that trips a consistency check is a generator fault: say where.
void Report(const char* source, int32_t line) {
    std::fprintf(stderr, "make_schematic: assertion at %s:%d\n", source, line);
}

// One seed per layout: the present one compressed and plain, one ending after its grids, and
// each older version.
int WriteSeeds(const std::string& folder) {
    schgen::Options options;
    options.objects = 40;
    options.seed = 3;
    options.everyKind = true;
    std::string error;
    const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
    if (schematic == nullptr) {
        std::fprintf(stderr, "make_schematic: %s\n", error.c_str());
        return 2;
    }
    struct Seed {
        std::string name;
        schgen::SchematicLayout layout;
    };
    std::vector<Seed> seeds(3);
    seeds[0].name = "present";
    seeds[1].name = "plain";
    seeds[1].layout.compressed = false;
    seeds[2].name = "grids-last";
    seeds[2].layout.lastSection = 1000;
    for (const char* version : schgen::kOlderVersions) {
        Seed older;
        older.name = std::string("version-") + version;
        older.layout.version = version;
        seeds.push_back(older);
    }
    for (const Seed& seed : seeds) {
        const std::string path = folder + "/" + seed.name + ".sch";
        if (!schematic->Write(path, seed.layout)) {
            std::fprintf(stderr, "make_schematic: %s could not be written\n", path.c_str());
            return 1;
        }
    }
    std::printf("%zu seeds in %s\n", seeds.size(), folder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool seeds = argc == 3 && std::string(argv[1]) == "seeds";
    if (argc < 2 || argc > 5) {
        std::fprintf(stderr, "usage: make_schematic PATH [OBJECTS [SEED [SHEETS]]]\n"
                             "       make_schematic seeds FOLDER\n");
        return 2;
    }
    SetAssertionCallback(Report);
    const auto resources = schgen::LoadSchematicResourcesFor("make_schematic");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    if (seeds) {
        return WriteSeeds(argv[2]);
    }
    schgen::Options options;
    if (argc > 2) {
        options.objects = std::atoi(argv[2]);
    }
    options.seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10))
                            : schgen::kExampleSeed;
    options.sheets = argc > 4 ? std::atoi(argv[4]) : 0;
    options.example = argc == 2;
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
    const std::string twin = schgen::SchematicTextTwinPath(argv[1]);
    if (!schgen::WriteSchematicTextTwin(argv[1], twin, &error)) {
        std::fprintf(stderr, "make_schematic: %s\n", error.c_str());
        return 1;
    }
    const schgen::SchematicCensus census = schgen::TakeSchematicCensus(schematic->Model());
    std::printf("%s: %" PRId64 " listed objects (%" PRId64
                " with the symbols' pins and bodies), %" PRId64 " pins, %zu components, seed %u, "
                "digest %016" PRIx64 "\n",
                argv[1], census.total, census.drawingObjects, census.pins,
                census.components.size(), options.seed,
                schgen::SchematicDigest(schematic->Model()));
    return 0;
}
