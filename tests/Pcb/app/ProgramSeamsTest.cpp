// The seams the board viewer installs at start-up, each seen through the code that asks it
// while the program runs, and gone again after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "Pcb/document/PcbDesign.h"
#include "cmn/geometry/Ortho45Utils.h"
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

}  // namespace
}  // namespace test
