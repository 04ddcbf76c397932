// The symbol property sheet printed page by page while it is open, then closed.
#include "examples/SchPropertiesPrint.h"

#include <cstdio>
#include <memory>

#include "Sch/dialogs/SymSht.h"
#include "Sch/objects/SchObjectHooks.h"
#include "Sch/objects/Symbol.h"
#include "cmn/shell/ConfigMgr.h"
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
class PrintedSymSht : public SymSht {
public:
    using SymSht::SymSht;

protected:
    bool OnInitControls() override {
        if (!SymSht::OnInitControls()) {
            return false;
        }
        const auto* tabs = GetControlAs<plat::TabControl>(kTabControlId);
        plat::PageHost* host = FindPageHost(kPageAreaId);
        std::printf("sheet \"%s\": %d pages\n", Text().c_str(), GetPageCount());
        for (int32_t i = 0; i < GetPageCount(); ++i) {
            SelectTab(i);
            ShowCurrentPage();
            std::printf("  page %d \"%s\" %s\n", i,
                        tabs != nullptr ? tabs->Title(i).c_str() : "",
                        IsTabEnabled(i) ? "enabled" : "disabled");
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
    plat::HeadlessBackend backend;
    // Coordinates show in the configured unit.
    ConfigMgr config;
    ConfigMgr* previous = GetConfigMgr();
    SetConfigMgr(&config);
    Symbol* prototype = shown.get();
    PrintedSymSht sheet(&prototype, SymSht::kEditMode, nullptr);
    const int32_t result = sheet.RunModal();
    SetConfigMgr(previous);
    std::printf("closed with %s\n", result == plat::kIdOk ? "OK" : "close");
    return 0;
}
