// The glossing engine with phases of the test's own: its options, the order and choice of
// the phases, the sweeps at each level, the lines it collects, an abandoned run, and the pair
// and triple walks the phases share.
#include "Pcb/gloss/Glossing.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pcb/gloss/GlossingPhase.h"
#include "Pcb/objects/PcbFrmTo.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/view/Tool.h"
#include "tests/Pcb/gloss/GlossBoard.h"
#include "tests/support/AssertRecorder.h"

namespace {

using glossboard::Mil;
using glossboard::P;

// Logs its name at every run; reports a change while it has changes left, without making one.
class GlossLoggingPhase : public GlossingPhase {
public:
    // The log is held by reference, so phases that share one vector write into one list, which
    // then shows their order across phases. The vector must outlive the phase.
    GlossLoggingPhase(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    bool Run(GlossEngine* e, PcbConfigMgr*, PcbDesign* d, GlossingChain&) override {
        Begin(e, d);
        log.push_back(name);
        // The count is a budget: with changes set to 1, the first run reports a change and later
        // runs are quiet.
        if (changes > 0) {
            --changes;
            return true;
        }
        return false;
    }
    std::string GetName() const override { return name; }
    const char* SourceName() const override { return "tests/GlossLoggingPhase"; }

    int32_t changes = 0;

private:
    std::string name;
    std::vector<std::string>& log;
};

class GlossTestTool : public Tool {
public:
    explicit GlossTestTool(int32_t toolKind) { kind = toolKind; }
};

class GlossingTest : public glossboard::GlossBoard {
protected:
    GlossingTest() {
        // The pairs tie an option code to the name that ends up in the log. Their order here is
        // not the running order: Top Hat stands before Acute, yet runs after it.
        const std::pair<int32_t, const char*> names[] = {
            {GlossEngine::kLoop, "Loop"},           {GlossEngine::kCollinear, "Collinear"},
            {GlossEngine::kTopHat, "Top Hat"},      {GlossEngine::kAcute, "Acute"},
            {GlossEngine::kOrthoCorner, "Ortho Corner"}, {GlossEngine::kShortTrace, "Short Trace"},
        };
        for (const auto& [code, name] : names) {
            // The map owns the phases and the engine is handed a bare pointer. As log is declared
            // before phases, it is destroyed after them and their references stay valid.
            phases[code] = std::make_unique<GlossLoggingPhase>(name, log);
            engine.SetPhase(code, phases[code].get());
        }
        design.SetCurrentTool(&routeTool, 1);
    }
    // The design is inherited and outlives routeTool, a member of this class, so the tool is taken
    // back before it is destroyed.
    ~GlossingTest() override { design.TakeCurrentTool(); }

    bool Run(const std::vector<DrawObj*>& objects) {
        return engine.Run(objects, net, &detector, Mil(8), &config, &design);
    }
    // Reads the phases the engine chose for its latest run, so call it after Run. The log instead
    // shows which phases really ran, with repeats.
    std::vector<std::string> PhaseNames() const {
        std::vector<std::string> names;
        for (const GlossingPhase* phase : engine.GetPhases()) {
            names.push_back(phase->GetName());
        }
        return names;
    }

    GlossEngine engine;
    PcbConfigMgr config;
    GlossTestTool routeTool{GlossEngine::kRouteToolKind};
    std::vector<std::string> log;
    std::map<int32_t, std::unique_ptr<GlossLoggingPhase>> phases;
};

TEST_F(GlossingTest, LevelZeroAnswersTrueAndChangesNothing) {
    Line* line = Trace(0, 0, 100, 0);
    // This run at the default level stores a net and a clearance of 77. The level zero run below
    // passes another net and 99, so storing either would show.
    ASSERT_TRUE(engine.Run({line}, net, &detector, 77, &config, &design));
    log.clear();
    engine.SetLevel(0);
    EXPECT_TRUE(engine.Run({line}, other, &detector, 99, &config, &design));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.GetNet(), net);
    EXPECT_EQ(engine.GetMaxClearance(), 77);
    EXPECT_EQ(engine.GetDetector(), nullptr);
}

TEST_F(GlossingTest, OptionCodesThatNameNoPhaseAreReportedAndChangeNothing) {
    engine.DisableAll();
    test::AssertRecorder recorder;
    // The codes lie at both ends of the range and in a gap inside it: -1 is below the valid codes,
    // 7 above them, and 4 between them names no phase.
    for (const int32_t code : {4, 7, -1}) {
        engine.SetOption(code, true);
    }
    EXPECT_EQ(recorder.Count(), 3u);
    EXPECT_TRUE(recorder.Raised("Pcb/Glossing"));
    // The loop also covers the valid codes, which DisableAll switched off, so a bad code that
    // switched on some real option would be caught.
    for (int32_t code = -1; code <= 7; ++code) {
        EXPECT_FALSE(engine.GetOption(code)) << code;
    }
}

TEST_F(GlossingTest, PhasesRunInTheirFixedOrderWithOrthoCornerOnlyUnderTheRouteToolInMode1) {
    Line* line = Trace(0, 0, 100, 0);
    const std::vector<std::string> all = {"Loop",        "Collinear",  "Acute",
                                          "Top Hat",     "Short Trace", "Ortho Corner"};
    // Ortho Corner is the last phase in the order, so dropping the last name gives the list for
    // the cases that leave it out.
    const std::vector<std::string> withoutCorner(all.begin(), all.end() - 1);
    GlossTestTool selectTool{Tool::kSelectKind};
    struct Case {
        const char* what;
        Tool* tool;
        int32_t routeMode;
        // A reference to one of the two vectors above, which must outlive the cases.
        const std::vector<std::string>& expected;
    };
    const Case cases[] = {
        {"route tool, 45-degree mode", &routeTool, 1, all},
        {"route tool, any-angle mode", &routeTool, 0, withoutCorner},
        {"route tool, 90-degree mode", &routeTool, 2, withoutCorner},
        {"another tool", &selectTool, 1, withoutCorner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        design.SetCurrentTool(c.tool, 1);
        config.routeMode = c.routeMode;
        EXPECT_TRUE(Run({line}));
        EXPECT_EQ(PhaseNames(), c.expected);
    }
    // The clients' own choice of options.
    engine.DisableAll();
    // Short Trace is switched on before Top Hat, yet the expected list has Top Hat first: the
    // order of SetOption calls has no effect on the running order.
    for (const int32_t code : {GlossEngine::kCollinear, GlossEngine::kShortTrace,
                               GlossEngine::kTopHat, GlossEngine::kOrthoCorner}) {
        engine.SetOption(code, true);
    }
    // The last case left the select tool current and, without the route tool, Ortho Corner would
    // be left out although its option is on.
    design.SetCurrentTool(&routeTool, 1);
    config.routeMode = 1;
    EXPECT_TRUE(Run({line}));
    EXPECT_EQ(PhaseNames(),
              (std::vector<std::string>{"Collinear", "Top Hat", "Short Trace", "Ortho Corner"}));
}

TEST_F(GlossingTest, LevelTwoMakesThreePassesAndTheBackwardSweepStopsAfterAQuietOne) {
    Line* line = Trace(0, 0, 100, 0);
    struct Case {
        int32_t level;
        bool alwaysChanges;
        // Forward repetitions plus backward ones. Level 1 sweeps forward twice and level 2 three
        // times, quiet or not. The backward sweep stops after one quiet repetition, but goes on to
        // the same number while changes are reported: 2 + 1 against 2 + 2 at level 1, and 3 + 1
        // against 3 + 3 at level 2.
        size_t runs;
    };
    // A lone phase runs once per chain and sweep repetition.
    for (const Case& c : {Case{1, false, 2 + 1}, Case{2, false, 3 + 1}, Case{1, true, 2 + 2},
                          Case{2, true, 3 + 3}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.alwaysChanges ? ", changing" : ""));
        engine.DisableAll();
        engine.SetOption(GlossEngine::kCollinear, true);
        engine.SetLevel(c.level);
        // 1000 is far above the six runs of the longest case, so the phase cannot turn quiet
        // midway.
        phases[GlossEngine::kCollinear]->changes = c.alwaysChanges ? 1000 : 0;
        log.clear();
        EXPECT_TRUE(Run({line}));
        EXPECT_EQ(log.size(), c.runs);
    }
}

TEST_F(GlossingTest, CollinearFollowsEveryChangeEvenWhenSwitchedOff) {
    Line* line = Trace(0, 0, 100, 0);
    engine.DisableAll();
    engine.SetOption(GlossEngine::kLoop, true);
    engine.SetOption(GlossEngine::kAcute, true);
    // One change makes Loop report true on its first run alone. Collinear, whose option is off,
    // must follow at once, before Acute, and must not appear again after the later quiet runs of
    // Loop.
    phases[GlossEngine::kLoop]->changes = 1;
    EXPECT_TRUE(Run({line}));
    // The check below builds a range from the first three entries, so a shorter log has to end the
    // test here.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 3)),
              (std::vector<std::string>{"Loop", "Collinear", "Acute"}));
    EXPECT_EQ(std::count(log.begin(), log.end(), "Collinear"), 1);
}

TEST_F(GlossingTest, OnlyOctilinearNettedLinesAreGlossedNewestFirst) {
    Line* older = Trace(0, 0, 100, 0);
    Line* newer = Trace(100, 0, 200, 100);
    Line* wrapped = Trace(200, 100, 300, 100);
    // The stamps decide the order: -16 read as unsigned is a huge number, so wrapped counts as
    // newest, then 7, then 5. A signed comparison would put wrapped last.
    older->addedInBatch = 5;
    newer->addedInBatch = 7;
    // Stamps compare as unsigned numbers.
    wrapped->addedInBatch = -16;
    // It rises 30 over a run of 100, so it is neither horizontal, vertical nor at 45 degrees. The
    // newer line, 100 over 100, is at 45 degrees and stays in.
    Line* skew = Trace(0, 500, 100, 530);
    Line* noNet = Trace(0, 600, 100, 600, 0);
    // The connection is horizontal and carries the net, so it is its type that must keep it out of
    // the result.
    auto* connection = new PcbFromTo;
    connection->SetPoints(P(0, 700), P(100, 700), PcbFromTo::kWidth);
    connection->SetNetIndex(net);
    const std::unique_ptr<PcbFromTo> owned(connection);
    MorvelArc* arc = AddArc(PcbLayerMgr::kTop, P(0, 900), Mil(100), 0, 900, Mil(10), net);
    std::vector<Line*> lines;
    engine.Run({}, net, &detector, 0, &config, &design);  // the design of the run
    // The input mixes the rejected objects with the lines and is not in stamp order, so both the
    // filter and the sort have work to do.
    engine.CollectLines({older, skew, noNet, connection, arc, newer, wrapped}, lines);
    EXPECT_EQ(lines, (std::vector<Line*>{wrapped, newer, older}));
}

TEST_F(GlossingTest, AnAbandonedRunClosesTheBatchItLeftOpenRolledBack) {
    Line* line = Trace(0, 0, 100, 0);
    struct Throwing : GlossLoggingPhase {
        using GlossLoggingPhase::GlossLoggingPhase;
        // Leaves a batch open with a new line in it and then throws, so closing the batch falls to
        // the engine.
        bool Run(GlossEngine* e, PcbConfigMgr* c, PcbDesign* d, GlossingChain& chain) override {
            GlossLoggingPhase::Run(e, c, d, chain);
            RouteToolUtils::BeginBatch();
            added = Line::LineFromPoints(P(0, 50), P(100, 50), Mil(10), Line::kPenContinuous);
            added->SetLayer(PcbLayerMgr::kTop);
            added->SetNetIndex(chain.front()->GetNetIndex());
            RouteToolUtils::AddObject(added);
            if (glossException) {
                throw GlossException::kAbandoned;
            }
            throw std::runtime_error("out of room");
        }
        bool glossException = true;
        // Keeps the line so that the test can look for it on the board after the rollback.
        Line* added = nullptr;
    };
    for (const bool glossException : {true, false}) {
        SCOPED_TRACE(glossException ? "a glossing exception" : "another exception");
        Throwing throwing("Throwing", log);
        throwing.glossException = glossException;
        engine.DisableAll();
        engine.SetOption(GlossEngine::kCollinear, true);
        engine.SetPhase(GlossEngine::kCollinear, &throwing);
        if (glossException) {
            // A glossing exception ends inside the engine and becomes a false result, while
            // another exception reaches the caller. The checks after both are the same, as the
            // cleanup must not depend on the kind of exception.
            EXPECT_FALSE(Run({line}));
        } else {
            EXPECT_THROW(Run({line}), std::runtime_error);
        }
        EXPECT_FALSE(Nets().GetUndoMgr().IsGroupOpen());
        // A pointer that is set proves the phase got as far as adding its line; without that, its
        // absence from the board would prove nothing.
        ASSERT_NE(throwing.added, nullptr);
        EXPECT_FALSE(OnBoard(throwing.added));
        EXPECT_EQ(engine.GetDetector(), nullptr);
        EXPECT_TRUE(OnBoard(line));
    }
}

// Records what the walks hand it; replaces (in name only) the member at one index once.
class GlossWalkingPhase : public GlossingPhase {
public:
    bool Run(GlossEngine* e, PcbConfigMgr*, PcbDesign* d, GlossingChain& chain) override {
        Begin(e, d);
        // The walks call back into GlossPair or GlossTriple below. stepBack matters for pairs
        // alone.
        return triples ? WalkTriples(chain) : WalkPairs(chain, stepBack);
    }
    std::string GetName() const override { return "Walking"; }
    const char* SourceName() const override { return "tests/GlossWalkingPhase"; }

    bool triples = false;
    bool stepBack = false;
    // The visit, spelled in the letters of names, that reports a success, such as "bc". Left empty
    // it matches nothing, since a visit has two or three letters.
    std::string succeedOn;
    std::map<const Line*, char> names;
    std::vector<std::string> seen;

protected:
    bool GlossPair(GlossingChain&, Line* a, Line* b) override { return Note({a, b}); }
    bool GlossTriple(GlossingChain&, Line* a, Line* b, Line* c) override { return Note({a, b, c}); }

private:
    bool Note(std::initializer_list<const Line*> members) {
        std::string visit;
        for (const Line* l : members) {
            // A line missing from the map adds a zero character, so an unexpected line shows up as
            // a mismatch in seen.
            visit += names[l];
        }
        seen.push_back(visit);
        if (visit == succeedOn) {
            // Clearing it makes the success happen once. The walk examines a pair again after a
            // success, so a lasting match would keep it on the same pair.
            succeedOn.clear();
            return true;
        }
        return false;
    }
};

TEST_F(GlossingTest, ThePairAndTripleWalksTakeInTheLinesBeforeAndAfterTheChain) {
    // The five lines form one trace, drawn end to start. The chains mostly list a, b and c, so the
    // walks must find p and n through the board's connectivity.
    Line* p = Trace(0, 0, 100, 0);
    Line* a = Trace(100, 0, 200, 0);
    Line* b = Trace(200, 0, 200, 100);
    Line* c = Trace(200, 100, 300, 100);
    Line* n = Trace(300, 100, 400, 100);
    Line* single = Trace(0, 500, 100, 500);
    Line* singleBefore = Trace(-100, 500, 0, 500);
    Line* singleAfter = Trace(100, 500, 200, 500);
    struct Case {
        const char* what;
        bool triples;
        bool stepBack;
        GlossingChain chain;
        std::string succeedOn;
        std::vector<std::string> seen;
    };
    // In the case that steps back, the success on "bc" returns the walk to "ab", then it takes
    // "bc" again, now without success, and ends with "cn". In the last case n is itself in the
    // chain and nothing follows it, so no triple starts at c.
    const Case cases[] = {
        {"pairs", false, false, {a, b, c}, "", {"pa", "ab", "bc", "cn"}},
        {"pairs, a success examines the pair again", false, false, {a, b, c}, "bc",
         {"pa", "ab", "bc", "bc", "cn"}},
        {"pairs stepping back", false, true, {a, b, c}, "bc", {"pa", "ab", "bc", "ab", "bc", "cn"}},
        {"triples", true, false, {a, b, c}, "", {"pab", "abc", "bcn"}},
        {"triples, a success examines the triple again", true, false, {a, b, c}, "abc",
         {"pab", "abc", "abc", "bcn"}},
        {"a lone segment's triple", true, false, {single}, "", {"psn"}},
        {"the last triple, with no line after the chain, is skipped", true, false, {a, b, c, n},
         "", {"pab", "abc", "bcn"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GlossWalkingPhase walk;
        walk.names = {{p, 'p'}, {a, 'a'}, {b, 'b'}, {c, 'c'}, {n, 'n'},
                      {single, 's'}, {singleBefore, 'p'}, {singleAfter, 'n'}};
        walk.triples = k.triples;
        walk.stepBack = k.stepBack;
        walk.succeedOn = k.succeedOn;
        // The walk takes a chain it may change, and the cases are const, so it gets a copy.
        GlossingChain chain = k.chain;
        walk.Run(&engine, &config, &design, chain);
        EXPECT_EQ(walk.seen, k.seen);
    }
}

}  // namespace
