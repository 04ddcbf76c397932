// The geometry page of the board polygons' sheets (page template 626): the corners with their
// fillet radii, the generated outline, the area, fillet editing, the arc tolerance, the net
// and, for copper pours, the fixed state.
#pragma once

#include <cstdint>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/MorvelPropertyPage.h"

class PolygonGeomPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 626;
    static constexpr uint32_t kCorners = 1116;
    static constexpr uint32_t kCornerCount = 3432;
    static constexpr uint32_t kOutline = 1117;
    static constexpr uint32_t kOutlineCount = 3433;
    static constexpr uint32_t kOutlineLabel = 3439;
    static constexpr uint32_t kArea = 1387;
    static constexpr uint32_t kFilletEdit = 3431;
    static constexpr uint32_t kArcTolerance = 3430;
    static constexpr uint32_t kFixed = 3527;
    static constexpr uint32_t kNetName = 1388;
    static constexpr uint32_t kNetLabel = 1389;
    // Arc tolerances from 0.1 mil to 4000 mil.
    static constexpr int32_t kMinTolerance = 254;
    static constexpr int32_t kMaxTolerance = 10160000;
    static constexpr uint32_t kInvalidTolerance = 17368;

    PolygonGeomPage(MorvelPropertySheet* sheet, VPcbPolyObj* object, const PolyCommonInfo& info);

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowGeometry();

    VPcbPolyObj* object;
    PolyCommonInfo commonInfo;
};
