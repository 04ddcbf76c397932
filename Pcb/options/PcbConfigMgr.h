// The board viewer's configuration: the shared settings plus the board's own, most of them
// options of the interactive router, and the thirteen output folders. Only two board settings
// go back to the settings file; the others last as long as the program runs.
#pragma once

#include <array>
#include <cstdint>

#include "cmn/shell/ConfigMgr.h"

class PcbConfigMgr : public ConfigMgr {
public:
    // Largest default workspace side the settings file may give: 60 inches.
    static constexpr int32_t kMaxWorkspace = 152400000;
    // Folder keys and the strings that hold their defaults.
    struct FolderKey {
        uint32_t keyId;
        uint32_t defaultId;
    };
    static const std::array<FolderKey, 13> kFolderKeys;
    static constexpr uint32_t kTextSaveFolder = 25177;
    static constexpr uint32_t kDsnExportFolder = 25184;

    PcbConfigMgr();

    void SetDefaults() override;
    void Load() override;
    void Save() override;
    // The base copy and every board field.
    bool CopyTo(PcbConfigMgr& other) const;

    void StepRouteOption2() { routeOption2 = routeOption2 >= 3 ? 0 : routeOption2 + 1; }
    void StepRouteOption3() { routeOption3 = routeOption3 >= 2 ? 0 : routeOption3 + 1; }
    void StepRouteOption4() { routeOption4 = routeOption4 >= 2 ? 0 : routeOption4 + 1; }
    uint8_t NetFlag7841() const { return netFlag7841; }

    // Board fields in their stored order.
    uint8_t boardFlagA = 0;
    uint8_t boardFlagB = 0;
    uint8_t boardFlagC = 0;
    uint8_t routeFlag7568 = 1;
    uint8_t value7565 = 0;
    uint8_t flag7564 = 0;
    uint8_t flag7560 = 1;
    uint8_t flag32926 = 0;
    uint8_t routePathFlag = 0;
    std::array<uint8_t, 3> spareBytes{};
    int32_t spareInteger = 0;
    int32_t layoutFlag7573 = 0;
    int32_t percentage = 0;
    int32_t count = 0;
    int32_t routeChoice7563 = 0;
    uint8_t pickCurrentLayerOnly = 0;
    std::array<uint8_t, 3> routeModesAllowed{1, 0, 0};
    uint8_t routeFlag32993 = 0;
    uint8_t routeFlag32994 = 1;
    uint8_t routeFlag32992 = 1;
    uint8_t routeFlag32996 = 1;
    uint8_t routeFlag32997 = 1;
    uint8_t importFlag7837 = 0;
    int32_t routeMode = 1;
    int32_t routeOption2 = 1;
    int32_t routeOption3 = 0;
    int32_t routeOption4 = 1;
    int32_t spareRouteInteger = 0;
    uint8_t netFlag7841 = 1;
    uint8_t flag7840 = 1;
    int32_t defaultWorkspaceWidth = 0;
    int32_t defaultWorkspaceHeight = 0;

private:
    void SetBoardDefaults();
    void LoadDefaultWorkspace();
};

// The current configuration when it is the board's; null otherwise.
PcbConfigMgr* GetPcbConfigMgr();
