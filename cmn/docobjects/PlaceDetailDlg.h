// The detail properties dialog: source file, title, caption, text style and scale of the
// selected details, shown from their prototype. Every way out ends it with 0.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class Detail;

class PlaceDetailDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 316;
    static constexpr int32_t kModeProperties = 1;
    static constexpr uint32_t kFileName = 1729;
    static constexpr uint32_t kBrowse = 1731;
    static constexpr uint32_t kTitle = 1732;
    static constexpr uint32_t kCaption = 1733;
    static constexpr uint32_t kTextStyle = 1734;
    static constexpr uint32_t kScale = 1735;
    static constexpr uint32_t kPlace = 1736;
    static constexpr uint32_t kCancel = 1737;
    static constexpr uint32_t kStyleButton = 1739;
    static constexpr int32_t kFileNameWidth = 30;

    PlaceDetailDlg(Detail* detail, int32_t mode, plat::Window* parent);
    ~PlaceDetailDlg() override;

    std::string fileName;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    Detail* detail_;
    int32_t mode_;
};
