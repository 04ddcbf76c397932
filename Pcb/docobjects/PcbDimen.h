// The board dimension: a dimension as it lives on a board, with its properties template and
// dialog, the application of a template, and the following of the pads, vias, lines, arcs,
// patterns and center marks it measures when they move, turn, mirror or change shape.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/docobjects/Dimensin.h"

class PcbDimension : public Dimension {
public:
    // Template sentinels: the selected dimensions disagree on the setting.
    static constexpr int32_t kMixed = -1;
    static constexpr int32_t kMixedId = -2;
    static constexpr uint8_t kMixedFlag = 255;
    // Any center mark extension above 2000 mil is not applied; 2001 mil marks it mixed.
    static int32_t MixedCenterMarkExtension();
    // Template flags (the dialog flags of the dimension).
    static constexpr int32_t kFlagTolerances = 0;
    static constexpr int32_t kFlagUnits = 1;
    static constexpr int32_t kFlagPrecision = 2;
    static constexpr int32_t kFlagPointsMissing = 3;

    explicit PcbDimension(int32_t dimensionKind);
    ~PcbDimension() override;

    DrawObj* Clone() const override;
    bool CopyTo(Dimension& target) const override;
    // Applies every setting of a template that is not a sentinel and differs.
    bool ApplyPrototype(const DrawObj* prototype) override;
    // The template of the selection in the dimension dialog; null in the viewers, where the
    // dialog never ends with OK.
    DrawObj* EditProperties(bool several, MorvelCollection* selection, int32_t flag) override;
    bool FollowTransform(const AppPoint& delta, int32_t rotation, const AppPoint& pivot,
                         bool mirror) override;
    bool FollowReshape() override;
    bool FollowModify() override;

    // One template for the selected board dimensions (the first must be one); null when there
    // is none.
    static PcbDimension* BuildTemplate(const std::vector<DrawObj*>& selection);
    // The point at the distance from p0 towards p1 (axis-parallel pairs go the positive way).
    static void PointAtDistance(const AppPoint& p0, const AppPoint& p1, int32_t distance,
                                AppPoint& out);
    // Vertex and far ends of the two referenced lines; false when they share no end point.
    bool AngularPointsFromLines();

    // The leader text a template shows (empty when the leaders differ).
    std::string templateLeaderText;

private:
    // The point that reference j gives; false for a kind that cannot be measured.
    bool PointOfReference(int32_t j, AppPoint& out) const;
    // Definition point k of reference j (points-to-point, baseline, leader, datum numbering);
    // -1 when the point count has no such point.
    int32_t DefinitionIndexOf(int32_t j) const;
    bool RecomputeFromReferences();
    bool RecomputeCenterMark();
    // Lines and arcs set their points again after a reshape or a change.
    bool FollowChangedShapes(bool reshape);
    void SwapAngularLegsWhenMirrored();
};
