// What the targets that open whole boards share: the board viewer's resources and quiet
// message boxes, the stroke fonts and the attribute registry a board is read with, and silent
// consistency checks, which a damaged board may break on its way to being refused.
#pragma once

#include <cstdint>

#include "cmn/attributes/AttrReg.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "fuzz/SessionSupport.h"
#include "gen/Assert.h"

namespace boardfuzz {

inline void Silent(const char*, int32_t) {}

inline void SetUpOnce() {
    static const bool done = [] {
        sessionfuzz::LoadResourcesAndBoxes();
        static FontFinder finder;
        static Morvel3FontMgr fonts;
        finder.SetFontFolder(ZENTOR_RES_DIR "/fonts");
        SetEnvFontFinder(&finder);
        SetEnvStrokeFontMgr(&fonts);
        InitAttributeRegistry();
        SetAssertionCallback(Silent);
        return true;
    }();
    (void)done;
}

}  // namespace boardfuzz
