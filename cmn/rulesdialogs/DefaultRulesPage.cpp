// The default rules page.
#include "cmn/rulesdialogs/DefaultRulesPage.h"

#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Supplies the current design's own attribute list to the page and marks the design when the page
// is destroyed. The constructor here sets marksModified_, which makes the destructor call
// SetModified instead of MarkChanged.
AttrMgr* CurrentDesignAttributes() {
    if (CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!CurrentDesign->HasAttrMgr()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return CurrentDesign->GetAttrMgr();
}

}  // namespace

DefaultRulesPage::DefaultRulesPage(MorvelPropertySheet* sheet)
    : AttrPropertyPage(sheet, CurrentDesignAttributes(), AttrPageOptions{}), marksModified_(true) {
    ZASSERT(sheet != nullptr);
}

DefaultRulesPage::~DefaultRulesPage() {
    // The design is looked up afresh here, so without a current one nothing is marked.
    if (CurrentDesign == nullptr) {
        return;
    }
    if (marksModified_) {
        CurrentDesign->SetModified();
    } else {
        CurrentDesign->MarkChanged();
    }
}
