// The plane page of the plane sheet (page template 534): the plane's line width, its net
// chosen from the design's nets, and the colour of the net's planes.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "platform/graphics/Dc.h"

class APaletteCtrl;
class PcbNetPropertyPage;
class Plane;

class PlanePropertyPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 534;
    static constexpr uint32_t kWidth = 2171;
    static constexpr uint32_t kNet = 2031;
    static constexpr uint32_t kColourButton = 2486;
    static constexpr uint32_t kSwatch = 2566;
    // Page titles: placed planes, the prototype of new planes.
    static constexpr uint32_t kTitle = 2830;
    static constexpr uint32_t kPrototypeTitle = 2831;
    // Widths from 1 unit to 1000 mm.
    static constexpr int32_t kMaxWidth = 100000000;
    static constexpr uint32_t kInvalidWidth = 5058;
    static constexpr uint32_t kUnknownNet = 5527;

    PlanePropertyPage(MorvelPropertySheet* sheet, Plane* plane, bool objectsMode);
    ~PlanePropertyPage() override;
    void SetNetPage(PcbNetPropertyPage* page) { netPage = page; }
    // The colour the page shows: the net's plane colour, or the plane layer's colour (which a
    // net without a plane colour takes).
    bool InitColor();
    plat::Colour GetColor() const { return color; }
    // The swatch on control 2566, made when there is none, shows the colour.
    void ShowColor(plat::Colour colour);
    const APaletteCtrl* GetSwatch() const { return palette.get(); }

    bool OnInitPage() override;
    bool OnLeavePage() override;
    // The net combo shows the colour of the net named; the colour button picks one to show.
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void OnNetNamed(int32_t code);

    Plane* plane;
    std::unique_ptr<APaletteCtrl> palette;
    plat::Colour color = 0;
    bool objectsMode;
    PcbNetPropertyPage* netPage = nullptr;
};
