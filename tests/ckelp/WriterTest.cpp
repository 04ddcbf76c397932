// Text writer: the text and XML forms, section flags, modes, files and round trips.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ckelp/CKelp.h"
#include "tests/ckelp/KelpTestHelpers.h"

using kelptest::DataFile;
using kelptest::Outline;
using kelptest::Read;
using kelptest::Slurp;
using kelptest::StartCommandBlock;
using kelptest::Text;

namespace {

// Writes trees with szKelpToText and compares the result with golden files, expected strings or
// the tree read back from it. Without a path the call returns the text itself, which has a size
// limit; with a path it writes a file and returns that path. The flags choose the sections and the
// form, and some modes start from the current node, so tests place the object first. A null result
// shows up as "<null>" in the string returned here.
std::string Write(CKelp& k, uint32_t flags) {
    return Text(k.szKelpToText(nullptr, flags, false, nullptr, nullptr));
}

// The names are fixed, so tests remove their file at the end, and two runs at the same time would
// share it.
std::string TempPath(const char* name) {
    return std::string(testing::TempDir()) + "/" + name;
}

const char* kSections =
    "{ Cmd ( COMMAND_BLOCK ) }\r\n{ Conf ( CONFIGURATION ) }\r\n{ Attr ( ATTRIBUTE_DEF ) }\r\n"
    "{ Types ( NODE_TYPE_DEF ) }\r\n{ Doc ( DOC_STRUCT ) }\r\n{ Other ( ELSE ) }";

}  // namespace

TEST(KelpWriter, CommandBlockGoldenTextToBufferAndFile) {
    CKelp k;
    k.bStartNewKelp();
    k.bAttach(1u);
    k.vAddNode(true, "Cmd");
    k.bAddParmVal("COMMAND_BLOCK");
    k.bAddProp("a");
    k.bAddPropVal("1");
    k.bAddPropVal("x y");
    // Marking goes off first, so that deleting the edit mark cannot set it again.
    k.vEnableDirtyBit(false);
    k.bDeleteProp("__EditState");
    std::string golden = Slurp(DataFile("command_block.kelp"));
    // Without this check, an unreadable golden file and an empty result could compare as equal.
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(Write(k, 0x2), golden);
    std::string path = TempPath("command_block.kelp");
    EXPECT_EQ(Text(k.szKelpToText(nullptr, 0x2, false, nullptr, path.c_str())), path);
    EXPECT_EQ(Slurp(path), golden);
    std::remove(path.c_str());
}

TEST(KelpWriter, ReportDefinitionBuiltAsTheViewersDo) {
    CKelp k;
    ASSERT_TRUE(k.bStartNewKelp());
    k.vEnableDirtyBit(false);
    ASSERT_TRUE(k.bAttach(1u));
    k.vAddNode(true, "Report");
    k.bAddParmVal("COMMAND_BLOCK");
    k.bAddProp("Title");
    k.bAddPropVal("Bill of Materials");
    k.bAddProp("Rows");
    k.bAddPropVal("12");
    k.vAddNode(false, "Settings");
    k.bAddParmVal("CONFIGURATION");
    k.bAddProp("Delimiter");
    k.bAddPropVal(",");
    k.bAddProp("Link");
    k.bAddPropVal("http://example.com/bom");
    k.bAddProp("Footer");
    k.bAddPropVal("");
    k.bAddProp("##MiniHint");
    k.bAddPropVal("run-time only");
    k.vAddNode(false, "Types");
    k.bAddParmVal("NODE_TYPE_DEF");
    k.vAddNode(true, "Column");
    k.bAddParmVal("Column");
    k.bAddProp("COLUMNS");
    k.bAddPropVal("Name");
    k.bAddPropVal("Width");
    k.bAddProp("TYPES");
    k.bAddPropVal("Text");
    k.bAddPropVal("Integer");
    // The object stands on Column here. Stepping up to Types first makes Body a new section;
    // without the step it would become a sibling of Column.
    k.szParentNode(true);
    k.vAddNode(false, "Body");
    k.bAddParmVal("DOC_STRUCT");
    k.vAddNode(true, "RefDes");
    // The first parameter is the type defined above; the next two fill its COLUMNS, so RefDes has
    // Name Reference and Width 8.
    for (const char* p : {"Column", "Reference", "8"}) {
        k.bAddParmVal(p);
    }
    k.vAddNode(false, "Value");
    for (const char* p : {"Column", "Value", "12"}) {
        k.bAddParmVal(p);
    }
    k.bAddProp("Align");
    k.bAddPropVal("left");
    std::string path = TempPath("report_definition.kelp");
    ASSERT_EQ(Text(k.szKelpToText(nullptr, 0x3E, false, nullptr, path.c_str())), path);
    EXPECT_EQ(Slurp(path), Slurp(DataFile("report_definition.kelp")));
    std::remove(path.c_str());
}

TEST(KelpWriter, SectionFlagsWriteInFixedOrder) {
    CKelp k;
    ASSERT_TRUE(Read(k, kSections));
    // The order of the output is fixed and does not follow from the flags' order. With 0x3E, Attr
    // appears twice; taking away 0x10 to get 0x2E removes one Attr and Types. The section Other,
    // whose keyword is none of the known ones, comes out with 0x1.
    struct Case {
        uint32_t flags;
        const char* sections;
    } cases[] = {
        {0x3E, "Cmd Conf Attr Attr Types Doc"},
        {0x2E, "Cmd Conf Attr Doc"},
        {0x10 | 0x8000, ""},
        {0x1, "Cmd Conf Attr Types Doc Other"},
        {0x80, "Doc"},
        {0x20 | 0x2, "Cmd Doc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string text = Write(k, c.flags | 0x20000);
        std::string names;
        // The sections have no children, so each "{ " opens a section, and its name runs to the
        // next blank.
        for (size_t at = text.find("{ "); at != std::string::npos; at = text.find("{ ", at + 1)) {
            size_t end = text.find(' ', at + 2);
            names += (names.empty() ? "" : " ") + text.substr(at + 2, end - at - 2);
        }
        EXPECT_EQ(names, c.sections);
        EXPECT_EQ(text.substr(text.size() - 10), "END_KELP\r\n");
    }
}

TEST(KelpWriter, RunTimeFlagsAreNeverWrittenAndTripleHashIsWrittenWhole) {
    CKelp k;
    ASSERT_TRUE(Read(k,
                     "{ C ( COMMAND_BLOCK ) ##MiniHint = 3 ##ChildChanged = True ###Keep = 1 "
                     "__Hide = 1 __EditState = Changed plain = 2 }"));
    std::string text = Write(k, 0x2 | 0x20000);
    EXPECT_EQ(text.find("##MiniHint"), std::string::npos);
    EXPECT_EQ(text.find("##ChildChanged"), std::string::npos);
    EXPECT_NE(text.find("###Keep = 1 "), std::string::npos);
    EXPECT_NE(text.find("__Hide"), std::string::npos);
    // The added 0x10000 drops the properties that begin with two underscores and keeps plain.
    std::string lean = Write(k, 0x2 | 0x20000 | 0x10000);
    EXPECT_EQ(lean.find("__Hide"), std::string::npos);
    EXPECT_EQ(lean.find("__EditState"), std::string::npos);
    EXPECT_NE(lean.find("plain = 2 "), std::string::npos);
}

TEST(KelpWriter, ChangedOnlyModeFollowsMarkersBelowHiddenNodes) {
    CKelp k;
    ASSERT_TRUE(Read(k,
                     "{ D ( DOC_STRUCT ) { h ( T ) __Hide = 1 __Index = 1\r\n"
                     "  { same ( T ) __Index = 2 } { changed ( T ) __Index = 3 __EditState = "
                     "Changed } { fresh ( T ) } } }"));
    // Node h carries no change mark but is written because it is hidden, and the search goes on
    // below it. There, same has an index and no mark and is left out, changed has the mark, and
    // fresh has no index, so it counts as new.
    std::string text = Write(k, 0x20 | 0x200 | 0x20000);
    EXPECT_NE(text.find("{ h "), std::string::npos);
    EXPECT_EQ(text.find("{ same "), std::string::npos);
    EXPECT_NE(text.find("{ changed "), std::string::npos);
    EXPECT_NE(text.find("{ fresh "), std::string::npos);
}

TEST(KelpWriter, CopyModeRenamesIndexAndReportsCopiedIndex) {
    CKelp k;
    ASSERT_TRUE(
        Read(k, "{ C ( COMMAND_BLOCK ) __Index = 7 __bHasChildren = 1 __CheckOutState = out }"));
    bool copied = false;
    std::string text = Text(k.szKelpToText(nullptr, 0x2 | 0x20000, true, &copied, nullptr));
    EXPECT_TRUE(copied);
    EXPECT_NE(text.find("__CopyIndex = 7 "), std::string::npos);
    EXPECT_EQ(text.find("__CheckOutState"), std::string::npos);
    ASSERT_TRUE(Read(k, "{ C ( COMMAND_BLOCK ) __Index = 7 __bHasChildren = 1 __TransIndex = 1 }"));
    // The variable still holds true from the first call, so the writer has to set it to false
    // itself when __TransIndex is present.
    k.szKelpToText(nullptr, 0x2, true, &copied, nullptr);
    EXPECT_FALSE(copied);
}

TEST(KelpWriter, XmlModeWritesElementsAndEscapesItsValues) {
    CKelp k;
    ASSERT_TRUE(Read(k,
                     "{ Types ( NODE_TYPE_DEF ) { part.x ( T ) COLUMNS = Name \"va lue\" } }\r\n"
                     "{ \"R<1>\" ( part.x R1 \"a&^\"b\" ) note = \"x<y\" two = 1 2 }"));
    // The type becomes the element name in upper case. Parameters after it take their names from
    // COLUMNS, with the blank in "va lue" turned into an underscore, and a second property value
    // gets the suffix _1. In the source text, ^" is a quote inside a quoted value.
    std::string text = Write(k, 0x1 | 0x1000 | 0x10 | 0x20000);
    EXPECT_EQ(text.substr(0, 23), "<?XML VERSION=\"1.0\"?>\r\n");
    EXPECT_EQ(text.find("END_KELP"), std::string::npos);
    EXPECT_NE(text.find("<PART.X   NAME = \"R&lt;1&gt;\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("NTD_NAME = \"R1\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("NTD_VA_LUE = \"a&amp;&quot;b\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("NOTE = \"x&lt;y\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("TWO = \"1\"\r\nTWO_1 = \"2\"\r\n"), std::string::npos);
    EXPECT_NE(text.find("</PART.X> \r\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(KelpWriter, BufferModeReportsTextPast99999CharactersInsteadOfCutting) {
    CKelp k;
    k.bStartNewKelp();
    k.bAttach(1u);
    k.vAddNode(true, "C");
    k.bAddParmVal("COMMAND_BLOCK");
    k.bAddProp("p");
    std::string value(1000, 'v');
    // 99 values make 99000 characters, which leaves 999 for the separators and the rest of the
    // text. One more value takes the text over the limit.
    for (int i = 0; i < 99; ++i) {
        k.bAddPropVal(value.c_str());
    }
    const char* fits = k.szKelpToText(nullptr, 0x2 | 0x10000, false, nullptr, nullptr);
    ASSERT_NE(fits, nullptr);
    EXPECT_LT(strlen(fits), 99999u);
    k.bAddPropVal(value.c_str());
    // The error text is shared, so it is cleared to prove that the message comes from the next
    // call.
    CKelp::vDisplayError("");
    EXPECT_EQ(k.szKelpToText(nullptr, 0x2 | 0x10000, false, nullptr, nullptr), nullptr);
    EXPECT_STREQ(CKelp::szErrorString(), "Text too long for the KELP buffer.");
    EXPECT_EQ(k.szTokenize(std::string(100000, 't').c_str()), nullptr);
    // The file mode has no such limit.
    std::string path = TempPath("long.kelp");
    EXPECT_NE(k.szKelpToText(nullptr, 0x2, false, nullptr, path.c_str()), nullptr);
    CKelp back;
    ASSERT_TRUE(back.bOpenFile(path.c_str(), nullptr, nullptr));
    EXPECT_EQ(back.nGetPropValueCount("p"), 100);
    std::remove(path.c_str());
}

TEST(KelpWriter, QuotesCommentMarkersAndBlanksSoWrittenTreesReadBackAsWritten) {
    // Unquoted, many of these would be read as comments, brackets or the end mark. They are tried
    // as parameters, as parts of property names and as values, twice each to form a list.
    const char* tricky[] = {"//x", "/*x", "a/*b", "x//",       "a\rb", "a\vb",     "a\fb", "{",
                            "}",   "(",   ")",    "=",         "()",   "END_KELP", "^",    "\"",
                            "a b", "\t",  "*/",   "\xe9t\xe9", "/",    "plain"};
    CKelp k;
    StartCommandBlock(k, "//name");
    for (const char* t : tricky) {
        k.bAddParmVal(t);
    }
    for (const char* t : tricky) {
        k.bAddProp((std::string("p") + t).c_str());
        k.bAddPropVal(t);
        k.bAddPropVal(t);
    }
    k.vAddNode(true, "/*child");
    k.bAddParmVal("T");
    std::string before = Outline(k);
    std::string text = Write(k, 0x1);
    CKelp back;
    ASSERT_TRUE(back.bOpenBuffer(text.data(), static_cast<int32_t>(text.size()), nullptr, nullptr));
    EXPECT_EQ(Outline(back), before);
}

TEST(KelpWriter, RoundTripOfAWrittenTree) {
    CKelp k;
    ASSERT_TRUE(Read(k, kSections));
    k.vEnableDirtyBit(false);
    k.bSeekSection("DOC_STRUCT");
    k.vAddNode(true, "item");
    k.bAddParmVal("Part");
    k.bAddParmVal("R1");
    k.bAddProp("empty");
    k.vAddNode(true, "deeper");
    k.bAddParmVal("T");
    std::string first = Write(k, 0x1);
    CKelp back;
    ASSERT_TRUE(
        back.bOpenBuffer(first.data(), static_cast<int32_t>(first.size()), nullptr, nullptr));
    EXPECT_EQ(Outline(back), Outline(k));
    // Equal outlines show that the content survived; writing the tree again must also give the
    // same text, character for character.
    EXPECT_EQ(Write(back, 0x1), first);
}

TEST(KelpWriter, BranchAncestorAndFlatModes) {
    CKelp k;
    ASSERT_TRUE(Read(k,
                     "{ Types ( NODE_TYPE_DEF ) }\r\n"
                     "{ Doc ( DOC_STRUCT ) { g ( G ) { leaf ( L ) p = 1 } } }"));
    k.bSeekSection("DOC_STRUCT");
    k.szChildNode(true);
    k.szChildNode(true);
    // The object stands on leaf. This mode puts leaf straight into Doc and leaves out g, while the
    // next one writes the whole path Doc, g, leaf. That one needs leaf to be still current, so
    // writing must not move the object. The flat mode closes g before leaf opens, making them
    // neighbours.
    std::string branch = Write(k, 0x40 | 0x20000);
    // The branch comes wrapped in its section's header; a DOC_STRUCT branch adds the types.
    EXPECT_EQ(branch,
              "KELP Version 1.00\r\n{ Types  ( NODE_TYPE_DEF )\r\n}\r\n"
              "{  \"Doc\" ( DOC_STRUCT )\r\n{ leaf  ( L )\r\np = 1 \r\n}\r\n}\r\nEND_KELP\r\n");
    std::string path = Write(k, 0x100 | 0x8000 | 0x20000);
    EXPECT_EQ(path,
              "KELP Version 1.00\r\n{ Doc  ( DOC_STRUCT )\r\n{ g  ( G )\r\n{ leaf  ( L )\r\n"
              "p = 1 \r\n}\r\n}\r\n}\r\nEND_KELP\r\n");
    std::string flat = Write(k, 0x20 | 0x400 | 0x20000);
    EXPECT_EQ(flat,
              "KELP Version 1.00\r\n{ Doc  ( DOC_STRUCT )\r\n{ g  ( G )\r\n}\r\n{ leaf  ( L )\r\n"
              "p = 1 \r\n}\r\n}\r\nEND_KELP\r\n");
    CKelp none;
    EXPECT_EQ(Write(none, 0x40 | 0x100 | 0x3F), "KELP Version 1.00\r\nEND_KELP\r\n");
}

TEST(KelpWriter, DeepTreesAreWrittenWithoutRecursion) {
    CKelp k;
    StartCommandBlock(k, "top");
    // Each call moves into the node it adds, so the loop builds one chain 200000 levels deep,
    // where a writer with one stack frame per level could overflow the stack.
    for (int i = 0; i < 200000; ++i) {
        k.vAddNode(true, "n");
    }
    std::string text = Write(k, 0x2 | 0x20000 | 0);
    EXPECT_EQ(text, "<null>") << "a deep tree does not fit the buffer";
    std::string path = TempPath("deep.kelp");
    EXPECT_NE(k.szKelpToText(nullptr, 0x2 | 0x20000, false, nullptr, path.c_str()), nullptr);
    // The sum is 19 for the header line, 26 for the opening line of top, 10 for the opening line
    // of each n, 3 for each of the 200001 closing lines and 10 for the end mark: 2600058 bytes in
    // total.
    EXPECT_EQ(Slurp(path).size(), 19u + 26u + 200000u * 10u + 3u * 200001u + 10u);
    std::remove(path.c_str());
}

TEST(KelpWriter, FileThatCannotBeCreatedGivesNull) {
    CKelp k;
    ASSERT_TRUE(Read(k, kSections));
    // The directory does not exist, so the file cannot be created. Null instead of the path is how
    // the caller learns of it.
    EXPECT_EQ(k.szKelpToText(nullptr, 0x3E, false, nullptr, "/nonexistent/dir/out.kelp"), nullptr);
}
