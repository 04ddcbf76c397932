// The board options sheet.
#include "Pcb/options/PcbOptionsSheet.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/options/GeneralOptionsPage.h"
#include "Pcb/options/OptionsViews.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/AMainFrame.h"
#include "cmn/optiondialogs/OptionTexts.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/Tool.h"
#include "cmn/view/ViewMgr.h"
#include "gen/Assert.h"

namespace {

// Edits the board options on copies. OnInitControls fills the copies through LoadFromDesign and
// hands working_ to the page, and Apply later carries them to the design, the configuration and
// the main frame. Apply compares before it writes: the differences between copies and design
// decide on the resize, the redraw, the modified mark and the refiling, so each comparison has to
// come before its assignment. The resize goes ahead of the other writes because it can be refused.
// A sheet dismissed without Apply needs no undo, since only the copies were edited.
constexpr int32_t kMaxPeriod = 120;
constexpr int32_t kMaxCount = 99;
// The online-check bytes whose change marks the board modified.
constexpr size_t kMarkingChecks[] = {2, 3, 5, 6, 7, 8};

std::string Number(int32_t value) {
    return std::to_string(value);
}

std::string Length(int32_t value) {
    return UnitsToCString(value, kUnitApp, true);
}

}  // namespace

PcbOptionsSheet::PcbOptionsSheet(int32_t startPage, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), startPage_(startPage) {}

// The copies are loaded before the page is made, because the page receives working_ and would
// otherwise start from default settings. Without a board, or with a work area that does not match
// it, the sheet gets no page.
bool PcbOptionsSheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    if (!LoadFromDesign()) {
        return false;
    }
    AddPage(GeneralOptionsPage::kTemplateId, std::make_unique<GeneralOptionsPage>(this, working_));
    const bool shown = MorvelPropertySheet::OnInitControls();
    // The sheet has one page: a wish for the third or fourth tab finds none.
    if (startPage_ == 1 || startPage_ == 2) {
        if (SelectTab(startPage_ + 1)) {
            ShowCurrentPage();
        }
    }
    return shown;
}

bool PcbOptionsSheet::LoadFromDesign() {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Top is the larger y here, so the height is top minus bottom. A size that disagrees with the
    // design stops the load before any copy is filled.
    const AppRect& area = layers->GetWorkspace();
    if (area.right - area.left != design->workspaceWidth ||
        area.top - area.bottom != design->workspaceHeight) {
        ZASSERT_FAILED();
        return false;
    }
    planeSwell = design->planeSwell;
    maskSwell = design->solderMaskSwell;
    pasteShrink = design->pasteSwell;
    workWidth = design->workspaceWidth;
    workHeight = design->workspaceHeight;
    optionD_ = design->optionD;
    optionE_ = design->optionE;
    ZASSERT(design->optionsFlag != 0);
    designFlag_ = design->optionsFlag;
    setting7375_ = design->appSetting;
    optionFlagB_ = design->boardOption;
    optionFlagA_ = design->optionFlagA;
    designUnits_ = design->designUnits;
    // Without a main frame the frame values stay at their initial zeros.
    if (TheMainFrame != nullptr) {
        frameAlwaysOff_ = 0;
        frameSwitch_ = TheMainFrame->GetOptionSwitch() ? 1 : 0;
        framePeriod_ = TheMainFrame->GetOptionPeriod();
        frameCount_ = TheMainFrame->GetOptionCount();
    }
    // The copy runs over the whole settings array, and Apply copies all of onlineCheck_ back, so
    // both must keep the same length of nine bytes.
    std::copy(std::begin(design->onlineDrc.settings), std::end(design->onlineDrc.settings),
              onlineCheck_.begin());
    if (PcbConfigMgr* config = GetPcbConfigMgr()) {
        config->CopyTo(working_);
    }
    return true;
}

bool PcbOptionsSheet::Apply() {
    PcbDesign* design = CurrentPcbDesign();
    PcbLayerMgr* layers = design != nullptr ? design->GetPcbLayerMgr() : nullptr;
    PcbConfigMgr* config = GetPcbConfigMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Set on the copy, so that the mark reaches the configuration with CopyTo, once the work area
    // is accepted.
    working_.m_bModified = 1;
    if (workWidth == design->workspaceWidth && workHeight == design->workspaceHeight) {
        // Compared while the configuration still holds the old unit; after CopyTo the two would be
        // equal and the views would not be redrawn.
        if (config != nullptr && working_.m_nDisplayUnits != config->m_nDisplayUnits) {
            RedrawDesignViews(design);
        }
    } else {
        if (Tool* tool = design->GetCurrentTool(); tool != nullptr && tool->GetKind() == 1) {
            GetDesignHooks().ClearSelection(tool);
        }
        // On refusal the two sizes return to the design's values, so that copies and board agree
        // again; no design field has been assigned by then.
        if (!layers->SetWorkspace(AppRect(AppRect::kCorners, 0, 0, workWidth, workHeight))) {
            workWidth = design->workspaceWidth;
            workHeight = design->workspaceHeight;
            const AppRect& area = layers->GetWorkspace();
            ZASSERT(area.right - area.left == workWidth && area.top - area.bottom == workHeight);
            return false;
        }
        if (TheViewMgr != nullptr) {
            TheViewMgr->ZoomToWorkspace();
        }
    }
    // Kept for the end of the method, since the assignments below make the copies and the design
    // equal.
    const bool swellChanged = planeSwell != design->planeSwell ||
                              maskSwell != design->solderMaskSwell ||
                              pasteShrink != design->pasteSwell;
    if (optionFlagA_ != design->optionFlagA || optionFlagB_ != design->boardOption ||
        designUnits_ != design->designUnits) {
        design->SetModified();
    }
    if (config != nullptr) {
        working_.CopyTo(*config);
    }
    // Bytes 0, 1 and 4 are copied back below as well, but a change in those alone does not mark
    // the board here.
    for (size_t at : kMarkingChecks) {
        if (onlineCheck_[at] != design->onlineDrc.settings[at]) {
            design->SetModified();
            break;
        }
    }
    std::copy(onlineCheck_.begin(), onlineCheck_.end(), std::begin(design->onlineDrc.settings));
    design->planeSwell = planeSwell;
    design->solderMaskSwell = maskSwell;
    design->pasteSwell = pasteShrink;
    design->workspaceWidth = workWidth;
    design->workspaceHeight = workHeight;
    design->optionD = optionD_;
    design->optionE = optionE_;
    design->appSetting = setting7375_;
    design->optionsFlag = designFlag_;
    design->boardOption = optionFlagB_;
    design->optionFlagA = optionFlagA_;
    design->designUnits = designUnits_;
    if (TheMainFrame != nullptr) {
        // Values out of range are pulled to the nearest limit: a period of 0 becomes 1 and 500
        // becomes 120, a count of 150 becomes 99.
        TheMainFrame->SetOptionPeriod(std::clamp(framePeriod_, 1, kMaxPeriod));
        TheMainFrame->SetOptionCount(std::clamp(frameCount_, 1, kMaxCount));
        TheMainFrame->SetOptionSwitch(frameSwitch_ != 0);
    }
    // Refiling follows the assignments, so the extents are worked out from the new swells.
    if (swellChanged) {
        // Pads take their mask and plane shapes from the swells: their extents change.
        const PcbLayer* multi = dynamic_cast<PcbLayer*>(layers->FirstLayer());
        ZASSERT(multi != nullptr && multi->GetNumber() == PcbLayerMgr::kMultiLayer);
        ZASSERT(multi != nullptr && multi->GetLocator() != nullptr);
        if (multi != nullptr && multi->GetLocator() != nullptr) {
            multi->GetLocator()->RefileAll();
        }
        design->SetModified();
    }
    RecordMacro();
    return true;
}

void PcbOptionsSheet::RecordMacro() const {
    MacroSettingsLine line(kMacroCommand);
    if (!line.IsRecording()) {
        return;
    }
    const auto put = [&line](uint32_t id, const std::string& value) { line.Put(id, value); };
    put(7550, Number(optionD_));
    put(7361, Number(working_.m_bOption7361));
    char flags[64];
    // Four int values of at most 11 characters, three blanks and the end mark need 48 bytes,
    // within the 64.
    std::snprintf(flags, sizeof flags, "%d %d %d %d", working_.GetOptionFlag(1),
                  working_.GetOptionFlag(3), working_.GetOptionFlag(5), working_.GetOptionFlag(7));
    put(7362, flags);
    put(7364, Number(working_.m_bCrossProbe));
    put(7551, Number(optionE_));
    put(7365, Number(working_.m_bOption7365));
    put(7366, Number(working_.m_nOption7366));
    put(7377, Number(frameAlwaysOff_));
    put(7379, Number(frameCount_));
    put(7368, Number(framePeriod_));
    put(7378, Number(frameSwitch_));
    put(7369, Number(working_.m_nRotationStep));
    char zoom[64];
    // The format writes six decimals, so a factor of 1.5 is recorded as 1.500000.
    std::snprintf(zoom, sizeof zoom, "%f", static_cast<double>(working_.m_fZoomFactor));
    put(7370, zoom);
    put(7371, Number(working_.m_nOption7371));
    put(7553, Length(planeSwell));
    put(7554, Length(maskSwell));
    put(7555, Length(pasteShrink));
    put(7372, Number(working_.m_nDisplayUnits));
    // The work area is one parameter made of two lengths parted by a blank, width first.
    put(7552, Length(workWidth) + " " + Length(workHeight));
    put(7375, Number(setting7375_));
    put(7374, Number(designFlag_));
    put(7556, Number(working_.boardFlagA));
    put(7557, Number(working_.boardFlagB));
    put(7558, Number(optionFlagB_));
    put(7559, Number(working_.boardFlagC));
    put(7568, Number(working_.highlightWholeNet));
    put(7566, Number(working_.percentage));
    put(7565, Number(working_.value7565));
    put(7560, Number(working_.flag7560));
    put(7564, Number(working_.flag7564));
    put(7562, Number(working_.showRouterDisplay));
    put(7567, Number(working_.layerDirectionFlag));
    put(7563, Number(working_.routeChoice7563));
}
