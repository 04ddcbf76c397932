// What the schematic tools and benches share: the schematic viewer's resource module from the
// build or install tree beside the program, and the fonts and attribute registry the viewer
// sets up (the board tools' environment, which is the same for both viewers).
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "Sch/app/SchEnvironment.h"
#include "bench/benches/BoardTools.h"
#include "cmn/shell/Environment.h"

namespace schgen {

// The bundled example (examples/generated.sch, Options::example): its seed, which its GUID and
// its design attribute follow.
constexpr uint32_t kExampleSeed = 24;

// The fonts and attribute registry of the board tools, and the schematic program's own
// environment, whose settings the netlist passes read (a bus entry's style when a wire meets a
// bus, for one).
class SchematicEnvironment : public boardgen::BoardEnvironment {
public:
    SchematicEnvironment() : previous_(TheEnvironment) { TheEnvironment = &schematic_; }
    ~SchematicEnvironment() { TheEnvironment = previous_; }
    SchematicEnvironment(const SchematicEnvironment&) = delete;
    SchematicEnvironment& operator=(const SchematicEnvironment&) = delete;

private:
    SchEnvironment schematic_;
    Environment* previous_;
};

// Loaded and made current; null after saying why on standard error, under the program's name.
inline std::unique_ptr<plat::ResourceModule> LoadSchematicResourcesFor(const char* program) {
    std::string error;
    std::unique_ptr<plat::ResourceModule> module;
    for (const char* below : {"/../res/SelvaneENU.res", "/res/SelvaneENU.res"}) {
        module = plat::LoadResourceModuleFile(plat::ProgramFolder() + below, &error);
        if (module != nullptr) {
            plat::SetCurrentResourceModule(module.get());
            return module;
        }
    }
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return nullptr;
}

}  // namespace schgen
