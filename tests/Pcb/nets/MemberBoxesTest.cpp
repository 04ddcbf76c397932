// The member box list of a net: which members a box meets, and in what order they come.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "Pcb/nets/MemberBoxes.h"

namespace {

struct Rect {
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

// Stand-ins for members: only their identity is looked at.
DrawObj* Member(size_t i) {
    return reinterpret_cast<DrawObj*>(static_cast<uintptr_t>(64 * (i + 1)));
}

std::vector<DrawObj*> Meeting(const MemberBoxes& boxes, const Rect& q) {
    std::vector<DrawObj*> met;
    boxes.ForEachMeeting(q.left, q.bottom, q.right, q.top,
                         [&](DrawObj* obj) { met.push_back(obj); });
    return met;
}

// Edges included, newest first, members passed by left out.
std::vector<DrawObj*> MeetingByHand(const std::vector<Rect>& rects,
                                    const std::vector<bool>& passedBy, const Rect& q) {
    std::vector<DrawObj*> met;
    for (size_t k = rects.size(); k-- > 0;) {
        const Rect& r = rects[k];
        if (!passedBy[k] && r.left <= q.right && q.left <= r.right && r.bottom <= q.top &&
            q.bottom <= r.top) {
            met.push_back(Member(k));
        }
    }
    return met;
}

TEST(MemberBoxesTest, BoxesMeetAtEdgesAndCornersButNotOneUnitApart) {
    // Nine members, so that the scan has full fours and one left over; each side's case sits
    // at another place in its four.
    const Rect query{0, 0, 10, 10};
    const std::vector<Rect> rects = {
        {10, 10, 20, 20},  // 0: corner to corner
        {11, 0, 20, 10},   // 1: one unit right
        {-10, 0, 0, 10},   // 2: left edge shared
        {0, 11, 10, 20},   // 3: one unit above
        {0, -10, 10, -1},  // 4: one unit below
        {0, 10, 10, 20},   // 5: top edge shared
        {-10, 0, -1, 10},  // 6: one unit left
        {2, 2, 3, 3},      // 7: inside
        {-5, -5, 15, 15},  // 8: around
    };
    MemberBoxes boxes(false);
    for (size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        boxes.Add(Member(i), r.left, r.bottom, r.right, r.top, MemberBoxes::Reach::kByBox);
    }
    EXPECT_EQ(Meeting(boxes, query),
              (std::vector<DrawObj*>{Member(8), Member(7), Member(5), Member(2), Member(0)}));
}

TEST(MemberBoxesTest, ScanAgreesWithTheBoxTestAtEveryLengthAndAtTheCoordinateLimits) {
    std::mt19937 random(86);
    // Small coordinates so that boxes often share edges, and the extremes, where a difference
    // of two coordinates would not fit 32 bits.
    const std::vector<int32_t> values = {INT32_MIN, INT32_MIN + 1, -3,       -2, -1, 0, 1, 2,
                                         3,         INT32_MAX - 1, INT32_MAX};
    auto value = [&] { return values[random() % values.size()]; };
    auto rect = [&] {
        int32_t x0 = value(), x1 = value(), y0 = value(), y1 = value();
        return Rect{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    };
    for (size_t count = 0; count <= 13; ++count) {
        for (int round = 0; round < 40; ++round) {
            std::vector<Rect> rects;
            std::vector<bool> passedBy;
            MemberBoxes boxes(false);
            for (size_t i = 0; i < count; ++i) {
                rects.push_back(rect());
                passedBy.push_back(random() % 5 == 0);
                boxes.Add(Member(i), rects[i].left, rects[i].bottom, rects[i].right, rects[i].top,
                          passedBy[i] ? MemberBoxes::Reach::kPassedBy : MemberBoxes::Reach::kByBox);
            }
            const Rect query = rect();
            ASSERT_EQ(Meeting(boxes, query), MeetingByHand(rects, passedBy, query))
                << count << " members, round " << round;
        }
    }
}

}  // namespace
