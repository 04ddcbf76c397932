// The statistics page of the board's design information sheet: components, pads, vias and
// holes, the board and design sizes, the line widths in use, the layers in use by type and
// the number of nets, counted afresh each time the page is shown.
#pragma once

#include <cstdint>
#include <set>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/geometry/AppRect.h"

class PcbDesign;

class DesignStatistics : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 418;
    static constexpr uint32_t kComponents = 2873;
    static constexpr uint32_t kPads = 2877;
    static constexpr uint32_t kVias = 2880;
    static constexpr uint32_t kPlatedHoles = 3295;
    static constexpr uint32_t kUnplatedHoles = 2874;
    static constexpr uint32_t kBoardSize = 2872;
    static constexpr uint32_t kWidths = 2323;
    static constexpr uint32_t kSignalLayers = 2879;
    static constexpr uint32_t kPlaneLayers = 2878;
    static constexpr uint32_t kNonSignalLayers = 2876;
    static constexpr uint32_t kDesignSize = 2871;
    static constexpr uint32_t kNets = 2875;

    // What the page shows.
    struct Counts {
        int32_t components = 0;
        int32_t pads = 0;
        int32_t vias = 0;
        int32_t platedHoles = 0;
        int32_t unplatedHoles = 0;
        int32_t layersByType[3] = {0, 0, 0};
        int32_t nets = 0;
        std::set<int32_t> widths;
        bool hasBoard = false;
        AppRect board;
        AppRect extent;
    };
    static Counts Count(PcbDesign& design);

    explicit DesignStatistics(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {}

    bool OnInitPage() override;
};
