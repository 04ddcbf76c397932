// Reading ASCII DXF files: sections, tables, entity records with their fields, identifiers,
// texts in the drawing's code page, and files that are not read.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cmn/dxf/DxfReader.h"
#include "tests/cmn/fixtures/DxfGroups.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

using test::Dxf;

template <class T>
const T& As(const DxfEntity& entity) {
    // Casting to a reference throws std::bad_cast when the entity is of another kind, so a wrong
    // kind fails the test instead of being read as the wrong type.
    return dynamic_cast<const T&>(entity);
}

// One reader serves all reads within a test, so the tests with several inputs also show that a
// read starts afresh.
class DxfReaderTest : public ::testing::Test {
protected:
    test::ScopedBuiltResourceModule resources{"Brasca"};
    DxfReader reader;
};

// One drawing holds every kind of entity the test looks at, and the checks below address them by
// their position in the list. The lines end in CR LF, so the reader must also strip the carriage
// return from values.
TEST_F(DxfReaderTest, ReadsTheSectionsTablesAndEveryEntityKindWithTheirFields) {
    const std::string file = Dxf({
        {0, "SECTION"}, {2, "HEADER"},
        {9, "$ACADVER"}, {1, "AC1015"}, {9, "$INSUNITS"}, {70, "1"},
        {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "TABLES"},
        {0, "TABLE"}, {2, "LAYER"}, {70, "2"},
        {0, "LAYER"}, {2, "Silk"}, {70, "0"}, {0, "LAYER"}, {2, "Copper"}, {70, "0"},
        {0, "ENDTAB"},
        {0, "TABLE"}, {2, "STYLE"},
        {0, "STYLE"}, {2, "Plain"}, {3, "txt.shx"}, {0, "STYLE"}, {2, "Sans"}, {3, "arial.ttf"},
        {0, "ENDTAB"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "BLOCKS"},
        {0, "BLOCK"}, {5, "1F"}, {8, "0"}, {2, "Pad60"}, {10, "0"}, {20, "0"},
        {0, "CIRCLE"}, {8, "Copper"}, {10, "0"}, {20, "0"}, {40, "0.03"},
        {0, "ENDBLK"}, {8, "0"},
        {0, "ENDSEC"},
        {0, "SECTION"}, {2, "ENTITIES"},
        // A lineweight of 0.25 mm in an inch drawing.
        {0, "LINE"}, {5, "2A"}, {8, "Silk"}, {370, "25"}, {10, "1"}, {20, "2"}, {11, "3"}, {21, "4.5"},
        {0, "ARC"}, {8, "Silk"}, {10, "2"}, {20, "3"}, {40, "1.5"}, {50, "10"}, {51, "100"},
        {230, "-1.0"},
        {0, "POINT"}, {8, "Silk"}, {10, "9"}, {20, "9"},
        {0, "LWPOLYLINE"}, {8, "Copper"}, {90, "3"}, {70, "1"}, {43, "0.01"},
        {10, "0"}, {20, "0"}, {42, "0.5"}, {10, "1"}, {20, "0"}, {40, "0.02"}, {41, "0.03"},
        {10, "1"}, {20, "1"}, {42, "-1"},
        {0, "POLYLINE"}, {8, "Silk"}, {66, "1"}, {70, "0"}, {40, "0.004"},
        {0, "VERTEX"}, {8, "Silk"}, {10, "5"}, {20, "5"}, {42, "1"},
        {0, "VERTEX"}, {8, "Silk"}, {10, "6"}, {20, "5"},
        {0, "SEQEND"}, {8, "Silk"},
        {0, "SOLID"}, {8, "Silk"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"},
        {0, "ELLIPSE"}, {8, "Silk"}, {10, "4"}, {20, "4"}, {11, "2"}, {21, "0"}, {40, "0.5"},
        {0, "INSERT"}, {8, "0"}, {66, "1"}, {2, "PAD60"}, {10, "7"}, {20, "8"}, {41, "2"}, {42, "5"},
        {50, "90"},
        {0, "ATTRIB"}, {8, "Silk"}, {2, "VALUE"}, {1, "10k"}, {10, "7"}, {20, "8"}, {40, "0.1"},
        {0, "ATTRIB"}, {8, "Silk"}, {2, "RefDes"}, {1, "U7"}, {10, "7"}, {20, "9"}, {40, "0.1"},
        {72, "1"}, {73, "12"}, {74, "3"},
        {0, "SEQEND"},
        {0, "TEXT"}, {8, "Silk"}, {7, "Sans"}, {10, "1"}, {20, "1"}, {40, "0.1"}, {1, "Hello"},
        {50, "45"}, {71, "6"}, {72, "2"}, {73, "1"},
        {0, "MTEXT"}, {8, "Silk"}, {10, "2"}, {20, "2"}, {40, "0.2"}, {3, "first "}, {1, "last"},
        {11, "0"}, {21, "1"}, {31, "0"}, {71, "5"},
        {0, "ENDSEC"},
        {0, "EOF"},
    }, "\r\n");
    ASSERT_TRUE(reader.ReadBytes(file)) << reader.GetError();
    EXPECT_EQ(reader.GetVersion(), "AC1015");
    EXPECT_EQ(reader.GetInsUnits(), 1);
    EXPECT_EQ(reader.LayerNames(), (std::vector<std::string>{"Silk", "Copper"}));
    ASSERT_EQ(reader.Styles().size(), 2u);
    EXPECT_EQ(reader.Styles()[1], (std::pair<std::string, std::string>{"Sans", "arial.ttf"}));
    // The line number ends at the count of line feeds, two per group, which shows that the whole
    // file was consumed.
    EXPECT_EQ(reader.GetLineNumber(), static_cast<int32_t>(std::count(file.begin(), file.end(), '\n')));

    // Blocks are found without regard to case; the handle is the identifier.
    const DxfBlock* block = reader.FindBlock("pad60");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->id, 0x1F);
    ASSERT_EQ(block->entities.size(), 1u);
    EXPECT_EQ(block->entities[0]->Layer(), "Copper");

    const auto& list = reader.Entities().entities;
    std::vector<int32_t> kinds;
    for (const auto& e : list) {
        kinds.push_back(e->GetKind());
    }
    // The POINT is absent, as the reader skips it. VERTEX and SEQEND records are absorbed into
    // their polyline, while the attributes of an INSERT stay in the list right after it, which
    // puts the TEXT at index 9.
    EXPECT_EQ(kinds, (std::vector<int32_t>{DxfKind::kLine, DxfKind::kArc, DxfKind::kLwPolyline,
                                           DxfKind::kPolyline, DxfKind::kSolid, DxfKind::kEllipse,
                                           DxfKind::kInsert, DxfKind::kAttrib, DxfKind::kAttrib,
                                           DxfKind::kText, DxfKind::kMText}));

    const auto& line = As<DxfLine>(*list[0]);
    // Handles are hexadecimal.
    EXPECT_EQ(line.id, 0x2A);
    EXPECT_EQ(line.Layer(), "Silk");
    EXPECT_EQ(line.start, (DxfPoint{1, 2}));
    EXPECT_EQ(line.end, (DxfPoint{3, 4.5}));
    // Group 370 counts hundredths of a millimetre and the drawing is in inches, so 25 becomes 0.25
    // / 25.4.
    EXPECT_DOUBLE_EQ(line.width, 0.25 / 25.4);

    // Without a handle the identifier is the running entity number (the block was the first).
    const auto& arc = As<DxfArc>(*list[1]);
    EXPECT_EQ(arc.id, 4);
    EXPECT_EQ(arc.extrusionZ, -1.0);
    EXPECT_EQ(arc.endAngle, 100.0);
    EXPECT_EQ(arc.width, 0.0);

    // Each bulge moves onto the vertex its segment ends at; the first takes the closing one.
    const auto& lw = As<DxfPolyline>(*list[2]);
    EXPECT_TRUE(lw.IsClosed());
    EXPECT_EQ(lw.width, 0.01);
    ASSERT_EQ(lw.vertices.size(), 3u);
    // The file gives bulges 0.5, none and -1 for vertices 0, 1 and 2. Moved one place on, they end
    // up on 1, 2 and 0.
    EXPECT_EQ(lw.vertices[0].bulge, -1.0);
    EXPECT_EQ(lw.vertices[1].bulge, 0.5);
    EXPECT_EQ(lw.vertices[2].bulge, 0.0);
    // Widths are not moved like the bulges: groups 40 and 41 follow the second vertex in the file
    // and stay with it.
    EXPECT_EQ(lw.StartWidth(1), 0.02);
    EXPECT_EQ(lw.EndWidth(1), 0.03);
    EXPECT_EQ(lw.StartWidth(0), 0.0);

    const auto& heavy = As<DxfPolyline>(*list[3]);
    EXPECT_FALSE(heavy.IsClosed());
    EXPECT_EQ(heavy.width, 0.004);
    ASSERT_EQ(heavy.vertices.size(), 2u);
    // The polyline is open and its last vertex has no bulge, so the first vertex receives 0; the
    // bulge of 1 moves from the first to the second.
    EXPECT_EQ(heavy.vertices[0].bulge, 0.0);
    EXPECT_EQ(heavy.vertices[1].bulge, 1.0);

    // Three corners: the fourth is the third.
    EXPECT_EQ(As<DxfSolid>(*list[4]).corners[3], (DxfPoint{0, 1}));
    // The ellipse holds its whole major axis.
    EXPECT_EQ(As<DxfEllipse>(*list[5]).majorAxis, (DxfPoint{4, 0}));

    const auto& insert = As<DxfInsert>(*list[6]);
    EXPECT_EQ(insert.blockName, "PAD60");
    // The reference name comes from the attribute tagged RefDes; the VALUE attribute before it
    // must not be taken.
    EXPECT_EQ(insert.refName, "U7");
    EXPECT_EQ(insert.xScale, 2.0);
    EXPECT_EQ(insert.yScale, 5.0);
    EXPECT_EQ(insert.rotation, 90.0);
    // An attribute's vertical justification is group 74; its 73 is a field length.
    const auto& refdes = As<DxfText>(*list[8]);
    EXPECT_EQ(refdes.tag, "RefDes");
    EXPECT_EQ(refdes.horizontal, 1);
    EXPECT_EQ(refdes.vertical, 3);

    const auto& text = As<DxfText>(*list[9]);
    EXPECT_EQ(text.style, "Sans");
    EXPECT_EQ(text.text, "Hello");
    EXPECT_EQ(text.generation, 6);
    EXPECT_EQ(text.horizontal, 2);
    // For a TEXT the vertical justification is group 73, unlike the attribute above.
    EXPECT_EQ(text.vertical, 1);
    EXPECT_TRUE(text.tag.empty());

    const auto& mtext = As<DxfMText>(*list[10]);
    // Long texts arrive as pieces in group 3 followed by the rest in group 1, and are joined in
    // file order.
    EXPECT_EQ(mtext.text, "first last");
    EXPECT_EQ(mtext.attachment, 5);
    EXPECT_EQ(mtext.directionY, 1.0);
}

TEST_F(DxfReaderTest, FilesThatAreNotReadSayWhyAndLeaveNoDrawing) {
    const std::string entities = Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "A"}});
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    // The binary case passes its length of 26 explicitly, because the data contains a zero byte at
    // which a plain string would end.
    const std::vector<Case> cases = {
        {"binary", std::string("AutoCAD Binary DXF\r\n\x1a\0rest", 26),
         " is a binary DXF file; only ASCII DXF files are read."},
        {"bad group code", entities + "1x\nvalue\n", "Line 9: the group code is not a number."},
        {"bad number", entities + "10\n1.5.2\n", "Line 10: the value of group code 10 is not a number."},
        {"cut after a code", entities + "10\n", "Line 9: the file ends before its end of file marker."},
        {"no end marker", entities + Dxf({{0, "ENDSEC"}}), "Line 10: the file ends before its end of file marker."},
        {"empty", "", "Line 0: the file ends before its end of file marker."},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(reader.ReadBytes(c.bytes)) << c.name;
        // A search rather than a comparison, as the binary message has text in front of the part
        // given here.
        EXPECT_NE(reader.GetError().find(c.message), std::string::npos) << c.name << ": " << reader.GetError();
        // Several cases break off after a LINE has begun, so the reader must drop what it had
        // gathered when a read fails.
        EXPECT_TRUE(reader.Entities().entities.empty()) << c.name;
    }
    EXPECT_FALSE(reader.Read("/nonexistent/drawing.dxf"));
    EXPECT_EQ(reader.GetError(), "The file /nonexistent/drawing.dxf cannot be opened.");
}

// Drawings of version AC1032 hold UTF-8, which is converted to the code page named in the header;
// older ones already hold bytes of that page. Characters the page lacks become a question mark. An
// escape needs four hexadecimal digits, so \U+12 stays as it is, and an unknown page name is no
// error.
TEST_F(DxfReaderTest, TextsBecomeBytesOfTheDrawingsCodePage) {
    struct Case {
        const char* version;
        const char* codePage;
        std::string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        // UTF-8 of a 2007 drawing; the euro sign and a letter code page 1252 lacks.
        {"AC1032", "ANSI_1252", "\xC3\x84 \xE2\x82\xAC \xD0\xB6", "\xC4 \x80 ?"},
        {"AC1032", "ANSI_1251", "\xD0\xB6", "\xE6"},
        // A malformed sequence stands for a character the page lacks.
        {"AC1032", "ANSI_1252", "a\xC3", "a?"},
        // Older drawings keep their bytes; their escapes are decoded.
        {"AC1015", "ANSI_1252", "\xC4\\U+00e9\\U+0436\\U+12", "\xC4\xE9?\\U+12"},
        {"AC1009", "nonsense", "\\U+00C4", "\xC4"},
    };
    for (const Case& c : cases) {
        // The header comes first, as the version and the code page decide how the later strings
        // are converted. The same text serves as layer name and content, to show that both go
        // through the conversion.
        const std::string file = Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, c.version},
                                      {9, "$DWGCODEPAGE"}, {3, c.codePage}, {0, "ENDSEC"},
                                      {0, "SECTION"}, {2, "ENTITIES"},
                                      {0, "TEXT"}, {8, c.text}, {1, c.text},
                                      {0, "ENDSEC"}, {0, "EOF"}});
        ASSERT_TRUE(reader.ReadBytes(file)) << reader.GetError();
        // Must stop the test on failure, since the next line takes the first element.
        ASSERT_EQ(reader.Entities().entities.size(), 1u);
        const auto& text = As<DxfText>(*reader.Entities().entities[0]);
        EXPECT_EQ(text.text, c.bytes) << c.version << " " << c.codePage;
        EXPECT_EQ(text.Layer(), c.bytes);
    }
}

}  // namespace
