// What the session file and macro fuzz targets share: the board viewer's built resource
// module, message boxes that answer without a word, and internal assertions as crashes, so
// that outside input reaching one counts as a finding. The board file and DXF targets share
// the module and the boxes, with the stroke fonts and the attribute registry of a board.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "cmn/attributes/AttrReg.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "gen/GenStr.h"
#include "platform/framework/MessageBox.h"
#include "platform/resources/ResourceText.h"

namespace sessionfuzz {

class QuietBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        return plat::DefaultAnswer(request.buttons);
    }
};

inline void AbortOnAssertion(const char* source, int32_t line) {
    std::fprintf(stderr, "internal assertion %s:%d\n", source, line);
    std::abort();
}

// The interchange records and the tokenizer report a bad record through the assertion hub as
// they refuse it; every other assertion is a finding.
inline void AbortOnAssertionOutsideInterchangeReads(const char* source, int32_t line) {
    if (std::strcmp(source, "cmn/WrafObj2") != 0 && std::strcmp(source, "cmn/FileTok") != 0) {
        AbortOnAssertion(source, line);
    }
}

// The built module made current and the quiet boxes installed, once.
inline void LoadResourcesAndBoxes() {
    static bool done = [] {
        std::string error;
        static std::unique_ptr<plat::ResourceModule> module =
            plat::LoadResourceModuleFile(ZENTOR_RES_DIR "/BrascaENU.res", &error);
        if (module == nullptr) {
            std::fprintf(stderr, "no resource module: %s\n", error.c_str());
            std::abort();
        }
        plat::SetCurrentResourceModule(module.get());
        static QuietBoxes boxes;
        plat::SetMessageBoxPolicy(&boxes);
        return true;
    }();
    (void)done;
}

// The module and boxes, the built stroke fonts and the attribute registry, once.
inline void LoadBoardEnvironment() {
    static bool done = [] {
        LoadResourcesAndBoxes();
        static FontFinder finder;
        static Morvel3FontMgr fonts;
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
        InitAttributeRegistry();
        return true;
    }();
    (void)done;
}

// The same, for targets that open damaged boards: the consistency checks such a board breaks
// on its way to being refused are no findings.
inline void LoadBoardEnvironmentForDamagedBoards() {
    static bool done = [] {
        LoadBoardEnvironment();
        SetAssertionCallback([](const char*, int32_t) {});
        return true;
    }();
    (void)done;
}

inline void Setup() {
    LoadResourcesAndBoxes();
    SetAssertionCallback(AbortOnAssertion);
}

// A private file of this process for the input.
inline std::string WriteInput(const char* name, const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        char pattern[] = "/tmp/sessionfuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp");
    }();
    const std::string path = folder + "/" + name;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}

}  // namespace sessionfuzz
