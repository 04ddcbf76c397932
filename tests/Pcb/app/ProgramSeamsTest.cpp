// The seams the board viewer installs at start-up, each seen through the code that asks it
// while the program runs, and gone again after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/app/PcbAppFixture.h"

namespace test {
namespace {

std::filesystem::path Example(const char* name) {
    return std::filesystem::path(ZENTOR_TEST_DATA).parent_path().parent_path() / "examples" / name;
}

using ProgramSeams = PcbAppTest;

// The octilinear helpers, the push engine and the grid-aligned outlines take the current
// board's grid, with its mode: a relative grid puts its origin in.
TEST_F(ProgramSeams, TheCurrentGridIsTheCurrentBoardsGridWithItsMode) {
    ASSERT_EQ(CurrentGrid(), nullptr);
    {
        PcbApp app(SettingsFolder());
        ASSERT_EQ(app.InitInstance({Example("routing.pcb").string()}), 1);
        InstallUnexpectedAssertionHandler();
        PcbDesign* design = CurrentPcbDesign();
        ASSERT_NE(design, nullptr);
        GridMngr& grid = *design->gridMngr;
        ASSERT_EQ(CurrentGrid(), &grid);
        grid.SetAbsoluteMode(false);
        grid.SetOrigin(AppPoint(1000, 2000));
        EXPECT_FALSE(CurrentGrid()->IsAbsolute());
        EXPECT_EQ(CurrentGrid()->GetOrigin(), AppPoint(1000, 2000));
        grid.SetAbsoluteMode(true);
        EXPECT_EQ(CurrentGrid()->GetOrigin(), AppPoint());
        app.CloseAllDocuments();
        app.ExitInstance(0);
    }
    EXPECT_EQ(CurrentGrid(), nullptr);
}

// The older text example's patterns bring their pads and graphics into the aperture keys: 73,
// of which the board's own objects and its text styles make 25. Four widths only its patterns'
// graphics have.
TEST_F(ProgramSeams, TheApertureKeysTakeInThePartsOfPatterns) {
    PcbApp app(SettingsFolder());
    ASSERT_EQ(app.InitInstance({Example("older-text.brd").string()}), 1);
    InstallUnexpectedAssertionHandler();
    PcbDesign* design = CurrentPcbDesign();
    ASSERT_NE(design, nullptr);
    GerberMgr* gerber = design->GetGerberMgr();
    ASSERT_NE(gerber, nullptr);
    ASSERT_TRUE(gerber->CollectApertureKeys(TheMainFrame));
    EXPECT_EQ(gerber->GetKeyList().size(), 73u);
    for (const int32_t mils : {7, 12, 14, 15}) {
        char key[GerberMgr::kTextLimit];
        ASSERT_GT(GerberMgr::MakeWidthKey(mils * 2540, key, sizeof key), 0);
        EXPECT_TRUE(gerber->HasKey(key)) << mils;
    }
    app.CloseAllDocuments();
    app.ExitInstance(0);
}

}  // namespace
}  // namespace test
