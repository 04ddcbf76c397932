// How a viewer starts and stops the library engine. The viewer programs link the engine and
// install its entry points; a viewer run without them (by a test or a tool) runs without the
// engine, as a viewer does whose engine failed to start.
#pragma once

namespace plat {
class ResourceModule;
}

struct LibraryEngineEntries {
    char (*init)(plat::ResourceModule* resourceModule) = nullptr;
    void (*exit)() = nullptr;
};

void InstallLibraryEngine(const LibraryEngineEntries& entries);
// Non-zero when the engine is ready.
char StartLibraryEngine(plat::ResourceModule* resourceModule);
// Safe after a failed or missing start-up.
void StopLibraryEngine();
