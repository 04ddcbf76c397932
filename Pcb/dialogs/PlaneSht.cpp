// The plane sheet: its three pages over the template plane.
#define ZASSERT_SOURCE "Pcb/PlaneSht"
#include "Pcb/dialogs/PlaneSht.h"

#include <memory>

#include "Pcb/dialogs/PcbNetPropertyPage.h"
#include "Pcb/dialogs/PlanePg.h"
#include "Pcb/dialogs/PolyGeomPage.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/Plane.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "gen/Assert.h"

namespace {

// Builds the plane, net and geometry pages over one plane that the caller keeps, and shows them
// with just a close button. The two constructors differ in the common info: one copies what it is
// given, the other uses the blank info made here, whose objectsMode of 0 marks the prototype.
// OnInitControls derives the pages' mode from that, links the plane page to the net page and hands
// all three to the base sheet.
PolyCommonInfo PrototypeInfo() {
    PolyCommonInfo info;
    info.objectsMode = 0;
    info.area = 0;
    return info;
}

}  // namespace

PlanePropertySheet::PlanePropertySheet(Plane* plane, const PolyCommonInfo& info,
                                       plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), plane(plane), commonInfo(info) {
    ZASSERT(plane != nullptr);
}

// The temporary info is copied into commonInfo before it goes away.
PlanePropertySheet::PlanePropertySheet(Plane* plane, plat::Window* parent)
    : PlanePropertySheet(plane, PrototypeInfo(), parent) {}

// The casts in these getters are unchecked and rely on the order of the AddPage calls: plane 0,
// net 1, geometry 2.
PlanePropertyPage* PlanePropertySheet::GetPlanePage() const {
    return static_cast<PlanePropertyPage*>(GetPage(0));
}

PcbNetPropertyPage* PlanePropertySheet::GetNetPage() const {
    return static_cast<PcbNetPropertyPage*>(GetPage(1));
}

PolygonGeomPage* PlanePropertySheet::GetGeometryPage() const {
    return static_cast<PolygonGeomPage*>(GetPage(2));
}

bool PlanePropertySheet::OnInitControls() {
    if (plane == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    InitPageArea(kTabControlId, kPageAreaId);
    const bool objectsMode = commonInfo.objectsMode != 0;
    auto planePage = std::make_unique<PlanePropertyPage>(this, plane, objectsMode);
    // Must come before the page is shown, because OnInitPage displays the colour without computing
    // it.
    planePage->InitColor();
    Net* net = nullptr;
    if (objectsMode && plane->GetNetIndex() >= 1 && CurrentDesign != nullptr &&
        CurrentDesign->netMgr != nullptr) {
        net = CurrentDesign->netMgr->GetNet(plane->GetNetIndex());
    }
    auto netPage = std::make_unique<PcbNetPropertyPage>(this, net, false);
    netPage->LoadNetName();
    // Linked before the moves below empty netPage; the page object itself stays at the same
    // address.
    planePage->SetNetPage(netPage.get());
    auto geometryPage = std::make_unique<PolygonGeomPage>(this, plane, commonInfo);
    if (!AddPage(PlanePropertyPage::kTemplateId, std::move(planePage)) ||
        !AddPage(PcbNetPropertyPage::kTemplateId, std::move(netPage)) ||
        !AddPage(PolygonGeomPage::kTemplateId, std::move(geometryPage))) {
        ErrorBox(kButtonsOk, kCannotOpen, this);
        return false;
    }
    // The prototype has had no net looked up, so its net page would have nothing to show.
    if (!objectsMode) {
        DisableTab(1);
    }
    const bool ok = MorvelPropertySheet::OnInitControls();
    ShowCloseButtonOnly();
    return ok;
}
