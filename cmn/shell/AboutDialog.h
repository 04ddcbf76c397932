// The about box of both viewers: the program's picture and a column of texts from the
// environment and the resource module, laid out when the box opens so that it fits them.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class AboutDialog : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 199;
    static constexpr uint32_t kPicture = 1448;
    static constexpr uint16_t kPictureBitmap = 597;

    // Owned by the main window.
    AboutDialog();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override { return false; }

private:
    // Puts the control below the running bottom edge across the client width.
    void PlaceBelow(uint32_t id, int32_t& bottom) const;
    void PlaceTranslation(int32_t& bottom);
    void Layout();

    int32_t marginX_ = 0;
    int32_t gapY_ = 0;
};
