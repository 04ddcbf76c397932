// The board viewer: chooses the window system, starts the application, runs it and exits with
// a code that says how it went.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/app/PcbApp.h"
#include "Pcb/events/PcbEventRecordMgr.h"
#include "programs/brasca/CommandScript.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/QuitSignals.h"
#include "platform/framework/UnansweredDialogs.h"
#include "platform/qt/ChooseBackend.h"
#include "platform/system/ConfigPaths.h"

namespace {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoResources = 3;

constexpr const char* kUsage =
    "Usage: brasca [--headless] [--serve] [--commands FILE] [--play FILE] [-p [-c ITEMS]]\n"
    "              [-i] [DESIGN.pcb]\n"
    "\n"
    "Opens a board design for viewing. With a display it opens a window; without one\n"
    "(or with --headless) it runs without a window and takes its commands from\n"
    "standard input or the --commands file, one command id per line, and exits at\n"
    "their end.\n"
    "\n"
    "  --headless       run without a window even when a display is there\n"
    "  --serve          run without a window for other programs (add-ons, cross-probing):\n"
    "                   after the --commands file the program stays up until SIGINT or\n"
    "                   SIGTERM, and prints \"add-on endpoint: PATH\" once it listens\n"
    "  --commands FILE  run the command ids in FILE after start-up (\"-\": standard input)\n"
    "  --play FILE      play a recorded session or run a macro file after start-up;\n"
    "                   headless, the program exits when it has ended\n"
    "  -p               print the design named on the command line to the printer of\n"
    "                   the print setup (by default a PDF beside the design); headless,\n"
    "                   the program exits when it has printed\n"
    "  -c ITEMS         the print items to print with -p: ALL, MARKED (the default) or\n"
    "                   item names separated by commas\n"
    "  -i               start with the window minimised (also -a and -b)\n"
    "  --help           show this text\n"
    "\n"
    "Headless, a dialog takes its default button and a file dialog the name it\n"
    "proposes; a command whose dialog has no such answer is not carried out.\n"
    "\n"
    "Exit codes: 0 success, 1 start-up, open or print failed or a command not carried\n"
    "out, 2 bad command line or command ids, 3 no resource module found.\n";

// The settings live in the user's configuration folder, made private to the user.
std::string SettingsFolder() {
    const std::string folder = plat::SuiteConfigFolder();
    if (!folder.empty()) {
        ::mkdir(plat::UserConfigFolder().c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
    }
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return kExitOk;
        }
    }
    const std::vector<std::string> given(argv + 1, argv + argc);
    const bool serve = std::find(given.begin(), given.end(), "--serve") != given.end();
    const bool headless =
        serve || plat::PickBackend(given, [](const char* name) { return std::getenv(name); }) ==
                     plat::BackendKind::Headless;
    std::unique_ptr<plat::Backend> backend;
    if (serve) {
        auto serving = std::make_unique<plat::HeadlessBackend>();
        // Other programs come when they come.
        serving->SetDescriptorWait(-1);
        backend = std::move(serving);
    } else {
        backend = plat::ChooseBackend(argc, argv);
    }

    std::vector<std::string> arguments;
    std::string commandsPath;
    std::string playPath;
    bool print = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--serve" || argument == "--headless") {
            continue;
        }
        if (argument == "--commands") {
            if (i + 1 >= argc) {
                std::fputs("brasca: --commands needs a file\n", stderr);
                return kExitUsage;
            }
            commandsPath = argv[++i];
            continue;
        }
        if (argument == "--play") {
            if (i + 1 >= argc) {
                std::fputs("brasca: --play needs a file\n", stderr);
                return kExitUsage;
            }
            playPath = argv[++i];
            continue;
        }
        if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
            std::fprintf(stderr, "brasca: unknown option %s (see --help)\n", argument.c_str());
            return kExitUsage;
        }
        if (argument == "-p" || argument == "/p" || argument == "-P" || argument == "/P") {
            print = true;
        }
        arguments.push_back(argument);
    }

    std::FILE* commands = nullptr;
    if (commandsPath == "-") {
        commands = stdin;
    } else if (!commandsPath.empty()) {
        commands = std::fopen(commandsPath.c_str(), "r");
        if (commands == nullptr) {
            std::fprintf(stderr, "brasca: cannot read %s\n", commandsPath.c_str());
            return kExitUsage;
        }
    } else if (headless && !serve && !print && playPath.empty()) {
        commands = stdin;
    }

    PcbApp app(SettingsFolder());
    if (app.InitInstance(arguments) == 0) {
        const int code = app.GetStartup() == PcbApp::Startup::NoResourceModule ? kExitNoResources
                                                                                : kExitFailed;
        app.ExitInstance(code);
        if (commands != nullptr && commands != stdin) {
            std::fclose(commands);
        }
        return code;
    }
    // Ctrl+C and a polite kill end the program as Exit would, its sockets removed.
    plat::QuitOnSignals(plat::TheMessageQueue());
    if (serve) {
        const std::string endpoint = app.GetAddonEndpoint();
        if (endpoint.empty()) {
            std::fputs("brasca: nothing to serve: the add-on channel did not start\n", stderr);
            app.ExitInstance(kExitFailed);
            return kExitFailed;
        }
        std::printf("add-on endpoint: %s\n", endpoint.c_str());
        std::fflush(stdout);
    }
    if (headless && print) {
        // Nobody waits at a headless print: it ends when the print is done.
        const int code = app.DidPrint() ? kExitOk : kExitFailed;
        if (code != kExitOk) {
            const std::string& reason = app.GetPrintFailure();
            std::fprintf(stderr, "brasca: nothing was printed: %s\n",
                         reason.empty() ? "the print did not run" : reason.c_str());
        }
        app.ExitInstance(code);
        return code;
    }
    if (headless && app.NamedDesignFailed()) {
        // The reason was told as the open failed; the commands meant for it are not run.
        app.ExitInstance(kExitFailed);
        if (commands != nullptr && commands != stdin) {
            std::fclose(commands);
        }
        return kExitFailed;
    }
    PcbEventRecordMgr* recorder = app.GetEventRecorder();
    if (!playPath.empty() && (recorder == nullptr || !recorder->PlayFile(playPath))) {
        app.ExitInstance(kExitFailed);
        if (commands != nullptr && commands != stdin) {
            std::fclose(commands);
        }
        return kExitFailed;
    }
    // A command whose dialog nobody could answer was not carried out: the run did not succeed.
    const auto outcome = [](int32_t loop) {
        return loop == 0 && plat::UnansweredDialogCount() == 0 ? kExitOk : kExitFailed;
    };
    if (commands == nullptr && !(headless && !playPath.empty())) {
        return outcome(app.Run(*backend));
    }
    CommandScript script(*backend, commands, headless && !serve);
    // A session plays on the queue's clock; the commands and the end of a headless run wait.
    script.SetBusyQuery([recorder] { return recorder != nullptr && !recorder->IsIdle(); });
    const int32_t loop = app.Run(script);
    if (script.ErrorCount() > 0) {
        return kExitUsage;
    }
    return outcome(loop);
}
