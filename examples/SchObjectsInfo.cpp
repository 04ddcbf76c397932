// The schematic objects demo: reads a binary schematic's components (section 300) and objects
// (section 800) through the objects' own readers, prints per sheet the objects of each kind
// and the components with the parts they use, and draws sheet 1 at fit into PATH.png.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "bench/SchematicDigest.h"
#include "bench/SchematicDraw.h"
#include "bench/SchematicGenerator.h"
#include "bench/SchematicTools.h"
#include "platform/graphics/RasterDc.h"

namespace {

void Log(const char* source, int32_t line) {
    std::fprintf(stderr, "assertion at %s:%d\n", source, line);
}

void Print(schgen::SchematicModel& model, const char* path) {
    const schgen::SchematicCensus c = schgen::TakeSchematicCensus(model);
    std::printf("%s: %" PRId64 " listed objects (%" PRId64
                " with the symbols' pins and bodies), %" PRId64 " pins, %zu components\n",
                path, c.total, c.drawingObjects, c.pins, c.components.size());
    int32_t sheet = -1;
    for (const auto& [key, count] : c.objects) {
        if (key.first != sheet) {
            sheet = key.first;
            std::printf("sheet %d:\n", sheet);
        }
        std::printf("  %-16s %8" PRId64 "\n", schgen::SchematicKindName(key.second).c_str(), count);
    }
    std::printf("components and their parts in use:\n");
    int32_t listed = 0;
    for (const auto& [name, parts] : c.components) {
        if (++listed > 40) {
            std::printf("  ... and %zu more\n", c.components.size() - 40);
            break;
        }
        std::printf("  %-10s", name.c_str());
        for (int32_t part : parts) {
            std::printf(" %d", part);
        }
        std::printf("\n");
    }
    std::printf("digest %016" PRIx64 "\n", schgen::SchematicDigest(model));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sch_objects_info SCHEMATIC_FILE\n");
        return 2;
    }
    SetAssertionCallback(Log);
    const auto resources = schgen::LoadSchematicResourcesFor("sch_objects_info");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    schgen::SchematicModel model;
    std::string error;
    if (!schgen::ReadSchematicFile(argv[1], model, &error)) {
        std::fprintf(stderr, "sch_objects_info: %s\n", error.c_str());
        return 1;
    }
    Print(model, argv[1]);
    const auto raster = plat::RasterDc::Create(1600, 1200, 0x000000);
    const std::string png = std::string(argv[1]) + ".png";
    if (raster == nullptr || schgen::DrawSheetAtFit(model, 1, *raster) < 0 ||
        !raster->WritePng(png)) {
        std::fprintf(stderr, "sch_objects_info: %s could not be written\n", png.c_str());
        return 1;
    }
    std::printf("sheet 1 drawn at fit into %s\n", png.c_str());
    return 0;
}
