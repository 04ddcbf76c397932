// The schematic viewer's environment: the shared one plus the default wire width and bus entry
// style, the net-name step of array copies, two further stored settings, the pick values of
// the sixteen kinds the selection mask dialog shows, and the open libraries.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/shell/Environment.h"

class SchEnvironment : public Environment {
public:
    // A kind of the selection mask kept in the settings file: its key (a resource string),
    // its kind code, and whether a stored 1 reads back as 0 (the kinds whose box in the mask
    // dialog has no filtered state).
    struct MaskKey {
        uint32_t keyId;
        int32_t kind;
        bool oneReadsAsZero;
    };
    static constexpr int32_t kMaskKeyCount = 16;
    // In the order the values are written and read.
    static const std::array<MaskKey, kMaskKeyCount> kMaskKeys;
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
    // The step by which array copies number their nets' names (key 7815); 0 renames none.
    int32_t GetNetNameStep() const { return netNameStep_; }
    void SetNetNameStep(int32_t step);
    // Whether the options pages offer the text-style override of the display.
    bool OffersStyleOverride() const { return styleOverride_; }
    void SetOffersStyleOverride(bool on) { styleOverride_ = on; }
    bool IsModified() const { return modified_; }
    void SetModified() { modified_ = true; }

    // The pick values of the kinds in kMaskKeys, from and to the settings file's current
    // section. A missing or empty key, or a value outside 0 to 2, leaves the kind's value.
    void LoadSelectionMask();
    void SaveSelectionMask();
    // A stored value as the load reads it: its leading decimal integer (blanks and a sign
    // allowed, none gives 0, too long for 64 bits stops at their limit).
    static int64_t MaskValueOf(const char* text);

private:

    int32_t settingA_ = 0;
    bool settingB_ = true;
    int32_t netNameStep_ = 1;
    int32_t busEntryStyle_ = 5;
    int32_t wireWidth_ = kDefaultWireWidth;
    bool modified_ = false;
    bool styleOverride_ = false;
};

// The program's environment when it is the schematic's; null otherwise.
SchEnvironment* TheSchEnvironment();
