// The board viewer: chooses the window system, starts the application, runs it and exits with
// a code that says how it went.
#include <memory>
#include <string>
#include <vector>

#include "Pcb/app/PcbApp.h"
#include "Pcb/events/PcbEventRecordMgr.h"
#include "programs/common/ProgramRun.h"

namespace {

// Printed to standard output by program::Run for --help or -h, wherever it stands on the line,
// before the other options are parsed. The long options and the exit codes listed here are carried
// out in ProgramRun.cpp and nothing compares the two, so a change there must be repeated here by
// hand.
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
    "                   the print setup (by default a PDF beside the design) and exit;\n"
    "                   it runs headless, display or not\n"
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

// The board application as the shared flow drives it.
class BrascaApplication : public program::Application {
public:
    explicit BrascaApplication(const std::string& settingsFolder) : app_(settingsFolder) {}

    Started Start(const std::vector<std::string>& arguments) override {
        // InitInstance answers nonzero for success, the reverse of an exit code. GetStartup is
        // read only after a failure, to keep a missing resource module (exit code 3) apart from
        // other failures (1).
        if (app_.InitInstance(arguments) != 0) {
            return Started::Ready;
        }
        return app_.GetStartup() == PcbApp::Startup::NoResourceModule ? Started::NoResourceModule
                                                                      : Started::Failed;
    }
    // Where a run ends before the message loop, the flow calls this through Ended and drops the
    // answer: the code passed in stays the exit code.
    int32_t Exit(int32_t code) override { return app_.ExitInstance(code); }
    // The backend may be a CommandScript wrapped around the real one. A nonzero answer turns into
    // exit code 1, unless bad script lines make it 2.
    int32_t Run(plat::Backend& backend) override { return app_.Run(backend); }
    bool DidPrint() const override { return app_.DidPrint(); }
    std::string PrintFailure() const override { return app_.GetPrintFailure(); }
    bool NamedDesignFailed() const override { return app_.NamedDesignFailed(); }
    // The flow keeps this pointer for the whole run without owning it, and accepts null: --play
    // then fails and the script never counts as busy.
    EventRecordMgr* Recorder() const override { return app_.GetEventRecorder(); }
    std::string AddonEndpoint() const override { return app_.GetAddonEndpoint(); }

private:
    PcbApp app_;
};

}  // namespace

int main(int argc, char** argv) {
    program::Description brasca;
    brasca.name = "brasca";
    brasca.usage = kUsage;
    // Posted when a headless script ends, if the main window allows the command then.
    brasca.exitCommand = 32790;
    // Without this, --serve would be refused as an unknown option.
    brasca.serves = true;
    brasca.makeApplication = [](const std::string& settingsFolder) {
        return std::make_unique<BrascaApplication>(settingsFolder);
    };
    return program::Run(brasca, argc, argv);
}
