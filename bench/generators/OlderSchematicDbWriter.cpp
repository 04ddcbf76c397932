// The generated older schematic databases and what their import gives. Coordinates are the
// database's own (a tenth of a mil each); every symbol stands at rotation 0, scale 100 and
// its definition's origin at (0, 0), so each placed pin lies at the instance's location plus
// the definition's pin position.
#include "bench/generators/OlderSchematicDbWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "Sch/objects/PartRef.h"
#include "cmn/olddb/MdConvert.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"

namespace schgen {

namespace {

using Section = OldDbWriter::Section;
namespace T = MdItemTag;

// Where a sheet's symbols and texts go, in the database's tenths of a mil.
struct Layout {
    int32_t pitch;       // symbol to symbol along a chain
    int32_t rowPitch;    // chain to chain
    int32_t pinReach;    // pin positions at -pinReach and +pinReach
    int32_t bodyHalf;    // the body's half width
    int32_t resistorHalfHeight;
    int32_t gateHalfHeight;
    int32_t labelRise;   // a net label above its wire's middle
    int32_t textHeight;
    int32_t above;       // a symbol's reference above its origin
    int32_t below;       // its value or gate designator below
};
// Small symbols close together: 10^5 objects within the sheet's 60 inches.
constexpr Layout kCompact = {3000, 3000, 1000, 500, 200, 400, 1000, 800, 600, -600};
// Symbols a drawing's size apart, with room for their texts: the bundled example's.
constexpr Layout kRoomy = {15000, 9000, 4500, 3000, 700, 1200, 1000, 600, 1800, -3200};
constexpr int32_t kOriginX = 20000;   // the first symbol of the first chain: (2 inch, 2 inch)
constexpr int32_t kOriginY = 20000;
constexpr int32_t kTextHeight = 800;

// Tags of the records the writer needs beyond the graphics.
constexpr int32_t kLocations = static_cast<int32_t>(0x80000401);
constexpr int32_t kPackageId = static_cast<int32_t>(0x800003FE);
constexpr int32_t kGate = static_cast<int32_t>(0x80000400);
constexpr int32_t kReference = static_cast<int32_t>(0x80000403);

constexpr const char* kLayerNames[kOlderSchLayerRows] = {
    "USER1", "USER2", "USER3",  "USER4",  "USER5", "USER6", "USER7", "USER8", "SLKSCR", "REFDES",
    "ASSY",  "DEVICE", "DOC1",  "DOC2",   "DOC3",  "DOC4",  "DOC5",  "DOC6", "NOTES"};

void Append(Section& to, const std::vector<MdPair>& pairs) {
    to.insert(to.end(), pairs.begin(), pairs.end());
}

// The style word of a text: no turns, no mirror, the justification's code; and its height.
MdPair Style(int32_t justification, int32_t height = kTextHeight) {
    for (int32_t h = 0; h <= 2; ++h) {
        for (int32_t v : {0, 4, 5}) {
            if (MdJustification(h, v) == justification) {
                return {(h << 4) | (v << 7), height};
            }
        }
    }
    return {0, height};
}

// A line word: width in the high half, the line style code in the low.
int32_t LineWord(int32_t width, int32_t style) {
    return (width << 16) | style;
}

Section AttributeEntry(const std::string& name, const std::string& value, MdPair position,
                       int32_t height = kTextHeight) {
    Section s = OldDbText(name, 24);
    s.insert(s.end(), {position, Style(0, height)});
    Append(s, OldDbText(value));
    return s;
}

// The two definitions every sheet's database holds, and how their symbols are drawn.
struct Definitions {
    int32_t resistor = 0;
    int32_t gate = 0;
};

// The body and the pin lines, on the symbol layer, around the origin.
std::vector<Section> SymbolGraphics(const Layout& g, int32_t bodyHalfHeight) {
    const int32_t word = LineWord(0, 1);
    return {{{T::Rectangle, word}, {-g.bodyHalf, -bodyHalfHeight}, {g.bodyHalf, bodyHalfHeight}},
            {{T::Line, word}, {-g.pinReach, 0}, {-g.bodyHalf, 0}},
            {{T::Line, word}, {g.bodyHalf, 0}, {g.pinReach, 0}}};
}

// The pin positions (pin 1 left, pin 2 right), the parts' designators and the package id.
std::vector<Section> Package(const Layout& g, const std::vector<std::vector<std::string>>& parts,
                             const std::vector<std::string>& partNames, const std::string& id) {
    Section s = {{kLocations, kOlderSchSymbolRow},
                 {static_cast<int32_t>(parts.size()), 2},
                 {0, 600},
                 Style(0, g.textHeight)};
    s.insert(s.end(), {{-g.pinReach, 0}, {0, 0}, {g.pinReach, 0}, {0, 0}});
    for (const std::vector<std::string>& designators : parts) {
        for (const std::string& d : designators) {
            Append(s, OldDbText(d, 8));
        }
    }
    std::vector<Section> sections = {s};
    if (!parts.empty()) {
        Section ids = {{kPackageId, 0}};
        Append(ids, OldDbText(id, 16));
        for (const std::string& name : partNames) {
            Append(ids, OldDbText(name, 8));
        }
        sections.push_back(std::move(ids));
    }
    return sections;
}

int32_t AddDefinition(OldDbWriter& w, const Layout& g, const std::string& name,
                      int32_t bodyHalfHeight,
                      const std::vector<std::vector<std::string>>& parts,
                      const std::vector<std::string>& partNames) {
    const int32_t def = w.AddDefinition();
    Section named = {{MdTag::DefinitionName, 0}};
    Append(named, OldDbText(name));
    w.AddHolder(MdOwner::DefinitionName, 0, def, w.Definition(def).nameHolder, {named});
    w.AddHolder(MdOwner::DefinitionGraphics, kOlderSchSymbolRow, def, w.Definition(def).contents,
                SymbolGraphics(g, bodyHalfHeight));
    // The id section must close its segment.
    w.segmentPairs = 1 << 20;
    w.AddHolder(MdOwner::Settings, kOlderSchSymbolRow, def, w.Definition(def).settings,
                Package(g, parts, partNames, name));
    return def;
}

// One placed symbol: its instance row, its two pin rows and its designator and gate texts.
struct Placed {
    int32_t row = 0;
    int32_t pins[2] = {};
    std::string reference;
    std::string designators[2];
};

class SheetBuilder {
public:
    // Designators of a sheet count on from `firstNumber`.
    SheetBuilder(int32_t sheet, int32_t firstNumber, bool metric, const Layout& layout,
                 OlderSchDbSheet& expected)
        : w_(kMdFlavourSchematic), g_(layout), sheet_(sheet), first_(firstNumber),
          expected_(expected) {
        Header(metric);
        defs_.resistor = AddDefinition(w_, g_, "RES", g_.resistorHalfHeight, {}, {});
        defs_.gate = AddDefinition(w_, g_, "GATE2", g_.gateHalfHeight, {{"1", "2"}, {"3", "4"}},
                                   {"A", "B"});
        Design();
    }

    void Chain(int32_t chain, int32_t symbols) {
        std::vector<Placed> placed;
        const int32_t y = kOriginY + chain * g_.rowPitch;
        for (int32_t k = 0; k < symbols; ++k) {
            const int32_t x = kOriginX + k * g_.pitch;
            placed.push_back(k % 2 == 0 ? Resistor(x, y) : GatePart(x, y));
        }
        for (int32_t k = 0; k + 1 < symbols; ++k) {
            Net(placed[static_cast<size_t>(k)], placed[static_cast<size_t>(k + 1)],
                kOriginX + k * g_.pitch + g_.pinReach, kOriginX + (k + 1) * g_.pitch - g_.pinReach,
                y);
        }
    }

    OldDbWriter Finish() {
        std::vector<Section> settings;
        Section title = {{MdTag::Title, 0}};
        Append(title, OldDbText(expected_.title));
        settings.push_back(title);
        w_.AddHolder(MdOwner::Settings, kMdSettingsSubtype, 0, w_.Definition(0).settings, settings);
        for (OlderSchDbNet& net : expected_.nets) {
            std::sort(net.nodes.begin(), net.nodes.end());
        }
        return std::move(w_);
    }

private:
    void Header(bool metric) {
        for (int32_t i = 0; i < kOlderSchLayerRows; ++i) {
            std::strncpy(w_.layers[i].name, kLayerNames[i], sizeof w_.layers[i].name - 1);
            w_.layers[i].display = 1 + i % 6;
            w_.layers[i].layerClass = 1;
        }
        MdHeader& h = w_.header;
        md_set_header_word(h, MdHeaderAt::LayersInUse, kOlderSchLayerRows);
        md_set_header_word(h, MdHeaderAt::LayerValue, 0);
        md_set_header_word(h, MdHeaderAt::GridX, 500);
        md_set_header_word(h, MdHeaderAt::GridY, 1000);
        md_set_header_word(h, MdHeaderAt::DbGrid, 100);
        md_set_header_word(h, MdHeaderAt::Unit, metric ? 9 : 8);
    }

    // The design's own instance: the title item and the free annotations.
    void Design() {
        char title[64];
        std::snprintf(title, sizeof title, "Generated sheet %d", sheet_);
        expected_.title = title;
        const int32_t word = LineWord(0, 1);
        Section attributes = {{T::Attribute, 0}};
        Append(attributes, AttributeEntry("TITLE", expected_.title, {kOriginX, kOriginY - 8000}));
        Append(attributes, AttributeEntry("DRAWN", "make_older_sch_db", {kOriginX, kOriginY - 9000}));
        Section text = {{T::Text, 0}, {kOriginX, kOriginY - 6000}, Style(0, 1200)};
        Append(text, OldDbText("Older schematic database"));
        std::vector<Section> used = {
            attributes,
            {{T::Rectangle, word}, {kOriginX - 5000, kOriginY - 10000}, {kOriginX - 3000, kOriginY - 9000}},
            {{T::Line, LineWord(40, 2)}, {kOriginX - 5000, kOriginY - 7000}, {kOriginX + 5000, kOriginY - 7000}},
            {{T::WidthCircle, word}, {kOriginX - 4000, kOriginY - 5000}, {500, 5}},
            text};
        expected_.annotations = 4;
        w_.AddHolder(MdOwner::InstanceItems, kOlderSchWireRow, 0, w_.Instance(0).firstItemHolder, used);
        w_.AddHolder(MdOwner::InstanceItems, kOlderSchOwnRow, 0, w_.Instance(0).firstItemHolder,
                     {{{T::Line, word}, {kOriginX, kOriginY - 4000}, {kOriginX + 4000, kOriginY - 4000}}});
        expected_.ignoredAnnotations = 1;
        expected_.objects += 6;
    }

    std::string Prefixed(char kind, int32_t number) const {
        char text[32];
        std::snprintf(text, sizeof text, "%c%d", kind, first_ + number - 1);
        return text;
    }

    Placed Instance(int32_t definition, int32_t x, int32_t y, const std::string& reference,
                    const char* pinNames[2], int32_t pinTypes[2], const std::string designators[2]) {
        Placed p;
        p.row = w_.AddInstance();
        MdInstanceRow& in = w_.Instance(p.row);
        in.definition = definition;
        in.x1 = x;
        in.y1 = y;
        in.x2 = x + 2 * g_.pinReach;
        in.y2 = y + 2 * g_.bodyHalf;
        p.reference = reference;
        Section label = {{kReference, 0}, {0, g_.above}, Style(0, g_.textHeight)};
        Append(label, OldDbText(reference, 24));
        w_.AddHolder(MdOwner::Reference, kOlderSchSymbolRow, p.row, w_.Instance(p.row).referenceHolder,
                     {label});
        const int32_t offsets[2] = {-g_.pinReach, g_.pinReach};
        int32_t previous = -1;
        for (int32_t j = 0; j < 2; ++j) {
            const int32_t pin = w_.AddPin();
            (previous < 0 ? w_.Instance(p.row).firstPin : w_.Pin(previous).nextInInstance) = pin;
            previous = pin;
            MdPinRow& row = w_.Pin(pin);
            std::strncpy(row.name, pinNames[j], sizeof row.name - 1);
            row.x = offsets[j];
            row.y = 0;
            row.type = pinTypes[j];
            row.layer = static_cast<uint8_t>(kOlderSchSymbolRow);
            row.instance = p.row;
            p.pins[j] = pin;
            p.designators[j] = designators[j];
        }
        expected_.objects += 3;
        return p;
    }

    Placed Resistor(int32_t x, int32_t y) {
        ++resistors_;
        const char* names[2] = {"P1", "P2"};
        int32_t types[2] = {1, 1};
        const std::string designators[2] = {"1", "2"};
        Placed p = Instance(defs_.resistor, x, y, Prefixed('R', resistors_), names, types, designators);
        Section value = {{T::Attribute, 0}};
        // Placed from the symbol's origin, as every text of an instance.
        Append(value, AttributeEntry("VALUE", std::to_string(resistors_) + "K", {0, g_.below},
                                     g_.textHeight));
        w_.AddHolder(MdOwner::InstanceItems, kOlderSchSymbolRow, p.row, w_.Instance(p.row).firstItemHolder,
                     {value});
        expected_.components.push_back({p.reference, "RES", {p.reference}, {1}});
        return p;
    }

    // Gates fill their packages in turn: the first of a pair takes part A, the second B.
    Placed GatePart(int32_t x, int32_t y) {
        const int32_t part = gateParts_ % 2 + 1;
        const int32_t number = gateParts_ / 2 + 1;
        ++gateParts_;
        const std::string reference = Prefixed('U', number);
        const char* names[2] = {"IN", "OUT"};
        int32_t types[2] = {3, 0};
        const std::string designators[2] = {part == 1 ? "1" : "3", part == 1 ? "2" : "4"};
        Placed p = Instance(defs_.gate, x, y, reference, names, types, designators);
        // The gate record: its index, the flag that appends "/part", the designator's text.
        Section gate = {{kGate, (4 << 16) | part}, {0, g_.below - g_.textHeight / 8},
                        Style(0, g_.textHeight)};
        Append(gate, OldDbText(reference));
        w_.AddHolder(MdOwner::InstanceItems, kOlderSchSymbolRow, p.row, w_.Instance(p.row).firstItemHolder,
                     {gate});
        const std::string symbol = MakePartRef(reference.c_str(), part, true);
        if (part == 1) {
            expected_.components.push_back({reference, "GATE2", {symbol}, {1}});
        } else {
            auto it = std::find_if(expected_.components.begin(), expected_.components.end(),
                                   [&](const OlderSchDbComponent& c) { return c.reference == reference; });
            it->symbols.push_back(symbol);
            it->parts.push_back(2);
        }
        return p;
    }

    // A net from the right pin of `from` to the left pin of `to`: its wire and its label.
    void Net(const Placed& from, const Placed& to, int32_t x1, int32_t x2, int32_t y) {
        ++nets_;
        const int32_t net = w_.AddNet();
        MdNetRow& row = w_.Net(net);
        std::snprintf(row.name, sizeof row.name, "S%dN%d", sheet_, nets_);
        const std::string name = row.name;
        row.flagC = 4;
        row.firstPin = from.pins[1];
        w_.Pin(from.pins[1]).net = net;
        w_.Pin(from.pins[1]).nextInNet = to.pins[0];
        w_.Pin(to.pins[0]).net = net;
        const std::vector<Section> graphics = {
            {{T::Wire, LineWord(0, 1)}, {x1, y}, {x2, y}},
            {{T::NetName, 0}, {1, 1}, {(x1 + x2) / 2, y + g_.labelRise}, Style(1, g_.textHeight)}};
        w_.AddHolder(MdOwner::NetGraphics, kOlderSchWireRow, net, w_.Net(net).graphicsHolder, graphics);
        if (nets_ == 1) {
            Section s = {{T::Attribute, 0}};
            Append(s, AttributeEntry("CLASS", "SIGNAL", {x1, y + g_.below}, g_.textHeight));
            w_.AddHolder(MdOwner::NetItems, kOlderSchWireRow, net, w_.Net(net).attributeHolder, {s});
        }
        expected_.nets.push_back({name, {from.reference + "-" + from.designators[1], to.reference + "-" + to.designators[0]}, 1, 1});
        expected_.objects += 3;
    }

    OldDbWriter w_;
    const Layout& g_;
    int32_t sheet_;
    int32_t first_;
    OlderSchDbSheet& expected_;
    Definitions defs_;
    int32_t resistors_ = 0;
    int32_t gateParts_ = 0;
    int32_t nets_ = 0;
};

}  // namespace

const char* OlderSchLayerName(int32_t row) {
    return row >= 0 && row < kOlderSchLayerRows ? kLayerNames[row] : "";
}

int32_t OlderSchDbDesign::ComponentCount() const {
    int32_t n = 0;
    for (const OlderSchDbSheet& s : sheets) {
        n += static_cast<int32_t>(s.components.size());
    }
    return n;
}

int32_t OlderSchDbDesign::NetCount() const {
    int32_t n = 0;
    for (const OlderSchDbSheet& s : sheets) {
        n += static_cast<int32_t>(s.nets.size());
    }
    return n;
}

OldDbWriter OlderSchDbSheetWriter(int32_t sheet, int32_t chains, int32_t perChain, bool metric,
                                  bool roomy,
                                  OlderSchDbSheet& expected) {
    expected = OlderSchDbSheet{};
    SheetBuilder builder(sheet, (sheet - 1) * chains * perChain + 1, metric,
                         roomy ? kRoomy : kCompact, expected);
    for (int32_t c = 0; c < chains; ++c) {
        builder.Chain(c, perChain);
    }
    return builder.Finish();
}

OldDbWriter OlderSchDbSheetOfSize(int32_t objects, OlderSchDbSheet& expected) {
    // A symbol is about three rows, a net three; chains of 100 symbols stay 30 inches wide
    // and rows 300 mil apart keep 10^5 objects within the sheet's 60 inches.
    const int32_t perChain = 100;
    const int32_t chains = std::max(1, objects / (6 * perChain));
    return OlderSchDbSheetWriter(1, chains, perChain, false, false, expected);
}

bool WriteOlderSchDbDesign(const std::string& folder, const OlderSchDbShape& shape,
                           OlderSchDbDesign& design) {
    design = OlderSchDbDesign{};
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    design.config = base + "design.cfg";
    design.xref = base + "DESIGN.FIL";
    std::ofstream cfg(design.config);
    cfg << kOlderSchCfgXref << " DESIGN.FIL\n";
    for (int32_t s = 1; s <= shape.sheets; ++s) {
        OlderSchDbSheet sheet;
        const bool metric = shape.metricSheet && s == shape.sheets;
        OldDbWriter writer =
            OlderSchDbSheetWriter(s, shape.chainsPerSheet, shape.symbolsPerChain, metric,
                                  shape.roomy, sheet);
        sheet.name = "SHEET" + std::to_string(s);
        sheet.file = base + sheet.name + ".SCH";
        if (!writer.Write(sheet.file)) {
            return false;
        }
        cfg << kOlderSchCfgSheet << " " << s << " " << sheet.name << "\n";
        design.sheets.push_back(std::move(sheet));
    }
    cfg.close();
    // The cross-reference names a pattern for each type; no group merges one into another.
    std::ofstream xref(design.xref);
    xref << "1 RES RC0805 RES\n"
         << "2 GATE2 DIP8 GATE2\n";
    xref.close();
    return cfg.good() && xref.good();
}

}  // namespace schgen
