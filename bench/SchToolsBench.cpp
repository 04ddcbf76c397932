// The schematic tools on generated schematics of about 10^3 and 10^4 components: per-object
// costs, each printed beside its goal with a digest of the result.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Sch/document/SchDesign.h"
#include "bench/AssertionTally.h"
#include "bench/BenchSupport.h"
#include "bench/SchToolsRubber.h"
#include "bench/SchematicGenerator.h"
#include "bench/SchematicOpen.h"
#include "bench/SchematicTools.h"
#include "platform/framework/HeadlessBackend.h"

namespace {

constexpr int32_t kMovedSymbols = 1000;
constexpr int32_t kSteps = 20;

// A generated schematic of about the components, written and opened as the viewer opens it.
bool RunOn(int32_t components, int32_t runs) {
    schgen::Options options;
    // Symbols take half of the objects, with their pins and bodies about ten each.
    options.objects = components * 20;
    options.sheets = std::max(2, options.objects / 10000);
    const std::string path = bench::ScratchPath("sch_tools_bench.sch").string();
    {
        std::string error;
        const auto schematic = schgen::GeneratedSchematic::Make(options, &error);
        if (schematic == nullptr || !schematic->Write(path)) {
            std::fprintf(stderr, "sch_tools_bench: %s\n",
                         schematic == nullptr ? error.c_str() : "schematic not written");
            return false;
        }
    }
    schgen::OpenedSchematic opened(path);
    std::remove(path.c_str());
    if (!opened.Loaded()) {
        std::fprintf(stderr, "sch_tools_bench: the generated schematic did not open\n");
        return false;
    }
    const std::string label = std::to_string(options.objects) + " objects";
    schbench::PrintRubberBands(
        label.c_str(),
        schbench::MeasureRubberBands(opened.GetDesign(), kMovedSymbols, kSteps, runs));
    return true;
}

}  // namespace

// The runs may be given (default 3).
int main(int argc, char** argv) {
    SetAssertionCallback(bench::CountAssertion);
    const auto resources = schgen::LoadSchematicResourcesFor("sch_tools_bench");
    if (resources == nullptr) {
        return 1;
    }
    const int32_t runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const schgen::SchematicEnvironment environment;
    plat::HeadlessBackend backend;
    for (const int32_t components : {1000, 10000}) {
        if (!RunOn(components, runs)) {
            return 1;
        }
    }
    bench::PrintAssertions();
    return 0;
}
