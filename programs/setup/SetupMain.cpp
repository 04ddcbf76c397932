// The setup launcher: installs the Setup.deb that lies in its own folder, checked against the
// digest it was built with, through the system's package manager.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/system/ProgramPath.h"
#include "setup/SetupLauncher.h"

namespace {

constexpr const char* kUsage =
    "Usage: setup [--dry-run] [--yes]\n"
    "\n"
    "Installs the viewers from the Setup.deb beside this program, as root (sudo ./setup).\n"
    "The package is checked against the digest this program was made with, and the\n"
    "system must be Debian 12 or later (or based on it) of the package's architecture.\n"
    "apt-get installs the package with what it needs; without apt-get, dpkg installs it\n"
    "when everything it needs is installed already.\n"
    "\n"
    "  --dry-run  print each check and the installer's arguments, install nothing\n"
    "  --yes      let apt-get answer its questions with yes\n"
    "  --help     show this text\n"
    "\n"
    "Exit codes: 0 installed (or checked, with --dry-run), 1 the package is missing,\n"
    "not a file, not the one this program was made for or unreadable, 2 the system\n"
    "is not supported, 3 what the package needs is missing and apt-get is not there,\n"
    "4 not run as root, 5 the installer failed, 6 a bad command line.\n";

int SetupLauncherMain(int argc, char** argv) {
    SetupOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return kSetupInstalled;
        }
        if (std::strcmp(argv[i], "--dry-run") == 0) {
            options.dryRun = true;
        } else if (std::strcmp(argv[i], "--yes") == 0) {
            options.yes = true;
        } else {
            std::fprintf(stderr, "setup: unknown argument %s (see --help)\n", argv[i]);
            return kSetupBadCommandLine;
        }
    }
    SetupSystem system;
    // The kernel's name of this program, whatever the current folder or the link it was
    // started through.
    system.programPath = plat::ProgramFilePath();
    system.isRoot = ::geteuid() == 0;
    system.package = {ZENTOR_SETUP_PACKAGE_SHA256, ZENTOR_SETUP_PACKAGE_SIZE};
    return LaunchSetupPackage(plat::ProgramFolder(), options, system);
}

}  // namespace

int main(int argc, char** argv) { return SetupLauncherMain(argc, argv); }
