// The miscellaneous display options page: the board display switches of the screen display
// manager, the cursor shape, whether glue, pick and info points are shown, and the marker
// sizes of the five point kinds (settings of the board). It writes into the live manager and
// the board at OK, after checking the sizes and that every point still fits the work area.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cmn/optiondialogs/APropertySheet.h"

class DrawObj;
class PcbDisplayMgr;

class OptionsMiscPage : public APropertyPage {
public:
    static constexpr uint32_t kTemplateId = 647;
    static constexpr uint32_t kDefaults = 3513;
    static constexpr uint32_t kFirstCursor = 500;
    static constexpr uint32_t kDataTips = 3514;
    static constexpr uint32_t kPlacementAreas = 3678;
    static constexpr uint32_t kInvertedSwitch = 3480;
    static constexpr uint32_t kGlueChoice = 2610;
    static constexpr uint32_t kPickChoice = 3508;
    static constexpr uint32_t kInfoChoice = 2595;
    static constexpr int32_t kLeaveEach = 2;
    static constexpr int32_t kMinSize = 2540;
    static constexpr int32_t kMaxSize = 1000000;
    static constexpr int32_t kDefaultSize = 254000;

    // The point kinds whose marker size the page shows, in the order the sizes are checked.
    enum SizeIndex { kGlue = 0, kInfo, kPick, kRef, kTest, kSizeCount };
    struct SizeControl {
        uint32_t edit;
        int32_t kind;
        uint32_t rangeMessage;
        uint32_t fitMessage;
    };
    static const std::array<SizeControl, kSizeCount> kSizes;

    explicit OptionsMiscPage(bool printMode = false);
    ~OptionsMiscPage() override;

    // The objects the last check found fitting (they are redrawn at OK).
    const std::vector<DrawObj*>& Collected() const { return collected_; }

protected:
    bool OnInitDialog() override;
    int64_t OnCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnKillActive() override;
    bool OnApply() override;

private:
    // Every value the page shows.
    struct Values {
        std::array<int32_t, 17> boxes{};
        int32_t cursor = -1;
        int32_t inverted = 0;
        std::array<int32_t, 3> points{kLeaveEach, kLeaveEach, kLeaveEach};
        std::array<std::string, kSizeCount> sizes;
        bool operator==(const Values&) const = default;
    };
    void LoadControls();
    void ReadControls();
    void FromManager(const PcbDisplayMgr& manager);
    void ToManager(PcbDisplayMgr& manager) const;
    std::array<int32_t, kSizeCount> CurrentSizes() const;
    std::string FormatSize(int32_t size) const;
    bool CheckSizeRanges();
    bool CheckPointsFit();
    void ApplyValues();
    void UpdateDataTips();

    bool print_;
    int32_t unitCode_;
    PcbDisplayMgr* target_;
    Values values_;
    Values snapshot_;
    std::vector<DrawObj*> collected_;
};
