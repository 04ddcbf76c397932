// The board polygon sheet (template 627): the geometry page, then the tie page (655) with the
// polygon's net, its tie flag and tie name, and the board's nets grouped by their net tie
// attribute. In the viewer it only shows: the tie flag and name are disabled, the buttons that
// move nets between the groups are hidden, OK is hidden and Cancel closes with 0; the lists
// stay enabled to be looked through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/objects/VPcbPolyObj.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class Net;
class PcbPoly;

class PcbModifyPolygon : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 627;
    static constexpr uint32_t kFilterTitle = 8246;

    // The selected board polygons, merged into the polygon shown.
    PcbModifyPolygon(PcbPoly* polygon, const PolyCommonInfo& info, plat::Window* parent = nullptr);
    // The block filter's polygon.
    explicit PcbModifyPolygon(PcbPoly* polygon, plat::Window* parent = nullptr);

    const PolyCommonInfo& GetInfo() const { return info_; }

protected:
    bool OnInitControls() override;

private:
    PcbPoly* polygon_;
    PolyCommonInfo info_;
};

class TiePage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 655;
    static constexpr uint32_t kNetName = 1388;
    static constexpr uint32_t kNetLabel = 1389;
    static constexpr uint32_t kTie = 1688;
    static constexpr uint32_t kTieName = 1689;
    static constexpr uint32_t kOthers = 1690;
    static constexpr uint32_t kMembers = 1691;
    static constexpr uint32_t kRemove = 1692;
    static constexpr uint32_t kAdd = 1693;
    static constexpr uint32_t kTieNameLabel = 1694;
    static constexpr uint32_t kMembersLabel = 1695;
    static constexpr uint32_t kOthersLabel = 1696;
    static constexpr uint32_t kOtherTieWarning = 57551;

    TiePage(MorvelPropertySheet* sheet, PcbPoly* polygon, const PolyCommonInfo& info);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // Whether the net's tie attribute, trimmed, names the tie (ignoring case).
    static bool HasTieName(const Net& net, const std::string& tieName);
    // The net's tie attribute value; false when it has none.
    static bool GetTieValue(const Net& net, std::string& value);

private:
    void UpdateControls();
    void RegroupNets(int32_t notification);
    void OnAddNets();
    void OnRemoveNets();
    // Moves the rows (ascending) from one list to the end of the other with their nets.
    void MoveRows(uint32_t from, uint32_t to, const std::vector<int32_t>& rows);
    void AddNetRow(uint32_t list, const std::string& text, Net* net);
    Net* RowNet(uint32_t list, int32_t row) const;
    std::vector<int32_t> SelectedRows(uint32_t list) const;
    std::string TrimmedEditName() const;

    PcbPoly* polygon_;
    PolyCommonInfo info_;
};
