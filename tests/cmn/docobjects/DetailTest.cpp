// Details and diagrams: pictures from metafiles and block files, the generated title and
// caption, a source that is gone, and their records.
#include "cmn/docobjects/Detail.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cmn/docobjects/BoardDocHooks.h"
#include "cmn/docobjects/Diagram.h"
#include "cmn/view/MetaPort.h"
#include "tests/cmn/docobjects/DocFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"

namespace {

using doctest::Mil;
using doctest::TextsOf;

// An enhanced picture of a 1000 by 500 mil rectangle with a line across it.
std::vector<uint8_t> Picture() {
    test::RecordingWindow window;
    APort screen(&window, APort::kKindWindow);
    const GenRect world(0, 0, Mil(1000), Mil(500));
    // One pixel stands for one mil, so the picture keeps the 2 to 1 shape of its world rectangle.
    screen.SetDeviceWindow(0, 0, 1000, 500);
    screen.SetWorldWindow(world.left, world.bottom, world.right, world.top, false);
    screen.isMapped = true;
    MetaPort port(&window, true);
    port.pictureRect = world;
    // The picture port has no mapping of its own yet; it takes the screen port's before drawing
    // begins.
    screen.CopyMapping(port);
    port.BeginDraw();
    port.SetPictureArea(world);
    port.SelectPen(APort::kPenSolid, 0, 0x0000FF);
    // The line runs the full width at half height, 250 of 500 mil.
    port.MoveTo(world.left, Mil(250));
    port.LineTo(world.right, Mil(250));
    port.EndDraw();
    // Taken after EndDraw, when the recording is finished.
    return port.TakeEnhMetaFile();
}

// Gives each test a document scene and a fresh picture file on disk. The constructor's stream
// closes at the end of its body, so the file is complete before a test loads it.
class DetailTest : public ::testing::Test {
protected:
    DetailTest() {
        const std::vector<uint8_t> bits = Picture();
        // Binary mode keeps the bytes as they are; text mode would change line-end bytes on
        // Windows.
        std::ofstream out(picture.str(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bits.data()),
                  static_cast<std::streamsize>(bits.size()));
    }
    static int32_t CountKind(const Detail& d, int32_t kind) {
        int32_t n = 0;
        for (const DrawObj* m : d.GetMembers()) {
            n += m->GetKind() == kind ? 1 : 0;
        }
        return n;
    }
    doctest::DocScene scene;
    // The lower-case ending is part of the test data: it decides that the source is loaded as a
    // picture.
    test::TempPath picture{".emf"};
};

TEST_F(DetailTest, LowerCaseEmfLoadsAsAPictureUnderItsTitleAndCaption) {
    Detail detail;
    detail.sourceFile = picture.str();
    detail.title = "VIEW A";
    detail.caption = "scale 1:1";
    detail.SetOrigin({Mil(100), Mil(100)});
    ASSERT_TRUE(detail.Regenerate(nullptr));
    ASSERT_NE(detail.GetPicture(), nullptr);
    // The member order is part of the check: the caption comes before the title.
    EXPECT_EQ(TextsOf(detail.GetMembers()), (std::vector<std::string>{"scale 1:1", "VIEW A"}));
    EXPECT_EQ(CountKind(detail, ObjKind::kLine), 1);  // the underline
    // Caption at the bottom, the picture on top, all above the origin.
    const AppRect& box = detail.GetBounds();
    // The origin is the bottom of the whole stack, so adding a caption lifts the picture instead
    // of growing downwards.
    EXPECT_EQ(box.bottom, Mil(100));
    EXPECT_EQ(detail.GetPicture()->GetBounds().top, box.top);
    // A successful load shows no message box.
    EXPECT_TRUE(scene.boxes.Shown().empty());
}

// The members went before the source was loaded, so a missing file lost the picture.
TEST_F(DetailTest, MissingSourceKeepsThePicture) {
    Detail detail;
    detail.sourceFile = picture.str();
    ASSERT_TRUE(detail.Regenerate(nullptr));
    const size_t members = detail.GetMembers().size();
    // The name still ends in .emf, so the picture loader is the one that fails, and it fails
    // because the file is absent, not because of its kind.
    detail.sourceFile = picture.str() + ".gone.emf";
    EXPECT_FALSE(detail.Regenerate(nullptr));
    // A failed Regenerate returns false and leaves the earlier members and picture in place, so
    // the source has to be loaded before they are replaced.
    EXPECT_EQ(detail.GetMembers().size(), members);
    EXPECT_NE(detail.GetPicture(), nullptr);
}

TEST_F(DetailTest, OtherExtensionsAreBlockFilesAndAnUnreadableOneIsReported) {
    Detail detail;
    // Even another metafile ending is not treated as a picture: it takes the block file route, and
    // the failure there is told to the user once.
    detail.sourceFile = "drawing.wmf";
    EXPECT_FALSE(detail.Regenerate(nullptr));
    ASSERT_EQ(scene.boxes.Count(), 1u);
    EXPECT_NE(scene.boxes.Last().caption.find("5146"), std::string::npos);
}

TEST_F(DetailTest, ScaleZeroKeepsThePictureWhereItIs) {
    Detail source;
    source.sourceFile = picture.str();
    ASSERT_TRUE(source.Regenerate(nullptr));
    DrawMetaFile placed(*source.GetPicture());
    // Moves a copy well away from the origin, so that a detail which re-placed the picture would
    // give different bounds.
    placed.Translate({Mil(3000), Mil(2000)}, 0);
    Detail detail;
    detail.scale = 0.0;
    // The picture passed in is used, and with scale 0 its lower left corner stays at 3000, 2000
    // mil from where the source had it.
    ASSERT_TRUE(detail.Regenerate(&placed));
    EXPECT_EQ(detail.GetPicture()->GetBounds().left, placed.GetBounds().left);
    EXPECT_EQ(detail.GetPicture()->GetBounds().bottom, placed.GetBounds().bottom);
}

TEST_F(DetailTest, RecordsRoundTrip) {
    Detail detail;
    detail.title = "T";
    detail.caption = "C";
    detail.sourceFile = "x.emf";
    // A negative index must survive the record, so it has to be stored signed.
    detail.textStyleIndex = -1;
    detail.scale = 2.5;
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    ASSERT_TRUE(detail.Write(&s));
    ASSERT_TRUE(s.Rewind());
    // The caller reads the record's header first; Read then takes the fields from the current
    // record.
    ASSERT_TRUE(s.ReadRecord(Detail::kRecordType));
    Detail read;
    ASSERT_TRUE(read.Read(&s));
    EXPECT_EQ(read.title, "T");
    EXPECT_EQ(read.caption, "C");
    EXPECT_EQ(read.sourceFile, "x.emf");
    EXPECT_EQ(read.textStyleIndex, -1);
    // 2.5 has an exact binary form, so comparing for equality is sound.
    EXPECT_EQ(read.scale, 2.5);
}

// A diagram that regenerates into nothing: its record and properties are the diagram's own.
class EmptyDiagram : public Diagram {
public:
    EmptyDiagram() : Diagram("EMPTY") {}
    // Succeeds without building members, so the tests see just the fields that Diagram itself
    // keeps.
    bool Regenerate(const DrawMetaFile*) override { return true; }
    DrawObj* Clone() const override {
        // The caller owns the copy; CopyTo carries over the fields.
        auto* copy = new EmptyDiagram();
        CopyTo(*copy);
        return copy;
    }
};

TEST_F(DetailTest, DiagramRecordWithoutLineWidthKeepsItsOwn) {
    test::MemoryRecordStream s;
    ASSERT_TRUE(s.OpenWrite());
    // Written by hand because a normal Write would not leave the field out: this record holds a
    // name and a style and then ends, with no line width.
    s.BeginRecord(Diagram::kRecordType);
    s.PutString("LAYER STACKUP DIAGRAM");
    s.PutInt16(2);
    s.EndRecord();
    // The detail's own record comes after the diagram's.
    Detail().Write(&s);
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(Diagram::kRecordType));
    EmptyDiagram read;
    ASSERT_TRUE(read.Read(&s));
    // A field the record lacks keeps the value the object was built with, while the name and style
    // before it are read.
    EXPECT_EQ(read.lineWidth, 25400);
    EXPECT_EQ(read.style, 2);
    EXPECT_EQ(read.name, "LAYER STACKUP DIAGRAM");
}

TEST_F(DetailTest, DiagramPrototypeMarksWhatTheSelectionDoesNotShare) {
    EmptyDiagram a;
    EmptyDiagram b;
    b.lineWidth = 1000;
    b.title = "other";
    // The selection holds plain pointers to these two locals. They differ in line width and title
    // and agree in the rest.
    scene.hooks.selection = {&a, &b};
    // The prototype belongs to the caller, hence the unique_ptr.
    std::unique_ptr<DrawObj> prototype(a.EditProperties(true, nullptr, 0));
    ASSERT_NE(prototype, nullptr);
    const auto* p = static_cast<const Diagram*>(prototype.get());
    // Differing numbers become -1 and differing texts a fixed wording; style and scale are shared
    // and keep their real values.
    EXPECT_EQ(p->lineWidth, -1);
    EXPECT_EQ(p->style, 1);
    EXPECT_EQ(p->title, "<Several values>");
    EXPECT_EQ(p->scale, 1.0);
}

}  // namespace
