// The net information dialog (630) of the selection tool: a net's name and node count.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Net;

class SchNetInfoDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 630;
    static constexpr uint32_t kNetName = 4348;
    static constexpr uint32_t kNodeCount = 4349;

    // The net is required; the value is the opener's and kept as given.
    SchNetInfoDlg(int32_t value, Net* net, plat::Window* parent);
    ~SchNetInfoDlg() override;

    int32_t GetValue() const { return value_; }

protected:
    bool OnInitControls() override;
    // OK and Cancel end the dialog with 1; every id is taken.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    int32_t value_;
    Net* net_;
};
