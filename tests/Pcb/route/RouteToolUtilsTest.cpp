// The route edit primitives on a small board: connected adds, replacements and end moves with
// their undo records, batches rolled back, the queries, and a route of more steps than the
// history keeps.
#include "Pcb/route/RouteToolUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Pcb/objects/PcbFrmTo.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/nets/NetConnectivityGraph.h"
#include "cmn/nets/UndoMgr.h"
#include "tests/Pcb/fixtures/BuiltBoard.h"

namespace {

// What the board holds of one net: its members, their links and the objects on each layer.
struct NetState {
    std::set<DrawObj*> members;
    std::set<std::pair<DrawObj*, DrawObj*>> links;
    std::vector<int32_t> filed;
    // Compares addresses, link pairs and counts, so equal states mean the very same objects and
    // not copies. Coordinates are not part of it; a test that moves something checks those itself.
    bool operator==(const NetState&) const = default;
};

class RouteEditTest : public builtboard::BuiltBoard {
protected:
    RouteEditTest() : net(AddNet("A")) {
        padStyle = AddStyle(ObjKind::kPadStyle, "P60", PadShape::kEllipse, 60, 60, 30);
        viaStyle = AddStyle(ObjKind::kViaStyle, "V30", PadShape::kEllipse, 30, 30, 15);
        pad = Pad(0, 0);
    }

    PadVia* Pad(double x, double y) {
        auto* p = new PadVia(ObjKind::kPad, static_cast<uint16_t>(padStyle->GetIndex()), builtboard::P(x, y), 1);
        Add(p);
        // The pad goes on the board without a net and joins through AddNode, whereas vias, traces
        // and connection lines have their net index set before they are added.
        EXPECT_TRUE(net.AddNode(p));
        return p;
    }
    PadVia* Via(double x, double y) {
        auto* v = new PadVia(ObjKind::kVia, static_cast<uint16_t>(viaStyle->GetIndex()), builtboard::P(x, y), 0);
        // Set before the add: the tests expect links to touching members right after placing an
        // object, without linking anything themselves.
        v->SetNetIndex(net.GetIndex());
        return Add(v);
    }
    // Not on the board.
    Line* Trace(double x1, double y1, double x2, double y2) {
        // Owned by nobody yet: the caller must hand it to the board or to one of the edit
        // primitives.
        Line* line = Line::LineFromPoints(builtboard::P(x1, y1), builtboard::P(x2, y2), builtboard::Mil(10), Line::kPenContinuous);
        line->SetLayer(PcbLayerMgr::kTop);
        line->SetNetIndex(net.GetIndex());
        line->UpdateBounds();
        return line;
    }
    Line* Placed(double x1, double y1, double x2, double y2) { return Add(Trace(x1, y1, x2, y2)); }
    PcbFromTo* Connection(double x1, double y1, double x2, double y2) {
        auto* line = new PcbFromTo;
        line->SetPoints(builtboard::P(x1, y1), builtboard::P(x2, y2), PcbFromTo::kWidth);
        line->SetNetIndex(net.GetIndex());
        return Add(line);
    }

    bool Linked(DrawObj* a, DrawObj* b) const { return net.GetGraph()->HasLink(a, b); }
    bool IsMember(DrawObj* obj) {
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            if (m == obj) {
                return true;
            }
        }
        return false;
    }
    NetState State() {
        NetState state;
        for (DrawObj* m = net.GetHead(); m != nullptr; m = m->GetNextInNet()) {
            state.members.insert(m);
            for (int32_t i = 0; i < LinkCount(m); ++i) {
                DrawObj* other = LinkAt(m, i);
                // The walk meets a link from both ends; with the lower address first, (a, b) and
                // (b, a) become one entry.
                state.links.insert(std::minmax(m, other));
            }
        }
        for (const int32_t layer : {0, static_cast<int32_t>(PcbLayerMgr::kTop)}) {
            // The counts catch an object left in a layer's locator after it has left the net,
            // which members and links would not show.
            state.filed.push_back(Layers().GetLayer(layer)->GetLocator()->GetObjectCount());
        }
        return state;
    }
    UndoMgr& Undo() { return Nets().GetUndoMgr(); }

    PcbNet& net;
    PadViaStyle* padStyle = nullptr;
    PadViaStyle* viaStyle = nullptr;
    PadVia* pad = nullptr;
};

TEST_F(RouteEditTest, AConnectedAddUndoneLeavesTheNetAsBeforeAndRedoneJoinsTheSameNeighbour) {
    const NetState before = State();
    Line* line = Trace(0, 0, 1000, 0);
    ASSERT_TRUE(RouteToolUtils::BeginBatch());
    RouteToolUtils::AddConnected(pad, line);
    ASSERT_TRUE(RouteToolUtils::EndBatch());
    EXPECT_TRUE(IsMember(line));
    EXPECT_TRUE(Linked(pad, line));
    EXPECT_FALSE(line->removedInBatch);
    EXPECT_NE(State(), before);

    Undo().Undo();
    EXPECT_EQ(State(), before);
    // The undone line is not deleted: the history keeps it for a redo, marked as removed and
    // without links.
    EXPECT_TRUE(line->removedInBatch);
    EXPECT_EQ(LinkCount(line), 0);

    ASSERT_TRUE(Undo().CanRedo());
    // The undo left the current position just before the group, so + 1 finds it. The record is
    // replayed by itself, not through the manager's redo, so the manager still counts the group as
    // undone.
    UndoMgr::UndoEvent& record = *Undo().GetGroup(Undo().GetCurrent() + 1).records.back();
    record.Redo(Undo());
    EXPECT_TRUE(IsMember(line));
    EXPECT_TRUE(Linked(pad, line));
    EXPECT_FALSE(line->removedInBatch);
    // Off again, so that the redo side may delete it.
    record.Undo(Undo());
    EXPECT_EQ(State(), before);
}

TEST_F(RouteEditTest, ReplacingALineByTwoKeepsThePadOnTheFirstAndTheViaOnTheLast) {
    Line* old = Placed(0, 0, 1000, 0);
    PadVia* via = Via(1000, 0);
    // A connection line on at the via stays: the last new line reaches it.
    PcbFromTo* kept = Connection(1000, 0, 1000, -1000);
    ASSERT_TRUE(Linked(old, pad) && Linked(old, via) && Linked(old, kept));
    const NetState before = State();
    // The first line starts on the pad at (0, 0), the last ends on the via at (1000, 0) and they
    // meet at (500, 500). Links therefore have to follow what each new line touches; copying the
    // old line's links to both would join the first to the via.
    Line* first = Trace(0, 0, 500, 500);
    Line* last = Trace(500, 500, 1000, 0);

    RouteToolUtils::BeginBatch();
    RouteToolUtils::ReplaceObjects({old}, {first, last});
    RouteToolUtils::EndBatch();
    EXPECT_FALSE(IsMember(old));
    EXPECT_TRUE(old->removedInBatch);
    EXPECT_TRUE(Linked(first, pad));
    EXPECT_TRUE(Linked(last, via));
    EXPECT_TRUE(Linked(first, last));
    EXPECT_FALSE(Linked(first, via));
    EXPECT_TRUE(IsMember(kept));
    // The new line carries the stamp of the batch that added it, and the stamp still reads the
    // same once that batch is closed.
    EXPECT_EQ(first->addedInBatch, RouteToolUtils::ChangeStamp());

    Undo().Undo();
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(old->removedInBatch);
    EXPECT_TRUE(first->removedInBatch && last->removedInBatch);
}

// The history owns the replaced line while the replacement stands and deletes it once when it
// forgets the group (the sanitizer sees a leak or a second delete).
TEST_F(RouteEditTest, AStandingReplacementIsForgottenWithTheLineItReplaced) {
    Line* old = Placed(0, 0, 1000, 0);
    Line* replacement = Trace(0, 0, 1000, 0);
    RouteToolUtils::BeginBatch();
    RouteToolUtils::ReplaceObjects({old}, {replacement});
    RouteToolUtils::EndBatch();
    EXPECT_TRUE(Linked(replacement, pad));
    // From here on the old line is gone and its pointer must not be used; the replacement is on
    // the board and stays.
    Undo().Clear();
    EXPECT_TRUE(IsMember(replacement));
}

TEST_F(RouteEditTest, AConnectionLineThatTouchesNoneOfTheNewLinesIsDeletedAndComesBackOnUndo) {
    Line* old = Placed(0, 0, 1000, 0);
    Pad(1000, -1000);
    PcbFromTo* stale = Connection(1000, 0, 1000, -1000);
    ASSERT_TRUE(Linked(old, stale));
    const NetState before = State();

    RouteToolUtils::BeginBatch();
    // The new lines stop at (600, 300), away from (1000, 0) where the connection line met the old
    // one, so it has nothing left to join.
    RouteToolUtils::ReplaceObjects({old}, {Trace(0, 0, 300, 300), Trace(300, 300, 600, 300)});
    RouteToolUtils::EndBatch();
    EXPECT_FALSE(IsMember(stale));
    EXPECT_TRUE(stale->removedInBatch);

    Undo().Undo();
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(Linked(old, stale));
}

TEST_F(RouteEditTest, MovingALineStartRefilesItsLinksAndUndoMovesItBack) {
    Line* line = Placed(0, 0, 1000, 0);
    ASSERT_TRUE(Linked(line, pad));
    const NetState before = State();
    RouteToolUtils::BeginBatch();
    RouteToolUtils::MoveLineStart(line, builtboard::P(200, 0));
    RouteToolUtils::EndBatch();
    EXPECT_EQ(line->StartPoint(), builtboard::P(200, 0));
    EXPECT_FALSE(Linked(line, pad));

    Undo().Undo();
    EXPECT_EQ(line->StartPoint(), builtboard::P(0, 0));
    EXPECT_EQ(State(), before);
    // The record swapped its point: a redo moves the start out again.
    UndoMgr::UndoEvent& record = *Undo().GetGroup(Undo().GetCurrent() + 1).records.back();
    record.Redo(Undo());
    EXPECT_EQ(line->StartPoint(), builtboard::P(200, 0));
    // Puts the line back where the history, which still counts the group as undone, expects it.
    record.Undo(Undo());
}

TEST_F(RouteEditTest, AnAbortedBatchTakesBothAddsBackAndLeavesNoGroup) {
    const NetState before = State();
    RouteToolUtils::BeginBatch();
    EXPECT_TRUE(RouteToolUtils::AddObject(Trace(0, 0, 500, 0)));
    EXPECT_TRUE(RouteToolUtils::AddObject(Trace(500, 0, 500, 500)));
    EXPECT_NE(State(), before);
    RouteToolUtils::AbortBatch();
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Undo().CanUndo());
    // Unlike an undo, an abort leaves nothing to redo.
    EXPECT_FALSE(Undo().CanRedo());
}

// A step that throws: the batch it left open is closed rolled back, and the next edit forms a
// group of its own.
TEST_F(RouteEditTest, AnExceptionInsideAStepClosesItsBatchRolledBack) {
    const NetState before = State();
    try {
        RouteToolUtils::BeginBatch();
        RouteToolUtils::AddConnected(pad, Trace(0, 0, 500, 0));
        throw std::runtime_error("step failed");
    } catch (const std::exception&) {
        // The result is the number of batches closed, so the second call below, with none open,
        // gives 0.
        EXPECT_EQ(RouteToolUtils::AbortOpenBatches(), 1);
    }
    EXPECT_FALSE(Undo().IsGroupOpen());
    EXPECT_EQ(State(), before);
    EXPECT_EQ(RouteToolUtils::AbortOpenBatches(), 0);
    RouteToolUtils::BeginBatch();
    RouteToolUtils::AddObject(Trace(0, 0, 0, 500));
    RouteToolUtils::EndBatch();
    // One and not two: the aborted batch left no group.
    EXPECT_EQ(Undo().GetGroupCount(), 1);
    Undo().Undo();
    EXPECT_EQ(State(), before);
}

TEST_F(RouteEditTest, TheFirstNetAndLayerOfAListSkipZeros) {
    PadVia* via = Via(100, 100);  // layer 0
    Line* line = Placed(0, 0, 100, 0);
    Line* free = AddLine(PcbLayerMgr::kTop, builtboard::P(0, 500), builtboard::P(100, 500));
    struct Case {
        std::vector<DrawObj*> objects;
        int32_t net;
        int32_t layer;
    };
    // Net and layer are looked up separately, each from the first object where it is not 0: for
    // the via followed by the free line, the net comes from the via and the layer from the line.
    // An empty list, or one with zeros only, gives 0.
    const Case cases[] = {
        {{}, 0, 0},
        {{free, free}, 0, PcbLayerMgr::kTop},
        {{via, free}, net.GetIndex(), PcbLayerMgr::kTop},
        {{free, line}, net.GetIndex(), PcbLayerMgr::kTop},
        {{via}, net.GetIndex(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteToolUtils::FirstNet(c.objects), c.net);
        EXPECT_EQ(RouteToolUtils::FirstLayer(c.objects), c.layer);
    }
}

// More steps than the history's ten groups, the first one empty: cancelled, the route is
// undone whole; finished, it is one undo step.
TEST_F(RouteEditTest, ARouteOfTwelveStepsCancelsAndFinishesWhole) {
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "cancelled");
        const NetState before = State();
        // The stamp the next batch will get. The hold is set before that batch opens, so that the
        // ten-group limit drops none of the route's groups.
        const int32_t mark = RouteToolUtils::ChangeStamp() + 1;
        RouteToolUtils::HoldGroupsFrom(mark);
        // The empty batch forms no group: the count below is 12, not 13. Merging or undoing from
        // the mark must still take in the route from its first real step.
        RouteToolUtils::BeginBatch();
        RouteToolUtils::EndBatch();
        DrawObj* end = pad;
        for (int32_t i = 0; i < 12; ++i) {
            Line* step = Trace(100 * i, 0, 100 * (i + 1), 0);
            RouteToolUtils::BeginBatch();
            RouteToolUtils::AddConnected(end, step);
            RouteToolUtils::EndBatch();
            // Each step is joined to the one before it, the first to the pad: i = 0 runs from 0 to
            // 100, i = 11 from 1100 to 1200.
            end = step;
        }
        EXPECT_EQ(Undo().GetGroupCount(), 12);
        if (finish) {
            // Merged while still held: twelve groups are two over the limit, a single one fits
            // once the hold is released.
            RouteToolUtils::MergeGroupsSince(mark);
            EXPECT_EQ(Undo().GetGroupCount(), 1);
            RouteToolUtils::ReleaseHeldGroups();
            Undo().Undo();
        } else {
            // Undone before the release, since all twelve groups must still be there to take the
            // board back to where the route began.
            EXPECT_TRUE(RouteToolUtils::UndoToGroup(mark));
            RouteToolUtils::ReleaseHeldGroups();
        }
        EXPECT_EQ(State(), before);
        EXPECT_FALSE(Undo().CanUndo());
        // Empties the history, undone groups included, so the second pass counts its groups from
        // zero.
        Undo().Clear();
    }
}

}  // namespace
