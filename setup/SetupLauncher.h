// The setup launcher: finds the system's installer, makes sure the viewers' runtime is there
// and installs the setup package that lies beside the launcher, after checking it against
// the digest the launcher was built with.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "setup/PackageCopy.h"
#include "setup/SetupFields.h"

// Exit codes of the launcher.
enum SetupExit {
    kSetupInstalled = 0,
    kSetupBadPackage = 1,         // missing, not a file, not the one built for, unreadable
    kSetupUnsupportedSystem = 2,  // not Debian 12 or later, or another architecture
    kSetupMissingRuntime = 3,     // no usable installer for what the package needs
    kSetupNeedsRoot = 4,
    kSetupInstallFailed = 5,
    kSetupBadCommandLine = 6,
};

struct SetupOptions {
    bool dryRun = false;  // print the checks and the installer's arguments, install nothing
    bool yes = false;     // let the installer answer its questions with yes
};

// Where the launcher finds the system's parts. The program fills in the real ones; tests name
// their own folder, installer stubs and os-release file.
struct SetupSystem {
    std::string programPath;  // the running launcher, as the kernel names it
    bool isRoot = false;
    std::string installerPath = "/usr/bin/apt-get";
    std::string dpkgPath = "/usr/bin/dpkg";
    std::string dpkgQueryPath = "/usr/bin/dpkg-query";
    std::string dpkgDebPath = "/usr/bin/dpkg-deb";
    std::string osReleasePath = "/etc/os-release";
    // Where the verified copy's folder is made: a folder only its owner can rename in.
    std::string temporaryBase = "/tmp";
    // The owner the programs the launcher runs must have (root).
    unsigned trustedOwner = 0;
    PackageIdentity package;  // built into the launcher with the package
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
};

// The name of the package file in the launcher's folder.
constexpr const char* kSetupPackageName = "Setup.deb";

// Installs the package of the folder; the exit code says how it went.
int LaunchSetupPackage(const std::string& folder, const SetupOptions& options,
                       const SetupSystem& system);

// True when the package manager is a program the launcher can trust to run as root.
bool IsInstallerRegistered(const SetupSystem& system);

// The package manager's argument vector that installs the package; empty when there is no
// usable package manager.
std::vector<std::string> GetInstallerCommand(const SetupSystem& system,
                                             const std::string& packagePath,
                                             const SetupOptions& options);

// Without the package manager, dpkg installs the package only when everything it depends on
// is installed already.
struct RuntimeCheck {
    std::vector<std::string> command;  // dpkg's argument vector, empty when it cannot install
    std::vector<std::string> missing;  // the dependencies that are not installed
    std::string problem;               // why there is no command, when none is missing
};
RuntimeCheck InstallInstallerRuntime(const SetupSystem& system, const DependencyList& depends,
                                     const std::string& packagePath);

// Starts the program with the argument vector (no shell) and waits for it: its exit status,
// or -1 when it could not start or did not exit normally, with the reason in failure.
int RunProgram(const std::vector<std::string>& arguments, std::string& failure);

// Whether the system can take a package of the architecture: Debian 12 or later, or a system
// based on it, on that architecture (any for "all").
struct PlatformKind {
    bool supported = false;
    std::string description;  // "ID debian, VERSION_ID 12, architecture amd64"
    std::string reason;       // why it is not supported
};
PlatformKind GetWindowsKind(const SetupSystem& system, const std::string& packageArchitecture);

// The folder with one trailing slash, unchanged when empty or already ending in one.
std::string AddTrailingBackslash(const std::string& folder);

// Writes the message to the error stream, as the launcher's.
void ShowErrorBox(const SetupSystem& system, const std::string& message);

// The text as one word for a POSIX shell, quoted where it needs to be: for showing a command
// to type, never for running one.
std::string ShellQuote(const std::string& text);
