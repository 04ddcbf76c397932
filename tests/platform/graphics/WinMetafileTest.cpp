// Pictures of the older Windows format: what is recorded converts to an enhanced picture that
// plays the same calls and reads in libwmf's converter, a placeable header is stepped over, and
// damaged or unacceptable bytes are refused with a reason.
#include "platform/graphics/WinMetafile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Metafile.h"
#include "platform/graphics/RecordingDc.h"
#include "platform/system/Process.h"

namespace {

using namespace plat;

// The calls the format holds, clips only narrowing.
void DrawOldCalls(Dc& dc) {
    dc.SetWindowOrg(5, 6);
    dc.SetWindowExt(400, 300);
    // The three bytes of the colour differ, so a swap of red and blue on the way would show.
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
    // The clip sits between the save and the restore, so it must not reach the shapes drawn after
    // them.
    dc.IntersectClipRect(DevRect{10, 10, 250, 180});
    dc.MoveTo(10, 20);
    // The negative x checks that the sign survives the format's 16-bit coordinates.
    dc.LineTo(-30, 40);
    const DevPoint poly[] = {{1, 2}, {30, 4}, {15, 60}};
    dc.Polyline(poly, 3);
    dc.Polygon(poly, 3);
    dc.RestoreState();
    dc.SetPen(Pen{PenStyle::Solid, 3, 0xABCDEF});
    dc.Rectangle(10, 20, 30, 40);
    dc.RoundRect(10, 20, 30, 40, 6, 4);
    dc.Ellipse(100, 50, 140, 70);
    dc.Arc(0, 0, 50, 50, 50, 25, 25, 0);
    dc.Chord(0, 0, 50, 50, 50, 25, 25, 0);
    dc.Pie(0, 0, 50, 50, 50, 25, 25, 0);
    dc.SetPen(kNullPen);
    dc.SetBrush(kNullBrush);
    dc.SetPixel(7, 8, 0x00FFFF);
    // Three characters are an odd number of bytes, while records are counted in 16-bit words, so
    // the text needs a padding byte that must not come back as part of it.
    dc.TextOut(40, 50, "Odd");
    dc.FloodFill(3, 4, 0x000000);
}

std::vector<uint8_t> RecordOld(const std::function<void(Dc&)>& draw) {
    WinMetafileDc dc;
    draw(dc);
    return dc.Close();
}

// The calls an enhanced picture plays, without the state saved around them.
std::vector<std::string> PlayedCalls(const std::vector<uint8_t>& enhanced) {
    Metafile picture;
    std::string error;
    EXPECT_TRUE(Metafile::Parse(enhanced.data(), enhanced.size(), picture, &error)) << error;
    RecordingDc dc;
    PlayMetafile(picture, dc, picture.FramePixels());
    std::vector<std::string> lines = dc.Lines();
    // The pair is stripped only when it encloses the whole list. The size check comes first
    // because front() and back() need a line to read, and a lone line could not lose both ends.
    if (lines.size() >= 2 && lines.front() == "SaveState" && lines.back() == "RestoreState") {
        lines = std::vector<std::string>(lines.begin() + 1, lines.end() - 1);
    }
    return lines;
}

// Stores the low byte first, as the format does: 0x7FFF becomes FF 7F. Nothing checks the range,
// so at + 1 must lie inside the vector.
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

TEST(WinMetafile, ARecordedPictureConvertsToOneThatDrawsTheSame) {
    const std::vector<uint8_t> old = RecordOld(DrawOldCalls);
    ASSERT_TRUE(IsWinMetafile(old.data(), old.size()));
    std::vector<uint8_t> enhanced;
    std::string error;
    ASSERT_TRUE(ConvertWinMetafile(old.data(), old.size(), enhanced, &error)) << error;
    // The same drawing straight onto an enhanced picture plays the same calls.
    MetafileDc direct;
    DrawOldCalls(direct);
    // The calls are compared, not the bytes, so the two pictures may be encoded differently as
    // long as they play alike.
    EXPECT_EQ(PlayedCalls(enhanced), PlayedCalls(direct.Close()));

    // A file's placeable header in front changes nothing.
    std::vector<uint8_t> file(22, 0);
    // The key 0x9AC6CDD7 is stored low word first, which gives the bytes D7 CD C6 9A. The other 18
    // bytes of the header stay zero, its checksum included.
    Put16(file, 0, 0xCDD7);
    Put16(file, 2, 0x9AC6);
    file.insert(file.end(), old.begin(), old.end());
    std::vector<uint8_t> fromFile;
    ASSERT_TRUE(ConvertWinMetafile(file.data(), file.size(), fromFile, &error)) << error;
    EXPECT_EQ(fromFile, enhanced);
}

// libwmf's converter (Debian package libwmf-bin) draws what the device recorded.
TEST(WinMetafile, AnOutsideReaderDrawsWhatIsRecorded) {
    const char* const program = "/usr/bin/wmf2svg";
    ASSERT_EQ(::access(program, X_OK), 0) << "wmf2svg is missing: install libwmf-bin";
    const std::vector<uint8_t> old = RecordOld([](Dc& dc) {
        dc.SetWindowOrg(0, 0);
        dc.SetWindowExt(200, 100);
        dc.SetPen(Pen{PenStyle::Solid, 1, 0x0000FF});
        dc.MoveTo(0, 0);
        dc.LineTo(80, 40);
        dc.SetBrush(Brush{BrushStyle::Solid, Hatch::Horizontal, 0x00FF00});
        dc.Rectangle(100, 10, 150, 60);
    });
    // The process id keeps test runs going on at the same time from writing the same file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zentor-old-" + std::to_string(::getpid()) + ".wmf");
    // The stream is a temporary, closed at the end of this statement, so the whole file is written
    // before the converter opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
    std::string svg;
    // A failure here does not end the test, so the file is still removed below.
    EXPECT_EQ(RunProgramForOutput({program, file.string()}, 1 << 20, svg), 0) << svg;
    std::filesystem::remove(file);
    EXPECT_NE(svg.find("<line"), std::string::npos) << svg;
    EXPECT_NE(svg.find("<rect"), std::string::npos) << svg;
}

TEST(WinMetafile, DamagedOrUnacceptablePicturesAreRefused) {
    const std::vector<uint8_t> good = RecordOld([](Dc& dc) {
        dc.SetPen(Pen{PenStyle::Solid, 1, 0x0000FF});
        dc.MoveTo(0, 0);
        dc.LineTo(10, 10);
    });
    // Header: 18 bytes (its object count at 10); then the pen (8 words), its select (4), the
    // move (5) and the line.
    const size_t pen = 18;
    // A word is two bytes, so the select starts at 18 + 16 = 34 and the line at 34 + 8 + 10 = 52.
    // Within a record the size takes bytes 0 to 3, the function number 4 and 5, and the parameters
    // follow from 6.
    const size_t select = pen + 16;
    const size_t line = select + 8 + 10;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each entry breaks one thing. The end record is three words, so cutting 6 bytes removes just
    // that. The sizes written over the line's count words: 32767 runs far past the end, 2 is below
    // the three words of size and function, and 4 leaves room for one parameter where a line has
    // two. Index 7 is selected though only one object was made, and an object count of 0 leaves no
    // place for the pen.
    const Case cases[] = {
        {"cut before the end record", [](std::vector<uint8_t>& b) { b.resize(b.size() - 6); }},
        {"a record longer than the file", [&](std::vector<uint8_t>& b) { Put16(b, line, 0x7FFF); }},
        {"a record shorter than its header", [&](std::vector<uint8_t>& b) { Put16(b, line, 2); }},
        {"a record shorter than its parameters", [&](std::vector<uint8_t>& b) { Put16(b, line, 4); }},
        {"an object selected that was never made",
         [&](std::vector<uint8_t>& b) { Put16(b, select + 6, 7); }},
        {"a bitmap", [&](std::vector<uint8_t>& b) { Put16(b, line + 4, 0x0940); }},
        {"more objects than the header gives", [](std::vector<uint8_t>& b) { Put16(b, 10, 0); }},
        {"no header at all", [](std::vector<uint8_t>& b) { Put16(b, 2, 7); }},
    };
    std::vector<uint8_t> enhanced;
    std::string error;
    // The undamaged bytes must convert first, or the refusals below would prove nothing about the
    // damage. This also leaves a picture in the output, which the first refusal has to empty.
    ASSERT_TRUE(ConvertWinMetafile(good.data(), good.size(), enhanced, &error)) << error;
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        // Without this, the reason left by the case before would satisfy the check that this one
        // gave its own.
        error.clear();
        EXPECT_FALSE(ConvertWinMetafile(bytes.data(), bytes.size(), enhanced, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(enhanced.empty()) << c.what;
    }
}

}  // namespace
