// The copper pour sheet (template 520) over a template pour: the style page (fill, pour type,
// line width and gap, backoff, smoothness), the connectivity page (thermals of pads and vias,
// the net), the island removal page, the board net page and the geometry page. In the viewer
// it only shows: every value control is disabled or read-only, OK and the defaults box are
// hidden and Cancel closes it.
#pragma once

#include <cstdint>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class CopperPour;
class PcbNetPropertyPage;

class PcbModifyCuPourDlg : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 520;
    static constexpr uint32_t kSelectionTitle = 2746;
    static constexpr uint32_t kDefaultsTitle = 2747;
    static constexpr uint32_t kSaveDefaults = 3317;
    static constexpr uint32_t kInvalidLength = 5518;
    static constexpr uint32_t kUnknownNet = 5527;
    // Lengths from 1 unit to 1000 mm.
    static constexpr int32_t kMaxLength = 100000000;

    class StylePage;
    class ConnectivityPage;
    class IslandRemovalPage;

    // The sheet of the selected pours.
    PcbModifyCuPourDlg(CopperPour* pour, const PolyCommonInfo& info, plat::Window* parent = nullptr);
    // The defaults of new pours.
    explicit PcbModifyCuPourDlg(CopperPour* pour, plat::Window* parent = nullptr);

    bool SavesAsDefaults() const { return saveAsDefaults; }
    bool IsForSelection() const { return info.objectsMode != 0; }
    // The editing form leaves the value controls as the pages set them (the viewer's sheet
    // only shows).
    void SetEditable(bool on) { editable = on; }
    bool IsEditable() const { return editable; }
    const PolyCommonInfo& GetInfo() const { return info; }

    StylePage* GetStylePage() const;
    ConnectivityPage* GetConnectivityPage() const;
    IslandRemovalPage* GetIslandRemovalPage() const;
    PcbNetPropertyPage* GetNetPage() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    CopperPour* pour;
    PolyCommonInfo info;
    bool saveAsDefaults = false;
    bool editable = false;
};

class PcbModifyCuPourDlg::StylePage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 406;
    static constexpr uint32_t kKeepFill = 2623;
    static constexpr uint32_t kRemoveFill = 2624;
    static constexpr uint32_t kRepour = 2625;
    static constexpr uint32_t kFirstType = 2443;  // 2443..2447: pour types 0..4
    static constexpr uint32_t kLastType = 2447;
    static constexpr uint32_t kLineWidth = 2176;
    static constexpr uint32_t kGap = 2174;
    static constexpr uint32_t kBackoff = 2172;
    static constexpr uint32_t kFixedBackoff = 2626;
    static constexpr uint32_t kRulesBackoff = 2627;
    static constexpr uint32_t kFirstSmoothness = 2633;  // 2633..2635: smoothness 1..3
    static constexpr uint32_t kLastSmoothness = 2635;
    static constexpr uint32_t kVertexCount = 2766;
    static constexpr uint32_t kVertexButton = 2767;

    StylePage(PcbModifyCuPourDlg* sheet, CopperPour* pour);
    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool Apply();
    PcbModifyCuPourDlg* owner;
    CopperPour* pour;
};

class PcbModifyCuPourDlg::ConnectivityPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 407;
    static constexpr uint32_t kFirstPadType = 2628;  // 2628..2630: thermal types 0..2
    static constexpr uint32_t kLastPadType = 2630;
    static constexpr uint32_t kPadWidth = 2175;
    static constexpr uint32_t kFirstViaType = 2631;  // 2631..2633
    static constexpr uint32_t kLastViaType = 2633;
    static constexpr uint32_t kViaWidth = 2176;
    static constexpr uint32_t kNet = 2032;

    ConnectivityPage(PcbModifyCuPourDlg* sheet, CopperPour* pour);
    void SetNetPage(PcbNetPropertyPage* page) { netPage = page; }
    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool Apply();
    PcbModifyCuPourDlg* owner;
    CopperPour* pour;
    PcbNetPropertyPage* netPage = nullptr;
};

class PcbModifyCuPourDlg::IslandRemovalPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 408;
    static constexpr uint32_t kSmall = 3038;
    static constexpr uint32_t kInterior = 3039;
    static constexpr uint32_t kUnconnected = 3041;
    static constexpr uint32_t kArea = 2173;
    static constexpr uint32_t kRemoveNow = 3040;

    IslandRemovalPage(PcbModifyCuPourDlg* sheet, CopperPour* pour);
    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    bool Apply();
    PcbModifyCuPourDlg* owner;
    CopperPour* pour;
};
