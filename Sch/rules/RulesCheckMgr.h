// The schematic's rules check manager: the program's registry of check types with their
// severities in the settings file, two option switches kept there, and a design's marker
// numbers collected from the info points on its sheets.
#pragma once

#include <cstdint>

#include "cmn/rules/RulesCheckCore.h"

class SchDesign;

class RulesCheckMgr : public RulesCheckCore {
public:
    // Settings keys (resource strings) of the two switches.
    static constexpr uint32_t kOptionAKey = 55738;
    static constexpr uint32_t kOptionBKey = 55755;

    explicit RulesCheckMgr(SchDesign* design) : design_(design) {}

    // Finds or makes the type's entry and sets its category and both severities.
    static void Register(int32_t category, int32_t id, int32_t defaultSeverity, int32_t severity);
    // The two switches, then every registered type's severity under its rule name; a key
    // without a number leaves its value as it was.
    static void LoadOptions();
    static void SaveOptions();
    static bool GetOptionA() { return optionA_ != 0; }
    static bool GetOptionB() { return optionB_ != 0; }
    // The switches' defaults and an empty registry, as at program start.
    static void ResetProgramState();

    // The numbers of every info point on every sheet, sheet 0 included; called when the
    // design has been opened.
    void CollectMarkerNumbers();
    // 1 to the set's size (an internal error otherwise); true when the bit was set.
    bool MarkMarkerNumberUsed(int32_t number);

private:
    static uint8_t optionA_;
    static uint8_t optionB_;

    SchDesign* design_;
};
