// Picks one of several module symbols by name; after OK the chosen symbol is the first, in
// list order, whose name equals the selected line ignoring case (none when nothing was
// selected).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class Symbol;

class ModuleSymbolPickDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 646;
    static constexpr uint32_t kList = 4496;
    static constexpr int32_t kMaxText = 30;

    explicit ModuleSymbolPickDlg(std::vector<Symbol*> candidates, plat::Window* parent = nullptr);

    Symbol* GetChosen() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    std::vector<Symbol*> candidates_;
    std::string chosenText_;
};
