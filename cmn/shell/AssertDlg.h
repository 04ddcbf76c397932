// The assertion dialog: names the source file and line of a broken internal rule and lets the
// user go on or end the program at once.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class AssertDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 202;
    static constexpr uint32_t kReportTextId = 1288;
    // The results: end the program, or go on.
    static constexpr int32_t kEndProgram = 1;
    static constexpr int32_t kContinue = 0;
    static constexpr int32_t kNotShown = -1;

    // Runs the dialog modally; kNotShown when there is no template for it, or when the report
    // comes from the making of another assertion dialog, which could not show it either.
    static int32_t Show(const char* fileName, int32_t line);

    // The file name is borrowed for the dialog's lifetime.
    AssertDlg(const char* fileName, int32_t line, plat::Window* parent = nullptr);
    ~AssertDlg() override;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    const char* fileName_;
    int32_t line_;
};
