// The library engine's entry points, as the viewer programs import them from libCorvel.so:
// start-up with the calling viewer's resource module, shut-down, and the copy of a component
// with its pattern and symbols from one component library file to another.
#pragma once

#include "cmn/util/AString.h"

namespace plat {
class ResourceModule;
}

#define CORVEL_EXPORT __attribute__((visibility("default")))

// Non-zero when the engine is ready; every resource it asks for comes from the module.
CORVEL_EXPORT char CorvelInit(plat::ResourceModule* resourceModule);
// Safe after a failed or missing start-up.
CORVEL_EXPORT void CorvelExit();
// 0 when the component was copied or found equal, else the copy's error code.
CORVEL_EXPORT short CorvelCopyComponent(const AString& name, const AString& source,
                                        const AString& destination);
