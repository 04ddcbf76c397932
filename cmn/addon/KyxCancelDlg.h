// The small modeless dialog shown while an add-on has a design open: the main frame is
// disabled meanwhile, and Cancel ends the add-on's session.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class KyxTopicObj;

class KyxCancelDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 216;

    KyxCancelDlg(plat::Window* parent, KyxTopicObj& topic);
    ~KyxCancelDlg() override;

    // Enables the parent again and takes the window down: the design closed or failed to open.
    void Close();

protected:
    // Clears the topic's cancelled flag, disables the parent and enables the dialog.
    bool OnInitControls() override;
    // Cancel (2) ends the session; everything else is the dialog base's.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void EnableParent();

    plat::WindowId parentId_;
    KyxTopicObj& topic_;
};
