// The NC drill settings of a board: output formats and path, the tool table, the tool
// assignments by hole size and plating, the NC drill CAM queue, section 1000 of binary board
// files, and the tests the pad styles and the printing of drill drawings ask of it.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/SetMgr.h"
#include "gen/BitArray.h"

class FileObj;
class PadVia;
class PcbDesign;
class ToolAssn;

class NcDrillMgr {
public:
    static constexpr int16_t kSection = 1000;
    static constexpr uint8_t kSettingsRecord = 55;
    // Tool numbers 0 to 80.
    static constexpr int32_t kToolBits = 81;
    static constexpr int32_t kMaxPath = 259;
    // Settings-file keys (resource strings): the three formats, and the view-log switch.
    static constexpr uint32_t kFormatsKey = 7800;
    static constexpr uint32_t kViewLogKey = 7802;
    static constexpr uint32_t kNoMemoryMessage = 5139;

    explicit NcDrillMgr(PcbDesign* design);
    ~NcDrillMgr();
    NcDrillMgr(const NcDrillMgr&) = delete;
    NcDrillMgr& operator=(const NcDrillMgr&) = delete;

    // Right after construction, with the design's folder (or the empty text).
    bool Init(const char* designFolder);
    // The settings file's formats and view-log switch; a value out of range is ignored.
    void LoadDefaults();
    // Kept upper-cased; a path that differs from the current one marks the design modified.
    bool SetOutputPath(const char* path);
    const std::string& GetOutputPath() const { return outputPath; }

    // Section 1000, from the record after the section marker.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream);

    // The first assignment in index order with this hole and plating, copied into the result.
    bool FindToolAssignment(int32_t holeDiameter, uint8_t plated, ToolAssn& result);
    // The lowest number 1 to 80 not reserved; 0 when all are.
    int32_t FirstFreeToolNumber() const;
    // Whether the object's hole is drilled on exactly the signal and plane layers of the set.
    bool DrillSpanMatchesLayers(const PadVia& object, const BitArray& layers);

    SetMgr& GetCamQueue() { return camQueue; }
    SetMgr& GetTools() { return tools; }
    SetMgr& GetToolAssignments() { return toolAssignments; }
    BitArray& GetReservedTools() { return reservedTools; }

    int32_t numberFormat = 0;
    int32_t codeFormat = 1;
    int32_t zeroFormat = 0;
    uint8_t viewLog = 1;
    uint8_t autoClear = 1;

private:
    bool ReadTools(FileObj* stream);
    bool ReadAssignments(FileObj* stream);
    bool ReadCamQueue(FileObj* stream);

    PcbDesign* design;
    std::string outputPath;
    BitArray reservedTools{kToolBits};
    SetMgr camQueue;
    SetMgr tools;
    SetMgr toolAssignments;
    // Made and freed with the others; nothing fills it.
    SetMgr unused;
};
