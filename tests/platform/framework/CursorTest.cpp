// Cursors of the system and of the resource module, the show count and the pointer.
#include "platform/framework/Cursor.h"

#include <gtest/gtest.h>

#include "platform/framework/HeadlessBackend.h"
#include "tests/support/PngBytes.h"
#include "tests/support/ScopedResourceModule.h"
#include "tests/support/ScopedTempConfig.h"

namespace {

using namespace plat;

TEST(CursorTest, ResourceCursorsAreFoundByIdOrNameWithTheirImageAndHotSpot) {
    test::ScopedTempConfig tmp;
    tmp.WriteFile("res/images/zoom.png", test::PngHead(32, 32));
    const std::string folder = (tmp.Root() / "res").string();
    test::ScopedResourceModule module("CURSOR 305 \"images/zoom.png\" 9 8 \"zoom\"\n", folder);
    const Cursor byName = Cursor::FromResourceName("zoom");
    EXPECT_FALSE(byName.IsEmpty());
    EXPECT_FALSE(byName.IsSystem());
    EXPECT_EQ(byName.Id(), 305u);
    EXPECT_EQ(byName.HotSpot(), (Point{9, 8}));
    EXPECT_EQ(byName.ImagePath(), folder + "/images/zoom.png");
    EXPECT_EQ(byName, Cursor::FromResource(305));
    EXPECT_TRUE(Cursor::FromResourceName("nil").IsEmpty());
    EXPECT_TRUE(Cursor::FromResource(306).IsEmpty());
    EXPECT_TRUE(Cursor::System(kCursorCross).IsSystem());
}

TEST(CursorTest, TheCurrentCursorShowCountAndPointerAreKept) {
    ResetCursorState();
    EXPECT_EQ(CurrentCursor(), Cursor::System(kCursorArrow));
    EXPECT_EQ(SetCurrentCursor(Cursor::System(kCursorWait)), Cursor::System(kCursorArrow));
    EXPECT_EQ(CurrentCursor(), Cursor::System(kCursorWait));
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    HeadlessBackend backend;
    backend.MouseMove({40, 30});  // the pointer follows injected input
    EXPECT_EQ(PointerPosition(), (Point{40, 30}));
    SetPointerPosition({5, 6});
    EXPECT_EQ(PointerPosition(), (Point{5, 6}));
    ResetCursorState();
    EXPECT_EQ(ShowCursor(true), 1);
    ResetCursorState();
}

}  // namespace
