// The merge of single-gate types into multi-part components of an import of older schematic
// databases: the target components are offered, and the user may move targets out of the
// merge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class XrefMergeDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 632;
    static constexpr uint32_t kTargets = 4107;
    static constexpr uint32_t kMoveOut = 4173;

    // `offered` must not be empty; `movedOut` receives the targets the user takes out (it is
    // emptied again when the dialog is cancelled).
    XrefMergeDlg(const std::vector<std::string>& offered, std::vector<std::string>& movedOut,
                 plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void MoveSelectedOut();

    const std::vector<std::string>& offered_;
    std::vector<std::string>& movedOut_;
};
