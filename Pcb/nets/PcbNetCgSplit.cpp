// Traces cut where an added trace crosses them, and chains of connection lines through empty
// points laid anew between their anchors on copper.
#include <deque>
#include <memory>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNet.h"
#include "Pcb/nets/PcbNetCg.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/PcbLib3.h"
#include "cmn/database/Design.h"
#include "cmn/database/LocIter.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/nets/MinSpanTree.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// One setting for the whole process, not one per design. ShouldSplitCrossingTraces falls back on
// it whenever the current tool doesn't settle the question.
bool gSplitCrossingTraces = true;

// Pieces shorter than a tenth of a mil are not worth a trace of their own.
constexpr double kShortestPiece = 254.0;

// Both halves must reach the limit, so a 10000-unit trace met 200 units from its end stays whole,
// since 9800 passes but 200 does not. This also keeps a piece from being cut again at the point
// where it was just made, as one half would then have no length.
bool LongEnough(const std::unique_ptr<Line>& a, const std::unique_ptr<Line>& b) {
    return a->Length() >= kShortestPiece && b->Length() >= kShortestPiece;
}

// The pads, vias and traces on the trace's layer within its bounds that are not new pieces.
std::vector<DrawObj*> GatherCrossingCandidates(DrawObj* trace, PcbLayer& layer) {
    // The list borrows its pointers; the objects stay with the board. The trace itself may be
    // among them and is passed over by SplitTraceOnce.
    std::vector<DrawObj*> out;
    const AppRect box = trace->GetBounds();
    static const int32_t kTraces[] = {ObjKind::kLine, 0};
    static const int32_t kPadsAndVias[] = {ObjKind::kPad, ObjKind::kVia, 0};
    {
        LocIter iter(layer.GetLocator());
        for (DrawObj* obj = iter.StartTouching(box, kTraces); obj != nullptr; obj = iter.Next()) {
            // The mark is put on objects that SplitTraceOnce has just brought into the net.
            // Without this test the pieces of a split trace would meet them again as fresh
            // candidates.
            if (!obj->GetMark(NetConnectivityGraph::kNewPiece)) {
                out.push_back(obj);
            }
        }
    }
    // Pads and vias are filed on layer 0; those with copper on the trace's layer count.
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* multi = layers != nullptr ? layers->GetPcbLayer(0) : nullptr;
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        return out;
    }
    LocIter iter(multi->GetLocator());
    for (DrawObj* obj = iter.StartTouching(box, kPadsAndVias); obj != nullptr; obj = iter.Next()) {
        if (!obj->GetMark(NetConnectivityGraph::kNewPiece) &&
            static_cast<PadVia*>(obj)->HasShapeOnLayer(layer.GetNumber())) {
            out.push_back(obj);
        }
    }
    return out;
}

}  // namespace

void PcbNetConnectivityGraph::SetSplitCrossingTraces(bool on) {
    gSplitCrossingTraces = on;
}

bool PcbNetConnectivityGraph::IsSplitCrossingTraces() {
    return gSplitCrossingTraces;
}

// In tool state 1 the sub-state decides: 3 and 4 use the tool's own flag, 0 falls through to the
// global setting, and the others refuse. So state 1 with step 2 gives false even while the setting
// is on, but state 2 with step 2 gives the setting.
bool PcbNetConnectivityGraph::ShouldSplitCrossingTraces() {
    const Tool* tool = CurrentDesign != nullptr ? CurrentDesign->GetCurrentTool() : nullptr;
    if (tool != nullptr && tool->GetState() == 1) {
        const int32_t step = tool->GetSubState();
        if (step == 3 || step == 4) {
            return tool->GetSplitFlag() == 1;
        }
        if (step != 0) {
            return false;
        }
    }
    return gSplitCrossingTraces;
}

// Brings touching copper without a net into the trace's net, cuts crossed traces, and stops at the
// first cut of the trace itself. True means that last cut took place: the trace is then unplaced
// and pieces holds its halves, null where placing failed. changed is only ever raised, and can be
// raised although the result is false, when another object was altered and the trace stayed whole.
bool PcbNetConnectivityGraph::SplitTraceOnce(DrawObj* trace, std::vector<DrawObj*>& newPieces,
                                             bool& changed, DrawObj* pieces[2]) {
    const int32_t netIndex = trace->GetNetIndex();
    if (trace->GetKind() != ObjKind::kLine || netIndex == 0 || trace->GetLayer() < 1) {
        return false;
    }
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    PcbLayer* layer = layers != nullptr ? layers->GetPcbLayer(trace->GetLayer()) : nullptr;
    if (layer == nullptr || !(layer->IsSignal() || layer->IsPlane())) {
        return false;
    }
    if (layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    PcbNetMgr* mgr = BoardNet()->GetPcbOwner();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The objects are gathered first: the spatial index refuses changes while it is walked.
    for (DrawObj* other : GatherCrossingCandidates(trace, *layer)) {
        const int32_t otherNet = other->GetNetIndex();
        // Takes in traces and vias without a net as well as pads; only a pad owned by a pattern is
        // left out. For a trace of net 7, objects of net 7 and these pass, while one of net 3 is
        // skipped before the contact test.
        const bool freePad = otherNet == 0 && !(other->GetKind() == ObjKind::kPad &&
                                                static_cast<PadVia*>(other)->ownerPattern != nullptr);
        if (other == trace || (otherNet != netIndex && !freePad)) {
            continue;
        }
        AppPoint at;
        if (!ContactPoint(trace, other, at)) {
            continue;
        }
        // The one contact point serves both cuts, the other object's here and the trace's further
        // down, so all the pieces end at the same spot.
        std::unique_ptr<Line> first;
        std::unique_ptr<Line> second;
        if (SplitLineAt(other, at, first, second) && LongEnough(first, second)) {
            DrawObj* ref = other;
            for (Line* piece : {first.get(), second.get()}) {
                // For an object already in the net this is the number it had; for one with net 0
                // it is what joins the pieces to the net.
                piece->SetNetIndex(netIndex);
                piece->SetSelected(other->IsSelected());
                if (otherNet == 0) {
                    piece->SetMark(kNewPiece, true);
                }
            }
            // The old line goes before its pieces arrive, so they never lie placed on top of it.
            ZASSERT(mgr->UnplaceAndHide(ref));
            for (std::unique_ptr<Line>* piece : {&first, &second}) {
                // The unique_ptr gives the piece up before placing. A piece that was placed
                // belongs to the board from then on, and one that was refused must be deleted
                // here.
                Line* raw = piece->release();
                if (!mgr->PlaceObject(raw, 1, 1)) {
                    ZASSERT_FAILED();
                    delete raw;
                } else if (otherNet == 0) {
                    newPieces.push_back(raw);
                }
            }
            changed = true;
        } else if (otherNet == 0) {
            // An object without a net that can't be cut usefully is replaced by a clone carrying
            // the net, and the original is unplaced with its net number untouched. One already in
            // the net needs nothing here.
            DrawObj* copy = other->Clone();
            if (copy == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            copy->SetNetIndex(netIndex);
            copy->SetSelected(other->IsSelected());
            copy->SetMark(kNewPiece, true);
            DrawObj* ref = other;
            ZASSERT(mgr->UnplaceAndHide(ref));
            if (!mgr->PlaceObject(copy, 1, 1)) {
                ZASSERT_FAILED();
                delete copy;
            } else {
                newPieces.push_back(copy);
            }
            changed = true;
        }
        // LongEnough reads through both pointers, so it may be asked only after SplitLineAt has
        // succeeded.
        if (!SplitLineAt(trace, at, first, second) || !LongEnough(first, second)) {
            continue;
        }
        const bool selected = trace->IsSelected();
        DrawObj* ref = trace;
        ZASSERT(mgr->UnplaceAndHide(ref));
        int32_t placed = 0;
        for (std::unique_ptr<Line>* piece : {&first, &second}) {
            Line* raw = piece->release();
            raw->SetSelected(selected);
            if (!mgr->PlaceObject(raw, 1, 1)) {
                ZASSERT_FAILED();
                delete raw;
                pieces[placed] = nullptr;
            } else {
                pieces[placed] = raw;
            }
            // Counts slots tried, not successes: if the first half can't be placed, slot 0 is null
            // and the second half still goes to slot 1.
            ++placed;
        }
        changed = true;
        // The remaining candidates are dropped because they were gathered for a trace that is no
        // longer placed. Each half gathers its own on its turn.
        return true;
    }
    return false;
}

// Returns whether anything on the board changed. newPieces is added to without being cleared, and
// its objects still carry kNewPiece on return. The trace passed in may be unplaced by then.
bool PcbNetConnectivityGraph::SplitCrossingTraces(DrawObj* trace, std::vector<DrawObj*>& newPieces) {
    LinkDeferred();
    if (trace == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool changed = false;
    // Each piece of a split trace is split in turn, the first one (with its own pieces) before
    // the second: a stack instead of recursion, since a long trace may cross thousands.
    std::vector<DrawObj*> work{trace};
    while (!work.empty()) {
        DrawObj* current = work.back();
        work.pop_back();
        DrawObj* pieces[2] = {nullptr, nullptr};
        if (!SplitTraceOnce(current, newPieces, changed, pieces)) {
            continue;
        }
        // Pushed in reverse, since the back of the stack is taken first.
        for (DrawObj* piece : {pieces[1], pieces[0]}) {
            if (piece != nullptr) {
                work.push_back(piece);
            }
        }
    }
    return changed;
}

// Walks breadth first over linked connection lines, removes them all, and joins the anchors found
// by a spanning tree. Three lines from pad A through two empty points to pad B give anchors A and
// B, so the tree has a single edge. The line must not be null, and no kVisited mark may be left
// over from before. False means the chain had fewer than two lines or there was no manager, and
// nothing was removed.
bool PcbNetConnectivityGraph::RebuildConnectionChain(DrawObj* line) {
    std::vector<DrawObj*> chain;
    // Remembers each object that gets the mark, so the marks can all be cleared before the first
    // return.
    std::vector<DrawObj*> marked{line};
    std::vector<AppPoint> anchors;
    std::deque<DrawObj*> queue{line};
    // Lines are marked when queued rather than when taken, so one reachable by two ways enters the
    // queue once.
    line->SetMark(kVisited, true);
    while (!queue.empty()) {
        DrawObj* current = queue.front();
        queue.pop_front();
        chain.push_back(current);
        AppPoint s;
        AppPoint e;
        GetTraceEnds(current, s, e);
        const int32_t links = LinkCount(current);
        bool anchored = false;
        AppPoint anchor;
        for (int32_t i = 0; i < links && !anchored; ++i) {
            DrawObj* other = LinkAt(current, i);
            if (other != nullptr && other->GetKind() != ObjKind::kFromTo) {
                // Layer 0 asks about the point on any layer. If the start isn't on the copper, the
                // end is taken without a test, since the link already says that they meet.
                anchor = PcbNet::HasConnectionPointAt(other, s, 0) ? s : e;
                anchors.push_back(anchor);
                anchored = true;
            }
        }
        for (int32_t i = 0; i < links; ++i) {
            DrawObj* other = LinkAt(current, i);
            if (other == nullptr || other->GetKind() != ObjKind::kFromTo || other->GetMark(kVisited)) {
                continue;
            }
            // A line that leaves the anchor belongs to the copper there, not to this chain;
            // only a duplicate of the current line goes with it.
            if (anchored && PcbNet::HasConnectionPointAt(other, anchor, 0)) {
                // The duplicate goes straight into the chain and not into the queue, so its anchor
                // isn't recorded a second time.
                if (other->IsEqual(current)) {
                    other->SetMark(kVisited, true);
                    marked.push_back(other);
                    chain.push_back(other);
                }
                continue;
            }
            other->SetMark(kVisited, true);
            marked.push_back(other);
            queue.push_back(other);
        }
    }
    for (DrawObj* obj : marked) {
        obj->SetMark(kVisited, false);
    }
    if (chain.size() < 2) {
        return false;
    }
    PcbNetMgr* mgr = BoardNet()->GetPcbOwner();
    if (mgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Removal waits until the walk is over, because the walk reads the links between these very
    // lines.
    for (DrawObj* obj : chain) {
        DrawObj* ref = obj;
        ZASSERT(mgr->UnplaceAndHide(ref));
    }
    // With fewer than two anchors there is nothing to join, and the removed lines get no
    // replacement.
    if (anchors.size() > 1) {
        MinSpanTree tree(net);
        tree.Reserve(static_cast<int64_t>(anchors.size()));
        for (size_t i = 0; i < anchors.size(); ++i) {
            // Points are numbered from 1, so three anchors get 1, 2 and 3.
            tree.AddPoint(anchors[i], static_cast<int32_t>(i) + 1);
        }
        ZASSERT(tree.Compute(0, static_cast<int32_t>(anchors.size()), true, nullptr));
    }
    return true;
}
