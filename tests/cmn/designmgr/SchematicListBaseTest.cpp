// A list built on the shared base with the schematic's options: its order (natural, equal
// ignoring case keeps key order in both directions), the selection across sorts, one sort per
// batch of changes, the key index through renames, and the settings it reads checked.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cmn/database/Design.h"
#include "cmn/database/DesignChangeEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/designmgr/DMVListControl.h"
#include "cmn/designmgr/DMVListSplitter.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/designmgr/DMVRequestHandler.h"
#include "cmn/util/AString.h"
#include "platform/framework/HeadlessBackend.h"
#include "tests/support/AssertRecorder.h"

namespace {

// Designs with an observer manager, as the programs make them.
class ObservedDesignHooks : public DesignHooks {
public:
    ObservedDesignHooks() : previous_(SetDesignHooks(this)) {}
    ~ObservedDesignHooks() override { SetDesignHooks(previous_); }
    ObserverMgr* CreateObserverMgr(Design*) override { return new ObserverMgr(); }
    void DeleteObserverMgr(ObserverMgr* mgr) override { delete mgr; }

private:
    DesignHooks* previous_;
};

class ListDesign : public Design {};

// Two columns, name (the key) and value; the rows it loads are the test's.
class TestList : public DMVListControl {
public:
    TestList() : DMVListControl(DMVListOptions::Schematic()) {}

    void LoadRows() override { rows = source; }
    void SortRows() override {
        ++sorts;
        DMVListControl::SortRows();
    }
    ColumnDefs GetColumnDefs() override { return columns; }
    void SetColumnDefs(const ColumnDefs& defs) override { columns = defs; }
    std::vector<std::string> GetAllColumnTitles() override { return {"Name", "Value", "Sheet"}; }
    int32_t GetKeyColumn() override { return key; }
    void SetKeyColumn(int32_t position) override { key = position; }
    void ShowRowsFor(const std::vector<std::string>& masterKeys, bool force) override {
        filters.push_back(masterKeys);
    }

    std::vector<DMVRow> source;
    ColumnDefs columns = {{"Name", 60}, {"Value", 60}};
    int32_t key = 0;
    int32_t sorts = 0;
    std::vector<std::vector<std::string>> filters;
};

class SchematicListBase : public ::testing::Test {
protected:
    ~SchematicListBase() override { AString::ResetSwitches(); }

    // A list made and attached over the rows, with a detail list below it.
    std::unique_ptr<TestList> MakeList(std::vector<DMVRow> source) {
        auto list = std::make_unique<TestList>();
        list->source = std::move(source);
        EXPECT_TRUE(list->CreateList(nullptr, {0, 0, 300, 200}));
        list->Attach(&design, &detail);
        return list;
    }
    static std::vector<std::string> Column(const DMVListControl& list, size_t c) {
        std::vector<std::string> out;
        for (const DMVRow& row : list.GetRows()) {
            out.push_back(row[c]);
        }
        return out;
    }
    void EndBatch() {
        design.GetObserverMgr()->Notify(new ObjectSelectionChangedEvent(nullptr));
        design.GetObserverMgr()->Flush();
    }

    plat::HeadlessBackend backend;
    ObservedDesignHooks hooks;
    ListDesign design;
    TestList detail;
};

using Names = std::vector<std::string>;

TEST_F(SchematicListBase, NaturalOrderAndCaseFreeTiesKeepKeyOrderInBothDirections) {
    // The switches as the program starts with them: a sort uses natural order for itself only.
    const AStringSwitchScope callers(true, false);
    auto list = MakeList({{"U10", "x"}, {"u2", "X"}, {"U2", "y"}, {"U1", "x"}});
    EXPECT_FALSE(AString::IsNaturalOrder());
    // By key: U2 before U10; u2 and U2 are equal ignoring case and keep their order.
    EXPECT_EQ(Column(*list, 0), (Names{"U1", "u2", "U2", "U10"}));

    // By value: x and X tie, so the keys decide, ascending in an ascending sort ...
    list->ClickColumn(1);
    EXPECT_TRUE(list->IsAscending());
    EXPECT_EQ(Column(*list, 0), (Names{"U1", "u2", "U10", "U2"}));
    // ... and descending in a descending one (the second click on the same column).
    list->ClickColumn(1);
    EXPECT_FALSE(list->IsAscending());
    EXPECT_EQ(Column(*list, 0), (Names{"U2", "U10", "u2", "U1"}));

    // Rows equal in both cells ignoring case keep their order whichever the direction.
    auto same = MakeList({{"a", "v"}, {"A", "V"}, {"b", "v"}});
    same->ClickColumn(1);
    EXPECT_EQ(Column(*same, 0), (Names{"a", "A", "b"}));
    same->ClickColumn(1);
    EXPECT_EQ(Column(*same, 0), (Names{"b", "a", "A"}));
    // Another column sorts ascending again.
    same->ClickColumn(0);
    EXPECT_TRUE(same->IsAscending());
}

TEST_F(SchematicListBase, SelectionSurvivesEverySort) {
    auto list = MakeList({{"R3", "1K"}, {"R10", "10K"}, {"R1", "2K"}});
    list->SelectRow(list->FindRow("R10"));
    list->SelectRow(list->FindRow("R1"));
    list->SelectRow(-1);
    list->SelectRow(3);
    for (int32_t column : {1, 1, 0}) {
        list->ClickColumn(column);
        EXPECT_EQ(list->GetSelectedCount(), 2);
        EXPECT_TRUE(list->IsRowSelected(list->FindRow("R10")));
        EXPECT_TRUE(list->IsRowSelected(list->FindRow("R1")));
        EXPECT_FALSE(list->IsRowSelected(list->FindRow("R3")));
    }
}

TEST_F(SchematicListBase, ABatchOfChangesSortsOnceAtItsEnd) {
    auto list = MakeList({{"C2", "1"}});
    list->sorts = 0;
    list->AddRow({"C10", "1"});
    list->AddRow({"C1", "1"});
    list->ReplaceRow(list->FindRow("C2"), {"C3", "1"});
    // Nothing moves inside the batch.
    EXPECT_EQ(Column(*list, 0), (Names{"C3", "C10", "C1"}));
    EXPECT_EQ(list->sorts, 0);
    EndBatch();
    EXPECT_EQ(list->sorts, 1);
    EXPECT_EQ(Column(*list, 0), (Names{"C1", "C3", "C10"}));
    EXPECT_FALSE(list->NeedsSort());
    // A batch that changes no row does not sort.
    EndBatch();
    EXPECT_EQ(list->sorts, 1);
}

TEST_F(SchematicListBase, ARenamedKeyMovesInTheIndexAtOnce) {
    auto list = MakeList({{"N1", "a"}, {"N2", "b"}});
    const int32_t row = list->FindRow("N1");
    // The sort text changes too, so the list waits for the end of the batch to sort.
    list->ReplaceRow(row, {"N9", "z"});
    EXPECT_EQ(list->FindRow("N1"), -1);
    EXPECT_EQ(list->FindRow("n9"), row);
    // The old key, added again in the same batch, is the new row, not the renamed one.
    list->AddRow({"N1", "c"});
    EXPECT_EQ(list->FindRow("N1"), 2);
    EndBatch();
    EXPECT_EQ(Column(*list, 0), (Names{"N1", "N2", "N9"}));
    EXPECT_EQ(list->FindRow("N1"), 0);
    EXPECT_EQ(list->FindRow("N9"), 2);

    // Of two rows with one key (a damaged design) the first is found; renamed, it leaves the
    // key to the other. Renamed onto a key in use, the first row with it is found.
    auto twins = MakeList({{"D1", "a"}, {"d1", "b"}, {"E1", "c"}});
    EXPECT_EQ(twins->FindRow("D1"), 0);
    twins->ReplaceRow(0, {"D2", "a"});
    EXPECT_EQ(twins->FindRow("D1"), 1);
    twins->ReplaceRow(2, {"D2", "c"});
    EXPECT_EQ(twins->FindRow("D2"), 0);
    twins->ReplaceRow(0, {"F1", "a"});
    EXPECT_EQ(twins->FindRow("D2"), 2);
}

TEST_F(SchematicListBase, TheCompanionHearsOfAChangedSelectionOnceAtTheEndOfTheBatch) {
    auto list = MakeList({{"P1", "a"}, {"P2", "b"}, {"P3", "c"}});
    list->SelectRowsByKey({"P2"});
    detail.filters.clear();
    // No change of the selection: the companion hears nothing.
    EndBatch();
    EXPECT_TRUE(detail.filters.empty());

    list->ReplaceRow(list->FindRow("P2"), {"P7", "b"});
    list->ReplaceRow(list->FindRow("P7"), {"P8", "b"});
    EXPECT_TRUE(list->IsSelectionChanged());
    EXPECT_TRUE(detail.filters.empty());
    EndBatch();
    ASSERT_EQ(detail.filters.size(), 1u);
    EXPECT_EQ(detail.filters.front(), (Names{"P8"}));

    // Removing a selected row is a change of the selection too; removing another is not.
    detail.filters.clear();
    EXPECT_FALSE(list->DeleteRow(list->FindRow("P1")));
    EXPECT_FALSE(list->IsSelectionChanged());
    EXPECT_TRUE(list->DeleteRow(list->FindRow("P8")));
    EXPECT_EQ(list->FindRow("P3"), 0);
    EndBatch();
    ASSERT_EQ(detail.filters.size(), 1u);
    EXPECT_TRUE(detail.filters.front().empty());
}

TEST_F(SchematicListBase, AListDestroyedBeforeItsDesignHearsNoMore) {
    auto list = MakeList({{"S1", "a"}});
    list->AddRow({"S0", "a"});
    list.reset();
    // A batch after the list went reaches no list (ASan sees any use of the freed one).
    EndBatch();
    SUCCEED();
}

TEST_F(SchematicListBase, TheSchematicIdsAndTheBoardsDefaults) {
    const DMVListOptions sch = DMVListOptions::Schematic();
    EXPECT_EQ((std::array<uint32_t, 4>{sch.captionId, sch.selectAllId, sch.customizeId,
                                       sch.listId}),
              (std::array<uint32_t, 4>{4692, 4693, 4694, 4695}));
    const DMVListOptions board = DMVListOptions::Board();
    EXPECT_FALSE(board.keyIndex || board.batchFlags || board.equalIgnoringCase);
    EXPECT_EQ(board.listId, DMVListControl::kListId);
}

TEST_F(SchematicListBase, SettingsFromTheFileAreChecked) {
    TestList list;
    const DMVListControl::ColumnDefs stored = {
        {"Name", 60}, {"", 40}, {"Bogus", 50}, {"value", -7}, {"Sheet", 1 << 30}};
    EXPECT_EQ(list.CheckColumnSet(stored, true),
              (DMVListControl::ColumnDefs{
                  {"Name", 60}, {"value", 0}, {"Sheet", DMVListControl::kMaxColumnWidth}}));
    // A list that shows headings of its own keeps the unknown ones, never an empty one.
    EXPECT_EQ(list.CheckColumnSet(stored, false).size(), 4u);

    // A key position past either end reads as a shown column.
    for (int32_t position : {-3, 7}) {
        list.key = position;
        EXPECT_EQ(list.KeyColumn(), position < 0 ? 0 : 1);
    }
}

TEST_F(SchematicListBase, StackedListsShareTheHeightAndClampWhatIsStored) {
    DMVListSplitter splitter;
    std::array<std::unique_ptr<plat::Window>, 3> rows;
    ASSERT_TRUE(splitter.Create(nullptr, {0, 0, 200, 0}, true));
    std::array<plat::Window*, 3> windows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = std::make_unique<plat::Window>();
        ASSERT_TRUE(rows[i]->Create(&splitter, {0, 0, 10, 10}, true));
        windows[i] = rows[i].get();
    }
    // Stored heights of any size, negative and huge among them, lay out without overflow.
    const std::array<int32_t, 3> stored = {-5, 2147483647, 2147483647};
    splitter.SetRows(windows, [&stored](int32_t row) { return stored[static_cast<size_t>(row)]; });
    splitter.SetRect({0, 0, 200, 408});
    splitter.LayoutRows();
    EXPECT_EQ(rows[0]->GetRect().top, 0);
    EXPECT_LE(rows[0]->GetRect().bottom, 1);
    EXPECT_EQ(rows[2]->GetRect().bottom, 408);
    EXPECT_EQ(rows[1]->GetRect().top, rows[0]->GetRect().bottom + DMVListSplitter::kBarHeight);

    // The lower bar dragged up to the top of the middle row gives the height to the last.
    const int32_t middleTop = rows[1]->GetRect().top;
    splitter.MoveBar(1, -100);
    EXPECT_EQ(rows[1]->GetRect().bottom, middleTop);
    EXPECT_EQ(rows[2]->GetRect().top, middleTop + DMVListSplitter::kBarHeight);
}

TEST_F(SchematicListBase, ARequestHandlerPassesOnWhatItDoesNotAnswer) {
    struct Answering : DMVRequestHandler {
        void HandleRequest(DMVRequest& request) override {
            if (request.kind == 3) {
                static_cast<DMVObjectRequest&>(request).answer = list;
                return;
            }
            DMVRequestHandler::HandleRequest(request);
        }
        DMVListControl* list = nullptr;
    };
    Answering bottom;
    TestList identified;
    bottom.list = &identified;
    DMVRequestHandler top(&bottom);
    DMVObjectRequest asked(3);
    top.HandleRequest(asked);
    EXPECT_EQ(asked.answer, &identified);
    // Past the end of the chain a request is dropped unanswered.
    DMVObjectRequest other(4);
    top.HandleRequest(other);
    EXPECT_EQ(other.answer, nullptr);
}

// Select All, a refill that chose other rows, and Select All again over as many rows: the
// detail list hears of the second too, though the selected indexes are the same as before.
TEST_F(SchematicListBase, SelectAllAfterARefillThatDroppedTheSelectionReachesTheDetailList) {
    const std::vector<DMVRow> rows = {{"A", "1"}, {"B", "2"}};
    auto list = MakeList(rows);
    list->SelectAll();
    ASSERT_FALSE(detail.filters.empty());
    list->source.clear();
    list->Refresh();
    list->source = rows;
    list->Refresh();
    EXPECT_TRUE(detail.filters.back().empty());
    list->SelectAll();
    EXPECT_EQ(detail.filters.back(), (std::vector<std::string>{"A", "B"}));
}

}  // namespace
