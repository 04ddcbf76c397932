// The library engine's entry points as the viewer program installed them.
#include "cmn/shell/LibraryEngineHooks.h"

namespace {

LibraryEngineEntries& Installed() {
    static LibraryEngineEntries entries;
    return entries;
}

}  // namespace

void InstallLibraryEngine(const LibraryEngineEntries& entries) {
    Installed() = entries;
}

char StartLibraryEngine(plat::ResourceModule* resourceModule) {
    return Installed().init != nullptr ? Installed().init(resourceModule) : 0;
}

void StopLibraryEngine() {
    if (Installed().exit != nullptr) {
        Installed().exit();
    }
}
