// The library engine's entry points and the process-wide objects they make and free: the
// engine's own environment, configuration manager and current design, separate from those of
// the viewer that loads it.
#include "Corvel/Corvel.h"

#include <dlfcn.h>

#include <memory>
#include <new>
#include <set>

#include "Corvel/CopyComponentProcess.h"
#include "Pcb/objects/OpenComponentLibraries.h"
#include "Sch/nets/SchNetMgrHooks.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SymbolLibraryKind.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Design.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/AssertionCallback.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/Environment.h"
#include "cmn/text/FontData.h"
#include "cmn/text/FontFndr.h"
#include "gen/GenFile.h"
#include "cmp/CmpDsgn.h"
#include "gen/Assert.h"
#include "platform/resources/ResourceModule.h"

namespace {

constexpr const char* kRequiredFont = "QUALITY";

// The engine's module handle, taken when the library is loaded.
void* moduleHandle = nullptr;

__attribute__((constructor)) void AttachToProcess() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&AttachToProcess), &info) != 0) {
        moduleHandle = info.dli_fbase;
    }
}

// The managers the engine's design asks of its shell: a net class manager for the design the
// engine makes; the rest answer as the shared defaults do.
class EngineDesignHooks : public DesignHooks {
public:
    NetClassMgr* CreateNetClassMgr(Design*, uint32_t) override {
        auto* mgr = new (std::nothrow) NetClassMgr();
        if (mgr != nullptr) {
            made_.insert(mgr);
        }
        return mgr;
    }
    void DeleteNetClassMgr(NetClassMgr* mgr) override {
        if (made_.erase(mgr) != 0) {
            delete mgr;
        }
    }

private:
    std::set<NetClassMgr*> made_;
};

EngineDesignHooks designHooks;

// The schematic objects the engine reads and compares ask the component design's netlist
// manager, not the default that answers as if there were none.
std::unique_ptr<SchNetMgrHooks> netlistHooks;

// The required stroke font where the environment's font check looks for it (the environment's
// folder, then the program's fonts), without the check's message: the engine shows none and
// only answers that it did not start.
bool HasRequiredFont(const Environment& environment) {
    FontFinder finder(nullptr);
    finder.SetFontFolder(environment.GetFolder().c_str());
    for (const int32_t where : {0, 1}) {
        char path[GenFile::kMaxPath];
        if (finder.MakeFontPath(path, sizeof path, kRequiredFont, where) > 0 &&
            !ResolveFontFile(path).empty()) {
            return true;
        }
    }
    return false;
}

bool MakeEnvironment() {
    ZASSERT(TheEnvironment == nullptr);
    delete TheEnvironment;
    TheEnvironment = new (std::nothrow) Environment();
    ZASSERT(TheEnvironment != nullptr);
    return TheEnvironment != nullptr && HasRequiredFont(*TheEnvironment) &&
           TheEnvironment->InitFonts();
}

bool MakeConfigMgr() {
    ZASSERT(GetConfigMgr() == nullptr);
    delete GetConfigMgr();
    auto* config = new (std::nothrow) ConfigMgr();
    SetConfigMgr(config);
    return config != nullptr && config->InitTables();
}

bool MakeDesign() {
    ZASSERT(CurrentDesign == nullptr);
    delete CurrentDesign;
    CurrentDesign = nullptr;
    auto* design = new (std::nothrow) CmpDesign();
    if (design == nullptr) {
        return false;
    }
    CurrentDesign = design;
    return design->InitDefaults();
}

}  // namespace

char CorvelInit(plat::ResourceModule* resourceModule) {
    plat::SetCurrentResourceModule(resourceModule);
    SetAssertionCallback(AssertionCallback);
    SetDesignHooks(&designHooks);
    RegisterPatternLibraryKind();
    RegisterSymbolLibraryKind();
    if (!MakeEnvironment() || !MakeConfigMgr()) {
        return 0;
    }
    const bool ready = MakeDesign();
    if (ready) {
        InitAttributeRegistry();
        netlistHooks = std::make_unique<SchNetMgrHooks>(
            static_cast<CmpDesign*>(CurrentDesign)->GetSchNetMgr());
        SetSchNetlistHooks(netlistHooks.get());
    }
    return ready ? 1 : 0;
}

void CorvelExit() {
    if (netlistHooks != nullptr) {
        SetSchNetlistHooks(nullptr);
        netlistHooks.reset();
    }
    delete TheEnvironment;
    TheEnvironment = nullptr;
    ConfigMgr* config = GetConfigMgr();
    SetConfigMgr(nullptr);
    delete config;
    Design* design = CurrentDesign;
    CurrentDesign = nullptr;
    delete design;
    ClearAttributeRegistry();
}

short CorvelCopyComponent(const AString& name, const AString& source,
                          const AString& destination) {
    ZASSERT(!name.empty());
    ZASSERT(name.size() < 32);
    ZASSERT(!destination.empty());
    ZASSERT(!source.empty());
    auto process = std::make_unique<CopyComponentProcess>();
    const short code = process->Run(name, source, destination) ? 0 : process->GetError();
    process.reset();
    return code;
}
