// Chooses the technology template file that configures new designs: browse names a file, which
// is kept when it is a technology template (a compound file of that class). No command of the
// viewers opens it yet.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class OptionsAutoConfigureDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 372;
    static constexpr uint32_t kPathText = 1007;
    static constexpr uint32_t kBrowse = 2044;
    static constexpr uint32_t kFilter = 19032;
    static constexpr uint32_t kMsgMissing = 59311;
    static constexpr uint32_t kMsgNotTemplate = 5920;
    static constexpr int32_t kShownLength = 35;

    explicit OptionsAutoConfigureDlg(plat::Window* parent = nullptr)
        : ADialog(kTemplateId, parent) {}

    std::string templatePath;

    // The path kept when it names a technology template; false after the message.
    bool TakeTemplate(const std::string& path);
    // Whether the file is a compound file whose root is a technology template's.
    static bool IsTemplateFile(const std::string& path);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowPath();
};
