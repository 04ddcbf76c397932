// The wire sheet: the wire page, then the net page of the template's net.
#define ZASSERT_SOURCE "Sch/WirePropertySheet"
#include "Sch/dialogs/WirePropertySheet.h"

#include <memory>
#include <string>

#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/dialogs/WirePropertyPage.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Wire.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

WirePropertySheet::WirePropertySheet(plat::Window* parent, Wire* prototype, bool multi)
    : MorvelPropertySheet(kTemplateId, parent), prototype_(prototype), multi_(multi) {
    ZASSERT(prototype != nullptr);
}

WirePropertySheet::~WirePropertySheet() = default;

// The cast relies on OnInitControls adding the wire page first, as page 0.
WirePropertyPage* WirePropertySheet::GetWirePage() const {
    return static_cast<WirePropertyPage*>(GetPage(0));
}

// Adds both pages before the base class initialises the sheet. If either cannot be added, a
// message appears and the sheet does not open.
bool WirePropertySheet::OnInitControls() {
    if (prototype_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    auto wirePage = std::make_unique<WirePropertyPage>(this, prototype_, multi_);
    // Taken before the move below, which empties wirePage; the pointer is needed later to link the
    // two pages.
    WirePropertyPage* wire = wirePage.get();
    if (!AddPage(WirePropertyPage::kTemplateId, std::move(wirePage))) {
        ErrorBox(kButtonsOk, kCannotOpen);
        return false;
    }
    const int32_t netIndex = prototype_->GetNetIndex();
    // Indexes below 1 name no net, so 0 and -1 both give the page maker a null net.
    Net* net = netIndex >= 1 ? GetSchNetlistHooks().FindNet(netIndex) : nullptr;
    std::unique_ptr<MorvelPropertyPage> netPage = GetSchPageMakers().MakeNetPage(this, net, multi_);
    MorvelPropertyPage* madeNetPage = netPage.get();
    // The null test must stand first, as the move hands the page over.
    if (netPage == nullptr || !AddPage(kNetPageId, std::move(netPage))) {
        ErrorBox(kButtonsOk, kCannotOpen);
        return false;
    }
    // Linked before the base initialisation below, so that the wire page can ask the net page for
    // its name.
    wire->SetNetPage(madeNetPage);
    // With several wires, -1 in the template closes the net tab; the page itself still exists.
    if (multi_ && netIndex == -1) {
        DisableTab(kNetTab);
    }
    // The result is kept until the end: title and buttons are set up even if it is false.
    const bool ok = MorvelPropertySheet::OnInitControls();
    if (!multi_) {
        const std::string title = LoadResString(kTitle);
        ZASSERT(!title.empty());
        SetTitle(title.c_str());
    }
    ShowCloseButtonOnly();
    // The close button is the only one left: Enter, and a run without a user, close the sheet.
    SetDefaultButton(plat::kIdCancel);
    return ok;
}
