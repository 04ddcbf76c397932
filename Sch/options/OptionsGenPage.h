// The schematic display options page: the seventeen colours of the display settings (the seven
// layer entries, set on every layer at once, the background, the global and further colours)
// and the junction dot size of the current design. The screen form edits the screen settings
// and junctions; the print form, in the print output dialog's sheet, the print settings and
// the printed junction size. The page works on a copy and writes it back at OK.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Sch/options/SchPrintDisplayMgr.h"
#include "cmn/dialogs/APaletteCtrl.h"
#include "cmn/optiondialogs/APropertySheet.h"

class DrawObj;

class OptionsGenPage : public APropertyPage {
public:
    static constexpr uint32_t kTemplateId = 10666;
    static constexpr uint32_t kSize20 = 2595;
    static constexpr uint32_t kSize30 = 2596;
    static constexpr uint32_t kSizeOther = 2597;
    static constexpr uint32_t kSizeEdit = 3506;
    static constexpr uint32_t kDefaults = 4122;
    static constexpr std::array<uint32_t, 3> kChoiceButtons = {4123, 4124, 4125};
    static constexpr uint32_t kHiddenControl = 4075;
    static constexpr uint32_t kStrPrintTitle = 2533;
    static constexpr uint32_t kStrNotInPrint = 2054;
    static constexpr uint32_t kMsgSizeRange = 3128;
    static constexpr uint32_t kMsgJunctionOutside = 3127;
    static constexpr int32_t kMinDoubled = 5080;      // 1 mil junction size
    static constexpr int32_t kMaxDoubled = 2000000;   // 10 mm
    static constexpr int32_t kDefaultRadius = 25400;  // a 20 mil dot
    static constexpr int32_t kJunctionKind = 41;

    // Which value of the settings a colour control edits.
    enum class Slot { kLayerEntry, kGlobal, kFurther };
    struct Colour {
        Slot slot;
        int32_t index;
        uint32_t palette;
        uint32_t button;
    };
    static const std::array<Colour, 17> kColours;

    // printForm: the print display settings and the printed junction size.
    explicit OptionsGenPage(bool printForm);
    ~OptionsGenPage() override;

    // The copy the page edits.
    SchDisplayMgr& Working() { return print_ ? printCopy_ : screenCopy_; }
    const std::vector<DrawObj*>& JunctionsToRefresh() const { return junctions_; }

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnKillActive() override;
    bool OnApply() override;

private:
    // The design's junction radius of the page's form; null without a design.
    int32_t* DesignRadius() const;
    int32_t ShownRadius() const;
    std::string FormatSize(int32_t size) const;
    static plat::Colour ColourOf(const SchDisplayMgr& settings, const Colour& colour);
    static void SetColourOf(SchDisplayMgr& settings, const Colour& colour, plat::Colour value);
    void ChooseLayerColour(size_t index);
    void OnDefaults();
    void SelectSizeButton(uint32_t id);
    // The new doubled size fits 1 mil to 10 mm and every junction keeps inside its workspace.
    bool CheckJunctions(int32_t radius);

    bool print_;
    int32_t unitCode_;
    SchDisplayMgr screenCopy_;
    SchPrintDisplayMgr printCopy_;
    int32_t choice_ = 5;
    std::string sizeText_;
    std::string shownSizeText_;
    std::array<std::unique_ptr<APaletteCtrl>, 17> palettes_;
    std::vector<DrawObj*> junctions_;
};
