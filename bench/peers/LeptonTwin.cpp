// The gEDA/Lepton twin writer: coordinates in mil as ours are.
#include "bench/peers/LeptonTwin.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "bench/generators/SchematicConnected.h"

namespace schgen {
namespace {

// Schematic units per mil. The divisions by it are integer ones that drop the remainder: 25400
// becomes 10 and 2539 becomes 0. Equal points still convert to equal points, so wire ends that met
// keep meeting.
constexpr int32_t kMil = 2540;

// The pins run inwards from (0, 0) to (300, 0) and from (1000, 0) to (700, 0), so the outer ends,
// where wires attach, are 1000 mil apart.
const char* const kTwoPin =
    "v 20201216 2\n"
    "P 0 0 300 0 1 0 0\n{\nT 0 0 5 10 0 0 0 0 1\npinnumber=1\nT 0 0 5 10 0 0 0 0 1\npinseq=1\n}\n"
    "P 1000 0 700 0 1 0 0\n{\nT 0 0 5 10 0 0 0 0 1\npinnumber=2\nT 0 0 5 10 0 0 0 0 1\npinseq=2\n}\n"
    "T 0 0 8 10 0 0 0 0 1\ndevice=RES\n";

// A hidden one-line attribute in its own braces. It must be written straight after the object it
// belongs to, since a brace list attaches to the object before it.
std::string Text(int32_t x, int32_t y, const std::string& attribute) {
    return "{\nT " + std::to_string(x) + " " + std::to_string(y) + " 5 10 0 1 0 0 1\n" +
           attribute + "\n}\n";
}

}  // namespace

std::vector<std::string> WriteLeptonTwin(const ConnectedSchematic& schematic,
                                         const std::string& folder, std::string* error) {
    std::error_code failed;
    std::filesystem::create_directories(folder + "/sym", failed);
    std::ofstream(folder + "/sym/twopin.sym", std::ios::binary) << kTwoPin;
    // Read from the folder lepton-netlist runs in.
    std::ofstream(folder + "/gafrc", std::ios::binary)
        << "(component-library \"" << folder << "/sym\")\n";
    std::vector<std::string> sheets;
    std::map<int16_t, std::string> text;
    // Where a label stands: the net end there takes its name.
    std::map<std::tuple<int16_t, int32_t, int32_t>, std::string> labels;
    for (const TwinLabel& l : schematic.TwinLabels()) {
        // The first label at a point wins, as emplace leaves an existing key alone. The keys are
        // undivided coordinates, so a wire end matches only at exactly the same point.
        labels.emplace(std::make_tuple(l.sheet, l.at.x, l.at.y), l.name);
    }
    for (const TwinResistor& r : schematic.TwinResistors()) {
        const int32_t x = r.end1.x / kMil;
        const int32_t y = r.end1.y / kMil;
        // The symbol's origin is its first pin, which therefore lands on end1. The second lands
        // 1000 mil to the right, as the angle and mirror fields are 0.
        text[r.sheet] += "C " + std::to_string(x) + " " + std::to_string(y) +
                         " 1 0 0 twopin.sym\n" + Text(x, y + 100, "refdes=" + r.ref);
    }
    for (const TwinWire& w : schematic.TwinWires()) {
        std::string& out = text[w.sheet];
        out += "N " + std::to_string(w.a.x / kMil) + " " + std::to_string(w.a.y / kMil) + " " +
               std::to_string(w.b.x / kMil) + " " + std::to_string(w.b.y / kMil) + " 4\n";
        for (const AppPoint& end : {w.a, w.b}) {
            if (auto it = labels.find(std::make_tuple(w.sheet, end.x, end.y)); it != labels.end()) {
                out += Text(end.x / kMil, end.y / kMil, "netname=" + it->second);
                // Erased so that another wire ending at the same point does not repeat the name.
                // The loop then stops, giving a wire one netname at most; a label at its other end
                // stays in the map for a later wire.
                labels.erase(it);
                break;
            }
        }
    }
    for (int16_t s = 1; s <= schematic.SheetCount(); ++s) {
        const std::string path = folder + "/sheet" + std::to_string(s) + ".sch";
        std::ofstream out(path, std::ios::binary);
        // A sheet without resistors or wires gets an empty entry here and is written as a version
        // line alone.
        out << "v 20201216 2\n" << text[s];
        if (!out) {
            *error = path + " could not be written";
            return {};
        }
        sheets.push_back(path);
    }
    return sheets;
}

// Gives -1 when the file cannot be opened or has no "END nets" line, which tells a broken netlist
// from one with 0 nets. Lines without " : " inside the section are not counted.
int64_t CountLeptonNets(const std::string& netlistPath) {
    std::ifstream in(netlistPath);
    std::string line;
    bool inside = false;
    int64_t count = 0;
    while (std::getline(in, line)) {
        if (line == "START nets") {
            inside = true;
        } else if (line == "END nets") {
            return count;
        } else if (inside && line.find(" : ") != std::string::npos) {
            ++count;
        }
    }
    return -1;
}

}  // namespace schgen
