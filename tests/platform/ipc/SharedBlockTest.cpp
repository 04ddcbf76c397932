// Shared blocks: only a sealed block of the view's size is mapped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <functional>

#include "platform/ipc/SharedBlock.h"
#include "tests/platform/ipc/IpcTestSupport.h"

namespace {

TEST(SharedBlockTest, TheViewIs64KiBForEveryCommonPageSize) {
    // 65536 is a multiple of each of these sizes: 16 pages of 4096, 8 of 8192, 4 of 16384 or one
    // of 65536.
    for (size_t page : {4096u, 8192u, 16384u, 65536u}) {
        EXPECT_EQ(plat::BlockViewSizeFor(page), 65536u) << page;
    }
    EXPECT_EQ(plat::BlockViewSize(), 65536u);
}

TEST(SharedBlockTest, OnlyABlockSealedAgainstShrinkingAndLongEnoughIsMapped) {
    test::TempFolder folder;
    const size_t size = plat::BlockViewSize();
    // Each row makes its descriptor only when its round runs and hands it straight over to the
    // adopting call.
    const struct {
        const char* what;
        std::function<plat::UniqueFd()> make;
        bool mapped;
    } cases[] = {
        {"sealed", [&] { return plat::CreateSealedBlock("t", size); }, true},
        {"sealed and longer", [&] { return plat::CreateSealedBlock("t", size * 2); }, true},
        {"sealed and short", [&] { return plat::CreateSealedBlock("t", size - 1); }, false},
        {"unsealed",
         [&] {
             // Without MFD_ALLOW_SEALING no seal can be added later. The length is right, so only
             // the missing seal can cause the refusal.
             plat::UniqueFd fd(::memfd_create("t", MFD_CLOEXEC));
             ::ftruncate(fd.Get(), static_cast<off_t>(size));
             return fd;
         },
         false},
        {"a file",
         [&] {
             plat::UniqueFd fd(::open((folder / "f").c_str(), O_RDWR | O_CREAT, 0600));
             ::ftruncate(fd.Get(), static_cast<off_t>(size));
             return fd;
         },
         false},
    };
    for (const auto& c : cases) {
        // Adopting succeeds even for descriptors that can't be mapped; the refusal comes from
        // MapBlockView.
        const plat::BlockHandle handle = plat::AdoptBlockDescriptor(c.make());
        ASSERT_NE(handle, 0) << c.what;
        void* view = plat::MapBlockView(handle, size);
        EXPECT_EQ(view != nullptr, c.mapped) << c.what;
        // For refused rows view is null here, so unmapping must accept null.
        plat::UnmapBlockView(view, size);
        EXPECT_TRUE(plat::CloseBlockHandle(handle));
        EXPECT_EQ(plat::MapBlockView(handle, size), nullptr) << "closed: " << c.what;
    }
    // The count takes no argument and covers the whole process, so a handle left open by an
    // earlier test would show here too.
    EXPECT_EQ(plat::OpenBlockHandleCount(), 0u);
}

TEST(SharedBlockTest, ASealedBlockCannotBeCutFromUnderAViewAndHandlesAreNotReused) {
    plat::UniqueFd block = plat::CreateSealedBlock("t", plat::BlockViewSize());
    // Touching a mapped page that lies past the end of a shortened file raises SIGBUS, so cutting
    // 65536 bytes down to 4096 must fail.
    EXPECT_NE(::ftruncate(block.Get(), 4096), 0);
    const plat::BlockHandle first = plat::AdoptBlockDescriptor(std::move(block));
    // Closing before the second block is adopted gives a reused number its chance to show, as
    // plain descriptors would, since the kernel hands out the lowest free one.
    plat::CloseBlockHandle(first);
    const plat::BlockHandle second =
        plat::AdoptBlockDescriptor(plat::CreateSealedBlock("t", plat::BlockViewSize()));
    EXPECT_NE(first, second);
    plat::CloseBlockHandle(second);
}

}  // namespace
