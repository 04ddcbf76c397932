// The duplicate dialog: the counts and steps of a step and repeat of the selection. The run
// remembers the counts last accepted and the step texts last typed, for the next opening.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class DuplicateDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 218;
    static constexpr uint32_t kCountX = 1037;
    static constexpr uint32_t kCountY = 1039;
    static constexpr uint32_t kStepX = 1036;
    static constexpr uint32_t kStepY = 1038;
    static constexpr int32_t kMaxCount = 500;

    // The four results are written after OK.
    DuplicateDlg(int32_t* countX, int32_t* countY, int32_t* stepX, int32_t* stepY,
                 plat::Window* parent);

    // The remembered values go back to those of a new run (tests).
    static void ForgetRemembered();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool ReadCount(uint32_t id, int32_t& count);
    bool ReadStep(uint32_t id, int32_t& step);
    void Accept();

    int32_t* countX_;
    int32_t* countY_;
    int32_t* stepX_;
    int32_t* stepY_;
    // The step texts shown at the opening.
    std::string shownStepX_;
    std::string shownStepY_;
};
