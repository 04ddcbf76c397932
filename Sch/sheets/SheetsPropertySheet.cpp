// The sheets dialog's one page.
#include "Sch/sheets/SheetsPropertySheet.h"

#include <memory>

#include "Sch/sheets/CurSheetPage.h"

// Sets up a dialog page area and puts one page in it; the area and the page are made ready before
// the base class initialises its controls.
SheetsPropertySheet::SheetsPropertySheet(plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent) {}

bool SheetsPropertySheet::OnInitControls() {
    InitPageArea(kTabControlId, kPageAreaId);
    AddPage(CurSheetPage::kTemplateId, std::make_unique<CurSheetPage>(this));
    return MorvelPropertySheet::OnInitControls();
}
