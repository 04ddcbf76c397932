// The records only the schematic viewer's add-on topic answers (buses, wires, ports, pins,
// placed symbols, components, print jobs) and its version of the common layer record, each a
// layout table as the common records have. A client prints the schematic's answers from these.
#pragma once

#include <cstdint>
#include <span>

#include "cmn/addon/KyxRecords.h"

enum class SchKyxRecord {
    Bus,
    Component,
    Pin,
    Port,
    PrintJob,
    Symbol,
    Wire,
    Layer,
    // A bus segment's item record (the layer-item and selected-item walks): the item type,
    // then the bus record.
    BusItem,
};

const KyxRecordLayout& SchKyxLayout(SchKyxRecord record);
// The schematic's records; a client looks a parameter up here before the common ones.
std::span<const KyxRecordLayout> SchKyxLayouts();

namespace SchKyx {

// Parameter ids of the schematic functions.
inline constexpr int32_t kBusRecord = 3;
inline constexpr int32_t kBusName = 4;
inline constexpr int32_t kComponentRecord = 8;
inline constexpr int32_t kPartNumber = 37;
inline constexpr int32_t kPinRecord = 40;
inline constexpr int32_t kPortRecord = 45;
inline constexpr int32_t kPrintJobRecord = 47;
inline constexpr int32_t kPrintJobName = 48;
inline constexpr int32_t kReference = 49;
inline constexpr int32_t kSymbolRecord = 55;
inline constexpr int32_t kWireRecord = 61;

// The longest reference and bus name, terminator included.
inline constexpr int32_t kReferenceSize = 30;
inline constexpr int32_t kBusNameSize = 21;

// Result codes of the schematic functions.
inline constexpr int32_t kNoNodePin = 32142;
inline constexpr int32_t kNoItemRecord = 32172;
inline constexpr int32_t kEmptyReference = 32181;
inline constexpr int32_t kEmptySheetName = 32185;
inline constexpr int32_t kTooLong = 32236;
inline constexpr int32_t kNoSuchPrintJob = 32237;
inline constexpr int32_t kPrintingFailed = 32238;

// Item type codes the schematic's own item records carry.
inline constexpr int32_t kPinItemType = 39;

}  // namespace SchKyx
