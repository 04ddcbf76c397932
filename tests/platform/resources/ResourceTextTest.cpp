// Resource module text: string tables, escapes, and the errors of bad text by line.
#include "platform/resources/ResourceText.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedTempConfig.h"

namespace {

using plat::ParseResourceModule;

// Lines ending in CR LF and in LF alone are mixed in one text, and the last END has no line break
// after it. The two tables add to one set of strings.
TEST(ResourceTextTest, ReadsStringTablesWithEscapesCommentsAndCrLf) {
    const std::string text =
        "# Brasca, English\r\n"
        "STRINGTABLE\r\n"
        "  5001 \"Error (%d)\"   # caption\r\n"
        "\t0x1392\t\"tab\\there\\nnext \\\"q\\\" \\\\ # not a comment\"\r\n"
        "  7 \"\"\r\n"
        "END\r\n"
        "\n"
        "STRINGTABLE\n"
        "65535 \"last\"\n"
        "END";
    std::string error;
    auto module = ParseResourceModule(text, &error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(module->StringCount(), 4u);
    EXPECT_EQ(*module->FindString(5001), "Error (%d)");
    // The hex id 0x1392 is 5010. Inside quotes a # is plain text; outside them it starts a
    // comment.
    EXPECT_EQ(*module->FindString(5010), "tab\there\nnext \"q\" \\ # not a comment");
    // An empty text is still an entry, so its pointer is not null, unlike that of the absent id 8
    // below.
    EXPECT_EQ(*module->FindString(7), "");
    EXPECT_EQ(*module->FindString(65535), "last");
    EXPECT_EQ(module->FindString(8), nullptr);
}

// Ids are tried just above the range (65536, and the same number as 0x10000), below it, and with
// twenty digits, more than 64 bits hold, which must be refused and not wrap round to a valid id.
// Blank and comment lines count towards the line number.
TEST(ResourceTextTest, BadTextNamesItsLine) {
    const struct {
        // A std::string and not a char pointer, because one case has a zero byte in its text. Its
        // length is given as 24, which reaches to the end of END; without a length the text would
        // stop at the zero byte.
        std::string text;
        const char* error;
    } cases[] = {
        {"STRINGTABLE\n65536 \"x\"\nEND\n",
         "line 2: string id '65536' is not a number from 0 to 65535"},
        {"STRINGTABLE\n0x10000 \"x\"\nEND\n", "line 2: string id '0x10000'"},
        {"STRINGTABLE\n99999999999999999999 \"x\"\nEND\n", "line 2: string id"},
        {"STRINGTABLE\n-1 \"x\"\nEND\n", "line 2: string id '-1'"},
        {"STRINGTABLE\n12x \"x\"\nEND\n", "line 2: string id '12x'"},
        {"STRINGTABLE\n\"x\"\nEND\n", "line 2: string id ''"},
        {"STRINGTABLE\n12\nEND\n", "line 2: expected a quoted text"},
        {"STRINGTABLE\n12 x\nEND\n", "line 2: expected a quoted text"},
        {"STRINGTABLE\n\n12 \"open\nEND\n", "line 3: text not closed by a quote"},
        {"STRINGTABLE\n12 \"ends in \\\nEND\n", "line 2: text not closed by a quote"},
        {"STRINGTABLE\n12 \"\\q\"\nEND\n", "line 2: unknown escape \\q"},
        {"STRINGTABLE\n12 \"a\" b\nEND\n", "line 2: unexpected text after the closing quote"},
        {"STRINGTABLE\n12 \"a\"\n12 \"b\"\nEND\n", "line 3: string id 12 given twice"},
        {"# c\nSTRINGTABLE\n12 \"a\"\n", "line 2: STRINGTABLE not closed by END"},
        {"12 \"a\"\n",
         "line 1: expected a block (STRINGTABLE, MENU, ACCELERATORS, DIALOG, "
         "TOOLBAR, CURSOR, ICON, BITMAP), found '12 \"a\"'"},
        {std::string("STRINGTABLE\n12 \"a\0b\"\nEND\n", 24), "line 2: zero byte in the text"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ParseResourceModule(c.text, &error), nullptr) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << "got: " << error;
    }
}

TEST(ResourceTextTest, ModulesLoadByPathOrFromTheFirstSearchFolderThatHoldsThem) {
    test::ScopedTempConfig tmp;
    const auto a = tmp.Folder("a");
    const auto b = tmp.Folder("b");
    const auto c = tmp.Folder("c");
    tmp.WriteFile("b/M.res", "STRINGTABLE\n1 \"from b\"\nEND\n");
    tmp.WriteFile("c/M.res", "STRINGTABLE\n1 \"from c\"\nEND\n");
    tmp.WriteFile("a/Broken.res", "STRINGTABLE\n1 x\nEND\n");
    tmp.WriteFile("b/Broken.res", "STRINGTABLE\n1 \"from b\"\nEND\n");
    // The order matters: M.res is missing from a, so b is the first to have it, and c's copy must
    // stay unused.
    plat::SetResourceSearchFolders({a.string(), b.string(), c.string()});

    std::string error;
    auto module = plat::LoadResourceModuleByName("M.res", &error);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(*module->FindString(1), "from b");
    // A broken file is passed over, and its error is kept.
    module = plat::LoadResourceModuleByName("Broken.res", &error);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(*module->FindString(1), "from b");
    // The same error string went through the Broken.res load, so a file found nowhere must leave
    // it empty. That tells a missing module from a damaged one.
    EXPECT_EQ(plat::LoadResourceModuleByName("None.res", &error), nullptr);
    EXPECT_EQ(error, "");
    // A name that is a path goes straight to its file, so c's copy loads although b comes earlier
    // in the search.
    module = plat::LoadResourceModuleByName((c / "M.res").string(), &error);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(*module->FindString(1), "from c");

    EXPECT_EQ(plat::LoadResourceModuleFile(a.string(), &error), nullptr);
    EXPECT_NE(error.find("no such file"), std::string::npos);
    // Loading by file does not go on to b's good copy as the search by name did; the damaged file
    // is the result.
    EXPECT_EQ(plat::LoadResourceModuleFile((a / "Broken.res").string(), &error), nullptr);
    EXPECT_EQ(error, (a / "Broken.res").string() + ": line 2: expected a quoted text");
    // The search folders are shared by the whole process, and these ones are temporary, so later
    // tests must not inherit them.
    plat::ResetResourceSearchFolders();
}

}  // namespace
