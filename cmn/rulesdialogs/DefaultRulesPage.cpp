// The default rules page.
#include "cmn/rulesdialogs/DefaultRulesPage.h"

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"

DefaultRulesPage::~DefaultRulesPage() {
    if (CurrentDesign != nullptr) {
        CurrentDesign->MarkChanged();
    }
}
