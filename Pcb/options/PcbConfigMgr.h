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

    void StepObstacleMode() { obstacleMode = obstacleMode >= 3 ? 0 : obstacleMode + 1; }
    void StepPushLevel() { pushLevel = pushLevel >= 2 ? 0 : pushLevel + 1; }
    void StepGlossLevel() { glossLevel = glossLevel >= 2 ? 0 : glossLevel + 1; }
    uint8_t NetFlag7841() const { return netFlag7841; }

    // Board fields in their stored order.
    uint8_t boardFlagA = 0;
    uint8_t boardFlagB = 0;
    uint8_t boardFlagC = 0;
    uint8_t highlightWholeNet = 1;
    uint8_t value7565 = 0;
    uint8_t flag7564 = 0;
    uint8_t flag7560 = 1;
    uint8_t flag32926 = 0;
    uint8_t layerDirectionFlag = 0;
    std::array<uint8_t, 3> spareBytes{};
    int32_t spareInteger = 0;
    int32_t layoutFlag7573 = 0;
    int32_t percentage = 0;
    int32_t count = 0;
    int32_t routeChoice7563 = 0;
    uint8_t pickCurrentLayerOnly = 0;
    // Which corner modes take part in mode cycling: 1 (45 degrees), 2 (90), 0 (any angle).
    uint8_t diagonalEnabled = 1;
    uint8_t orthogonalEnabled = 0;
    uint8_t anyAngleEnabled = 0;
    uint8_t fixNewRoutes = 0;
    uint8_t showRouterDisplay = 1;
    uint8_t routeSwitch7835 = 1;
    uint8_t snapToObjects = 1;
    uint8_t neckDownAtPads = 1;
    uint8_t importFlag7837 = 0;
    int32_t routeMode = 1;
    int32_t obstacleMode = 1;
    int32_t pushLevel = 0;
    int32_t glossLevel = 1;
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
