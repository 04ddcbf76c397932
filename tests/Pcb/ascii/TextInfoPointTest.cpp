// Information points of a text design file: the rule category and rule kind are read by their
// keyword names, the construct's faults are logged, and what is read is written and read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextDesignStream.h"
#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/rules/RuleRegistry.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;
using asciitest::StringLog;

// Imports information points placed on layer 10 and checks the rule category, rule kind, number
// and violation kind that each one ends up with. Info wraps the items of one point, Board wraps
// the points in a whole design, and Import returns the result, the counts and the log together as
// an Outcome. The file texts take their names from the rule registry through Keyword, so they rest
// on the first test, which shows that names and indices lead back to each other. A FreshBoard must
// be alive before Import is called, since the points are fetched from it afterwards.
struct FreshBoard : asciitest::ImportBoard {
    FreshBoard() { asciitest::AddDesignClearance(design); }
    std::vector<InfoPoint*> InfoPoints() { return On<InfoPoint>(10, ObjKind::kInfoPoint); }
};

// The layer number in this text has to agree with the one InfoPoints asks for, or the tests find
// no points.
std::string Board(const std::string& onLayer10) {
    return std::string(kHeader)
        .append("(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) (GRIDDFNS) "
                "(DESIGNINFO)) (MULTILAYER) (LAYERCONTENTS (LAYERNUMREF 10) ")
        .append(onLayer10)
        .append("))");
}

std::string Info(const std::string& items) {
    return "(INFOPOINT (PT 100 200) " + items + ")";
}

struct Outcome {
    // Starts at -1 so that an Outcome which has not been through an import is not mistaken for a
    // result of 0.
    int32_t result = -1;
    int32_t errors = 0;
    int32_t warnings = 0;
    std::string log;
};

Outcome Import(const std::string& file) {
    Outcome out;
    // The parser takes ownership of the log object, which writes into out.log; the text therefore
    // remains with the Outcome once the log is gone.
    out.result = ParseTextDesignFromMemory(file.data(), file.size(),
                                           std::make_unique<StringLog>(&out.log), &out.errors,
                                           &out.warnings);
    return out;
}

// Categories and rule kinds are numbered separately, each from 0, so the same index names a
// different thing depending on the flag.
std::string Keyword(bool category, int32_t index) {
    return category ? RuleRegistry::GetCategoryKeyword(index)
                    : RuleRegistry::GetRuleKindKeyword(index);
}

class TextInfoPointTest : public AsciiTest {};

TEST_F(TextInfoPointTest, KeywordNamesAreDistinctAndFoundAgain) {
    // Every kind and category must be found again by the name it is written under, or a
    // marker written out comes back as another rule.
    for (const bool category : {true, false}) {
        const int32_t count = category ? RuleRegistry::kCategoryCount : RuleRegistry::kKindCount;
        for (int32_t index = 0; index < count; ++index) {
            const std::string name = Keyword(category, index);
            ASSERT_FALSE(name.empty()) << category << " " << index;
            // No index of the loop is -1, so a lookup that reports success without setting the
            // index is caught by the comparison below.
            int32_t found = -1;
            const bool known = category ? RuleRegistry::FindCategoryByKeyword(name, &found)
                                        : RuleRegistry::FindRuleKindByKeyword(name, &found);
            EXPECT_TRUE(known) << name;
            EXPECT_EQ(found, index) << name;
        }
    }
}

TEST_F(TextInfoPointTest, ConstructIsReadWithItsFaults) {
    const std::string category = "(INFOPOINTRULECATEGORY \"" + Keyword(true, 11) + "\")";
    const std::string rule = "(INFOPOINTRULETYPE \"" + Keyword(false, 63) + "\")";
    struct Case {
        const char* what;
        std::string items;
        std::vector<std::string> messages;
        bool fails;
        int32_t category, rule, number, kind;
    };
    // Where an item is left out or its name is unknown, the expected value is 0. The second row
    // spells the keyword of category 11 in lower case and still expects 11, so the lookup must
    // ignore case. A number of -4 is expected as 0 with one warning, and the violation type of the
    // first row as kind 2.
    const std::vector<Case> cases = {
        {"all items", "(NUMBER 7) (DESC \"short\") " + category + " " + rule +
                          " (INFOPOINTVIOLATIONTYPE INFOPOINTIGNOREDVIOLATION)",
         {}, false, 11, 63, 7, 2},
        {"names in other case", "(NUMBER 1) (DESC \"d\") (INFOPOINTRULECATEGORY \"rulecategory11\")",
         {}, false, 11, 0, 1, 0},
        {"unknown names", "(NUMBER 1) (DESC \"d\") (INFOPOINTRULECATEGORY \"NOPE\") "
                          "(INFOPOINTRULETYPE \"NADA\")",
         {"NOPE", "NADA"}, false, 0, 0, 1, 0},
        {"negative number", "(NUMBER -4) (DESC \"d\")", {"-4"}, false, 0, 0, 0, 0},
        {"severity and clearance", "(NUMBER 1) (SEVERITY 2) (CLEARANCE 5) (DESC \"d\")",
         {"severity", "clearance"}, false, 0, 0, 1, 0},
        {"empty description", "(NUMBER 1) (DESC \"\")", {"no description"}, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshBoard board;
        const Outcome out = Import(Board(Info(c.items)));
        EXPECT_EQ(out.result != kTextImportAccepted, c.fails) << out.log;
        EXPECT_EQ(out.errors > 0, c.fails) << out.log;
        // An accepted file must give exactly one warning for each listed message, so "unknown
        // names" expects 2. A refused file is expected to count its fault as an error and no
        // warning at all.
        EXPECT_EQ(out.warnings, static_cast<int32_t>(c.fails ? 0 : c.messages.size())) << out.log;
        for (const std::string& m : c.messages) {
            EXPECT_NE(out.log.find(m), std::string::npos) << m << "\n" << out.log;
        }
        // After a refused import the board's points are not examined, so the number columns of
        // such a row have no effect.
        if (c.fails) {
            continue;
        }
        const auto points = board.InfoPoints();
        ASSERT_EQ(points.size(), 1u);
        EXPECT_EQ(points[0]->ruleClass, c.category);
        EXPECT_EQ(points[0]->rule, c.rule);
        EXPECT_EQ(points[0]->number, c.number);
        EXPECT_EQ(points[0]->GetInfoKind(), c.kind);
    }
}

TEST_F(TextInfoPointTest, WhatIsReadIsWrittenAndReadAgain) {
    // The first description holds escaped quotes, so the writer has to escape them again for the
    // second import to succeed. The two points differ in every item, which shows up values that
    // were swapped between them.
    const std::string file = Board(
        Info("(NUMBER 3) (DESC \"first \\\"one\\\"\") (INFOPOINTRULECATEGORY \"" +
             Keyword(true, 20) + "\") (INFOPOINTRULETYPE \"" + Keyword(false, 100) +
             "\") (INFOPOINTVIOLATIONTYPE INFOPOINTOVERRIDDENVIOLATION)") +
        " (INFOPOINT (PT 300 400) (NUMBER 9) (DESC \"second\") (INFOPOINTRULECATEGORY \"" +
        Keyword(true, 12) + "\") (INFOPOINTRULETYPE \"" + Keyword(false, 75) +
        "\") (INFOPOINTVIOLATIONTYPE INFOPOINTWARNINGVIOLATION))");
    FreshBoard first;
    Outcome in = Import(file);
    ASSERT_EQ(in.result, kTextImportAccepted) << in.log;
    ASSERT_EQ(in.errors + in.warnings, 0) << in.log;
    TextDesignStream written;
    ASSERT_TRUE(WriteTextDesign(first.design, &written, "b.pcb"));
    FreshBoard second;
    Outcome again = Import(written.Text());
    ASSERT_EQ(again.result, kTextImportAccepted) << again.log;
    EXPECT_EQ(again.errors + again.warnings, 0) << again.log;

    auto before = first.InfoPoints();
    auto after = second.InfoPoints();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(after.size(), 2u);
    // Sorting by number pairs the points up whatever order the layer returns them in; this needs
    // the numbers in the file, 3 and 9, to differ.
    auto byNumber = [](std::vector<InfoPoint*>& points) {
        std::sort(points.begin(), points.end(),
                  [](const InfoPoint* a, const InfoPoint* b) { return a->number < b->number; });
    };
    byNumber(before);
    byNumber(after);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i]->number, before[i]->number);
        EXPECT_EQ(after[i]->ruleClass, before[i]->ruleClass);
        EXPECT_EQ(after[i]->rule, before[i]->rule);
        EXPECT_EQ(after[i]->GetInfoKind(), before[i]->GetInfoKind());
        EXPECT_EQ(after[i]->GetTextString(), before[i]->GetTextString());
        EXPECT_EQ(after[i]->GetBounds(), before[i]->GetBounds());
    }
    // The loop above only shows that both boards agree. These fixed values show that the first
    // import did not lose something which the second then lost alike; index 0 is the point
    // numbered 3.
    EXPECT_EQ(after[0]->ruleClass, 20);
    EXPECT_EQ(after[0]->rule, 100);
    EXPECT_EQ(after[0]->GetInfoKind(), 3);
    EXPECT_EQ(after[0]->GetTextString(), "first \"one\"");
}

}  // namespace
