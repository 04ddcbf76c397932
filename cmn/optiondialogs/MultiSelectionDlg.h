// Marks any number of entries of a list of texts: one choice per entry, in list order, kept
// by the caller. Ends with 1 for OK (the choices then follow the selection) and 0 for Cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class MultiSelectionDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 248;
    static constexpr uint32_t kList = 1117;
    static constexpr uint32_t kClearAll = 1176;
    static constexpr uint32_t kSelectAll = 1177;

    // Both stay the caller's; a choice missing for an entry counts as not chosen.
    MultiSelectionDlg(std::vector<bool>& choices, const std::vector<std::string>& texts,
                      plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    std::vector<bool>& choices_;
    const std::vector<std::string>& texts_;
};
