// The current text style dialog: the design's text styles with the current one marked, a look
// at one style, and the choice of the style that new texts take. The global form is the one
// the board main frame opens.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class CurTextDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 214;
    static constexpr uint32_t kStyles = 1108;
    static constexpr uint32_t kCurrentName = 1308;
    static constexpr uint32_t kShowStyle = 1147;
    static constexpr uint32_t kSelectAll = 1594;
    static constexpr uint32_t kSelectNone = 1595;
    static constexpr int32_t kNameLength = 20;

    explicit CurTextDlg(plat::Window* parent = nullptr);
    ~CurTextDlg() override;

    // The entries: "* " before the current style's name, two blanks before the others; the
    // first two default-named styles at the top.
    void FillList(const std::string& current);
    // The one selected entry without its marks; empty when a multiple-selection list does not
    // hold exactly one selected entry.
    std::string SelectedName() const;
    void EnableBySelection();

    std::string currentName;
    uint8_t global = 0;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // OK: the selected style becomes the design's current one (when one is selected).
    void ChooseAndClose();
    bool IsMultiple() const;
    int32_t SelectedCount() const;
};

class GlobalCurTextDlg : public CurTextDlg {
public:
    explicit GlobalCurTextDlg(plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
};

// The text style dialog run with the named style made current for its run (the name's first
// characters up to the dialog's name length; none when empty); the design's current style
// comes back afterwards. The dialog's result, or 0 without a current style to come back to.
int32_t RunCurTextDlgOnStyle(const std::string& styleName, plat::Window* parent);
