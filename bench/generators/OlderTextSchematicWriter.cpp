// The generated older text schematic: nets in columns of rows, on sheets of 40000 mil or, roomy,
// on A-size sheets.
#include "bench/generators/OlderTextSchematicWriter.h"

#include "bench/generators/OlderSchLibrary.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace schgen {

namespace {

// Where a sheet's nets, bus and texts go, in mil.
struct Layout {
    int32_t sheetWidth;
    int32_t sheetHeight;
    int32_t rowsPerColumn;
    int32_t rowPitch;
    int32_t columnPitch;
    int32_t margin;
    // A net's first wire, the rise of its step and the length of the whole.
    int32_t stepAt;
    int32_t rise;
    int32_t length;
    // A line drawn above some nets' first wire.
    int32_t lineRise;
    // The sheet's bus runs up at x = busX; tapped wires end kTapGap short of it.
    int32_t busX;
    int32_t busBottom;
    int32_t busTop;
    int32_t tapPitch;
    int32_t tapLength;
    int32_t textHeight;
    // The title attribute's place, and the box with the sheet's name.
    int32_t titleX;
    int32_t titleY;
    int32_t boxLeft;
    int32_t boxBottom;
};
// Nets close together on a large sheet: 10^5 records within 99 sheets.
constexpr Layout kCompact = {40000, 40000, 350, 100, 1500, 500, 500, 50, 1000, 40,
                             39000, 1000, 30000, 300, 1500, 50, 1000, 39000, 38000, 31000};
// An A-size sheet, turned, with room between the nets for their names: the bundled example's.
constexpr Layout kRoomy = {11000, 8500, 15, 400, 3500, 1000, 1200, 100, 2400, 90,
                           10000, 1000, 7000, 600, 2000, 60, 1000, 7900, 8300, 600};
constexpr int32_t kMaxSheets = 99;
constexpr int32_t kTaps = 6;
constexpr int32_t kTapGap = 100;
constexpr int32_t kUnitsPerMil = 2540;

AppPoint MilPoint(int32_t x, int32_t y) { return AppPoint(x * kUnitsPerMil, y * kUnitsPerMil); }

constexpr int32_t kPartEvery = 25;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

void WriteHeader(FILE* out, const Layout& g, int32_t sheet) {
    std::fprintf(out, "MORVEL_SCHEMATIC 1 0 A\n; generated sheet %d\n", sheet);
    std::fprintf(out, "SHEET 0 0 %d %d 0\nSIZE 0 0 0 0 0 0\n", g.sheetWidth, g.sheetHeight);
    std::fprintf(out, "ATTR \"TITLE\" 4 \"Generated %d\" %d %d 0 0 2\n", sheet, g.titleX,
                 g.titleY);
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
int32_t WriteNet(FILE* out, const Layout& g, OlderTextSchematicSet& set, int32_t sheet,
                 int32_t index, bool parts) {
    const int32_t x = g.margin + (index / g.rowsPerColumn) * g.columnPitch;
    const int32_t y = g.margin + (index % g.rowsPerColumn) * g.rowPitch;
    const int32_t step = x + g.stepAt;
    const int32_t top = y + g.rise;
    const int32_t end = x + g.length;
    const std::string name = "S" + std::to_string(sheet) + "N" + std::to_string(index);
    std::fprintf(out, "WIRE %d %d %d %d\n", x, y, step, y);
    std::fprintf(out, "ATTR \"NET\" 1 \"%s\" %d %d 0 0 %d\n", name.c_str(), x + 100,
                 y + g.textHeight / 5, index % 3 == 0 ? 2 : 0);
    std::fprintf(out, "WIRE %d %d %d %d\nWIRE %d %d %d %d\n", step, y, step, top, step, top,
                 end, top);
    int32_t records = 3;
    int32_t wires = 3;
    const auto layer = static_cast<int16_t>(sheet);
    if (index % 10 == 0) {
        // A stub ending on the first wire's middle: the junction there splits that wire in two.
        const int32_t middle = x + g.stepAt / 2;
        std::fprintf(out, "WIRE %d %d %d %d\nJUNC %d %d\n", middle, y, middle, y + g.rise * 4 / 5,
                     middle, y);
        records += 2;
        wires += 2;
        set.oracle.AddPort(layer, {MilPoint(x, y), MilPoint(middle, y)}, name);
        set.oracle.AddPort(layer, {MilPoint(middle, y), MilPoint(step, y)}, name);
        set.oracle.AddWire(layer, MilPoint(middle, y), MilPoint(middle, y + g.rise * 4 / 5));
    } else {
        set.oracle.AddPort(layer, {MilPoint(x, y), MilPoint(step, y)}, name);
    }
    set.oracle.AddWire(layer, MilPoint(step, y), MilPoint(step, top));
    set.oracle.AddWire(layer, MilPoint(step, top), MilPoint(end, top));
    if (index % 7 == 0) {
        std::fprintf(out, "LINE %d %d %d %d 0 %d\n", x, y + g.lineRise, x + g.stepAt * 2 / 5,
                     y + g.lineRise, index % 3);
        ++records;
    }
    if (parts && index % kPartEvery == kPartEvery / 5) {
        // Between the end of this net and the end of the net of the row before.
        WriteResistor(out, sheet, index, end, top);
        const std::string reference = "R" + std::to_string(sheet * 10000 + index);
        set.oracle.AddPin(layer, MilPoint(end, top), reference + "-1");
        set.oracle.AddPin(layer, MilPoint(end, top - kOlderPinPitchMils), reference + "-2");
        ++records;
        ++set.parts;
    }
    set.wiresOfNet[name] = wires;
    return records;
}

// The sheet's bus with named wires tapped to it: the older format draws the entry as a short
// line, or a short wire, from the wire's end to the bus. A wire drawn along the bus from its
// top end stands for nothing. The count of records written.
int32_t WriteBus(FILE* out, const Layout& g, OlderTextSchematicSet& set, int32_t sheet) {
    const std::string bus = "B" + std::to_string(sheet);
    std::fprintf(out, "BUS %d %d %d %d\nATTR \"BUS\" 1 \"%s\" %d %d 0 0 2\n", g.busX,
                 g.busBottom, g.busX, g.busTop, bus.c_str(), g.busX + 10, g.busBottom + 500);
    // Each entry splits the bus where it meets it.
    set.wiresOfNet[bus] = 1 + kTaps;
    const auto layer = static_cast<int16_t>(sheet);
    for (int32_t tap = 0; tap < kTaps; ++tap) {
        const std::string name = "S" + std::to_string(sheet) + "T" + std::to_string(tap);
        const int32_t y = g.busBottom + 1000 + tap * g.tapPitch;
        const int32_t end = g.busX - kTapGap;
        std::fprintf(out, "WIRE %d %d %d %d\nATTR \"NET\" 1 \"%s\" %d %d 0 0 0\n",
                     end - g.tapLength, y, end, y, name.c_str(), end - g.tapLength * 2 / 3,
                     y + g.textHeight / 5);
        std::fprintf(out, "%s %d %d %d %d%s\n", tap % 2 == 0 ? "LINE" : "WIRE", end, y, g.busX,
                     y + 50, tap % 2 == 0 ? " 0 0" : "");
        set.oracle.AddPort(layer, {MilPoint(end - g.tapLength, y), MilPoint(end, y)}, name);
        set.tappedNets.push_back(name);
        // The wire to the bus made from the drawing runs on from the tapped wire and is one
        // with it, up to the entry.
        set.wiresOfNet[name] = 1;
    }
    std::fprintf(out, "WIRE %d %d %d %d\n", g.busX, g.busTop, g.busX, g.busTop + 400);
    return 2 + 2 * kTaps + 1;
}

}  // namespace

OlderTextSchematicSet WriteOlderTextSchematicSet(const std::string& base, int32_t objects,
                                                 int32_t perSheet, bool parts, bool roomy) {
    OlderTextSchematicSet set;
    const Layout& g = roomy ? kRoomy : kCompact;
    const int32_t maxPerSheet =
        g.rowsPerColumn * std::max(1, (g.busX - g.tapLength - g.margin) / g.columnPitch);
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
        WriteHeader(out.get(), g, sheet);
        const int32_t count = std::min(perSheet, nets - (sheet - 1) * perSheet);
        for (int32_t index = 0; index < count; ++index) {
            set.objects += WriteNet(out.get(), g, set, sheet, index, parts);
        }
        set.objects += WriteBus(out.get(), g, set, sheet);
        std::fprintf(out.get(), "RECTAN %d %d %d %d 1\n", g.boxLeft, g.boxBottom, g.boxLeft + 1500,
                     g.boxBottom + 1000);
        std::fprintf(out.get(), "TEXT %d \"sheet %d\" %d %d 0 0 0\n", g.textHeight, sheet,
                     g.boxLeft + 200, g.boxBottom + 500);
        set.objects += 2;
        set.files.push_back(path);
    }
    return set;
}

}  // namespace schgen
