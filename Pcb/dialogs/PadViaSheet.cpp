// The pad and via sheets' shared opening.
#define ZASSERT_SOURCE "Pcb/FrPdPsht"
#include "Pcb/dialogs/PadViaSheet.h"

#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/Design.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"

PadViaPropertySheet::PadViaPropertySheet(uint32_t templateId, PadVia* obj, bool selection,
                                         bool netPageDisabled, plat::Window* parent)
    : MorvelPropertySheet(templateId, parent),
      object(obj),
      selection(selection),
      netPageDisabled(netPageDisabled) {
    ZASSERT(obj != nullptr);
}

// The index relies on OnInitControls adding the object page first and the net page second.
PcbNetPropertyPage* PadViaPropertySheet::GetNetPage() const {
    return static_cast<PcbNetPropertyPage*>(GetPage(1));
}

bool PadViaPropertySheet::OnInitControls() {
    if (object == nullptr) {
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    // The net is looked up only for a selection with a non-zero net index. For a prototype it
    // stays null.
    Net* net = nullptr;
    if (selection && object->GetNetIndex() != 0 && CurrentDesign != nullptr &&
        CurrentDesign->netMgr != nullptr) {
        net = CurrentDesign->netMgr->GetNet(object->GetNetIndex());
    }
    auto netPage = std::make_unique<PcbNetPropertyPage>(this, net, netPageDisabled);
    netPage->LoadNetName();
    // The object page gets a plain pointer to the net page while this function still owns it.
    // Moving the unique_ptr later does not move the page itself, and the name is loaded beforehand
    // so that it can be read.
    std::unique_ptr<MorvelPropertyPage> page = MakeObjectPage(netPage.get());
    if (page == nullptr || !AddPage(ObjectPageTemplate(), std::move(page)) ||
        !AddPage(PcbNetPropertyPage::kTemplateId, std::move(netPage))) {
        ErrorBox(kButtonsOk, kCannotOpen, this);
        return false;
    }
    // Without a net the second tab has nothing to show, but its page still exists for GetNetPage.
    if (net == nullptr) {
        DisableTab(1);
    }
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}
