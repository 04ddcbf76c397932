/*
 * Draws pictures through a MetafileDc into bytes, parses them into a Metafile and plays that into
 * a RecordingDc, whose log of calls is compared as text with what was drawn. Record, Parsed and
 * Played are the three steps of that path, and the tests vary the target, the filter or the bytes
 * between them. RecordOffsets, FindRecord and PutMeta32 find and overwrite fields in the raw
 * bytes, so that damage can be aimed at one record. A RasterDc stands in where the pixels
 * themselves matter. The last tests check the list of accepted record types and the RecordingDc
 * that the others rely on.
 */
#include "platform/graphics/Metafile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/graphics/RasterDc.h"
#include "platform/graphics/RecordingDc.h"
#include "tests/platform/graphics/Scene.h"

namespace {

using namespace plat;

// Every call a picture can hold, at one device pixel per picture pixel.
void DrawEveryCall(Dc& dc) {
    // The order counts: each setting is compared at its place in the log, and the state set inside
    // SaveState and RestoreState has to come back inside the same pair. A call added here is
    // covered by the playback test with no further change.
    dc.SetPen(Pen{PenStyle::Dash, 1, 0x123456});
    dc.SetBrush(Brush{BrushStyle::Hatched, Hatch::DiagonalCross, 0x00FF00});
    dc.SetRop(RasterOp::Xor);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetBackgroundColour(0x010203);
    dc.SetTextColour(0x0000FF);
    dc.SetTextAlign(kAlignRight | kAlignBaseline);
    dc.SetFillMode(FillMode::Winding);
    Font font;
    font.height = -14;
    font.escapement = 900;
    font.weight = 700;
    font.italic = true;
    dc.SetFont(font);
    dc.SaveState();
    dc.SetClipRect(DevRect{5, 5, 300, 200});
    dc.IntersectClipRect(DevRect{10, 10, 250, 180});
    dc.MoveTo(10, 20);
    dc.LineTo(-30, 40);
    const DevPoint poly[] = {{1, 2}, {30, 4}, {15, 60}};
    dc.Polyline(poly, 3);
    dc.Polygon(poly, 3);
    dc.RestoreState();
    dc.RemoveClip();
    dc.SetPen(Pen{PenStyle::Solid, 0, 0xABCDEF});
    dc.Rectangle(10, 20, 30, 40);
    dc.RoundRect(10, 20, 30, 40, 6, 4);
    dc.Ellipse(100, 50, 140, 70);
    dc.Arc(0, 0, 50, 50, 50, 25, 25, 0);
    dc.Chord(0, 0, 50, 50, 50, 25, 25, 0);
    dc.Pie(0, 0, 50, 50, 50, 25, 25, 0);
    dc.SetPen(kNullPen);
    dc.SetBrush(kNullBrush);
    dc.SetPixel(7, 8, 0x00FFFF);
    dc.TextOut(40, 50, "Hi there");
    dc.FloodFill(3, 4, 0x000000);
}

// The bytes exist only once Close has run; the description goes in unchanged, embedded zeros
// included.
std::vector<uint8_t> Record(const std::function<void(Dc&)>& draw, std::string description = {}) {
    MetafileDc dc(std::move(description));
    draw(dc);
    return dc.Close();
}

Metafile Parsed(const std::vector<uint8_t>& bytes) {
    Metafile picture;
    std::string error;
    EXPECT_TRUE(Metafile::Parse(bytes.data(), bytes.size(), picture, &error)) << error;
    return picture;
}

// The calls of a playing, without the state saved around it.
std::vector<std::string> Played(const Metafile& picture, const DevRect& target,
                                const RecordFilter& filter = {}) {
    RecordingDc dc;
    PlayMetafile(picture, dc, target, filter);
    std::vector<std::string> lines = dc.Lines();
    // The size test comes first because a picture that draws nothing leaves an empty log, on which
    // front and back may not be called. Only the outermost pair is taken off; saves made by the
    // picture itself stay in the lines.
    if (lines.size() >= 2 && lines.front() == "SaveState" && lines.back() == "RestoreState") {
        lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
    }
    return lines;
}

// Offsets of the records of a picture, by walking the sizes.
std::vector<size_t> RecordOffsets(const std::vector<uint8_t>& bytes) {
    // Trusts the sizes it reads: a record of size zero would keep the loop at the same offset for
    // ever, so it is meant for undamaged pictures only.
    std::vector<size_t> out;
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    // A record starts with its type and then its size, four bytes each, so eight bytes must remain
    // before the size can be read.
    for (size_t at = 0; at + 8 <= bytes.size(); at += u32(at + 4)) {
        out.push_back(at);
    }
    return out;
}

size_t FindRecord(const std::vector<uint8_t>& bytes, uint32_t type) {
    for (size_t at : RecordOffsets(bytes)) {
        // Compares only the lowest byte of the type, which is enough while the types looked for
        // are below 256.
        if (bytes[at] == type) {
            return at;
        }
    }
    // After the failure is noted, offset 0 is returned, which is the header's, so a caller that
    // goes on would change the header.
    ADD_FAILURE() << "no record of type " << type;
    return 0;
}

// Overwrites four bytes in place, lowest first, the order RecordOffsets reads them in; the vector
// must already reach beyond at + 3.
void PutMeta32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

TEST(Metafile, PlaysBackTheCallsThatWereRecorded) {
    // The literal is in two parts because "\0" followed directly by "12" would be read as the
    // single octal escape \012. The length is given since the text holds zeros: 13 characters
    // written out and the literal's own terminator make 14.
    const std::string description(
        "Maker\0"
        "12 34\0\0",
        14);
    const Metafile picture = Parsed(Record(DrawEveryCall, description));
    EXPECT_EQ(picture.Description(), description);

    RecordingDc direct;
    DrawEveryCall(direct);
    // Playing into the picture's own frame makes the scale one, so the coordinates must come back
    // unchanged, negative ones too.
    EXPECT_EQ(Played(picture, picture.FramePixels()), direct.Lines());
}

TEST(Metafile, FrameCoversTheDrawingAndMapsOntoTheTarget) {
    const auto bytes = Record([](Dc& dc) {
        // The origin is taken off every coordinate: 100 becomes 0 and 120 becomes 20.
        dc.SetWindowOrg(100, 100);
        dc.SetPen(Pen{PenStyle::Solid, 3, 0});
        dc.MoveTo(100, 100);
        dc.SetPen(kNullPen);
        dc.Rectangle(100, 100, 120, 110);
    });
    const Metafile picture = Parsed(bytes);
    // Bounds name the last pixel drawn, while FramePixels end one past it: 19 and 9 against 20 and
    // 10. The move under the wide pen adds nothing to either.
    EXPECT_EQ(picture.Bounds(), (DevRect{0, 0, 19, 9}));
    EXPECT_EQ(picture.FramePixels(), (DevRect{0, 0, 20, 10}));

    // Twice the size, moved: coordinates and the pen width follow.
    const std::vector<std::string> lines = Played(picture, DevRect{50, 60, 90, 80});
    // The frame of 20 by 10 goes onto 40 by 20, a factor of two: the pen's 3 becomes 6, and the
    // corner (20, 10) becomes (50 + 40, 60 + 20).
    EXPECT_EQ(lines, (std::vector<std::string>{"SetPen solid 6 0x000000", "MoveTo 50 60",
                                               "SetPen null 1 0x000000", "Rectangle 50 60 90 80"}));

    // On a raster the picture lands in the target.
    auto raster = RasterDc::Create(100, 100);
    // The picture selects no brush of its own, so its rectangle is filled with the one the device
    // already holds.
    raster->SetBrush(test::SolidBrush(test::kRed));
    PlayMetafile(picture, *raster, DevRect{50, 60, 90, 80});
    EXPECT_EQ(raster->GetPixel(50, 60), test::kRed);
    EXPECT_EQ(raster->GetPixel(89, 79), test::kRed);
    // Right and bottom of the target are exclusive: (89, 79) is the last pixel filled.
    EXPECT_EQ(raster->GetPixel(90, 80), test::kWhite);
    EXPECT_EQ(raster->GetPixel(49, 60), test::kWhite);
}

TEST(Metafile, FilterRecoloursSkipsAndStops) {
    const Metafile picture = Parsed(Record([](Dc& dc) {
        dc.SetPen(Pen{PenStyle::Solid, 1, 0x00FF00});
        dc.Rectangle(0, 0, 10, 10);
        dc.Ellipse(0, 0, 10, 10);
        dc.LineTo(5, 5);
    }));
    const DevRect target = picture.FramePixels();
    // Pens take the colour, rectangles are left out, an ellipse plays in a pen of its own.
    auto recolour = [](MetaRecord& r, RecordPlayer& player) {
        // The record is passed by reference, so the colour changed here is the one the pen gets
        // when it is selected later.
        if (r.type == emr::kCreatePen) {
            r.colour = 0x0000FF;
        }
        if (r.type == emr::kRectangle) {
            return PlayAction::Skip;
        }
        if (r.type == emr::kEllipse) {
            // Plays the record by hand between two pen changes and then returns Skip; returning
            // Play would draw the ellipse a second time. The old pen is put back because the line
            // that follows must still use it.
            const Pen old = player.Device().SetPen(kWhitePen);
            player.Play(r);
            player.Device().SetPen(old);
            return PlayAction::Skip;
        }
        return PlayAction::Play;
    };
    EXPECT_EQ(
        Played(picture, target, recolour),
        (std::vector<std::string>{"SetPen solid 1 0x0000ff", "SetPen solid 1 0xffffff",
                                  "Ellipse 0 0 10 10", "SetPen solid 1 0x0000ff", "LineTo 5 5"}));

    RecordingDc dc;
    // Stop ends the playing before the rectangle and makes PlayMetafile return false, yet the
    // state saved at the start is still restored.
    EXPECT_FALSE(PlayMetafile(picture, dc, target, [](MetaRecord& r, RecordPlayer&) {
        return r.type == emr::kRectangle ? PlayAction::Stop : PlayAction::Play;
    }));
    EXPECT_EQ(dc.Lines().back(), "RestoreState");
    EXPECT_EQ(dc.Lines().size(), 3u);  // save, the selected pen, restore
}

// Having nothing to draw counts as success: all three playings return true. They share one device,
// and its log must stay empty at the end, without even a SaveState.
TEST(Metafile, EmptyPicturesAndTargetsDrawNothing) {
    const Metafile empty = Parsed(Record([](Dc&) {}));
    EXPECT_TRUE(empty.FramePixels().IsEmpty());
    RecordingDc dc;
    EXPECT_TRUE(PlayMetafile(empty, dc, DevRect{0, 0, 100, 100}));
    const Metafile one = Parsed(Record([](Dc& dc) { dc.SetPixel(3, 3, 0); }));
    EXPECT_EQ(one.FramePixels(), (DevRect{3, 3, 4, 4}));
    EXPECT_TRUE(PlayMetafile(one, dc, DevRect{10, 10, 10, 50}));
    // A reference device of no size gives no frame to scale by.
    std::vector<uint8_t> bytes = Record([](Dc& dc) { dc.SetPixel(3, 3, 0); });
    // The header with this field zeroed is still accepted by Parse; the effect shows only as an
    // empty frame.
    PutMeta32(bytes, 80, 0);
    const Metafile sizeless = Parsed(bytes);
    EXPECT_TRUE(sizeless.FramePixels().IsEmpty());
    EXPECT_TRUE(PlayMetafile(sizeless, dc, DevRect{0, 0, 10, 10}));
    EXPECT_TRUE(dc.Lines().empty());
}

TEST(Metafile, SavesNestedBeyondAnyDrawingTakeNoMemoryAndStillPairWithTheirRestores) {
    constexpr int kDepth = 3000;
    const Metafile deep = Parsed(Record([](Dc& dc) {
        // Gives the picture something drawn and so a frame; with an empty frame nothing would be
        // played and there would be no saves to count.
        dc.SetPixel(1, 1, 0);
        for (int i = 0; i < kDepth; ++i) {
            dc.SaveState();
        }
        dc.SetPen(Pen{PenStyle::Solid, 0, 0x0000FF});
        for (int i = 0; i < kDepth; ++i) {
            dc.RestoreState();
        }
        dc.LineTo(5, 5);
    }));
    RecordingDc dc;
    EXPECT_TRUE(PlayMetafile(deep, dc, deep.FramePixels()));
    const auto saves = std::count(dc.Lines().begin(), dc.Lines().end(), "SaveState");
    // Of the 3,000 saves, 1,976 do not reach the device. Their restores must be held back as well,
    // or the log would show more restores than saves.
    EXPECT_EQ(saves, 1 + 1024);  // the player's own, and the picture's first 1,024
    EXPECT_EQ(std::count(dc.Lines().begin(), dc.Lines().end(), "RestoreState"), saves);
}

TEST(Metafile, MalformedPicturesAreRefused) {
    const std::vector<uint8_t> good = Record(
        [](Dc& dc) {
            dc.SetPen(Pen{PenStyle::Solid, 2, 0});
            const DevPoint pts[] = {{0, 0}, {5, 5}, {9, 0}};
            dc.Polyline(pts, 3);
            dc.TextOut(1, 1, "abc");
        },
        std::string("desc"));
    // Shows that the undamaged picture is accepted, so each refusal below comes from the damage
    // done to it.
    Parsed(good);
    // The offsets are taken from the good bytes and hold for each copy. For the point count,
    // 0x20000000 points of eight bytes come to 2^32, which is 0 in 32 bits, so a size check
    // multiplied in 32 bits would let it through.
    const size_t poly = FindRecord(good, emr::kPolyline);
    const size_t text = FindRecord(good, emr::kTextOutW);
    const size_t select = FindRecord(good, emr::kSelectObject);
    const size_t eof = FindRecord(good, emr::kEof);

    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"cut short", [](auto& b) { b.resize(b.size() - 4); }},
        {"no header", [](auto& b) { b[0] = 2; }},
        {"header too small", [](auto& b) { PutMeta32(b, 4, 84); }},
        {"header beyond the data", [](auto& b) { PutMeta32(b, 4, 0x10000); }},
        {"no signature", [](auto& b) { b[40] = 'X'; }},
        {"total beyond the data", [](auto& b) { PutMeta32(b, 48, uint32_t(b.size()) + 4); }},
        {"description beyond the header", [](auto& b) { PutMeta32(b, 60, 0x40000000); }},
        {"no object table", [](auto& b) { b[56] = 0, b[57] = 0; }},
        {"record size zero", [&](auto& b) { PutMeta32(b, poly + 4, 0); }},
        {"record size not whole words", [&](auto& b) { PutMeta32(b, poly + 4, 30); }},
        {"record size beyond the data", [&](auto& b) { PutMeta32(b, poly + 4, 0x7FFFFFF0); }},
        {"point count beyond the record", [&](auto& b) { PutMeta32(b, poly + 24, 0x20000000); }},
        {"text offset beyond the record", [&](auto& b) { PutMeta32(b, text + 48, 0xFFFFFFF0); }},
        {"character count beyond the record", [&](auto& b) { PutMeta32(b, text + 44, 1000); }},
        {"object index outside the table", [&](auto& b) { PutMeta32(b, select + 8, 7); }},
        {"Bezier curve", [&](auto& b) { b[poly] = 2; }},
        {"record type 0", [&](auto& b) { b[poly] = 0; }},
        {"record type above the set", [&](auto& b) { b[poly] = 120; }},
        {"second header", [&](auto& b) { b[poly] = 1; }},
        {"no end record",
         [&](auto& b) {
             // Cuts the end record off and then corrects the total size, so that the missing end
             // is what gets refused and not a total beyond the data.
             b.resize(eof);
             PutMeta32(b, 48, uint32_t(b.size()));
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so damage does not add up.
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        Metafile picture;
        std::string error;
        EXPECT_FALSE(Metafile::Parse(bytes.data(), bytes.size(), picture, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
    Metafile picture;
    // No data at all is refused too, and the error text may be left out.
    EXPECT_FALSE(Metafile::Parse(nullptr, 0, picture));
}

TEST(Metafile, AcceptedRecordTypes) {
    for (uint32_t t : {1u, 3u, 4u, 9u, 15u, 17u, 22u, 24u, 25u, 27u, 41u, 58u, 70u, 75u, 82u, 84u,
                       86u, 87u, 95u}) {
        EXPECT_TRUE(IsAcceptedRecordType(t)) << t;
    }
    // All but 7 and the largest value lie right beside an accepted type, such as 16 between 15 and
    // 17, so a range drawn too wide would show.
    for (uint32_t t :
         {0u, 2u, 5u, 7u, 8u, 16u, 23u, 26u, 59u, 69u, 71u, 76u, 81u, 85u, 88u, 96u, 0xFFFFFFFFu}) {
        EXPECT_FALSE(IsAcceptedRecordType(t)) << t;
    }
}

TEST(RecordingDc, LogsCallsAsStableTextAndBitmapsIntoTheSameLog) {
    RecordingDc dc;
    dc.SetPen(Pen{PenStyle::Dot, 1, 0x0000FF});
    dc.SetRop(RasterOp::Merge);
    dc.SetBrush(Brush{BrushStyle::Hatched, Hatch::DiagonalCross, 0x00FF00});
    auto bitmap = dc.CreateCompatible(20, 10);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Caps().width, 20);
    // The bitmap writes to the log of the device that made it, marked with a prefix, which keeps
    // the order of calls across both.
    bitmap->Rectangle(0, 0, 5, 5);
    dc.BitBlt(1, 2, 20, 10, bitmap.get(), 0, 0, BlitOp::SourceCopy);
    dc.IntersectClipRect(DevRect{-5, 0, 10, 2000});
    EXPECT_EQ(dc.Text(),
              "SetPen dot 1 0x0000ff\nSetRop merge\nSetBrush hatched 5 0x00ff00\n"
              "CreateCompatible 20 10\n[bitmap] Rectangle 0 0 5 5\nBitBlt 1 2 20 10 0 0 srccopy\n"
              "IntersectClipRect -5 0 10 2000");
    DevRect box;
    EXPECT_EQ(dc.GetClipBox(box), ClipKind::Simple);
    // The log keeps the rectangle as it was passed, but the clip box is cut to the device: -5
    // becomes 0 and 2000 becomes 1000.
    EXPECT_EQ(box, (DevRect{0, 0, 10, 1000}));
}

}  // namespace
