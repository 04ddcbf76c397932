// The statistics page.
#include "Pcb/options/DesignStatistics.h"

#include <algorithm>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/ACursor.h"
#include "gen/Assert.h"

namespace {

void CountHole(const PadVia& pad, DesignStatistics::Counts& counts) {
    ++(pad.GetStylePlated() != 0 ? counts.platedHoles : counts.unplatedHoles);
}

void AddWidth(const DrawObj& obj, std::set<int32_t>& widths) {
    int32_t width = 0;
    if (obj.GetKind() == ObjKind::kLine) {
        if (const auto* line = dynamic_cast<const Line*>(&obj)) {
            width = line->GetWidth();
        }
    } else if (obj.GetKind() == ObjKind::kArc) {
        if (const auto* arc = dynamic_cast<const MorvelArc*>(&obj)) {
            width = arc->GetWidth();
        }
    }
    if (width > 0) {
        widths.insert(width);
    }
}

void CountPattern(const Pattern& pattern, DesignStatistics::Counts& counts) {
    ++counts.components;
    for (const PadVia* pad : pattern.Pads()) {
        if (pad == nullptr) {
            continue;
        }
        ++counts.pads;
        if (pad->GetHoleDiameter() > 0) {
            CountHole(*pad, counts);
        }
    }
    const PatternGraphics* graphics = pattern.GetCurrentGraphics();
    if (graphics == nullptr) {
        return;
    }
    for (const DrawObj* item : graphics->Items()) {
        if (item == nullptr) {
            continue;
        }
        if (item->GetKind() == ObjKind::kVia) {
            ++counts.vias;
            if (const auto* via = dynamic_cast<const PadVia*>(item)) {
                CountHole(*via, counts);
            }
        }
        AddWidth(*item, counts.widths);
    }
}

const AppRect& FreshExtent(Locator& index) {
    if (index.IsExtentStale()) {
        index.RecomputeExtent();
    }
    return index.GetExtent();
}

std::string SizeText(int32_t width, int32_t height) {
    return UnitsToCString(width, ConfiguredDisplayUnit(), true) + " x " +
           UnitsToCString(height, ConfiguredDisplayUnit(), true);
}

}  // namespace

DesignStatistics::Counts DesignStatistics::Count(PcbDesign& design) {
    Counts counts;
    PcbLayerMgr* layers = design.GetPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return counts;
    }
    const PcbLayer* multi = layers->GetPcbLayer(PcbLayerMgr::kMultiLayer);
    if (multi == nullptr || multi->GetLocator() == nullptr) {
        ZASSERT_FAILED();
    } else {
        LocIter walk(multi->GetLocator());
        for (DrawObj* obj = walk.StartAll(); obj != nullptr; obj = walk.Next()) {
            switch (obj->GetKind()) {
                case ObjKind::kPattern:
                    if (const auto* pattern = dynamic_cast<const Pattern*>(obj)) {
                        CountPattern(*pattern, counts);
                    }
                    break;
                case ObjKind::kPad:
                    if (const auto* pad = dynamic_cast<const PadVia*>(obj)) {
                        ++counts.pads;
                        if (pad->GetHoleDiameter() > 0) {
                            CountHole(*pad, counts);
                        }
                    }
                    break;
                case ObjKind::kVia:
                    if (const auto* via = dynamic_cast<const PadVia*>(obj)) {
                        ++counts.vias;
                        CountHole(*via, counts);
                    }
                    break;
                default:
                    break;
            }
        }
    }
    const PcbLayer* board = layers->GetPcbLayer(PcbLayerMgr::kBoard);
    if (board != nullptr && board->GetLocator() != nullptr) {
        counts.hasBoard = true;
        counts.board = FreshExtent(*board->GetLocator());
    }
    const AppRect& workspace = layers->GetWorkspace();
    // The extent starts inside out: its minimum at the work area's far corner.
    AppRect extent;
    extent.left = workspace.right;
    extent.bottom = workspace.top;
    extent.right = 0;
    extent.top = 0;
    for (int32_t number = 0; number < PcbLayerMgr::kMaxLayers; ++number) {
        const PcbLayer* layer = layers->GetPcbLayer(number);
        Locator* index = layer != nullptr ? layer->GetLocator() : nullptr;
        if (index == nullptr) {
            continue;
        }
        const AppRect& own = FreshExtent(*index);
        if (own.left != own.right || own.bottom != own.top) {
            extent.left = std::min(extent.left, own.left);
            extent.bottom = std::min(extent.bottom, own.bottom);
            extent.right = std::max(extent.right, own.right);
            extent.top = std::max(extent.top, own.top);
        }
        if (number == PcbLayerMgr::kMultiLayer) {
            continue;
        }
        static const int32_t kWidthKinds[] = {ObjKind::kLine, ObjKind::kArc, 0};
        LocIter walk(index);
        for (DrawObj* obj = walk.StartAll(kWidthKinds); obj != nullptr; obj = walk.Next()) {
            AddWidth(*obj, counts.widths);
        }
        if (index->GetObjectCount() > 0) {
            const int32_t type = layer->GetType();
            if (type >= 0 && type <= 2) {
                ++counts.layersByType[type];
            } else {
                ZASSERT_FAILED();
            }
        }
    }
    counts.extent = extent;
    counts.nets = design.netMgr != nullptr ? design.netMgr->GetCount() : 0;
    return counts;
}

bool DesignStatistics::OnInitPage() {
    PcbDesign* design = CurrentPcbDesign();
    if (design == nullptr) {
        return true;
    }
    BeginWaitCursor();
    const Counts counts = Count(*design);
    SetItemInt(kComponents, counts.components, true);
    SetItemInt(kPads, counts.pads, true);
    SetItemInt(kVias, counts.vias, true);
    SetItemInt(kPlatedHoles, counts.platedHoles, true);
    SetItemInt(kUnplatedHoles, counts.unplatedHoles, true);
    if (counts.hasBoard) {
        SetItemText(kBoardSize, SizeText(counts.board.right - counts.board.left,
                                         counts.board.top - counts.board.bottom)
                                    .c_str());
    }
    SetItemRedraw(kWidths, false);
    ListReset(kWidths);
    for (int32_t width : counts.widths) {
        ListAddString(kWidths, UnitsToCString(width, ConfiguredDisplayUnit(), true).c_str(), nullptr);
    }
    SetItemRedraw(kWidths, true);
    SetItemInt(kSignalLayers, counts.layersByType[PcbLayer::kSignal], true);
    SetItemInt(kPlaneLayers, counts.layersByType[PcbLayer::kPlane], true);
    SetItemInt(kNonSignalLayers, counts.layersByType[PcbLayer::kNonSignal], true);
    const int64_t width = static_cast<int64_t>(counts.extent.right) - counts.extent.left;
    const int64_t height = static_cast<int64_t>(counts.extent.top) - counts.extent.bottom;
    SetItemText(kDesignSize, SizeText(width > 0 ? static_cast<int32_t>(width) : 0,
                                      height > 0 ? static_cast<int32_t>(height) : 0)
                                 .c_str());
    SetItemInt(kNets, counts.nets, true);
    EndWaitCursor();
    return true;
}
