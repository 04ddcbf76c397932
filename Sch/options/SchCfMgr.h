// The schematic viewer's configuration: the shared settings with the schematic's defaults,
// whether ports count as connection points for junction dots, and six output folders.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cmn/shell/ConfigMgr.h"

class SchCfMgr : public ConfigMgr {
public:
    struct FolderKey {
        uint32_t keyId;
        uint32_t defaultId;
    };
    static const std::array<FolderKey, 6> kFolderKeys;
    static constexpr uint32_t kJunctionsAtPortsKey = 7838;
    // The folder of text-format exports.
    static constexpr uint32_t kTextSaveFolder = 25177;

    SchCfMgr();

    void SetDefaults() override;
    void Load() override;
    void Save() override;
    // The base copy and the port-junction option.
    bool CopyTo(SchCfMgr& other) const;

    void SetJunctionsAtPorts(bool on) { junctionsAtPorts = on ? 1 : 0; }
    bool GetJunctionsAtPorts() const { return junctionsAtPorts != 0; }
    // Hands the option to the current design's netlist; without a current design an internal
    // error.
    void ApplyPortJunctionOption();
    // The folder setting of the key, empty when there is none.
    std::string GetStringSetting(uint32_t keyId) const;

private:
    void SetSchematicDefaults();

    uint8_t junctionsAtPorts = 0;
};

// The current configuration when it is the schematic's; null otherwise.
SchCfMgr* GetSchCfMgr();
