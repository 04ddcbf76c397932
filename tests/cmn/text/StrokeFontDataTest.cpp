// Stroke font files: the loader and its refusals, the manager, the finder, and the fonts the
// build generates.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "cmn/text/FontData.h"
#include "cmn/text/FontFndr.h"
#include "cmn/text/T3FntMgr.h"
#include "cmn/text/T3Font.h"
#include "platform/system/DiagnosticLog.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedResourceStrings.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(StrokeFontDataTest, DecodesWordsIntoOperationsAndKeepsTheTables) {
    const Bytes file = test::MakeTestChr();
    StrokeFontData font;
    ASSERT_TRUE(font.LoadBytes(file.data(), file.size()));
    EXPECT_TRUE(font.loaded);
    EXPECT_EQ('A', font.firstChar);
    // endChar is one past the last code: the four glyphs 'A' to 'D' give 'E', which is why
    // InRange('E') is false further down.
    EXPECT_EQ('E', font.endChar);
    EXPECT_EQ(10, font.cellHeight);
    // The header text stops in front of the 0x1A mark, which follows these four characters at byte
    // 4.
    EXPECT_STREQ("PK\b\b", font.headerText);

    int32_t count = 0;
    const StrokeOp* ops = font.GetOps('A', count);
    // The closing operation is counted too: a move (2), two lines (3) and the end (0) make 4.
    ASSERT_EQ(4, count);
    EXPECT_EQ(2, ops[0].op);
    EXPECT_EQ(3, ops[1].op);
    EXPECT_EQ(4, ops[1].x);
    EXPECT_EQ(8, ops[1].y);
    EXPECT_EQ(0, ops[3].op);
    // Plain char may be signed, so the cast keeps the index within 0 to 255 for codes above 127 as
    // well.
    EXPECT_EQ(4, font.counts[static_cast<unsigned char>('A')]);
    // A code of the range with offset 0 has no strokes but keeps its width.
    EXPECT_EQ(nullptr, font.GetOps('D', count));
    EXPECT_EQ(5, font.Width('D'));
    EXPECT_FALSE(font.InRange('E'));
}

TEST(StrokeFontDataTest, NegativeCoordinatesAreSevenBitSigned) {
    // Two operations go in and three come out, since the end operation is stored and counted with
    // them.
    const Bytes file = test::MakeChr(32, {{6, {{2, -3, -7}, {3, 63, -64}}}});
    StrokeFontData font;
    ASSERT_TRUE(font.LoadBytes(file.data(), file.size()));
    int32_t count = 0;
    const StrokeOp* ops = font.GetOps(32, count);
    ASSERT_EQ(3, count);
    EXPECT_EQ(-3, ops[0].x);
    EXPECT_EQ(-7, ops[0].y);
    // 63 and -64 are the two ends of what seven signed bits hold. Without sign extension the -3
    // above would read as 125 and -64 as 64.
    EXPECT_EQ(63, ops[1].x);
    EXPECT_EQ(-64, ops[1].y);
}

TEST(StrokeFontDataTest, RefusesFilesThatDoNotFitTheFormatOrTheirTables) {
    // Each damaged file starts from this valid one or from MakeChr and is named by what is wrong
    // with it, so a failing line tells which check let it through.
    const Bytes good = test::MakeTestChr();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    {
        Bytes b = good;
        b[4] = 'x';  // no 0x1A within the first 128 bytes
        cases.push_back({"no text mark", b});
    }
    {
        Bytes b = good;
        // Byte 5 belongs to the header size, which has to be 128; 127 misses it by one.
        b[5] = 127;
        cases.push_back({"header size not 128", b});
    }
    {
        Bytes b = good;
        b[132] = 250;  // first code 250 (signed: -6)
        cases.push_back({"negative first code", b});
    }
    {
        Bytes b = test::MakeChr(250, std::vector<test::ChrGlyph>(7, {4, {{2, 0, 0}}}));
        cases.push_back({"range beyond 256 codes", b});
    }
    {
        Bytes b = good;
        // The offset table starts at byte 144 with two bytes per glyph, low byte first, so "B" has
        // bytes 146 and 147. Together they read 0x7FF0, or 32752: still positive as a signed
        // 16-bit value, but far beyond this small file.
        b[144 + 2] = 0xF0;  // offset of "B" far past the end
        b[144 + 3] = 0x7F;
        cases.push_back({"offset outside the file", b});
    }
    {
        Bytes b = good;
        // Setting the top bit of the high byte turns the signed 16-bit offset negative, which a
        // check against the file's end alone would not catch.
        b[144 + 3] = 0x80;  // negative offset
        cases.push_back({"negative offset", b});
    }
    {
        Bytes b = good;
        b.resize(b.size() - 2);  // the last glyph loses its end word
        cases.push_back({"strokes without an end", b});
    }
    {
        // Four glyphs need eight bytes of offsets, 144 to 151, so a cut at 150 falls inside the
        // table, before the last glyph's entry.
        Bytes b(good.begin(), good.begin() + 150);
        cases.push_back({"tables cut short", b});
    }
    {
        // 300 lines and their end go well past the limit of 255 operations for one glyph.
        std::vector<std::array<int, 3>> many(300, {3, 1, 1});
        Bytes b = test::MakeChr(32, {{4, many}});
        cases.push_back({"more than 255 operations", b});
    }
    // An empty vector may give a null data pointer, so the loader has to look at the size before
    // it reads a byte.
    cases.push_back({"empty", {}});
    for (const Case& c : cases) {
        // A new font for each case keeps the loaded flag from carrying over. A refusal has to show
        // both in the return value and in that flag.
        StrokeFontData font;
        EXPECT_FALSE(font.LoadBytes(c.bytes.data(), c.bytes.size())) << c.what;
        EXPECT_FALSE(font.loaded) << c.what;
    }
}

class StrokeFontFilesTest : public ::testing::Test {
protected:
    // The caption formats take the message number, so a test can find 5045 or 5046 in a box's
    // caption. The strings and boxes are declared before the scope, so they are ready when it is
    // built and outlive it.
    test::ScopedResourceStrings strings{{5001, "Error (%d)"},
                                        {5018, "Warning (%d)"},
                                        {5045, "Font file %s not found."},
                                        {5046, "Required font file %s not found."},
                                        {5053, "Font %s not found; %s is used."}};
    test::ScriptedMessageBoxes boxes;
    test::FontScope scope;
};

TEST_F(StrokeFontFilesTest, QualityLoadsFromEitherFolderWhateverTheLetterCase) {
    test::WriteFile(scope.program / "quality.CHR", test::MakeTestChr());
    ASSERT_TRUE(scope.mgr.Load("QUALITY"));
    // Index 0 is the first entry. The file, the load and the two lookups each spell the name with
    // different letter case.
    EXPECT_EQ(0, scope.mgr.Find("Quality"));
    ASSERT_NE(nullptr, scope.mgr.Get("quality"));

    // The font folder comes first.
    test::WriteFile(scope.fonts / "Basic.chr", test::MakeChr('A', {{3, {{2, 0, 0}}}}));
    // The two files differ in range so that the result shows which was read: the one in the font
    // folder holds just 'A' and ends at 'B', this one would end at 'E'.
    test::WriteFile(scope.program / "BASIC.chr", test::MakeTestChr());
    ASSERT_TRUE(scope.mgr.Load("basic"));
    EXPECT_EQ('B', scope.mgr.Get("BASIC")->endChar);
}

TEST_F(StrokeFontFilesTest, ManagerKeepsOneEntryPerFaceAndAtMostTwenty) {
    // Twenty-one files exist on disk, so the refusal of F20 below comes from the full manager and
    // not from a missing file.
    for (int i = 0; i < 21; ++i) {
        test::WriteFile(scope.fonts / ("F" + std::to_string(i) + ".chr"), test::MakeTestChr());
    }
    ASSERT_TRUE(scope.mgr.Load("F0"));
    // Loading a face that is already there, in another letter case, succeeds without using up a
    // second entry.
    ASSERT_TRUE(scope.mgr.Load("f0"));
    EXPECT_EQ(1, scope.mgr.GetCount());
    for (int i = 1; i < 20; ++i) {
        ASSERT_TRUE(scope.mgr.Load(("F" + std::to_string(i)).c_str()));
    }
    EXPECT_FALSE(scope.mgr.Load("F20"));
    EXPECT_EQ(20, scope.mgr.GetCount());
    EXPECT_FALSE(scope.mgr.Load("missing"));
    {
        // Get on a face that is not loaded raises an assertion as well as returning null, and the
        // recorder catches it here. Find answers -1 for such a face, as after Clear below.
        test::AssertRecorder rec;
        EXPECT_EQ(nullptr, scope.mgr.Get("F20"));
        EXPECT_TRUE(rec.Raised("cmn/T3FntMgr"));
    }
    scope.mgr.Clear();
    EXPECT_EQ(-1, scope.mgr.Find("F0"));
}

TEST_F(StrokeFontFilesTest, ABadFileIsNotLoaded) {
    Bytes bad = test::MakeTestChr();
    // A header size of 0 makes the loader refuse the file, and the manager must not keep an entry
    // for it.
    bad[5] = 0;
    test::WriteFile(scope.fonts / "BROKEN.chr", bad);
    EXPECT_FALSE(scope.mgr.Load("BROKEN"));
    EXPECT_EQ(0, scope.mgr.GetCount());
}

TEST_F(StrokeFontFilesTest, RequiredFontsFailOnlyWithoutQuality) {
    // QUALITY lies in the program folder while the font folder is the one passed, so the check has
    // to look in both. LCOM is in neither.
    test::WriteFile(scope.program / "QUALITY.chr", test::MakeTestChr());
    test::WriteFile(scope.fonts / "basic.chr", test::MakeTestChr());
    EXPECT_TRUE(scope.finder.CheckRequiredFonts(scope.fonts.string().c_str()));
    ASSERT_EQ(1u, boxes.Count());  // LCOM only warns
    EXPECT_NE(std::string::npos, boxes.Last().text.find("LCOM.chr"));
    EXPECT_NE(std::string::npos, boxes.Last().caption.find("5045"));

    std::filesystem::remove(scope.program / "QUALITY.chr");
    // Clearing the boxes makes the next count cover the second check alone. LCOM is still absent
    // then, yet a single box appears, the one for QUALITY.
    boxes.Clear();
    EXPECT_FALSE(scope.finder.CheckRequiredFonts(scope.fonts.string().c_str()));
    ASSERT_EQ(1u, boxes.Count());
    EXPECT_NE(std::string::npos, boxes.Last().caption.find("5046"));
}

TEST_F(StrokeFontFilesTest, FontListStartsWithModernAndListsASharedFolderOnce) {
    test::WriteFile(scope.fonts / "QUALITY.chr", test::MakeTestChr());
    test::WriteFile(scope.program / "LCOM.chr", test::MakeTestChr());
    auto names = [](FontFinder& finder) {
        std::vector<std::string> out;
        FontFinder::Entry e;
        // FirstFont starts the listing over and NextFont goes on from there, so the two calls have
        // to go to the same finder in this order.
        for (bool ok = finder.FirstFont(e); ok; ok = finder.NextFont(e)) {
            out.push_back(std::to_string(e.kind) + " " + e.name);
        }
        return out;
    };
    // The built-in face has kind 1 and font files have kind 3; the font folder's files come ahead
    // of the program folder's.
    EXPECT_EQ((std::vector<std::string>{"1 Modern", "3 QUALITY", "3 LCOM"}), names(scope.finder));

    FontFinder::SetProgramFolderForTest(scope.fonts.string().c_str());
    FontFinder shared;
    // The added slash spells the same folder differently, so comparing the two path strings as
    // they stand would list QUALITY twice.
    shared.SetFontFolder((scope.fonts.string() + "/").c_str());
    EXPECT_EQ((std::vector<std::string>{"1 Modern", "3 QUALITY"}), names(shared));
}

TEST_F(StrokeFontFilesTest, AFaceNameFromAFileLeadsNowhereButToARegularFileInTheFolder) {
    test::WriteFile(scope.root / "evil.chr", test::MakeTestChr());
    test::WriteFile(scope.fonts / "QUALITY.chr", test::MakeTestChr());
    // Opening a named pipe for reading normally blocks until a writer appears, and none does here.
    // The file type therefore has to be checked without waiting on such an open.
    ASSERT_EQ(::mkfifo((scope.fonts / "PIPE.chr").c_str(), 0600), 0);
    std::vector<std::string> logged;
    const plat::LogSink before =
        plat::SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    for (const char* name : {"../evil", "..\\evil", "../../../evil", "/tmp/evil", "..", "PIPE",
                             "pipe"}) {
        // Emptying the list for each name ties exactly one log line to each refused load.
        logged.clear();
        EXPECT_FALSE(scope.mgr.Load(name)) << name;
        EXPECT_EQ(logged.size(), 1u) << name;
    }
    EXPECT_EQ(scope.mgr.GetCount(), 0);

    // A text style's font record naming a face outside the folder gets "QUALITY".
    test::MemoryRecordStream s(256, 256);
    ASSERT_TRUE(s.OpenWrite());
    // The record is put together field by field so that its face string can be a path, which Read
    // then has to replace.
    ASSERT_TRUE(s.BeginRecord(41) && s.PutInt16(MorvelFont::kKindStroke) && s.PutInt16(0) &&
                s.PutString("../../../evil") && s.PutInt32(1000) && s.PutInt32(100) &&
                s.EndRecord());
    ASSERT_TRUE(s.Rewind());
    ASSERT_TRUE(s.ReadRecord(41));
    Morvel3Font font;
    ASSERT_TRUE(font.Read(s));
    EXPECT_STREQ(font.Face(), "QUALITY");
    // The count covers the whole test: the refused loads above showed no box, and the change to
    // QUALITY showed this one.
    EXPECT_EQ(boxes.Count(), 1u);
    // The sink writes to a vector local to this test, so the earlier sink has to be back before
    // that vector goes away.
    plat::SetLogSink(before);
}

TEST_F(StrokeFontFilesTest, FontPathAddsASeparatorAndIsCutToTheBuffer) {
    scope.finder.SetFontFolder("C:\\fonts");
    char path[64];
    // The result is the length without the terminator: 8 for the folder, 1 for the added separator
    // and 8 for "LCOM.chr" make 17.
    EXPECT_EQ(17, scope.finder.MakeFontPath(path, sizeof path, "LCOM", 0));
    EXPECT_STREQ("C:\\fonts\\LCOM.chr", path);
    char small[6];
    // Six bytes hold five characters and the terminator, and the result is the length written, not
    // the 17 the whole path would need.
    EXPECT_EQ(5, scope.finder.MakeFontPath(small, sizeof small, "LCOM", 0));
    EXPECT_STREQ("C:\\fo", small);
}

TEST(StrokeFontGeneratedTest, EachRequiredFontHasTheUpperSymbolsAndEndsGlyphsWithAMove) {
    const std::filesystem::path folder = test::BuiltFontFolder();
    for (const char* name : kRequiredFonts) {
        SCOPED_TRACE(name);
        std::ifstream in(folder / (std::string(name) + ".chr"), std::ios::binary);
        ASSERT_TRUE(in) << folder;
        // The extra parentheses around the first argument keep the line from being parsed as a
        // function declaration.
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        StrokeFontData font;
        ASSERT_TRUE(font.LoadBytes(bytes.data(), bytes.size()));
        EXPECT_EQ(32, font.firstChar);
        EXPECT_EQ(256, font.endChar);
        // The codes are int32_t because 237 and 248 would turn negative in a signed char.
        for (int32_t code : std::vector<int32_t>{'A', 'z', '0', 237, 248}) {
            int32_t count = 0;
            const StrokeOp* ops = font.GetOps(code, count);
            ASSERT_NE(nullptr, ops) << code;
            // With at least three operations, the index count - 2 is valid and something stands
            // before the closing move and end.
            ASSERT_GE(count, 3);
            EXPECT_EQ(2, ops[count - 2].op) << code;
            EXPECT_EQ(0, ops[count - 1].op);
            EXPECT_GT(font.Width(code), 0);
        }
    }
}

}  // namespace
