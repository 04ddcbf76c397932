// The boxes of a net's members in the order they joined, packed so that the touch scan reads
// sixteen bytes per member and branches only on a hit. Members that can only touch at their
// connection points (pads, vias, traces, arcs) are also found by those points, so that what a
// new pad or trace touches is looked up instead of scanned for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cmn/geometry/AppPoint.h"

class DrawObj;

class MemberBoxes {
public:
    // How a member is reached: never (it keeps its place in the order), at its points (up to
    // two), or by its box alone.
    enum class Reach : uint8_t { kPassedBy, kAtPoints, kByBox };

    // Without points only ForEachMeeting is asked, and how a member is reached is not kept
    // beyond passing it by.
    explicit MemberBoxes(bool byPoints) : byPoints_(byPoints) {}

    void Add(DrawObj* obj, int32_t left, int32_t bottom, int32_t right, int32_t top, Reach reach,
             const AppPoint* points = nullptr, int32_t pointCount = 0);
    // Room for n members in all.
    void Reserve(size_t n);
    // Empties the list and gives its memory back.
    void Release();
    size_t Size() const { return objs_.size(); }

    // Calls visit(obj) for every member whose box meets the given one (edges included), the
    // newest first.
    template <class Visit>
    void ForEachMeeting(int32_t left, int32_t bottom, int32_t right, int32_t top,
                        Visit&& visit) const {
        size_t k = boxes_.size();
#if defined(__SSE2__)
        // Four boxes a step, from the newest four down; what is left over is the oldest.
        const FourBoxTest test(left, bottom, right, top);
        while (k >= 4) {
            k -= 4;
            for (uint32_t hits = test.Meeting(&boxes_[k]); hits != 0;) {
                const uint32_t i = HighestHit(hits);
                hits &= ~(uint32_t{1} << (4 * i));
                if (objs_[k + i] != nullptr) {
                    visit(objs_[k + i]);
                }
            }
        }
#endif
        while (k-- > 0) {
            if (Meets(k, left, bottom, right, top) && objs_[k] != nullptr) {
                visit(objs_[k]);
            }
        }
    }

    // The same, but only among the members at one of the points and those reached by their
    // box alone: what ForEachMeeting passes, less members at points of their own that are none
    // of these.
    template <class Visit>
    void ForEachMeetingAt(int32_t left, int32_t bottom, int32_t right, int32_t top,
                          const AppPoint* points, int32_t pointCount, Visit&& visit) const {
        Candidates(points, pointCount);
        for (const uint32_t k : found_) {
            if (Meets(k, left, bottom, right, top)) {
                visit(objs_[k]);
            }
        }
    }

private:
    struct Box {
        int32_t left;
        int32_t bottom;
        int32_t right;
        int32_t top;
    };
    static constexpr uint32_t kNone = UINT32_MAX;

#if defined(__SSE2__)
    // Whether a box meets each of four boxes in a row, as Meets tells for one.
    class FourBoxTest {
    public:
        FourBoxTest(int32_t left, int32_t bottom, int32_t right, int32_t top)
            : upper_(_mm_setr_epi32(right, top, INT32_MAX, INT32_MAX)),
              lower_(_mm_setr_epi32(INT32_MIN, INT32_MIN, left, bottom)) {}
        // Bit 4 i is set when the box meets four[i].
        uint32_t Meeting(const Box* four) const {
            const __m128i apart01 = _mm_packs_epi32(Apart(four), Apart(four + 1));
            const __m128i apart23 = _mm_packs_epi32(Apart(four + 2), Apart(four + 3));
            // Four bits a box, one for each side it lies beyond.
            auto beyond =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(apart01, apart23)));
            beyond |= beyond >> 1;
            beyond |= beyond >> 2;
            return ~beyond & 0x1111u;
        }

    private:
        // A lane is all ones where the box lies beyond that side: its left above the right,
        // its bottom above the top, its right below the left, its top below the bottom.
        __m128i Apart(const Box* b) const {
            const __m128i sides = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
            return _mm_or_si128(_mm_cmpgt_epi32(sides, upper_), _mm_cmpgt_epi32(lower_, sides));
        }
        __m128i upper_;
        __m128i lower_;
    };
    // The index in its four of the newest box that a mask of FourBoxTest::Meeting holds.
    static uint32_t HighestHit(uint32_t hits) {
        return static_cast<uint32_t>(31 - __builtin_clz(hits)) / 4;
    }
#endif

    bool Meets(size_t k, int32_t left, int32_t bottom, int32_t right, int32_t top) const {
        const Box& b = boxes_[k];
        // The four sides as one sign test: apart, their outcomes do not predict.
        const int64_t apart = (int64_t{right} - b.left) | (int64_t{b.right} - left) |
                              (int64_t{top} - b.bottom) | (int64_t{b.top} - bottom);
        return apart >= 0;
    }
    void AddPoint(uint32_t member, const AppPoint& point);
    // The slot of the point's chain, or of the empty slot where it would go.
    size_t SlotOf(const AppPoint& point) const;
    void Grow();
    // Fills found_ with the members at the points and those reached by box, newest first,
    // each once.
    void Candidates(const AppPoint* points, int32_t pointCount) const;

    std::vector<Box> boxes_;
    // Null for a member passed by.
    std::vector<DrawObj*> objs_;
    // One entry per point of a member at points: the point, its member, and the entry of the
    // next older member at the same point.
    struct PointEntry {
        AppPoint point;
        uint32_t member;
        uint32_t older;
    };
    std::vector<PointEntry> points_;
    // Open addressing by point: the newest entry of each point, or kNone.
    std::vector<uint32_t> slots_;
    size_t distinctPoints_ = 0;
    // Members reached by their box alone, oldest first.
    std::vector<uint32_t> byBox_;
    mutable std::vector<uint32_t> found_;
    bool byPoints_;
};
