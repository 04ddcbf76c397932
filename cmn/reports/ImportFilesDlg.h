// The choice of the two attribute files of a bill of materials and of the comment marker that
// starts the lines the files' readers skip.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class ImportFilesDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 2027;
    static constexpr uint32_t kFirstPath = 1001;
    static constexpr uint32_t kSecondPath = 1002;
    static constexpr uint32_t kCommentMarker = 1003;

    explicit ImportFilesDlg(plat::Window* parent = nullptr) : ADialog(kTemplateId, parent) {}

    // Set before the run; read after a run that ended with OK.
    std::string firstPath;
    std::string secondPath;
    std::string commentMarker;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
};
