/*
 * Stores a net's member boxes in joining order and indexes their connection points in a hash
 * table, so that members near a point are looked up instead of scanned for. The position Add gives
 * a member is its number in the boxes, the objects, the point entries and the by-box list. Members
 * at one point form a chain from the newest entry to older ones. Candidates joins those chains
 * with the by-box members in found_, a scratch list shared by lookups, so a visit must not start
 * another point lookup on the same object.
 */
#include "Pcb/nets/MemberBoxes.h"

#include <algorithm>

namespace {

size_t HashPoint(const AppPoint& p, size_t mask) {
    // The casts to unsigned keep a negative y from spreading its sign bits over x's half of the
    // key.
    const uint64_t key = (uint64_t{static_cast<uint32_t>(p.x)} << 32) | static_cast<uint32_t>(p.y);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

void MemberBoxes::Add(DrawObj* obj, int32_t left, int32_t bottom, int32_t right, int32_t top,
                      Reach reach, const AppPoint* points, int32_t pointCount) {
    const auto member = static_cast<uint32_t>(objs_.size());
    boxes_.push_back({left, bottom, right, top});
    objs_.push_back(reach == Reach::kPassedBy ? nullptr : obj);
    if (!byPoints_) {
        return;
    }
    if (reach == Reach::kByBox) {
        byBox_.push_back(member);
    } else if (reach == Reach::kAtPoints) {
        for (int32_t i = 0; i < pointCount; ++i) {
            // Both ends at one point are one entry.
            if (i == 0 || !(points[i] == points[0])) {
                AddPoint(member, points[i]);
            }
        }
    }
}

size_t MemberBoxes::SlotOf(const AppPoint& point) const {
    const size_t mask = slots_.size() - 1;
    // The search ends only because Grow keeps slots empty, and the mask works only with a power of
    // two; the table must not be empty here.
    for (size_t s = HashPoint(point, mask);; s = (s + 1) & mask) {
        if (slots_[s] == kNone || points_[slots_[s]].point == point) {
            return s;
        }
    }
}

void MemberBoxes::Grow() {
    std::vector<uint32_t> old;
    old.swap(slots_);
    slots_.assign(std::max<size_t>(16, old.size() * 2), kNone);
    for (const uint32_t entry : old) {
        if (entry != kNone) {
            // Only the newest entry is placed again; older ones follow through their links.
            slots_[SlotOf(points_[entry].point)] = entry;
        }
    }
}

void MemberBoxes::AddPoint(uint32_t member, const AppPoint& point) {
    // At most half the slots are taken.
    if (2 * (distinctPoints_ + 1) > slots_.size()) {
        // With 16 slots the ninth distinct point gives 18 > 16 and doubles the table to 32.
        Grow();
    }
    const size_t s = SlotOf(point);
    const auto entry = static_cast<uint32_t>(points_.size());
    points_.push_back({point, member, slots_[s]});
    if (slots_[s] == kNone) {
        ++distinctPoints_;
    }
    slots_[s] = entry;
}

void MemberBoxes::Candidates(const AppPoint* points, int32_t pointCount) const {
    found_.clear();
    if (!slots_.empty()) {
        for (int32_t i = 0; i < pointCount; ++i) {
            if (i > 0 && points[i] == points[0]) {
                continue;
            }
            for (uint32_t e = slots_[SlotOf(points[i])]; e != kNone; e = points_[e].older) {
                found_.push_back(points_[e].member);
            }
        }
    }
    found_.insert(found_.end(), byBox_.begin(), byBox_.end());
    // Newest first; a member at both points, once.
    std::sort(found_.begin(), found_.end(), [](uint32_t a, uint32_t b) { return a > b; });
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
}

void MemberBoxes::Reserve(size_t n) {
    boxes_.reserve(n);
    objs_.reserve(n);
    // Two points a member, the table at most half full: nothing grows on the way to n.
    if (!byPoints_) {
        return;
    }
    points_.reserve(2 * n);
    if (slots_.empty() && n > 0) {
        size_t slots = 16;
        // For n = 10 the loop stops at 64, the first power of two not below 40.
        while (slots < 4 * n) {
            slots *= 2;
        }
        slots_.assign(slots, kNone);
    }
}

void MemberBoxes::Release() {
    std::vector<Box>().swap(boxes_);
    std::vector<DrawObj*>().swap(objs_);
    std::vector<PointEntry>().swap(points_);
    std::vector<uint32_t>().swap(slots_);
    std::vector<uint32_t>().swap(byBox_);
    std::vector<uint32_t>().swap(found_);
    distinctPoints_ = 0;
}
