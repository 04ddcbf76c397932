// The generated older text schematic: nets in columns of rows on sheets of 40000 mil.
#include "bench/OlderTextSchematicWriter.h"

#include "bench/OlderSchLibrary.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace schgen {

namespace {

constexpr int32_t kRowsPerColumn = 350;
constexpr int32_t kRowPitch = 100;
constexpr int32_t kColumnPitch = 1500;
constexpr int32_t kOlderMargin = 500;
constexpr int32_t kSheetMils = 40000;
constexpr int32_t kMaxSheets = 99;
// The sheet's bus runs up at x = kOlderBusX; tapped wires end kTapGap short of it.
constexpr int32_t kOlderBusX = 39000;
constexpr int32_t kBusBottom = 1000;
constexpr int32_t kBusTop = 30000;
constexpr int32_t kTaps = 6;
constexpr int32_t kTapGap = 100;
constexpr int32_t kUnitsPerMil = 2540;

AppPoint MilPoint(int32_t x, int32_t y) { return AppPoint(x * kUnitsPerMil, y * kUnitsPerMil); }

constexpr int32_t kPartEvery = 25;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

void WriteHeader(FILE* out, int32_t sheet) {
    std::fprintf(out, "MORVEL_SCHEMATIC 1 0 A\n; generated sheet %d\n", sheet);
    std::fprintf(out, "SHEET 0 0 %d %d 0\nSIZE 0 0 0 0 0 0\n", kSheetMils, kSheetMils);
    std::fprintf(out, "ATTR \"TITLE\" 4 \"Generated %d\" 1000 39000 0 0 2\n", sheet);
}

// A resistor turned by 180 degrees whose first pin ends at (x, y): its second pin ends 100 mil
// below, on the net of the row before.
void WriteResistor(FILE* out, int32_t sheet, int32_t index, int32_t x, int32_t y) {
    const int32_t at = x + kOlderPinLengthMils;
    std::fprintf(out, "PART %d %d 0 0 0 0 180 0 1 0 0 0 0 0\n", at, y);
    std::fprintf(out, "ATTR \"PARTTYPE\" 1 \"%s\" %d %d 0 0 0\n", kOlderResistor, at, y);
    std::fprintf(out, "ATTR \"REFDES\" 1 \"R%d\" %d %d 0 0 2\n", sheet * 10000 + index,
                 at - 100, y + 20);
    for (int32_t pin = 1; pin <= 2; ++pin) {
        const int32_t pinY = y - (pin - 1) * kOlderPinPitchMils;
        std::fprintf(out, "PIN 0 0 %d %d 1 0 0 0 0 0 0 0\nPINDES 0 \"%d\" %d %d 0 0 0\n", x,
                     pinY, pin, x + 150, pinY);
    }
    std::fprintf(out, "PARTEND\n");
}

// One named net drawn as a step of three wires, the first carrying the name, and what goes
// with it; the count of records written. Three records a net or more keep a set of 10^5
// records within the 32767 nets a design holds.
int32_t WriteNet(FILE* out, OlderTextSchematicSet& set, int32_t sheet, int32_t index,
                 bool parts) {
    const int32_t x = kOlderMargin + (index / kRowsPerColumn) * kColumnPitch;
    const int32_t y = kOlderMargin + (index % kRowsPerColumn) * kRowPitch;
    const int32_t step = x + 500;
    const std::string name = "S" + std::to_string(sheet) + "N" + std::to_string(index);
    std::fprintf(out, "WIRE %d %d %d %d\n", x, y, step, y);
    std::fprintf(out, "ATTR \"NET\" 1 \"%s\" %d %d 0 0 %d\n", name.c_str(), x + 100, y + 10,
                 index % 3 == 0 ? 2 : 0);
    std::fprintf(out, "WIRE %d %d %d %d\nWIRE %d %d %d %d\n", step, y, step, y + 50, step, y + 50,
                 x + 1000, y + 50);
    int32_t records = 3;
    int32_t wires = 3;
    const auto layer = static_cast<int16_t>(sheet);
    if (index % 10 == 0) {
        // A stub ending on the first wire's middle: the junction there splits that wire in two.
        const int32_t middle = x + 250;
        std::fprintf(out, "WIRE %d %d %d %d\nJUNC %d %d\n", middle, y, middle, y + 40, middle, y);
        records += 2;
        wires += 2;
        set.oracle.AddPort(layer, {MilPoint(x, y), MilPoint(middle, y)}, name);
        set.oracle.AddPort(layer, {MilPoint(middle, y), MilPoint(step, y)}, name);
        set.oracle.AddWire(layer, MilPoint(middle, y), MilPoint(middle, y + 40));
    } else {
        set.oracle.AddPort(layer, {MilPoint(x, y), MilPoint(step, y)}, name);
    }
    set.oracle.AddWire(layer, MilPoint(step, y), MilPoint(step, y + 50));
    set.oracle.AddWire(layer, MilPoint(step, y + 50), MilPoint(x + 1000, y + 50));
    if (index % 7 == 0) {
        std::fprintf(out, "LINE %d %d %d %d 0 %d\n", x, y + 40, x + 200, y + 40, index % 3);
        ++records;
    }
    if (parts && index % kPartEvery == kPartEvery / 5) {
        // Between the end of this net and the end of the net of the row before.
        WriteResistor(out, sheet, index, x + 1000, y + 50);
        const std::string reference = "R" + std::to_string(sheet * 10000 + index);
        set.oracle.AddPin(layer, MilPoint(x + 1000, y + 50), reference + "-1");
        set.oracle.AddPin(layer, MilPoint(x + 1000, y + 50 - kOlderPinPitchMils), reference + "-2");
        ++records;
        ++set.parts;
    }
    set.wiresOfNet[name] = wires;
    return records;
}

// The sheet's bus with named wires tapped to it: the older format draws the entry as a short
// line, or a short wire, from the wire's end to the bus. A wire drawn along the bus from its
// top end stands for nothing. The count of records written.
int32_t WriteBus(FILE* out, OlderTextSchematicSet& set, int32_t sheet) {
    const std::string bus = "B" + std::to_string(sheet);
    std::fprintf(out, "BUS %d %d %d %d\nATTR \"BUS\" 1 \"%s\" %d 1500 0 0 2\n", kOlderBusX,
                 kBusBottom, kOlderBusX, kBusTop, bus.c_str(), kOlderBusX + 10);
    // Each entry splits the bus where it meets it.
    set.wiresOfNet[bus] = 1 + kTaps;
    const auto layer = static_cast<int16_t>(sheet);
    for (int32_t tap = 0; tap < kTaps; ++tap) {
        const std::string name = "S" + std::to_string(sheet) + "T" + std::to_string(tap);
        const int32_t y = kBusBottom + 1000 + tap * 300;
        const int32_t end = kOlderBusX - kTapGap;
        std::fprintf(out, "WIRE %d %d %d %d\nATTR \"NET\" 1 \"%s\" %d %d 0 0 0\n", end - 1500, y,
                     end, y, name.c_str(), end - 1000, y + 10);
        std::fprintf(out, "%s %d %d %d %d%s\n", tap % 2 == 0 ? "LINE" : "WIRE", end, y, kOlderBusX,
                     y + 50, tap % 2 == 0 ? " 0 0" : "");
        set.oracle.AddPort(layer, {MilPoint(end - 1500, y), MilPoint(end, y)}, name);
        set.tappedNets.push_back(name);
        // The wire to the bus made from the drawing runs on from the tapped wire and is one
        // with it, up to the entry.
        set.wiresOfNet[name] = 1;
    }
    std::fprintf(out, "WIRE %d %d %d %d\n", kOlderBusX, kBusTop, kOlderBusX, kBusTop + 400);
    return 2 + 2 * kTaps + 1;
}

}  // namespace

OlderTextSchematicSet WriteOlderTextSchematicSet(const std::string& base, int32_t objects,
                                                 int32_t perSheet, bool parts) {
    OlderTextSchematicSet set;
    const int32_t maxPerSheet = kRowsPerColumn * ((kSheetMils - 3000) / kColumnPitch);
    if (objects < 1 || perSheet < 1 || perSheet > maxPerSheet) {
        return set;
    }
    // Each net comes with about 3.3 records.
    const int32_t nets = std::max(1, objects * 3 / 10);
    const int32_t sheets = (nets + perSheet - 1) / perSheet;
    if (sheets > kMaxSheets) {
        return set;
    }
    if (parts) {
        set.library = base + ".lib";
        if (!WriteOlderSchLibrary(set.library)) {
            return OlderTextSchematicSet();
        }
    }
    for (int32_t sheet = 1; sheet <= sheets; ++sheet) {
        char extension[8];
        std::snprintf(extension, sizeof extension, ".S%02d", sheet);
        const std::string path = base + extension;
        File out(std::fopen(path.c_str(), "wb"), &std::fclose);
        if (out == nullptr) {
            return OlderTextSchematicSet();
        }
        WriteHeader(out.get(), sheet);
        const int32_t count = std::min(perSheet, nets - (sheet - 1) * perSheet);
        for (int32_t index = 0; index < count; ++index) {
            set.objects += WriteNet(out.get(), set, sheet, index, parts);
        }
        set.objects += WriteBus(out.get(), set, sheet);
        std::fprintf(out.get(), "RECTAN 38000 31000 39500 32000 1\n");
        std::fprintf(out.get(), "TEXT 50 \"sheet %d\" 38200 31500 0 0 0\n", sheet);
        set.objects += 2;
        set.files.push_back(path);
    }
    return set;
}

}  // namespace schgen
