/*
 * Prints through PdfDc and checks the file that results from two sides: rendered, by running
 * pdftoppm and loading its PNG with cairo, and as text, by inflating the content streams with
 * libdeflate. Each job runs in a fixed order (Create, StartDoc, StartPage, drawing, EndPage,
 * EndDoc), and the file is read after EndDoc. The fixture's targets use 72 units per inch and the
 * pages are rendered at 72 dots per inch, so one device unit is one rendered pixel and the probes
 * can use the coordinates of the drawing. Tests that need pdftoppm skip themselves when it is not
 * on the PATH.
 */
#include "platform/graphics/PdfDc.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/graphics/RasterDc.h"
#include "tests/platform/graphics/Scene.h"
#include "tests/support/PdfPages.h"

// POSIX leaves the declaration of environ to the program; posix_spawn takes it so that the child
// runs in this process's environment.
extern char** environ;

namespace {

using namespace plat;

// Tries the folders of PATH in order and returns the first executable match as a full path, or an
// empty string. The full path matters because RunProgram uses posix_spawn, which does not search
// PATH.
std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// With errorsTo, the program's standard error goes to that file.
bool RunProgram(const std::vector<std::string>& args, const std::string& errorsTo = {}) {
    // The pointers borrow from args, which therefore has to outlive the spawn. The const_cast only
    // suits the signature of posix_spawn, which does not change the strings.
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // The argument vector has to end in a null pointer; that is how its length is known.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errorsTo.empty()) {
        // Descriptor 2 is opened in the child only, so this process keeps its own standard error.
        // O_TRUNC drops what an earlier run left, so the text read later belongs to this run.
        posix_spawn_file_actions_addopen(&actions, 2, errorsTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    pid_t pid;
    // The first argument serves both as the path to execute and as the child's argv[0], so args
    // must hold at least the program.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // Released before the result is looked at, so that the early return does not leak it.
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return false;
    }
    int status = 0;
    // Blocks until the child ends. Only a normal exit with code 0 counts; a child killed by a
    // signal fails WIFEXITED and gives false.
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Colours of the rendered page as 0x00BBGGRR.
struct Page {
    // Owned by the Page and released with it; cairo_surface_destroy accepts null. A Page must not
    // be copied, since both copies would release the same surface.
    cairo_surface_t* surface = nullptr;
    ~Page() { cairo_surface_destroy(surface); }
    Colour At(int x, int y) const {
        // The row offset is in bytes, so it is added before the cast, and x then indexes whole
        // 32-bit pixels. There is no bounds check: the point has to lie inside the image.
        const uint32_t p = reinterpret_cast<const uint32_t*>(
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface))[x];
        // Cairo keeps red in the high colour byte and Colour keeps it in the low one. A red pixel
        // 0xFFFF0000 yields the channels 255, 0, 0 and so the Colour 0x0000FF.
        return MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
};

// Compares channel by channel with a tolerance below 40, since a PDF renderer smooths edges and
// rounds colours: 128 matches 167 but not 168.
bool Near(Colour a, Colour b) {
    // The smaller value is taken from the larger because an unsigned difference below zero would
    // wrap to a huge number.
    auto d = [](uint32_t x, uint32_t y) { return x > y ? x - y : y - x; };
    return d(RedOf(a), RedOf(b)) < 40 && d(GreenOf(a), GreenOf(b)) < 40 &&
           d(BlueOf(a), BlueOf(b)) < 40;
}

class PdfDcTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) { return ::testing::TempDir() + "/" + name; }
    // A PDF point is 1/72 inch, so at this resolution device units and points have the same size.
    PrintTarget Target(const std::string& name) {
        return PrintTarget{Path(name), test::kSceneWidth, test::kSceneHeight, 72};
    }
};

TEST_F(PdfDcTest, ScenePrintsOnOnePageWithTheShapesInPlace) {
    const std::string pdftoppm = FindProgram("pdftoppm");
    if (pdftoppm.empty()) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    auto dc = PdfDc::Create(Target("scene.pdf"));
    ASSERT_TRUE(dc);
    EXPECT_EQ(dc->Caps().width, test::kSceneWidth);
    ASSERT_TRUE(dc->StartDoc("Scene"));
    ASSERT_TRUE(dc->StartPage());
    test::DrawScene(*dc);
    ASSERT_TRUE(dc->EndPage());
    ASSERT_TRUE(dc->EndDoc());
    // Counted from the file itself, apart from what the device context reports.
    EXPECT_EQ(test::CountPdfFilePages(Path("scene.pdf")), 1);

    // With -singlefile the output is named exactly "scene-page.png", without a page number, which
    // is the name loaded below.
    ASSERT_TRUE(RunProgram(
        {pdftoppm, "-r", "72", "-png", "-singlefile", Path("scene.pdf"), Path("scene-page")}));
    Page page;
    page.surface = cairo_image_surface_create_from_png(Path("scene-page.png").c_str());
    ASSERT_EQ(cairo_surface_status(page.surface), CAIRO_STATUS_SUCCESS);
    // The size is settled before any probe, because Page::At reads memory without checking the
    // point.
    ASSERT_EQ(cairo_image_surface_get_width(page.surface), test::kSceneWidth);
    ASSERT_EQ(cairo_image_surface_get_height(page.surface), test::kSceneHeight);
    // The probes keep two or more pixels away from the edges they test, because the renderer may
    // blend the pixels on an edge. The clip ends at x = 100, for example, so blue is expected at
    // 97 and white at 103.
    struct Probe {
        int x, y;
        Colour expected;
    } probes[] = {
        {70, 20, test::kRed},    {70, 17, test::kRed},    {70, 27, test::kWhite},
        {60, 90, test::kBlue},   {97, 90, test::kBlue},   {35, 90, test::kWhite},
        {103, 90, test::kWhite}, {60, 104, test::kWhite}, {60, 56, test::kWhite},
        {135, 75, test::kGrey},  {185, 135, test::kGrey}, {156, 31, test::kWhite},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(Near(page.At(p.x, p.y), p.expected))
            << p.x << "," << p.y << ": " << std::hex << page.At(p.x, p.y);
    }
    // The shape here is only 3 pixels across, so its colour may be blended with the paper; all
    // that is asked is that it left a mark.
    EXPECT_FALSE(Near(page.At(151, 31), test::kWhite));
    std::remove(Path("scene.pdf").c_str());
    std::remove(Path("scene-page.png").c_str());
}

// The page contents of the file, each stream inflated, in the order of the file.
std::string PageContents(const std::string& pdf) {
    // One decompressor serves all the streams in turn and is freed after the loop.
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::string all;
    for (size_t at = pdf.find("/FlateDecode"); at != std::string::npos;
         at = pdf.find("/FlateDecode", at + 1)) {
        // The 7 steps over "stream\n" itself, so start is the first byte of the compressed data.
        const size_t start = pdf.find("stream\n", at) + 7;
        const size_t end = pdf.find("\nendstream", start);
        // Each stream may inflate to at most 1 MiB; a longer one does not fit and fails the check
        // below.
        std::string out(1 << 20, '\0');
        size_t size = 0;
        // Passing &size lets the output be shorter than the buffer. Without it libdeflate accepts
        // only data that fills the buffer exactly.
        EXPECT_EQ(libdeflate_zlib_decompress(d, pdf.data() + start, end - start, out.data(),
                                             out.size(), &size),
                  LIBDEFLATE_SUCCESS);
        all.append(out.data(), size);
    }
    libdeflate_free_decompressor(d);
    return all;
}

// Lines with each pen: thin ones end a pixel short, a broken pen over an opaque background
// strokes the background first, far lines are cut to the page, and a line of no length or
// with the null pen writes nothing.
TEST_F(PdfDcTest, LinesWriteTheStrokeOfTheirTwoPoints) {
    auto dc = PdfDc::Create(Target("lines.pdf"));
    ASSERT_TRUE(dc);
    ASSERT_TRUE(dc->StartDoc("Lines"));
    ASSERT_TRUE(dc->StartPage());
    // The order of the rows is the order of the expected text, and it matters: pen settings stay
    // in force from one stroke to the next and only changes are written. The second line, of width
    // 0, shares width, cap and colour with the first and so adds just its path.
    const struct {
        Pen pen;
        BackgroundMode background;
        int32_t x0, y0, x1, y1;
    } lines[] = {
        {Pen{PenStyle::Solid, 1, test::kRed}, BackgroundMode::Transparent, 10, 20, 30, 20},
        {Pen{PenStyle::Solid, 0, test::kRed}, BackgroundMode::Transparent, 10, 20, 17, 40},
        {Pen{PenStyle::Solid, 5, test::kBlue}, BackgroundMode::Transparent, 40, 50, 90, 70},
        {Pen{PenStyle::Dash, 1, test::kGrey}, BackgroundMode::Opaque, 5, 5, 5, 60},
        {Pen{PenStyle::Dot, 1, test::kGrey}, BackgroundMode::Transparent, 60, 5, 20, 9},
        {Pen{PenStyle::Solid, 3, test::kRed}, BackgroundMode::Transparent, -5000000, 30, 50, 30},
        {Pen{PenStyle::Solid, 1, test::kBlue}, BackgroundMode::Transparent, 8, 8, 8, 8},
        {Pen{PenStyle::Null, 1, test::kBlue}, BackgroundMode::Transparent, 8, 8, 40, 40},
    };
    // Every line starts with its own MoveTo, since LineTo draws from the current position, which
    // the line before has moved.
    for (const auto& line : lines) {
        dc->SetPen(line.pen);
        dc->SetBackgroundMode(line.background);
        dc->MoveTo(line.x0, line.y0);
        dc->LineTo(line.x1, line.y1);
    }
    ASSERT_TRUE(dc->EndPage());
    ASSERT_TRUE(dc->EndDoc());
    // The first operator turns y around on a page 150 high. Points sit at pixel centres, so 10,20
    // becomes 10.5 20.5. A thin line loses one pixel along its longer direction: from 10,20 to
    // 17,40 the end moves back by 1 in y and 7/20 in x, giving 17.15 39.5. The 5 wide line keeps
    // its full end. The start at -5000000 is cut to -6.5, where the round end of a 3 wide pen is
    // still off the page.
    EXPECT_EQ(PageContents(FileText(Path("lines.pdf"))),
              "1 0 0 -1 0 150 cm\n"
              "2 J\n1 j\n1 0 0 RG\n10.5 20.5 m\n29.5 20.5 l\nS\n"
              "10.5 20.5 m\n17.15 39.5 l\nS\n"
              "5 w\n1 J\n0 0 1 RG\n40.5 50.5 m\n90.5 70.5 l\nS\n"
              "1 w\n2 J\n1 1 1 RG\n5.5 5.5 m\n5.5 59.5 l\nS\n"
              "0 J\n[18 6] 0 d\n.502 .502 .502 RG\n5.5 5.5 m\n5.5 59.5 l\nS\n"
              "[3 3] 0 d\n60.5 5.5 m\n21.5 9.4 l\nS\n"
              "3 w\n1 J\n[] 0 d\n1 0 0 RG\n-6.5 30.5 m\n50.5 30.5 l\nS\n");
    std::remove(Path("lines.pdf").c_str());
}

// A page dropped by starting another, or by ending the document, leaves none of its drawing
// on the pages that were ended.
TEST_F(PdfDcTest, WhatADroppedPageHeldReachesNoPage) {
    const std::string pdftoppm = FindProgram("pdftoppm");
    if (pdftoppm.empty()) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    auto dc = PdfDc::Create(Target("dropped.pdf"));
    ASSERT_TRUE(dc);
    // Without a pen only the 40 by 40 fill is drawn. The three calls use different left edges, so
    // a leaked square shows which page it came from.
    auto fill = [&dc](Colour colour, int32_t left) {
        dc->SetPen(Pen{PenStyle::Null, 0, 0});
        dc->SetBrush(Brush{BrushStyle::Solid, Hatch::Horizontal, colour});
        dc->Rectangle(left, 10, left + 40, 50);
    };
    ASSERT_TRUE(dc->StartDoc("dropped"));
    ASSERT_TRUE(dc->StartPage());
    fill(test::kRed, 10);
    ASSERT_TRUE(dc->StartPage());
    fill(test::kBlue, 60);
    ASSERT_TRUE(dc->EndPage());
    ASSERT_TRUE(dc->StartPage());
    fill(test::kRed, 110);
    // One page was ended, so the document succeeds although its last page is still open and is
    // dropped.
    ASSERT_TRUE(dc->EndDoc());
    EXPECT_EQ(test::CountPdfFilePages(Path("dropped.pdf")), 1);
    ASSERT_TRUE(RunProgram(
        {pdftoppm, "-r", "72", "-png", "-singlefile", Path("dropped.pdf"), Path("dropped-page")}));
    Page page;
    page.surface = cairo_image_surface_create_from_png(Path("dropped-page.png").c_str());
    ASSERT_EQ(cairo_surface_status(page.surface), CAIRO_STATUS_SUCCESS);
    // Each probe is the centre of one square: 10 + 20, 60 + 20 and 110 + 20. Only the blue one
    // belongs to the page that was ended.
    EXPECT_TRUE(Near(page.At(30, 30), test::kWhite));
    EXPECT_TRUE(Near(page.At(80, 30), test::kBlue));
    EXPECT_TRUE(Near(page.At(130, 30), test::kWhite));
    std::remove(Path("dropped.pdf").c_str());
    std::remove(Path("dropped-page.png").c_str());
}

// Hatches, bitmaps and device text, each its own kind of PDF object (a tiling pattern, an image,
// a standard font): the reader finds them in place and has nothing to complain of in the file.
TEST_F(PdfDcTest, HatchesBitmapsAndTextPrintInPlaceAndTheFileReadsCleanly) {
    const std::string pdftoppm = FindProgram("pdftoppm");
    if (pdftoppm.empty()) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    auto dc = PdfDc::Create(Target("kinds.pdf"));
    ASSERT_TRUE(dc);
    // Parentheses and the backslash are special inside a PDF string, so this title would upset the
    // reader if it were written unescaped.
    ASSERT_TRUE(dc->StartDoc("Kinds (of) \\ figure"));
    ASSERT_TRUE(dc->StartPage());
    // A cross hatch over a clear background: lines on every eighth row and column of the page.
    dc->SetPen(kNullPen);
    dc->SetBackgroundMode(BackgroundMode::Transparent);
    dc->SetBrush(Brush{BrushStyle::Hatched, Hatch::Cross, test::kRed});
    dc->Rectangle(10, 10, 50, 50);
    // A bitmap copied whole, and one copied from near its right edge: what lies beyond the
    // source prints nothing.
    auto bitmap = RasterDc::Create(20, 20, test::kBlue);
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(dc->BitBlt(60, 10, 20, 20, bitmap.get(), 0, 0, BlitOp::SourceCopy));
    // Only source columns 10 to 19 exist, so of the 30 columns asked for, 60 to 69 turn blue and
    // 70 to 89 stay paper. The probes at x = 65 and x = 75 look at one of each.
    EXPECT_TRUE(dc->BitBlt(60, 40, 30, 10, bitmap.get(), 10, 0, BlitOp::SourceCopy));
    EXPECT_FALSE(dc->BitBlt(60, 60, 10, 10, nullptr, 0, 0, BlitOp::SourceCopy));
    // Text on an opaque green box, moving the current position by its width.
    Font font;
    font.height = 20;
    dc->SetFont(font);
    dc->SetBackgroundMode(BackgroundMode::Opaque);
    dc->SetBackgroundColour(test::kGreen);
    dc->SetTextColour(0);
    // With kAlignUpdatePosition the text starts at the current position, so the 0, 0 given to
    // TextOut is ignored and MoveTo decides the place.
    dc->SetTextAlign(kAlignLeft | kAlignTop | kAlignUpdatePosition);
    dc->MoveTo(100, 10);
    dc->TextOut(0, 0, "Hello");
    // "Hello" in the standard sans face is 2.278 ems wide.
    EXPECT_NEAR(dc->GetCurrentPosition().x, 100 + 2.278 * 20, 1.5);
    ASSERT_TRUE(dc->EndPage());
    ASSERT_TRUE(dc->EndDoc());

    const std::string errors = Path("kinds-errors.txt");
    ASSERT_TRUE(RunProgram(
        {pdftoppm, "-r", "72", "-png", "-singlefile", Path("kinds.pdf"), Path("kinds-page")},
        errors));
    // A reader may repair a damaged file, complain, and still exit with 0, so its standard error
    // has to be empty as well.
    EXPECT_EQ(FileText(errors), "");
    Page page;
    page.surface = cairo_image_surface_create_from_png(Path("kinds-page.png").c_str());
    ASSERT_EQ(cairo_surface_status(page.surface), CAIRO_STATUS_SUCCESS);
    // Column 16 and row 40 are multiples of 8 and carry hatch lines; at 20,20 neither coordinate
    // is, so the paper shows through.
    EXPECT_TRUE(Near(page.At(16, 20), test::kRed));
    EXPECT_TRUE(Near(page.At(20, 40), test::kRed));
    EXPECT_TRUE(Near(page.At(20, 20), test::kWhite));
    EXPECT_TRUE(Near(page.At(70, 20), test::kBlue));
    EXPECT_TRUE(Near(page.At(65, 45), test::kBlue));
    EXPECT_TRUE(Near(page.At(75, 45), test::kWhite));
    // The area scanned is 45 by 20, or 900 pixels. The shape of the glyphs depends on the
    // renderer's font, so only lower bounds are set for the black and green counts.
    int32_t ink = 0, box = 0;
    for (int32_t y = 10; y < 30; ++y) {
        for (int32_t x = 100; x < 145; ++x) {
            ink += Near(page.At(x, y), 0);
            box += Near(page.At(x, y), test::kGreen);
        }
    }
    EXPECT_GT(ink, 40);
    EXPECT_GT(box, 300);
    EXPECT_TRUE(Near(page.At(120, 6), test::kWhite));
    std::remove(Path("kinds.pdf").c_str());
    std::remove(Path("kinds-page.png").c_str());
    std::remove(errors.c_str());
}

TEST_F(PdfDcTest, DocumentFailuresAreReported) {
    // An empty path, a zero width and a zero resolution are each refused at creation.
    EXPECT_FALSE(PdfDc::Create(PrintTarget{"", 100, 100, 72}));
    EXPECT_FALSE(PdfDc::Create(PrintTarget{Path("x.pdf"), 0, 100, 72}));
    EXPECT_FALSE(PdfDc::Create(PrintTarget{Path("x.pdf"), 100, 100, 0}));

    // Create does not try the file, so an unusable folder shows up at StartDoc; with no document
    // open, StartPage fails too.
    auto missing = PdfDc::Create(PrintTarget{"/nonexistent-folder/x.pdf", 100, 100, 72});
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->StartDoc("x"));
    EXPECT_FALSE(missing->StartPage());

    auto dc = PdfDc::Create(Target("empty.pdf"));
    EXPECT_FALSE(dc->EndPage());
    EXPECT_FALSE(dc->EndDoc());
    ASSERT_TRUE(dc->StartDoc("empty"));
    EXPECT_FALSE(dc->StartDoc("again"));
    dc->Rectangle(0, 0, 10, 10);  // outside a page: nothing, no crash
    EXPECT_FALSE(dc->EndDoc());   // no page printed
    // The job failed for lack of a page, and nothing may be left at the output path.
    EXPECT_NE(access(Path("empty.pdf").c_str(), F_OK), 0);

    // The same device context has to take a new job after a failed one, and again after an aborted
    // one.
    ASSERT_TRUE(dc->StartDoc("aborted"));
    ASSERT_TRUE(dc->StartPage());
    dc->Ellipse(0, 0, 50, 50);
    EXPECT_TRUE(dc->AbortDoc());
    EXPECT_NE(access(Path("empty.pdf").c_str(), F_OK), 0);

    // Two pages, each its own.
    ASSERT_TRUE(dc->StartDoc("two"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(dc->StartPage());
        dc->Rectangle(10, 10, 20, 20);
        ASSERT_TRUE(dc->EndPage());
    }
    EXPECT_TRUE(dc->EndDoc());
    EXPECT_EQ(dc->PageCount(), 2);
    // The file is still named empty.pdf because the path was fixed when the device context was
    // created.
    EXPECT_EQ(test::CountPdfFilePages(Path("empty.pdf")), 2);
    std::remove(Path("empty.pdf").c_str());
}

}  // namespace
