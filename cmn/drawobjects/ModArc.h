// The arc properties dialog: the geometry of one arc, or of the arcs of a selection with the
// values they do not share left empty, or the width of the block filter's arc. It only shows:
// every field is read-only and every way out ends it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/geometry/AppPoint.h"

class MorvelArc;

class ModifyArcDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 242;
    static constexpr uint32_t kCentreX = 1050;
    static constexpr uint32_t kCentreY = 1051;
    static constexpr uint32_t kRadius = 1052;
    static constexpr uint32_t kStartAngle = 1053;
    static constexpr uint32_t kStartSpin = 1054;
    static constexpr uint32_t kEndAngle = 1055;
    static constexpr uint32_t kEndSpin = 1056;
    static constexpr uint32_t kWidth = 1057;
    static constexpr uint32_t kFirstEndX = 1372;
    static constexpr uint32_t kFirstEndY = 1374;
    static constexpr uint32_t kSecondEndX = 1361;
    static constexpr uint32_t kSecondEndY = 1363;
    static constexpr uint32_t kFirstDirection = 1370;
    static constexpr uint32_t kSecondDirection = 1359;
    static constexpr uint32_t kNetName = 1365;
    static constexpr uint32_t kNetLabel = 1366;
    static constexpr uint32_t kFixed = 1967;

    // The arc stays the caller's; the selection flag says whether it stands for selected
    // arcs (else it is the block filter's arc).
    ModifyArcDlg(MorvelArc* arc, bool selectionMode, plat::Window* parent = nullptr);

    // Nothing for -1, else the angle in degrees with the degree sign.
    void ShowAngle(int32_t angle, uint32_t id);
    // Each coordinate without suffix, empty for -1 or when it cannot be formatted; true when
    // both were shown.
    bool ShowPoint(int32_t x, int32_t y, uint32_t idX, uint32_t idY);
    // The direction of travel at the point: its angle about the centre plus 90 degrees.
    void ShowDirection(const AppPoint& centre, const AppPoint& point, uint32_t id);
    // The field as degrees (0 to 360) in tenths; 0 and false when it cannot be read.
    bool ReadAngle(uint32_t id, int32_t* tenths) const;
    // The end points and directions of the arc the six fields describe; the end points are
    // emptied when one of them cannot be read or lies outside its limits.
    void UpdateEndPoints();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void InitSelectionMode(const AppPoint& centre, int32_t radius, int32_t startAngle,
                           int32_t endAngle);
    void InitFilterMode();
    void StepAngle(uint32_t id, int32_t code);
    void RemoveSpins();

    MorvelArc* arc_;
    bool selectionMode_;
    bool spinsMade_ = false;
};
