// The port property sheet.
#define ZASSERT_SOURCE "Sch/PortPsht"

#include "Sch/dialogs/PortPsht.h"

#include <memory>
#include <string>

#include "Sch/dialogs/PortPsPg.h"
#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Builds the sheet from a port page and a net page, then hands over to the base class and leaves
// only the Close button. Both pages are given the sheet, through which the port page reaches the
// prototype and the net page. PortPsPg::OnInitPage fails without a net page, so netPage_ has to be
// set before that page is filled.
constexpr uint32_t kPortSheetCannotOpen = 5139;
// The longest net name the template's text is read with.
constexpr size_t kPortNameTextLength = 127;

// The net the template's name shows; none for ports of differing nets or without a name.
Net* PrototypeNet(const SchPort& prototype) {
    if (prototype.GetNetIndex() == -1 || prototype.NameText() == nullptr) {
        return nullptr;
    }
    const std::string name = prototype.NameText()->GetTextString().substr(0, kPortNameTextLength);
    if (name.empty()) {
        return nullptr;
    }
    SchNetlistHooks& netlist = GetSchNetlistHooks();
    const int32_t netId = netlist.FindNetByName(name.c_str());
    // A name without a net gives null, and the net page is then made without a net.
    return netId != 0 ? netlist.FindNet(netId) : nullptr;
}

}  // namespace

PortPsht::PortPsht(plat::Window* parent, SchPort* prototype, bool editSelection)
    : MorvelPropertySheet(kTemplateId, parent), prototype_(prototype),
      editSelection_(editSelection) {
    ZASSERT(prototype != nullptr);
}

bool PortPsht::OnInitControls() {
    if (CurrentDesign == nullptr || prototype_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    auto portPage = std::make_unique<PortPsPg>(this, editSelection_);
    // The order of adding fixes the tab positions: the port page is 0 and the net page is kNetTab,
    // 1.
    if (!AddPage(PortPsPg::kTemplateId, std::move(portPage))) {
        ErrorBox(0, kPortSheetCannotOpen);
        return false;
    }
    std::unique_ptr<MorvelPropertyPage> netPage =
        GetSchPageMakers().MakeNetPage(this, PrototypeNet(*prototype_), editSelection_);
    // Taken before the move, which leaves netPage empty; the sheet keeps this pointer without
    // owning the page through it. It is cleared again if adding fails.
    netPage_ = netPage.get();
    if (netPage == nullptr || !AddPage(SchPageMakers::kNetPageId, std::move(netPage))) {
        netPage_ = nullptr;
        ErrorBox(0, kPortSheetCannotOpen);
        return false;
    }
    // Selected ports without one common net have no net to show. The page still exists, since the
    // port page requires it, but its tab cannot be chosen.
    if (editSelection_ && prototype_->GetNetIndex() == -1) {
        DisableTab(kNetTab);
    }
    if (!MorvelPropertySheet::OnInitControls()) {
        return false;
    }
    // A sheet for selected ports keeps the title it already has.
    if (!editSelection_) {
        const std::string title = LoadResString(kDefaultsTitle);
        ZASSERT(!title.empty());
        SetTitle(title.c_str());
    }
    ShowCloseButtonOnly();
    return true;
}
