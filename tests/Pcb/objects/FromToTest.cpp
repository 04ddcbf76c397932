// From-to connections: records, the symbol of coinciding ends, marking, the text entry, the
// length, merged properties and the exchange read.
#include "Pcb/objects/PcbFrmTo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/objects/LineKeep.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "tests/Pcb/fixtures/AreaFixtures.h"
#include "tests/cmn/fixtures/DisplayFixtures.h"
#include "tests/cmn/fixtures/TextCollector.h"
#include "tests/support/AssertRecorder.h"

namespace {

using boardtest::Mil;

// Puts itself in as the board's hooks for as long as it lives and gives the previous hooks back
// when it is destroyed, so a test that fails half-way leaves no dangling hook behind. It stands in
// for the properties sheet: it notes what it was asked to show and answers at once.
class Sheets : public BoardObjectHooks {
public:
    Sheets() : previous_(SetBoardObjectHooks(this)) {}
    ~Sheets() override { SetBoardObjectHooks(previous_); }
    // Returning true lets EditProperties go on and hand out the merged object. The pointers are
    // kept without ownership, so they are good for comparing addresses and not for use after the
    // test has freed the objects.
    bool RunConnectionSheet(PcbFromTo* prototype, DrawObj* last) override {
        shown = prototype;
        lastShown = last;
        return true;
    }
    PcbFromTo* shown = nullptr;
    DrawObj* lastShown = nullptr;

private:
    BoardObjectHooks* previous_;
};

// Hands out its values one by one.
class Feed : public ExchangeChannel {
public:
    // The writing half and the item brackets refuse, since the tests here use this channel for
    // GetInt alone.
    bool BeginItem(int32_t) override { return false; }
    bool PutInt(int32_t) override { return false; }
    bool PutFlag(uint8_t) override { return false; }
    bool EndItem(void*) override { return false; }
    // An empty queue gives false and leaves the caller's value untouched. That is how a transfer
    // cut short is played.
    bool GetInt(int32_t* value) override {
        if (values.empty()) {
            return false;
        }
        *value = values.front();
        values.pop_front();
        return true;
    }
    std::deque<int32_t> values;
};

// Sets both ends before the bounds are worked out, because the checks on GetBounds and the
// rectangle tests rely on bounds that fit the final ends. Width and layer keep what a new from-to
// starts with.
PcbFromTo Connection(AppPoint a, AppPoint b, int32_t net) {
    PcbFromTo fromTo;
    fromTo.SetStart(a);
    fromTo.SetEnd(b);
    fromTo.SetNetIndex(net);
    fromTo.UpdateBounds();
    return fromTo;
}

using FromToTest = boardtest::AreaTest;

TEST_F(FromToTest, RecordsAndAMissingPenStyle) {
    PcbFromTo fromTo = Connection({1, 2}, {3, 4}, 7);
    PcbFromTo read;
    ASSERT_TRUE(boardtest::ReadBack(boardtest::RecordBytes(fromTo), read));
    EXPECT_TRUE(read.IsEqual(&fromTo));
    // Nothing in this test sets a width, so 8 mil is the width a new from-to starts with.
    EXPECT_EQ(read.GetWidth(), Mil(8));
    EXPECT_EQ(read.GetNetIndex(), 7);

    // Writes the records by hand in the order the read takes them: an empty from-to record, a line
    // record that stops after the width, the two ends, then the common part of a drawing object.
    // The pen style is simply absent.
    const auto noPen = boardtest::Records([](FileObj& s) {
        s.BeginRecord(PcbFromTo::kRecordType);
        s.EndRecord();
        s.BeginRecord(Line::kRecordType);
        s.PutInt32(Mil(8));
        s.EndRecord();
        AppPoint(0, 0).Write(&s);
        AppPoint(5, 5).Write(&s);
        // The qualified call writes the base part alone; a plain Write would go to the from-to's
        // own override and put its records in a second time.
        PcbFromTo base;
        base.DrawObj::Write(&s);
    });
    PcbFromTo plain;
    // Dashed beforehand, so that the continuous pen found afterwards must come from the read. With
    // a fresh object, a read that left the field alone could pass too.
    plain.SetPenStyle(Line::kPenDashed);
    ASSERT_TRUE(boardtest::ReadBack(noPen, plain));
    EXPECT_EQ(plain.GetPenStyle(), Line::kPenContinuous);
    // A line keepout's records are not a from-to's.
    LineKeepout keepout({0, 0}, {1, 1});
    PcbFromTo notOne;
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(keepout), notOne));
    // Nothing is built of ends beyond the largest workspace.
    PcbFromTo far = Connection({0, 0}, {0, 2000000000}, 7);
    // 2000000000 still fits a 32-bit integer, so the value arrives intact and it is the read's
    // range check that refuses it, not an overflow.
    PcbFromTo farRead;
    EXPECT_FALSE(boardtest::ReadBack(boardtest::RecordBytes(far), farRead));
}

TEST_F(FromToTest, CoincidingEndsMakeADiamond) {
    PcbFromTo dot = Connection({Mil(100), Mil(100)}, {Mil(100), Mil(100)}, 7);
    // The bounds reach 47 mil from the point, from 53 to 147, which is one mil more than the 46
    // mil half width of the diamond.
    EXPECT_EQ(dot.GetBounds(), AppRect(AppRect::kCorners, Mil(53), Mil(53), Mil(147), Mil(147)));
    // Inside the 92 mil diamond, not in the corners of the square around it.
    EXPECT_TRUE(dot.ContainsPoint({Mil(100) + Mil(45), Mil(100)}));
    // In a diamond the two distances add up: 30 + 30 = 60 is more than 46 and lies outside,
    // although each alone is less. The point before has 45 + 0 = 45 and lies inside.
    EXPECT_FALSE(dot.ContainsPoint({Mil(100) + Mil(30), Mil(100) + Mil(30)}));
    // This rectangle begins 40 mil to the right of the centre and straddles its height, so the tip
    // at 46 mil reaches into it.
    EXPECT_TRUE(dot.HitTestRect(AppRect(AppRect::kCorners, Mil(140), Mil(95), Mil(150), Mil(105))));
    // Wholly within the bounds, but its nearest corner is 30 + 30 = 60 mil away by the diamond's
    // measure. A test against the bounds alone would wrongly answer true.
    EXPECT_FALSE(
        dot.HitTestRect(AppRect(AppRect::kCorners, Mil(130), Mil(130), Mil(140), Mil(140))));
    // Distinct ends: the line's own.
    PcbFromTo line = Connection({0, 0}, {Mil(100), 0}, 7);
    // Half of the 8 mil width is added on each side of the ends, without the extra mil of the
    // diamond.
    EXPECT_EQ(line.GetBounds(), AppRect(AppRect::kCorners, -Mil(4), -Mil(4), Mil(104), Mil(4)));
    EXPECT_TRUE(line.ContainsPoint({Mil(50), Mil(3)}));
}

TEST_F(FromToTest, MarkingLengthAndTheTextEntry) {
    PcbFromTo fromTo = Connection({0, 0}, {3, -4}, 7);
    // The length is |3| + |-4| = 7, not the straight 5; the negative coordinate shows that the
    // sizes are added and not the signed values.
    EXPECT_EQ(fromTo.ManhattanLength(), 7.0);
    fromTo.SetMarked(true);
    EXPECT_TRUE(fromTo.IsMarked());
    // Setting the mark hides the connection as a side effect, so the two states have to be
    // followed together.
    EXPECT_EQ(fromTo.GetVisibility(), DrawObj::kHidden);
    // Shown by hand while still marked, so the check below proves that clearing the mark does not
    // hide it. It does not tell whether clearing would also show a hidden one.
    fromTo.SetVisibility(DrawObj::kShown);
    fromTo.SetMarked(false);
    EXPECT_FALSE(fromTo.IsMarked());
    EXPECT_EQ(fromTo.GetVisibility(), DrawObj::kShown);
    // A marked one is hidden again after an edit.
    fromTo.SetMarked(true);
    // With the mark still on and the object shown, the hidden state found after the move can come
    // from the edit alone.
    fromTo.SetVisibility(DrawObj::kShown);
    ASSERT_TRUE(fromTo.BeginMove({}, {}, nullptr));
    ASSERT_TRUE(fromTo.EndMove({}, {1, 1}, nullptr));
    EXPECT_EQ(fromTo.GetVisibility(), DrawObj::kHidden);

    // The text entry gives coordinates in the configured unit, so the expected texts hold while
    // this mil setting is in force.
    test::ScopedMilConfig mil;
    PcbFromTo named = Connection({Mil(1), Mil(2)}, {Mil(3), Mil(4)}, 7);
    test::TextCollector out;
    ASSERT_TRUE(named.WriteAscii(&out, nullptr));
    EXPECT_EQ(out.out, "(FROMTO (NETNAMEREF \"GND\")(PT 1.0mil 2.0mil) (PT 3.0mil 4.0mil) )\n");
    // Net index 0 names no net. The entry is still written whole, with an empty net name and a
    // comment prefix, and the call still succeeds.
    PcbFromTo invalid = Connection({Mil(1), Mil(2)}, {Mil(3), Mil(4)}, 0);
    test::TextCollector comment;
    ASSERT_TRUE(invalid.WriteAscii(&comment, nullptr));
    EXPECT_EQ(
        comment.out,
        "; Invalid FromTo (FROMTO (NETNAMEREF \"\")(PT 1.0mil 2.0mil) (PT 3.0mil 4.0mil) )\n");
    test::TextCollector failing;
    // The collector gives out part of the way through the entry, and WriteAscii has to pass that
    // failure on rather than report a finished entry.
    failing.failAfter = 2;
    EXPECT_FALSE(named.WriteAscii(&failing, nullptr));
}

// A connection line keeps its mark, its group and its links side by side in its own room:
// none of them writes over another, and a clone has a room of its own that starts empty.
TEST_F(FromToTest, MarkGroupAndLinksShareTheObjectWithoutOverlap) {
    PcbFromTo fromTo = Connection({0, 0}, {3, -4}, 7);
    PcbFromTo others[4];
    fromTo.SetMarked(true);
    // Taken once and used to the end: the reference must go on naming the same storage while links
    // are added and the mark and group change.
    ConnectivityRef record = fromTo.GetConnectedObjects();
    const auto* begin = reinterpret_cast<const char*>(&fromTo);
    // Compares addresses with the byte range of the object itself, which shows that the list head
    // and the group lie inside it and not in a table elsewhere.
    for (const void* part :
         {static_cast<const void*>(&record.objects), static_cast<const void*>(&record.group)}) {
        const auto* at = static_cast<const char*>(part);
        EXPECT_TRUE(at >= begin && at < begin + sizeof(PcbFromTo));
    }
    for (PcbFromTo& other : others) {
        ASSERT_TRUE(record->objects.Append(&other));
    }
    // All bits of -1 are set, so a group sharing storage with the mark would disturb it here, and
    // clearing the mark two lines on would then spoil the group. Both orders of writing are
    // thereby covered.
    fromTo.SetConnectionGroup(-1);
    EXPECT_TRUE(fromTo.IsMarked());
    fromTo.SetMarked(false);
    EXPECT_EQ(fromTo.GetConnectedObjects()->group, -1);
    ASSERT_EQ(record->objects.GetCount(), 4);
    // The last of the four links is read back after the mark and the group were rewritten, so
    // damage to the list would show.
    void* last = nullptr;
    ASSERT_TRUE(record->objects.GetAt(3, &last));
    EXPECT_EQ(last, &others[3]);

    // Cloned while the original holds four links and group -1, so the empty list and group 0 in
    // the clone cannot be copies of its state.
    std::unique_ptr<DrawObj> clone(fromTo.Clone());
    ASSERT_NE(clone, nullptr);
    ConnectivityRef cloned = clone->GetConnectedObjects();
    EXPECT_NE(&cloned.objects, &record.objects);
    EXPECT_EQ(cloned->objects.GetCount(), 0);
    EXPECT_EQ(cloned->group, 0);
}

TEST_F(FromToTest, PropertiesMergeTheSelection) {
    Sheets sheets;
    PcbFromTo a = Connection({0, 0}, {10, 10}, 7);
    PcbFromTo b = Connection({0, 5}, {10, 10}, 3);
    // The order in the selection matters: the sheet is given the last object, here b.
    boardtest::Selection both{&a, &b};
    std::unique_ptr<DrawObj> merged(a.EditProperties(true, &both.list, 0));
    ASSERT_NE(merged, nullptr);
    auto* m = static_cast<PcbFromTo*>(merged.get());
    EXPECT_EQ(sheets.shown, m);
    EXPECT_EQ(sheets.lastShown, &b);
    // Nets 7 and 3 differ, and the merged net is then 0.
    EXPECT_EQ(m->GetNetIndex(), 0);
    // Points are merged one coordinate at a time: x is 0 in both and stays, y is 0 and 5 and
    // becomes -1. The ends agree and are kept whole.
    EXPECT_EQ(m->StartPoint(), AppPoint(0, -1));
    EXPECT_EQ(m->EndPoint(), AppPoint(10, 10));

    LineKeepout other({0, 0}, {1, 1});
    boardtest::Selection mixed{&a, &other};
    EXPECT_EQ(a.EditProperties(true, &mixed.list, 0), nullptr);
    EXPECT_EQ(a.EditProperties(false, nullptr, 0), nullptr);  // no prototype
}

TEST_F(FromToTest, ReadFromTheExchangeChannel) {
    Feed feed;
    // Read as start x, start y, one value that is skipped, end x, end y, another skipped, and the
    // net number counted from 1, so that 8 becomes net index 7.
    feed.values = {10, 20, 99, 30, 40, 99, 8};
    board.design.exchangeChannel = &feed;
    PcbFromTo fromTo;
    // A layer other than 0 beforehand, so the 0 found below must have been set by the read.
    fromTo.SetLayer(5);
    EXPECT_TRUE(fromTo.ReadExchange());
    EXPECT_EQ(fromTo.StartPoint(), AppPoint(10, 20));
    EXPECT_EQ(fromTo.EndPoint(), AppPoint(30, 40));
    EXPECT_EQ(fromTo.GetNetIndex(), 7);
    EXPECT_EQ(fromTo.GetLayer(), 0);
    // Cut short: false.
    feed.values = {1, 2, 3};
    // Three values cover the start and the skipped one; the read fails when it asks for the
    // fourth.
    EXPECT_FALSE(fromTo.ReadExchange());
    // The feed is local to this test while the board belongs to the fixture and outlives it, so
    // the pointer has to go before the feed does.
    board.design.exchangeChannel = nullptr;
}

// A layer's hit tests and touching walks find its connections where they are now, in list
// order: after they move, and after their ends turn about within the same bounds, which a
// redraw's hit test must see too.
TEST_F(FromToTest, WalksOfALongSideListFollowMovedConnections) {
    const int32_t side = Mil(10000);
    Locator index(AppRect(AppRect::kCorners, 0, 0, side, side), true, Locator::kCellSize,
                  Locator::kCellSize, Locator::kFactor, Locator::kFactor);
    // A fixed seed makes a failure come back on the next run.
    uint32_t seed = 99;
    auto next = [&seed](int32_t n) {
        // The unsigned product wraps round by definition. The lowest eight bits are dropped below
        // because in a generator of this kind they repeat after short periods.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
    };
    std::vector<PcbFromTo*> connections;
    for (int32_t i = 0; i < 600; ++i) {
        auto* c = new PcbFromTo;
        const AppPoint a(next(side), next(side));
        // One in fifty, 12 of the 600, has coinciding ends and is therefore tested as a diamond.
        c->SetPoints(a, i % 50 == 0 ? a : AppPoint(next(side), next(side)), PcbFromTo::kWidth);
        ASSERT_TRUE(index.Insert(c));
        connections.push_back(c);
    }
    // Closed comparison: boxes that share just an edge or a corner count as touching, for example
    // one ending at 10 and one starting at 10.
    const auto touches = [](const AppRect& a, const AppRect& b) {
        return a.left <= b.right && a.right >= b.left && a.bottom <= b.top && a.top >= b.bottom;
    };
    // Compares the iterator with a plain pass over the whole side list. The vectors must be equal,
    // so a wrong order or an object found twice fails as much as a missing one.
    auto check = [&](const char* when) {
        for (int32_t round = 0; round < 40; ++round) {
            const int32_t w = Mil(20) + next(Mil(800));
            int32_t l = next(side - w), b = next(side - w);
            if (round % 4 == 0) {
                // Sharing a corner with a connection's bounds.
                const AppRect& near = connections[static_cast<size_t>(next(600))]->GetBounds();
                // Puts the query's lower left corner on the upper right corner of a connection's
                // bounds, the tightest case of touching. The minimum keeps the query inside the
                // area.
                l = std::min(near.right, side - w);
                b = std::min(near.top, side - w);
            }
            const AppRect query(AppRect::kCorners, l, b, l + w, b + w);
            for (const int32_t mode : {LocIter::kHitTest, LocIter::kTouching}) {
                std::vector<DrawObj*> expected;
                for (DrawObj* c : index.GetSideList()) {
                    // A hit test asks the object for its exact shape, while touching looks at the
                    // bounds alone; the two lists can differ for a slanting line.
                    if (mode == LocIter::kHitTest ? c->HitTestRect(query)
                                                  : touches(c->GetBounds(), query)) {
                        expected.push_back(c);
                    }
                }
                std::vector<DrawObj*> found;
                LocIter it(&index);
                for (DrawObj* o = it.Start(query, nullptr, mode); o != nullptr; o = it.Next()) {
                    found.push_back(o);
                }
                // A failed assertion leaves the lambda and not the test, so the later check still
                // runs.
                ASSERT_EQ(found, expected) << when << " round " << round << " mode " << mode;
            }
        }
    };
    check("placed");
    // Changes 200 of the 600: multiples of six get the other diagonal, the remaining ones new
    // places. None is inserted again, so the locator has to learn of the changes by itself.
    for (size_t i = 0; i < connections.size(); i += 3) {
        PcbFromTo* c = connections[i];
        if (i % 2 == 0) {
            // The other diagonal of the same box.
            const AppPoint a = c->StartPoint(), b = c->EndPoint();
            c->SetStart(AppPoint(a.x, b.y));
            c->SetEnd(AppPoint(b.x, a.y));
            c->UpdateBounds();
        } else {
            c->SetPoints(AppPoint(next(side), next(side)), AppPoint(next(side), next(side)),
                         PcbFromTo::kWidth);
        }
    }
    check("moved");
}

}  // namespace
