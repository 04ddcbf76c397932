// The picture object: its records 100 and 101, refused record types, natural size and scale,
// file loading and the one-colour playing into the current port.
#include "cmn/drawobjects/DrawMetaFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "cmn/view/MetaPort.h"
#include "tests/cmn/fixtures/PictureFixtures.h"
#include "tests/cmn/fixtures/PortFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// Colours keep red in the low byte, so 0x0000FF is red and the 0xFF0000 passed to Draw further
// down is blue.
constexpr plat::Colour kRed = 0x0000FF;
constexpr plat::Colour kGreen = 0x00FF00;

// A picture of the world rectangle holding one horizontal red line across its middle.
std::vector<uint8_t> RecordPicture(const GenRect& world, bool enhanced = true) {
    return test::LinePicture(world, enhanced, kRed);
}

// Offset of the first record of the type in picture bits, or 0.
size_t FindRecord(const std::vector<uint8_t>& bits, uint32_t type) {
    // Each record opens with its type and its size, four bytes each, and the size counts these
    // eight bytes too, so adding it lands on the next record. A size below 8 would stall or
    // misalign the walk and ends it. The result 0 is also the offset of the very first record, so
    // callers must look for a later type and check that the offset is above 0.
    size_t at = 0;
    while (at + 8 <= bits.size()) {
        uint32_t t = 0, size = 0;
        std::memcpy(&t, &bits[at], 4);
        std::memcpy(&size, &bits[at + 4], 4);
        if (t == type) {
            return at;
        }
        if (size < 8) {
            return 0;
        }
        at += size;
    }
    return 0;
}

// The context keeps the address of the design, so the design is declared first: it is built before
// the context and destroyed after it.
class MetaPicture : public ::testing::Test {
protected:
    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
};

// Read goes on from a record that is already current, so the stream has to stand on the picture
// record first. The chain stops at the first step that fails, and false alone doesn't tell which
// one it was; a caller expecting a refusal by Read must look at the read object as well.
bool WriteAndRead(DrawMetaFile& written, DrawMetaFile& read, test::MemoryRecordStream& stream) {
    return stream.OpenWrite() && written.Write(&stream) && stream.Rewind() &&
           stream.ReadRecord(DrawMetaFile::kPictureRecord) && read.Read(&stream);
}

TEST_F(MetaPicture, RecordsRoundTrip) {
    const std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 500000, 250000));
    DrawMetaFile picture;
    ASSERT_TRUE(picture.SetPictureBits(bits.data(), bits.size()));
    picture.SetRect(100, 200, 300, 400);
    // 2.5 is exact in binary, so the scale can be compared with plain equality after the round
    // trip.
    picture.scale = 2.5;
    test::MemoryRecordStream stream;
    DrawMetaFile back;
    ASSERT_TRUE(WriteAndRead(picture, back, stream));
    EXPECT_EQ(back.GetPictureBits(), bits);
    EXPECT_EQ(back.scale, 2.5);
    EXPECT_EQ(back.GetBounds(), picture.GetBounds());
    EXPECT_TRUE(back.CheckRecords());
    EXPECT_EQ(back.GetKind(), 59);
}

// The lengths of the records 101 of a written picture of the byte size.
std::vector<int32_t> DataRecordLengths(size_t byteSize, bool& readBack) {
    std::vector<uint8_t> bits(byteSize, 0xAB);
    DrawMetaFile picture;
    {
        test::AssertRecorder rec;  // not a picture: it is kept all the same
        picture.SetPictureBits(bits.data(), bits.size());
    }
    test::MemoryRecordStream stream(4096, 1024);  // 255 words per record
    std::vector<int32_t> lengths;
    if (!stream.OpenWrite() || !picture.Write(&stream) || !stream.WriteEndRecord() ||
        !stream.Rewind()) {
        return lengths;
    }
    // These three reads step over the picture, base and bounds records that precede the data. The
    // loop below then takes data records until it meets the end record, which is why that one was
    // written above.
    stream.ReadRecord(DrawMetaFile::kPictureRecord);
    stream.ReadRecord(DrawObj::kBaseRecord);
    stream.ReadRecord(DrawObj::kBoundsRecord);
    while (stream.ReadRecord(DrawMetaFile::kPictureDataRecord)) {
        // Record lengths are in bytes; the expected lists count words of four.
        lengths.push_back(stream.GetRecordLength() / 4);
    }
    // The first stream has been read through, so the picture is written once more to a fresh one
    // with the same record size. Split data is thus also joined again by Read.
    test::MemoryRecordStream again(4096, 1024);
    DrawMetaFile back;
    readBack = again.OpenWrite() && picture.Write(&again) && again.Rewind() &&
               again.ReadRecord(DrawMetaFile::kPictureRecord);
    // Read must return false, since the bytes are no picture, and still leave them in the object
    // at their exact length.
    readBack = readBack && !back.Read(&again) && back.GetPictureBits() == bits;
    return lengths;
}

TEST_F(MetaPicture, DataRecordsHoldWholeRecordsAndEndWithAnEmptyOneWhenFull) {
    bool readBack = false;
    // 4000 bytes are 1000 words: three full records of 255 make 765, and 235 remain.
    EXPECT_EQ(DataRecordLengths(4000, readBack), (std::vector<int32_t>{255, 255, 255, 235}));
    EXPECT_TRUE(readBack);  // the words come back, the picture is refused
    // 4080 bytes are 1020 words, exactly four full records. A full record doesn't mark the end of
    // the data, so an empty one has to follow; a partly filled last record, as above, needs none.
    EXPECT_EQ(DataRecordLengths(4080, readBack), (std::vector<int32_t>{255, 255, 255, 255, 0}));
    EXPECT_TRUE(readBack);
    // 3999 bytes round up to 1000 words, (3999 + 3) / 4, so the records look like those of 4000
    // bytes. Only the byte size in record 100 tells that the last byte is padding.
    EXPECT_EQ(DataRecordLengths(3999, readBack), (std::vector<int32_t>{255, 255, 255, 235}));
    EXPECT_TRUE(readBack);  // the last word's spare byte is dropped
}

TEST_F(MetaPicture, OlderRecordWithoutScaleReadsAsOne) {
    const std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 1000, 1000));
    DrawMetaFile picture;
    ASSERT_TRUE(picture.SetPictureBits(bits.data(), bits.size()));
    test::MemoryRecordStream full;
    ASSERT_TRUE(full.OpenWrite() && picture.Write(&full) && full.WriteEndRecord());
    // The same records with record 100 cut before its scale.
    test::MemoryRecordStream older;
    ASSERT_TRUE(older.OpenWrite());
    const int32_t size = static_cast<int32_t>(bits.size());
    // The shortened record holds just the byte size and the word count rounded up, the two values
    // that stand before the scale.
    ASSERT_TRUE(older.BeginRecord(DrawMetaFile::kPictureRecord) && older.PutInt32(size) &&
                older.PutInt32((size + 3) / 4) && older.EndRecord());
    // Standing on the full stream's record 100 makes the loop start with the record after it, so
    // the long form is not copied beside the short one. The loop stops at the end record without
    // copying it.
    ASSERT_TRUE(full.Rewind() && full.ReadRecord(DrawMetaFile::kPictureRecord));
    while (full.ReadRecord(FileObj::kAnyType) && full.GetRecordType() != FileObj::kListEnd) {
        ASSERT_TRUE(older.BeginRecord(full.GetRecordType()));
        for (int32_t i = 0; i < full.GetRecordLength(); ++i) {
            ASSERT_TRUE(older.PutByte(full.GetRecordBuffer()[i]));
        }
        ASSERT_TRUE(older.EndRecord());
    }
    ASSERT_TRUE(older.Rewind() && older.ReadRecord(DrawMetaFile::kPictureRecord));
    DrawMetaFile back;
    // A value other than 1 beforehand proves that Read itself sets the scale to 1.0 when the
    // record lacks it, instead of leaving what the object held.
    back.scale = 7;
    ASSERT_TRUE(back.Read(&older));
    EXPECT_EQ(back.scale, 1.0);
    EXPECT_EQ(back.GetPictureBits(), bits);
}

TEST_F(MetaPicture, RecordTypeOutsideTheAcceptedSetIsRefused) {
    std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 1000, 1000));
    const size_t at = FindRecord(bits, plat::emr::kLineTo);
    ASSERT_GT(at, 0u);
    // This byte is the low one of the record's type field. The size is left alone, so the records
    // can still be walked and the type is the only reason to refuse the picture.
    bits[at] = 2;  // a Bezier curve
    DrawMetaFile picture;
    // The refused bits stay in the object, which lets the same picture be written below and turned
    // down a second time by Read.
    EXPECT_FALSE(picture.SetPictureBits(bits.data(), bits.size()));
    EXPECT_FALSE(picture.CheckRecords());
    test::MemoryRecordStream stream;
    DrawMetaFile back;
    // The false result comes from Read and not from an earlier step, as the next check finds
    // picture data in the object that was read.
    EXPECT_FALSE(WriteAndRead(picture, back, stream));
    EXPECT_TRUE(back.HasPicture());  // kept for the caller to discard

    test::TempPath file(".emf");
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before LoadFile opens it.
    std::ofstream(file.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bits.data()),
               static_cast<std::streamsize>(bits.size()));
    EXPECT_FALSE(picture.LoadFile(file.c_str()));
}

TEST_F(MetaPicture, MalformedDataRecordsFailTheRead) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    // A word count that does not match the byte size.
    ASSERT_TRUE(stream.BeginRecord(DrawMetaFile::kPictureRecord) && stream.PutInt32(40) &&
                stream.PutInt32(3) && stream.PutDouble(1.0) && stream.EndRecord());
    ASSERT_TRUE(stream.BeginRecord(7) && stream.EndRecord());
    // A byte size of 0 with its one empty data record.
    ASSERT_TRUE(stream.BeginRecord(DrawMetaFile::kPictureRecord) && stream.PutInt32(0) &&
                stream.PutInt32(0) && stream.EndRecord());
    ASSERT_TRUE(stream.BeginRecord(7) && stream.EndRecord());
    ASSERT_TRUE(stream.BeginRecord(DrawMetaFile::kPictureDataRecord) && stream.EndRecord());
    // Words promised but the data record missing.
    ASSERT_TRUE(stream.BeginRecord(DrawMetaFile::kPictureRecord) && stream.PutInt32(8) &&
                stream.PutInt32(2) && stream.EndRecord());
    ASSERT_TRUE(stream.BeginRecord(7) && stream.EndRecord());
    // 8 bytes and 2 words agree with each other, so this case gets past the size check and fails
    // over the data, where a single word is stored.
    ASSERT_TRUE(stream.BeginRecord(DrawMetaFile::kPictureDataRecord) && stream.PutInt32(1) &&
                stream.EndRecord());
    ASSERT_TRUE(stream.WriteEndRecord());
    ASSERT_TRUE(stream.Rewind());
    for (int i = 0; i < 3; ++i) {
        test::AssertRecorder rec;
        ASSERT_TRUE(stream.ReadRecord(DrawMetaFile::kPictureRecord)) << i;
        DrawMetaFile picture;
        EXPECT_FALSE(picture.Read(&stream)) << i;
        // The comparison works both ways: the first two cases must raise a report, and the third
        // must fail without one.
        EXPECT_EQ(rec.Count() > 0, i < 2) << i;  // size mismatch and an empty picture report
    }
}

// A picture of the older format, recorded by the metafile port over its background, loads from
// its file as an enhanced one of accepted records that holds the red line.
TEST_F(MetaPicture, AnOlderWindowsPictureLoadsAsAnEnhancedOne) {
    // The global display manager is replaced just for the recording. It is put back before the
    // first ASSERT, because a failing ASSERT leaves the function at once and the global would then
    // point to a destroyed local.
    DisplayMgr display;
    DisplayMgr* const previous = TheDisplayMgr;
    TheDisplayMgr = &display;
    const std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 500000, 250000), false);
    TheDisplayMgr = previous;
    ASSERT_FALSE(bits.empty());
    test::TempPath file(".wmf");
    std::ofstream(file.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bits.data()),
               static_cast<std::streamsize>(bits.size()));
    DrawMetaFile picture;
    ASSERT_TRUE(picture.LoadFile(file.c_str()));
    ASSERT_TRUE(picture.HasPicture());
    EXPECT_TRUE(picture.CheckRecords());
    plat::Metafile parsed;
    ASSERT_TRUE(plat::Metafile::Parse(picture.GetPictureBits().data(),
                                      picture.GetPictureBits().size(), parsed));
    // Each flag stays set once a matching record is found, so the test asks that the records are
    // present and says nothing about their order.
    bool redPen = false;
    bool line = false;
    bool background = false;
    for (const plat::MetaRecord& r : parsed.Records()) {
        redPen = redPen || (r.type == plat::emr::kCreatePen && r.colour == kRed);
        line = line || r.type == plat::emr::kLineTo;
        background = background || r.type == plat::emr::kRectangle;
    }
    EXPECT_TRUE(redPen);
    EXPECT_TRUE(line);
    EXPECT_TRUE(background);
}

TEST_F(MetaPicture, NaturalSizeFromTheDescriptionAndScaleAboutTheCentre) {
    const std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 500000, 250000));
    test::TempPath file(".emf");
    std::ofstream(file.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bits.data()),
               static_cast<std::streamsize>(bits.size()));
    DrawMetaFile picture;
    // An empty rectangle serves as the anchor: loading keeps its corner at (1000, 2000) and adds
    // the natural size of 500000 by 250000, giving 501000 and 252000 on the other side.
    picture.SetRect(1000, 2000, 1000, 2000);
    ASSERT_TRUE(picture.LoadFile(file.c_str()));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 1000, 2000, 501000, 252000));
    EXPECT_DOUBLE_EQ(picture.aspectRatio, 2.0);

    // The centre is (251000, 127000) and the doubled size 1000000 by 500000. Half of that to each
    // side gives x from -249000 to 751000 and y from -123000 to 377000.
    ASSERT_TRUE(picture.SetScale(2.0));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, -249000, -123000, 751000, 377000));
    EXPECT_EQ(picture.scale, 2.0);
    {
        test::AssertRecorder rec;
        EXPECT_FALSE(picture.SetScale(0));
        EXPECT_TRUE(rec.Raised("cmn/DrawMetaFile"));
    }

    const char notAPicture[64] = "not a picture";
    test::TempPath other(".emf");
    std::ofstream(other.str(), std::ios::binary).write(notAPicture, sizeof notAPicture);
    EXPECT_FALSE(picture.LoadFile(other.c_str()));
    EXPECT_FALSE(picture.LoadFile("/nonexistent/picture.emf"));
}

// Answers with one fixed colour whatever the layer. Both colours differ from the recorded red and
// from the colour given to Draw, so the pen in the log shows which source was used.
class LayerColours : public PictureColourHooks {
public:
    plat::Colour LayerColour(int32_t) override { return kGreen; }
    plat::Colour SelectionColour() override { return 0x808080; }
};

class MetaPictureDraw : public MetaPicture {
protected:
    void SetUp() override {
        // The hooks are global and point to a member of this fixture, so the former ones are kept
        // and TearDown must put them back before the member is destroyed.
        previous = SetPictureColourHooks(&colours);
        test::MapHundredUnitsPerPixel(port);
        const std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 10000, 10000));
        ASSERT_TRUE(picture.SetPictureBits(bits.data(), bits.size()));
        picture.SetRect(0, 0, 10000, 10000);
        ASSERT_TRUE(port.BeginDraw());
        // Clearing after BeginDraw leaves only what the test itself draws in the log.
        window.dc.Clear();
    }
    void TearDown() override {
        port.EndDraw();
        SetPictureColourHooks(previous);
    }
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : window.dc.Lines()) {
            // rfind with position 0 can match at the start alone, which makes this a prefix test.
            if (l.rfind(prefix, 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }

    // Order matters here: the port uses the window and the context uses the port, so each is
    // declared after what it depends on and destroyed before it. This context also replaces the
    // one of the base fixture, which has no port.
    LayerColours colours;
    PictureColourHooks* previous = nullptr;
    test::RecordingWindow window;
    APort port{&window, APort::kKindWindow};
    test::ScopedCurrentContext current{nullptr, &port, &design};
    DrawMetaFile picture;
};

TEST_F(MetaPictureDraw, PlaysInTheLayerOrGivenColour) {
    // The pen in force when the line is drawn.
    auto lineColour = [&] {
        const std::vector<std::string>& lines = window.dc.Lines();
        for (size_t i = 2; i < lines.size(); ++i) {
            if (lines[i].rfind("LineTo", 0) == 0) {
                return lines[i - 2];
            }
        }
        return std::string("no line");
    };
    // With 0 as first argument the hook's green replaces the recorded red; with 1 the second
    // argument is used. Selection then wins over the layer colour.
    picture.Draw(0, 0);
    EXPECT_EQ(lineColour(), "SetPen solid 0 0x00ff00");
    EXPECT_EQ(Matching("LineTo").size(), 1u);
    window.dc.Clear();
    picture.Draw(1, 0xFF0000);
    EXPECT_EQ(lineColour(), "SetPen solid 0 0xff0000");
    window.dc.Clear();
    picture.SetSelected(true);
    picture.Draw(0, 0);
    EXPECT_EQ(lineColour(), "SetPen solid 0 0x808080");
}

TEST_F(MetaPictureDraw, TurnedPortTurnsThePictureAndMirroredShowsAPlaceholder) {
    picture.Draw(0, 0);
    int x1, y1, x2, y2;
    ASSERT_EQ(Matching("MoveTo").size(), 1u);
    std::sscanf(Matching("MoveTo")[0].c_str(), "MoveTo %d %d", &x1, &y1);
    std::sscanf(Matching("LineTo")[0].c_str(), "LineTo %d %d", &x2, &y2);
    EXPECT_EQ(y1, y2);  // the horizontal line
    window.dc.Clear();
    port.rotate = true;
    picture.Draw(0, 0);
    ASSERT_EQ(Matching("MoveTo").size(), 1u);
    std::sscanf(Matching("MoveTo")[0].c_str(), "MoveTo %d %d", &x1, &y1);
    std::sscanf(Matching("LineTo")[0].c_str(), "LineTo %d %d", &x2, &y2);
    EXPECT_EQ(x1, x2);  // plays upright
    EXPECT_NE(y1, y2);
    window.dc.Clear();
    port.rotate = false;
    port.mirror = true;
    picture.Draw(0, 0);
    // The text sits at the picture's centre: 5000 units at 100 per pixel are 50 pixels.
    EXPECT_EQ(Matching("TextOut"), std::vector<std::string>{"TextOut 50 50 \"{Picture}\""});
    EXPECT_TRUE(Matching("LineTo").empty());
}

TEST_F(MetaPictureDraw, DraggedPictureIsAnXorFrame) {
    picture.SetRect(0, 0, 100000, 100000);
    picture.BeginDrag(AppPoint(60000, 50000));  // the centre moves there
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 10000, 0, 110000, 100000));
    // Coordinates in the log are device pixels with y running down. The centre (60000, 50000)
    // falls on (600, -400), and the frame reaches 246 pixels from it to each side, less than the
    // 500 of the real bounds. The last two entries bring back a solid brush and copy mode, so
    // later drawing isn't done in xor.
    const std::vector<std::string> expected = {
        "SetPen solid 0 0xffffff", "SetRop xor", "SetBrush null", "Rectangle 354 -646 846 -154",
        "SetBrush solid 0xffffff", "SetRop copy"};
    EXPECT_EQ(window.dc.Lines(), expected);
    picture.EndDrag(AppPoint(50000, 50000));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 0, 0, 100000, 100000));
    EXPECT_FALSE(picture.IsDragging());
    // Sharing a single corner point counts as a hit; one unit further right is a miss.
    EXPECT_TRUE(picture.HitTestRect(AppRect(AppRect::kCorners, 100000, 100000, 200000, 200000)));
    EXPECT_FALSE(picture.HitTestRect(AppRect(AppRect::kCorners, 100001, 0, 200000, 200000)));
}

TEST_F(MetaPictureDraw, CornerHandlesResizeKeepingTheAspectWithinLimits) {
    LayerMgr layers;
    // The design only borrows this local, so the pointer is cleared at the end of the test, before
    // the fixture's design outlives it.
    design.layerMgr = &layers;
    const std::vector<uint8_t> bits = RecordPicture(GenRect(0, 0, 200000, 100000));
    ASSERT_TRUE(picture.SetPictureBits(bits.data(), bits.size()));
    picture.SetRect(0, 0, 0, 0);
    ASSERT_TRUE(picture.FitNaturalSize());

    // Despite its name the call changes state: true puts the four corner handles into the design
    // and records this picture as owner, false removes both.
    ASSERT_TRUE(picture.CanEditHandles(true));
    ASSERT_NE(design.editHandles, nullptr);
    EXPECT_EQ(design.editHandles->GetCount(), 4);
    EXPECT_EQ(design.editHandleOwner, picture.GetSerial());
    // y grows upward, so index 1 is the left-top corner and 3 the right-bottom one. 0 means that
    // no handle was hit.
    EXPECT_EQ(picture.HandleIndexAt(AppPoint(0, 100000)), 1);
    EXPECT_EQ(picture.HandleIndexAt(AppPoint(200000, 0)), 3);
    EXPECT_EQ(picture.HandleIndexAt(AppPoint(100000, 50000)), 0);

    // Dragging the right-bottom corner 20000 to the right grows the height by half of it.
    ASSERT_TRUE(picture.BeginMove(AppPoint(200000, 0), AppPoint(), nullptr));
    EXPECT_TRUE(picture.IsDragging());
    // The width sets the size: 220000 at an aspect of 2 needs a height of 110000, so the bottom
    // goes to -10000 while the left-top corner stays. The pointer's own y of -3000 is not
    // followed.
    EXPECT_TRUE(picture.MoveBy(AppPoint(220000, -3000), AppPoint(), nullptr));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 0, -10000, 220000, 100000));
    // Below a tenth of the natural width is refused and the rectangle stays.
    EXPECT_FALSE(picture.MoveBy(AppPoint(10000, 0), AppPoint(), nullptr));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 0, -10000, 220000, 100000));
    EXPECT_TRUE(picture.EndMove(AppPoint(220000, -3000), AppPoint(), nullptr));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 0, -10000, 220000, 100000));
    // The scale follows the new width against the natural one, 220000 / 200000.
    EXPECT_DOUBLE_EQ(picture.scale, 1.1);
    EXPECT_EQ(picture.anchorMode, 0);
    EXPECT_FALSE(picture.IsDragging());

    ASSERT_TRUE(picture.CanEditHandles(false));
    EXPECT_EQ(design.editHandles, nullptr);
    EXPECT_EQ(design.editHandleOwner, 0);

    // Without a corner it is a move, refused at the workspace's edge.
    const AppRect ws = layers.GetWorkspace();
    picture.SetRect(100000, 100000, 320000, 210000);
    ASSERT_TRUE(picture.BeginMove(AppPoint(100000, 50000), AppPoint(), nullptr));
    // In a move the second argument is the offset and the position is left at zero, whereas the
    // resize above went by the position.
    EXPECT_TRUE(picture.MoveBy(AppPoint(), AppPoint(1000, 1000), nullptr));
    EXPECT_EQ(picture.GetBounds(), AppRect(AppRect::kCorners, 101000, 101000, 321000, 211000));
    EXPECT_FALSE(picture.MoveBy(AppPoint(), AppPoint(ws.right, 0), nullptr));
    picture.EndMove(AppPoint(), AppPoint(), nullptr);
    design.layerMgr = nullptr;
}

}  // namespace
