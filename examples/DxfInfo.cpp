// The DXF demo: reads a DXF drawing into a new board through the board's DXF import manager,
// each DXF layer on the board layer of its name (else Top Silk), the import's log on standard
// error, and lists what the board then holds: objects per kind and layer, library
// components, patterns, pads and the pad and text styles. --save writes the board as a text design file.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Pcb/ascii/TextDesignWriter.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/dxf/PcbDxfInMgr.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "Pcb/objects/PadStyle.h"
#include "Pcb/objects/PadVia.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rules/PcbRulesMgr.h"
#include "bench/generators/BoardGenerator.h"
#include "bench/benches/BoardTools.h"
#include "bench/generators/DxfModel.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TxtStyle.h"
#include "etc/Cmponent.h"

namespace {

// Command-line arguments become settings of the import manager, whose reader parses the drawing
// before anything else is asked of it, since the layer map and the default units come from what
// was read. The conversion yields a list of loose objects; the main routine counts their pads,
// names the patterns and hands each object to the board's net manager. The listing is then taken
// from the board itself, except for the pad counts, which are gathered from the list beforehand.
// The design is also the global CurrentDesign from its creation until it is destroyed.
constexpr const char* kUsage =
    "usage: dxf_info FILE [--units inch|mm|cm] [--map DXF=BOARD ...] [--pad-block NAME]\n"
    "                [--pattern-block NAME] [--save OUT]\n";

// The import's log, line by line on standard error.
class ErrorLog : public ReportWriter {
public:
    // The text is written as it comes, with no line break added; a negative result from fputs is
    // passed on as false.
    bool WriteText(const char* text) override { return std::fputs(text, stderr) >= 0; }
};

void Log(const char* source, int32_t line) {
    std::fprintf(stderr, "assertion at %s:%d\n", source, line);
}

// Units of 0 mean that no --units was given, so the drawing's own units apply; an unknown unit
// name becomes -1 and never leaves the parser as a success.
struct Arguments {
    std::string file;
    int32_t units = 0;
    std::vector<std::pair<std::string, std::string>> maps;
    std::vector<std::string> padBlocks;
    std::vector<std::string> patternBlocks;
    std::string save;
};

// An option given last has no value, so it falls through to the file name branch, where its
// leading dash gets it refused: "a.dxf --save" fails. A second file name fails too, because the
// first already fills the field.
bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--units" && hasValue) {
            const std::string unit = argv[++i];
            args.units = unit == "inch" ? DxfInMgr::kInch
                         : unit == "mm" ? DxfInMgr::kMillimetre
                         : unit == "cm" ? DxfInMgr::kCentimetre
                                        : -1;
            if (args.units < 0) {
                return false;
            }
        } else if (arg == "--map" && hasValue) {
            const std::string pair = argv[++i];
            // The split is at the first equals sign: "A=B=C" maps layer A to "B=C". An empty
            // drawing layer is refused, but an empty board layer is accepted.
            const size_t equals = pair.find('=');
            if (equals == std::string::npos || equals == 0) {
                return false;
            }
            args.maps.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
        } else if (arg == "--pad-block" && hasValue) {
            args.padBlocks.push_back(argv[++i]);
        } else if (arg == "--pattern-block" && hasValue) {
            args.patternBlocks.push_back(argv[++i]);
        } else if (arg == "--save" && hasValue) {
            args.save = argv[++i];
        } else if (args.file.empty() && !arg.empty() && arg[0] != '-') {
            args.file = arg;
        } else {
            return false;
        }
    }
    return !args.file.empty();
}

// Every layer name of the drawing: its layer table and the layers its entities name.
std::vector<std::string> DrawingLayers(const DxfReader& reader) {
    std::vector<std::string> names = reader.LayerNames();
    // Names are compared with DxfNameLess, so spellings it treats as equal count as one layer, and
    // the layer table's spelling wins because it is entered first.
    std::set<std::string, DxfNameLess> seen(names.begin(), names.end());
    auto take = [&](const DxfEntityList& list) {
        for (const auto& entity : list.entities) {
            if (seen.insert(entity->Layer()).second) {
                names.push_back(entity->Layer());
            }
        }
    };
    take(reader.Entities());
    // Entities inside blocks are taken as well, since a layer may be named nowhere else.
    for (const auto& block : reader.Blocks()) {
        take(*block);
    }
    return names;
}

// The drawing's units when its header names one the import knows, else inches.
int32_t DrawingUnits(const DxfReader& reader) {
    switch (reader.GetInsUnits()) {
        case 4:
            return DxfInMgr::kMillimetre;
        case 5:
            return DxfInMgr::kCentimetre;
        // Codes not listed above fall back to inches; --units overrides the result either way.
        default:
            return DxfInMgr::kInch;
    }
}

// A placed pattern needs a reference designator of its own on the board.
void NameUniquely(Pattern& pattern, PcbNetMgr& nets, int32_t& next) {
    // The lookup sees just the components the board already holds, so each pattern has to be added
    // before the next is named. An unnamed first pattern becomes U1; a later one that arrives as
    // U1 is then renamed U2.
    const std::string refDes = pattern.GetRefDes().value_or("");
    if (!refDes.empty() && nets.FindComponent(refDes.c_str()) == nullptr) {
        return;
    }
    std::string name;
    do {
        // The counter belongs to the caller and carries on between patterns, so numbers already
        // tried are not searched again.
        name = "U" + std::to_string(++next);
    } while (nets.FindComponent(name.c_str()) != nullptr);
    pattern.SetRefDesAttr(name.c_str());
}

// Pads by style name: free ones and those of patterns.
struct PadCount {
    int32_t free = 0;
    int32_t inPatterns = 0;
};

// Pads of a pattern are not entries of the list and are reached through their pattern. A pad
// without a style is counted under "?".
void CountPads(const DxfObjectList& objects, std::map<std::string, PadCount>& pads) {
    auto styleOf = [](const PadVia& pad) {
        const PadViaStyle* style = pad.GetStyle();
        return style != nullptr ? style->GetNameString() : std::string("?");
    };
    for (const DrawObj* obj : objects) {
        if (const auto* pad = dynamic_cast<const PadVia*>(obj)) {
            ++pads[styleOf(*pad)].free;
        } else if (const auto* pattern = dynamic_cast<const Pattern*>(obj)) {
            for (const PadVia* child : pattern->Pads()) {
                ++pads[styleOf(*child)].inPatterns;
            }
        }
    }
}

void Print(PcbDesign& design, const char* path, const std::map<std::string, PadCount>& pads) {
    const boardgen::Census census = boardgen::TakeCensus(design);
    std::printf("%s: %" PRId64 " objects, %d components of %d library components\n", path,
                census.total, census.components, census.libraryComponents);
    std::printf("objects per kind and layer:\n");
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    for (const auto& [key, count] : census.objects) {
        std::printf("  %-16s %-10s %6" PRId64 "\n", boardgen::KindName(key.first).c_str(),
                    layers.GetLayerName(key.second).c_str(), count);
    }
    auto& nets = *static_cast<PcbNetMgr*>(design.netMgr);
    std::printf("library components:\n");
    // The walk's position is kept outside this loop, as the Next call takes no argument, so the
    // body must not start another walk of the same list.
    for (Cmponent* c = nets.FirstLibComponent(); c != nullptr; c = nets.NextLibComponent()) {
        std::printf("  %s, %d pins, pattern %s\n", c->GetNameString().c_str(), c->GetPinCount(),
                    c->GetAttachedPatternNameString().c_str());
    }
    std::printf("patterns:\n");
    for (DrawObj* obj = nets.FirstComponent(); obj != nullptr; obj = nets.NextComponent()) {
        const auto* pattern = dynamic_cast<const Pattern*>(obj);
        if (pattern != nullptr) {
            std::printf("  %s %s, %d pads\n", pattern->GetRefDes().value_or("").c_str(),
                        pattern->GetCompTypeAttr().value_or("").c_str(), pattern->GetPadCount());
        }
    }
    std::printf("pads:\n");
    for (const auto& [style, count] : pads) {
        std::printf("  %s: %d free, %d in patterns\n", style.c_str(), count.free, count.inPatterns);
    }
    std::printf("pad styles:\n");
    StyleMgr& padStyles = design.GetPadStyles();
    for (SetObj* s = padStyles.First(); s != nullptr; s = padStyles.Next()) {
        if (const auto* style = dynamic_cast<const PadViaStyle*>(s)) {
            std::printf("  %s, hole %d\n", style->GetNameString().c_str(), style->GetHoleDiameter());
        }
    }
    std::printf("text styles:\n");
    StyleMgr& textStyles = design.GetTextStyles();
    for (SetObj* s = textStyles.First(); s != nullptr; s = textStyles.Next()) {
        if (const auto* style = dynamic_cast<const TextStyle*>(s)) {
            std::printf("  %s, height %d%s\n", style->GetNameString().c_str(), style->GetHeight(),
                        style->IsTrueTypeAllowed() ? ", TrueType" : "");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    SetAssertionCallback(Log);
    const auto resources = boardgen::LoadBoardResourcesFor("dxf_info");
    if (resources == nullptr) {
        return 1;
    }
    const boardgen::BoardEnvironment environment;
    auto design = std::make_unique<PcbDesign>();
    CurrentDesign = design.get();
    if (!design->OnNewDocument()) {
        std::fprintf(stderr, "dxf_info: a new board cannot be made\n");
        return 1;
    }
    // A new board has no clearance rule yet, which its text design file needs.
    auto clearance = std::make_unique<Attr>(MorvelText::kNoStyle);
    clearance->SetName(LoadResString(PcbRulesMgr::kDefaultClearance).c_str());
    clearance->SetValue("10mil");
    design->GetAttrMgr()->Add(clearance.release());
    PcbDxfInMgr mgr;
    ErrorLog log;
    DxfReader& reader = mgr.GetReader();
    if (!reader.Read(args.file)) {
        std::fprintf(stderr, "dxf_info: %s\n", reader.GetError().c_str());
        return 1;
    }
    mgr.SetFileName(args.file);
    mgr.SetUnits(args.units != 0 ? args.units : DrawingUnits(reader));
    mgr.TakeFontMap();
    dxfgen::MapLayersByName(mgr, DrawingLayers(reader), *design->GetPcbLayerMgr());
    // The --map pairs come after the mapping by name so that they override it; of two pairs for
    // one layer, the later wins.
    for (const auto& [dxf, board] : args.maps) {
        mgr.LayerMap()[dxf] = board;
    }
    // Both lists are replaced whole, so without the options they are empty.
    mgr.PadBlockNames() = args.padBlocks;
    mgr.PatternBlockNames() = args.patternBlocks;
    mgr.SetLog(&log);
    mgr.ResetCounts();

    DxfObjectList objects;
    // A failed conversion does not end the run: the objects it did produce are still placed,
    // listed and saved, and the failure shows in the exit status.
    const bool converted = mgr.ConvertEntities(reader.Entities(), objects, true, 1.0);
    std::map<std::string, PadCount> pads;
    // Counting has to come before the loop below, which deletes refused objects; their pads are
    // therefore included in the counts.
    CountPads(objects, pads);
    auto& nets = *static_cast<PcbNetMgr*>(design->netMgr);
    int32_t refused = 0;
    int32_t next = 0;
    for (DrawObj* obj : objects) {
        if (auto* pattern = dynamic_cast<Pattern*>(obj)) {
            NameUniquely(*pattern, nets, next);
        }
        // Bounds are brought up to date after any renaming and before the board receives the
        // object.
        obj->UpdateBounds();
        // An accepted object belongs to the board from here on; a refused one still belongs to
        // this loop and is deleted.
        if (!nets.AddObject(obj)) {
            delete obj;
            ++refused;
        }
    }
    objects.clear();
    if (refused > 0) {
        std::fprintf(stderr, "dxf_info: the board refused %d objects\n", refused);
    }
    if (mgr.GetMessageCount() > 0) {
        std::fprintf(stderr, "dxf_info: %d messages\n", mgr.GetMessageCount());
    }
    Print(*design, args.file.c_str(), pads);
    // Starts true so that a run without --save is not reported as a failure.
    bool saved = true;
    if (!args.save.empty()) {
        saved = SaveTextDesign(*design, args.save);
        if (!saved) {
            std::fprintf(stderr, "dxf_info: %s cannot be written\n", args.save.c_str());
        }
    }
    // The log is declared after the manager and so is destroyed first; detaching it keeps the
    // manager from holding a dangling pointer.
    mgr.SetLog(nullptr);
    design.reset();
    CurrentDesign = nullptr;
    // Refused objects and logged messages do not by themselves change the exit status.
    return converted && saved ? 0 : 1;
}
