// The board net manager's rubber-banding: the nets whose members move, and each step of the
// move passed to their rubber-band managers.
#define ZASSERT_SOURCE "Pcb/PcbNtMgr"
#include <algorithm>
#include <memory>

#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/DrawObj.h"
#include "gen/Assert.h"
#include "gen/BitArray.h"

// Passes each step of an interactive move to the nets that take part in it. A net takes part once
// it accepts a member with its moving copy, which sets its bit in movingNets_; the step methods
// then visit the nets whose bits are set. The pairs come first, then the start, then the
// transforms, and last the end or the cancel, which drops the bit set so that later steps reach no
// net.
bool PcbNetMgr::BeginRubberBand(DrawObj* member, DrawObj* copy) {
    if (member == nullptr || copy == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t netIndex = member->GetNetIndex();
    PcbNet* net = GetPcbNet(netIndex);
    // Net index 0 is refused here, and the walk over the moving nets starts at 1 to match.
    if (netIndex == 0 || copy->GetNetIndex() != netIndex || net == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!net->BeginRubberBand(member, copy)) {
        return false;
    }
    if (movingNets_ == nullptr) {
        // Bits are indexed by net number: a count of 12 gives 13 bits, 0 to 12.
        movingNets_ = std::make_unique<BitArray>(GetCount() + 1);
        movingNets_->Allocate();
    }
    if (netIndex >= movingNets_->GetBitCount()) {
        // Covers nets numbered past the set's first size: with 13 bits, net 15 and a count of 14,
        // the set grows to 16 bits.
        movingNets_->Resize(std::max(netIndex, GetCount()) + 1);
    }
    movingNets_->Set(netIndex);
    return true;
}

template <typename Step>
void PcbNetMgr::ForEachMovingNet(Step step) {
    if (movingNets_ == nullptr) {
        return;
    }
    const int32_t bits = movingNets_->GetBitCount();
    for (int32_t i = 1; i < bits; ++i) {
        if (!movingNets_->Test(i)) {
            continue;
        }
        // A marked net that can no longer be found is passed over.
        if (PcbNet* net = GetPcbNet(i); net != nullptr) {
            step(*net);
        }
    }
}

void PcbNetMgr::StartRubberBand() {
    ForEachMovingNet([](PcbNet& net) { net.RubberStart(); });
    // This move by nothing comes after the start of all moving nets and runs the move step once
    // before a real offset arrives.
    ForEachMovingNet([](PcbNet& net) { net.RubberMove(AppPoint{0, 0}); });
}

void PcbNetMgr::MoveRubberBand(const AppPoint& offset) {
    ForEachMovingNet([&](PcbNet& net) { net.RubberMove(offset); });
}

void PcbNetMgr::RotateRubberBand(int32_t angle, const AppPoint& point) {
    ForEachMovingNet([&](PcbNet& net) { net.RubberRotate(angle, point); });
}

void PcbNetMgr::Rotate90RubberBand(const AppPoint& point) {
    ForEachMovingNet([&](PcbNet& net) { net.RubberRotate90(point); });
}

void PcbNetMgr::FlipRubberBand(const AppPoint& point) {
    ForEachMovingNet([&](PcbNet& net) { net.RubberFlip(point); });
}

void PcbNetMgr::EndRubberBand() {
    ForEachMovingNet([](PcbNet& net) { net.RubberAccept(); });
    movingNets_.reset();
}

void PcbNetMgr::CancelRubberBand() {
    ForEachMovingNet([](PcbNet& net) { net.RubberCancel(); });
    movingNets_.reset();
}

void PcbNetMgr::EraseRubberLines(DrawObj*) {
    ForEachMovingNet([](PcbNet& net) { net.HideRubberLines(); });
}

void PcbNetMgr::DrawRubberLines(DrawObj*) {
    ForEachMovingNet([](PcbNet& net) { net.ShowRubberLines(); });
}

void PcbNetMgr::PrepareComponentTurn(Pattern* pattern, int32_t angle, bool flip) {
    if (pattern == nullptr || !pattern->OrientationChangesGraphics(angle, flip)) {
        return;
    }
    PatternGraphics* current = pattern->GetCurrentGraphics();
    PatternGraphics* next = pattern->GetGraphicsForOrientation(angle, flip);
    if (next != nullptr && next != current) {
        OnPatternGraphicsChange(pattern, current, next);
    }
}
