// The pattern-graphics choice dialog: which graphics a replaced pattern takes, picked from the
// list or left to its orientation. No command of the board viewer opens it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class UpdatePatternGraphicsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 651;
    static constexpr uint32_t kGraphics = 3542;
    static constexpr uint32_t kChosen = 3554;
    static constexpr uint32_t kTake = 3570;
    static constexpr uint32_t kByOrientation = 3571;

    // The graphics names to offer, the name chosen so far and the orientation state (0 off,
    // 1 on, 2 indeterminate).
    UpdatePatternGraphicsDlg(std::vector<std::string> names, std::string chosen,
                             int32_t byOrientation, plat::Window* parent = nullptr);

    const std::string& GetChosenName() const { return chosen_; }
    int32_t GetByOrientation() const { return byOrientation_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool SelectedText(std::string& text) const;
    void UpdateControls();

    std::vector<std::string> names_;
    std::string chosen_;
    int32_t byOrientation_;
};
