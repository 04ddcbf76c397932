// The board's design seam files objects through the board's net manager, so that the design's
// refresh of its documentation objects puts each rebuilt copy in the place of the old one.
#include <gtest/gtest.h>

#include <vector>

#include "Pcb/document/BoardDesignHooks.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/cmn/fixtures/FontFixtures.h"
#include "tests/support/AssertRecorder.h"
#include "tests/support/ScopedBuiltResourceModule.h"
#include "tests/support/ScopedCurrentContext.h"

namespace {

// The board's hooks as a program with a main window has them.
class WindowedBoardHooks : public BoardDesignHooks {
public:
    // Installs this object as the current hooks and keeps the ones it displaced, which the
    // destructor puts back. Nested instances therefore have to end in the reverse order of their
    // creation.
    WindowedBoardHooks() : previous_(SetDesignHooks(this)) {}
    ~WindowedBoardHooks() override { SetDesignHooks(previous_); }
    bool HasMainWindow() override { return true; }

private:
    DesignHooks* previous_;
};

// Asks the layer's own locator, so the result shows what the layer index holds. The kinds array is
// passed without a length; its 0 ends the list.
std::vector<DrawObj*> TablesOn(PcbDesign& design, int32_t number) {
    std::vector<DrawObj*> found;
    Layer* layer = design.GetPcbLayerMgr()->GetLayer(number);
    const int32_t kinds[] = {ObjKind::kDrawTable, 0};
    LocIter iter(layer->GetLocator());
    for (DrawObj* obj = iter.StartAll(kinds); obj != nullptr; obj = iter.Next()) {
        found.push_back(obj);
    }
    return found;
}

TEST(BoardDesignHooksTest, RefreshedDocumentationObjectsTakeTheOldOnesPlaceInTheLayerIndex) {
    test::ScopedBuiltResourceModule resources{"Brasca"};
    test::FontScope fonts;
    fonts.finder.SetFontFolder(test::BuiltFontFolder().string().c_str());
    boardtest::ScopedRuleNames names;
    // Declared before the design, so the design is destroyed while these hooks are still
    // installed.
    WindowedBoardHooks hooks;
    PcbDesign design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    ASSERT_TRUE(design.CreateDefaultTextStyles());
    ASSERT_TRUE(design.CreateManagers());
    auto* table = new NoteDrawTbl(0);
    table->title = "Notes";
    table->BuildPlaceholder();
    const AppPoint origin = table->GetOrigin();
    // Shifting by target minus current origin lands the table at (2540000, 2540000) wherever it
    // was built: an origin x of 40000 gives a shift of 2500000.
    table->Translate(AppPoint(2540000 - origin.x, 2540000 - origin.y), 0);
    table->SetLayer(PcbLayerMgr::kTopAssy);
    ASSERT_TRUE(design.GetPcbNetMgr()->AddObject(table));

    test::AssertRecorder assertions;
    ASSERT_TRUE(design.RefreshDocumentationObjects(false, false));
    EXPECT_EQ(assertions.Count(), 0u);
    const std::vector<DrawObj*> tables = TablesOn(design, PcbLayerMgr::kTopAssy);
    // Two tables would mean the old copy stayed in the index beside the rebuilt one; none would
    // mean the rebuilt copy was never filed.
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(static_cast<NoteDrawTbl*>(tables[0])->title, "Notes");
}

}  // namespace
