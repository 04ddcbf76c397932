// The setup launcher on a scratch system: its own folder, stub installers that record the
// arguments they get (NUL-separated), an os-release file of the test's choosing and a real
// Debian archive made by dpkg-deb. Nothing is installed on the machine.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/Process.h"
#include "setup/SetupLauncher.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Binary mode keeps package bytes exact for comparison. A file that cannot be opened reads as an
// empty string, which InstallerRun relies on when no stub has run.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream is closed at the end of its statement, so the bytes are written before the
// mode is set. Setting the mode explicitly makes it independent of the umask, which matters
// because the launcher checks the permissions of its tools.
void WriteFile(const fs::path& path, const std::string& text, fs::perms mode = fs::perms(0644)) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    fs::permissions(path, mode);
}

// Mode 0755 is what the launcher accepts for a tool: executable, and writable by its owner alone.
// The tests for unusable installers change just this.
void WriteScript(const fs::path& path, const std::string& body) {
    WriteFile(path, "#!/bin/sh\n" + body, fs::perms(0755));
}

// The lines of the text after the line "command:".
std::vector<std::string> PrintedCommand(const std::string& text) {
    const size_t start = text.find("command:\n");
    std::vector<std::string> lines;
    if (start == std::string::npos) {
        return lines;
    }
    // The 9 is the length of "command:\n", so the first line returned is the program itself.
    std::istringstream in(text.substr(start + 9));
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Fixture whose system_ points each path the launcher uses into a scratch folder. Launch calls the
// launcher within the test process; the stubs it starts leave marker files there, which
// InstallerRun and StartedAnything read afterwards. Tests change system_ or the stubs between
// launches.
class SetupLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time apart; the removal
        // below clears what an aborted run with the same name left.
        scratch_ = fs::temp_directory_path() /
                   ("setup_launcher_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "tools");
        folder_ = scratch_ / "package";
        fs::create_directories(folder_);
        fs::create_directories(scratch_ / "tmp");

        system_.programPath = (folder_ / "setup").string();
        // This is only a field the launcher reads, so the path taken by root can be tested from an
        // ordinary account.
        system_.isRoot = true;
        system_.installerPath = Tool("apt-get");
        system_.dpkgPath = Tool("dpkg");
        system_.dpkgQueryPath = Tool("dpkg-query");
        system_.dpkgDebPath = Tool("dpkg-deb");
        system_.osReleasePath = (scratch_ / "os-release").string();
        system_.temporaryBase = (scratch_ / "tmp").string();
        // The stubs belong to whoever runs the test, so that user has to be the accepted owner;
        // otherwise each tool would be refused as "not owned by" the right one.
        system_.trustedOwner = ::getuid();
        system_.out = &out_;
        system_.err = &err_;

        SetInstallerStatus("exit 0");
        SetArchitecture("amd64");
        SetPackageStates("libc6\t2.36-9\tinstalled\n");
        // The wrapper leaves a mark and then becomes the real dpkg-deb with the same arguments.
        // The launcher thus reads a genuine archive, and a test can still tell whether it was read
        // at all.
        WriteScript(Tool("dpkg-deb"),
                    ": > '" + Path("dpkg-deb.ran") + "'\nexec /usr/bin/dpkg-deb \"$@\"\n");
        WriteFile(system_.osReleasePath, "ID=debian\nVERSION_ID=\"12\"\n");
        // The archive is built with /usr/bin/dpkg-deb directly and not through the wrapper, so no
        // dpkg-deb.ran exists when a test starts.
        MakePackage("libc6 (>= 2.34)", "amd64");
    }

    void TearDown() override { fs::remove_all(scratch_); }

    std::string Path(const std::string& name) const { return (scratch_ / name).string(); }
    std::string Tool(const std::string& name) const { return (scratch_ / "tools" / name).string(); }

    // The installer stub: records its arguments and the bytes of the package it was given,
    // then ends as the shell text says.
    void SetInstallerStatus(const std::string& ending) {
        WriteScript(Tool("apt-get"), Recorder() + ending + "\n");
    }
    std::string Recorder() const {
        // Each argument, the program's own name included, is followed by a NUL, so blanks and
        // newlines in it survive. The empty loop leaves the final argument in "last", and that
        // file is copied at once because the launcher removes its temporary copy before the test
        // can look.
        return "printf '%s\\0' \"$0\" \"$@\" > '" + Path("installer.args") +
               "'\nfor last; do :; done\ncat -- \"$last\" > '" + Path("installer.got") + "'\n";
    }
    void SetArchitecture(const std::string& architecture) {
        // One stub plays three parts: it reports the chosen architecture, passes version
        // comparisons to the real dpkg, and records any other call, such as "-i", as an install.
        // Its record goes to the same file as apt-get's, so InstallerRun serves for both.
        WriteScript(Tool("dpkg"), "case \"$1\" in\n"
                                  "--print-architecture) echo " + architecture + " ;;\n"
                                  "--compare-versions) exec /usr/bin/dpkg \"$@\" ;;\n"
                                  "*) " + Recorder() + " ;;\nesac\n");
    }
    void SetPackageStates(const std::string& lines) {
        WriteFile(Path("states"), lines);
        // The -W answer is the whole states file whatever packages are asked for. The fixed -L
        // list holds /usr/bin/brasca, from which the message "brasca is now /usr/bin/brasca"
        // comes.
        WriteScript(Tool("dpkg-query"),
                    "case \"$1\" in\n"
                    "-W) cat '" + Path("states") + "' ;;\n"
                    "-L) printf '/.\\n/usr\\n/usr/bin\\n/usr/bin/brasca\\n/usr/share/zentor\\n' ;;\n"
                    "esac\n");
    }

    // A Debian archive as Setup.deb in the package folder, and the launcher's digest of it.
    void MakePackage(const std::string& depends, const std::string& architecture) {
        const fs::path tree = scratch_ / "tree";
        // Some tests build a second package with other dependencies, so the tree starts empty each
        // time.
        fs::remove_all(tree);
        fs::create_directories(tree / "DEBIAN");
        fs::create_directories(tree / "usr/bin");
        WriteFile(tree / "DEBIAN/control",
                  "Package: zentor\nVersion: 0.1.0\nArchitecture: " + architecture +
                      "\nMaintainer: Zentor <packages@zentor.invalid>\nDescription: viewers\n" +
                      (depends.empty() ? "" : "Depends: " + depends + "\n"));
        WriteScript(tree / "usr/bin/brasca", "exit 0\n");
        std::string output;
        // With --root-owner-group the files in the archive belong to root even though an ordinary
        // user builds it.
        ASSERT_EQ(plat::RunProgramForOutput({"/usr/bin/dpkg-deb", "--root-owner-group", "--build",
                                             tree.string(), Path("Setup.deb")},
                                            1000, output),
                  0)
            << "dpkg-deb (Debian package dpkg) could not build the fixture";
        package_ = ReadFile(Path("Setup.deb"));
        PlacePackage(folder_, package_);
    }
    // The size and digest are taken from the very bytes written, so the package matches what the
    // launcher expects. A test that wants a mismatch overwrites the file afterwards with
    // WriteFile, which leaves system_.package alone.
    void PlacePackage(const fs::path& folder, const std::string& bytes) {
        WriteFile(folder / kSetupPackageName, bytes);
        system_.package = {Sha256Hex(bytes.data(), bytes.size()), bytes.size()};
    }

    int Launch(SetupOptions options = {}) { return Launch(folder_, options); }
    int Launch(const fs::path& folder, SetupOptions options) {
        // Both streams are emptied first, so a message found after a launch belongs to that launch
        // and not to an earlier one.
        out_.str("");
        err_.str("");
        return LaunchSetupPackage(folder.string(), options, system_);
    }

    // The program and the arguments the installer stub was run with; empty when it was not.
    std::vector<std::string> InstallerRun() const {
        const std::string record = ReadFile(Path("installer.args"));
        std::vector<std::string> arguments;
        // Each entry ends with a NUL, so a record of the program, "install" and a path splits into
        // exactly three strings. Without a record the loop does not run and the result is empty.
        for (size_t start = 0; start < record.size();) {
            const size_t end = record.find('\0', start);
            arguments.push_back(record.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }
    // Only an install through either package manager and a run of dpkg-deb leave marks. Asking
    // dpkg for the architecture or dpkg-query for states goes unnoticed here.
    bool StartedAnything() const {
        return fs::exists(Path("installer.args")) || fs::exists(Path("dpkg-deb.ran"));
    }
    // Needed before a further launch in the same test, since an old record would otherwise pass
    // for a new run. Removing a file that is not there is no error.
    void ForgetRuns() {
        fs::remove(Path("installer.args"));
        fs::remove(Path("installer.got"));
        fs::remove(Path("dpkg-deb.ran"));
    }
    // The launcher puts its copy of the package in a folder below this one; an empty base shows
    // that it cleaned up, after failures too.
    bool TemporaryBaseIsEmpty() const { return fs::is_empty(system_.temporaryBase); }

    fs::path scratch_;
    fs::path folder_;
    SetupSystem system_;
    std::string package_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SetupLauncherTest, InstallsTheVerifiedCopyAndSaysWhereTheProgramsAre) {
    ASSERT_EQ(Launch(), kSetupInstalled) << err_.str();
    const std::vector<std::string> run = InstallerRun();
    ASSERT_EQ(run.size(), 3u);
    EXPECT_EQ(run[0], system_.installerPath);
    EXPECT_EQ(run[1], "install");
    // The installer must be given the copy below the temporary base and not the file in the
    // package folder. What follows the dot varies from run to run, so only the beginning is
    // compared.
    EXPECT_EQ(run[2].rfind(system_.temporaryBase + "/zentor-setup.", 0), 0u) << run[2];
    EXPECT_EQ(fs::path(run[2]).filename(), "Setup.deb");
    EXPECT_EQ(ReadFile(Path("installer.got")), package_);
    EXPECT_NE(out_.str().find("brasca is now /usr/bin/brasca\n"), std::string::npos) << out_.str();
    EXPECT_TRUE(TemporaryBaseIsEmpty());

    ForgetRuns();
    SetupOptions yes;
    yes.yes = true;
    ASSERT_EQ(Launch(yes), kSetupInstalled) << err_.str();
    const std::vector<std::string> withYes = InstallerRun();
    ASSERT_EQ(withYes.size(), 4u);
    // The option goes between "install" and the path, so the package remains the last argument,
    // where the stub looks for it.
    EXPECT_EQ(withYes[2], "--yes");
    EXPECT_TRUE(TemporaryBaseIsEmpty());
}

TEST_F(SetupLauncherTest, DryRunPrintsTheChecksAndTheVectorAndStartsNothing) {
    system_.isRoot = false;
    SetupOptions dryRun;
    dryRun.dryRun = true;
    // A dry run succeeds without root and only mentions sudo among its checks; a real launch in
    // that state returns kSetupNeedsRoot.
    ASSERT_EQ(Launch(dryRun), kSetupInstalled) << err_.str();
    const std::string out = out_.str();
    for (const std::string& check :
         {"check: package folder " + folder_.string() + "\n",
          "check: package zentor 0.1.0 for amd64, 1 dependencies\n"s,
          "check: system ID debian, VERSION_ID 12, architecture amd64: supported\n"s,
          "check: installer " + system_.installerPath + ": usable\n",
          "check: not running as root: the install needs sudo " + system_.programPath + "\n"}) {
        EXPECT_NE(out.find(check), std::string::npos) << check << "in\n" << out;
    }
    const std::vector<std::string> command = PrintedCommand(out);
    ASSERT_EQ(command.size(), 3u) << out;
    EXPECT_EQ(command[0], system_.installerPath);
    EXPECT_EQ(command[1], "install");
    EXPECT_EQ(command[2].rfind(system_.temporaryBase + "/zentor-setup.", 0), 0u);
    // Only the installer's mark is checked: the name, version and dependencies printed above come
    // from the archive, which has to be read for them.
    EXPECT_FALSE(fs::exists(Path("installer.args")));
    EXPECT_TRUE(TemporaryBaseIsEmpty());
}

TEST_F(SetupLauncherTest, HostileFolderNamesReachTheInstallerAsOneArgument) {
    // A shell that ran a name would make its file here.
    struct CurrentFolder {
        explicit CurrentFolder(const fs::path& folder) { fs::current_path(folder); }
        ~CurrentFolder() { fs::current_path(before); }
        // The member is initialized before the constructor body runs, so it holds the folder from
        // before the change. The destructor goes back there even when a failed assertion leaves
        // the test early.
        fs::path before = fs::current_path();
    } inScratch(scratch_);
    for (const std::string name : {"with blanks", "double\"quote", "single'quote", "$(touch x)",
                                   "semi;colon", "new\nline", "-leading", "`touch x`"}) {
        const fs::path folder = scratch_ / name;
        fs::create_directories(folder);
        PlacePackage(folder, package_);
        system_.programPath = (folder / "setup").string();
        // The temporary base carries the name as well, so the odd characters are also in the path
        // handed to the installer, not just in the folder the package is read from.
        system_.temporaryBase = (scratch_ / ("tmp " + name)).string();
        fs::create_directories(system_.temporaryBase);
        ForgetRuns();

        ASSERT_EQ(Launch(folder, {}), kSetupInstalled) << name << ": " << err_.str();
        const std::vector<std::string> run = InstallerRun();
        ASSERT_EQ(run.size(), 3u) << name;
        EXPECT_EQ(run[2].rfind(system_.temporaryBase + "/zentor-setup.", 0), 0u) << name;
        EXPECT_EQ(ReadFile(Path("installer.got")), package_) << name;
        EXPECT_TRUE(TemporaryBaseIsEmpty()) << name;

        // The command shown to a user who is not root reads back as the launcher's own path.
        system_.isRoot = false;
        EXPECT_EQ(Launch(folder, {}), kSetupNeedsRoot);
        system_.isRoot = true;
        const std::string shown = err_.str();
        const size_t sudo = shown.find("sudo ");
        ASSERT_NE(sudo, std::string::npos) << shown;
        std::string typed;
        // The shell reads the printed command as a user's shell would. The offset 5 skips "sudo ",
        // and the length, 6 less than what remains from there, also drops the final newline, so
        // the command must end the message. Without quotes "with blanks" would be two words, which
        // printf %s joins to "withblanks", and the comparison would fail.
        ASSERT_EQ(plat::RunProgramForOutput(
                      {"/bin/sh", "-c", "printf %s " + shown.substr(sudo + 5, shown.size() - sudo - 6)},
                      4096, typed),
                  0);
        EXPECT_EQ(typed, system_.programPath) << name;
    }
    // Both touch commands would have created x in the current folder, which is the scratch folder
    // during this test.
    EXPECT_FALSE(fs::exists(scratch_ / "x"));
}

TEST_F(SetupLauncherTest, ABadPackageIsNamedAndNothingStarts) {
    const std::string path = (folder_ / kSetupPackageName).string();
    // Kept because two cases replace the expected identity, one with an empty one and one with
    // that of other bytes.
    const PackageIdentity built = system_.package;
    const struct {
        const char* fault;
        std::function<void()> make;
        std::string message;
    } cases[] = {
        {"missing", [&] { fs::remove(path); }, "there is no package " + path},
        {"folder", [&] { fs::remove(path); fs::create_directory(path); }, path + " is a folder"},
        {"FIFO", [&] { fs::remove(path); ::mkfifo(path.c_str(), 0644); }, path + " is a FIFO"},
        {"truncated", [&] { WriteFile(path, package_.substr(0, package_.size() - 1)); },
         path + " holds " + std::to_string(package_.size() - 1) + " bytes"},
        {"altered",
         [&] {
             std::string altered = package_;
             // Flipping one bit leaves the length as it was, so only the digest can tell this
             // package from the right one.
             altered[altered.size() / 2] ^= 1;
             WriteFile(path, altered);
         },
         path + " is not the package this setup program was made for"},
        {"no digest built in", [&] { system_.package = {}; }, "carries no digest"},
        {"not an archive", [&] { PlacePackage(folder_, "not an archive\n"); },
         "the control fields of " + path + " do not read"},
    };
    for (const auto& c : cases) {
        // An earlier case may have left a folder or a FIFO here. A folder cannot be opened for
        // writing, and opening a FIFO would wait for a reader.
        fs::remove_all(path);
        PlacePackage(folder_, package_);
        system_.package = built;
        ForgetRuns();
        c.make();
        EXPECT_EQ(Launch(), kSetupBadPackage) << c.fault;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << c.fault << ": " << err_.str();
        // The dpkg-deb mark is not checked in the loop: in the last case size and digest fit, so
        // the fault shows only when the control fields are read.
        EXPECT_FALSE(fs::exists(Path("installer.args"))) << c.fault;
        EXPECT_TRUE(TemporaryBaseIsEmpty()) << c.fault;
    }
    // The package is refused before any program reads it.
    fs::remove(Path("dpkg-deb.ran"));
    // Without its first byte the file fits neither the expected size nor the digest, and the
    // launcher has to stop at that, before dpkg-deb sees it.
    WriteFile(path, package_.substr(1));
    EXPECT_EQ(Launch(), kSetupBadPackage);
    EXPECT_FALSE(StartedAnything());
}

TEST_F(SetupLauncherTest, AnUnsupportedSystemGetsItsReason) {
    // Each message is a list of parts, so the values found and the reason are checked separately.
    // An ID with an open quote is skipped by ReadOsRelease and therefore reported as "(none)", the
    // same as an absent one.
    const struct {
        bool present;
        std::string osRelease;
        const char* architecture;
        std::vector<std::string> message;
    } refused[] = {
        {true, "ID=fedora\nVERSION_ID=39\n", "amd64",
         {"(ID fedora, VERSION_ID 39, architecture amd64)", "not Debian"}},
        {true, "ID=debian\nVERSION_ID=\"11\"\n", "amd64", {"VERSION_ID 11,", "Debian 12 or later"}},
        {true, "ID=debian\n", "amd64", {"VERSION_ID (none)", "not a release number"}},
        {true, "ID=debian\nVERSION_ID=twelve\n", "amd64",
         {"VERSION_ID twelve", "not a release number"}},
        {true, "ID=\"debian\nVERSION_ID=12\n", "amd64", {"ID (none)", "not Debian"}},
        {true, "\x7f" "ELF\x01\x02\x00\xff\n=\n"s, "amd64", {"ID (none)", "not Debian"}},
        {false, "", "amd64", {"cannot read " + system_.osReleasePath}},
        {true, "ID=debian\nVERSION_ID=12\n", "arm64",
         {"architecture arm64)", "the package is for amd64"}},
    };
    for (const auto& c : refused) {
        // The file goes first, so the case with present set to false finds none, whatever the
        // previous case wrote.
        fs::remove(system_.osReleasePath);
        if (c.present) {
            WriteFile(system_.osReleasePath, c.osRelease);
        }
        SetArchitecture(c.architecture);
        ForgetRuns();
        EXPECT_EQ(Launch(), kSetupUnsupportedSystem) << c.osRelease;
        for (const std::string& part : c.message) {
            EXPECT_NE(err_.str().find(part), std::string::npos) << part << " in " << err_.str();
        }
        EXPECT_FALSE(fs::exists(Path("installer.args")));
        EXPECT_TRUE(TemporaryBaseIsEmpty());
    }

    SetArchitecture("arm64");
    // A package for "all" fits any architecture, so arm64, refused just above for an amd64
    // package, is accepted now.
    MakePackage("", "all");
    // Neither ID is debian; ID_LIKE decides, and debian may be one word among several. The release
    // 13.1 shows that a number with a point passes the lower bound of 12.
    for (const char* accepted : {"ID=raspbian\nID_LIKE=\"debian\"\nVERSION_ID=\"12\"\n",
                                 "ID=kali\nID_LIKE='ubuntu debian'\nVERSION_ID=13.1\n"}) {
        WriteFile(system_.osReleasePath, accepted);
        EXPECT_EQ(Launch(), kSetupInstalled) << accepted << err_.str();
    }
}

TEST_F(SetupLauncherTest, WithoutAptGetDpkgInstallsOnlyWhatHasItsDependencies) {
    // Every form of a package manager that may not run as root.
    fs::path otherOwned = "/bin/sh";  // root's, when the test is not run by root
    if (::getuid() == 0) {
        otherOwned = scratch_ / "tools/other-owned";
        WriteScript(otherOwned, "exit 0\n");
        // Giving a file to another user takes root, which is why this is done only in this branch;
        // otherwise /bin/sh already has another owner.
        ASSERT_EQ(::chown(otherOwned.c_str(), 65534, 65534), 0);
    }
    const struct {
        const char* form;
        std::function<void()> make;
        const char* reason;
    } unusable[] = {
        {"missing", [&] { fs::remove(system_.installerPath); }, "it is not there"},
        {"a folder",
         [&] {
             fs::remove(system_.installerPath);
             fs::create_directory(system_.installerPath);
         },
         "not a regular file"},
        {"group-writable", [&] { fs::permissions(system_.installerPath, fs::perms(0775)); },
         "others than its owner can change it"},
        {"not executable", [&] { fs::permissions(system_.installerPath, fs::perms(0644)); },
         "not executable"},
        {"another owner's",
         [&] { system_.installerPath = otherOwned.string(); },
         "not owned by"},
    };
    // The last case points installerPath elsewhere, so the stub's own path is kept to restore it
    // on each round.
    const std::string apt = system_.installerPath;
    SetupOptions dryRun;
    dryRun.dryRun = true;
    for (const auto& c : unusable) {
        // The order matters: the folder or altered file goes first, then the path is restored, and
        // a new stub is written with mode 0755. Each case thus starts from a usable apt-get and
        // spoils one thing.
        fs::remove_all(apt);
        system_.installerPath = apt;
        SetInstallerStatus("exit 0");
        c.make();
        ForgetRuns();
        // An unusable apt-get does not stop the install: libc6 2.36-9 satisfies the package's only
        // dependency, so dpkg -i can do the work.
        ASSERT_EQ(Launch(), kSetupInstalled) << c.form << ": " << err_.str();
        const std::vector<std::string> run = InstallerRun();
        ASSERT_EQ(run.size(), 3u) << c.form;
        EXPECT_EQ(run[0], system_.dpkgPath);
        EXPECT_EQ(run[1], "-i");
        EXPECT_EQ(ReadFile(Path("installer.got")), package_);
        // A dry run lists why the installer was passed over, so the reason can be checked apart
        // from the install.
        EXPECT_EQ(Launch(dryRun), kSetupInstalled);
        EXPECT_NE(out_.str().find(": not usable, "), std::string::npos);
        EXPECT_NE(out_.str().find(c.reason), std::string::npos) << c.form << ": " << out_.str();
    }

    // An alternative that is there serves; one too old, one whose files only are left, or one
    // unknown to dpkg does not.
    MakePackage("libc6 (>= 2.34), libfoo1 | libbar2, libqt6core6 (>= 6.4), libold1, libnew1",
                "amd64");
    SetPackageStates(
        "libc6\t2.36-9\tinstalled\nlibbar2\t1.0\tinstalled\nlibqt6core6\t6.2.4-1\tinstalled\n"
        "libold1\t1.0\tconfig-files\n");
    ForgetRuns();
    EXPECT_EQ(Launch(), kSetupMissingRuntime);
    // Of the five entries, libc6 2.36-9 meets 2.34 and libbar2 stands in for libfoo1. Version
    // 6.2.4-1 is below 6.4, libold1 has only its configuration left and libnew1 has no line, so
    // these three are listed in the package's order.
    EXPECT_NE(err_.str().find("missing:\n  libqt6core6 (>= 6.4)\n  libold1\n  libnew1\n"),
              std::string::npos)
        << err_.str();
    EXPECT_FALSE(fs::exists(Path("installer.args")));
    EXPECT_TRUE(TemporaryBaseIsEmpty());

    // Nor can dpkg install without dpkg-query to tell what is there.
    fs::remove(system_.dpkgQueryPath);
    // The status equals that of missing dependencies, so only the message tells the two situations
    // apart.
    EXPECT_EQ(Launch(), kSetupMissingRuntime);
    EXPECT_NE(err_.str().find("nor " + system_.dpkgQueryPath + " is usable"), std::string::npos)
        << err_.str();
    EXPECT_FALSE(fs::exists(Path("installer.args")));
}

TEST_F(SetupLauncherTest, NotRootTellsTheCommandToRunAndStartsNothing) {
    system_.isRoot = false;
    system_.programPath = "/opt/zentor setup/setup";
    SetupOptions yes;
    yes.yes = true;
    EXPECT_EQ(Launch(yes), kSetupNeedsRoot);
    EXPECT_NE(err_.str().find("needs root"), std::string::npos);
    // The path is quoted because of its blank, and --yes is repeated, so the printed command asks
    // for the same install.
    EXPECT_NE(err_.str().find("sudo '/opt/zentor setup/setup' --yes\n"), std::string::npos)
        << err_.str();
    // Not even dpkg-deb has run: a launch without root ends before the archive's fields are read.
    EXPECT_FALSE(StartedAnything());
    EXPECT_TRUE(TemporaryBaseIsEmpty());
}

TEST_F(SetupLauncherTest, AFailedInstallIsNeverReportedAsSuccess) {
    // The stub has recorded its arguments before it ends, so in both cases the installer did
    // start. The second kills its own shell with a signal, which leaves no exit status to report.
    const struct {
        const char* ending;
        const char* message;
    } failures[] = {
        {"exit 100", "ended with status 100; the install failed"},
        {"kill -9 $$", "did not exit normally; the install failed"},
    };
    for (const auto& c : failures) {
        SetInstallerStatus(c.ending);
        EXPECT_EQ(Launch(), kSetupInstallFailed) << c.ending;
        EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
        EXPECT_EQ(out_.str().find("Installed"), std::string::npos);
        EXPECT_TRUE(TemporaryBaseIsEmpty());
    }
    // A trusted file that is no program does not start.
    WriteFile(system_.installerPath, "\x01\x02\x03", fs::perms(0755));
    EXPECT_EQ(Launch(), kSetupInstallFailed);
    EXPECT_NE(err_.str().find("cannot start " + system_.installerPath), std::string::npos)
        << err_.str();
    EXPECT_TRUE(TemporaryBaseIsEmpty());
}

TEST_F(SetupLauncherTest, TheProgramTakesItsOwnFolderWhateverTheLinkAndCurrentFolder) {
    const fs::path shipped = scratch_ / "shipped here";
    fs::create_directories(shipped);
    fs::copy_file(SETUP_PROGRAM, shipped / "setup");
    PlacePackage(shipped, package_);
    fs::create_directories(scratch_ / "links");
    fs::create_directories(scratch_ / "elsewhere");
    fs::create_symlink(shipped / "setup", scratch_ / "links/setup");
    // These two packages are decoys, one beside the link and one in the current folder. Only the
    // folder of the file the link points to may show up in the output.
    PlacePackage(scratch_ / "links", package_);
    PlacePackage(scratch_ / "elsewhere", package_);

    std::string output;
    // A launcher built without the package's digest names the package it cannot check; one
    // built by the packaging script finds the test's package is not the one it ships. Either
    // way it checks the package of its own folder and stops.
    EXPECT_EQ(plat::RunProgramForOutput({"/bin/sh", "-c", "cd \"$1\" && exec \"$2\" --dry-run",
                                         "sh", Path("elsewhere"), Path("links/setup")},
                                        4096, output, true),
              kSetupBadPackage);
    EXPECT_NE(output.find("check: package folder " + shipped.string() + "\n"), std::string::npos)
        << output;
    const std::string package = (shipped / "Setup.deb").string();
    EXPECT_TRUE(output.find(package + " cannot be checked") != std::string::npos ||
                output.find(package + " holds ") != std::string::npos)
        << output;
    // The output does contain the scratch path with this test's name, but the name has "Link" with
    // a capital and no "links", so a match could only come from the decoy's folder.
    EXPECT_EQ(output.find("links"), std::string::npos);
    EXPECT_EQ(output.find("elsewhere"), std::string::npos);

    // An unknown option has a status of its own, distinct from that of a package that cannot be
    // used.
    EXPECT_EQ(plat::RunProgramForOutput({(shipped / "setup").string(), "--bogus"}, 4096, output,
                                        true),
              kSetupBadCommandLine);
}

}  // namespace
