// The application base of both viewers. For now it holds the user-interface resource module:
// finding and loading it at start-up, and freeing it last at exit.
#pragma once

#include <cstdint>
#include <memory>

namespace plat {
class ResourceModule;
}

class AApp {
public:
    AApp();
    virtual ~AApp();
    AApp(const AApp&) = delete;
    AApp& operator=(const AApp&) = delete;

    // Looks for the module in three places: the file named by the "<program>-RSCDLL" value of
    // the section in WIN.INI; <program><language>.res for the user's locale; <program>rsc.res.
    // The first that loads becomes the current resource module. False when none loads; the
    // current module is then unchanged.
    bool LoadResourceModule(const char* section, const char* programName);

    // Frees the resource module; derived applications call it last in their own exit.
    virtual int32_t ExitInstance();

    const plat::ResourceModule* GetResourceModule() const { return resourceModule_.get(); }

private:
    std::unique_ptr<plat::ResourceModule> resourceModule_;
};

// The text shown when no resource module loads (no resource text exists yet to say it).
inline constexpr const char* kResourceFileNotLoaded = "Resource File Not Loaded!";

// Shows that plain box with the program name as its caption.
void ShowResourceFileNotLoaded(const char* programName);
