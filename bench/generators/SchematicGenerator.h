// A schematic generator for benches, tests and the demo: seeded schematics of 10 to 1,000,000
// objects built through the schematic objects into the in-memory schematic, written as a
// binary schematic file by the objects' own writers; the digest a schematic read back must
// give; and the reading back of a file's components and objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "bench/generators/SchematicModel.h"
#include "bench/generators/SchematicWriter.h"

class DrawObj;
class FileObj;

namespace schgen {

struct Options {
    // Drawing objects, 10 to 1,000,000: the sheets' lines and arcs, each symbol with its pins and
    // body graphics, and the wiring (a wire, junction, bus, bus entry, port or table counts one;
    // the last component may take a few more).
    int32_t objects = 300;
    uint32_t seed = 1;
    // 0: as many as keep each sheet below 20,000 objects, and at least two, so that nets cross
    // sheets.
    int32_t sheets = 0;
    // Hundredths of the objects that symbols make and that the wiring makes; the rest are lines
    // and arcs on the sheets.
    int32_t symbolShare = 50;
    int32_t wiringShare = 40;
    // Every symbol a connector of 6 to 10 pins (a sheet dense with pins).
    bool connectorsOnly = false;
    // Every component a four-part gate package, each part placed, with its pin shared by all
    // parts and its two hidden power pins: 44 objects a component (the add-on bench's).
    bool gatesOnly = false;
    // A sheet more, named after a link component, with the link's symbol and one object of
    // every other record type, a module symbol on sheet 1 and the design's title sheet.
    bool everyKind = false;
    // For the design manager's lists: the last sheet left unnamed, and net classes with
    // attributes (POWER and BUS, without nets). Off, the same seed writes the same bytes as
    // before the option existed.
    bool panelKinds = false;
    // For the reports: a Cost attribute on the first part of each normal component and COST on
    // the second, one gate in three with its last part left unplaced, and an attribute on one
    // signal net in five. Off, the same seed writes the same bytes as before the option existed.
    bool reportKinds = false;
    // Nets that the gates' hidden power pins join (VCC and GND, then P3, P4 ...); 2 to 1000.
    int32_t powerNets = 2;
    // The bundled example: a drawn circuit on framed sheets (bench/generators/SchematicExample.h) instead
    // of the generated sheets; the counts, seed and kinds above are left aside.
    bool example = false;
};

class GeneratedSchematic {
public:
    // Built through the object model into a new model with the schematic viewer's resource
    // module current. Objects keep their process-wide serial numbers: the same seed writes the
    // same bytes from a fresh process, or after MorvelObj::ResetSerialCounter. Null, with the
    // reason, when a step is refused.
    static std::unique_ptr<GeneratedSchematic> Make(const Options& options, std::string* error);
    ~GeneratedSchematic();
    GeneratedSchematic(const GeneratedSchematic&) = delete;
    GeneratedSchematic& operator=(const GeneratedSchematic&) = delete;

    SchematicModel& Model() { return *model_; }
    const Options& GetOptions() const { return options_; }
    bool Write(const std::string& path, bool compressed = true);
    bool Write(const std::string& path, const SchematicLayout& layout);

private:
    explicit GeneratedSchematic(const Options& options);
    bool Build(std::string* error);

    Options options_;
    std::unique_ptr<SchematicModel> model_;
};

// Reads the text styles (section 200), the components (300), the nets (600), the bus nets (650)
// and the objects (800) of a binary schematic file into the model, stepping over the other
// sections record by record, and does what the loader and the net pass do: ports rebuilt with
// their nets, the placeholder nodes of hidden power pins, the connection marks. False, with the
// reason, when the file or one of those records does not read.
bool ReadSchematicFile(const std::string& path, SchematicModel& model, std::string* error);
// The object of the record the stream stands at, read by its own reader; a port, which reads
// as a blank, rebuilt with its net as the loader rebuilds it. Null when it does not read.
std::unique_ptr<DrawObj> ReadSchematicObject(FileObj& s);

}  // namespace schgen
