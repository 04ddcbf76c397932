// The stack-up page of the layers sheet: the board's stack-up list (name, material,
// thickness, dielectric constant, shown or hidden), fields to edit the selected entries,
// adding, deleting and moving entries, entries for chosen layers, and the stack-up report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"

class PcbLayerMgr;

class LayersDataPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 676;
    static constexpr uint32_t kList = 3702;
    static constexpr uint32_t kName = 3729;
    static constexpr uint32_t kMaterial = 3705;
    static constexpr uint32_t kThickness = 3706;
    static constexpr uint32_t kDielectric = 3707;
    static constexpr uint32_t kShown = 3720;
    static constexpr uint32_t kHidden = 3721;
    static constexpr uint32_t kNoChange = 3722;
    static constexpr uint32_t kAdd = 3731;
    static constexpr uint32_t kApply = 3704;
    static constexpr uint32_t kDelete = 3717;
    static constexpr uint32_t kUp = 3732;
    static constexpr uint32_t kDown = 3733;
    static constexpr uint32_t kAddLayers = 3730;
    static constexpr uint32_t kReport = 3719;
    static constexpr const char* kNoChangeText = "No Change";

    // The layer manager must not be null.
    LayersDataPage(PcbLayerMgr* layers, MorvelPropertySheet* sheet);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    const std::vector<int32_t>& Selection() const { return selection_; }
    // The report's proposed file: the board's path with ".lsr" (string 2006 without a path).
    static std::string ProposedReportName(const std::string& documentPath);

private:
    void FillList();
    void FillFields();
    void UpdateStates();
    void UpdateAddButton();
    void ReadSelection();
    void Reselect();
    void ApplyFields();
    void MoveUp();
    void MoveDown();
    void AddLayers();
    void WriteReport();
    void Refilled();

    PcbLayerMgr* layers_;
    std::vector<int32_t> selection_;
};
