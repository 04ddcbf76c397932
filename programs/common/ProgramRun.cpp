// The viewers' shared command-line flow.
#include "programs/common/ProgramRun.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Corvel/Corvel.h"
#include "cmn/events/EventRecordMgr.h"
#include "cmn/shell/ACommandLineInfo.h"
#include "cmn/shell/LibraryEngineHooks.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/QuitSignals.h"
#include "platform/framework/FailedResults.h"
#include "platform/framework/UnansweredDialogs.h"
#include "platform/qt/ChooseBackend.h"
#include "platform/system/ConfigPaths.h"
#include "programs/common/CommandScript.h"

namespace program {

namespace {

// The options the flow takes for itself; what is left goes to the application.
struct Options {
    std::vector<std::string> arguments;
    std::string commandsPath;
    std::string playPath;
    bool print = false;
};

// Parses the options; an exit code when the command line is wrong.
std::optional<int> ParseOptions(const Description& program, int argc, char** argv,
                                Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((program.serves && argument == "--serve") || argument == "--headless") {
            continue;
        }
        if (argument == "--commands" || argument == "--play") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s: %s needs a file\n", program.name.c_str(),
                             argument.c_str());
                return kExitUsage;
            }
            (argument == "--commands" ? options.commandsPath : options.playPath) = argv[++i];
            continue;
        }
        if (argument.size() > 2 && argument.compare(0, 2, "--") == 0) {
            std::fprintf(stderr, "%s: unknown option %s (see --help)\n", program.name.c_str(),
                         argument.c_str());
            return kExitUsage;
        }
        if (argument == "-p" || argument == "/p" || argument == "-P" || argument == "/P") {
            options.print = true;
        }
        options.arguments.push_back(argument);
    }
    return std::nullopt;
}

// A print or a batch conversion asked for on the command line: nobody waits at it to answer a
// box or to close a window, display or not. Asked before the window system is chosen.
bool IsBatchRun(const Description& program, int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--commands" || argument == "--play") {
            ++i;
        } else if (argument.compare(0, 2, "--") != 0) {
            arguments.push_back(argument);
        }
    }
    ACommandLineInfo line;
    plat::ParseCommandLine(line, arguments);
    return line.m_bPrint != 0 || (program.convertsInBatch && line.m_bBatchA != 0);
}

// Ends a run whose command stream was opened but never read.
int Ended(Application& app, int code, std::FILE* commands) {
    app.Exit(code);
    if (commands != nullptr && commands != stdin) {
        std::fclose(commands);
    }
    return code;
}

}  // namespace

std::string SettingsFolder() {
    const std::string folder = plat::SuiteConfigFolder();
    if (!folder.empty()) {
        ::mkdir(plat::UserConfigFolder().c_str(), 0700);
        ::mkdir(folder.c_str(), 0700);
    }
    return folder;
}

int Run(const Description& program, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(program.usage.c_str(), stdout);
            return kExitOk;
        }
    }
    const std::vector<std::string> given(argv + 1, argv + argc);
    const bool serve =
        program.serves && std::find(given.begin(), given.end(), "--serve") != given.end();
    // A batch run takes the headless answers and shows no window even with a display.
    const bool batch = IsBatchRun(program, argc, argv);
    const bool headless =
        serve || batch ||
        plat::PickBackend(given, [](const char* name) { return std::getenv(name); }) ==
            plat::BackendKind::Headless;
    std::unique_ptr<plat::Backend> backend;
    if (serve) {
        auto serving = std::make_unique<plat::HeadlessBackend>();
        // Other programs come when they come.
        serving->SetDescriptorWait(-1);
        backend = std::move(serving);
    } else if (batch) {
        backend = std::make_unique<plat::HeadlessBackend>();
    } else {
        backend = plat::ChooseBackend(argc, argv);
    }
    if (auto* windowless = dynamic_cast<plat::HeadlessBackend*>(backend.get())) {
        windowless->SetWindowsUnseen();
    }

    Options options;
    if (const std::optional<int> wrong = ParseOptions(program, argc, argv, options)) {
        return *wrong;
    }
    std::FILE* commands = nullptr;
    if (options.commandsPath == "-") {
        commands = stdin;
    } else if (!options.commandsPath.empty()) {
        commands = std::fopen(options.commandsPath.c_str(), "r");
        if (commands == nullptr) {
            std::fprintf(stderr, "%s: cannot read %s\n", program.name.c_str(),
                         options.commandsPath.c_str());
            return kExitUsage;
        }
    } else if (headless && !serve && !options.print && options.playPath.empty()) {
        commands = stdin;
    }

    // The viewer starts and stops the library engine with itself.
    InstallLibraryEngine({CorvelInit, CorvelExit});
    const std::unique_ptr<Application> app = program.makeApplication(SettingsFolder());
    // Ctrl+C and a polite kill end the program as Exit would, its sockets removed; from the
    // start on, so that a long open of the design named on the command line ends too.
    plat::QuitOnSignals(plat::TheMessageQueue());
    const Application::Started started = app->Start(options.arguments);
    if (started != Application::Started::Ready) {
        return Ended(*app,
                     started == Application::Started::NoResourceModule ? kExitNoResources
                                                                        : kExitFailed,
                     commands);
    }
    // A design opened without all of its file was not read whole: the run did not succeed,
    // whatever it went on to do with what it read.
    const auto unlessHalfRead = [](int code) {
        return code == kExitOk && plat::FailedResultCount() > 0 ? kExitFailed : code;
    };
    if (const std::optional<int> code = app->EndedAtStart()) {
        return Ended(*app, unlessHalfRead(*code), commands);
    }
    if (serve) {
        const std::string endpoint = app->AddonEndpoint();
        if (endpoint.empty()) {
            std::fprintf(stderr, "%s: nothing to serve: the add-on channel did not start\n",
                         program.name.c_str());
            return Ended(*app, kExitFailed, commands);
        }
        std::printf("add-on endpoint: %s\n", endpoint.c_str());
        std::fflush(stdout);
    }
    if (headless && options.print) {
        // Nobody waits at a headless print: it ends when the print is done.
        const int code = unlessHalfRead(app->DidPrint() ? kExitOk : kExitFailed);
        if (!app->DidPrint()) {
            const std::string reason = app->PrintFailure();
            std::fprintf(stderr, "%s: nothing was printed: %s\n", program.name.c_str(),
                         reason.empty() ? "the print did not run" : reason.c_str());
        }
        return Ended(*app, code, commands);
    }
    if (headless && app->NamedDesignFailed()) {
        // The reason was told as the open failed; the commands meant for it are not run.
        return Ended(*app, kExitFailed, commands);
    }
    EventRecordMgr* recorder = app->Recorder();
    if (!options.playPath.empty() &&
        (recorder == nullptr || !recorder->PlayFile(options.playPath))) {
        return Ended(*app, kExitFailed, commands);
    }
    // A command whose dialog nobody could answer was not carried out, a design opened without
    // all of its file: the run did not succeed.
    const auto outcome = [](int32_t loop) {
        return loop == 0 && plat::UnansweredDialogCount() == 0 && plat::FailedResultCount() == 0
                   ? kExitOk
                   : kExitFailed;
    };
    if (commands == nullptr && !(headless && !options.playPath.empty())) {
        return outcome(app->Run(*backend));
    }
    CommandScript script(*backend, commands, headless && !serve, program.name,
                         program.exitCommand);
    if (serve) {
        // Serving others goes on while the next command line is awaited.
        script.WatchInput();
    }
    // A session plays on the queue's clock; the commands and the end of a headless run wait.
    script.SetBusyQuery([recorder] { return recorder != nullptr && !recorder->IsIdle(); });
    const int32_t loop = app->Run(script);
    if (script.ErrorCount() > 0) {
        return kExitUsage;
    }
    return outcome(loop);
}

}  // namespace program
