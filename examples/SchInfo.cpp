// The schematic demo: opens a schematic file the way the viewer does (a schematic design, its
// managers, the first-line dispatch and the binary or text design reader), prints per sheet the objects of
// each kind, the components with the parts they use, each net with its nodes ("U1-7") and
// sheets, each bus net with its member nets, the title sheet and the rows of sheet 1's power
// and spare-gate tables, and draws sheet 1 at fit into PATH.png. With --connected it builds a
// generated schematic through the netlist manager instead, every net derived from the drawing
// and validated, and prints its nets the same way.
#include <algorithm>
#include <cinttypes>
#include <map>
#include <set>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "bench/generators/SchConnectivityOracle.h"
#include "bench/generators/SchematicConnected.h"
#include "bench/generators/SchematicDigest.h"
#include "bench/generators/SchematicDraw.h"
#include "bench/generators/SchematicGenerator.h"
#include "bench/generators/SchematicOpen.h"
#include "bench/benches/SchematicTools.h"
#include "examples/SchPropertiesPrint.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/DrawTable.h"
#include "cmn/nets/Net.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/HeadlessBackend.h"
#include "platform/framework/MessageBox.h"
#include "platform/graphics/RasterDc.h"

namespace {

// A tool asks nothing and starts no other program: each box's text goes to standard error, a
// question takes No (the import's offer to show its log in the viewer program among them), and
// any other box its default button.
class ToolBoxes : public plat::MessageBoxPolicy {
public:
    plat::MessageAnswer Answer(const plat::MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.caption.c_str(), request.text.c_str());
        const bool question = request.buttons == plat::MessageButtons::YesNo ||
                              request.buttons == plat::MessageButtons::YesNoCancel;
        return question ? plat::MessageAnswer::No : plat::DefaultAnswer(request.buttons);
    }
};

void Log(const char* source, int32_t line) {
    std::fprintf(stderr, "assertion at %s:%d\n", source, line);
}

// Each net with its nodes and the sheets its members lie on.
void PrintNetList(SchNetlistHooks& netlist) {
    const std::vector<schgen::NetShape> nets = schgen::ManagerNets(netlist, true);
    std::printf("nets (%zu; nodes, sheets):\n", nets.size());
    for (const schgen::NetShape& net : nets) {
        std::printf("  %s:", net.name.c_str());
        for (const std::string& node : net.nodes) {
            std::printf(" %s", node.c_str());
        }
        std::printf(" | sheets");
        for (int16_t sheet : net.sheets) {
            std::printf(" %d", sheet);
        }
        std::printf("\n");
    }
}

void PrintBusNet(const std::string& name, const std::set<int32_t>& members,
                 SchNetlistHooks& netlist) {
    std::printf("  %s:", name.c_str());
    for (int32_t id : members) {
        std::string net;
        std::printf(" %s", netlist.GetNetName(id, net) ? net.c_str() : std::to_string(id).c_str());
    }
    std::printf("\n");
}

// Nets with their nodes, bus nets with the nets that join them.
void PrintNets(SchNetMgr& mgr) {
    PrintNetList(GetSchNetlistHooks());
    std::printf("bus nets (member nets):\n");
    for (BusNet* bus = mgr.FirstBusNet(); bus != nullptr; bus = mgr.NextBusNet()) {
        const std::vector<int32_t>& ids = bus->MemberNetIds();
        PrintBusNet(bus->GetNameString(), std::set<int32_t>(ids.begin(), ids.end()),
                    GetSchNetlistHooks());
    }
}

// Each row of a table: its name and its cells, one line each.
void PrintTable(const DrawTable& table, const char* what) {
    std::printf("%s:\n", what);
    for (const TableColumn& row : table.Columns()) {
        std::string cells;
        for (const std::string& cell : row.cells) {
            std::string flat = cell;
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            cells += (cells.empty() ? "" : " | ") + flat;
        }
        if (cells.size() > 100) {
            cells = cells.substr(0, 97) + "...";
        }
        std::printf("  %-14s %s\n", row.heading.c_str(), cells.c_str());
    }
}

void PrintTables(SchDesign& design) {
    Sheet* sheet = design.GetSheetMgr()->GetSheet(1);
    Locator* index = sheet != nullptr ? sheet->GetLocator() : nullptr;
    if (index == nullptr) {
        return;
    }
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

void Print(SchDesign& design, const char* path) {
    // The tables as the viewer's window shows them once the design is open.
    RefillSheetTables(design);
    const schgen::SchematicCensus c = schgen::TakeSchematicCensus(design);
    std::printf("%s: %" PRId64 " listed objects (%" PRId64
                " with the symbols' pins and bodies), %" PRId64 " pins, %zu components\n",
                path, c.total, c.drawingObjects, c.pins, c.components.size());
    int32_t sheet = -1;
    for (const auto& [key, count] : c.objects) {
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
    PrintNets(*design.GetSchNetMgr());
    if (design.GetTitleSheet() != nullptr) {
        std::printf("title sheet: %s\n", design.GetTitleSheetFileName().c_str());
    }
    PrintTables(design);
    std::printf("digest %016" PRIx64 "\n", schgen::SchematicDigest(design));
    std::printf("text-form digest %016" PRIx64 "\n", schgen::SchematicTextFormDigest(design));
}

}  // namespace

// Builds the connected schematic and prints its nets after derivation and validation.
int RunConnected(int argc, char** argv) {
    schgen::ConnectedOptions options;
    options.objects = std::atoi(argv[2]);
    options.seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
    options.sheets = argc > 4 ? std::atoi(argv[4]) : 0;
    std::string error;
    auto made = schgen::ConnectedSchematic::Make(options, &error);
    if (made == nullptr) {
        std::fprintf(stderr, "sch_info: %s\n", error.c_str());
        return 1;
    }
    SchNetMgr& mgr = made->NetMgr();
    if (!mgr.ValidateFull()) {
        std::fprintf(stderr, "sch_info: the nets did not validate\n");
        return 1;
    }
    std::printf("connected schematic: %" PRId64 " objects on %d sheets\n", made->Filed(),
                made->SheetCount());
    PrintNets(mgr);
    return 0;
}

int main(int argc, char** argv) {
    const bool connected = argc >= 3 && argc <= 5 && std::string(argv[1]) == "--connected";
    const bool properties = argc == 4 && std::string(argv[2]) == "--properties";
    const bool wireProperties = argc == 5 && std::string(argv[2]) == "--properties" &&
                                std::string(argv[3]) == "WIRE";
    const bool portProperties = argc == 5 && std::string(argv[2]) == "--properties" &&
                                std::string(argv[3]) == "PORT";
    if (argc != 2 && !connected && !properties && !wireProperties && !portProperties) {
        std::fprintf(stderr,
                     "usage: sch_info SCHEMATIC_FILE\n"
                     "       sch_info --connected OBJECTS [SEED [SHEETS]]\n"
                     "       sch_info SCHEMATIC_FILE --properties REFDES\n"
                     "       sch_info SCHEMATIC_FILE --properties WIRE N\n"
                     "       sch_info SCHEMATIC_FILE --properties PORT N\n");
        return 2;
    }
    SetAssertionCallback(Log);
    const auto resources = schgen::LoadSchematicResourcesFor("sch_info");
    if (resources == nullptr) {
        return 1;
    }
    const schgen::SchematicEnvironment environment;
    if (connected) {
        return RunConnected(argc, argv);
    }
    // A text design file is read with its progress window, which needs a main window; boxes
    // take their default button.
    plat::HeadlessBackend backend;
    ToolBoxes boxes;
    plat::SetMessageBoxPolicy(&boxes);
    plat::Application app;
    plat::MainFrame main;
    main.Create(nullptr, {0, 0, 800, 600}, true);
    app.SetMainFrame(&main);
    schgen::OpenedSchematic opened(argv[1]);
    if (!opened.Loaded()) {
        std::fprintf(stderr, "sch_info: %s did not open\n", argv[1]);
        return 1;
    }
    if (properties) {
        return PrintSymbolProperties(argv[3]);
    }
    if (wireProperties) {
        return PrintWireProperties(std::atoi(argv[4]));
    }
    if (portProperties) {
        return PrintPortProperties(std::atoi(argv[4]));
    }
    Print(opened.GetDesign(), argv[1]);
    const auto raster = plat::RasterDc::Create(1600, 1200, 0x000000);
    const std::string png = std::string(argv[1]) + ".png";
    if (raster == nullptr || schgen::DrawSheetAtFit(opened.GetDesign(), 1, *raster) < 0 ||
        !raster->WritePng(png)) {
        std::fprintf(stderr, "sch_info: %s could not be written\n", png.c_str());
        return 1;
    }
    std::printf("sheet 1 drawn at fit into %s\n", png.c_str());
    return 0;
}
