// The schematic's component pins page.
#define ZASSERT_SOURCE "Sch/SchCmpPinPg"
#include "Sch/dialogs/SchComponentPinPage.h"

#include "Sch/dialogs/SchComponentPage.h"
#include "Sch/objects/CmpInst.h"
#include "gen/Assert.h"

// Binds the shared pins page to the component of the sheet's symbol, null for id -1, using the
// component page's own lookup.
SchComponentPinPage::SchComponentPinPage(MorvelPropertySheet* sheet) : ComponentPinPage(sheet) {
    ZASSERT(sheet != nullptr);
}

void SchComponentPinPage::LoadComponent() {
    component_ = SchComponentPage::ResolveSheetComponent(GetSheet());
}
