// The bus dialog (template 614): a bus's label switch, its name, the text style of the name,
// the member nets of its bus net and the sheets they lie on. The viewer only shows them:
// every value control is read-only or disabled, and Close and OK both end it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Wire;

class ModifyBusDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 614;
    static constexpr uint32_t kName = 4021;
    static constexpr uint32_t kNets = 4095;
    static constexpr uint32_t kSheets = 4096;
    static constexpr uint32_t kLabelShown = 4420;
    static constexpr uint32_t kTextStyleName = 4339;
    static constexpr uint32_t kTextStyleButton = 4114;
    static constexpr uint32_t kNameLimit = 30;

    // The bus stays the caller's (null is an internal error).
    ModifyBusDlg(Wire* bus, plat::Window* parent);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowMembers();
    void ShowTextStyle();

    Wire* bus_;
};
