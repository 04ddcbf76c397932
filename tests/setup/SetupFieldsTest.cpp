// The readers of what the system tells the launcher: os-release, control fields, dependency
// lists and package states.
#include <gtest/gtest.h>

#include "setup/SetupFields.h"

TEST(SetupFields, OsReleaseTakesQuotedValuesAndSkipsMalformedLines) {
    // The malformed lines cover a lower-case key, a blank in a key, a quote left open, text after
    // a closing quote and a missing equals sign. Each is dropped alone, and reading goes on with
    // the next line.
    const std::map<std::string, std::string> values = ReadOsRelease(
        "# comment\n"
        "\n"
        "ID=debian\n"
        "VERSION_ID=\"12\"\n"
        "PRETTY_NAME=\"Debian \\\"x\\\" \\\\ y\"\n"
        "NAME='single $quoted'\n"
        "  ID_LIKE=ubuntu  \n"
        "lower=1\n"
        "BAD KEY=1\n"
        "UNTERMINATED=\"debian\n"
        "TRAILING=\"a\" b\n"
        "NO_EQUALS\n"
        "VERSION_ID=13\n");
    const std::map<std::string, std::string> expected = {
        {"ID", "debian"},
        {"VERSION_ID", "13"},  // the last assignment holds
        {"PRETTY_NAME", "Debian \"x\" \\ y"},
        {"NAME", "single $quoted"},
        {"ID_LIKE", "ubuntu"},
    };
    // Comparing whole maps also catches a malformed line that was let in, since it would add a
    // key.
    EXPECT_EQ(values, expected);
}

TEST(SetupFields, ControlFieldsJoinContinuationsAndRefuseStrayLines) {
    const auto fields = ReadControlFields(
        "Package: zentor\n"
        "Version:  0.1.0 \n"
        "Description: viewers\n"
        " of boards\n"
        "\t.\n"
        "Depends: libc6 (>= 2.34),\n"
        " libcairo2\n");
    // Continuation lines lose their leading blank or tab and are joined by a newline, so the line
    // "\t." stays as a lone ".". Blanks around a value go: "  0.1.0 " reads as "0.1.0".
    ASSERT_TRUE(fields);
    const std::map<std::string, std::string> expected = {
        {"Package", "zentor"},
        {"Version", "0.1.0"},
        {"Description", "viewers\nof boards\n."},
        {"Depends", "libc6 (>= 2.34),\nlibcairo2"},
    };
    EXPECT_EQ(*fields, expected);
    // One bad line refuses the whole text. A repeated field is such a fault here, whereas in
    // os-release the last assignment wins.
    for (const char* unreadable :
         {" continuation first\n", "Package zentor\n", "Package: a\nPackage: b\n",
          "#Comment: x\n", "Pack age: x\n", ": empty name\n", "Na\x01me: x\n"}) {
        EXPECT_FALSE(ReadControlFields(unreadable)) << unreadable;
    }
}

TEST(SetupFields, DependsReadsAlternativesAndRelations) {
    const struct {
        const char* text;
        std::vector<std::string> groups;  // each group's alternatives joined by " | "
    } readable[] = {
        {"", {}},
        {"libc6 (>= 2.34), libfoo1 | libbar2 (<< 2.0~rc1-1)",
         {"libc6 (>= 2.34)", "libfoo1 | libbar2 (<< 2.0~rc1-1)"}},
        {"python3:any (>= 3.9),\n libqt6core6(= 6.4.2+dfsg-10)",
         {"python3 (>= 3.9)", "libqt6core6 (= 6.4.2+dfsg-10)"}},
        // The old one-character relations mean "or equal".
        {"a0 (< 1:2), b0 (> 3)", {"a0 (<= 1:2)", "b0 (>= 3)"}},
    };
    for (const auto& c : readable) {
        const std::optional<DependencyList> list = ReadDepends(c.text);
        ASSERT_TRUE(list) << c.text;
        // The parsed list is turned back into text, so the comparison shows the normal form:
        // "python3:any" loses its ":any", and "libqt6core6(=" gains a blank before the bracket.
        std::vector<std::string> groups;
        for (const std::vector<PackageRelation>& alternatives : *list) {
            std::string group;
            for (const PackageRelation& relation : alternatives) {
                group += (group.empty() ? "" : " | ") + FormatRelation(relation);
            }
            groups.push_back(group);
        }
        EXPECT_EQ(groups, c.groups) << c.text;
    }
    // A single bad entry makes the whole list unreadable, including an empty one before or after a
    // comma. The name "a" is refused for its length, while "a0" above is read.
    for (const char* unreadable :
         {"libc6 (>= )", "libc6 (~= 1)", "libc6 (>= 1", "libc6 [amd64]", "libc6 <!nocheck>",
          "Libc6", "a", ",libc6", "libc6,", "libc6 | ", "libc6 (>= -1)", "libc6:", "x0 y0",
          "libc6 (>= 1 2)"}) {
        EXPECT_FALSE(ReadDepends(unreadable)) << unreadable;
    }
}

TEST(SetupFields, PackageStatesKeepOnlyWellFormedLines) {
    const std::map<std::string, InstalledPackage> states = ReadPackageStates(
        "libc6\t2.36-9+deb12u4\tinstalled\n"
        "libold1\t1.0\tconfig-files\n"
        "libhalf1\t\tinstalled\n"
        "garbage line\n"
        "Bad\t1\tinstalled\n"
        "extra\t1\tinstalled\tmore\n");
    // Three of six lines remain: one dropped line has no tabs, one an upper-case name and one a
    // fourth column. The assertion stops the test before at() could throw on an absent package.
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states.at("libc6").installed);
    EXPECT_EQ(states.at("libc6").version, "2.36-9+deb12u4");
    // A package with only its configuration left keeps its entry, but does not count as installed.
    EXPECT_FALSE(states.at("libold1").installed);
    EXPECT_FALSE(states.at("libhalf1").installed);  // no version: not really there
}
