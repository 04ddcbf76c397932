// The symbol property sheet: its pages in their fixed order, the pages that do not apply
// disabled, and only a close button.
#define ZASSERT_SOURCE "Sch/SymSht"
#include "Sch/dialogs/SymSht.h"

#include <utility>

#include "Sch/dialogs/SchPageMakers.h"
#include "Sch/dialogs/SheetConnectorPage.h"
#include "Sch/dialogs/SymPg.h"
#include "Sch/dialogs/SymPinPg.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/AttrsPg.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kSheetNoMemoryMessage = 5139;
constexpr uint32_t kConnectorCaption = 3108;
constexpr uint32_t kSheetDiffersText = 2037;
constexpr int32_t kConnectorComponentType = 2;

}  // namespace

// Keeps the address of the caller's pointer, not the symbol, so GetTemplate follows when the
// caller's pointer is changed to another symbol.
SymSht::SymSht(Symbol** prototype, int32_t mode, plat::Window* parent)
    : MorvelPropertySheet(kTemplateId, parent), prototype_(prototype), mode_(mode) {
    ZASSERT(prototype != nullptr && *prototype != nullptr);
}

SymSht::~SymSht() = default;

Symbol* SymSht::GetTemplate() const {
    ZASSERT(prototype_ != nullptr && *prototype_ != nullptr);
    return prototype_ != nullptr ? *prototype_ : nullptr;
}

// A component handed over through SetComponent goes before the design's own. The id is tested
// first, so a symbol with id -1 has no component even then.
CmpInst* SymSht::GetComponent() const {
    const Symbol* symbol = GetTemplate();
    if (symbol == nullptr || symbol->GetComponentId() == -1) {
        return nullptr;
    }
    if (component_ != nullptr) {
        return component_.get();
    }
    // A damaged file may name a component the design lacks: shown as no component.
    return GetSchNetlistHooks().FindComponentById(symbol->GetComponentId());
}

void SymSht::RetireTemplate(Symbol* replaced) {
    if (replaced != nullptr) {
        // The old template is put aside, not deleted here, since pages may still hold its plain
        // pointer, as the pins page does.
        retired_.emplace_back(replaced);
    }
}

void SymSht::SetComponent(std::unique_ptr<CmpInst> component) {
    component_ = std::move(component);
    // The static cast relies on the attribute page standing at this index, so the order in
    // AddPages and this constant must change together.
    auto* attributes = static_cast<AttrPropertyPage*>(GetPage(kAttributePage));
    if (attributes != nullptr && GetTemplate() != nullptr) {
        attributes->SetList(GetTemplate()->GetAttributes());
    }
}

// Tabs are later addressed by index, so the order of the calls matters. The template must not be
// null here; OnInitControls tests it first.
bool SymSht::AddPages() {
    Symbol* symbol = GetTemplate();
    SchPageMakers& makers = GetSchPageMakers();
    if (!AddPage(kSymbolPageId, std::make_unique<SymPg>(this, prototype_, mode_))) {
        return false;
    }
    auto pins = std::make_unique<SymPinPg>(this, symbol, mode_, GetComponent());
    // The nets are collected before the page joins the sheet, and so before a user can change one
    // through it.
    if (!pins->CollectHiddenPinNets() || !AddPage(kPinsPageId, std::move(pins))) {
        return false;
    }
    auto component = makers.MakeComponentPage(this, symbol->GetPartNumber());
    if (component == nullptr ||
        !AddPage(SchPageMakers::kComponentPageId, std::move(component))) {
        return false;
    }
    auto componentPins = makers.MakeComponentPinPage(this);
    if (componentPins == nullptr ||
        !AddPage(SchPageMakers::kComponentPinPageId, std::move(componentPins))) {
        return false;
    }
    AttrPageOptions options;
    if (!AddPage(kAttributePageId,
                 std::make_unique<AttrPropertyPage>(this, symbol->GetAttributes(), options))) {
        return false;
    }
    // This page is optional and comes last, so leaving it out does not shift the index of any
    // other page.
    if (mode_ == kEditMode && symbol->GetComponentId() != -1 && GetComponent() != nullptr &&
        symbol->GetComponentType() == kConnectorComponentType) {
        if (!AddPage(kSheetConnectorPageId, std::make_unique<SheetConnectorPage>(this, symbol))) {
            return false;
        }
        AddTabText(LoadResString(kConnectorCaption));
    }
    return true;
}

void SymSht::DisablePages() {
    const Symbol* symbol = GetTemplate();
    if (mode_ == kDefaultsMode) {
        for (const int32_t page : {kPinsPage, kComponentPage, kComponentPinPage}) {
            DisableTab(page);
        }
    }
    // An id that finds no component is treated like no id: both component tabs are disabled.
    if (symbol->GetComponentId() == -1 || GetComponent() == nullptr) {
        DisableTab(kComponentPage);
        DisableTab(kComponentPinPage);
    }
    // The pins tab is also disabled for part number 0 and for a symbol without pins. The type name
    // is optional and is tested before it is read.
    const std::optional<std::string> typeName = symbol->GetTypeName();
    if ((typeName && *typeName == LoadResString(kSheetDiffersText)) || symbol->GetPartNumber() == 0 ||
        symbol->Pins().empty()) {
        DisableTab(kPinsPage);
    }
}

bool SymSht::OnInitControls() {
    if (GetTemplate() == nullptr || !InitPageArea(kTabControlId, kPageAreaId)) {
        return false;
    }
    // Whichever page fails, the user gets one message and the sheet does not open.
    if (!AddPages()) {
        ErrorBox(kButtonsOk, kSheetNoMemoryMessage, this);
        return false;
    }
    // Must follow AddPages, as tabs can be disabled only once they exist.
    DisablePages();
    ShowCloseButtonOnly();
    // The close button is the only one left: Enter, and a run without a user, close the sheet.
    SetDefaultButton(plat::kIdCancel);
    return MorvelPropertySheet::OnInitControls();
}

bool SymSht::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    if (id != kJumpCommand) {
        return MorvelPropertySheet::OnControlCommand(id, code, extra);
    }
    // The jump command is meaningful only while the connector page is current; on any other page
    // it asserts and counts as handled.
    auto* page = dynamic_cast<SheetConnectorPage*>(GetCurrentPage());
    if (page == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    page->JumpToSelected();
    // After the jump the command goes on to the base class as OK, so the jump must come first,
    // while the page is still there.
    return MorvelPropertySheet::OnControlCommand(plat::kIdOk, code, extra);
}
