// Reference and info points: bounds, records and text forms, the stored text of info points,
// their kinds and the error browser they open.
#include <gtest/gtest.h>

#include <string>

#include "cmn/database/Design.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/files/FileObj.h"
#include "cmn/util/MorvelSList.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScopedResourceStrings.h"

namespace {

class DocPointsTest : public testing::Test {
protected:
    DocPointsTest() {
        design.refPointSize = 400;
        design.infoPointSize = 400;
    }
    // Streams of the larger block size of design files, whose records hold the longest texts.
    static constexpr int16_t kLargeBlock = 32767;

    // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
    // value.
    template <class T>
    std::vector<uint8_t> Bytes(T& object, int16_t block = 4096) {
        test::MemoryRecordStream stream{block, block};
        EXPECT_TRUE(stream.OpenWrite());
        EXPECT_TRUE(object.Write(&stream));
        EXPECT_TRUE(stream.Close());
        return stream.Bytes();
    }
    template <class T>
    bool ReadBack(const std::vector<uint8_t>& bytes, T& object, int16_t block = 4096) {
        test::MemoryRecordStream stream{block, block};
        // Any first record type is accepted here, so checking what follows is left to the object's
        // Read.
        return stream.OpenRead(bytes) && stream.ReadRecord(FileObj::kAnyType) &&
               object.Read(&stream);
    }

    Design design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
};

TEST_F(DocPointsTest, ReferencePointBoundsAndRecords) {
    RefPoint ref(1000, 1000);
    // The size of 400 is the full width, so the box reaches 200 to each side of 1000.
    EXPECT_EQ(ref.GetBounds(), GenRect(800, 800, 1200, 1200));
    const auto bytes = Bytes(ref);
    // Type 16 with no payload, then the point record.
    ASSERT_GE(bytes.size(), 7u);
    // A record starts with its type in one byte and its length in two. The 4 at index 3 is already
    // the type of the next record, because the first one is empty.
    EXPECT_EQ(bytes[0], RefPoint::kRecordType);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 4);
    RefPoint back;
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(back.GetPoint(), AppPoint(1000, 1000));
}

TEST_F(DocPointsTest, LongTextIsCutAtItsLastLineFeed) {
    std::string text;
    while (text.size() < 40000) {
        text.append(99, 'e');
        text += '\n';
    }
    text.resize(40000);
    // The numbers are the rule class, the rule, the number and the kind. The shorter constructor
    // used elsewhere takes the number alone.
    InfoPoint point(AppPoint(0, 0), text.c_str(), 1, 2, 3, 0);
    const std::string stored = point.GetTruncatedText(InfoPoint::kStoredTextLimit);
    // A feed ends every 100 characters, so the last one within the first 31763 is at index 31699.
    // The stored text is those 31700 characters and the four of the ending.
    const size_t lastFeed = text.substr(0, 31763).rfind('\n');
    EXPECT_EQ(stored, text.substr(0, lastFeed + 1) + "...\n");

    const std::string plain(40000, 'x');
    InfoPoint unbroken(AppPoint(0, 0), plain.c_str(), 1);
    // Without a line feed the cut falls exactly at the limit and no dots are added.
    EXPECT_EQ(unbroken.GetTruncatedText(InfoPoint::kStoredTextLimit), plain.substr(0, 31763));

    InfoPoint back(AppPoint(), "x", 0);
    // The stored text is far longer than the default block of 4096, so both directions use the
    // large one.
    ASSERT_TRUE(ReadBack(Bytes(point, kLargeBlock), back, kLargeBlock));
    EXPECT_EQ(back.GetTextString(), stored);
    EXPECT_EQ(back.ruleClass, 1);
    EXPECT_EQ(back.rule, 2);
    EXPECT_EQ(back.number, 3);
}

TEST_F(DocPointsTest, KindsOutsideTheFourStoreZero) {
    InfoPoint point(AppPoint(0, 0), "note", 1);
    EXPECT_TRUE(point.SetKind(3));
    EXPECT_EQ(point.GetInfoKind(), 3);
    // A refused kind does not leave the old one in place: the 3 set before is replaced by 0.
    EXPECT_FALSE(point.SetKind(4));
    EXPECT_EQ(point.GetInfoKind(), 0);
}

TEST_F(DocPointsTest, InfoRecordWithoutTheOptionalGroupOrMarker) {
    test::MemoryRecordStream stream;
    ASSERT_TRUE(stream.OpenWrite());
    stream.BeginRecord(InfoPoint::kRecordType);
    stream.PutInt32(7);
    stream.PutInt32(0);
    stream.PutInt32(0);
    stream.PutString("short");
    stream.EndRecord();
    // A reference point's records are the marker, the point and the base.
    RefPoint(5, 6).Write(&stream);
    ASSERT_TRUE(stream.Close());
    std::vector<uint8_t> bytes = stream.Bytes();
    InfoPoint back(AppPoint(), "x", 0);
    ASSERT_TRUE(ReadBack(bytes, back));
    EXPECT_EQ(back.ruleClass, 0);
    EXPECT_EQ(back.rule, 0);
    EXPECT_EQ(back.GetInfoKind(), 0);
    EXPECT_EQ(back.GetPoint(), AppPoint(5, 6));

    // Anything but the marker after record 60 fails.
    const size_t marker = 3 + 12 + 6;
    bytes[marker] = 17;
    InfoPoint broken(AppPoint(), "x", 0);
    EXPECT_FALSE(ReadBack(bytes, broken));
}

// The text form names the rule class and rule by their keywords, cuts the text to 2000
// characters and leaves out the points of rules 56, 110 and 111 while the design's option is
// clear.
TEST_F(DocPointsTest, InfoAndReferencePointTextForms) {
    test::ScopedResourceStrings strings{{55793, "Annotation"}, {55794, "Silk Overlap"}};
    test::ScopedMilConfig mil;
    InfoPoint point(AppPoint(254000, 0), "say \"hi\"", 22, 97, 7, 1);
    test::TextCollector out;
    const AppPoint origin(0, 254000);
    ASSERT_TRUE(point.WriteAscii(&out, &origin));
    // 2540 units are one mil and the origin is subtracted, so x is 254000 - 0 or 100 mil, and y is
    // 0 - 254000 or -100 mil. Quotes inside the description are escaped.
    EXPECT_EQ(out.out,
              "(INFOPOINT (PT 100.0mil -100.0mil) (NUMBER 7) (DESC \"say \\\"hi\\\"\")\n"
              "(INFOPOINTRULECATEGORY  \"Annotation\" ) (INFOPOINTRULETYPE  \"Silk Overlap\" )\n"
              "(INFOPOINTVIOLATIONTYPE INFOPOINTWARNINGVIOLATION) )\n");
    // Every level the writer opened has been closed again.
    EXPECT_EQ(out.GetIndentLevel(), 0);

    // The kinds' words, and the cut text.
    const char* words[] = {"INFOPOINTERRORVIOLATION", "INFOPOINTWARNINGVIOLATION",
                           "INFOPOINTIGNOREDVIOLATION", "INFOPOINTOVERRIDDENVIOLATION"};
    const std::string longText(2500, 'x');
    for (int32_t kind = 0; kind < 4; ++kind) {
        InfoPoint p(AppPoint(), longText.c_str(), 22, 97, 1, kind);
        test::TextCollector text;
        ASSERT_TRUE(p.WriteAscii(&text, nullptr));
        EXPECT_NE(text.out.find(std::string(words[kind]) + ")"), std::string::npos) << kind;
        // The quotes on both sides show that the description is exactly 2000 characters long, with
        // no dots added.
        EXPECT_NE(text.out.find("\"" + std::string(2000, 'x') + "\""), std::string::npos);
        EXPECT_EQ(text.out.find(std::string(2001, 'x')), std::string::npos);
    }

    // Rules 56, 110 and 111 go out only while the option is set.
    for (int32_t rule : {56, 110, 111, 97}) {
        InfoPoint p(AppPoint(), "r", 22, rule, 1, 0);
        design.boardOption = 0;
        test::TextCollector text;
        // Only two names are loaded above, so the other rules have none. The recorder takes the
        // assertions this may raise.
        test::AssertRecorder unnamedRules;
        // Leaving a point out is a success: the result is true and the text stays empty. Rule 97
        // is written with either setting.
        EXPECT_TRUE(p.WriteAscii(&text, nullptr));
        EXPECT_EQ(text.out.empty(), rule != 97) << rule;
        design.boardOption = 1;
        // The collector is used again, so the first text has to go or rule 97 would pass on its
        // old output.
        text.out.clear();
        p.WriteAscii(&text, nullptr);
        EXPECT_FALSE(text.out.empty()) << rule;
    }

    // A writer nested to its limit refuses the nesting.
    test::TextCollector deep;
    deep.indentBound = 2;
    // The info point nests deeper than the bound of 2, and the writer's refusal is passed on as
    // false.
    EXPECT_FALSE(point.WriteAscii(&deep, nullptr));

    RefPoint ref(254000, 508000);
    test::TextCollector refText;
    ASSERT_TRUE(ref.WriteAscii(&refText, nullptr));
    // Without an origin the coordinates go out as they are, 508000 units being 200 mil.
    EXPECT_EQ(refText.out, "(REFPOINT (PT 100.0mil 200.0mil) )\n");
}

class BrowserRecorder : public ErrorBrowserHooks {
public:
    // Installs itself and keeps the hooks it replaced, which the destructor puts back. Recorders
    // must therefore end in the reverse order of their creation.
    BrowserRecorder() : previous_(SetErrorBrowserHooks(this)) {}
    ~BrowserRecorder() override { SetErrorBrowserHooks(previous_); }
    bool OpenAt(int32_t number) override {
        opened.push_back(number);
        return opens;
    }
    std::vector<int32_t> opened;
    bool opens = true;

private:
    ErrorBrowserHooks* previous_;
};

TEST_F(DocPointsTest, PropertiesOpenTheErrorBrowserAtTheLowestSelectedNumber) {
    BrowserRecorder browser;
    InfoPoint seven(AppPoint(), "a", 7);
    InfoPoint three(AppPoint(), "b", 3);
    InfoPoint five(AppPoint(), "c", 5);
    RefPoint other(1, 1);
    MorvelSList selection;
    // The list's type is spelled out because pointers to two different classes do not deduce to a
    // common one.
    for (DrawObj* obj : std::initializer_list<DrawObj*>{&seven, &other, &three, &five}) {
        selection.Append(obj);
    }
    EXPECT_EQ(seven.EditProperties(true, &selection, 0), nullptr);
    // The call is made on seven, which is also first in the list, yet 3 is opened. The reference
    // point has no number and does not disturb the search.
    EXPECT_EQ(browser.opened, std::vector<int32_t>{3});

    // A browser that cannot be opened is an internal error.
    browser.opens = false;
    test::AssertRecorder refused;
    seven.EditProperties(true, &selection, 0);
    EXPECT_TRUE(refused.Raised("cmn/InfoPt"));
    // Pop gives null once the list is empty, which ends the loop. The points are locals, so
    // nothing is deleted.
    while (selection.Pop() != nullptr) {
    }
}

}  // namespace
