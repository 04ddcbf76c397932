// The sheet-connector page of the symbol property sheet: where the connector stands, its net,
// and the other sheet connectors of that net by sheet and zone; the sheet's jump command moves
// the view to the one chosen.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Symbol;

class SheetConnectorPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 660;
    static constexpr uint32_t kLocation = 4624;
    static constexpr uint32_t kNetName = 4623;
    static constexpr uint32_t kPartners = 4625;
    // The symbol sheet's command that jumps to the chosen partner and closes as OK.
    static constexpr uint32_t kJumpCommand = 4626;

    // The symbol stays the design's.
    SheetConnectorPage(MorvelPropertySheet* sheet, Symbol* symbol);
    ~SheetConnectorPage() override;

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    // Hands the chosen partner's sheet and origin to the selection tool; without one, sheet 1
    // at (0, 0), not found. True.
    bool JumpToSelected();

    // The partners listed, in list-box order.
    const std::vector<Symbol*>& Partners() const { return partners_; }

private:
    Symbol* symbol_;
    std::vector<Symbol*> partners_;
};
