// What the board tools and benches share: the board viewer's resource module from the build or
// install tree beside the program, and the board the bundled example holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace boardgen {

// The bundled example (examples/generated.pcb): a few hundred objects of every kind.
constexpr int32_t kExampleObjects = 400;
constexpr uint32_t kExampleSeed = 24;
constexpr int32_t kExampleSignalLayers = 4;

// Loaded and made current; null with the reason when the module is not found.
inline std::unique_ptr<plat::ResourceModule> LoadBoardResources(std::string* error) {
    std::unique_ptr<plat::ResourceModule> module;
    for (const char* below : {"/../res/BrascaENU.res", "/res/BrascaENU.res"}) {
        module = plat::LoadResourceModuleFile(plat::ProgramFolder() + below, error);
        if (module != nullptr) {
            plat::SetCurrentResourceModule(module.get());
            break;
        }
    }
    return module;
}

}  // namespace boardgen
