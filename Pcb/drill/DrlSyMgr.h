// The drill symbol manager of a board: its 72 symbols by index, the search of the symbol of a
// hole size and plating, the named display configurations and the drill symbol section of
// binary board files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Pcb/drill/DrillSymConfig.h"
#include "cmn/database/SetMgr.h"
#include "cmn/geometry/AppPoint.h"
#include "platform/graphics/Dc.h"

class DrillSymbol;
class FileObj;
class PcbDesign;

// Configuration names in the order of their letters, without regard to case (double-byte
// characters compare whole).
struct ConfigNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
// Name to owned configuration, each name once.
using DrillConfigMap =
    std::map<std::string, std::unique_ptr<DrillSymbolDisplayConfig>, ConfigNameLess>;

class DrillSymMgr : public SetMgr {
public:
    // The section of binary board files that holds the symbols and configurations.
    static constexpr int16_t kSection = 800;
    static constexpr uint32_t kUnassignedHoleMessage = 5579;
    // The entry that stands for "no configuration".
    static constexpr uint32_t kNoConfigName = 15502;

    DrillSymMgr();
    // The configurations, then the symbols.
    ~DrillSymMgr() override;

    // Once, when the design is made: the 72 symbols, index 0 to 71, named from the resources.
    bool CreateDefaultSymbols();

    DrillSymbol* GetSymbol(int32_t index);
    // Nothing when no symbol has the index.
    void SetSymbolHole(int16_t index, int32_t holeSize, uint8_t plated);
    // The first symbol in index order with exactly this hole size and plating; null when none.
    DrillSymbol* FindSymbol(int32_t holeSize, uint8_t plated);
    // Its position in index order from 0; -1 when none.
    int32_t OrdinalOfHole(int32_t holeSize, uint8_t plated);
    // Nothing when no symbol matches.
    void DrawSymbolForHole(int32_t holeSize, uint8_t plated, int32_t size, const AppPoint& centre,
                           plat::Colour colour);
    // Every pad and via style in use that has a hole must have a symbol for its size and
    // plating; at the first one without, message 5579 and false.
    bool CheckHolesAssigned(PcbDesign& design);

    // --- display configurations ---
    DrillSymbolDisplayConfig* FindConfig(const char* name);
    const DrillConfigMap& GetConfigs() const { return configs_; }
    // Takes a valid configuration whose name is new (the caller's pointer is emptied); false,
    // the configuration left with the caller, otherwise.
    bool AddConfig(std::unique_ptr<DrillSymbolDisplayConfig>& config);
    // Into an empty map: copies of the configurations that have a name other than string 15502
    // and are valid.
    void CopyConfigsTo(DrillConfigMap& map) const;
    // Replaces every configuration with copies of those of the map, as CopyConfigsTo takes them.
    void AssignConfigs(const DrillConfigMap& map);

    // --- section 800, from the record after the section marker ---
    // The symbol records update the symbols in index order; a configuration that is refused
    // is dropped; an end record closes the section. False at the first record that fails.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream);

private:
    DrillConfigMap configs_;
};

// The entries of a map as CopyConfigsTo and AssignConfigs take them.
void CopyUsableConfigs(const DrillConfigMap& from, DrillConfigMap& to);
