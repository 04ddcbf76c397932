// The line dialog (template 617): a schematic line's width with its presets, its line style,
// its two end points and, for the selected lines, their length. The viewer only shows them:
// every value control is read-only or disabled, and Close and OK both end it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class SchLine;

class SchModifyLineDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 617;
    static constexpr uint32_t kWidth = 4055;
    static constexpr uint32_t kStartX = 4056;
    static constexpr uint32_t kEndX = 4057;
    static constexpr uint32_t kStartY = 4058;
    static constexpr uint32_t kEndY = 4059;
    static constexpr uint32_t kWidth30 = 4327;
    static constexpr uint32_t kWidth10 = 4328;
    static constexpr uint32_t kWidthOther = 4329;
    static constexpr uint32_t kStyleSolid = 4330;
    static constexpr uint32_t kStyleDashed = 4331;
    static constexpr uint32_t kStyleDotted = 4332;
    static constexpr uint32_t kLength = 4365;
    static constexpr uint32_t kLengthLabel = 4366;
    static constexpr uint32_t kSelectionCaption = 2004;
    static constexpr uint32_t kDefaultsCaption = 2005;

    // The line stays the caller's (null is an internal error). Single: the line is the merged
    // prototype of the selected lines, whose summed length is given; else the environment's
    // line for new lines.
    SchModifyLineDlg(SchLine* line, bool single, double length, plat::Window* parent);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowWidthAndStyle();
    void ShowPoints();
    // The selected lines' length, when there is one.
    void ShowLength();
    void EnableStyles(bool enable);
    void EnableByWidth();
    void MakeReadOnly();

    SchLine* line_;
    bool single_;
    double length_;
};
