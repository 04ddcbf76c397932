// The layer order dialog: a list of layer names put into a new order by moving rows up and
// down, or back into the design's layer number order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class LayerOrderDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 681;
    static constexpr uint32_t kList = 1973;
    static constexpr uint32_t kMoveUp = 2352;
    static constexpr uint32_t kMoveDown = 2351;
    static constexpr uint32_t kRestore = 2479;

    LayerOrderDlg(const std::vector<std::string>& names, plat::Window* parent = nullptr);

    // The names in the dialog's order; the caller takes them after OK when IsChanged.
    void GetOrder(std::vector<std::string>& out) const { out = names_; }
    bool IsChanged() const { return changed_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    std::vector<std::string> Rows() const;
    void Refill(const std::vector<std::string>& rows);
    void Swap(int32_t first);
    void Restore();
    void UpdateButtons();

    std::vector<std::string> names_;
    bool changed_ = false;
};
