// What the schematic targets run in: the schematic viewer's resources and fonts, message boxes
// answered yes and assertions silenced, current for the whole run.
#pragma once

#include <memory>
#include <string>

#include "Sch/document/SchDesign.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "fuzz/DrawingSupport.h"
#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"
#include "platform/resources/ResourceText.h"

namespace fuzz {

struct SchematicScene {
    SchematicScene() {
        SetAssertionCallback([](const char*, int32_t) {});
        std::string error;
        module = plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/SelvaneENU.res", &error);
        if (module != nullptr) {
            plat::SetCurrentResourceModule(module.get());
        }
        plat::SetMessageBoxPolicy(&boxes);
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
    }
    std::unique_ptr<plat::ResourceModule> module;
    YesBoxes boxes;
    FontFinder finder;
    Morvel3FontMgr fonts;
};

// A new schematic design, current while it lives.
struct FreshSchematic {
    FreshSchematic() {
        CurrentDesign = &design;
        made = design.OnNewDocument();
    }
    ~FreshSchematic() { CurrentDesign = nullptr; }
    SchDesign design;
    bool made = false;
};

}  // namespace fuzz
