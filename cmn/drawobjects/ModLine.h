// The line properties dialog: the width and ends of one line, or of the lines of a selection
// with their summed length and the values they do not share left empty, or the width of the
// block filter's line. It only shows: every field is read-only and only Cancel ends it, with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Line;

class ModifyLineDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 243;
    static constexpr uint32_t kWidth = 1063;
    static constexpr uint32_t kStartX = 1061;
    static constexpr uint32_t kStartY = 1062;
    static constexpr uint32_t kEndX = 1059;
    static constexpr uint32_t kEndY = 1060;
    static constexpr uint32_t kTotalLength = 1380;
    static constexpr uint32_t kNetName = 1382;
    static constexpr uint32_t kNetLabel = 1383;
    static constexpr uint32_t kFixed = 1966;

    // The line stays the caller's; the total length is in database units.
    ModifyLineDlg(Line* line, bool selectionMode, double totalLength,
                  plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowTotalLength();

    Line* line_;
    bool selectionMode_;
    double totalLength_;
};
