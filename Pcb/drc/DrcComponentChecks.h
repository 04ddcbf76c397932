// The component and room checks of the board: the allowed placement side, the maximum height
// and the orientation-keyed property of each component, the spacing of components on one side
// measured between their outlines, the rooms' members inside their rooms and on their side, and
// rooms left empty. DrcMgr::CheckComponents runs them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/geometry/AppRect.h"

class DrawObj;
class DrcMgr;
class Pattern;
class PcbDesign;
class Room;

class DrcComponentChecks {
public:
    // Rule ids.
    static constexpr int32_t kSpacing = 14709;
    static constexpr int32_t kPlacementSide = 14710;
    static constexpr int32_t kMaxHeight = 14712;
    static constexpr int32_t kHeightAttr = 14533;
    static constexpr int32_t kOutlineLayerAttr = 14535;

    DrcComponentChecks(DrcMgr& mgr, PcbDesign& design) : mgr_(mgr), design_(design) {}

    // Side, height and property of each component, then spacing, room members and empty
    // rooms (the last in a full run only).
    void CheckComponents(bool onlineRun);
    void CheckComponentSpacing();
    void CheckRoomMembers();
    void CheckEmptyRooms(bool onlineRun);

    // The smallest edge-to-edge distance between the two components' outlines (their lines and
    // arcs on the outline layer, in board coordinates); the largest int32 when either has none.
    int32_t ComponentOutlineDistance(const Pattern& a, const Pattern& b) const;
    // The extent a room judges: the outline on the outline layer and the pads on the room's
    // side (1 top, 2 bottom, 3 both); all zero when both are empty.
    AppRect GetRoomExtent(int32_t side, const Pattern& component) const;
    // The number of the component's outline layer, mapped to its side.
    int32_t OutlineLayer(const Pattern& component) const;
    // On both axes the larger low edge lies below the smaller high edge.
    static bool RectsOverlap(const AppRect& a, const AppRect& b);

private:
    void CheckSide(Pattern& component);
    void CheckHeight(Pattern& component, int32_t sideCode);
    void CheckProperty(Pattern& component);
    // The spacing value (-1 without a rule) and its explanation for the component's side.
    int32_t GetComponentSpacingRule(const Pattern& component, std::string& text) const;
    AppRect OutlineExtent(const Pattern& component) const;
    // Copies of the component's outline lines and arcs, moved to board coordinates.
    std::vector<DrawObj*> CollectOutlinePrimitives(const Pattern& component) const;
    static int32_t MinPrimitiveDistance(const std::vector<DrawObj*>& a,
                                        const std::vector<DrawObj*>& b);
    static int32_t PrimitiveDistance(const DrawObj& a, const DrawObj& b);

    DrcMgr& mgr_;
    PcbDesign& design_;
};
