// The schematic nets rules page.
#include "Sch/netdialogs/SchNetRulesPage.h"

#include "Sch/netdialogs/EditNetDlg.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

SchNetRulesPage::SchNetRulesPage(MorvelPropertySheet* sheet) : NetRulesPage(sheet) {}

SchNetRulesPage::~SchNetRulesPage() = default;

// Printing the sheets a net runs on waits for schematic printing: the dialog's print button
// stays disabled, so no print job is handed over after it.
bool SchNetRulesPage::OnEditNets() {
    EditNetDlg dialog(GetSheet());
    dialog.RunModal();
    return true;
}
