// The schematic viewer: chooses the window system, starts the application, runs it and exits
// with a code that says how it went.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Sch/app/SchApp.h"
#include "Sch/events/SchEventRecordMgr.h"
#include "cmn/shell/ACommandLineInfo.h"
#include "platform/framework/CommandLineInfo.h"
#include "programs/common/ProgramRun.h"

namespace {

// Shown by program::Run, which looks for --help before it parses anything else. WrongFiles lets
// such a line through for that reason.
constexpr const char* kUsage =
    "Usage: selvane [--headless] [--serve] [--commands FILE] [--play FILE] [-p [-c SHEETS]]\n"
    "               [-i | -b] [-a IN OUT] [DESIGN.sch]\n"
    "\n"
    "Opens a schematic design for viewing. With a display it opens a window; without one\n"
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
    "  -p               print the flagged sheets of the design named on the command line,\n"
    "                   each fitted to a page, to the printer of the print setup (by\n"
    "                   default one PDF beside the design) and exit; it runs headless,\n"
    "                   display or not\n"
    "  -c SHEETS        the sheets to print with -p: ALL, MARKED (the default) or sheet\n"
    "                   names separated by commas\n"
    "  -i, -b           start with the window minimised\n"
    "  -a IN OUT        convert the design IN to the text design file OUT and exit; it\n"
    "                   runs headless, display or not\n"
    "  --help           show this text\n"
    "\n"
    "Headless, a dialog takes its default button and a file dialog the name it\n"
    "proposes; a command whose dialog has no such answer is not carried out.\n"
    "\n"
    "Exit codes: 0 success, 1 start-up, open, print or conversion failed or a command\n"
    "not carried out, 2 bad command line or command ids, 3 no resource module found.\n";

// The schematic application as the shared flow drives it.
class SelvaneApplication : public program::Application {
public:
    explicit SelvaneApplication(const std::string& settingsFolder) : app_(settingsFolder) {}

    Started Start(const std::vector<std::string>& arguments) override {
        // Nonzero means the application is up, and with -a also that EndedAtStart can be asked.
        // Only after a zero does GetStartup decide between exit codes 3 and 1.
        if (app_.InitInstance(arguments) != 0) {
            return Started::Ready;
        }
        return app_.GetStartup() == SchApp::Startup::NoResourceModule ? Started::NoResourceModule
                                                                      : Started::Failed;
    }
    // Reached directly from the flow's Ended after a conversion, a headless print or a failed
    // start, since none of these enters Run.
    int32_t Exit(int32_t code) override { return app_.ExitInstance(code); }
    int32_t Run(plat::Backend& backend) override { return app_.Run(backend); }
    // Asked only in a headless run with -p. False gives exit code 1, and PrintFailure then
    // supplies the reason; an empty reason is replaced by a general one.
    bool DidPrint() const override { return app_.DidPrint(); }
    std::string PrintFailure() const override { return app_.GetPrintFailure(); }
    // Ends a headless run before its commands are read. With a window the flow does not ask, and
    // the viewer stays open.
    bool NamedDesignFailed() const override { return app_.NamedDesignFailed(); }
    EventRecordMgr* Recorder() const override { return app_.GetEventRecorder(); }
    // Asked once, after Start, when --serve is given. An empty answer ends the run with exit code
    // 1.
    std::string AddonEndpoint() const override { return app_.GetAddonEndpoint(); }
    // The batch conversion is the whole run.
    std::optional<int> EndedAtStart() const override {
        // No value tells the flow to carry on with serving, printing or the message loop; a value
        // ends the run there, with the application shut down through Exit.
        if (!app_.WasBatchRequested()) {
            return std::nullopt;
        }
        // Success here is not final: the flow turns 0 into 1 when FailedResultCount is above zero,
        // as when the design was not read whole.
        return app_.DidConvert() ? program::kExitOk : program::kExitFailed;
    }

private:
    SchApp app_;
};

// What is wrong with the files the command line names (a conversion without both of its
// files, more than one design), or empty. The flow's own options are left to it.
std::string WrongFiles(int argc, char** argv) {
    // Collects what the application's own parser would see, without the long options and their
    // values, so that the check below judges the same words.
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // Help wins over wrong files, wherever it stands: "a.sch b.sch --help" shows the usage
        // text and exits with 0.
        if (argument == "--help" || argument == "-h") {
            return {};
        }
        if (argument == "--commands" || argument == "--play") {
            // Skips the option's value too. In "--play demo board.sch" only board.sch is kept;
            // otherwise demo would be taken for a second design. A missing value is left for
            // ParseOptions to report.
            ++i;
        } else if (argument.rfind("--", 0) != 0) {
            rest.push_back(argument);
        }
    }
    ACommandLineInfo line;
    plat::ParseCommandLine(line, rest);
    // One empty name is enough to refuse the line. This test comes before the count of extra
    // files, so a line with both mistakes is told about the conversion first.
    if ((line.m_bBatchA != 0 || line.m_bBatchB != 0) &&
        (line.m_strBatch1.empty() || line.m_strBatch2.empty())) {
        return "-a needs the design IN and the text design file OUT";
    }
    if (line.extraValues > 0) {
        return "one design at a time: more than one file is named";
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before program::Run, so a wrong line exits with 2 before a window system is chosen, the
    // settings folder is made or the application exists.
    if (const std::string wrong = WrongFiles(argc, argv); !wrong.empty()) {
        std::fprintf(stderr, "selvane: %s (see --help)\n", wrong.c_str());
        return program::kExitUsage;
    }
    program::Description selvane;
    selvane.name = "selvane";
    selvane.usage = kUsage;
    selvane.exitCommand = SchApp::kCommandExit;
    selvane.serves = true;
    // Makes IsBatchRun count -a as a batch run, which gets the headless backend even with a
    // display. It belongs together with EndedAtStart, which ends that run once Start has returned.
    selvane.convertsInBatch = true;
    // Called once, after the options are parsed and the command stream is open, so a bad option
    // never constructs a SchApp.
    selvane.makeApplication = [](const std::string& settingsFolder) {
        return std::make_unique<SelvaneApplication>(settingsFolder);
    };
    return program::Run(selvane, argc, argv);
}
