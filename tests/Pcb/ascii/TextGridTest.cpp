// The grid definitions of a text design file's header: read in the file's unit, refused with
// their message, and written so that they read back the same.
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
#include "cmn/geometry/AppPoint.h"
#include "cmn/view/GridMngr.h"
#include "tests/Pcb/ascii/AsciiFixture.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

using asciitest::AsciiTest;
using asciitest::kHeader;
using asciitest::StringLog;

// Builds small design texts around a GRIDDFNS block, imports them, and compares the grids and the
// relative origin that arrive in the board's grid manager. Import names no board, so a FreshBoard
// has to be alive before it is called; Grids then copies the manager's entries so that they can be
// compared. One test carries the result through the writer into a second board, the other expects
// unusable grid texts to end the import with an error.
struct FreshBoard : asciitest::ImportBoard {
    FreshBoard() { asciitest::AddDesignClearance(design); }
    std::vector<GridMngr::Grid> Grids() const {
        std::vector<GridMngr::Grid> grids;
        for (int32_t i = 0; i < design.gridMngr->GetGridCount(); ++i) {
            grids.push_back(*design.gridMngr->GetGrid(i));
        }
        return grids;
    }
};

std::string Board(const std::string& grids) {
    return std::string(kHeader)
        .append("(PCBDESIGN \"b\" (PCBDESIGNHEADER (WORKSPACESIZE 1000 1000) ")
        .append(grids)
        .append(" (DESIGNINFO)) (MULTILAYER))");
}

int32_t Import(const std::string& file, std::string& log, int32_t& errors) {
    int32_t warnings = 0;
    // The log object is handed over to the parser but writes into the caller's string, so the text
    // can still be read after the call. The warning count is dropped here.
    return ParseTextDesignFromMemory(file.data(), file.size(), std::make_unique<StringLog>(&log),
                                     &errors, &warnings);
}

class TextGridTest : public AsciiTest {};

TEST_F(TextGridTest, GridsAreReadAndWrittenBack) {
    FreshBoard first;
    std::string log;
    int32_t errors = 0;
    ASSERT_EQ(Import(Board("(GRIDDFNS (RELORIGIN (PT 10 20)) (GRID \"254000app\") (GRID \"25\") "
                           "(GRID \"5 10\"))"),
                     log, errors),
              kTextImportAccepted)
        << log;
    // The default 100 mil grid, and a bare number in the file's unit (mil).
    const std::vector<GridMngr::Grid> expected = {{12700, 25400}, {63500}, {254000}};
    std::vector<GridMngr::Grid> grids = first.Grids();
    // A mil is 2540 database units, so "5 10" gives {12700, 25400} and "25" gives 63500, while
    // "254000app" is taken as database units already. Grids are looked up one by one, so further
    // grids on the board do not fail the test.
    for (const GridMngr::Grid& grid : expected) {
        EXPECT_NE(std::find(grids.begin(), grids.end(), grid), grids.end()) << grid[0];
    }
    EXPECT_EQ(first.design.gridMngr->GetRelativeOrigin(), AppPoint(25400, 50800));

    TextDesignStream written;
    {
        // This context lasts for the write alone and ends before the second board is built.
        test::ScopedCurrentContext current(nullptr, nullptr, &first.design);
        ASSERT_TRUE(WriteTextDesign(first.design, &written, "b.pcb"));
    }
    FreshBoard second;
    ASSERT_EQ(Import(written.Text(), log, errors), kTextImportAccepted) << log;
    EXPECT_EQ(errors, 0) << log;
    // Whole lists are compared here, so the order of the grids has to survive the writing too.
    EXPECT_EQ(second.Grids(), grids);
    EXPECT_EQ(second.design.gridMngr->GetRelativeOrigin(), AppPoint(25400, 50800));
}

TEST_F(TextGridTest, AGridThatIsNoLengthFailsTheImport) {
    for (const char* text : {"abc", "0", ""}) {
        SCOPED_TRACE(text);
        FreshBoard board;
        std::string log;
        int32_t errors = 0;
        EXPECT_NE(Import(Board(std::string("(GRIDDFNS (GRID \"") + text + "\"))"), log, errors),
                  kTextImportAccepted);
        // A message alone is not enough: the fault must also be counted as an error.
        EXPECT_GE(errors, 1);
        EXPECT_NE(log.find("is not a valid grid"), std::string::npos) << log;
    }
}

}  // namespace
