// Layouts of the schematic's add-on records.
#include "Sch/addon/records/SchKyxRecords.h"
#include "cmn/addon/KyxFieldTable.h"

namespace {

using kyxfields::I;
using kyxfields::S;

// Each entry gives a field's byte offset from the start of the record, and S adds the field's size
// in bytes. The bus name at 24 takes 100 bytes, so the flip state follows at 124. The last field
// starts at 132 and takes four bytes, which gives the record size of 136 in kLayouts; moving a
// field means changing the offsets after it and that size together.
constexpr KyxField kBus[] = {
    I(0, "object id"), I(4, "x1"), I(8, "y1"), I(12, "x2"), I(16, "y2"),
    I(20, "sheet number"), S(24, 100, "bus name"), I(124, "flip state"),
    I(128, "highlight colour"), I(132, "label shown"),
};
// The offsets leave bytes without a name: the long name ends at 404 + 256 = 660 but the next field
// starts at 688, and the last named field ends at 720 in a record of 932 bytes. The size in
// kLayouts therefore cannot be worked out from the last field here.
constexpr KyxField kComponent[] = {
    I(0, "object id"), S(4, 100, "reference designator"), S(104, 100, "library component"),
    S(204, 100, "value"), S(304, 100, "pattern"), S(404, 256, "long name"),
    I(688, "pattern pin map entries"), I(692, "pins"), I(696, "parts"), I(700, "flags"),
    I(712, "heterogeneous"), I(716, "component type"),
};
// The bounds at 148 fill the 16 bytes up to the length at 164. Bytes 280 to 283 carry no name, and
// the second equivalence stands before the first.
constexpr KyxField kPin[] = {
    I(0, "object id"), S(4, 100, "component"), I(104, "style 1"), I(108, "style 2"),
    I(112, "style 3"), I(116, "style 4"), I(120, "x"), I(124, "y"), I(128, "sheet number"),
    I(132, "flip state"), I(136, "highlight colour"), I(140, "rotation"), I(144, "net id"),
    KYX_BOUNDS(148), I(164, "length"), I(168, "running number"), S(172, 100, "pin designator"),
    I(272, "part number"), I(276, "symbol pin number"), S(284, 100, "pin name"),
    I(384, "second equivalence"), I(388, "first equivalence"), I(392, "pin type"),
    S(396, 100, "default designator"),
};
constexpr KyxField kPort[] = {
    I(0, "object id"), I(4, "net id"), I(8, "port type"), I(12, "pin length"),
    I(16, "rotation"), I(20, "flip state"), I(24, "highlight colour"), I(28, "style"),
    I(32, "sheet number"), I(36, "x"), I(40, "y"),
};
constexpr KyxField kPrintJob[] = {
    I(0, "selected"), S(4, 256, "name"), I(260, "print flag"),
};
constexpr KyxField kSymbol[] = {
    I(0, "object id"), S(4, 100, "symbol name"), S(104, 100, "reference"), I(204, "pins"),
    I(208, "part number"), I(212, "alternate view"), I(216, "x"), I(220, "y"),
    KYX_BOUNDS(224), I(240, "rotation"), I(244, "flip state"), I(248, "highlight colour"),
    I(252, "sheet number"), S(256, 100, "library component"), S(356, 100, "long name"),
};
constexpr KyxField kWire[] = {
    I(0, "object id"), I(4, "x1"), I(8, "y1"), I(12, "x2"), I(16, "y2"),
    I(20, "sheet number"), I(24, "flip state"), I(28, "highlight colour"),
    I(32, "label shown"), I(36, "net id"), I(40, "width"),
};
// The common layer record with a sheet's fields: its name and its place in the sheet order.
constexpr KyxField kLayer[] = {
    I(0, "layer id"), S(4, 100, "name"), I(144, "sheet position"),
};

// The bus record behind the item type, so that a script walks a bus's nets from its item.
constexpr KyxField kBusItem[] = {
    I(0, "item type"), I(4, "object id"), I(8, "x1"), I(12, "y1"), I(16, "x2"), I(20, "y2"),
    I(24, "sheet number"), S(28, 100, "bus name"), I(128, "flip state"),
    I(132, "highlight colour"), I(136, "label shown"),
};

#undef KYX_BOUNDS

// In the order of SchKyxRecord.
constexpr KyxRecordLayout kLayouts[] = {
    {"bus", 3, 136, kBus},
    {"component", 8, 932, kComponent},
    {"pin", 40, 496, kPin},
    {"port", 45, 44, kPort},
    {"print job", 47, 264, kPrintJob},
    {"symbol", 55, 456, kSymbol},
    {"wire", 61, 44, kWire},
    {"layer", 20, 148, kLayer},
    {"bus item", 19, 140, kBusItem},
};

}  // namespace

// The enum value is used directly as the index, without a range check: Port is 3 and kLayouts[3]
// is the port layout. A new record must take the same place in the enum and in the table.
const KyxRecordLayout& SchKyxLayout(SchKyxRecord record) {
    return kLayouts[static_cast<size_t>(record)];
}

// The span looks into the constant table, so it stays valid for the whole run and its elements
// follow the enum's order.
std::span<const KyxRecordLayout> SchKyxLayouts() {
    return kLayouts;
}
