// The fine grid beside a sheet's index: its touching queries against the index's own walk, and
// the filing that depends on the walk's order.
#include "Sch/nets/SheetNeighbours.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Sch/objects/Junction.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "tests/Sch/nets/SchNetsFixture.h"

namespace schnets {
namespace {

constexpr int32_t kSheetInch = 2540000;
constexpr int32_t kConnectKinds[] = {ObjKind::kWire, ObjKind::kJunction, ObjKind::kSymbol,
                                     ObjKind::kPort, ObjKind::kBusEntry, 0};

std::vector<DrawObj*> WalkTouching(Locator& index, const AppRect& box, const int32_t* kinds) {
    std::vector<DrawObj*> out;
    LocIter it(&index);
    for (DrawObj* o = it.StartTouching(box, kinds); o != nullptr; o = it.Next()) {
        out.push_back(o);
    }
    return out;
}

// A sheet's worth of wires (short ones in fine cells, long ones in coarse cells, some drawn
// backwards), dots and buses, filed in random order, asked about random boxes.
class NeighbourQueries : public ::testing::Test {
protected:
    NeighbourQueries()
        : index(AppRect(AppRect::kCorners, 0, 0, 40 * kSheetInch, 40 * kSheetInch), true,
                Locator::kCellSize, Locator::kCellSize, Locator::kFactor, Locator::kFactor) {}

    DrawObj* RandomObject() {
        std::uniform_int_distribution<int32_t> at(3 * kSheetInch, 17 * kSheetInch);
        std::uniform_int_distribution<int32_t> length(-2 * kSheetInch, 2 * kSheetInch);
        std::uniform_int_distribution<int32_t> shape(0, 9);
        const AppPoint a(at(random), at(random));
        const int32_t s = shape(random);
        DrawObj* o = nullptr;
        if (s < 2) {
            o = new Junction(a);
        } else {
            // Now and then one across half the sheet, over more cells than the grid files it in.
            const int32_t reach = s < 6                     ? length(random) / 20
                                  : s == 7 && a.x % 16 == 0 ? 22 * kSheetInch
                                                            : length(random);
            const AppPoint b = s % 2 == 0 ? AppPoint(a.x + reach, a.y) : AppPoint(a.x, a.y + reach);
            o = Wire::WireFromPoints(s == 9 ? ObjKind::kBus : ObjKind::kWire, a,
                                     b == a ? AppPoint(a.x + 1, a.y) : b, 0, 0);
        }
        o->UpdateBounds();
        return o;
    }

    // Files through the copy's witness, as the filing does.
    void File(DrawObj* o) {
        const uint64_t before = Locator::ChangeCount();
        ASSERT_TRUE(index.Insert(o));
        neighbours.NoteInserted(&index, o, before);
    }

    AppRect RandomBox() {
        std::uniform_int_distribution<int32_t> at(0, 20 * kSheetInch);
        std::uniform_int_distribution<int32_t> size(0, kSheetInch / 2);
        const int32_t x = at(random);
        const int32_t y = at(random);
        // Some reach past the workspace, which the walk clips.
        return AppRect(AppRect::kCorners, x - size(random), y - size(random), x + size(random),
                       y + size(random));
    }

    // Every query the copy answers equals the walk; returns how many it answered.
    int32_t CompareQueries(int32_t count) {
        static const int32_t kDots[] = {ObjKind::kJunction, 0};
        int32_t answered = 0;
        for (int32_t q = 0; q < count; ++q) {
            const AppRect box = RandomBox();
            for (const int32_t* kinds : {kConnectKinds, kDots}) {
                std::vector<DrawObj*> found;
                if (neighbours.Collect(&index, box, kinds, found)) {
                    ++answered;
                    EXPECT_EQ(found, WalkTouching(index, box, kinds)) << "query " << q;
                }
            }
        }
        return answered;
    }

    std::mt19937 random{75};
    Locator index;
    SheetNeighbours neighbours;
};

TEST_F(NeighbourQueries, AnswerWhatTheWalkFindsInTheWalksOrder) {
    std::vector<DrawObj*> found;
    // Made once on the empty index, then kept by the inserts it witnesses.
    ASSERT_TRUE(neighbours.Collect(&index, RandomBox(), kConnectKinds, found));
    for (int32_t i = 0; i < 3000; ++i) {
        File(RandomObject());
    }
    EXPECT_EQ(CompareQueries(400), 800);
    // A kind it does not hold is left to the walk.
    const int32_t buses[] = {ObjKind::kBus, 0};
    EXPECT_FALSE(neighbours.Collect(&index, RandomBox(), buses, found));
    EXPECT_TRUE(found.empty());
}

TEST_F(NeighbourQueries, ChangesItDidNotSeeAreNeverAnsweredFromTheOldCopy) {
    std::vector<DrawObj*> filed;
    std::vector<DrawObj*> found;
    ASSERT_TRUE(neighbours.Collect(&index, RandomBox(), kConnectKinds, found));
    for (int32_t i = 0; i < 2000; ++i) {
        filed.push_back(RandomObject());
        File(filed.back());
    }
    // Taken out and filed again behind its back: the object goes to the end of its cell.
    for (size_t i = 0; i < filed.size(); i += 7) {
        ASSERT_TRUE(index.Remove(filed[i]));
        ASSERT_TRUE(index.Insert(filed[i]));
    }
    // Another index's change counts too.
    Locator other(AppRect(AppRect::kCorners, 0, 0, kSheetInch, kSheetInch), true,
                  Locator::kCellSize, Locator::kCellSize, Locator::kFactor, Locator::kFactor);
    ASSERT_TRUE(other.Insert(new Junction(AppPoint(kSheetInch / 2, kSheetInch / 2))));
    // Wrong answers fail inside; after enough walks the copy is made again and answers.
    EXPECT_GT(CompareQueries(400), 0);
}

using WalkOrderFiling = NetsTest;

// A pin under the ends of two wires of different nets takes the net of the last one the sheet's
// index walks to; the walk goes from fine cells to coarse ones, so the long wire comes last
// whichever was filed first.
TEST_F(WalkOrderFiling, APinUnderTwoWireEndsTakesTheNetOfTheLastInTheIndexWalk) {
    for (const bool longFirst : {true, false}) {
        SCOPED_TRACE(longFirst ? "long wire filed first" : "short wire filed first");
        const int32_t y = longFirst ? 0 : 3000;
        const AppPoint end = Mil(3000, y);
        Wire* longWire = nullptr;
        Wire* shortWire = nullptr;
        const char* longName = longFirst ? "LONG1" : "LONG2";
        const char* shortName = longFirst ? "SHORT1" : "SHORT2";
        if (longFirst) {
            longWire = NamedWire(longName, Mil(0, y), end);
            shortWire = NamedWire(shortName, Mil(3000, y + 50), end);
        } else {
            shortWire = NamedWire(shortName, Mil(3000, y + 50), end);
            longWire = NamedWire(longName, Mil(0, y), end);
        }
        ASSERT_NE(longWire, nullptr);
        ASSERT_NE(shortWire, nullptr);
        const FTree& tree = SchNetMgr::SheetIndex(1)->GetTree();
        ASSERT_GT(tree.FindCell(longWire->GetBounds()).xLevel,
                  tree.FindCell(shortWire->GetBounds()).xLevel);
        Symbol* r = b.Resistor(longFirst ? "R1" : "R2", end);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(NameOf(r->Pins()[0]->GetNetIndex()), longName);
    }
}

}  // namespace
}  // namespace schnets
