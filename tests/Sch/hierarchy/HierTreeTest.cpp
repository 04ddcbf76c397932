// The hierarchy tree: the nodes and visits of sound hierarchies, each finding from the design
// that provokes it, the net agreement across levels, and crafted hierarchies (cycles, diamonds,
// long chains, sheets used many times over) that must end within the walk's bound.
#include "Sch/hierarchy/HierTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/Sch/hierarchy/HierFixture.h"
#include "tests/support/AssertRecorder.h"

namespace {

using hiertest::HierDesign;
using hiertest::kOpen;

using Findings = std::vector<uint32_t>;

// Gives the sheet numbers of the direct children only, in the order the tree holds them. The node
// must exist; callers check the root first.
std::vector<int32_t> SheetsOf(const HierNode* node) {
    std::vector<int32_t> sheets;
    for (const HierNode* child : node->children) {
        sheets.push_back(child->sheetNumber);
    }
    return sheets;
}

TEST(HierTree, ADesignWithoutModulesHasNoRoot) {
    HierDesign d;
    d.Place(d.Normal("R1", {"1", "2"}), 1);
    HierTree tree;
    ASSERT_TRUE(tree.Init());
    // Check builds the tree itself, so no Build call is needed before it. It answers true for an
    // error or for a sheet reached more than once; warnings alone, or a design without a hierarchy
    // as here, leave it false.
    EXPECT_FALSE(tree.Check());
    EXPECT_EQ(tree.GetRoot(), nullptr);
    // With no module there are no pin pairs to compare, and an empty comparison counts as
    // agreement.
    EXPECT_TRUE(tree.CheckNetLinks());
    Symbol* first = nullptr;
    EXPECT_FALSE(tree.FirstModuleSymbol(first));
    tree.Free();
    // After Free the slots are empty, so a lookup gives null and not a pointer to a node that is
    // gone. Node pointers taken earlier must not be used past this call.
    EXPECT_EQ(tree.GetNode(0), nullptr);
}

TEST(HierTree, AModuleOnSheetOneOverItsLinkOnSheetTwoGivesRootOneTwo) {
    HierDesign d;
    d.Sheet(2, "CPU");
    const int32_t a = d.Net("A");
    const int32_t b = d.Net("B");
    // The link component named in lower case, its sheet and the module's reference in upper.
    Symbol* module = d.Place(d.Module("M1", "CPU", {"A", "B"}), 1, {a, b});
    Symbol* link = d.Place(d.Link("cpu", {"A", "B"}), 2, {a, b});
    HierTree tree;
    ASSERT_TRUE(tree.Init());
    EXPECT_FALSE(tree.Check());
    EXPECT_EQ(tree.GetFindings(), Findings{});
    const HierNode* root = tree.GetRoot();
    ASSERT_NE(root, nullptr);
    // Slot 0 holds the root, which stands above the sheets and is no sheet itself. Real sheets use
    // their own number as the slot, starting at 1.
    EXPECT_EQ(root, tree.GetNode(0));
    EXPECT_EQ(SheetsOf(root), std::vector<int32_t>{1});
    EXPECT_EQ(SheetsOf(tree.GetNode(1)), std::vector<int32_t>{2});
    // The root counts as visited once too, so the walk passes through each of the three nodes
    // exactly one time.
    for (int32_t sheet : {0, 1, 2}) {
        EXPECT_EQ(tree.GetNode(sheet)->visits, 1) << sheet;
    }
    EXPECT_EQ(tree.GetNode(1)->moduleSymbols, std::vector<Symbol*>{module});
    // A sheet's defining symbol is the link symbol placed on it. Sheet 1 is the top and carries no
    // link, so its pointer stays null.
    EXPECT_EQ(tree.GetNode(2)->definingSymbol, link);
    EXPECT_EQ(tree.GetNode(1)->definingSymbol, nullptr);
    Symbol* first = nullptr;
    ASSERT_TRUE(tree.FirstModuleSymbol(first));
    EXPECT_EQ(first, module);
    EXPECT_TRUE(tree.CheckNetLinks());
}

TEST(HierTree, TwoModuleSymbolsOfOneLinkUseItsSheetTwice) {
    HierDesign d;
    d.Sheet(2, "CPU");
    d.Place(d.Module("M1", "CPU"), 1);
    d.Place(d.Module("M2", "CPU"), 1);
    d.Place(d.Link("CPU"), 2);
    HierTree tree;
    ASSERT_TRUE(tree.Init());
    // True without a single error: M1 and M2 both lead to sheet 2, and a sheet with more than one
    // instance is enough for Check to answer true.
    EXPECT_TRUE(tree.Check());
    EXPECT_EQ(tree.GetErrors(), 0);
    // The sheet keeps one node, and its visits count the instances. A reader of the tree must not
    // take the number of nodes for the number of uses.
    EXPECT_EQ(tree.GetNode(2)->visits, 2);
    EXPECT_EQ(tree.GetNode(1)->moduleSymbols.size(), 2u);
}

// Each design provokes its findings, in the order the build meets them.
TEST(HierTree, EachFaultOfAHierarchyIsFoundWithItsSeverity) {
    // Each build function receives a fresh design, and its findings are compared as a sequence.
    // Changing the order in which the tree runs its checks therefore breaks cases that expect more
    // than one finding.
    struct Case {
        const char* name;
        std::function<void(HierDesign&)> build;
        Findings findings;
    };
    const Case cases[] = {
        {"no link reference",
         [](HierDesign& d) { d.Place(d.Module("M1", nullptr), 1); },
         {HierTree::kNoLinkReference}},
        {"link missing",
         [](HierDesign& d) { d.Place(d.Module("M1", "CPU"), 1); },
         {HierTree::kLinkMissing}},
        {"not a link",
         [](HierDesign& d) {
             d.Place(d.Module("M1", "CPU"), 1);
             // An ordinary component bears the name the module refers to. The lookup succeeds, so
             // this is told apart from a link that does not exist.
             d.Place(d.Normal("CPU"), 2);
         },
         {HierTree::kNotALink}},
        {"a link part unplaced",
         [](HierDesign& d) {
             d.Place(d.Module("M1", "CPU", {"1", "2"}), 1);
             // The link has two parts and only one is placed, so a pin of the module would have no
             // counterpart on a sheet.
             d.Place(d.Link("CPU", {"1", "2"}, 2), 2);
         },
         {HierTree::kLinkPartUnplaced}},
        {"pin counts differ",
         [](HierDesign& d) {
             d.Place(d.Module("M1", "CPU", {"1", "2"}), 1);
             // Two pins against one. Only the difference in number is reported; the designator
             // left without a partner gives no second finding.
             d.Place(d.Link("CPU", {"1"}), 2);
         },
         {HierTree::kPinCountsDiffer}},
        {"designators compared without case",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             d.Place(d.Module("M1", "CPU", {"A1", "A2"}), 1);
             // Both sides have two pins, so the count check passes. "A1" equals "a1" without case,
             // while "A2" has no partner beside "B", which gives the one finding.
             d.Place(d.Link("CPU", {"a1", "B"}), 2);
         },
         {HierTree::kPinDesignatorsDiffer}},
        {"pin types differ (a warning)",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             d.Place(d.Module("M1", "CPU"), 1);
             CmpInst* link = d.Link("CPU");
             // Changed on the link's component before it is placed. The module keeps the builder's
             // own pin type, so only the type tells the two sides apart.
             link->GetPin(0)->pinType = 3;
             d.Place(link, 2);
         },
         {HierTree::kPinTypesDiffer}},
        {"unconnected pins, module then link",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             d.Place(d.Module("M1", "CPU", {"1", "2"}), 1, {kOpen, d.NewNet()});
             // The module has one open pin and the link two, so three findings are expected: one
             // for the module, then one for each link pin.
             d.Place(d.Link("CPU", {"1", "2"}), 2, {kOpen, kOpen});
         },
         {HierTree::kModulePinUnconnected, HierTree::kLinkPinUnconnected,
          HierTree::kLinkPinUnconnected}},
        {"link pins on nets 7, 7, 9",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             const int32_t seven = d.Net("SEVEN");
             const int32_t nine = d.Net("NINE");
             d.Place(d.Module("M1", "CPU", {"1", "2", "3"}), 1);
             // Pins 1 and 2 share a net and pin 3 has its own, so there is one shorted pair and
             // one finding. The module is placed without a net list, and that does not count as
             // unconnected.
             d.Place(d.Link("CPU", {"1", "2", "3"}), 2, {seven, seven, nine});
         },
         {HierTree::kLinkPinsShorted}},
        {"link symbols on sheets 2 and 3",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             d.Place(d.Module("M1", "CPU", {"1", "2"}), 1);
             CmpInst* link = d.Link("CPU", {"1", "2"}, 2);
             d.Place(link, 2, {}, 1);
             // The two parts of one link are spread over sheets 2 and 3, so the module has no
             // single sheet to stand for.
             d.Place(link, 3, {}, 2);
         },
         {HierTree::kLinkOnSeveralSheets}},
        {"link on the module's own sheet",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             // Module and link share sheet 2. Following the module would lead back to the sheet it
             // is on.
             d.Place(d.Module("M1", "CPU"), 2);
             d.Place(d.Link("CPU"), 2);
         },
         {HierTree::kLinkOnModuleSheet}},
        {"sheet named otherwise (a warning: the tree still builds)",
         [](HierDesign& d) {
             d.Sheet(2, "Memory");
             d.Place(d.Module("M1", "CPU"), 1);
             d.Place(d.Link("CPU"), 2);
         },
         {HierTree::kSheetNameDiffers}},
        {"sheet name compared without case",
         [](HierDesign& d) {
             d.Sheet(2, "cpu");
             d.Place(d.Module("M1", "CPU"), 1);
             d.Place(d.Link("CPU"), 2);
         },
         {}},
        {"two links on one sheet",
         [](HierDesign& d) {
             d.Sheet(2, "CPU");
             d.Place(d.Module("M1", "CPU"), 1);
             d.Place(d.Module("M2", "RAM"), 1);
             d.Place(d.Link("CPU"), 2);
             // Sheet 2 is named after the first link. The second link, RAM, therefore first
             // differs from the sheet's name and is then found to share the sheet with CPU, hence
             // two findings in that order.
             d.Place(d.Link("RAM"), 2);
         },
         {HierTree::kSheetNameDiffers, HierTree::kSheetOfTwoLinks}},
    };
    for (const Case& c : cases) {
        HierDesign d;
        c.build(d);
        HierTree tree;
        ASSERT_TRUE(tree.Init());
        tree.Build();
        EXPECT_EQ(tree.GetFindings(), c.findings) << c.name;
        // The expected split is derived from IsError, not written out per case. Every finding is
        // either an error or a warning, so the two counters must add up to the length of the list.
        int32_t errors = 0;
        for (uint32_t finding : c.findings) {
            errors += HierTree::IsError(finding) ? 1 : 0;
        }
        EXPECT_EQ(tree.GetErrors(), errors) << c.name;
        EXPECT_EQ(tree.GetWarnings(), static_cast<int32_t>(c.findings.size()) - errors) << c.name;
        // After an error no node is made and no root stands.
        EXPECT_EQ(tree.GetRoot() == nullptr, errors > 0) << c.name;
        EXPECT_EQ(tree.Check(), errors > 0) << c.name;
    }
}

TEST(HierTree, ALinkWhoseSheetIsGoneCountsAsSpreadOverSheets) {
    HierDesign d;
    d.Sheet(2, "CPU");
    d.Place(d.Module("M1", "CPU"), 1);
    Symbol* link = d.Place(d.Link("CPU"), 2);
    // A damaged design: the symbol names a sheet that does not exist.
    link->SetLayer(500);
    HierTree tree;
    ASSERT_TRUE(tree.Init());
    tree.Build();
    // Sheet 500 can't be found, so the link has no single sheet of its own, and the tree reports
    // that with the same finding as a link spread over several sheets.
    EXPECT_EQ(tree.GetFindings(), Findings{HierTree::kLinkOnSeveralSheets});
    // Put back on its real sheet before the tree and then the design are destroyed at the end of
    // the test.
    link->SetLayer(2);
}

TEST(HierTree, AModuleSymbolOutsideTheSheetNumbersIsSkipped) {
    HierDesign d;
    Symbol* module = d.Place(d.Module("M1", "CPU"), 1);
    module->SetLayer(1200);
    HierTree tree;
    ASSERT_TRUE(tree.Init());
    {
        // The recorder lives for the Build call alone, so the assertion it catches must come from
        // there.
        test::AssertRecorder asserts;
        tree.Build();
        EXPECT_TRUE(asserts.Raised("Sch/HierTree"));
    }
    EXPECT_EQ(tree.GetFindings(), Findings{});
    // The only module was passed over, so the result is the same as for a design without modules:
    // no root, and no finding either.
    EXPECT_EQ(tree.GetRoot(), nullptr);
    module->SetLayer(1);
}

TEST(HierTree, NetLinksFailOnAPinMissingOrOnDifferentNets) {
    struct Case {
        const char* name;
        int32_t moduleParts;
        bool sameNets;
        bool agree;
    };
    const Case cases[] = {
        {"same nets", 1, true, true},
        {"other nets", 1, false, false},
        // The module symbol is part 1 of two: the link's pin 2 has no pin on it.
        {"pin missing", 2, true, false},
    };
    for (const Case& c : cases) {
        HierDesign d;
        d.Sheet(2, "CPU");
        const int32_t one = d.NewNet();
        const int32_t two = d.NewNet();
        d.Place(d.Module("M1", "CPU", {"1", "2"}, c.moduleParts), 1, {one, two});
        // The swapped list puts link pin 1 on the net of module pin 2 and the other way round, so
        // both designators disagree although both sides use the same two nets.
        d.Place(d.Link("CPU", {"1", "2"}), 2, c.sameNets ? std::vector<int32_t>{one, two}
                                                          : std::vector<int32_t>{two, one});
        HierTree tree;
        ASSERT_TRUE(tree.Init());
        // Check stays false in all three cases, even where the nets disagree. Net agreement is
        // reported by CheckNetLinks alone, so a caller has to ask for both.
        EXPECT_FALSE(tree.Check()) << c.name;
        EXPECT_EQ(tree.CheckNetLinks(), c.agree) << c.name;
    }
}

// Modules on sheets 1 and 2, each over the link on the other sheet: every sheet is below
// another, so the root has nothing under it.
TEST(HierTree, ModulesReferringToEachOtherFormACycle) {
    HierDesign d;
    d.Sheet(1, "LA");
    d.Sheet(2, "LB");
    d.Place(d.Module("MA", "LB"), 1);
    d.Place(d.Link("LA"), 1);
    d.Place(d.Module("MB", "LA"), 2);
    d.Place(d.Link("LB"), 2);
    HierTree tree;
    ASSERT_TRUE(tree.Init());
    EXPECT_TRUE(tree.Check());
    EXPECT_EQ(tree.GetFindings(), Findings{HierTree::kCycle});
}

// Crafted hierarchies: sheet k uses the links of the sheets listed for it, each once per entry.
struct Crafted {
    const char* name;
    int16_t sheets;
    // Called with a sheet number, it returns the sheets directly below. A number listed twice
    // places two modules for the same link.
    std::function<std::vector<int16_t>(int16_t)> uses;
    Findings findings;
    // The expected answer of Check, kept apart from the findings because the diamond has none and
    // still answers true.
    bool check;
};

// Sheet k and its link are both called "L" and k, so no sheet name differs and the findings show
// the shape of the hierarchy alone. Sheet 1 gets a name but no link, since it is the top unless
// some entry lists it.
void BuildCrafted(HierDesign& d, const Crafted& c) {
    for (int16_t k = 1; k <= c.sheets; ++k) {
        d.Sheet(k, "L" + std::to_string(k));
    }
    for (int16_t k = 2; k <= c.sheets; ++k) {
        d.Place(d.Link(("L" + std::to_string(k)).c_str()), k);
    }
    // Counts across all sheets, which keeps the module references unique. The diamond gives M1 and
    // M2 on sheet 1, M3 on sheet 2 and M4 on sheet 3.
    int32_t modules = 0;
    for (int16_t k = 1; k <= c.sheets; ++k) {
        for (int16_t lower : c.uses(k)) {
            const std::string ref = "M" + std::to_string(++modules);
            d.Place(d.Module(ref.c_str(), ("L" + std::to_string(lower)).c_str()), k);
        }
    }
}

TEST(HierTree, CraftedHierarchiesEndWithinTheVisitBound) {
    // In the last case the visits double with each level. The sum 1 + 2 + 4 up to 512 is 1023, so
    // the full count would pass 1000 by the tenth of the 30 sheets. Without the bound the walk
    // would follow every path to sheet 30.
    const Crafted cases[] = {
        // 1 -> 2 -> 3 -> 2: the walk meets sheet 2 again while inside it.
        {"cycle below the top",
         3,
         [](int16_t k) { return k == 1 ? std::vector<int16_t>{2} : k == 2 ? std::vector<int16_t>{3} : std::vector<int16_t>{2}; },
         {HierTree::kCycle},
         true},
        // 1 -> 2, 3; 2 -> 4; 3 -> 4: sheet 4 has two instances, and nothing is wrong.
        {"diamond",
         4,
         [](int16_t k) { return k == 1 ? std::vector<int16_t>{2, 3} : k < 4 ? std::vector<int16_t>{4} : std::vector<int16_t>{}; },
         {},
         true},
        // A chain through every sheet number: 998 instances stay under the bound.
        {"999 sheets in a chain",
         999,
         [](int16_t k) { return k < 999 ? std::vector<int16_t>{static_cast<int16_t>(k + 1)} : std::vector<int16_t>{}; },
         {},
         false},
        // 30 sheets, each using the next twice: 2^29 paths, cut at 1000 visits.
        {"30 sheets each used twice",
         30,
         [](int16_t k) { return k < 30 ? std::vector<int16_t>{static_cast<int16_t>(k + 1), static_cast<int16_t>(k + 1)} : std::vector<int16_t>{}; },
         {HierTree::kTooManyInstances},
         true},
    };
    for (const Crafted& c : cases) {
        HierDesign d;
        BuildCrafted(d, c);
        HierTree tree;
        ASSERT_TRUE(tree.Init());
        EXPECT_EQ(tree.Check(), c.check) << c.name;
        EXPECT_EQ(tree.GetFindings(), c.findings) << c.name;
        // Adds up the visits of the sheets, leaving out the root in slot 0. The diamond gives 1 +
        // 1 + 1 + 2 = 5. Slots without a sheet in the hierarchy answer null and are passed over.
        int32_t visits = 0;
        for (int32_t sheet = 1; sheet < HierTree::kNodeSlots; ++sheet) {
            if (const HierNode* node = tree.GetNode(sheet)) {
                visits += node->visits;
                // The mark tells the walk that it is inside a sheet, which is how it notices a
                // cycle. It has to be down on every node afterwards, including when the walk was
                // cut short.
                EXPECT_FALSE(node->visiting) << c.name;
            }
        }
        EXPECT_LE(visits, HierTree::kMaxVisits) << c.name;
        // Each node's links once, however many paths reach it.
        tree.CheckNetLinks();
    }
}

}  // namespace
