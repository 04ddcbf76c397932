// The design view properties dialog: title, caption, text style, scale, mirror, region and
// layers of the selected design views, shown from their prototype. Every way out ends it
// with 0.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/ADialog.h"

class DesignView;

class PlaceDesignViewDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 633;
    static constexpr int32_t kModeProperties = 1;
    static constexpr uint32_t kTitle = 3454;
    static constexpr uint32_t kCaption = 3455;
    static constexpr uint32_t kTextStyle = 3456;
    static constexpr uint32_t kStyleButton = 3457;
    static constexpr uint32_t kScale = 3458;
    static constexpr uint32_t kRegionX1 = 3459;
    static constexpr uint32_t kRegionY1 = 3460;
    static constexpr uint32_t kRegionX2 = 3461;
    static constexpr uint32_t kRegionY2 = 3462;
    static constexpr uint32_t kPickRegion = 3463;
    static constexpr uint32_t kLayers = 3464;
    static constexpr uint32_t kLayerSets = 3468;
    static constexpr uint32_t kMirror = 3469;

    // Without a view the dialog makes an empty one of its own.
    PlaceDesignViewDlg(DesignView* view, int32_t mode, bool several, plat::Window* parent);
    ~PlaceDesignViewDlg() override;

    uint8_t applied = 0;
    bool multiSelection;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillLayers();
    void ShowRegion();

    std::unique_ptr<DesignView> own_;
    DesignView* view_;
    int32_t mode_;
};
