// The picture's properties dialog: the scale of one picture, or nothing for pictures of
// different scales. It only shows: the field is read-only and Close ends it.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class DrawMetaFile;

class MetaFileDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 285;
    static constexpr uint32_t kScale = 1630;
    static constexpr uint32_t kMsgScaleRange = 19091;
    static constexpr double kSmallestScale = 0.1;
    static constexpr double kLargestScale = 100.0;

    // The picture stays the caller's; its scale is shown to three decimals.
    MetaFileDlg(const DrawMetaFile& picture, bool modify, plat::Window* parent = nullptr);

    double GetScale() const { return scale_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnOK() override;

private:
    double scale_;
    bool modify_;
};
