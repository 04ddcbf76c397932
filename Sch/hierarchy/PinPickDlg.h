// Picks one of a symbol's pins by designator; after OK the chosen pin is the first, in list
// order, whose designator equals the selected line ignoring case (none when nothing was
// selected).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class Pin;

class PinPickDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 647;
    static constexpr uint32_t kList = 4497;
    static constexpr int32_t kMaxText = 21;

    explicit PinPickDlg(std::vector<Pin*> candidates, plat::Window* parent = nullptr);

    Pin* GetChosen() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    std::vector<Pin*> candidates_;
    std::string chosenText_;
};
