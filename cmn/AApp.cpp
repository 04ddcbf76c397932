// Resource module search of the application base.
#include "cmn/AApp.h"

#include <cstdio>
#include <string>

#include "gen/Assert.h"
#include "platform/framework/MessageBox.h"
#include "platform/resources/ResourceModule.h"
#include "platform/resources/ResourceText.h"
#include "platform/system/ConfigPaths.h"
#include "platform/system/UserLocale.h"

namespace {

// Finds the user-interface resource module, owns it and makes it the platform's current one.
// LoadResourceModule passes candidate names to TryLoad until one loads; ExitInstance and the
// destructor withdraw the module from the platform before it is freed. The platform gets just a
// raw pointer, so this order must be kept.
constexpr size_t kMaxModuleName = 259;

std::unique_ptr<plat::ResourceModule> TryLoad(const std::string& name) {
    std::string error;
    auto module = plat::LoadResourceModuleByName(name, &error);
    if (module == nullptr && !error.empty()) {
        // A module that is there but broken is worth a line: the search silently goes on.
        std::fprintf(stderr, "resource module %s\n", error.c_str());
    }
    return module;
}

}  // namespace

AApp::AApp() = default;

// The member is freed after this body, so the platform's pointer is cleared first. A module that
// someone else has since made current is left in place.
AApp::~AApp() {
    if (resourceModule_ != nullptr && plat::CurrentResourceModule() == resourceModule_.get()) {
        plat::SetCurrentResourceModule(nullptr);
    }
}

bool AApp::LoadResourceModule(const char* section, const char* programName) {
    if (section == nullptr || programName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const std::string program = programName;
    std::unique_ptr<plat::ResourceModule> module;
    if (auto named = plat::ReadWinIniString(section, program + "-RSCDLL")) {
        if (named->size() > kMaxModuleName) {
            named->resize(kMaxModuleName);
        }
        // An empty entry is passed over, and a named module that fails to load does not end the
        // search.
        if (!named->empty()) {
            module = TryLoad(*named);
        }
    }
    if (module == nullptr) {
        const std::string language = plat::UserLanguageAbbreviation();
        if (!language.empty()) {
            module = TryLoad(program + language + ".res");
        }
    }
    if (module == nullptr) {
        module = TryLoad(program + "rsc.res");
    }
    if (module == nullptr) {
        return false;
    }
    ZASSERT(module != nullptr);
    // Ownership moves first; the pointer handed to the platform must come from the member, as
    // module is empty after the move.
    resourceModule_ = std::move(module);
    plat::SetCurrentResourceModule(resourceModule_.get());
    return true;
}

// The reset leaves the member null, so a second call, or the destructor later, finds nothing to
// do.
int32_t AApp::ExitInstance() {
    if (resourceModule_ != nullptr) {
        if (plat::CurrentResourceModule() == resourceModule_.get()) {
            plat::SetCurrentResourceModule(nullptr);
        }
        resourceModule_.reset();
    }
    return 0;
}

void ShowResourceFileNotLoaded(const char* programName) {
    plat::MessageBoxRequest request;
    request.caption = programName != nullptr ? programName : "";
    request.text = kResourceFileNotLoaded;
    request.buttons = plat::MessageButtons::Ok;
    request.icon = plat::MessageIcon::Error;
    plat::ShowMessageBox(request);
}
