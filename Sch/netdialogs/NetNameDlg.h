// The net-name dialog: one net or bus name, edited in the caller's buffer.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class NetNameDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 618;
    static constexpr uint32_t kName = 4037;
    static constexpr uint32_t kNetTitle = 2543;
    static constexpr uint32_t kBusTitle = 2544;
    static constexpr uint32_t kInvalidName = 5536;
    static constexpr int32_t kMaxName = 30;

    // The buffer holds the first text and receives the result (also a refused one); without
    // Cancel allowed the Cancel button is hidden and Cancel does nothing.
    NetNameDlg(char* name, int32_t length, bool isBus, bool cancelAllowed,
               plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    char* name;
    int32_t length;
    bool isBus;
    bool cancelAllowed;
};
