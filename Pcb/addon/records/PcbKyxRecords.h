// The records only the board viewer's add-on topic answers (pads, vias, pours, components,
// rooms, diagrams, pattern graphics, pad and via styles with their shapes, print jobs, stack-up
// rows) and the board's versions of common records whose spare fields it fills (layer, line,
// arc, point), each a layout table as the common records have.
#pragma once

#include <cstdint>
#include <span>

#include "cmn/addon/KyxRecords.h"

enum class PcbKyxRecord {
    Pad,
    Via,
    Pour,
    Component,
    Room,
    Diagram,
    Graphic,
    PadViaStyle,
    PadShape,
    RegularPolygonShape,
    IrregularPolygonShape,
    PrintJob,
    StackupRow,
    Layer,
    Line,
    Arc,
    Point,
};

const KyxRecordLayout& PcbKyxLayout(PcbKyxRecord record);
// The board's records; a client looks a parameter up here before the common ones.
std::span<const KyxRecordLayout> PcbKyxLayouts();

namespace PcbKyx {

// Parameter ids of the board functions.
inline constexpr int32_t kComponentRecord = 8;
inline constexpr int32_t kDiagramRecord = 12;
inline constexpr int32_t kPadRecord = 34;
inline constexpr int32_t kPadShapeRecord = 35;
inline constexpr int32_t kPadViaStyleRecord = 36;
inline constexpr int32_t kPolygonId = 43;
inline constexpr int32_t kPolygonPoint = 44;
inline constexpr int32_t kPrintJobRecord = 47;
inline constexpr int32_t kPrintJobName = 48;
inline constexpr int32_t kRefDes = 49;
inline constexpr int32_t kRoomRecord = 50;
inline constexpr int32_t kRoomId = 51;
inline constexpr int32_t kRoomPoint = 52;
inline constexpr int32_t kViaRecord = 60;
inline constexpr int32_t kGraphicRecord = 72;
inline constexpr int32_t kGraphicName = 73;
inline constexpr int32_t kOrientation = 74;
inline constexpr int32_t kStackupRow = 75;
inline constexpr int32_t kStyleKind = 77;
inline constexpr int32_t kStyleName = 78;
inline constexpr int32_t kRegularPolygon = 79;
inline constexpr int32_t kIrregularPolygon = 80;
inline constexpr int32_t kPointBytes = 81;
inline constexpr int32_t kPoints = 82;

// Result codes of the board functions.
inline constexpr int32_t kRoomOutlineFailed = 32005;
inline constexpr int32_t kNoItemRecord = 32142;
inline constexpr int32_t kNoShapeOnLayer = 32144;
inline constexpr int32_t kNoMoreRooms = 32166;
inline constexpr int32_t kNoMoreRoomPoints = 32167;
inline constexpr int32_t kWrongKind = 32172;
inline constexpr int32_t kNoPolygonShape = 32178;
inline constexpr int32_t kEmptyRefDes = 32181;
inline constexpr int32_t kEmptyLayerName = 32185;
inline constexpr int32_t kUnnamedRoom = 32199;
inline constexpr int32_t kNoSuchRoom = 32225;
inline constexpr int32_t kNameTooLong = 32236;
inline constexpr int32_t kNoSuchPrintJob = 32237;
inline constexpr int32_t kPrintingFailed = 32238;

}  // namespace PcbKyx
