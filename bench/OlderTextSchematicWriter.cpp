// The generated older text schematic: wires in columns of rows on sheets of 40000 mil.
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
constexpr int32_t kMargin = 500;
constexpr int32_t kSheetMils = 40000;
constexpr int32_t kMaxSheets = 99;

constexpr int32_t kPartEvery = 25;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

void WriteHeader(FILE* out, int32_t sheet) {
    std::fprintf(out, "MORVEL_SCHEMATIC 1 0 A\n; generated sheet %d\n", sheet);
    std::fprintf(out, "SHEET 0 0 %d %d 0\nSIZE 0 0 0 0 0 0\n", kSheetMils, kSheetMils);
    std::fprintf(out, "ATTR \"TITLE\" 4 \"Generated %d\" 1000 39000 0 0 2\n", sheet);
}

// A resistor turned by 180 degrees whose first pin ends at (x, y): its second pin ends 100 mil
// below, on the wire of the row before.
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

// One named wire and what goes with it; the count of records written.
int32_t WriteWire(FILE* out, OlderTextSchematicSet& set, int32_t sheet, int32_t index,
                  bool parts) {
    const int32_t x = kMargin + (index / kRowsPerColumn) * kColumnPitch;
    const int32_t y = kMargin + (index % kRowsPerColumn) * kRowPitch;
    const std::string name = "S" + std::to_string(sheet) + "N" + std::to_string(index);
    std::fprintf(out, "WIRE %d %d %d %d\n", x, y, x + 1000, y);
    std::fprintf(out, "ATTR \"NET\" 1 \"%s\" %d %d 0 0 %d\n", name.c_str(), x + 500, y + 10,
                 index % 3 == 0 ? 2 : 0);
    int32_t records = 1;
    int32_t wires = 1;
    if (index % 10 == 0) {
        // A stub ending on the wire's middle: the junction there splits the wire in two.
        std::fprintf(out, "WIRE %d %d %d %d\nJUNC %d %d\n", x + 500, y, x + 500, y + 50, x + 500, y);
        records += 2;
        wires += 2;
    }
    if (index % 7 == 0) {
        std::fprintf(out, "LINE %d %d %d %d 0 %d\n", x, y + 40, x + 200, y + 40, index % 3);
        ++records;
    }
    if (parts && index % kPartEvery == kPartEvery / 5) {
        WriteResistor(out, sheet, index, x + 1000, y);
        ++records;
        ++set.parts;
    }
    set.wiresOfNet[name] = wires;
    return records;
}

}  // namespace

OlderTextSchematicSet WriteOlderTextSchematicSet(const std::string& base, int32_t objects,
                                                 int32_t perSheet, bool parts) {
    OlderTextSchematicSet set;
    const int32_t maxPerSheet = kRowsPerColumn * ((kSheetMils - 3000) / kColumnPitch);
    if (objects < 1 || perSheet < 1 || perSheet > maxPerSheet) {
        return set;
    }
    // Each wire comes with about 1.25 further records.
    const int32_t wires = std::max(1, objects * 4 / 9);
    const int32_t sheets = (wires + perSheet - 1) / perSheet;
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
        const int32_t count = std::min(perSheet, wires - (sheet - 1) * perSheet);
        for (int32_t index = 0; index < count; ++index) {
            set.objects += WriteWire(out.get(), set, sheet, index, parts);
        }
        const std::string bus = "B" + std::to_string(sheet);
        std::fprintf(out.get(), "BUS 39000 1000 39000 30000\nATTR \"BUS\" 1 \"%s\" 39010 1500 0 0 2\n",
                     bus.c_str());
        std::fprintf(out.get(), "RECTAN 38000 31000 39500 32000 1\n");
        std::fprintf(out.get(), "TEXT 50 \"sheet %d\" 38200 31500 0 0 0\n", sheet);
        set.wiresOfNet[bus] = 1;
        set.objects += 3;
        set.files.push_back(path);
    }
    return set;
}

}  // namespace schgen
