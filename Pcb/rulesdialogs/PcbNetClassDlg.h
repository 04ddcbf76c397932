// The board's net class dialog (template 354): the shared dialog without the two-net mark and
// with the chosen class's per-layer rules.
#pragma once

#include "cmn/rulesdialogs/NtClsDlg.h"

class PcbNetClassDlg : public NetClassDlg {
public:
    static constexpr uint32_t kBoardTemplateId = 354;
    static constexpr uint32_t kLayerRulesList = 1968;

    PcbNetClassDlg(plat::Window* parent = nullptr, int32_t showSelect = 1,
                   uint32_t templateId = kBoardTemplateId)
        : NetClassDlg(parent, showSelect, templateId) {}

protected:
    bool OnInitControls() override;
    void UpdateControls(uint32_t changedId) override;
    void FillLayerRulesList() override;
    void OnClose(bool ok) override;
    std::vector<uint32_t> InertControls() const override;
    bool IsBoardDialog() const override { return true; }
};
