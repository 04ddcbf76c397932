// The visual placement areas of a board: where the selected components may go without
// breaking the placement rules, painted under the design. Three areas are switched on on
// their own: the clearance area (the board less keep-outs around its edge and around the
// other components), the net-length area (within reach of the other pads of nets with a
// length budget left) and the room area (the rooms the components belong to, less those that
// forbid them). The areas are combined as integer regions at about 1000 board units a region
// unit, kept as rectangle lists in board units, rebuilt once per batch of design events and
// filled at the start of every redraw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/database/Observer.h"
#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

class APort;
class AppPoly;
class Attr;
class Net;
class Pattern;
class PcbDesign;
class PcbRulesMgr;

namespace plat {
class Region;
}

class VisualPlacementAreaManager : public Observer {
public:
    // Display settings, by their keys, with their defaults (colour references).
    static constexpr uint32_t kAreaColourKey = 57613;
    static constexpr uint32_t kNetLengthColourKey = 57577;
    static constexpr uint32_t kRoomColourKey = 57578;
    static constexpr uint32_t kSeparateAreasKey = 57579;
    static constexpr uint32_t kBackgroundColourKey = 7732;
    static constexpr plat::Colour kDefaultAreaColour = 0xF0CAA6;       // RGB(166, 202, 240)
    static constexpr plat::Colour kDefaultNetLengthColour = 0x008080;  // RGB(128, 128, 0)
    static constexpr plat::Colour kDefaultRoomColour = 0x00FF00;       // RGB(0, 255, 0)
    static constexpr plat::Colour kDefaultBackground = 0x000000;

    // Rules read by the areas.
    static constexpr int32_t kBoardEdgeClearance = 14708;
    static constexpr int32_t kPadClearance = 14554;
    static constexpr int32_t kDefaultClearance = 14550;
    static constexpr int32_t kComponentClearance = 14709;
    static constexpr int32_t kHeightLimit = 14712;
    static constexpr int32_t kComponentHeight = 14533;
    static constexpr int32_t kMaxNetLength = 14576;

    explicit VisualPlacementAreaManager(PcbDesign* design);
    ~VisualPlacementAreaManager() override;

    // --- the three switches (commands 33089, 33090, 33091) ---
    void ToggleClearanceArea();
    void ToggleNetLengthArea();
    void ToggleRoomArea();
    bool IsClearanceAreaOn() const { return clearanceOn_; }
    bool IsNetLengthAreaOn() const { return netLengthOn_; }
    bool IsRoomAreaOn() const { return roomOn_; }

    // The selection tool holds components only (at least one).
    bool SelectionIsComponents() const;
    // A switch is on and components are selected.
    bool IsActive() const;
    void RefreshIfComponentsSelected();
    // The painted areas invalidated, rebuilt and the new ones invalidated.
    void Refresh();
    void Rebuild();
    // Fills the areas on the current port in the area colour, then the others and the
    // keep-outs; called at the start of every redraw.
    void Draw(plat::Colour areaColour);

    // The display settings the areas are drawn with.
    static plat::Colour AreaColour();
    static plat::Colour NetLengthColour();
    static plat::Colour RoomColour();
    static plat::Colour BackgroundColour();
    static bool SeparateAreas();

    // The lists of the last rebuild, in board units.
    const std::vector<GenRect>& GetAreaRects() const { return areaRects_; }
    const std::vector<GenRect>& GetNetLengthRects() const { return netLengthRects_; }
    const std::vector<GenRect>& GetRoomRects() const { return roomRects_; }
    const std::vector<GenRect>& GetKeepOuts() const { return keepOuts_; }
    bool IsDirty() const { return dirty_; }

    // --- the geometry of the areas ---
    // The selected components' body bounds, else their pad bounds on their own side; false
    // when all zero.
    bool SelectionBounds(const std::vector<Pattern*>& selected, GenRect& bounds) const;
    // Every other component of the board's component table that lies on the board.
    std::vector<Pattern*> OtherComponents(const std::vector<Pattern*>& selected) const;
    // The step of the strips and bands for a selection of the height: a fifth of it below
    // 100 mil, a tenth above, at least 20 mil taken.
    static int32_t StepLength(int32_t height);
    // The board's horizontal strips at the step, wider than the selection, merged where they
    // stack with the same sides.
    std::vector<GenRect> BoardStripRects(const GenRect& selectionBounds) const;
    // The strips in the region (mapped); false when there are none.
    bool BoardAreaRegion(const GenRect& selectionBounds, plat::Region& region) const;
    // Keep-outs along the board outline grown by the step of the height.
    void AddBoardEdgeBand(int32_t height);
    void AddClearanceKeepOuts(const std::vector<Pattern*>& selected,
                              const std::vector<Pattern*>& others);
    void AddEdgeClearanceBand(bool allSameSide, bool anyTop, bool anyBottom);
    void ApplyNetLengthArea(const std::vector<Pattern*>& selected, plat::Region& region) const;
    void ApplyRoomArea(const std::vector<Pattern*>& selected, plat::Region& region,
                       bool separate) const;
    // The length of the net's traces and of its connections between fixed ends; 2147483647
    // when it does not fit.
    int32_t FixedNetLength(Net* net, const std::vector<Pattern*>& selected) const;

    // --- notifications ---
    void OnCompMove(const AString& component) override;
    void OnCompAdd(const AString& type, const AString& refDes, const AString& value) override;
    void OnCompDelete(const AString& refDes) override;
    void OnAttrAdd(const Attr* attr) override;
    void OnAttrModify(const Attr* attr) override;
    void OnAttrDelete(const AString& attrName) override;
    void OnDesignCleared() override;
    void OnCompAttrAdd(const AString& component, const Attr* attr) override;
    void OnCompAttrModify(const AString& component, const Attr* attr) override;
    void OnCompAttrDelete(const AString& component, const AString& attrName) override;
    void OnLayerAttrAdded(const AString& layer, const Attr* attr) override;
    void OnLayerAttrModified(const AString& layer, const Attr* attr) override;
    void OnLayerAttrDeleted(const AString& layer, const Attr* attr) override;
    void OnNetAttrAdd(const AString& net, const Attr* attr) override;
    void OnNetAttrModify(const AString& net, const Attr* attr) override;
    void OnNetAttrDelete(const AString& net, const AString& attrName) override;
    void OnNetClassAttrAdd(const AString& className, const Attr* attr) override;
    void OnNetClassAttrModify(const AString& className, const Attr* attr) override;
    void OnNetClassAttrDelete(const AString& className, const AString& attrName) override;
    void OnClassToClassAttrAdd(const AString& first, const AString& second,
                               const Attr* attr) override;
    void OnClassToClassAttrModify(const AString& first, const AString& second,
                                  const Attr* attr) override;
    void OnClassToClassAttrDelete(const AString& first, const AString& second,
                                  const AString& attrName) override;
    void OnRoomAdd(const AString& room) override;
    void OnRoomDelete(const AString& room) override;
    void OnRoomPlacementSideChange(const AString& room) override;
    void OnRoomAttrAdded(const AString& room, const Attr* attr) override;
    void OnRoomAttrModified(const AString& room, const Attr* attr) override;
    void OnRoomAttrDeleted(const AString& room, const Attr* attr) override;
    void OnPadStyleChange(const AString& style) override;
    void OnObjectSelectionChanged(MorvelObj* object) override;
    void OnAllObjectSelectionChanged(bool flag) override;
    void OnEventsProcessed() override;

    // Whether a change of the attribute on an owner of the kind (57605 design, 57606 layer,
    // 57607 room, 57608 component, 57609 net class, 57610 net, 57612 class-to-class) can
    // change an area.
    static bool IsRelevantAttr(uint32_t ownerKind, const std::string& attrName);

private:
    // The region mapping: the current port maps about 1000 board units to a region unit
    // while the areas are combined; its own mapping is put back afterwards.
    class RegionMapping;

    void ClearAreaLists();
    void ClearKeepOuts();
    std::vector<Pattern*> CollectSelectedComponents() const;
    void BuildAreas(const std::vector<Pattern*>& selected);
    void RegionToRects(const plat::Region& region, std::vector<GenRect>& out) const;
    void InvalidateAreas() const;
    void OnRuleAttrChange(uint32_t ownerKind, const std::string& attrName);
    void OnRuleAttrChange(uint32_t ownerKind, const Attr* attr);
    // Adds the band along the polygon's edges with the half-width, as keep-outs; a slanted
    // edge in strips of the fill spacing, each grown by the amount above and below.
    void AddEdgeBand(const AppPoly& polygon, int32_t halfWidth, int32_t fillSpacing,
                     int32_t fillGrow);
    // Per board net index: the pad clearance of the net on the sides in use.
    std::vector<int32_t> NetClearances(bool anyTop, bool anyBottom) const;
    PcbRulesMgr* Rules() const;
    // The board rectangle in region units; empty when the port cannot map it.
    static plat::Region RectRegion(const GenRect& rect);

    PcbDesign* design_;
    bool clearanceOn_ = false;
    bool netLengthOn_ = false;
    bool roomOn_ = false;
    std::vector<GenRect> areaRects_;
    std::vector<GenRect> netLengthRects_;
    std::vector<GenRect> roomRects_;
    std::vector<GenRect> keepOuts_;
    bool dirty_ = false;
};
