// The board's component pages.
#include "Pcb/dialogs/PcbCmpPg.h"

#include "Pcb/objects/Pattern.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/WinUtil.h"
#include "etc/Cmponent.h"
#include "gen/GenStr.h"

namespace {

// Supplies the two component pages with the component of the first pattern, which the load methods
// fetch and keep in component_ for the name lookup.
constexpr int32_t kLinkAttr = 14537;
constexpr uint32_t kSeveralValues = 2037;

Cmponent* FirstComponent(const std::vector<Pattern*>& patterns) {
    // An empty list and a null first entry both give null.
    return patterns.empty() || patterns[0] == nullptr ? nullptr : patterns[0]->GetComponent();
}

}  // namespace

void PcbComponentPage::LoadComponent() {
    component_ = FirstComponent(patterns_);
}

int32_t PcbComponentPage::GetComponentName(char* buffer, int32_t size) {
    // Without a component the result is 0 and the buffer is not written.
    return component_ != nullptr ? component_->GetName(buffer, size) : 0;
}

std::string PcbComponentPage::GetExtraText() {
    const Attr* link =
        patterns_.empty() || patterns_[0] == nullptr ? nullptr : patterns_[0]->FindTextById(kLinkAttr);
    // The comparison with the several-values text ignores case.
    if (link == nullptr ||
        StrCompareNoCase(link->GetValue().c_str(), LoadResString(kSeveralValues).c_str()) == 0) {
        return {};
    }
    return link->GetValue();
}

void PcbComponentPinPage::LoadComponent() {
    component_ = FirstComponent(patterns_);
}
