// The port page of the port sheet: the net name, style, pins, orientation, outline, location,
// mirror, rotation and text style of the template, beside a preview port drawn in the style
// the controls choose. In the viewer every input is disabled once the page is filled.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/dialogs/MorvelPropertyPage.h"

class AViewer;
class PortPsht;
class SchPort;

class PortPsPg : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 625;
    static constexpr uint32_t kNetName = 4354;
    static constexpr uint32_t kMixedStyle = 4444;
    static constexpr uint32_t kOnePin = 4282;
    static constexpr uint32_t kTwoPins = 4283;
    static constexpr uint32_t kShortPins = 4284;
    static constexpr uint32_t kLongPins = 4285;
    static constexpr uint32_t kHorizontal = 4286;
    static constexpr uint32_t kVertical = 4287;
    static constexpr uint32_t kBox = 4156;
    static constexpr uint32_t kPointedLeft = 4157;
    static constexpr uint32_t kPointedRight = 4158;
    static constexpr uint32_t kPointedBoth = 4159;
    static constexpr uint32_t kBars = 4160;
    static constexpr uint32_t kNoOutline = 4161;
    static constexpr uint32_t kX = 4043;
    static constexpr uint32_t kY = 4044;
    static constexpr uint32_t kXLabel = 4360;
    static constexpr uint32_t kYLabel = 4361;
    static constexpr uint32_t kMirrored = 4443;
    static constexpr uint32_t kRotation = 4356;
    static constexpr uint32_t kTextStyle = 4358;
    static constexpr uint32_t kTextStyleButton = 4162;
    static constexpr uint32_t kPreview = 4074;
    static constexpr uint32_t kPreviewName = 8025;

    PortPsPg(PortPsht* sheet, bool editSelection);
    ~PortPsPg() override;

    bool OnInitPage() override;
    // The page's window goes with the tab: so does the viewer bound to it.
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    void OnViewerFit(uint32_t viewerId) override;
    void OnViewerDraw(uint32_t viewerId) override;

    // The style (0 to 24) and pin length code the controls choose.
    int32_t StyleFromControls() const;
    const SchPort* GetPreviewPort() const { return preview_.get(); }
    const AViewer* GetPreviewViewer() const { return viewer_.get(); }

private:
    PortPsht* Sheet() const;
    bool CreatePreview();
    void RefreshPreview();
    // The style taken from the controls into the preview port, rebuilt.
    void TakeStyleFromControls();
    void ShowStyle(int32_t style, int32_t pinLength);
    void ShowLocation(uint32_t edit, uint32_t label, int32_t value, bool connected);
    void EnableStyleControls(bool enable);
    void OpenTextStyleDialog();
    void LockForViewer();
    std::string NetName() const;

    bool editSelection_;
    std::unique_ptr<SchPort> preview_;
    std::unique_ptr<AViewer> viewer_;
};
