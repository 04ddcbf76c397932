// The rename style dialog: the user types a new name for one style of a style manager; a name
// that is empty or taken is refused and the dialog stays open.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class StyleMgr;

class RenameStyleDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 257;
    static constexpr uint32_t kNameEdit = 1074;

    // The buffer holds the current name and receives the new one after OK.
    RenameStyleDlg(StyleMgr* styles, char* name, int32_t size, plat::Window* parent = nullptr);

    // On when the dialog is made: only the manager's rename refuses a taken name (which it
    // compares with regard to case). Off, the dialog first refuses any name a style has,
    // ignoring case.
    void SetSkipNameCheck(bool skip) { skipNameCheck_ = skip; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // False, the dialog left open, when the typed name is refused.
    bool Rename();

    StyleMgr* styles_;
    char* name_;
    int32_t size_;
    bool skipNameCheck_ = true;
};
