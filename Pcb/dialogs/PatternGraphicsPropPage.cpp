// The graphics page.
#include "Pcb/dialogs/PatternGraphicsPropPage.h"

#include <string>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/objects/Pattern.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Fills a read-only view of the first pattern's graphics, in one pass with two outcomes. Without a
// single pattern that has graphics, the fields get a fixed placeholder text and the fill ends
// early. Otherwise the list takes the names, and the offset, current, default and orientation
// fields are set from the pattern and the current design.
constexpr uint32_t kNone = 2709;
constexpr uint32_t kGraphicsSeveralValues = 2037;
constexpr uint32_t kOffsetTexts[] = {25106, 25109, 25108, 25107};

}  // namespace

bool PatternGraphicsPropertyPage::OnInitPage() {
    MakeListNaturalSorted(kGraphics);
    // The page is filled when made and again each time it is shown.
    ListReset(kGraphics);
    const Pattern* p = patterns_.empty() ? nullptr : patterns_[0];
    if (!single_ || p == nullptr || p->GetGraphicsCount() == 0) {
        // The eight orientation fields have consecutive ids, 3546 to 3553.
        for (uint32_t id = kFirstOrientation; id < kFirstOrientation + 8; ++id) {
            SetItemTextById(id, kNone);
        }
        SetItemTextById(kDefault, kNone);
        SetItemTextById(kCurrent, kNone);
        FocusItem(kFollowsOrientation);
        return true;
    }
    std::vector<std::string> names;
    p->GetGraphicsNames(names);
    for (const std::string& name : names) {
        ListAddString(kGraphics, name.c_str(), nullptr);
    }
    const PcbDesign* design = CurrentPcbDesign();
    const int32_t offset = design != nullptr ? design->orientationOffset : 0;
    // The offset indexes kOffsetTexts, whose ids are not in ascending order: offset 1 gives 25109.
    // Without a design the offset is 0.
    if (offset >= 0 && offset <= 3) {
        SetItemTextById(kOffset, kOffsetTexts[offset]);
    } else {
        ZASSERT_FAILED();
        SetItemTextById(kOffset, kNone);
    }
    const std::string current = p->GetCurrentGraphicsName();
    int32_t at = -1;
    // The list sorts its rows, so the row is looked up by name and not taken from the order of
    // adding.
    if (ListFindExact(kGraphics, -1, current.c_str(), &at) && at >= 0) {
        ListSetCurSel(kGraphics, at);
    }
    SetItemText(kCurrent, current.c_str());
    const uint8_t follows = p->GetOrientationGraphicsEnabled();
    // The value 255 becomes button state 2; other values are the state themselves.
    SetButtonState(kFollowsOrientation, follows == 255 ? 2 : follows);
    EnableItem(kFollowsOrientation, false);
    SetItemText(kDefault, p->GetDefaultGraphicsName().c_str());
    const std::string several = LoadResString(kGraphicsSeveralValues);
    for (int32_t code = 0; code < 8; ++code) {
        const std::string name = p->GetOrientationGraphicsName(code);
        // Code 3 fills id 3549. A name equal to the several-values text is shown as blank.
        SetItemText(kFirstOrientation + static_cast<uint32_t>(code),
                    name == several ? "" : name.c_str());
    }
    FocusItem(ListGetCount(kGraphics) > 0 ? kGraphics : kFollowsOrientation);
    return true;
}
