// The per-user runtime folder: where it is, and what is refused.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/ipc/RuntimeFolder.h"
#include "tests/platform/ipc/IpcTestSupport.h"

namespace {

// The lstat call does not follow links, and the zeroed struct makes a missing path yield 0, which
// can't pass for 0700. The mask keeps the set-id and sticky bits too, so a stray one fails the
// comparison.
mode_t ModeOf(const std::string& path) {
    struct stat info = {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(RuntimeFolderTest, LiesUnderXdgRuntimeDirElseInTheTemporaryFolderAndIsMadePrivate) {
    test::TempFolder root;
    ::mkdir((root / "run").c_str(), 0700);
    const std::string uid = std::to_string(::geteuid());
    {
        test::ScopedVariable runtime("XDG_RUNTIME_DIR", (root / "run").c_str());
        const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
        EXPECT_EQ(folder.path, root / "run/zentor") << folder.problem;
        EXPECT_EQ(ModeOf(folder.path), 0700u);
    }
    // Unset or relative, the temporary folder takes its place.
    for (const char* value : {static_cast<const char*>(nullptr), "run"}) {
        // A null value makes ScopedVariable unset the variable. The first round has to create the
        // folder, and the second finds it already there, so making and reusing it both must give
        // mode 0700.
        test::ScopedVariable runtime("XDG_RUNTIME_DIR", value);
        test::ScopedVariable temporary("TMPDIR", root.Path().c_str());
        const plat::RuntimeFolder folder = plat::UserRuntimeFolder();
        EXPECT_EQ(folder.path, root / ("zentor-" + uid)) << folder.problem;
        EXPECT_EQ(ModeOf(folder.path), 0700u);
    }
}

TEST(RuntimeFolderTest, RefusesALinkAFileAFolderOpenToOthersOrAnotherUsers) {
    test::TempFolder root;
    ::mkdir((root / "private").c_str(), 0700);
    ::symlink((root / "private").c_str(), (root / "link").c_str());
    ::mkdir((root / "open").c_str(), 0700);
    ::chmod((root / "open").c_str(), 0755);
    std::ofstream(root / "file") << "x";
    // Another user's folder: made so as root, else one the system owns.
    std::string foreign = "/";
    // Only root can give a folder away with chown. The folder is made 0700 first, so its owner is
    // the only thing wrong with it.
    if (::geteuid() == 0) {
        foreign = root / "foreign";
        ::mkdir(foreign.c_str(), 0700);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    }
    // In each row, why is a piece of the problem text expected. The link points to a folder that
    // would itself be accepted, so being a link is the sole ground for refusal.
    const struct {
        std::string path;
        const char* why;
    } refused[] = {
        {root / "link", "symbolic link"},
        {root / "open", "open to other users"},
        {root / "file", "cannot be opened"},
        {foreign, "belongs to another user"},
    };
    for (const auto& refusal : refused) {
        const plat::RuntimeFolder folder = plat::PrivateFolder(refusal.path);
        EXPECT_TRUE(folder.path.empty()) << refusal.path;
        EXPECT_NE(folder.problem.find(refusal.why), std::string::npos) << folder.problem;
    }
    // The link's target, named directly, is accepted.
    EXPECT_FALSE(plat::PrivateFolder(root / "private").path.empty());
}

}  // namespace
