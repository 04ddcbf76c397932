// The schematic's component page.
#define ZASSERT_SOURCE "Sch/SchCmpPg"
#include "Sch/dialogs/SchComponentPage.h"

#include "Sch/dialogs/SymSht.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/ShellHooks.h"
#include "cmn/shell/ShellOpenTarget.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

// Ties the shared component page to the symbol sheet of the schematic. LoadComponent stores what
// ResolveSheetComponent finds in component_, and the library name and link methods read it back
// through Component(), so they depend on that load.
SchComponentPage::SchComponentPage(MorvelPropertySheet* sheet, int32_t firstPart)
    : ComponentPage(sheet, firstPart) {}

CmpInst* SchComponentPage::ResolveSheetComponent(MorvelPropertySheet* sheet) {
    auto* symbols = dynamic_cast<SymSht*>(sheet);
    // Another kind of sheet is an internal error and gives null.
    if (symbols == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    const Symbol* symbol = symbols->GetTemplate();
    // A component id of -1 is an ordinary case, so null is returned without an assertion.
    if (symbol == nullptr || symbol->GetComponentId() == -1) {
        return nullptr;
    }
    CmpInst* component = symbols->GetComponent();
    ZASSERT(component != nullptr);
    return component;
}

void SchComponentPage::LoadComponent() {
    component_ = ResolveSheetComponent(GetSheet());
}

CmpInst* SchComponentPage::Component() const {
    // The cast fits because LoadComponent stores a CmpInst here.
    return static_cast<CmpInst*>(component_);
}

int32_t SchComponentPage::GetComponentLibraryName(char* buffer, int32_t size) {
    if (Component() == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    return Component()->GetOriginalName(buffer, size);
}

std::string SchComponentPage::GetComponentLinkText() {
    const Attr* link = Component() != nullptr ? Component()->FindAttrById(kLinkAttr) : nullptr;
    // The "several values" text, compared without regard to case, counts as no link, just like a
    // missing attribute.
    if (link == nullptr ||
        StrCompareNoCase(link->GetValue().c_str(), LoadResString(kSeveralValues).c_str()) == 0) {
        return {};
    }
    return link->GetValue();
}

bool SchComponentPage::OpenComponentLink() {
    if (Component() == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const Attr* link = Component()->FindAttrById(kLinkAttr);
    // Having nothing to open is not a failure; false is returned only after the error box.
    if (link == nullptr) {
        return true;
    }
    // The value comes from the design file: an option or a program it names is never run.
    const std::string target = link->GetValue();
    // The refusal test comes first, so a refused target never reaches the shell. A refusal and a
    // failed opening show the same message.
    if (IsRefusedOpenTarget(target) || !GetShellHooks().OpenWithShell(target)) {
        ErrorBox(kButtonsOk, kCannotOpenMessage, GetSheet());
        return false;
    }
    return true;
}
