// What the two hierarchy pickers share: a list box of texts, the selected line's text copied
// (cut to a length) on every selection change, OK on a double click or the OK button. The first
// line is selected when the dialog opens, so that its default answer picks the first entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class PickListDlg : public ADialog {
public:
    PickListDlg(uint32_t templateId, uint32_t listId, int32_t maxText, std::vector<std::string> texts,
                plat::Window* parent);

    // The copied text; empty when nothing was selected.
    const std::string& GetChosenText() const { return chosenText_; }
    // The first index whose text equals the copied text ignoring case; -1 when none.
    int32_t GetChosenIndex() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void CopySelection();

    uint32_t listId_;
    size_t maxText_;
    std::vector<std::string> texts_;
    std::string chosenText_;
};
