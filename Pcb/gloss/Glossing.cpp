// The glossing engine: its options, the fixed order of the phases, and the forward and
// backward sweeps over the chains of a route.
#define ZASSERT_SOURCE "Pcb/Glossing"
#include "Pcb/gloss/Glossing.h"

#include <algorithm>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/gloss/GlossingPhase.h"
#include "Pcb/gloss/GlossingPhaseTable.h"
#include "Pcb/gloss/GlossingUtils.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/options/PcbConfigMgr.h"
#include "Pcb/route/RouteToolUtils.h"
#include "cmn/database/DrawObj.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/geometry/Ortho45Utils.h"
#include "cmn/nets/Net.h"
#include "cmn/view/Tool.h"
#include "gen/Assert.h"

namespace {

// The running order of the phases; Ortho Corner only under the route tool in 45-degree mode.
constexpr std::array<int32_t, 6> kPhaseOrder = {
    GlossEngine::kLoop,   GlossEngine::kCollinear,  GlossEngine::kAcute,
    GlossEngine::kTopHat, GlossEngine::kShortTrace, GlossEngine::kOrthoCorner,
};

// Code 4 lies within the range but is no option: it reads as off, and setting it is refused.
bool IsOptionCode(int32_t code) {
    return code >= 0 && code < GlossEngine::kOptionCount && code != 4;
}

}  // namespace

GlossEngine* GlossEngine::Instance() {
    static GlossEngine engine;
    return &engine;
}

GlossEngine::GlossEngine() {
    EnableAll();
}

void GlossEngine::EnableAll() {
    for (int32_t code = 0; code < kOptionCount; ++code) {
        options[code] = IsOptionCode(code) ? 1 : 0;
    }
}

void GlossEngine::DisableAll() {
    options.fill(0);
}

void GlossEngine::SetOption(int32_t code, bool on) {
    if (!IsOptionCode(code)) {
        ZASSERT_FAILED();
        return;
    }
    options[code] = on ? 1 : 0;
}

bool GlossEngine::GetOption(int32_t code) const {
    return IsOptionCode(code) && options[code] != 0;
}

// A phase set through SetPhase hides the built-in one, and setting null brings the built-in one
// back. A code out of range gives null, so callers test the result. The options are not looked at
// here.
GlossingPhase* GlossEngine::GetPhase(int32_t code) const {
    if (code < 0 || code >= kOptionCount) {
        return nullptr;
    }
    return replacedPhases[code] != nullptr ? replacedPhases[code] : GlossingPhaseInstance(code);
}

void GlossEngine::SetPhase(int32_t code, GlossingPhase* phase) {
    if (!IsOptionCode(code)) {
        ZASSERT_FAILED();
        return;
    }
    replacedPhases[code] = phase;
}

// Twice the wider line, but at least minimumLength: widths 8 and 10 give 20 with a minimum of 15,
// and 25 with a minimum of 25.
int32_t GlossEngine::MinSegmentLength(const Line& a, const Line& b) const {
    return std::max({2 * a.GetWidth(), 2 * b.GetWidth(), minimumLength});
}

void GlossEngine::CollectLines(const std::vector<DrawObj*>& routeObjects,
                               std::vector<Line*>& lines) const {
    NetMgr* netMgr = design != nullptr ? design->netMgr : nullptr;
    for (DrawObj* object : routeObjects) {
        if (object == nullptr || object->GetKind() != ObjKind::kLine) {
            continue;
        }
        auto* line = static_cast<Line*>(object);
        if (!IsOctilinear(line->StartPoint(), line->EndPoint()) || line->GetNetIndex() <= 0) {
            continue;
        }
        // A line of a missing net is reported and still glossed.
        ZASSERT(netMgr != nullptr && netMgr->GetByIndex(line->GetNetIndex()) != nullptr);
        lines.push_back(line);
    }
    // The highest batch stamp comes first, and lines of equal stamp keep their order: stamps 3, 7,
    // 3 become 7, 3, 3. Compared as unsigned values, a negative stamp would count as a very large
    // one.
    std::stable_sort(lines.begin(), lines.end(), [](const Line* a, const Line* b) {
        return static_cast<uint32_t>(a->addedInBatch) > static_cast<uint32_t>(b->addedInBatch);
    });
}

bool GlossEngine::OrthoCornerApplies() const {
    Tool* tool = design != nullptr ? design->GetCurrentTool() : nullptr;
    ZASSERT(tool != nullptr);
    return tool != nullptr && tool->GetKind() == kRouteToolKind && config != nullptr &&
           config->routeMode == 1;
}

// The list is built anew for each run, because the options, the current tool and the route mode
// can change between runs.
void GlossEngine::BuildPhaseList() {
    phases.clear();
    for (int32_t code : kPhaseOrder) {
        if (options[code] == 0 || (code == kOrthoCorner && !OrthoCornerApplies())) {
            continue;
        }
        if (GlossingPhase* phase = GetPhase(code)) {
            phases.push_back(phase);
        }
    }
}

bool GlossEngine::RunPhase(GlossingPhase* phase, GlossingChain& chain) {
    if (!phase->Run(this, config, design, chain)) {
        return false;
    }
    // A replacement can leave two pieces along one line, so they are joined before the next phase
    // sees the chain. This happens even when the Collinear option is off, since GetPhase ignores
    // the options. The result is not needed: the chain already counts as changed.
    GlossingPhase* collinear = GetPhase(kCollinear);
    if (!chain.empty() && collinear != nullptr && phase != collinear) {
        collinear->Run(this, config, design, chain);
    }
    return true;
}

// Runs the phases up the list and back down, with the last one run once at the turn: A, B, C gives
// A, B, C, B, A. The result tells whether any phase changed the chain.
bool GlossEngine::GlossChain(GlossingChain& chain) {
    bool changed = false;
    const size_t count = phases.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        if (RunPhase(phases[i], chain)) {
            changed = true;
            if (chain.empty()) {
                return true;
            }
        }
    }
    // The test comes before the decrement, so the unsigned index goes from count - 1 down to 0,
    // and an empty phase list runs nothing.
    for (size_t i = count; i-- > 0 && !chain.empty();) {
        if (RunPhase(phases[i], chain)) {
            changed = true;
        }
    }
    return changed;
}

// The forward passes all run, while the backward ones end after a pass without a change: 2 passes
// mean 3 or 4 sweeps in all. Emptied chains stay in the list, so each chain is tested before use.
void GlossEngine::Sweep(GlossingChainList& chains, int32_t passes) {
    for (int32_t pass = 0; pass < passes; ++pass) {
        for (auto& chain : chains) {
            if (!chain->empty()) {
                GlossChain(*chain);
            }
        }
    }
    for (int32_t pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (size_t i = chains.size(); i-- > 0;) {
            if (!chains[i]->empty() && GlossChain(*chains[i])) {
                changed = true;
            }
        }
        if (!changed) {
            break;
        }
    }
}

// True means that the run came to its end, not that anything changed; level 0 also gives true,
// without touching the route. The arguments are kept in members of the one shared engine, where
// the helpers read them.
bool GlossEngine::Run(const std::vector<DrawObj*>& routeObjects, int32_t runNet,
                      ViolationDetector* runDetector, int32_t runMaxClearance,
                      PcbConfigMgr* runConfig, PcbDesign* runDesign) {
    if (GetLevel() == 0) {
        detector = nullptr;
        return true;
    }
    maxClearance = runMaxClearance;
    ZASSERT(runDetector != nullptr);
    detector = runDetector;
    // Both must be set before the calls below: CollectLines reads design, and BuildPhaseList
    // reaches both through OrthoCornerApplies.
    design = runDesign;
    config = runConfig;
    net = runNet;

    std::vector<Line*> lines;
    CollectLines(routeObjects, lines);
    PcbNetMgr* netMgr = design != nullptr ? design->GetPcbNetMgr() : nullptr;
    startStamp = netMgr != nullptr ? netMgr->GetBatchGeneration() : 0;
    BuildPhaseList();

    GlossingChainList chains;
    GlossingUtils::BuildChains(lines, chains);
    // A named object, so that its scope covers the sweeps and the rollback in the handlers.
    const GlossingUtils::ScopedGlossedChains glossed(chains);
    const int32_t passes = GetLevel() == 2 ? 3 : 2;
    bool result = true;
    try {
        Sweep(chains, passes);
    } catch (GlossException) {
        // A replacement left in the middle keeps its batch open: close it, rolled back, so
        // that later edits do not land in a group that never closes.
        RouteToolUtils::AbortOpenBatches();
        result = false;
    } catch (...) {
        RouteToolUtils::AbortOpenBatches();
        // The rethrow skips the common exit below, so the caller's detector is let go here as
        // well.
        detector = nullptr;
        throw;
    }
    detector = nullptr;
    return result;
}
