// The schematic viewer's environment: the shared one plus the default wire width and bus entry
// style, three further stored settings, sixteen placement defaults and the open libraries.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/shell/Environment.h"

class SchEnvironment : public Environment {
public:
    static constexpr int32_t kPlacementCount = 16;
    // The keys of the placement defaults in their stored order.
    static const std::array<uint32_t, kPlacementCount> kPlacementKeys;
    static constexpr int32_t kDefaultWireWidth = 25400;  // 10 mil

    SchEnvironment();

    void Load() override;
    void Save() override;

    // 3, 4, 5, then 3 again; another value is an internal error.
    void NextBusEntryStyle();
    void SetBusEntryStyle(int32_t style);
    int32_t GetBusEntryStyle() const { return busEntryStyle_; }
    int32_t GetWireWidth() const { return wireWidth_; }
    void SetWireWidth(int32_t width);
    int32_t GetSettingA() const { return settingA_; }
    bool GetSettingB() const { return settingB_; }
    int32_t GetSettingC() const { return settingC_; }
    void SetSettingC(int32_t value);
    // By index in kPlacementKeys.
    int32_t GetPlacement(int32_t index) const;
    void SetPlacement(int32_t index, int32_t value);
    // Whether the options pages offer the text-style override of the display.
    bool OffersStyleOverride() const { return styleOverride_; }
    void SetOffersStyleOverride(bool on) { styleOverride_ = on; }
    bool IsModified() const { return modified_; }
    void SetModified() { modified_ = true; }

private:
    void LoadPlacements();
    void SavePlacements();

    int32_t settingA_ = 0;
    bool settingB_ = true;
    int32_t settingC_ = 1;
    int32_t busEntryStyle_ = 5;
    int32_t wireWidth_ = kDefaultWireWidth;
    std::array<int32_t, kPlacementCount> placements_{};
    bool modified_ = false;
    bool styleOverride_ = false;
};

// The program's environment when it is the schematic's; null otherwise.
SchEnvironment* TheSchEnvironment();
