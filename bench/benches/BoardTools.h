// What the board tools and benches share: the board viewer's resource module from the build or
// install tree beside the program, the fonts and registry the viewer sets up, and the board the
// bundled example holds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "cmn/attributes/AttrReg.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/view/GridMngr.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ProgramPath.h"

namespace boardgen {

// The bundled example (examples/generated.pcb): a few hundred objects of every kind inside a
// closed board outline, as the router and mechanical exports need it.
constexpr int32_t kExampleObjects = 400;
constexpr uint32_t kExampleSeed = 24;
constexpr int32_t kExampleSignalLayers = 4;
constexpr bool kExampleOutline = true;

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

// The same for a bench or tool: null after saying why on standard error, under its name.
inline std::unique_ptr<plat::ResourceModule> LoadBoardResourcesFor(const char* program) {
    std::string error;
    std::unique_ptr<plat::ResourceModule> module = LoadBoardResources(&error);
    if (module == nullptr) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    }
    return module;
}

// What the board viewer sets up at start-up for its boards, while the object lives: the stroke
// fonts (from the folder, or with none given from beside the program as the viewer finds them),
// the attribute and rule registry, and the current board's grid as the octilinear helpers find
// it. They nest: the registry is filled by the first and emptied by the last.
class BoardEnvironment {
public:
    explicit BoardEnvironment(const std::string& fontFolder = std::string())
        : previousFinder_(GetEnvFontFinder()), previousFonts_(GetEnvStrokeFontMgr()) {
        if (!fontFolder.empty()) {
            finder_.SetFontFolder(fontFolder.c_str());
        }
        SetEnvFontFinder(&finder_);
        SetEnvStrokeFontMgr(&fonts_);
        if (Depth()++ == 0) {
            InitAttributeRegistry();
        }
    }
    ~BoardEnvironment() {
        if (--Depth() == 0) {
            ClearAttributeRegistry();
        }
        SetEnvFontFinder(previousFinder_);
        SetEnvStrokeFontMgr(previousFonts_);
    }
    BoardEnvironment(const BoardEnvironment&) = delete;
    BoardEnvironment& operator=(const BoardEnvironment&) = delete;

private:
    static int32_t& Depth() {
        static int32_t depth = 0;
        return depth;
    }

    FontFinder finder_;
    Morvel3FontMgr fonts_;
    FontFinder* previousFinder_;
    Morvel3FontMgr* previousFonts_;
    ScopedDesignGridSource gridSource_;
};

}  // namespace boardgen
