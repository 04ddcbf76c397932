// The schematic miscellaneous options page: the on/off display switches, the view's cursor
// shape, the info point and reference point sizes of the current design and, where the
// environment offers it, a text-style override. The print form, in the print output dialog's
// sheet, edits the print display settings with the wire highlight option and the variant to
// print. It writes into the live settings at OK.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/optiondialogs/APropertySheet.h"

class DrawObj;
class SchDisplayMgr;

class OptionsMiscPage : public APropertyPage {
public:
    static constexpr uint32_t kTemplateId = 10667;
    static constexpr uint32_t kDefaults = 4122;
    static constexpr uint32_t kInfoSize = 4674;
    static constexpr uint32_t kRefSize = 3512;
    static constexpr std::array<uint32_t, 3> kCursorButtons = {4240, 4241, 4242};
    static constexpr uint32_t kStyleOn = 4634;
    static constexpr uint32_t kStyleName = 4631;
    static constexpr uint32_t kStyleOffsetX = 4632;
    static constexpr uint32_t kStyleOffsetY = 4633;
    static constexpr uint32_t kWireHighlight = 4489;
    static constexpr uint32_t kNoVariant = 4684;
    static constexpr uint32_t kVariant = 4685;
    static constexpr uint32_t kVariants = 4593;
    static constexpr std::array<uint32_t, 3> kModeButtons = {4688, 4689, 4690};
    static constexpr uint32_t kMsgBadLength = 5025;
    static constexpr uint32_t kMsgInfoRange = 17867;
    static constexpr uint32_t kMsgRefRange = 17865;
    static constexpr uint32_t kMsgInfoOutside = 17863;
    static constexpr uint32_t kMsgRefOutside = 17861;
    static constexpr int32_t kMinSize = 2540;
    static constexpr int32_t kMaxSize = 1000000;
    static constexpr const char* kDefaultStyle = "(Default)";

    // The display switches: check box and the flag of the settings it shows.
    struct Switch {
        uint32_t box;
        uint8_t SchDisplayMgr::*flag;
        bool defaultOn;
    };
    static const std::array<Switch, 9> kSwitches;

    explicit OptionsMiscPage(bool printForm);
    ~OptionsMiscPage() override;

    const std::vector<DrawObj*>& ObjectsToRefresh() const { return refresh_; }

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnKillActive() override;
    bool OnApply() override;

private:
    struct Values {
        std::array<bool, 9> switches{};
        int32_t cursor = -1;
        bool wireHighlight = false;
        bool styleOn = false;
        int32_t styleIndex = -1;
        std::string offsetX;
        std::string offsetY;
        std::string infoSize;
        std::string refSize;
        bool operator==(const Values&) const = default;
    };
    void LayOut();
    void LoadValues();
    void FillStyles();
    void SetUpVariants();
    Values ReadValues() const;
    void EnableStyleControls();
    void EnableVariantControls();
    void OnDefaults();
    std::string ChosenVariant() const;
    int32_t ChosenMode() const;
    bool CheckSizes(const Values& values);
    bool CheckPointsFit(const Values& values);
    void Store(const Values& values);
    void ApplyStyle(const Values& values);
    static void RefreshOpenSchematics();

    bool print_;
    int32_t unitCode_;
    SchDisplayMgr* target_;
    Values shown_;
    std::vector<DrawObj*> refresh_;
};
