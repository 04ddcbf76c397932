// The add-to-net dialog: asks for the name of one net of the design, offered in a list.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class AddToNetDialog : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 346;
    static constexpr uint32_t kNetBox = 4014;
    static constexpr int32_t kMaxName = 30;
    // "Please enter no more than %d characters."
    static constexpr uint32_t kMsgTooLong = 61715;

    // The title's string id: 21652 for the main frame, 25145 for the selection tool.
    explicit AddToNetDialog(uint32_t titleId, plat::Window* parent = nullptr);

    // After OK: at most 30 characters.
    const std::string& GetChosenName() const { return chosen_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    uint32_t titleId_;
    std::string chosen_;
};
