// A board design asks its design panels to list its objects again once a new design or a
// loaded file is complete, and not after a load that failed.
#include <gtest/gtest.h>

#include <memory>

#include "Pcb/document/BoardDesignHooks.h"
#include "Pcb/document/PcbDesign.h"
#include "tests/Pcb/fixtures/BoardFileFixture.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

// The board's own hooks (its net-class manager) with the panel refreshes counted.
class PanelRefreshes : public BoardDesignHooks {
public:
    PanelRefreshes() : previous_(SetDesignHooks(this)) {}
    ~PanelRefreshes() override { SetDesignHooks(previous_); }
    void RefreshDesignPanels(Design* design) override { refreshed.push_back(design); }
    std::vector<Design*> refreshed;

private:
    DesignHooks* previous_;
};

class DesignPanelsRefreshTest : public ::testing::Test {
protected:
    DesignPanelsRefreshTest() {
        fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
        source.design.CreateDefaultStyles();
    }

    // A board's engineering-change manager takes its keywords from the module.
    test::ScopedBuiltResourceModule resources{"Brasca"};
    // Before the boards, so that the net-class managers it makes go back to it.
    PanelRefreshes panels;
    test::FontScope fonts;
    boardtest::Board source;
    boardtest::ScopedRuleNames names;
    test::TempPath path{".pcb"};
    test::ScriptedMessageBoxes boxes;
};

TEST_F(DesignPanelsRefreshTest, ANewOrLoadedBoardRefreshesItsPanels) {
    {
        PcbDesign made;
        test::ScopedCurrentContext context(nullptr, nullptr, &made);
        ASSERT_TRUE(made.OnNewDocument());
        EXPECT_EQ(panels.refreshed, std::vector<Design*>{&made});
    }
    panels.refreshed.clear();
    ASSERT_TRUE(
        boardtest::WriteBoardFile(source.design, path.str(), boardtest::BoardFileOptions()));

    PcbDesign opened;
    test::ScopedCurrentContext context(nullptr, nullptr, &opened);
    ASSERT_TRUE(opened.OnOpenDocument(path.str()));
    EXPECT_EQ(panels.refreshed, std::vector<Design*>{&opened});

    panels.refreshed.clear();
    PcbDesign failed;
    test::ScopedCurrentContext failing(nullptr, nullptr, &failed);
    EXPECT_FALSE(failed.OnOpenDocument("/nonexistent/folder/board.pcb"));
    EXPECT_TRUE(panels.refreshed.empty());
}

}  // namespace
