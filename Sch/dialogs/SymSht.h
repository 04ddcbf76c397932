// The symbol property sheet (template 640) on a symbol template: the symbol page, the pins
// page, the component and component pin pages, the attribute page and, for a sheet connector
// in edit mode, the sheet connector page. In the viewer it only shows: OK is hidden and the
// cancel button closes it; only the sheet connector's jump (4626) ends it as OK.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/dialogs/MorvelPropertySheet.h"

class CmpInst;
class Symbol;

class SymSht : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 640;
    static constexpr uint32_t kSymbolPageId = 639;
    static constexpr uint32_t kPinsPageId = 638;
    static constexpr uint32_t kAttributePageId = 203;
    static constexpr uint32_t kSheetConnectorPageId = 660;
    static constexpr uint32_t kJumpCommand = 4626;
    // Page numbers, in the order they are added.
    static constexpr int32_t kSymbolPage = 0;
    static constexpr int32_t kPinsPage = 1;
    static constexpr int32_t kComponentPage = 2;
    static constexpr int32_t kComponentPinPage = 3;
    static constexpr int32_t kAttributePage = 4;
    static constexpr int32_t kSheetConnectorPage = 5;

    enum Mode : int32_t { kDefaultsMode = 0, kEditMode = 1 };

    // The template pointer stays the caller's; the symbol page may replace the symbol behind
    // it.
    SymSht(Symbol** prototype, int32_t mode, plat::Window* parent);
    ~SymSht() override;

    // Null when the template names no component (id -1) or a component the design lacks.
    CmpInst* GetComponent() const;
    // The sheet owns it from then on; the attribute page shows the template's attributes.
    void SetComponent(std::unique_ptr<CmpInst> component);
    Symbol* GetTemplate() const;
    // A template the symbol page replaced: the other pages may still address it, so it lives
    // until the sheet is gone.
    void RetireTemplate(Symbol* replaced);
    int32_t GetMode() const { return mode_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool AddPages();
    void DisablePages();

    Symbol** prototype_;
    int32_t mode_;
    std::unique_ptr<CmpInst> component_;
    std::vector<std::unique_ptr<Symbol>> retired_;
};
