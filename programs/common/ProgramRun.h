// The command-line flow both viewers share: options, the window system, start-up, the headless
// print, the command script or recorded session, and an exit code that says how it went. Each
// program passes in its name, its usage text and its application.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EventRecordMgr;

namespace plat {
class Backend;
}

namespace program {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoResources = 3;

// What the flow asks of a viewer's application.
class Application {
public:
    enum class Started { Ready, NoResourceModule, Failed };

    virtual ~Application() = default;
    // The arguments without the program's name and without the options the flow took.
    virtual Started Start(const std::vector<std::string>& arguments) = 0;
    // Shut-down; answers the program's exit code.
    virtual int32_t Exit(int32_t code) = 0;
    virtual int32_t Run(plat::Backend& backend) = 0;
    // Whether the print asked for on the command line was carried out, and why not.
    virtual bool DidPrint() const = 0;
    virtual std::string PrintFailure() const = 0;
    // The command line named a design that did not open.
    virtual bool NamedDesignFailed() const = 0;
    virtual EventRecordMgr* Recorder() const = 0;
    // A start-up that did the program's whole work (a batch conversion) ends with this code.
    virtual std::optional<int> EndedAtStart() const { return std::nullopt; }
    // The add-on channel's socket of a serving program; empty while it does not run.
    virtual std::string AddonEndpoint() const { return std::string(); }
};

struct Description {
    // The name that begins every message on standard error ("brasca").
    std::string name;
    std::string usage;
    // The command that ends the program as the user's Exit does.
    uint32_t exitCommand = 0;
    // Whether the program knows --serve.
    bool serves = false;
    // Whether -a is a batch conversion (the whole run, with nobody there to answer), not only
    // a start with the window minimised.
    bool convertsInBatch = false;
    // Makes the application over its settings folder.
    std::function<std::unique_ptr<Application>(const std::string& settingsFolder)> makeApplication;
};

// The settings live in the user's configuration folder, made private to the user.
std::string SettingsFolder();

int Run(const Description& program, int argc, char** argv);

}  // namespace program
