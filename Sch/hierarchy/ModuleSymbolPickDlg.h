// Picks one of several module symbols by name (template 646); after OK the chosen symbol is
// the first, in list order, whose name equals the selected line ignoring case.
#pragma once

#include <cstdint>
#include <vector>

#include "Sch/hierarchy/PickListDlg.h"

class Symbol;

class ModuleSymbolPickDlg : public PickListDlg {
public:
    static constexpr uint32_t kTemplateId = 646;
    static constexpr uint32_t kList = 4496;
    static constexpr int32_t kMaxText = 30;

    explicit ModuleSymbolPickDlg(std::vector<Symbol*> candidates, plat::Window* parent = nullptr);

    // Null when nothing was chosen.
    Symbol* GetChosen() const;

private:
    std::vector<Symbol*> candidates_;
};
