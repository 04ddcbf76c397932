// The nets page of the schematic design manager on a small design built through the object
// model: net classes under the all-nets row, the nets of the chosen classes, the component
// pins of the chosen nets, renames in place, and what the lists follow of the design.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Sch/designmgr/DMVSchNetClassesList.h"
#include "Sch/designmgr/DMVSchNetNodesList.h"
#include "Sch/designmgr/DMVSchNetsList.h"
#include "Sch/designmgr/DMVSchNetsListView.h"
#include "Sch/designmgr/DMVSchStrings.h"
#include "Sch/designmgr/DesignManagerViewUtils.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/ObserverMgr.h"
#include "cmn/designmgr/DMVRequest.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/select/SelTool.h"
#include "cmn/select/SelectionSeams.h"
#include "Sch/options/SchDisplayMgr.h"
#include "platform/framework/HeadlessBackend.h"
#include "tests/Sch/nets/SchNetsFixture.h"
#include "tests/cmn/attributes/AttrFixtures.h"

namespace {

using Names = std::vector<std::string>;

// Schematic display settings made current for a test, with the lists' stored column sets.
struct ScopedDisplay {
    ScopedDisplay() : previous(TheDisplayMgr) { TheDisplayMgr = &display; }
    ~ScopedDisplay() { TheDisplayMgr = previous; }
    SchDisplayMgr display;
    DisplayMgr* previous;
};

// Sheet 1: R1 and J-1 (a name with a hyphen) between nets SIG and OUT, a power symbol on GND;
// class FAST holds SIG and carries a SPEED attribute, class SLOW holds none. The three lists
// attached over it, classes over nets over nodes.
class NetsPage : public schnets::NetsTest {
protected:
    void SetUp() override {
        NetsTest::SetUp();
        ASSERT_NE(NamedWire("SIG", Mil(0, 0), Mil(0, -500)), nullptr);
        ASSERT_NE(NamedWire("OUT", Mil(1000, 0), Mil(1000, -500)), nullptr);
        ASSERT_NE(b.Resistor("R1", Mil(0, 0)), nullptr);
        ASSERT_NE(b.Resistor("J-1", Mil(0, -500)), nullptr);
        ASSERT_NE(NamedWire("GND", Mil(3000, 0), Mil(3000, -500)), nullptr);
        ASSERT_NE(b.Power("GND", Mil(3000, 0)), nullptr);
        classes = s.design->netClassMgr;
        ASSERT_NE(classes, nullptr);
        NetClass* fast = AddClass("FAST");
        ASSERT_TRUE(fast->AddNet(IdOf("SIG")));
        fast->AddAttr(test::MakeAttr("SPEED", "10").release());
        AddClass("SLOW");

        for (DMVListControl* list : Lists()) {
            ASSERT_TRUE(list->CreateList(nullptr, {0, 0, 300, 200}));
        }
        classList.Attach(s.design.get(), &netList);
        netList.Attach(s.design.get(), &nodeList);
        nodeList.Attach(s.design.get(), nullptr);
        // The classes list passes its selection on when it is refreshed, as the page does.
        classList.Refresh();
    }
    void TearDown() override { NetsTest::TearDown(); }

    NetClass* AddClass(const char* name) {
        auto* netClass = new NetClass(static_cast<int16_t>(classes->FindFreeIndex()));
        netClass->SetName(name);
        EXPECT_TRUE(classes->Add(netClass));
        return netClass;
    }
    std::vector<DMVListControl*> Lists() { return {&classList, &netList, &nodeList}; }
    static Names Keys(DMVListControl& list) {
        Names keys;
        for (int32_t row = 0; row < list.GetRowCount(); ++row) {
            keys.push_back(list.KeyOf(row));
        }
        return keys;
    }
    static std::string Cell(DMVListControl& list, const std::string& key, uint32_t heading) {
        const int32_t row = list.FindRow(key);
        const DMVListControl::ColumnDefs columns = list.GetColumnDefs();
        for (size_t c = 0; row >= 0 && c < columns.size(); ++c) {
            if (columns[c].first == DMVSchList::Text(heading)) {
                return list.GetRows()[static_cast<size_t>(row)][c];
            }
        }
        return "<none>";
    }
    void ClickKeys(DMVListControl& list, const Names& keys) {
        list.SelectRowsByKey(keys);
        list.OnClick();
    }
    std::string AllNets() const { return DMVSchList::Text(dmvstr::kAllNets); }
    void EndBatch() { s.design->GetObserverMgr()->Flush(); }

    plat::HeadlessBackend backend;
    NetClassMgr* classes = nullptr;
    DMVSchNetClassesList classList;
    DMVSchNetsList netList;
    DMVSchNetNodesList nodeList;
};

TEST_F(NetsPage, TheClassesChooseTheNetsAndTheNetsTheirPins) {
    EXPECT_EQ(Keys(classList), (Names{AllNets(), "FAST", "SLOW"}));
    // The all-nets row is selected at first and shows every net.
    EXPECT_EQ(classList.GetSelectedKeys(), Names{AllNets()});
    EXPECT_EQ(Keys(netList), (Names{"GND", "OUT", "SIG"}));
    EXPECT_EQ(Cell(classList, "FAST", dmvstr::kNetClasses), "FAST");

    // A class shows its nets only; a class without nets shows none.
    ClickKeys(classList, {"FAST"});
    EXPECT_EQ(Keys(netList), Names{"SIG"});
    ClickKeys(classList, {"SLOW"});
    EXPECT_TRUE(Keys(netList).empty());

    // The all-nets row keeps its place whichever way the classes sort.
    classList.ClickColumn(0);
    EXPECT_EQ(Keys(classList), (Names{AllNets(), "SLOW", "FAST"}));

    // Two nets list their pins net after net; the power symbol's pin is never listed.
    ClickKeys(classList, {AllNets()});
    ClickKeys(netList, {"SIG", "OUT", "GND"});
    Names pins = Keys(nodeList);
    std::sort(pins.begin(), pins.end());
    EXPECT_EQ(pins, (Names{"J-1-1", "J-1-2", "R1-1", "R1-2"}));
    EXPECT_EQ(Cell(nodeList, "J-1-2", dmvstr::kNet), "OUT");
    EXPECT_EQ(Cell(nodeList, "R1-1", dmvstr::kSheet), s.Sheets().GetSheet(1)->NameText());
}

TEST_F(NetsPage, NetCellsCountComponentPinsAndFlagPowerNets) {
    // GND holds only a power symbol's pin: no component pin counts, and it is a power net.
    EXPECT_EQ(Cell(netList, "GND", dmvstr::kNodes), "0");
    EXPECT_EQ(Cell(netList, "GND", dmvstr::kPower), DMVSchList::Text(dmvstr::kYes));
    EXPECT_EQ(Cell(netList, "SIG", dmvstr::kNodes), "2");
    EXPECT_EQ(Cell(netList, "SIG", dmvstr::kPower), DMVSchList::Text(dmvstr::kNo));
    // Any attribute name of the classes and nets can become a column.
    const Names titles = classList.GetAllColumnTitles();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "SPEED"), titles.end());
}

TEST_F(NetsPage, RenamesRefuseNamesInUseOrInvalidAndKeepTheOldOne) {
    struct Case {
        DMVListControl* list;
        std::string key;
        std::string typed;
        bool renamed;
    };
    const std::vector<Case> cases = {
        {&classList, "SLOW", "FAST", false},   {&classList, "SLOW", "", false},
        {&classList, "SLOW", " LATE ", true},  {&netList, "OUT", "sig", false},
        {&netList, "OUT", "BAD NAME", false},  {&netList, "OUT", "  DRIVE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " to '" + c.typed + "'");
        boxes.Clear();
        const int32_t row = c.list->FindRow(c.key);
        ASSERT_GE(row, 0);
        const bool renamed = c.list == &classList ? classList.RenameRow(row, c.typed)
                                                  : netList.RenameRow(row, c.typed);
        EndBatch();
        EXPECT_EQ(renamed, c.renamed);
        EXPECT_EQ(boxes.Count(), c.renamed ? 0u : 1u);
        EXPECT_EQ(c.list->FindRow(c.key) >= 0, !c.renamed);
    }
    EXPECT_GE(classList.FindRow("LATE"), 0);
    EXPECT_NE(classes->FindClass("LATE"), nullptr);
    EXPECT_GE(netList.FindRow("DRIVE"), 0);
    EXPECT_NE(mgr->FindNet("DRIVE"), nullptr);
}

TEST_F(NetsPage, ContextCommandsGreyWhereTheyCannotApply) {
    // The all-nets row cannot be renamed; a class row can.
    EXPECT_TRUE(classList.IsCommandGreyed(DMVSchNetClassesList::kRename));
    classList.SelectRowsByKey({"FAST"});
    EXPECT_FALSE(classList.IsCommandGreyed(DMVSchNetClassesList::kRename));
    // A class without nets has nothing to select or highlight.
    classList.SelectRowsByKey({"SLOW"});
    EXPECT_TRUE(classList.IsCommandGreyed(DMVSchNetClassesList::kSelect));
    EXPECT_TRUE(DMVNetClassesHaveNoNets({}));

    netList.SelectRowsByKey({"SIG"});
    EXPECT_FALSE(netList.IsCommandGreyed(DMVSchNetsList::kRename));
    netList.SelectRowsByKey({"SIG", "OUT"});
    EXPECT_TRUE(netList.IsCommandGreyed(DMVSchNetsList::kRename));

    nodeList.ShowRowsFor({"SIG"}, false);
    nodeList.SelectRowsByKey({"R1-1", "J-1-1"});
    EXPECT_TRUE(nodeList.IsCommandGreyed(DMVSchNetNodesList::kCenter));
    // Chosen pins go to the pin dialog.
    EXPECT_FALSE(nodeList.IsCommandGreyed(DMVSchNetNodesList::kModifyPins));
}

TEST_F(NetsPage, TheNetsListFollowsSplitsAndClassMembership) {
    ClickKeys(classList, {"FAST"});
    // A net split off outside the shown classes is not added; in a shown class it is.
    const int32_t out = IdOf("OUT");
    EcoNetCopy split;
    split.name = "OUT";
    netList.OnNetSplit("SIG", &split);
    EndBatch();
    EXPECT_EQ(Keys(netList), Names{"SIG"});
    ASSERT_TRUE(classes->FindClass("FAST")->AddNet(out));
    netList.OnNetSplit("SIG", &split);
    EndBatch();
    EXPECT_EQ(Keys(netList), (Names{"OUT", "SIG"}));

    // A net taken out of its class goes, unless every net is shown.
    netList.OnNetClassNetDelete("FAST", "OUT");
    EndBatch();
    EXPECT_EQ(Keys(netList), Names{"SIG"});
    ClickKeys(classList, {AllNets()});
    netList.OnNetClassNetDelete("FAST", "SIG");
    EXPECT_GE(netList.FindRow("SIG"), 0);
}

TEST_F(NetsPage, PinKeysWithHyphensFindTheirPinsAndOthersAreSkipped) {
    nodeList.ShowRowsFor({"SIG", "OUT"}, false);
    // A key that names no pin, as a damaged design may leave one.
    nodeList.AddRow({"J-9", "S1", "SIG"});
    nodeList.SelectRowsByKey({"J-1-2", "J-9", "R1-1"});
    const std::vector<Pin*> pins = nodeList.GetSelectedPins();
    ASSERT_EQ(pins.size(), 2u);
    std::vector<DrawObj*> shown;
    DMVCollectRequest request(DMVRequest::kShowObjects, &shown);
    nodeList.HandleRequest(request);
    EXPECT_EQ(shown.size(), 2u);
    // The nodes list answers its identify kind; a request it has nothing for goes on.
    DMVObjectRequest asked(DMVSchList::kNetNodesSlots.identifyKind);
    nodeList.HandleRequest(asked);
    EXPECT_EQ(asked.answer, &nodeList);
}

TEST_F(NetsPage, TakingEveryPinOutOfItsNetsDeletesTheNetsLeftEmpty) {
    // R2 and R3 meet pin to pin: their net holds the two pins and nothing else.
    Symbol* r2 = b.Resistor("R2", Mil(0, 2000));
    ASSERT_NE(b.Resistor("R3", Mil(1000, 2000)), nullptr);
    Pin* joined = r2->Pins()[1];
    ASSERT_GT(joined->GetNetIndex(), 0);
    const std::string pair = mgr->GetNet(joined->GetNetIndex())->GetNameString();
    ClickKeys(classList, {AllNets()});
    ClickKeys(netList, {pair, "OUT"});
    ASSERT_EQ(nodeList.GetRowCount(), 4);

    // With every row selected the design selection is cleared first.
    SelectTool* tool = SelectToolOf(s.design.get());
    ASSERT_NE(tool, nullptr);
    {
        // The selection frame asks for a view this test has none of; nothing else may assert.
        test::AssertRecorder noView;
        ASSERT_TRUE(tool->Select(r2, nullptr));
        ASSERT_EQ(tool->GetSelectedCount(), 1);
        nodeList.SelectAll();
        nodeList.RemoveSelectedPinsFromNets();
        EndBatch();
        for (const auto& report : noView.Reports()) {
            EXPECT_EQ(report.source, "cmn/DragRect");
        }
    }
    EXPECT_EQ(tool->GetSelectedCount(), 0);
    EXPECT_EQ(joined->GetNetIndex(), 0);
    EXPECT_EQ(nodeList.GetRowCount(), 0);
    // The pins' net went with them; OUT keeps its wire and stays.
    EXPECT_EQ(mgr->FindNet(pair.c_str()), nullptr);
    EXPECT_NE(mgr->FindNet("OUT"), nullptr);
    EXPECT_LT(netList.FindRow(pair), 0);
}

TEST_F(NetsPage, DamagedInputFillsTheListsAndIsReported) {
    test::AssertRecorder asserts;
    // A selected class name that finds no class adds no nets.
    classList.AddRow({"GHOST"});
    ClickKeys(classList, {"GHOST", "FAST"});
    EXPECT_EQ(classList.GetSelectedNetNames(), Names{"SIG"});
    EXPECT_EQ(Keys(netList), Names{"SIG"});

    // A pin whose net index names no net: its row is listed with an empty net cell.
    Symbol* r1 = mgr->FindSymbol("R1");
    ASSERT_NE(r1, nullptr);
    Pin* pin = r1->Pins()[0];
    const int32_t net = pin->GetNetIndex();
    pin->SetNetIndex(999);
    EXPECT_EQ(nodeList.BuildRow(pin)[2], "");
    EXPECT_TRUE(asserts.Raised("DMVSchNetNodesList"));
    pin->SetNetIndex(net);

    // Headings the nodes list cannot show are dropped from stored settings; no row asserts.
    ScopedDisplay scoped;
    SchDisplayMgr& display = scoped.display;
    display.SetColumns(DMVSchList::kNetNodesSlots.columnSet,
                       {{DMVSchList::Text(dmvstr::kName), 60}, {"BOGUS", 60},
                        {DMVSchList::Text(dmvstr::kNet), 80}});
    asserts.Clear();
    nodeList.ShowRowsFor({"SIG"}, true);
    EXPECT_EQ(nodeList.GetColumnDefs().size(), 2u);
    EXPECT_EQ(Cell(nodeList, "R1-1", dmvstr::kNet), "SIG");
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST_F(NetsPage, ShownAttributeColumnsFollowTheirAttributes) {
    ScopedDisplay scoped;
    SchDisplayMgr& display = scoped.display;
    display.SetColumns(DMVSchList::kNetClassesSlots.columnSet,
                       {{DMVSchList::Text(dmvstr::kNetClasses), 60}, {"SPEED", 60}});
    display.SetColumns(DMVSchList::kNetsSlots.columnSet,
                       {{DMVSchList::Text(dmvstr::kName), 60}, {"VOLT", 60}});
    classList.Refresh();
    EXPECT_EQ(classList.GetRows()[1][1], "10");
    // The attribute changes; the row follows its notification.
    classes->FindClass("FAST")->GetAttrs().FindByName("SPEED")->SetValue("20");
    classList.OnNetClassAttrModify("FAST", nullptr);
    EXPECT_EQ(classList.GetRows()[static_cast<size_t>(classList.FindRow("FAST"))][1], "20");
    // A net without the attribute shows an empty cell until it has one.
    EXPECT_EQ(netList.GetRows()[static_cast<size_t>(netList.FindRow("SIG"))][1], "");
    mgr->FindNet("SIG")->GetAttrs().Add(test::MakeAttr("VOLT", "3.3").release());
    netList.OnNetAttrAdd("SIG", nullptr);
    EXPECT_EQ(netList.GetRows()[static_cast<size_t>(netList.FindRow("SIG"))][1], "3.3");
}

TEST_F(NetsPage, TheNodesListFollowsNodeEventsAndRenamesOfItsNets) {
    ClickKeys(netList, {"SIG"});
    ASSERT_EQ(nodeList.GetRowCount(), 2);
    // A pin leaving any net loses its row; joining a shown net brings it back without a refill.
    nodeList.OnNetNodeDelete("ELSEWHERE", "R1", "1");
    EXPECT_LT(nodeList.FindRow("R1-1"), 0);
    nodeList.OnNetNodeAdd("OUT", "R1", "1");
    EXPECT_LT(nodeList.FindRow("R1-1"), 0);
    nodeList.OnNetNodeAdd("SIG", "R1", "1");
    EXPECT_GE(nodeList.FindRow("R1-1"), 0);
    // The same names again change nothing unless forced.
    nodeList.AddRow({"R9-9", "", ""});
    nodeList.ShowRowsFor({"SIG"}, false);
    EXPECT_GE(nodeList.FindRow("R9-9"), 0);
    nodeList.ShowRowsFor({"SIG"}, true);
    EXPECT_LT(nodeList.FindRow("R9-9"), 0);

    // The shown net renamed: the nets list's row follows and the nodes list's filter with it,
    // so a later refill still lists the net's pins under the new name.
    ASSERT_TRUE(mgr->RenameNet(false, "SIG", "DATA"));
    nodeList.OnNetRename("SIG", "DATA");
    EXPECT_EQ(nodeList.GetFilter(), Names{"DATA"});
    EndBatch();
    EXPECT_EQ(netList.GetSelectedKeys(), Names{"DATA"});
    nodeList.Refresh();
    EXPECT_EQ(nodeList.GetRowCount(), 2);
    EXPECT_EQ(Cell(nodeList, "J-1-1", dmvstr::kNet), "DATA");
}

TEST_F(NetsPage, APageRequestStopsAtTheLowestListWithAChoice) {
    DMVSchNetsListView page(nullptr, s.design.get());
    ASSERT_TRUE(page.CreatePage(nullptr, {0, 0, 300, 600}));
    DMVSchNetClassesList& pageClasses = *page.GetNetClassesList();
    DMVSchNetsList& pageNets = *page.GetNetsList();
    DMVSchNetNodesList& pageNodes = *page.GetNetNodesList();
    EXPECT_EQ(pageClasses.GetDetailList(), &pageNets);
    EXPECT_EQ(pageNets.GetDetailList(), &pageNodes);
    // The classes list hands its all-nets row down once refreshed, as the panel refreshes it.
    pageClasses.Refresh();
    ASSERT_EQ(pageNets.GetRowCount(), 3);
    const auto collect = [&page](int32_t kind) {
        std::vector<DrawObj*> objects;
        DMVCollectRequest request(kind, &objects);
        page.HandleRequest(request);
        return objects.size();
    };
    // Nothing chosen below the all-nets row: every net's members, from the classes list.
    const size_t everything = collect(DMVRequest::kShowObjects);
    EXPECT_GT(everything, 0u);
    // One net chosen: its members only; one of its pins chosen: that pin only.
    ClickKeys(pageNets, {"SIG"});
    const size_t sig = collect(DMVRequest::kShowObjects);
    EXPECT_LT(sig, everything);
    EXPECT_GT(sig, 1u);
    ClickKeys(pageNodes, {"R1-1"});
    EXPECT_EQ(collect(DMVRequest::kShowObjects), 1u);
    // The nodes list selects nothing: a select request goes on to the net's objects.
    EXPECT_GT(collect(DMVRequest::kSelectObjects), 0u);

    DMVObjectRequest asked(DMVSchList::kNetClassesSlots.identifyKind);
    page.HandleRequest(asked);
    EXPECT_EQ(asked.answer, &pageClasses);
}

TEST_F(NetsPage, SelectAllAfterARefillHandsEveryNetOn) {
    netList.SelectAll();
    ASSERT_EQ(nodeList.GetRowCount(), 4);
    // The nets list refilled under its selection: one class, then every net again.
    ClickKeys(classList, {"FAST"});
    ClickKeys(classList, {AllNets()});
    ASSERT_EQ(nodeList.GetRowCount(), 2);
    // The same items selected as before the refills stand for other rows now.
    netList.SelectAll();
    EXPECT_EQ(nodeList.GetRowCount(), 4);
}

}  // namespace
