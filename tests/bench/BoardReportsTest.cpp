// Generated boards carry report definitions and variants: a customised bill of materials for a
// variant, variants that leave components out and change values and one that changes nothing,
// and an opened board gives them back as they were made.
#include "bench/generators/BoardReports.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Pcb/document/BoardFileReaders.h"
#include "Pcb/document/PcbDesign.h"
#include "bench/generators/BoardGenerator.h"
#include "cmn/reports/ReportMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/variants/VariantsMgr.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/support/DesignFileWriter.h"
#include "tests/support/ScopedBuiltResourceModule.h"

namespace {

// Checks the report definitions and variants of a generated board, first directly in the design
// that was made and then after a trip through a file. The trip is judged by comparing the
// DescribeReports text of both designs, so it covers what that text describes. The resource module
// is a fixture member and so outlives the boards of each test.
class BoardReportsTest : public ::testing::Test {
protected:
    test::ScopedBuiltResourceModule resources{"Brasca"};
};

TEST_F(BoardReportsTest, AGeneratedBoardCarriesDefinitionsAndVariants) {
    auto board = test::MakeGeneratedBoard(400, 3);
    ASSERT_TRUE(board);
    PcbDesign& design = board->Design();
    ASSERT_NE(design.reportMgr, nullptr);
    EXPECT_EQ(design.reportMgr->definitions.size(), 13u);
    const ReportDefinition* custom = design.reportMgr->FindDefinition(AString("ASSEMBLY A PARTS"));
    ASSERT_NE(custom, nullptr);
    // The definition refers to its variant by name, and the same name is looked up among the
    // variants below.
    EXPECT_EQ(custom->GetVariantName(), AString("Assembly A"));

    VariantsMgr& variants = *design.GetVariantsMgr();
    ASSERT_EQ(variants.GetVariantCount(), 3);
    EXPECT_GT(variants.FindVariant(AString("Assembly A"))->GetExcludedCount(), 0);
    EXPECT_FALSE(variants.FindVariant(AString("Assembly B"))->GetOverrides().empty());
    const Variant& bare = *variants.FindVariant(AString("Bare"));
    EXPECT_EQ(bare.GetExcludedCount(), 0);
    EXPECT_TRUE(bare.GetOverrides().empty());
}

TEST_F(BoardReportsTest, AnOpenedBoardGivesThemBackAsMade) {
    // Opening the file depends on an installed reader, so without one the test is skipped rather
    // than failed.
    if (!HasBoardFileReaders()) {
        GTEST_SKIP() << "no board file reader installed";
    }
    for (const uint32_t seed : {1u, 5u}) {
        SCOPED_TRACE(seed);
        // Seed 1 goes with a board of 10 objects and seed 5 with one of 400, so a very small board
        // is covered too.
        auto board = test::MakeGeneratedBoard(seed == 1 ? 10 : 400, seed);
        ASSERT_TRUE(board);
        test::TempPath path(".pcb");
        ASSERT_TRUE(board->Write(path.str()));
        const std::string made = boardgen::DescribeReports(board->Design());
        PcbDesign opened;
        Design* previous = CurrentDesign;
        CurrentDesign = &opened;
        ASSERT_TRUE(opened.OnOpenDocument(path.str()));
        EXPECT_EQ(boardgen::DescribeReports(opened), made);
        CurrentDesign = previous;
    }
}

}  // namespace
