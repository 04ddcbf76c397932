// A placed pattern replaced by a freshly built one: name, placement, graphics choice and nets
// carry over, the new pattern is kept inside the workspace on the grid, missing layers are
// made, and the whole exchange is undone as one batch.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PcbFrcUp.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "tests/Pcb/fixtures/PatternFixture.h"
#include "tests/Pcb/nets/NetFixture.h"
#include "tests/cmn/fixtures/UniformTestGrid.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace {

using boardtest::Mil;
using nettest::NetBoard;

class ForceUpdate : public NetBoard {
public:
    ForceUpdate() : previousGrid_(SetGridSource(&grid_)) {
        boardtest::AddDefaultTextStyle(design, fonts);
    }
    ~ForceUpdate() override { SetGridSource(previousGrid_); }

    struct Pin {
        const char* name;
        int32_t joined;  // the internal-connection number
    };
    // Pad n carries pin n.
    Cmponent* Define(const char* name, std::vector<Pin> pins = {{"A", 0}, {"B", 0}, {"C", 0}}) {
        auto* c = new Cmponent(static_cast<int16_t>(Mgr().GetFreeLibComponentIndex()));
        c->SetName(name);
        for (const Pin& p : pins) {
            auto* pin = new CmpPin();
            pin->SetDesignator(p.name);
            pin->pinEquivalence = p.joined;
            c->AddPin(pin);
        }
        c->AttachPattern("SO3", static_cast<int32_t>(pins.size()));
        EXPECT_TRUE(Mgr().AddLibComponent(c));
        return c;
    }

    // Pads numbered 1.. at the local x positions (mil), at the origin.
    std::unique_ptr<Pattern> Build(const Cmponent* c, std::vector<double> padsAt) {
        auto p = std::make_unique<Pattern>(c->GetIndex());
        p->EnsureCurrentGraphics();
        int16_t n = 0;
        for (double x : padsAt) {
            ++n;
            p->AddPad(new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()),
                                 AppPoint(Mil(x), 0), n));
        }
        p->SetRefDesAttr("U1");
        p->UpdateBounds();
        return p;
    }

    // The pattern moved to the point and entered on the board, which then owns it.
    Pattern* Place(std::unique_ptr<Pattern> p, AppPoint at) {
        p->Translate(at, 0);
        p->UpdateBounds();
        EXPECT_TRUE(Mgr().AddObject(p.get()));
        return p.release();
    }

    static int32_t NetOfPin(const Pattern& p, const char* pin) {
        const PadVia* pad = p.FindPadByPinDes(pin);
        return pad != nullptr ? pad->GetNetIndex() : -1;
    }

    test::FontScope fonts;
    boardtest::ScopedRuleNames names;
    test::ScriptedMessageBoxes boxes;

private:
    struct Grid : GridSource {
        const Ortho45Grid* GetGrid(Design*) override { return &grid; }
        UniformTestGrid grid{Mil(100)};
    } grid_;
    GridSource* previousGrid_;
};

TEST_F(ForceUpdate, TheNewPatternTakesPlacementGraphicsLayersAndNetsAndUndoRestoresTheOld) {
    const Cmponent* part = Define("PART");
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    auto built = Build(part, {0, 100, 200});
    PatternGraphics* wide = built->GetCurrentGraphics()->Clone();
    wide->SetName("wide");
    ASSERT_TRUE(built->AddGraphics(wide));
    built->SetCurrentGraphics("wide");
    built->Rotate(900, nullptr, 0);
    Pattern* old = Place(std::move(built), At(0));
    ASSERT_TRUE(a.AddNode(old->GetPadAt(0)));
    ASSERT_TRUE(b.AddNode(old->GetPadAt(1)));

    // The library's version names its graphics in other letters and draws on a layer the
    // board lacks.
    auto fresh = Build(part, {0, 100, 200});
    PatternGraphics* other = fresh->GetCurrentGraphics()->Clone();
    other->SetName("WIDE");
    ASSERT_TRUE(fresh->AddGraphics(other));
    Line* silk = Line::LineFromCoords(0, 0, Mil(100), 0, Mil(10), 0);
    silk->SetLayer(40);
    other->AddItem(silk);
    fresh->SetRefDesAttr("X9");

    bool changed = false;
    Mgr().BeginBatch();
    ASSERT_TRUE(ForceUpdatePattern(old, fresh.get(), part, changed, nullptr));
    Mgr().EndBatch(false);
    Pattern* now = fresh.release();
    EXPECT_FALSE(changed);
    EXPECT_EQ(now->GetNameString(), "U1");
    EXPECT_EQ(now->GetCurrentGraphicsName(), "WIDE");
    EXPECT_EQ(now->GetOrigin(), At(0));
    EXPECT_EQ(now->GetRotation(), 900);
    EXPECT_EQ(now->GetPadAt(1)->location, At(0, Mil(100)));
    ASSERT_NE(Layers().GetLayer(40), nullptr);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().caption.find("5560"), std::string::npos);
    EXPECT_EQ(Mgr().FindComponent("U1"), now);
    EXPECT_EQ(NetOfPin(*now, "A"), a.GetIndex());
    EXPECT_EQ(NetOfPin(*now, "B"), b.GetIndex());
    EXPECT_EQ(NetOfPin(*now, "C"), 0);
    EXPECT_EQ(old->GetPadAt(0)->GetNetIndex(), 0);

    Mgr().GetUndoMgr().Undo();
    EXPECT_EQ(Mgr().FindComponent("U1"), old);
    EXPECT_EQ(old->GetPadAt(0)->GetNetIndex(), a.GetIndex());
    EXPECT_EQ(old->GetPadAt(1)->GetNetIndex(), b.GetIndex());
    EXPECT_EQ(NetOfPin(*now, "A"), 0);
}

// A new version that would leave the workspace comes back 100 mil inside the edge it crossed,
// its origin then snapped onto the grid away from that edge; one that cannot fit leaves the
// board as it was.
TEST_F(ForceUpdate, TheNewPatternIsKeptInsideTheWorkspace) {
    const Cmponent* part = Define("PART");
    const AppRect space = Layers().GetWorkspace();
    // Off the grid: the axis that fits is snapped to the nearest line.
    const int32_t y = Mil(5030);
    struct Case {
        const char* what;
        AppPoint at;
        std::vector<double> pads;
    };
    // The outer pad is placed so that the shifted edge lies 20 mil past a grid line: snapping
    // to the nearest line would then break the 100 mil margin.
    const double half = Build(part, {0})->GetBounds().right / static_cast<double>(Mil(1));
    const Case cases[] = {
        {"right", AppPoint(space.right - Mil(255), y), {0, 100, 420 - half}},
        {"left", AppPoint(Mil(105), y), {-(420 - half), 0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pattern* old = Place(Build(part, {0, 100, 200}), c.at);
        auto fresh = Build(part, c.pads);
        const AppRect own = fresh->GetBounds();
        bool changed = false;
        ASSERT_TRUE(ForceUpdatePattern(old, fresh.get(), part, changed, "U7"));
        Pattern* now = fresh.release();
        const AppPoint o = now->GetOrigin();
        EXPECT_EQ(o.x % Mil(100), 0);
        EXPECT_EQ(o.y, Mil(5000));
        if (c.pads.back() > 200) {
            // Pulled back from the right edge: 100 mil inside, then down to the grid line.
            EXPECT_LE(o.x + own.right, space.right - Mil(100));
            EXPECT_GT(o.x + own.right, space.right - Mil(200));
        } else {
            // Pushed up from below 0: 100 mil right of 0, then up to the grid line.
            EXPECT_GE(o.x + own.left, Mil(100));
            EXPECT_LT(o.x + own.left, Mil(200));
        }
        EXPECT_EQ(now->GetNameString(), "U7");
        delete old;
        ASSERT_TRUE(Mgr().RemoveObject(now));
        delete now;
    }

    Pattern* old = Place(Build(part, {0, 100, 200}), At(0));
    auto tooWide = Build(part, {0, 100, 20000});
    bool changed = false;
    EXPECT_FALSE(ForceUpdatePattern(old, tooWide.get(), part, changed, nullptr));
    EXPECT_NE(boxes.Last().caption.find("5563"), std::string::npos);
    EXPECT_EQ(Mgr().FindComponent("U1"), old);
}

// A pin the new version lacks loses its node; pads joined inside the component follow the
// net of the last carried pad, and a joined pad without a net stays without.
TEST_F(ForceUpdate, ConnectionsFollowPinsAndInternalJoins) {
    const Cmponent* part = Define("PART", {{"A", -1}, {"B", -1}, {"C", -1}});
    PcbNet& a = AddNet("A");
    PcbNet& b = AddNet("B");
    Pattern* old = Place(Build(part, {0, 100, 200}), At(0));
    ASSERT_TRUE(a.AddNode(old->GetPadAt(0)));
    ASSERT_TRUE(b.AddNode(old->GetPadAt(1)));
    auto fresh = Build(part, {0, 100, 200});
    bool changed = false;
    ASSERT_TRUE(ForceUpdatePattern(old, fresh.get(), part, changed, nullptr));
    Pattern* now = fresh.release();
    EXPECT_TRUE(changed);
    EXPECT_EQ(NetOfPin(*now, "A"), b.GetIndex());
    EXPECT_EQ(NetOfPin(*now, "B"), b.GetIndex());
    EXPECT_EQ(NetOfPin(*now, "C"), 0);

    // The next version has no pin "B": only pin "A" keeps its net.
    const Cmponent* smaller = Define("PART2", {{"A", 0}, {"C", 0}});
    auto next = Build(smaller, {0, 100});
    changed = false;
    ASSERT_TRUE(ForceUpdatePattern(now, next.get(), part, changed, nullptr));
    Pattern* last = next.release();
    EXPECT_TRUE(changed);
    EXPECT_EQ(NetOfPin(*last, "A"), b.GetIndex());
    EXPECT_EQ(b.GetNodeCount(), 1);
    delete old;
    delete now;
}

}  // namespace
