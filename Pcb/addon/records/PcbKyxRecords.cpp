// Layouts of the board's add-on records.
#include "Pcb/addon/records/PcbKyxRecords.h"
#include "cmn/addon/KyxFieldTable.h"

namespace {

using kyxfields::I;
using kyxfields::S;

// Describes the bytes of the board's add-on records and hands the descriptions out by record kind.
// Each field table gives offsets and texts, and kLayouts joins a table to a name, a parameter id
// and a total size. PcbKyxLayout uses the enum value as an index into kLayouts, so the two orders
// must stay the same. Code elsewhere finds fields by their text, as ModifyPrintJob does with
// "selected", so changing a text breaks such a look-up just as a changed offset breaks a client.
constexpr KyxField kPad[] = {
    I(0, "object id"), S(4, 100, "reference designator"), I(104, "pad style"),
    I(108, "location x"), I(112, "location y"), I(116, "layer id"), I(120, "flipped"),
    I(124, "rotation"), I(128, "highlight colour"), I(132, "net id"), KYX_BOUNDS(136),
    I(152, "running number"), S(156, 100, "pin designator"), I(256, "part number"),
    I(260, "symbol pin number"), I(264, "pad number"), S(268, 100, "pin name"),
    I(368, "second further number"), I(372, "first further number"), I(376, "pin type"),
    S(380, 100, "pad text"), I(480, "fixed"),
};
// Offsets run on without gaps. KYX_BOUNDS takes 16 bytes, here 24 to 40, and an integer takes 4,
// so the last field at 48 ends at 52, the size kLayouts gives.
constexpr KyxField kVia[] = {
    I(0, "object id"), I(4, "net id"), I(8, "location x"), I(12, "location y"),
    I(16, "rotation"), I(20, "via style"), KYX_BOUNDS(24), I(40, "flipped"),
    I(44, "highlight colour"), I(48, "fixed"),
};
// kLayouts has -1 where the other records have a parameter id, so this record cannot be found by a
// parameter number.
constexpr KyxField kPour[] = {
    I(0, "object id"), I(4, "line spacing"), I(8, "line width"), I(12, "thermal type"),
    I(16, "pour type"), I(20, "outline points"), KYX_BOUNDS(24), I(40, "net id"),
    I(44, "layer id"), I(48, "poured"), I(52, "highlight colour"), I(56, "fixed"),
};
// The long name has 256 bytes, from 404 to 660, and the other texts have 100 each. A longer text
// field would move each offset after it and the total of 932.
constexpr KyxField kComponent[] = {
    I(0, "object id"), S(4, 100, "reference designator"), S(104, 100, "library component"),
    S(204, 100, "value"), S(304, 100, "pattern name"), S(404, 256, "long name"),
    I(660, "insertion x"), I(664, "insertion y"), KYX_BOUNDS(668), I(684, "rotation"),
    I(688, "pad count"), I(692, "pin count"), I(696, "part count"), I(700, "flag byte"),
    I(704, "flipped"), I(708, "highlight colour"), I(712, "not homogeneous"),
    I(716, "component type"), I(720, "fixed"), I(724, "graphic count"),
    S(728, 100, "graphic name"), S(828, 100, "graphic name text"), I(928, "automatic graphic"),
};
// The box is spelled out as four low and high fields from 116 to 132 and not through KYX_BOUNDS,
// so it is read by these texts.
constexpr KyxField kRoom[] = {
    I(0, "object id"), S(4, 100, "name"), I(104, "layer id"), I(108, "included count"),
    I(112, "member count"), I(116, "low x"), I(120, "low y"), I(124, "high x"),
    I(128, "high y"), I(132, "placement side"), I(136, "fixed"), I(140, "reserved"),
    I(144, "highlight colour"), I(148, "fill pattern"), I(152, "reserved 1"),
    I(156, "reserved 2"), I(160, "reserved 3"),
};
// The two long texts lie back to back: 36 plus 256 is 292, and 292 plus 256 is 548, where the
// number begins.
constexpr KyxField kDiagram[] = {
    I(0, "object id"), I(4, "reference x"), I(8, "reference y"), I(12, "layer id"),
    KYX_BOUNDS(16), I(32, "diagram kind"), S(36, 256, "first text"), S(292, 256, "second text"),
    I(548, "number"), I(552, "second value"),
};
constexpr KyxField kGraphic[] = {
    S(0, 100, "name"), I(100, "pad count"), I(104, "attribute count"), I(108, "item count"),
};
constexpr KyxField kPadViaStyle[] = {
    I(0, "style index"), I(4, "style kind"), S(8, 100, "name"), I(108, "hole diameter"),
    I(112, "plated"), I(116, "hole offset x"), I(120, "hole offset y"), I(124, "first layer"),
    I(128, "last layer"), I(132, "drill symbol"),
};
constexpr KyxField kPadShape[] = {
    I(0, "layer id"), I(4, "layer type"), I(8, "style kind"), I(12, "shape"),
    I(16, "hole diameter"), I(20, "width"), I(24, "height"), I(28, "first size"),
    I(32, "second size"), I(36, "third size"), I(40, "flag"),
};
// The integer at offset 4 is called "layer class" in both polygon tables but "layer type" in
// kPadShape. A look-up by text has to use the wording of its own table.
constexpr KyxField kRegularPolygonShape[] = {
    I(0, "layer id"), I(4, "layer class"), I(8, "style kind"), I(12, "corners"),
    I(16, "rotation"), I(20, "diameter"), I(24, "flag"),
};
constexpr KyxField kIrregularPolygonShape[] = {
    I(0, "layer id"), I(4, "layer class"), I(8, "style kind"), I(12, "points"), I(16, "flag"),
};
// The name takes bytes 4 to 260, and the option after it brings the record to 264.
constexpr KyxField kPrintJob[] = {
    I(0, "selected"), S(4, 256, "name"), I(260, "first option"),
};
// Thickness and dielectric constant are texts of 100 bytes like the others, not numbers, so the
// row is 4 times 100 bytes.
constexpr KyxField kStackupRow[] = {
    S(0, 100, "name"), S(100, 100, "material"), S(200, 100, "thickness"),
    S(300, 100, "dielectric constant"),
};
// The clearance fields are not in the order of their numbers: 14556 comes first, at 116, and 14554
// third, at 124. Sorting them would change what a client reads at each offset.
constexpr KyxField kLayer[] = {
    I(0, "layer id"), S(4, 100, "name"), I(104, "layer type"), I(108, "routing bias"),
    I(112, "plane net"), I(116, "clearance 14556"), I(120, "clearance 14555"),
    I(124, "clearance 14554"), I(128, "clearance 14557"), I(132, "clearance 14558"),
    I(136, "clearance 14559"), I(140, "flag byte"), I(144, "layer number"),
};
// The common arc, line and point records with the board's fields in their spare ones.
constexpr KyxField kLine[] = {
    I(0, "object id"), I(4, "pen style"), I(8, "width"), I(12, "first x"), I(16, "first y"),
    I(20, "second x"), I(24, "second y"), KYX_BOUNDS(28), I(44, "net id"), I(48, "layer id"),
    I(52, "highlight colour"), I(56, "fixed"),
};
// From offset 28 on, the fields match those of kLine: bounds, net id, layer id, highlight colour
// and fixed. Only the geometry before them differs.
constexpr KyxField kArc[] = {
    I(0, "object id"), I(4, "width"), I(8, "radius"), I(12, "centre x"), I(16, "centre y"),
    I(20, "start angle"), I(24, "end angle"), KYX_BOUNDS(28), I(44, "net id"), I(48, "layer id"),
    I(52, "highlight colour"), I(56, "fixed"),
};
// The 256-byte text sits in the middle, from 20 to 276, with integers on both sides.
constexpr KyxField kPoint[] = {
    I(0, "object id"), I(4, "x"), I(8, "y"), I(12, "kind"), I(16, "number"), S(20, 256, "text"),
    I(276, "layer id"), I(280, "flipped"), I(284, "right reading"), I(288, "highlight colour"),
    I(292, "first value"), I(296, "second value"), I(300, "info kind"), I(304, "bottom side"),
    I(308, "second test value"), I(312, "test net"), I(316, "fixed"),
};

#undef KYX_BOUNDS

// In the order of PcbKyxRecord.
constexpr KyxRecordLayout kLayouts[] = {
    {"pad", 34, 484, kPad},
    {"via", 60, 52, kVia},
    {"copper pour", -1, 60, kPour},
    {"component", 8, 932, kComponent},
    {"room", 50, 164, kRoom},
    {"diagram", 12, 556, kDiagram},
    {"pattern graphic", 72, 112, kGraphic},
    {"pad or via style", 36, 136, kPadViaStyle},
    {"pad shape", 35, 44, kPadShape},
    {"regular polygon shape", 79, 28, kRegularPolygonShape},
    {"irregular polygon shape", 80, 20, kIrregularPolygonShape},
    {"print job", 47, 264, kPrintJob},
    {"stack-up row", 75, 400, kStackupRow},
    {"layer", 20, 148, kLayer},
    {"line", 23, 60, kLine},
    {"arc", 1, 60, kArc},
    {"point", 41, 320, kPoint},
};

}  // namespace

// The index is not checked, so the value must be one of the enumerators: Pad is 0 and gives the
// first row, Point is 16 and gives the last. A new kind needs its row at the same position.
const KyxRecordLayout& PcbKyxLayout(PcbKyxRecord record) {
    return kLayouts[static_cast<size_t>(record)];
}

// The span looks at constant static data, so it stays valid for the whole run and needs no copy.
std::span<const KyxRecordLayout> PcbKyxLayouts() {
    return kLayouts;
}
