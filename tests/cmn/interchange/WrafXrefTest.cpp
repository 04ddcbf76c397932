// Cross-reference files: entries read in, looked up both ways with their pins, duplicate
// groups, and each way an entry can be wrong ending the reading with its message.
#include "cmn/interchange/WrafXref.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cmn/reports/RptWritr.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

namespace fs = std::filesystem;

class WrafXrefFile : public testing::Test {
protected:
    ~WrafXrefFile() override {
        fs::remove(path_);
        fs::remove(logPath_);
    }

    // Reads the file's text, with a log; the log's text afterwards.
    bool Read(const std::string& text) {
        std::ofstream(path_) << text;
        PagedReportWriter log;
        EXPECT_TRUE(log.Open(logPath_.string().c_str(), PagedReportWriter::kModeCreate, nullptr, true));
        log.SetLineWidth(PagedReportWriter::kMaxWidth);
        const bool read = xref.ReadFile(path_.string().c_str(), &log);
        log.Close(false);
        std::ifstream in(logPath_);
        std::stringstream written;
        written << in.rdbuf();
        logText = written.str();
        return read;
    }
    std::string MapName(const char* name) {
        char out[257];
        return xref.MapName(name, out, sizeof out) ? out : "<none>";
    }
    // The pin pairs of the entry, "first=second" each.
    std::vector<std::string> Pins(const char* secondName, const char* firstName) {
        std::vector<std::string> pins;
        char first[8];
        char second[24];
        for (bool more = xref.FindPins(secondName, firstName, first, sizeof first, second, sizeof second);
             more; more = xref.NextPins(first, sizeof first, second, sizeof second)) {
            pins.push_back(std::string(first) + "=" + second);
        }
        return pins;
    }

    test::ScopedBuiltResourceModule resources{"Brasca"};
    WrafXref xref;
    std::string logText;

private:
    fs::path path_ = fs::temp_directory_path() / ("xref-" + std::to_string(::getpid()) + ".xrf");
    fs::path logPath_ = fs::temp_directory_path() / ("xref-" + std::to_string(::getpid()) + ".log");
};

TEST_F(WrafXrefFile, EntriesMapNamesBothWaysWithTheirPinsInOrder) {
    ASSERT_TRUE(Read("% parts of the old library\n"
                     "1 res R_0805.lib RES-0805\n"
                     "$LIBRARY [ old parts\n more ] $PATH\n"
                     "2 ic Dip14 (14=vcc, 7=gnd,1=a) U_DIP14\n"));
    EXPECT_EQ(MapName("r_0805"), "RES-0805");
    EXPECT_EQ(MapName("DIP14"), "U_DIP14");
    EXPECT_EQ(MapName("U_DIP14"), "<none>");
    EXPECT_TRUE(Pins(nullptr, "r_0805").empty());
    EXPECT_EQ(Pins("u_dip14", nullptr), (std::vector<std::string>{"1=A", "14=VCC", "7=GND"}));
    EXPECT_EQ(Pins(nullptr, "dip14"), Pins("U_DIP14", nullptr));
    char word[21];
    ASSERT_TRUE(xref.WordOf(nullptr, "Dip14", word, sizeof word));
    EXPECT_STREQ(word, "IC");
    EXPECT_EQ(xref.NumberOf("RES-0805", nullptr), 1);
    EXPECT_EQ(xref.NumberOf(nullptr, std::string(300, 'R').c_str()), 0);
    EXPECT_EQ(xref.Count(), 2);
    EXPECT_EQ(logText.find("Line "), std::string::npos) << logText;
}

TEST_F(WrafXrefFile, EachBadPartOfAnEntryEndsTheReadingWithItsMessage) {
    struct Case {
        const char* entry;
        const char* message;
    };
    const Case cases[] = {
        {"x res A B", "an entry number above 0"},
        {"0 res A B", "an entry number above 0"},
        {"-4 res A B", "an entry number above 0"},
        {"3 ( A B", "word is missing"},
        {"3 res ( B", "first name is missing"},
        {"3 res A = B", "must start with"},
        {"3 res A ( ) B", "a pin text is missing"},
        {"3 res A (1=a, ) B", "a pin text is missing"},
        {"3 res A (1,a) B", "joined by"},
        {"3 res A (1= ) B", "second text of a pin pair"},
        {"3 res A (1=a B", "must end with"},
        {"3 res A (1=a)", "second name is missing"},
    };
    for (const Case& c : cases) {
        xref.errorCount = 0;
        EXPECT_FALSE(Read(std::string("1 res KEPT NEW\n") + c.entry + "\n")) << c.entry;
        EXPECT_NE(logText.find("Line 2 of "), std::string::npos) << c.entry << ": " << logText;
        EXPECT_NE(logText.find(c.message), std::string::npos) << c.entry << ": " << logText;
        EXPECT_EQ(MapName("kept"), "NEW") << c.entry;
        EXPECT_EQ(xref.errorCount, 1) << c.entry;
    }
    EXPECT_FALSE(xref.ReadFile("/nonexistent/folder/a.xrf", nullptr));
}

TEST_F(WrafXrefFile, EntriesThatDifferOnlyInTheirSecondNameFormADuplicateGroup) {
    ASSERT_TRUE(Read("1 res R (1=a,2=b) R_A\n"
                     "2 cap C C_1\n"
                     "3 res r (2=B,1=A) R_B\n"
                     "4 res R (1=a) R_C\n"));
    char name[257];
    ASSERT_TRUE(xref.FirstDuplicateGroup(name, sizeof name));
    std::vector<std::string> members;
    for (bool more = xref.FirstGroupMember(name, sizeof name); more;
         more = xref.NextGroupMember(name, sizeof name)) {
        members.emplace_back(name);
    }
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<std::string>{"R_A", "R_B"}));
    EXPECT_FALSE(xref.NextDuplicateGroup(name, sizeof name));
}

}  // namespace
