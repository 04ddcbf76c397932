// The symbol property sheet printed page by page while it is open, then closed.
#include "examples/SchPropertiesPrint.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "Sch/dialogs/PortPsht.h"
#include "Sch/dialogs/SymSht.h"
#include "Sch/dialogs/WirePropertySheet.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/database/Locator.h"
#include "cmn/shell/ConfigMgr.h"
#include "cmn/view/DisplayMgr.h"
#include "platform/framework/ButtonControl.h"
#include "platform/framework/Control.h"
#include "platform/framework/Dialog.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/PageHost.h"
#include "platform/framework/TabControl.h"

namespace {

void PrintControls(const plat::Dialog& window) {
    for (const auto& control : window.Controls()) {
        const auto* button = dynamic_cast<const plat::ButtonControl*>(control.get());
        std::printf("    %u \"%s\" check %d %s%s\n", control->ControlId(), control->Text().c_str(),
                    button != nullptr ? button->Check() : 0,
                    control->IsEnabled() ? "enabled" : "disabled",
                    control->IsVisible() ? "" : " hidden");
    }
}

// Prints every page as it opens; without a user the close button then ends it.
template <class Sheet>
class Printed : public Sheet {
public:
    using Sheet::Sheet;

protected:
    bool OnInitControls() override {
        if (!Sheet::OnInitControls()) {
            return false;
        }
        const auto* tabs = this->template GetControlAs<plat::TabControl>(Sheet::kTabControlId);
        plat::PageHost* host = this->FindPageHost(Sheet::kPageAreaId);
        std::printf("sheet \"%s\": %d pages\n", this->Text().c_str(), this->GetPageCount());
        for (int32_t i = 0; i < this->GetPageCount(); ++i) {
            this->SelectTab(i);
            this->ShowCurrentPage();
            std::printf("  page %d \"%s\" %s\n", i,
                        tabs != nullptr ? tabs->Title(i).c_str() : "",
                        this->IsTabEnabled(i) ? "enabled" : "disabled");
            const plat::Dialog* window =
                host != nullptr ? host->PageWindow(host->Current()) : nullptr;
            if (window != nullptr) {
                PrintControls(*window);
            }
        }
        std::printf("  sheet controls:\n");
        PrintControls(*this);
        return true;
    }
};

// Runs the sheet headless, in the configured unit, and says how it closed.
template <class Sheet, class... Args>
int RunPrinted(Args&&... args) {
    plat::HeadlessBackend backend;
    ConfigMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    // A preview viewer clears itself in the display's background colour.
    DisplayMgr display;
    DisplayMgr* previousDisplay = TheDisplayMgr;
    TheDisplayMgr = &display;
    Printed<Sheet> sheet(std::forward<Args>(args)...);
    const int32_t result = sheet.RunModal();
    TheDisplayMgr = previousDisplay;
    SetConfigMgr(previous);
    std::printf("closed with %s\n", result == plat::kIdOk ? "OK" : "close");
    return 0;
}

// The wire that comes number-th (from 1) on the sheet in its index's order; null for none.
DrawObj* NthObject(int16_t sheetNumber, int32_t kind, int32_t number) {
    Locator* index = GetSchSheetHooks().SheetIndex(sheetNumber);
    DrawObj* found = nullptr;
    int32_t seen = 0;
    if (index != nullptr && number >= 1) {
        index->GetTree().ForEachObject([&](DrawObj* obj) {
            if (found == nullptr && obj->GetKind() == kind && ++seen == number) {
                found = obj;
            }
        });
    }
    return found;
}

Wire* NthWire(int16_t sheetNumber, int32_t number) {
    return static_cast<Wire*>(NthObject(sheetNumber, ObjKind::kWire, number));
}

}  // namespace

int PrintSymbolProperties(const char* refDes) {
    Symbol* placed = GetSchNetlistHooks().FindSymbolByRef(refDes);
    if (placed == nullptr) {
        std::fprintf(stderr, "sch_info: no symbol %s\n", refDes);
        return 1;
    }
    // The sheet shows a template, as a symbol's properties do; the placed symbol stays as it is.
    std::unique_ptr<Symbol> shown(static_cast<Symbol*>(placed->Clone()));
    if (shown == nullptr) {
        return 1;
    }
    Symbol* prototype = shown.get();
    return RunPrinted<SymSht>(&prototype, SymSht::kEditMode, nullptr);
}

int PrintWireProperties(int32_t number) {
    Wire* placed = NthWire(1, number);
    if (placed == nullptr) {
        std::fprintf(stderr, "sch_info: no wire %d on sheet 1\n", number);
        return 1;
    }
    // A template of the one wire, as editing the selection makes it.
    std::unique_ptr<Wire> shown(Wire::MergeIntoTemplate({placed}));
    if (shown == nullptr) {
        return 1;
    }
    return RunPrinted<WirePropertySheet>(nullptr, shown.get(), true);
}

int PrintPortProperties(int32_t number) {
    auto* placed = static_cast<SchPort*>(NthObject(1, ObjKind::kPort, number));
    if (placed == nullptr) {
        std::fprintf(stderr, "sch_info: no port %d on sheet 1\n", number);
        return 1;
    }
    // A template of the one port, as editing the selection makes it.
    std::unique_ptr<SchPort> shown(static_cast<SchPort*>(placed->Clone()));
    if (shown == nullptr) {
        return 1;
    }
    return RunPrinted<PortPsht>(nullptr, shown.get(), true);
}
