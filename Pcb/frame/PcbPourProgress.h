// The progress of a copper pour's fill as the board main frame shows it: a cancel dialog over
// the main window whose Cancel stops the fill, or, while the selection is being moved, the
// busy prompt with the step in the status line, which Esc stops.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Pcb/pours/PourProgress.h"

class CancelDlg;

namespace plat {
class Window;
}

class PcbPourProgress : public PourProgress {
public:
    static constexpr uint32_t kMovingPrompt = 3534;

    explicit PcbPourProgress(plat::Window* mainWindow);
    ~PcbPourProgress() override;

    bool Begin(bool useDialog, uint32_t messageId, int32_t promptMode) override;
    bool Show(const std::string& text) override;
    void End() override;

    CancelDlg* GetDialog() const { return dialog_.get(); }

private:
    plat::Window* mainWindow_;
    std::unique_ptr<CancelDlg> dialog_;
    std::unique_ptr<std::string> savedPrompt_;
    bool promptBusy_ = false;
};
