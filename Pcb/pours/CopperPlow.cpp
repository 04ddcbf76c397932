// The plow's construction from its pour, its outline from an island, and its progress.
#define ZASSERT_SOURCE "Pcb/CuPlow"
#include "Pcb/pours/CopperPlow.h"

#include <iterator>
#include <vector>

#include "Pcb/pours/CopperPourIsland.h"
#include "Pcb/pours/PourProgress.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Steps 2 to 8 of a plow's run.
constexpr uint32_t kStepMessages[] = {2843, 2844, 2840, 2841, 2845, 2846, 2842};
constexpr size_t kFormatLength = 100;

}  // namespace

CopperPlow::CopperPlow(const CopperPour& source)
    : CopperPour(source.GetPourType(), source.GetLineWidth(), source.GetLineSpacing(),
                 source.GetBackoff(), source.GetThermalType(), source.GetThermalWidth(),
                 source.GetThermalSpokes(), source.GetSmoothness()) {
    SetLayer(source.GetLayer());
    SetNetIndex(source.GetNetIndex());
    SetIslandRemovalType(source.GetIslandRemovalType());
    SetIslandRemovalArea(source.GetIslandRemovalArea());
    SetBackoffFromRules(source.GetBackoffFromRules());
    // The constructor gave the via thermals the pad thermals' values, so the source's own via
    // settings have to be set after it.
    SetViaThermals(source.GetViaThermalType(), source.GetViaThermalWidth(),
                   source.GetViaThermalSpokes());
}

CopperPlow::~CopperPlow() = default;

// Fewer than three vertices enclose no area, so such an island is refused, and so is a second call
// once the plow has an outline.
bool CopperPlow::SetOutlineFromIsland(const CopperPourIsland* island) {
    if (island == nullptr || island->GetOutlinePolygon().GetCount() < 3 ||
        GetPolygonRef().GetCount() != 0) {
        ZASSERT_FAILED();
        return false;
    }
    if (!SetPolygon(island->GetOutlinePolygon(), false)) {
        return false;
    }
    UpdateBounds();
    return true;
}

// A prompt that cannot be opened does not stop the fill: the result is true either way, and with
// no formats loaded ReportProgress returns at once.
bool CopperPlow::BeginProgress(bool a, bool) {
    if (!GetPourProgress().Begin(false, kPromptMessage, a ? 1 : 2)) {
        return true;
    }
    open = true;
    formats.clear();
    for (const uint32_t id : kStepMessages) {
        formats.push_back(LoadResString(id).substr(0, kFormatLength));
    }
    return true;
}

bool CopperPlow::ReportProgress(int32_t step, int32_t value1, int32_t value2) {
    // Step 2 takes formats[0] and step 8 takes formats[6]; a step outside that range, such as 9,
    // shows nothing and lets the run go on.
    if (step < 2 || step > 8 || formats.size() != std::size(kStepMessages)) {
        return true;
    }
    const std::string text =
        FormatProgress(formats[static_cast<size_t>(step - 2)], value1, value2);
    // A false from Show counts as a cancel, and the status tells it apart from other failures.
    if (!GetPourProgress().Show(text)) {
        SetFillStatus(kFillCancelled);
        return false;
    }
    return true;
}

void CopperPlow::EndProgress() {
    formats.clear();
    // The flag pairs End with a Begin that succeeded, so a repeated call does nothing more.
    if (open) {
        GetPourProgress().End();
        open = false;
    }
}
