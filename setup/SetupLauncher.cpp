// The launcher's steps: the package checked and copied, its control fields, the system, the
// installer and what it runs.
#include "setup/SetupLauncher.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <set>

#include "platform/system/Process.h"

namespace {

// Query hands this on as the most output to take from a program: 1 << 20 is 1048576 bytes.
constexpr size_t kQueryOutputLimit = 1 << 20;
// ReadSmallFile sizes its buffer with this, 65536 bytes, so a longer file is cut there without an
// error.
constexpr size_t kOsReleaseLimit = 1 << 16;
// Compared with the leading number of VERSION_ID in GetWindowsKind and also put into the message
// there, so check and text change together.
constexpr int kFirstSupportedRelease = 12;

// A stream left null in SetupSystem falls back to the process's own. A stream that is set is only
// borrowed and has to outlive the launch.
std::ostream& Out(const SetupSystem& system) {
    return system.out != nullptr ? *system.out : std::cout;
}

std::ostream& Err(const SetupSystem& system) {
    return system.err != nullptr ? *system.err : std::cerr;
}

// Text from outside shown on the terminal, with control characters made harmless.
std::string Printable(const std::string& text) {
    std::string shown = text;
    // Characters are replaced one for one, so the length stays the same. Newlines and tabs are
    // replaced too, which keeps outside text on a single line.
    for (char& c : shown) {
        // Without the cast, bytes from 128 up would be negative where char is signed, count as
        // less than 32, and every UTF-8 letter would turn into question marks.
        if (static_cast<unsigned char>(c) < 32 || c == 127) {
            c = '?';
        }
    }
    return shown;
}

// The first line of a program's answer, without blanks around it.
std::string FirstLine(const std::string& text) {
    // Without a newline find gives npos, and substr then takes the whole text.
    std::string line = text.substr(0, text.find('\n'));
    const size_t first = line.find_first_not_of(" \t\r");
    const size_t last = line.find_last_not_of(" \t\r");
    // A line of blanks only has no first position and gives an empty string. For "  amd64\r",
    // first is 2 and last is 6, so five characters from position 2 are kept.
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

// The separator goes in only once the text has content, so empty parts at the front leave no
// separator behind: "" and "a" joined give "a".
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const std::string& part : parts) {
        text += text.empty() ? part : separator + part;
    }
    return text;
}

// Why the program at the path cannot be trusted to run as root; empty when it can.
std::string ProgramDistrust(const std::string& path, unsigned trustedOwner) {
    // stat follows symbolic links, so the type, owner and mode checked below are those of the file
    // the link leads to.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT ? "it is not there" : std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "it is not a regular file";
    }
    if (status.st_uid != trustedOwner) {
        return trustedOwner == 0 ? "it is not owned by root"
                                 : "it is not owned by user " + std::to_string(trustedOwner);
    }
    // One write bit for group or others is enough to refuse: mode 0755 passes, 0775 does not.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "others than its owner can change it";
    }
    // Only the owner's execute bit counts, so 0700 passes as well.
    if ((status.st_mode & S_IXUSR) == 0) {
        return "it is not executable";
    }
    return std::string();
}

// Runs a program that answers a question and keeps its output: its exit status, -1 when it
// could not run.
int Query(const std::vector<std::string>& arguments, std::string& output) {
    return plat::RunProgramForOutput(arguments, kQueryOutputLimit, output);
}

// A small file from the system, read without waiting on a FIFO and only as far as the limit.
bool ReadSmallFile(const std::string& path, std::string& text, std::string& problem) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so the type check below
    // is reached. O_CLOEXEC keeps the descriptor out of the programs the launcher starts later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status;
    // The type is asked of the open descriptor, not of the path again, so it describes the very
    // file that is read next.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        problem = path + " is not a regular file";
        return false;
    }
    text.resize(kOsReleaseLimit);
    size_t have = 0;
    // read may deliver less than asked, so the loop goes on from what it has until the file ends
    // or the buffer is full.
    while (have < text.size()) {
        const ssize_t got = ::read(fd, text.data() + have, text.size() - have);
        // A signal that interrupts the read before any data arrives is no end of the file; the
        // same read is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        have += static_cast<size_t>(got);
    }
    ::close(fd);
    // Cuts off the zero bytes of the buffer that were never filled.
    text.resize(have);
    return true;
}

// The control fields the launcher relies on.
struct PackageFields {
    // ReadPackageFields hands these out only after name, version and architecture have passed
    // their form checks, so later steps use them in messages and arguments without testing them
    // again.
    std::string name;
    std::string version;
    std::string architecture;
    DependencyList depends;
};

// The fields are read from the copy, while messages name the original package, the path the user
// knows. On failure problem holds the reason and the result is empty.
std::optional<PackageFields> ReadPackageFields(const SetupSystem& system,
                                               const std::string& copyPath,
                                               const std::string& packagePath,
                                               std::string& problem) {
    const std::string unreadable = "the control fields of " + packagePath + " do not read";
    // The program is examined before it is run, because the launcher may be running as root at
    // this point.
    if (const std::string distrust = ProgramDistrust(system.dpkgDebPath, system.trustedOwner);
        !distrust.empty()) {
        problem = unreadable + ": " + system.dpkgDebPath + " is not usable, " + distrust;
        return std::nullopt;
    }
    std::string output;
    const int status = Query({system.dpkgDebPath, "-f", copyPath, "Package", "Version",
                              "Architecture", "Depends"},
                             output);
    // This covers -1 too, when dpkg-deb could not run at all.
    if (status != 0) {
        problem = unreadable + " (" + system.dpkgDebPath + " ended with status " +
                  std::to_string(status) + ")";
        return std::nullopt;
    }
    const std::optional<std::map<std::string, std::string>> fields = ReadControlFields(output);
    if (!fields) {
        problem = unreadable;
        return std::nullopt;
    }
    // An absent field reads as an empty string. For Package, Version and Architecture the form
    // checks below then refuse it, while an absent Depends becomes an empty dependency list, which
    // is valid.
    auto field = [&](const char* name) {
        const auto found = fields->find(name);
        return found != fields->end() ? found->second : std::string();
    };
    PackageFields package{field("Package"), field("Version"), field("Architecture"), {}};
    std::optional<DependencyList> depends = ReadDepends(field("Depends"));
    if (!IsPackageName(package.name) || !IsPackageVersion(package.version) ||
        !IsArchitectureName(package.architecture) || !depends) {
        problem = unreadable + ": Package, Version, Architecture or Depends is missing or "
                               "malformed";
        return std::nullopt;
    }
    package.depends = std::move(*depends);
    return package;
}

// The major release of a VERSION_ID ("12", "12.4"); nothing when it is not a release number.
std::optional<int> ReleaseMajor(const std::string& versionId) {
    // Stopping at nine digits keeps std::stoi within an int, as 999999999 still fits. A tenth
    // digit is then met by the check below as a character other than a dot, and the text is
    // refused.
    size_t digits = 0;
    while (digits < versionId.size() && digits < 9 && versionId[digits] >= '0' &&
           versionId[digits] <= '9') {
        ++digits;
    }
    // "12.4" stops after two digits at the dot and gives 12; "12a", "trixie" and an empty text
    // give nothing.
    if (digits == 0 || (digits < versionId.size() && versionId[digits] != '.')) {
        return std::nullopt;
    }
    return std::stoi(versionId.substr(0, digits));
}

// Compares whole words, so "debian" is not found inside "debianish". In "ubuntu debian" the first
// pass compares positions 0 to 6, the second 7 to 13 and matches.
bool ListsWord(const std::string& list, const std::string& word) {
    size_t start = 0;
    while (start <= list.size()) {
        // The clamp to the list's size matters for the last word: with npos kept as the end, end +
        // 1 would wrap to 0 and the loop would start over forever.
        const size_t end = std::min(list.find(' ', start), list.size());
        if (list.compare(start, end - start, word) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// The architecture dpkg installs for; empty, with the reason, when it does not tell.
std::string SystemArchitecture(const SetupSystem& system, std::string& problem) {
    // An untrusted dpkg is not run even for this question; its defect becomes the reason
    // GetWindowsKind can show.
    if (const std::string distrust = ProgramDistrust(system.dpkgPath, system.trustedOwner);
        !distrust.empty()) {
        problem = system.dpkgPath + " is not usable, " + distrust;
        return std::string();
    }
    std::string output;
    const int status = Query({system.dpkgPath, "--print-architecture"}, output);
    // dpkg ends its answer with a newline, which IsArchitectureName would refuse, so it is
    // stripped before the check.
    const std::string architecture = FirstLine(output);
    if (status != 0 || !IsArchitectureName(architecture)) {
        problem = system.dpkgPath + " does not tell the architecture";
        return std::string();
    }
    return architecture;
}

// "sudo PROGRAM [--yes]", quoted for typing.
std::string RerunCommand(const SetupSystem& system, const SetupOptions& options) {
    // Shown when root is missing, both in the refusal and at the end of a dry run. It repeats
    // --yes but not the dry run, since it is the command for the real install.
    return "sudo " + ShellQuote(system.programPath) + (options.yes ? " --yes" : "");
}

// Debian's version order is left to dpkg, which ends with 0 when the relation holds. Any other
// status, -1 included, counts as not satisfied. The caller has to have checked dpkgPath with
// ProgramDistrust first, as InstallInstallerRuntime does.
bool VersionSatisfies(const SetupSystem& system, const std::string& installed,
                      const PackageRelation& relation) {
    if (relation.relation.empty()) {
        return true;
    }
    std::string output;
    return Query({system.dpkgPath, "--compare-versions", installed, relation.relation,
                  relation.version},
                 output) == 0;
}

// The programs the package put into /usr/bin, as dpkg-query lists its files.
std::vector<std::string> InstalledPrograms(const SetupSystem& system, const std::string& name) {
    std::vector<std::string> programs;
    std::string output;
    // The list only feeds the closing lines after an install, so a failure here yields an empty
    // list rather than an error. The order matters: the query is not started when the program is
    // distrusted.
    if (!ProgramDistrust(system.dpkgQueryPath, system.trustedOwner).empty() ||
        Query({system.dpkgQueryPath, "-L", name}, output) != 0) {
        return programs;
    }
    static constexpr std::string_view kPrograms = "/usr/bin/";
    size_t start = 0;
    while (start < output.size()) {
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string_view line(output.data() + start, end - start);
        // Keeps direct entries of the folder: "/usr/bin/tool" passes, "/usr/bin" is too short, and
        // "/usr/bin/sub/tool" has a further slash.
        if (line.size() > kPrograms.size() && line.substr(0, kPrograms.size()) == kPrograms &&
            line.find('/', kPrograms.size()) == std::string_view::npos) {
            programs.emplace_back(line);
        }
        start = end + 1;
    }
    return programs;
}

// The argument vector of apt-get, else of dpkg when everything the package needs is there;
// empty, with the reason shown, when neither can install it.
std::vector<std::string> ChooseInstaller(const SetupSystem& system, const SetupOptions& options,
                                         const DependencyList& depends,
                                         const std::string& copyPath,
                                         const std::function<void(const std::string&)>& check) {
    // GetInstallerCommand is empty only when ProgramDistrust finds something, which is why the
    // same function supplies the reason further down.
    std::vector<std::string> command = GetInstallerCommand(system, copyPath, options);
    if (!command.empty()) {
        check("installer " + system.installerPath + ": usable");
        return command;
    }
    check("installer " + system.installerPath + ": not usable, " +
          ProgramDistrust(system.installerPath, system.trustedOwner));
    const RuntimeCheck runtime = InstallInstallerRuntime(system, depends, copyPath);
    // Exactly one of missing, problem and command is filled in a RuntimeCheck, so these three
    // branches cover every outcome, and the command returned is empty in the two that show an
    // error.
    if (!runtime.missing.empty()) {
        ShowErrorBox(system, "without " + system.installerPath + ", " + system.dpkgPath +
                                 " installs the package only when what it needs is "
                                 "installed; missing:\n  " +
                                 Join(runtime.missing, "\n  "));
    } else if (runtime.command.empty()) {
        ShowErrorBox(system, runtime.problem);
    } else {
        check("every dependency is installed: " + system.dpkgPath + " installs the package");
    }
    return runtime.command;
}

}  // namespace

// The steps depend on each other: the package is copied and verified before its fields are read,
// the architecture from those fields is needed to judge the system, and the dependency list is
// needed to choose the installer. Each failing step shows its message and returns its own exit
// code, and nothing is installed before RunProgram.
int LaunchSetupPackage(const std::string& folder, const SetupOptions& options,
                       const SetupSystem& system) {
    std::ostream& out = Out(system);
    // The steps report through this one function, so a real install stays quiet about checks that
    // pass; errors go through ShowErrorBox in both modes.
    const std::function<void(const std::string&)> check = [&](const std::string& text) {
        if (options.dryRun) {
            out << "check: " << text << '\n';
        }
    };
    if (folder.empty()) {
        ShowErrorBox(system, "cannot tell the folder this setup program lies in");
        return kSetupBadPackage;
    }
    // A dry run goes on without root, since it ends before the installer is started.
    if (!system.isRoot && !options.dryRun) {
        ShowErrorBox(system, "installing needs root; run it again as root:\n  " +
                                 RerunCommand(system, options));
        return kSetupNeedsRoot;
    }

    const std::string packagePath = AddTrailingBackslash(folder) + kSetupPackageName;
    check("package folder " + Printable(folder));
    // From here on dpkg-deb and the installer are given the path of the copy, not packagePath, so
    // what they read is the file that was verified. The result stays in scope until the function
    // returns, past the end of the installer.
    PackageCheck package = VerifyPackageCopy(packagePath, system.package, system.temporaryBase);
    if (!package.verified) {
        ShowErrorBox(system, Printable(package.problem));
        return kSetupBadPackage;
    }
    check(Printable(packagePath) + ": the package this setup program was made for (" +
          std::to_string(system.package.size) + " bytes, SHA-256 " + system.package.sha256 +
          ")");
    std::string problem;
    const std::optional<PackageFields> fields =
        ReadPackageFields(system, package.copy.Path(), packagePath, problem);
    if (!fields) {
        ShowErrorBox(system, Printable(problem));
        return kSetupBadPackage;
    }
    check("package " + fields->name + " " + fields->version + " for " + fields->architecture +
          ", " + std::to_string(fields->depends.size()) + " dependencies");

    // Has to follow ReadPackageFields, because the package's own architecture is compared with the
    // system's.
    const PlatformKind kind = GetWindowsKind(system, fields->architecture);
    if (!kind.supported) {
        ShowErrorBox(system, "this system cannot take the package (" + kind.description +
                                 "): " + kind.reason);
        return kSetupUnsupportedSystem;
    }
    check("system " + kind.description + ": supported");

    const std::vector<std::string> command =
        ChooseInstaller(system, options, fields->depends, package.copy.Path(), check);
    if (command.empty()) {
        return kSetupMissingRuntime;
    }

    // The dry run has passed the same checks as an install, apart from the one for root, which it
    // only reports. It returns 0 although nothing was installed.
    if (options.dryRun) {
        check(system.isRoot ? "running as root"
                            : "not running as root: the install needs " +
                                  RerunCommand(system, options));
        out << "command:\n";
        // One argument to a line, so an argument that contains blanks can still be told from two
        // arguments.
        for (const std::string& argument : command) {
            out << Printable(argument) << '\n';
        }
        return kSetupInstalled;
    }

    // Flushed so that this line appears before anything the installer writes to the same terminal.
    out << "Installing " << fields->name << ' ' << fields->version << " with " << command[0]
        << '\n'
        << std::flush;
    std::string failure;
    const int status = RunProgram(command, failure);
    if (status != 0) {
        // A negative status comes with RunProgram's own explanation; a positive one is the
        // installer's exit status and is shown as a number.
        ShowErrorBox(system, (status < 0 ? failure
                                         : command[0] + " ended with status " +
                                               std::to_string(status)) +
                                 "; the install failed");
        return kSetupInstallFailed;
    }
    out << "Installed " << fields->name << ' ' << fields->version << '\n';
    for (const std::string& program : InstalledPrograms(system, fields->name)) {
        // For "/usr/bin/tool" this prints "tool is now /usr/bin/tool".
        out << program.substr(program.find_last_of('/') + 1) << " is now " << program << '\n';
    }
    return kSetupInstalled;
}

// Nothing is looked up in a registry: the answer comes from the file's type, owner and mode at the
// moment of the call.
bool IsInstallerRegistered(const SetupSystem& system) {
    return ProgramDistrust(system.installerPath, system.trustedOwner).empty();
}

// With the defaults and yes set, this gives /usr/bin/apt-get, install, --yes and the path. apt-get
// takes an argument that starts with "/" or "./" as a local file and not as a package name, so
// packagePath has to have that form.
std::vector<std::string> GetInstallerCommand(const SetupSystem& system,
                                             const std::string& packagePath,
                                             const SetupOptions& options) {
    if (!IsInstallerRegistered(system)) {
        return {};
    }
    std::vector<std::string> command = {system.installerPath, "install"};
    if (options.yes) {
        command.push_back("--yes");
    }
    command.push_back(packagePath);
    return command;
}

// Installs nothing itself: it asks dpkg-query for the state of every package named in depends,
// compares versions through dpkg, and builds the dpkg command only if each dependency is met.
RuntimeCheck InstallInstallerRuntime(const SetupSystem& system, const DependencyList& depends,
                                     const std::string& packagePath) {
    RuntimeCheck result;
    // Both are needed: dpkg-query reports the states, dpkg compares versions and would do the
    // install. The first unusable one ends the check.
    for (const std::string* program : {&system.dpkgPath, &system.dpkgQueryPath}) {
        if (const std::string distrust = ProgramDistrust(*program, system.trustedOwner);
            !distrust.empty()) {
            result.problem = "neither " + system.installerPath + " nor " + *program +
                             " is usable to install the package: " + distrust;
            return result;
        }
    }
    // A set, because a package may be named several times, as in "a (>= 1), a (<< 3)"; it is then
    // asked for once.
    std::set<std::string> names;
    for (const std::vector<PackageRelation>& alternatives : depends) {
        for (const PackageRelation& relation : alternatives) {
            names.insert(relation.name);
        }
    }
    std::map<std::string, InstalledPackage> states;
    // Without names dpkg-query -W would list all packages, so a package without dependencies skips
    // the query.
    if (!names.empty()) {
        // The \t and \n are real tab and newline characters by the time dpkg-query gets them, and
        // ReadPackageStates relies on exactly these three columns in this order.
        std::vector<std::string> query = {system.dpkgQueryPath, "-W",
                                          "-f=${Package}\t${Version}\t${db:Status-Status}\n"};
        query.insert(query.end(), names.begin(), names.end());
        std::string output;
        // dpkg-query ends with 1 when it knows some of the packages not at all.
        const int status = Query(query, output);
        if (status != 0 && status != 1) {
            result.problem = "cannot tell which packages are installed (" +
                             system.dpkgQueryPath + " ended with status " +
                             std::to_string(status) + ")";
            return result;
        }
        states = ReadPackageStates(output);
    }
    // Every entry of depends has to be met, but one alternative is enough to meet an entry.
    for (const std::vector<PackageRelation>& alternatives : depends) {
        bool satisfied = false;
        std::vector<std::string> written;
        for (const PackageRelation& relation : alternatives) {
            const auto state = states.find(relation.name);
            // Once one alternative fits, no further dpkg process is started for the others. A
            // package that is merely known, for instance removed with its configuration kept, does
            // not count. The loop still runs to its end because written collects all alternatives
            // for the message, such as "a | b (>= 2)".
            satisfied = satisfied ||
                        (state != states.end() && state->second.installed &&
                         VersionSatisfies(system, state->second.version, relation));
            written.push_back(FormatRelation(relation));
        }
        if (!satisfied) {
            result.missing.push_back(Join(written, " | "));
        }
    }
    // An empty dependency list leaves nothing missing, so dpkg may install right away.
    if (result.missing.empty()) {
        result.command = {system.dpkgPath, "-i", packagePath};
    }
    return result;
}

int RunProgram(const std::vector<std::string>& arguments, std::string& failure) {
    // Pushes out pending error text so that it comes before the output of the started program.
    std::cerr << std::flush;
    const plat::StartResult started = plat::StartProgram(arguments);
    if (!started.started) {
        // The program name is taken only if there is one, so an empty argument vector still gets a
        // message.
        failure = "cannot start " + (arguments.empty() ? std::string() : arguments[0]) + ": " +
                  std::strerror(started.error);
        return -1;
    }
    const int status = plat::WaitForProgram(started.pid);
    if (status < 0) {
        failure = arguments[0] + " did not exit normally";
    }
    return status;
}

// Collects every fact first and judges afterwards, so the description is complete even when the
// system is refused.
PlatformKind GetWindowsKind(const SetupSystem& system, const std::string& packageArchitecture) {
    PlatformKind kind;
    std::string text;
    std::string problem;
    std::map<std::string, std::string> release;
    // If the file cannot be read, release stays empty, the description shows "(none)" for both
    // keys, and problem becomes the reason below.
    if (ReadSmallFile(system.osReleasePath, text, problem)) {
        release = ReadOsRelease(text);
    }
    auto value = [&](const char* key) {
        const auto found = release.find(key);
        return found == release.end() ? std::string() : found->second;
    };
    std::string architectureProblem;
    const std::string architecture = SystemArchitecture(system, architectureProblem);
    auto shown = [](const std::string& text, const char* absent) {
        return text.empty() ? std::string(absent) : Printable(text);
    };
    kind.description = "ID " + shown(value("ID"), "(none)") + ", VERSION_ID " +
                       shown(value("VERSION_ID"), "(none)") + ", architecture " +
                       shown(architecture, "(unknown)");

    const std::optional<int> major = ReleaseMajor(value("VERSION_ID"));
    // The first condition that applies gives the reason, so the order decides what the user reads:
    // an unreadable file is named before the missing Debian ID it would also cause. With ID debian
    // and VERSION_ID "11.9" the major is 11, less than 12, and the release is the reason.
    if (!problem.empty()) {
        kind.reason = problem;
    } else if (value("ID") != "debian" && !ListsWord(value("ID_LIKE"), "debian")) {
        kind.reason = "it is not Debian or a system based on it";
    } else if (!major) {
        kind.reason = "its VERSION_ID is not a release number";
    } else if (*major < kFirstSupportedRelease) {
        kind.reason = "Debian " + std::to_string(kFirstSupportedRelease) + " or later is needed";
    } else if (!architectureProblem.empty()) {
        kind.reason = architectureProblem;
    } else if (packageArchitecture != "all" && packageArchitecture != architecture) {
        kind.reason = "the package is for " + packageArchitecture;
    } else {
        kind.supported = true;
    }
    return kind;
}

// An empty folder stays empty, since adding a slash would turn it into the root folder.
// "/media/disc" becomes "/media/disc/".
std::string AddTrailingBackslash(const std::string& folder) {
    return folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

// The message is written as it stands, because lists such as the missing dependencies need their
// newlines. Text from outside therefore has to go through Printable before it gets here.
void ShowErrorBox(const SetupSystem& system, const std::string& message) {
    Err(system) << "setup: " << message << '\n' << std::flush;
}

std::string ShellQuote(const std::string& text) {
    static constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_/.,:+=@%-";
    // An empty text is quoted so that it remains a word, and a text that starts with a dash is
    // quoted too.
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos &&
        text.front() != '-') {
        return text;
    }
    std::string quoted = "'";
    for (const char c : text) {
        // Nothing can be escaped inside single quotes, so a quote in the text closes them, adds an
        // escaped quote and opens them again: it's becomes 'it'\''s'.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}
