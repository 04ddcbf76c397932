// The polygon properties dialog: the vertices, the area and the net of one polygon, or of the
// polygons of a selection, where differing outlines leave the vertex list empty and differing
// areas the area. It changes nothing: OK and Cancel end it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class VPolyObj;

class ModifyPolygon : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 244;
    static constexpr uint32_t kVertices = 1116;
    static constexpr uint32_t kArea = 1387;
    static constexpr uint32_t kNetName = 1388;
    static constexpr uint32_t kNetLabel = 1389;

    // Any polygon object (plain, board polygon, cutout, keepout, plane); it stays the caller's.
    ModifyPolygon(VPolyObj* polygon, bool shapesDiffer, bool areasDiffer,
                  plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowVertices();
    // False when the unit's suffix text is missing.
    bool ShowArea();

    VPolyObj* polygon_;
    bool shapesDiffer_;
    bool areasDiffer_;
};
