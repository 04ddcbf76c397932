// The converter of gEDA/Lepton schematics into the schematic text design format, the way
// other tools' drawings come to the schematic viewer in tests and benches: a schematic with
// the sheets below it (components whose source attribute names a schematic) becomes one
// design of several sheets, with the symbols it uses (from the folders its gafrc names, then
// Lepton's library), its components with their attributes and slots, wires split where
// Lepton connects in their middle, net labels, power symbols, buses, graphics and texts. The
// nets are made the way Lepton's netlister makes them and written with their members.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace lepton {

struct ConvertOptions {
    // Searched after the folders of the schematic's gafrc.
    std::vector<std::string> symbolFolders;
    // Lepton's own symbol library, searched last and with its subfolders.
    std::string library = "/usr/share/lepton-eda/sym";
};

struct ConvertReport {
    int32_t sheets = 0;
    int32_t components = 0;
    int32_t placedSymbols = 0;
    int32_t powerSymbols = 0;
    int32_t graphicalSymbols = 0;
    int32_t symbolDefinitions = 0;
    int32_t nets = 0;
    int32_t wires = 0;
    int32_t buses = 0;
    int32_t ports = 0;
    int32_t texts = 0;
    int32_t graphics = 0;
    // What the format could not hold, and what was changed to fit one of its limits; each
    // with how often.
    std::map<std::string, int64_t> leftOut;
    std::map<std::string, int64_t> shortened;
    // The lines the converter prints.
    std::vector<std::string> Lines() const;
};

// Converts the schematic into the text design file; false with the reason when the schematic,
// a sheet below it or the output cannot be read or written. What the format cannot hold is
// named in the report, and the file still opens.
bool ConvertLeptonSchematic(const std::string& schematic, const std::string& output,
                            const ConvertOptions& options, ConvertReport* report,
                            std::string* error);

}  // namespace lepton
