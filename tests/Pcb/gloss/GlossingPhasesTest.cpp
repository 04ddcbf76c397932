// The six glossing phases on small traces: the shapes each one replaces and the segments it
// leaves, the shapes it leaves alone, chords that slide clear of other nets' copper, and the
// short-jog moves that are checked against other nets before they are made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Pcb/drc/ViolationDetector.h"
#include "Pcb/drc/ViolationUtils.h"
#include "Pcb/gloss/AcuteGlossingPhase.h"
#include "Pcb/gloss/CollinearTraceGlossingPhase.h"
#include "Pcb/gloss/Glossing.h"
#include "Pcb/gloss/GlossingPhase.h"
#include "Pcb/gloss/LoopGlossingPhase.h"
#include "Pcb/gloss/OrthoCornerGlossingPhase.h"
#include "Pcb/gloss/ShortTraceGlossingPhase.h"
#include "Pcb/gloss/TopHatGlossingPhase.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"
#include "tests/support/AssertRecorder.h"

namespace {

using builtboard::Mil;

// The examples' coordinates are in mils: wide enough apart for 10 mil traces, and even.
AppPoint M(double x, double y) {
    return builtboard::P(x, y);
}

struct Seg {
    AppPoint from;
    AppPoint to;
    bool operator==(const Seg& other) const { return from == other.from && to == other.to; }
};

std::ostream& operator<<(std::ostream& out, const Seg& s) {
    return out << "(" << s.from.x / 2540.0 << ", " << s.from.y / 2540.0 << ")-(" << s.to.x / 2540.0
               << ", " << s.to.y / 2540.0 << ")";
}

std::vector<Seg> Segs(std::initializer_list<std::pair<AppPoint, AppPoint>> points) {
    std::vector<Seg> out;
    for (const auto& p : points) {
        out.push_back({p.first, p.second});
    }
    return out;
}

// The points and segments moved along x: each case of a table has a stretch of the board to
// itself, clear of the other cases' nets.
AppPoint Shifted(const AppPoint& p, int32_t dx) {
    return AppPoint(p.x + dx, p.y);
}
std::vector<Seg> Shifted(std::vector<Seg> segs, int32_t dx) {
    for (Seg& s : segs) {
        s.from = Shifted(s.from, dx);
        s.to = Shifted(s.to, dx);
    }
    return segs;
}

class GlossingPhasesTest : public builtboard::BuiltBoard {
protected:
    GlossingPhasesTest() : previous(GetConfigMgr()) {
        SetConfigMgr(&config);
        ViolationUtils::ClearViolationShapes();
        Layers().SetCurrentLayer(PcbLayerMgr::kTop);
        net = AddNet("TRACE").GetIndex();
        other = AddNet("OTHER").GetIndex();
    }
    ~GlossingPhasesTest() override {
        ViolationUtils::ClearViolationShapes();
        SetConfigMgr(previous);
    }

    Line* Trace(const AppPoint& a, const AppPoint& b, double widthMils = 10) {
        return AddLine(PcbLayerMgr::kTop, a, b, Mil(widthMils), net);
    }
    // A polyline of the trace's net, its segments oriented end to start.
    GlossingChain Polyline(std::initializer_list<AppPoint> points) {
        GlossingChain chain;
        const std::vector<AppPoint> p(points);
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            chain.push_back(Trace(p[i], p[i + 1]));
        }
        return chain;
    }
    // A pad of the kind (pad or via), 60 mil across.
    PadVia* Pad(int32_t owner, const AppPoint& at, int32_t kind = ObjKind::kPad) {
        PadViaStyle*& style = kind == ObjKind::kPad ? padStyle : viaStyle;
        if (style == nullptr) {
            style = AddStyle(kind == ObjKind::kPad ? ObjKind::kPadStyle : ObjKind::kViaStyle,
                             kind == ObjKind::kPad ? "P60" : "V60", PadShape::kEllipse, 60, 60, 30);
        }
        auto* pad = new PadVia(kind, static_cast<uint16_t>(style->GetIndex()), at, 0);
        pad->SetNetIndex(owner);
        return Add(pad);
    }

    bool RunPhase(GlossingPhase* phase, GlossingChain& chain) {
        return phase->Run(GlossEngine::Instance(), &config, &design, chain);
    }
    // The engine with only the option's phase (and the Collinear run after each change).
    bool RunEngine(int32_t option, const GlossingChain& lines) {
        GlossEngine* engine = GlossEngine::Instance();
        engine->DisableAll();
        engine->SetOption(option, true);
        engine->SetLevel(1);
        std::vector<DrawObj*> objects(lines.begin(), lines.end());
        auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
        const bool result =
            engine->Run(objects, net, &detector, rules != nullptr ? rules->GetMaxClearance() : 0,
                        &config, &design);
        engine->EnableAll();
        return result;
    }

    static std::vector<Seg> Geometry(const GlossingChain& chain) {
        std::vector<Seg> out;
        for (const Line* line : chain) {
            out.push_back({line->StartPoint(), line->EndPoint()});
        }
        return out;
    }
    // The trace's lines as the design holds them, in the order of their first end point;
    // each line ordered so that its smaller end (by x, then y) comes first.
    std::vector<Seg> DesignLines() {
        std::vector<Seg> out;
        auto* n = Nets().GetByIndex(net);
        for (DrawObj* obj = n != nullptr ? static_cast<Net*>(n)->GetHead() : nullptr;
             obj != nullptr; obj = obj->GetNextInNet()) {
            if (obj->GetKind() == ObjKind::kLine) {
                const auto* line = static_cast<const Line*>(obj);
                AppPoint a = line->StartPoint();
                AppPoint b = line->EndPoint();
                if (b.x < a.x || (b.x == a.x && b.y < a.y)) {
                    std::swap(a, b);
                }
                out.push_back({a, b});
            }
        }
        std::sort(out.begin(), out.end(), [](const Seg& l, const Seg& r) {
            return std::tie(l.from.x, l.from.y, l.to.x, l.to.y) <
                   std::tie(r.from.x, r.from.y, r.to.x, r.to.y);
        });
        return out;
    }
    static std::vector<Seg> Sorted(std::vector<Seg> segs) {
        for (Seg& s : segs) {
            if (s.to.x < s.from.x || (s.to.x == s.from.x && s.to.y < s.from.y)) {
                std::swap(s.from, s.to);
            }
        }
        std::sort(segs.begin(), segs.end(), [](const Seg& l, const Seg& r) {
            return std::tie(l.from.x, l.from.y, l.to.x, l.to.y) <
                   std::tie(r.from.x, r.from.y, r.to.x, r.to.y);
        });
        return segs;
    }
    int64_t ViolationsOf(const GlossingChain& chain) {
        std::vector<DrawObj*> segments(chain.begin(), chain.end());
        std::vector<ViolationDetector::Violation> found;
        auto* rules = dynamic_cast<PcbRulesMgr*>(design.rulesMgr);
        detector.Detect(design, segments, rules != nullptr ? rules->GetMaxClearance() : 0, found);
        return static_cast<int64_t>(found.size());
    }

    PcbConfigMgr config;
    ConfigMgr* previous;
    ViolationDetector detector;
    PadViaStyle* padStyle = nullptr;
    PadViaStyle* viaStyle = nullptr;
    int32_t net = 0;
    int32_t other = 0;
};

// --- Collinear and Loop ---

TEST_F(GlossingPhasesTest, CollinearJoinsAndLoopFoldsPairsAlongOneLineOfOneWidth) {
    struct Case {
        const char* what;
        GlossingPhase* phase;
        AppPoint bEnd;
        double bWidth;
        bool replaced;
        std::vector<Seg> after;
    };
    GlossingPhase* collinear = CollinearTraceGlossingPhase::Instance();
    GlossingPhase* loop = LoopGlossingPhase::Instance();
    const std::vector<Case> cases = {
        {"collinear pieces join", collinear, M(20, 0), 10, true, Segs({{M(0, 0), M(20, 0)}})},
        {"a loop back part of the way", loop, M(4, 0), 10, true, Segs({{M(0, 0), M(4, 0)}})},
        {"a loop back past the start", loop, M(-5, 0), 10, true, Segs({{M(0, 0), M(-5, 0)}})},
        {"a loop back to the start leaves nothing", loop, M(0, 0), 10, true, {}},
        {"collinear pieces of different widths stay", collinear, M(20, 0), 12, false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(20, 0)}})},
        {"a loop of different widths stays", loop, M(4, 0), 12, false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(4, 0)}})},
        {"a loop is not collinear", collinear, M(4, 0), 10, false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(4, 0)}})},
        {"pieces in a row are no loop", loop, M(20, 0), 10, false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(20, 0)}})},
        {"a right-angle turn is neither", collinear, M(10, 8), 10, false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(10, 8)}})},
        {"a 45-degree turn is neither", loop, M(18, 8), 10, false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(18, 8)}})},
    };
    int32_t dx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dx += Mil(1000);
        net = AddNet(("CASE" + std::to_string(dx)).c_str()).GetIndex();
        // The trace comes up from below first, so that a pair returning to its start meets
        // that lead-in, as a spike off a trace does.
        const Seg lead{Shifted(M(0, -10), dx), Shifted(M(0, 0), dx)};
        GlossingChain chain = {Trace(lead.from, lead.to),
                               Trace(Shifted(M(0, 0), dx), Shifted(M(10, 0), dx)),
                               Trace(Shifted(M(10, 0), dx), Shifted(c.bEnd, dx), c.bWidth)};
        std::vector<Seg> after = Shifted(c.after, dx);
        after.insert(after.begin(), lead);
        EXPECT_EQ(RunPhase(c.phase, chain), c.replaced);
        EXPECT_EQ(Geometry(chain), after);
        EXPECT_EQ(DesignLines(), Sorted(after));
    }
}

TEST_F(GlossingPhasesTest, CollinearMergesARunInOneWalkAndTheLineBeforeTheChain) {
    // Three pieces in a row: the same index is looked at again after each merge.
    GlossingChain run = Polyline({M(0, 0), M(10, 0), M(20, 0), M(30, 0)});
    EXPECT_TRUE(RunPhase(CollinearTraceGlossingPhase::Instance(), run));
    EXPECT_EQ(Geometry(run), Segs({{M(0, 0), M(30, 0)}}));

    // A chain of the last piece only: the line before it merges into the chain's segment.
    net = AddNet("BEFORE").GetIndex();
    GlossingChain whole = Polyline({M(0, 100), M(10, 100), M(20, 100)});
    GlossingChain chain = {whole[1]};
    EXPECT_TRUE(RunPhase(CollinearTraceGlossingPhase::Instance(), chain));
    EXPECT_EQ(Geometry(chain), Segs({{M(0, 100), M(20, 100)}}));
    EXPECT_EQ(DesignLines(), Segs({{M(0, 100), M(20, 100)}}));
}

// --- Acute and Ortho Corner ---

TEST_F(GlossingPhasesTest, CornerPhasesCutTheirCornersWithTheIdealChordWhenItIsClear) {
    struct Case {
        const char* what;
        GlossingPhase* phase;
        std::vector<AppPoint> trace;
        bool replaced;
        std::vector<Seg> after;
    };
    GlossingPhase* ortho = OrthoCornerGlossingPhase::Instance();
    GlossingPhase* acute = AcuteGlossingPhase::Instance();
    const std::vector<Case> cases = {
        {"a right angle with the shorter second leg",
         ortho,
         {M(0, 0), M(10, 0), M(10, 4)},
         true,
         Segs({{M(0, 0), M(6, 0)}, {M(6, 0), M(10, 4)}})},
        {"a right angle with the longer second leg",
         ortho,
         {M(0, 0), M(4, 0), M(4, -10)},
         true,
         Segs({{M(0, 0), M(4, -4)}, {M(4, -4), M(4, -10)}})},
        {"equal legs become one diagonal",
         ortho,
         {M(0, 0), M(10, 0), M(10, 10)},
         true,
         Segs({{M(0, 0), M(10, 10)}})},
        {"a 135-degree corner is no right angle",
         ortho,
         {M(0, 0), M(10, 0), M(16, 6)},
         false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(16, 6)}})},
        {"an acute corner after a horizontal leg",
         acute,
         {M(0, 0), M(10, 0), M(4, 6)},
         true,
         Segs({{M(0, 0), M(4, 0)}, {M(4, 0), M(4, 6)}})},
        // The first leg diagonal: the chord is perpendicular to the second, from the first
        // leg's start.
        {"an acute corner after a diagonal leg",
         acute,
         {M(0, 0), M(6, 6), M(-4, 6)},
         true,
         Segs({{M(0, 0), M(0, 6)}, {M(0, 6), M(-4, 6)}})},
        {"a right angle is not acute",
         acute,
         {M(0, 0), M(10, 0), M(10, 4)},
         false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(10, 4)}})},
        {"a 135-degree corner is not acute",
         acute,
         {M(0, 0), M(10, 0), M(16, 6)},
         false,
         Segs({{M(0, 0), M(10, 0)}, {M(10, 0), M(16, 6)}})},
    };
    int32_t dx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dx += Mil(1000);
        net = AddNet(("CASE" + std::to_string(dx)).c_str()).GetIndex();
        GlossingChain chain =
            Polyline({Shifted(c.trace[0], dx), Shifted(c.trace[1], dx), Shifted(c.trace[2], dx)});
        test::AssertRecorder asserts;
        EXPECT_EQ(RunPhase(c.phase, chain), c.replaced);
        EXPECT_EQ(Geometry(chain), Shifted(c.after, dx));
        EXPECT_EQ(DesignLines(), Sorted(Shifted(c.after, dx)));
        EXPECT_EQ(asserts.Count(), 0u);
    }
}

TEST_F(GlossingPhasesTest,
       ABlockedChamferSlidesTowardTheCornerAndStaysWhenEvenTheSmallestIsBlocked) {
    // A pad of another net sits on the ideal chamfer of a 1000 mil corner.
    Pad(other, M(500, 500));
    GlossingChain chain = Polyline({M(0, 0), M(1000, 0), M(1000, 1000)});
    EXPECT_TRUE(RunPhase(OrthoCornerGlossingPhase::Instance(), chain));
    ASSERT_EQ(chain.size(), 3u);
    // A 45-degree chamfer nearer the corner than the ideal one, clear of the pad.
    const Seg chord{chain[1]->StartPoint(), chain[1]->EndPoint()};
    EXPECT_GT(chord.from.x, 0);
    EXPECT_LT(chord.to.y, M(0, 1000).y);
    EXPECT_EQ(chord.to.x - chord.from.x, chord.to.y - chord.from.y);
    EXPECT_EQ(ViolationsOf(chain), 0);

    // Another net's trace across the middle of every chamfer: none is clear.
    net = AddNet("TIGHT").GetIndex();
    AddLine(PcbLayerMgr::kTop, M(1500, 500), M(1990, 10), Mil(10), other);
    GlossingChain tight = Polyline({M(1000, 0), M(2000, 0), M(2000, 1000)});
    const std::vector<Seg> before = Geometry(tight);
    EXPECT_FALSE(RunPhase(OrthoCornerGlossingPhase::Instance(), tight));
    EXPECT_EQ(Geometry(tight), before);
}

TEST_F(GlossingPhasesTest, AfterAnAcuteCutThePairBeforeIsLookedAtAgain) {
    // The cut of the second corner is a vertical chord from (0, 0), which meets the first
    // segment at a new acute corner: only a walk that steps back cuts that one too.
    GlossingChain chain = Polyline({M(-6, 6), M(0, 0), M(10, 0), M(0, 10)});
    EXPECT_TRUE(RunPhase(AcuteGlossingPhase::Instance(), chain));
    EXPECT_EQ(Geometry(chain), Segs({{M(-6, 6), M(0, 6)}, {M(0, 6), M(0, 10)}}));
    EXPECT_EQ(DesignLines(), Segs({{M(-6, 6), M(0, 6)}, {M(0, 6), M(0, 10)}}));
}

// --- Top Hat ---

TEST_F(GlossingPhasesTest, TopHatFlattensBumpsWithABaseChordAndLeavesStepsAndInwardSides) {
    struct Case {
        const char* what;
        std::vector<AppPoint> trace;
        bool replaced;
        std::vector<Seg> after;
    };
    const std::vector<Case> cases = {
        {"the nearer end takes the chord",
         {M(0, 10), M(0, 0), M(10, 0), M(10, 6)},
         true,
         Segs({{M(0, 10), M(0, 6)}, {M(0, 6), M(10, 6)}})},
        {"equal sides: one segment across the base",
         {M(0, 10), M(0, 0), M(10, 0), M(10, 10)},
         true,
         Segs({{M(0, 10), M(10, 10)}})},
        {"sides leaning outward at 135 degrees",
         {M(0, 10), M(6, 4), M(16, 4), M(22, 10)},
         true,
         Segs({{M(0, 10), M(22, 10)}})},
        {"a step turning both ways",
         {M(0, 10), M(0, 0), M(10, 0), M(10, -6)},
         false,
         Segs({{M(0, 10), M(0, 0)}, {M(0, 0), M(10, 0)}, {M(10, 0), M(10, -6)}})},
        {"sides leaning inward",
         {M(0, 6), M(6, 0), M(16, 0), M(10, 6)},
         false,
         Segs({{M(0, 6), M(6, 0)}, {M(6, 0), M(16, 0)}, {M(16, 0), M(10, 6)}})},
    };
    int32_t dx = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dx += Mil(1000);
        net = AddNet(("CASE" + std::to_string(dx)).c_str()).GetIndex();
        GlossingChain chain = Polyline({Shifted(c.trace[0], dx), Shifted(c.trace[1], dx),
                                        Shifted(c.trace[2], dx), Shifted(c.trace[3], dx)});
        EXPECT_EQ(RunPhase(TopHatGlossingPhase::Instance(), chain), c.replaced);
        EXPECT_EQ(Geometry(chain), Shifted(c.after, dx));
        EXPECT_EQ(DesignLines(), Sorted(Shifted(c.after, dx)));
    }
}

TEST_F(GlossingPhasesTest, ABlockedBaseMovesTowardTheCrownAndAOneSegmentChainNeedsBothNeighbours) {
    Pad(other, M(500, 1000));
    GlossingChain chain = Polyline({M(0, 1000), M(0, 0), M(1000, 0), M(1000, 1000)});
    EXPECT_TRUE(RunPhase(TopHatGlossingPhase::Instance(), chain));
    // The base moved down toward the crown, clear of the pad.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_LT(chain[1]->StartPoint().y, M(0, 1000).y);
    EXPECT_GT(chain[1]->StartPoint().y, 0);
    EXPECT_EQ(ViolationsOf(chain), 0);

    // The crown alone as the chain, with nothing after it: the triple is skipped.
    net = AddNet("LONE").GetIndex();
    GlossingChain open = Polyline({M(2000, 1000), M(2000, 0), M(3000, 0)});
    GlossingChain crown = {open[1]};
    EXPECT_FALSE(RunPhase(TopHatGlossingPhase::Instance(), crown));
}

// --- Short Trace ---

TEST_F(GlossingPhasesTest, AShortJogIsShortUnderAQuarterInchOnEvenCoordinatesAndMovable) {
    struct Case {
        const char* what;
        AppPoint jogEnd;
        bool fixed;
        AppPoint cEnd;
        bool shortJog;
    };
    const int32_t limit = ShortTraceGlossingPhase::kShortSegmentLimit;
    const std::vector<Case> cases = {
        {"a quarter inch is not short", AppPoint(0, limit), false, AppPoint(100000, limit), false},
        {"just under a quarter inch is short", AppPoint(0, limit - 2), false,
         AppPoint(100000, limit - 2), true},
        // 449,012 units along a diagonal: 634,999.0 long.
        {"a diagonal jog a unit under", AppPoint(449012, 449012), false, AppPoint(549012, 449012),
         true},
        {"an odd end coordinate", AppPoint(0, 1001), false, AppPoint(100000, 1001), false},
        {"a fixed jog", AppPoint(0, 1000), true, AppPoint(100000, 1000), false},
        {"a U-turn is not a jog", AppPoint(0, 1000), false, AppPoint(-100000, 1000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Line> a(
            Line::LineFromPoints(AppPoint(-100000, 0), AppPoint(0, 0), 2540, Line::kPenContinuous));
        std::unique_ptr<Line> b(
            Line::LineFromPoints(AppPoint(0, 0), c.jogEnd, 2540, Line::kPenContinuous));
        std::unique_ptr<Line> cc(
            Line::LineFromPoints(c.jogEnd, c.cEnd, 2540, Line::kPenContinuous));
        if (c.fixed) {
            b->SetFixed(1);
        }
        EXPECT_EQ(ShortTraceGlossingPhase::IsShortJog(*a, *b, *cc), c.shortJog);
    }
}

TEST_F(GlossingPhasesTest, AShortJogMovesToTheNextCornerAndJoinsItsRun) {
    GlossingChain chain = Polyline({M(0, 0), M(10, 0), M(10, 2), M(30, 2), M(30, 20)});
    EXPECT_TRUE(RunEngine(GlossEngine::kShortTrace, chain));
    EXPECT_EQ(DesignLines(), Segs({{M(0, 0), M(30, 0)}, {M(30, 0), M(30, 20)}}));
}

TEST_F(GlossingPhasesTest, AShortJogMovesUpToAViaWhenNoCornerFollows) {
    // Nothing but a via beyond the far end of C: the corner move fails, the via move applies.
    Pad(net, M(300, 20), ObjKind::kVia);
    GlossingChain chain = Polyline({M(0, 0), M(100, 0), M(100, 20), M(300, 20)});
    EXPECT_TRUE(RunEngine(GlossEngine::kShortTrace, chain));
    EXPECT_EQ(DesignLines(), Segs({{M(0, 0), M(300, 0)}, {M(300, 0), M(300, 20)}}));
}

TEST_F(GlossingPhasesTest, AJogMoveThatWouldViolateAnotherNetIsRejectedAndTheNextWayTried) {
    // Another net's trace on the run the corner move beyond C would lay: the jog moves back
    // to the corner before A instead.
    AddLine(PcbLayerMgr::kTop, M(550, -8), M(650, -8), Mil(10), other);
    GlossingChain chain =
        Polyline({M(0, -200), M(0, 0), M(400, 0), M(400, 20), M(700, 20), M(700, 200)});
    EXPECT_TRUE(RunEngine(GlossEngine::kShortTrace, chain));
    EXPECT_EQ(DesignLines(),
              Segs({{M(0, -200), M(0, 20)}, {M(0, 20), M(700, 20)}, {M(700, 20), M(700, 200)}}));

    // With both moves blocked nothing changes.
    net = AddNet("BOXED").GetIndex();
    AddLine(PcbLayerMgr::kTop, M(1550, -8), M(1650, -8), Mil(10), other);
    AddLine(PcbLayerMgr::kTop, M(1100, 28), M(1200, 28), Mil(10), other);
    GlossingChain boxed =
        Polyline({M(1000, -200), M(1000, 0), M(1400, 0), M(1400, 20), M(1700, 20), M(1700, 200)});
    const std::vector<Seg> before = DesignLines();
    EXPECT_TRUE(RunEngine(GlossEngine::kShortTrace, boxed));
    EXPECT_EQ(DesignLines(), before);
}

}  // namespace
