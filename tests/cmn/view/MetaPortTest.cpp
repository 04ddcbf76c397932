// The metafile port: the picture description, the 16-bit picture space and the recordings.
#include "cmn/view/MetaPort.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Metafile.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"

namespace {

using namespace std::string_literals;

class SelectionHooks : public PortHooks {
public:
    // Without a design the answer is false and bounds stays untouched.
    bool GetSelectionBounds(GenRect& bounds) override {
        if (!hasDesign) {
            return false;
        }
        bounds = selection;
        return true;
    }
    bool hasDesign = true;
    GenRect selection;
};

std::string DescriptionOf(const std::vector<uint8_t>& bits) {
    plat::Metafile picture;
    if (!plat::Metafile::Parse(bits.data(), bits.size(), picture)) {
        // This text stands for a failed parse, so a damaged picture shows up in the comparison as
        // something other than an empty description.
        return "(unreadable)";
    }
    return picture.Description();
}

TEST(MetaPort, DescriptionNamesTheMakerAndTheSelectionSize) {
    SelectionHooks hooks;
    hooks.selection = GenRect(100000, 0, 600000, 250000);
    test::ScopedPortHooks installed(&hooks);
    test::RecordingWindow window;
    MetaPort port(&window, true);
    EXPECT_TRUE(port.IsMetafile());
    ASSERT_TRUE(port.BeginDraw());  // all-zero picture rectangle: the selection's bounds
    port.EndDraw();
    // The size is 250000 - 0 and 600000 - 100000, in that order. The s suffix keeps the embedded
    // zero characters, and the literal is split because \0 directly before 25 would be read as one
    // octal escape.
    EXPECT_EQ(DescriptionOf(port.GetEnhMetaFile()),
              "Ombrix Technologies, Inc.\0"s
              "250000 500000\0\0"s);

    hooks.hasDesign = false;
    test::AssertRecorder rec;
    // Without a design the recording still works: an assert is raised and the size becomes 0 0.
    ASSERT_TRUE(port.BeginDraw());
    port.EndDraw();
    EXPECT_TRUE(rec.Raised("cmn/MetaPort"));
    EXPECT_EQ(DescriptionOf(port.GetEnhMetaFile()),
              "Ombrix Technologies, Inc.\0"s
              "0 0\0\0"s);
}

TEST(MetaPort, PictureSpaceIsHalvedIntoFifteenBits) {
    test::RecordingWindow window;
    APort screen(&window, APort::kKindWindow);
    screen.SetDeviceWindow(0, 0, 2000, 1000);
    screen.SetWorldWindow(0, 0, 200000, 100000, false);
    screen.isMapped = true;
    MetaPort port(&window, true);
    port.pictureRect = GenRect(0, 0, 199900, 99900);
    // The mapping comes from the screen port, at 200000 / 2000 = 100 units per pixel, and has to
    // be there before the picture area is set.
    screen.CopyMapping(port);
    ASSERT_TRUE(port.BeginDraw());
    ASSERT_TRUE(port.SetPictureArea(port.pictureRect));
    // The next test shows 30 picture units per pixel. Here that would make 2000 by 1000 pixels
    // 60000 by 30000, so both are halved to stay below 32768 and keep their ratio.
    EXPECT_EQ(port.pictureWidth, 30000);
    EXPECT_EQ(port.pictureHeight, 15000);
    EXPECT_EQ(port.deviceRect, (plat::DevRect{1, 1, 30001, 15001}));
    // The window origin is the corner of the picture's device rectangle, so drawing in device
    // coordinates starts at the corner of the picture.
    EXPECT_EQ(port.GetDc()->GetWindowOrg(),
              (plat::DevPoint{port.pictureDeviceRect.left, port.pictureDeviceRect.top}));
    port.EndDraw();
}

TEST(MetaPort, ZeroDeviceWidthDoesNotDivideByZero) {
    test::RecordingWindow window;
    APort screen(&window, APort::kKindWindow);
    test::MapHundredUnitsPerPixel(screen);
    screen.mirror = true;  // one pixel wide mirrored: the converted width is 0
    MetaPort port(&window, true);
    port.pictureRect = GenRect(5000, 0, 5100, 1000);
    screen.CopyMapping(port);
    ASSERT_TRUE(port.BeginDraw());
    test::AssertRecorder rec;
    ASSERT_TRUE(port.SetPictureArea(port.pictureRect));
    // The assert reports the zero width, but the call goes on and counts it as one pixel, which
    // gives 30. The height is 1000 / 100 + 1 = 11 pixels, which gives 330.
    EXPECT_TRUE(rec.Raised("cmn/MetaPort"));
    EXPECT_EQ(port.pictureWidth, 30);
    EXPECT_EQ(port.pictureHeight, 330);
    port.EndDraw();
    EXPECT_TRUE(port.HasEnhMetaFile());
}

TEST(MetaPort, EachRecordingReplacesTheLastPicture) {
    test::RecordingWindow window;
    MetaPort port(&window, true);
    port.pictureRect = GenRect(0, 0, 1000, 1000);
    ASSERT_TRUE(port.BeginDraw());
    port.EndDraw();
    ASSERT_TRUE(port.HasEnhMetaFile());
    ASSERT_TRUE(port.BeginDraw());
    // The old picture is dropped as soon as a recording begins, not when it ends, so in between
    // there is none to fetch.
    EXPECT_FALSE(port.HasEnhMetaFile());
    EXPECT_TRUE(port.GetEnhMetaFile().empty());
    port.EndDraw();
    EXPECT_TRUE(port.HasEnhMetaFile());
    // Taking the picture moves it out of the port, which holds none afterwards.
    const std::vector<uint8_t> taken = port.TakeEnhMetaFile();
    EXPECT_FALSE(taken.empty());
    EXPECT_FALSE(port.HasEnhMetaFile());

    // The older format the same way, beside the enhanced picture it never touches.
    MetaPort older(&window, false);
    // The second constructor argument chooses the format: with false the recording fills only the
    // older picture.
    ASSERT_TRUE(older.BeginDraw());
    older.EndDraw();
    ASSERT_TRUE(older.HasWinMetaFile());
    EXPECT_FALSE(older.HasEnhMetaFile());
    ASSERT_TRUE(older.BeginDraw());
    EXPECT_FALSE(older.HasWinMetaFile());
    older.EndDraw();
    EXPECT_FALSE(older.TakeWinMetaFile().empty());
    EXPECT_FALSE(older.HasWinMetaFile());
}

}  // namespace
