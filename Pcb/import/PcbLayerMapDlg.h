// The layer mapping dialog of an older database import: each database layer's board layer,
// the board layers made or removed for them, the hole defaults, the pour and aperture options,
// the tool table and the cross-reference file; the mapping and options are kept in the
// settings file between imports.
#pragma once

#include <cstdint>
#include <string>

#include "Pcb/import/PcbWrafLayerMap.h"
#include "cmn/dialogs/ADialog.h"

class PcbLayerMapDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 519;
    // Controls.
    static constexpr uint32_t kLayerCombo = 2053;
    static constexpr uint32_t kUseToolTable = 2054;
    static constexpr uint32_t kPadHole = 2205;
    static constexpr uint32_t kViaHole = 2206;
    static constexpr uint32_t kMapList = 2309;
    static constexpr uint32_t kPourOff = 2665;
    static constexpr uint32_t kPourOn = 2666;
    static constexpr uint32_t kAperturesOn = 2667;
    static constexpr uint32_t kAperturesOff = 2668;
    static constexpr uint32_t kCreateLayers = 2477;
    static constexpr uint32_t kLayersSheet = 2478;
    static constexpr uint32_t kDefaultMapping = 2479;
    static constexpr uint32_t kAssign = 2480;
    static constexpr uint32_t kChooseToolTable = 2481;
    static constexpr uint32_t kUnmapAll = 2482;
    static constexpr uint32_t kChooseCrossReference = 2483;
    static constexpr uint32_t kToolTableLabel = 2807;
    static constexpr uint32_t kCrossReferenceLabel = 2808;
    static constexpr int32_t kMaxRowKeys = 200;

    PcbLayerMapDlg(PcbWrafLayerMap& map, uint32_t templateId = kTemplateId,
                   plat::Window* parent = nullptr);

    // A table of 1000 drill diameters from the file's "stack number, unused, inches" lines;
    // false (the table unchanged) when the file cannot be read.
    static bool ReadToolTable(const char* path, std::unique_ptr<DrillTable>& table);

    std::string toolTableName;
    std::string crossReferenceName;
    bool crossReferenceChosen = false;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void LoadSettings();
    void SaveSettings();
    void FillLayerCombo();
    void FillMapList();
    void OnMapListSelect();
    void AssignSelected();
    void UnmapAll();
    void CreateMissingLayers();
    void RefreshFromBoard();
    void ChooseToolTable();
    void ChooseCrossReference();
    bool OnOk();
    void RemoveUnusedLayers();
    std::string RowLine(size_t row) const;
    // The row a list line names (its text before the first tab); -1 when none.
    int32_t RowOfLine(int32_t line) const;

    PcbWrafLayerMap& map_;
};
