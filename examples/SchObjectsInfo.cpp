// The schematic objects demo: reads a binary schematic's components (section 300), nets (600),
// bus nets (650) and objects (section 800) through the objects' own readers, prints per sheet
// the objects of each kind, the components with the parts they use, the nets and bus nets with
// their members and the rows of sheet 1's power and spare-gate tables, and draws sheet 1 at
// fit into PATH.png.
#include <algorithm>
#include <cinttypes>
#include <map>
#include <cstdio>
#include <string>

#include "bench/SchematicDigest.h"
#include "bench/SchematicDraw.h"
#include "bench/SchematicGenerator.h"
#include "bench/SchematicTools.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SpareGateTbl.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/nets/Net.h"
#include "platform/graphics/RasterDc.h"

namespace {

// Reads the schematic named on the command line into a model, reports on it as text and draws its
// sheet 1 into an image file. main installs the assertion callback, loads the resources and sets
// up the environment before the read, and Print runs before the drawing, so the report is out even
// when the image fails. Print works from one census of the model, while PrintNets and PrintTables
// walk the model themselves. The report goes to standard output; assertions and errors go to
// standard error.
void Log(const char* source, int32_t line) {
    std::fprintf(stderr, "assertion at %s:%d\n", source, line);
}

constexpr size_t kListed = 40;

// Nets with their nodes and wiring, bus nets with their buses and entries.
void PrintNets(schgen::SchematicModel& model) {
    std::printf("nets (nodes, wires and other members):\n");
    size_t listed = 0;
    for (const auto& [id, net] : model.Nets()) {
        // Counts before it prints: with 41 nets, 40 rows appear and the 41st pass prints "... and
        // 1 more". The subtraction cannot wrap, because this point is reached only with more than
        // kListed nets.
        if (++listed > kListed) {
            std::printf("  ... and %zu more\n", model.Nets().size() - kListed);
            break;
        }
        std::printf("  %-10s %6d %6d\n", net->GetNameString().c_str(), net->GetNodeCount(),
                    net->GetObjectCount());
    }
    // Keyed by net index: first counts the buses, second the bus entries. A missing key starts at
    // zero for both.
    std::map<int32_t, std::pair<int64_t, int64_t>> onBus;
    for (const auto& sheet : model.Sheets()) {
        // A bus counts under its own net index, an entry under the net of the bus it belongs to.
        // The kind test is what justifies the static_cast to ChicFoot.
        auto count = [&](DrawObj* obj) {
            if (obj->GetKind() == ObjKind::kBus) {
                ++onBus[obj->GetNetIndex()].first;
            } else if (obj->GetKind() == ObjKind::kBusEntry) {
                ++onBus[static_cast<const ChicFoot*>(obj)->GetBusNet()].second;
            }
        };
        const Locator* index = sheet.layer->GetLocator();
        index->GetTree().ForEachObject(count);
        // The side list is a separate part of the index, so a walk of the tree alone would leave
        // its objects out.
        for (DrawObj* obj : index->GetSideList()) {
            count(obj);
        }
    }
    std::printf("bus nets (buses, entries):\n");
    for (const auto& bus : model.BusNets()) {
        // A bus net without buses or entries gets a zero pair from operator[] and is still listed,
        // as 0 and 0.
        const auto& n = onBus[bus.index];
        std::printf("  %-10s %6" PRId64 " %6" PRId64 "\n", bus.name.c_str(), n.first, n.second);
    }
}

// Each row of a table: its name and its cells, one line each.
void PrintTable(const DrawTable& table, const char* what) {
    std::printf("%s:\n", what);
    // What the table stores as a column is printed as one line, with its heading in front.
    for (const TableColumn& row : table.Columns()) {
        std::string cells;
        for (const std::string& cell : row.cells) {
            std::string flat = cell;
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            cells += (cells.empty() ? "" : " | ") + flat;
        }
        // 101 characters become 97 plus three dots, which is 100; a text of exactly 100 stays
        // whole.
        if (cells.size() > 100) {
            cells = cells.substr(0, 97) + "...";
        }
        std::printf("  %-14s %s\n", row.heading.c_str(), cells.c_str());
    }
}

void PrintTables(schgen::SchematicModel& model) {
    Locator* index = model.SheetIndex(1);
    if (index == nullptr) {
        return;
    }
    // The walk goes on after a table is found, so these flags keep the output to the first table
    // of each type.
    bool power = false;
    bool spare = false;
    index->GetTree().ForEachObject([&](DrawObj* obj) {
        if (const auto* t = dynamic_cast<const PowerTbl*>(obj); t != nullptr && !power) {
            PrintTable(*t, "power table of sheet 1");
            power = true;
        } else if (const auto* g = dynamic_cast<const SpareGateTbl*>(obj); g != nullptr && !spare) {
            PrintTable(*g, "spare-gate table of sheet 1");
            spare = true;
        }
    });
}

void Print(schgen::SchematicModel& model, const char* path) {
    const schgen::SchematicCensus c = schgen::TakeSchematicCensus(model);
    std::printf("%s: %" PRId64 " listed objects (%" PRId64
                " with the symbols' pins and bodies), %" PRId64 " pins, %zu components\n",
                path, c.total, c.drawingObjects, c.pins, c.components.size());
    int32_t sheet = -1;
    for (const auto& [key, count] : c.objects) {
        // Relies on the entries of one sheet following each other; the start value -1 lets even a
        // sheet 0 get its heading.
        if (key.first != sheet) {
            sheet = key.first;
            std::printf("sheet %d:\n", sheet);
        }
        std::printf("  %-16s %8" PRId64 "\n", schgen::SchematicKindName(key.second).c_str(), count);
    }
    std::printf("components and their parts in use:\n");
    int32_t listed = 0;
    for (const auto& [name, parts] : c.components) {
        if (++listed > 40) {
            std::printf("  ... and %zu more\n", c.components.size() - 40);
            break;
        }
        std::printf("  %-10s", name.c_str());
        for (int32_t part : parts) {
            std::printf(" %d", part);
        }
        std::printf("\n");
    }
    PrintNets(model);
    PrintTables(model);
    std::printf("digest %016" PRIx64 "\n", schgen::SchematicDigest(model));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sch_objects_info SCHEMATIC_FILE\n");
        return 2;
    }
    SetAssertionCallback(Log);
    const auto resources = schgen::LoadSchematicResourcesFor("sch_objects_info");
    if (resources == nullptr) {
        return 1;
    }
    // Declared before the model, so it is destroyed after it.
    const schgen::SchematicEnvironment environment;
    schgen::SchematicModel model;
    std::string error;
    if (!schgen::ReadSchematicFile(argv[1], model, &error)) {
        std::fprintf(stderr, "sch_objects_info: %s\n", error.c_str());
        return 1;
    }
    Print(model, argv[1]);
    const auto raster = plat::RasterDc::Create(1600, 1200, 0x000000);
    const std::string png = std::string(argv[1]) + ".png";
    // The order matters: the null test guards both later uses of the raster, and the file is
    // written only after a draw that returned 0 or more.
    if (raster == nullptr || schgen::DrawSheetAtFit(model, 1, *raster) < 0 ||
        !raster->WritePng(png)) {
        std::fprintf(stderr, "sch_objects_info: %s could not be written\n", png.c_str());
        return 1;
    }
    std::printf("sheet 1 drawn at fit into %s\n", png.c_str());
    return 0;
}
