// Property pages address their controls through the sheet.
#include "cmn/dialogs/MorvelPropertyPage.h"

#include "cmn/dialogs/MorvelPropertySheet.h"
#include "gen/Assert.h"

plat::Dialog* MorvelPropertyPage::ItemHost() const {
    if (sheet_ == nullptr || !sheet_->Exists()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return sheet_;
}
