// The board rules manager: pair rules by object classes, the order of the levels that answer a
// clearance, explanations, board-edge clearances and the router's cache.
#include "Pcb/rules/PcbRulesMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/pours/CopperPour.h"
#include "Pcb/rules/PcbPourRuleChecker.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrReg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NetClassHooks.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/shell/WinUtil.h"
#include "tests/Pcb/fixtures/BoardFixture.h"
#include "tests/Pcb/nets/NetFixture.h"

namespace {

constexpr int32_t kMil = 2540;

void AddRule(AttrMgr& attrs, int32_t id, const std::string& value) {
    auto attr = std::make_unique<Attr>(MorvelText::kNoStyle);
    attr->SetName(LoadResString(static_cast<uint32_t>(id)).c_str());
    attr->SetValue(value.c_str());
    attrs.Add(attr.release());
}

// Nets with their names, rules and classes.
class RuleNets : public BoardNetHooks, public NetClassHooks {
public:
    RuleNets() : previousNets_(SetBoardNetHooks(this)), previousClasses_(SetNetClassHooks(this)) {}
    ~RuleNets() override {
        SetBoardNetHooks(previousNets_);
        SetNetClassHooks(previousClasses_);
    }
    bool HasNet(int32_t net) override { return attrs.count(net) != 0; }
    std::string GetNetName(int32_t net) override { return "N" + std::to_string(net); }
    AttrMgr* GetNetAttrs(int32_t net) override {
        const auto it = attrs.find(net);
        return it != attrs.end() ? it->second.get() : nullptr;
    }
    void GetNetIndexes(std::vector<int32_t>& out) override {
        for (const auto& entry : attrs) {
            out.push_back(entry.first);
        }
    }
    int32_t GetNetClassIndex(int32_t net) override { return classOf[net]; }
    void SetNetClassIndex(int32_t net, int32_t cls) override { classOf[net] = cls; }
    AttrMgr& Net(int32_t net) {
        auto& slot = attrs[net];
        if (!slot) {
            slot = std::make_unique<AttrMgr>();
        }
        return *slot;
    }
    std::map<int32_t, std::unique_ptr<AttrMgr>> attrs;
    std::map<int32_t, int32_t> classOf;

private:
    BoardNetHooks* previousNets_;
    NetClassHooks* previousClasses_;
};

class AttributedBoard : public PcbDesign {
public:
    AttributedBoard() { attrMgr = new AttrMgr(); }
};

struct RulesScene {
    RulesScene() {
        design.netClassMgr = &classes;
        AddRule(*design.GetAttrMgr(), PcbRulesMgr::kDefaultClearance, "8mil");
    }
    ~RulesScene() { design.netClassMgr = nullptr; }
    // A line of the net on Top.
    std::unique_ptr<Line> Trace(int32_t net) {
        auto line = std::make_unique<Line>(0, Line::kPenContinuous);
        line->SetLayer(1);
        line->SetNetIndex(net);
        return line;
    }
    // The rule names resolve to their ids before the layers make their clearances.
    test::ScopedBuiltResourceModule resources{"Brasca"};
    boardtest::ScopedRuleNames names;
    AttributedBoard design;
    test::ScopedCurrentContext context{nullptr, nullptr, &design};
    NetClassMgr classes;
    RuleNets nets;
    PcbRulesMgr rules;
};

TEST(PcbRulesMgrTest, PairRulesFollowTheObjectClasses) {
    struct Case {
        int32_t kindA;
        int32_t kindB;
        int32_t rule;
    };
    for (const Case& c : {Case{3, 4, 14557}, Case{5, 5, 14556}, Case{5, 21, 0}, Case{3, 40, 14554},
                          Case{4, 4, 14559}, Case{3, 7, 14555}, Case{4, 73, 14558}}) {
        EXPECT_EQ(PcbRulesMgr::PairRule(PcbRulesMgr::ClearanceClassOf(c.kindA),
                                        PcbRulesMgr::ClearanceClassOf(c.kindB)),
                  c.rule)
            << c.kindA << " " << c.kindB;
    }
}

TEST(PcbRulesMgrTest, TheLargerSideWinsAndClassToClassComesFirst) {
    RulesScene scene;
    AddRule(scene.nets.Net(1), PcbRulesMgr::kDefaultClearance, "10mil");
    AddRule(scene.nets.Net(2), PcbRulesMgr::kDefaultClearance, "12mil");
    const auto a = scene.Trace(1);
    const auto b = scene.Trace(2);
    std::string why;
    EXPECT_EQ(scene.rules.GetClearance(a.get(), b.get(), 1, &why), 12 * kMil);
    EXPECT_EQ(why, "Net{N2}.Clearance=12mil");
    EXPECT_EQ(scene.rules.GetClearance(b.get(), a.get(), 1, &why), 12 * kMil);
    EXPECT_EQ(why, "Net{N2}.Clearance=12mil");

    // Two classes with an entry between them: its default clearance beats the nets' own
    // line-to-line rules.
    AddRule(scene.nets.Net(1), PcbRulesMgr::kLineToLine, "20mil");
    auto fast = std::make_unique<NetClass>(int16_t{1});
    fast->SetName("FAST");
    auto slow = std::make_unique<NetClass>(int16_t{2});
    slow->SetName("SLOW");
    NetClass* f = fast.get();
    NetClass* s = slow.get();
    ASSERT_TRUE(scene.classes.Add(fast.release()));
    ASSERT_TRUE(scene.classes.Add(slow.release()));
    f->AddNet(1);
    s->AddNet(2);
    AttrMgr entry;
    AddRule(entry, PcbRulesMgr::kDefaultClearance, "6mil");
    ASSERT_TRUE(scene.classes.AddClassToClassRule(f, s, entry));
    EXPECT_EQ(scene.rules.GetClearance(a.get(), b.get(), 1, &why), 6 * kMil);
    EXPECT_EQ(why, "Class To Class{FAST - SLOW}.Clearance=6mil");
}

TEST(PcbRulesMgrTest, LevelsFallBackToTheLayerAndTheDesign) {
    RulesScene scene;
    const auto a = scene.Trace(0);
    const auto b = scene.Trace(0);
    std::string why;
    // Top's own line clearance (12 mil from its construction).
    EXPECT_EQ(scene.rules.GetClearance(a.get(), b.get(), 1, &why), 12 * kMil);
    EXPECT_EQ(why.rfind("Layer{Top}.Line-Line Clearance=", 0), 0U) << why;
    // The board layer: rule 14708, which nobody has.
    b->SetLayer(3);
    EXPECT_EQ(scene.rules.GetClearance(a.get(), b.get(), 1, &why), 0);
    int32_t value = 0;
    EXPECT_TRUE(scene.rules.GetNetLayerRule(PcbRulesMgr::kDefaultClearance, 0, 0, value,
                                            PcbRulesMgr::kTypeDisplayUnit, &why));
    EXPECT_EQ(value, 8 * kMil);
    EXPECT_EQ(why, "Design.Clearance=8mil");
    EXPECT_EQ(scene.rules.GetMaxClearance(), 12 * kMil);
}

// The largest clearance takes each net's rule of an id from its first attribute of that id,
// only clearance ids, and only values above 0; it follows edits made in place once recomputed.
TEST(PcbRulesMgrTest, TheLargestClearanceReadsTheFirstRuleOfEachClearanceId) {
    RulesScene scene;
    AttrMgr& first = scene.nets.Net(1);
    AddRule(first, PcbRulesMgr::kLineToLine, "30mil");
    AddRule(first, PcbRulesMgr::kLineToLine, "40mil");
    AddRule(first, Attr::kValueId, "50mil");
    AttrMgr& second = scene.nets.Net(2);
    AddRule(second, PcbRulesMgr::kPadToPad, "-45mil");
    AddRule(second, PcbRulesMgr::kViaToVia, "0mil");
    AddRule(second, PcbRulesMgr::kPadToVia, "wide");
    scene.rules.RecomputeMaxClearance();
    EXPECT_EQ(scene.rules.GetMaxClearance(), 30 * kMil);

    first.FindById(PcbRulesMgr::kLineToLine)->SetValue("35mil");
    scene.rules.RecomputeMaxClearance();
    EXPECT_EQ(scene.rules.GetMaxClearance(), 35 * kMil);
    delete first.Remove(first.FindById(PcbRulesMgr::kLineToLine));
    scene.rules.RecomputeMaxClearance();
    EXPECT_EQ(scene.rules.GetMaxClearance(), 40 * kMil);
    first.Clear(true);
    scene.rules.RecomputeMaxClearance();
    EXPECT_EQ(scene.rules.GetMaxClearance(), 12 * kMil);  // Top's own line clearance
}

// The refresh before each route keeps the nets' share of the largest clearance between
// routes: every way a net's rules or the set of nets can change shows in the next refresh.
TEST(PcbRulesMgrTest, TheRouteRefreshSeesEveryChangeOfTheNetsRules) {
    const auto lineRule = [](RulesScene& scene) {
        return scene.nets.Net(1).FindById(PcbRulesMgr::kLineToLine);
    };
    struct Case {
        const char* change;
        std::function<void(RulesScene&)> make;
        int32_t largestMils;
    };
    // The first net's line rule is 30 mil and the second net's pad-to-via rule 20 mil.
    const Case cases[] = {
        {"a value edited in place", [&](RulesScene& s) { lineRule(s)->SetValue("45mil"); }, 45},
        {"a value lowered in place", [&](RulesScene& s) { lineRule(s)->SetValue("25mil"); }, 25},
        {"the text set through the text's own setter",
         [&](RulesScene& s) { lineRule(s)->MorvelText::SetText("35mil"); }, 35},
        {"a rule added to another net",
         [](RulesScene& s) { AddRule(s.nets.Net(3), PcbRulesMgr::kPadToPad, "50mil"); }, 50},
        {"the rule taken out", [&](RulesScene& s) { delete s.nets.Net(1).Remove(lineRule(s)); },
         20},
        {"the net's list emptied", [](RulesScene& s) { s.nets.Net(1).Clear(true); }, 20},
        {"the rule renamed to another attribute",
         [&](RulesScene& s) { lineRule(s)->AssignName(LoadResString(Attr::kValueId).c_str()); },
         20},
        {"another attribute copied over the rule",
         [&](RulesScene& s) {
             Attr wider(MorvelText::kNoStyle);
             wider.SetName(LoadResString(PcbRulesMgr::kPadToLine).c_str());
             wider.SetValue("60mil");
             wider.CopyTo(*lineRule(s));
         },
         60},
        {"a prototype applied to the rule",
         [&](RulesScene& s) {
             Attr prototype(MorvelText::kNoStyle);
             prototype.SetValue("55mil");
             // The rules have no text style, so their bounds cannot be measured.
             test::AssertRecorder unstyled;
             lineRule(s)->ApplyPrototype(&prototype);
         },
         55},
        {"the net gone", [](RulesScene& s) { s.nets.attrs.erase(1); }, 20},
    };
    for (const Case& c : cases) {
        RulesScene scene;
        AddRule(scene.nets.Net(1), PcbRulesMgr::kLineToLine, "30mil");
        AddRule(scene.nets.Net(2), PcbRulesMgr::kPadToVia, "20mil");
        scene.rules.RefreshMaxClearance();
        ASSERT_EQ(scene.rules.GetMaxClearance(), 30 * kMil);
        c.make(scene);
        scene.rules.RefreshMaxClearance();
        EXPECT_EQ(scene.rules.GetMaxClearance(), c.largestMils * kMil) << c.change;
        scene.rules.RecomputeMaxClearance();
        EXPECT_EQ(scene.rules.GetMaxClearance(), c.largestMils * kMil) << c.change;
    }
}

// The board's own nets: a net that holds a rule leaves the net manager (as an undo keeps it)
// and comes back, its list untouched.
class RulesOfBoardNets : public nettest::NetBoard {
protected:
    ~RulesOfBoardNets() override {
        // This board has no list of its own, which every reading of the design's level tells.
        for (const test::AssertionReport& report : noDesignList.Reports()) {
            EXPECT_EQ(report.source, "cmn/Design");
        }
    }
    boardtest::ScopedRuleNames names;
    test::AssertRecorder noDesignList;
    PcbRulesMgr rules;
};

TEST_F(RulesOfBoardNets, TheRouteRefreshFollowsANetLeavingAndComingBack) {
    PcbNet& wide = AddNet("WIDE");
    AddNet("PLAIN");
    AddRule(wide.GetAttrs(), PcbRulesMgr::kLineToLine, "40mil");
    rules.RefreshMaxClearance();
    ASSERT_EQ(rules.GetMaxClearance(), 40 * kMil);
    Net* out = Mgr().RemoveNet(wide.GetIndex());
    ASSERT_EQ(out, &wide);
    const std::unique_ptr<Net> held(out);
    rules.RefreshMaxClearance();
    EXPECT_EQ(rules.GetMaxClearance(), 12 * kMil);  // the layers' own clearances
    ASSERT_TRUE(Mgr().Add(held.get()));
    rules.RefreshMaxClearance();
    EXPECT_EQ(rules.GetMaxClearance(), 40 * kMil);
    ASSERT_EQ(Mgr().RemoveNet(wide.GetIndex()), &wide);
}

// The copper pours' clearances are the rules manager's: the pair rule against an obstacle, the
// design's largest clearance, and for a new pour on a signal layer the larger of the layer's
// pad-to-line and line-to-line rules as its backoff.
TEST(PcbRulesMgrTest, ThePoursClearancesComeFromTheRules) {
    RulesScene scene;
    scene.design.rulesMgr = &scene.rules;
    PcbPourRuleChecker checker;
    PourRuleChecker* previous = SetPourRuleChecker(&checker);
    PcbLayer& top = *scene.design.GetPcbLayerMgr()->GetPcbLayer(1);
    top.SetClearanceB(20 * kMil);
    scene.rules.RecomputeMaxClearance();
    EXPECT_EQ(checker.GetLayerClearance(1), 20 * kMil);

    scene.design.GetPcbLayerMgr()->SetCurrentLayer(1);
    CopperPour pour(0);
    pour.SetLayer(1);
    EXPECT_EQ(pour.GetBackoff(), 20 * kMil);
    const auto line = scene.Trace(0);
    EXPECT_EQ(checker.GetClearance(pour, *line, 1), scene.rules.GetClearance(&pour, line.get(), 1));
    EXPECT_EQ(checker.GetClearance(pour, *line, 1), 12 * kMil);  // Top's line-to-line
    EXPECT_EQ(checker.GetLargestClearance(pour), 20 * kMil);
    SetPourRuleChecker(previous);
    scene.design.rulesMgr = nullptr;
}

TEST(PcbRulesMgrTest, TheRoutersCacheAnswersRepeatedPairs) {
    RulesScene scene;
    AddRule(scene.nets.Net(1), PcbRulesMgr::kDefaultClearance, "10mil");
    const auto a = scene.Trace(1);
    const auto b = scene.Trace(1);
    scene.rules.SetCacheEnabled(true);
    std::string why;
    EXPECT_EQ(scene.rules.GetClearance(a.get(), b.get(), 1, &why), 10 * kMil);
    scene.nets.Net(1).Clear(true);  // rule edits do not empty the cache
    std::string cached = "untouched";
    EXPECT_EQ(scene.rules.GetClearance(b.get(), a.get(), 1, &cached), 10 * kMil);
    EXPECT_EQ(cached, "untouched");
    scene.rules.SetCacheEnabled(false);
    EXPECT_EQ(scene.rules.GetClearance(a.get(), b.get(), 1, &why), 12 * kMil);
}

}  // namespace
