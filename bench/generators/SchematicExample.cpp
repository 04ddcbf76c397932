// The bundled example: every symbol, wire and table at a place chosen for it on a 100-mil grid.
// Wires are given as paths of the pins' ends and corners; each path is cut where another wire
// of its net ends on it, checked against every other net's pins and wires, and given its dots
// where the net branches.
#include "bench/generators/SchematicExample.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "Sch/nets/SchNetPoints.h"
#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "Sch/tables/NetIndexTbl.h"
#include "bench/generators/SchematicKinds.h"
#include "bench/generators/SchematicModel.h"
#include "bench/generators/SchematicRoutes.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/database/Layer.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/nets/Net.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "etc/CmpPin.h"

namespace schgen {
// Named: the generator's files share a unity batch, and their own helpers are unnamed.
namespace example {

// These ids are fixed because Run registers both nets before anything else and nextNet_ starts at
// 3, so nets made later by name never take 1 or 2. The hidden supply pins of the gates also use
// them as symbol pin numbers.
constexpr int16_t kVcc = 1;
constexpr int16_t kGnd = 2;
constexpr int32_t kDefaultStyle = 0;
// Despite the name, PlaceTexts gives this style to reference and value texts; the pins' own
// designators and names get kDefaultStyle.
constexpr int32_t kPinStyle = 1;
// A box port with a connection point at either end, that names the wire it stands in.
constexpr int32_t kInlinePortStyle = 10;
constexpr int32_t kPartStyle = 2;
// The id of a string resource, not the text itself: MakeComponent loads the name of a module's
// link attribute through it.
constexpr uint32_t kLinkAttribute = 14534;
// Text justification: vertical part times 4 plus horizontal part.
constexpr int32_t kLeftBottom = 0;
// Bottom is vertical part 0 and centre is horizontal part 1, so 0 * 4 + 1 = 1.
constexpr int32_t kCentreBottom = 1;

// The drawing frame of every sheet, in mil: the workspace.
constexpr int32_t kSheetWidth = kExampleSheetWidth / kMil;
// Whole mils: the division drops a remainder, and AddSheet and BuildExample multiply by kMil again
// to get the frame.
constexpr int32_t kSheetHeight = kExampleSheetHeight / kMil;

// Layout numbers in this file are mil, while points read back from pins, ports and bounds are
// already in model units. Only the former go through here; converting a point twice would throw it
// far off the sheet.
AppPoint Mil(int32_t x, int32_t y) {
    return AppPoint(x * kMil, y * kMil);
}

// The order matters: MakeComponent uses the value as an index into its prefix and library name
// tables, so a new shape needs an entry at the same place in both, and a line in ShapeOf.
enum class Shape { kGate, kResistor, kConnector, kPower, kSheetConnector, kModule, kLink };

// Which way a symbol's pins leave it.
enum class Facing { kLeft, kRight, kUp, kDown };

// The rotation of a pin that leaves its body that way.
int32_t RotationOf(Facing facing) {
    // Angles are tenths of a degree, counterclockwise from the right, so up is 900 and left is
    // 1800.
    switch (facing) {
        case Facing::kRight:
            return 0;
        case Facing::kUp:
            return 900;
        case Facing::kLeft:
            return 1800;
        case Facing::kDown:
            return 2700;
    }
    // Reached only by a value outside the enumeration; it gives the function a result on every
    // path.
    return 0;
}

// One pin of a symbol: where it joins the body (mil from the origin), which way it leaves and
// how long it is, its symbol pin number, whether it shows its designator, and a bubble.
struct PinPlace {
    int32_t x;
    int32_t y;
    Facing facing;
    // Wires join at the far end, this many mil from the body. A gate input at x = 0 that faces
    // left with length 200 ends at x = -200.
    int32_t length;
    // The same number as the component pin's symbol pin number, and the one End searches for.
    int32_t number;
    bool showDesignator;
    bool bubble = false;
};

// Gate parts of a 74HC00: inputs A, B and output Y of each part.
constexpr const char* kGateDesignators[4][3] = {
    {"1", "2", "3"}, {"4", "5", "6"}, {"9", "10", "8"}, {"12", "13", "11"}};

// Builds the example in one pass. Placing symbols, ports and bus entries records their connection
// points in wiring_, and the Wire methods only add paths there; no net wire reaches the model
// until Finish has every path of a sheet to cut, check and dot. Failures go through Fail into one
// string. An object is meant for a single Run, since the maps and counters are never reset.
class Example {
public:
    // Both arguments are borrowed and must outlive the object. The error pointer may not be null,
    // and its string must start empty, because Finish takes any text in it as a failure.
    Example(SchematicModel& model, std::string* error) : model_(model), error_(error) {}

    bool Run() {
        // Sheets 0 and 3 go straight to the model, without the frame that AddSheet gives sheets 1
        // and 2. Sheet 3 bears the same name as the link component and as the value of the
        // module's link attribute.
        model_.AddSheet(0, "MultiLayerSheet");
        AddSheet(1, "Sheet1", kSheetWidth, kSheetHeight);
        AddSheet(2, "Sheet2", kSheetWidth, kSheetHeight);
        model_.AddSheet(3, kLinkSheetName);
        // The supply nets must exist before Components runs, since building a gate looks both up
        // and adds a node to each without testing for null.
        Net(kVcc, "VCC");
        Net(kGnd, "GND");
        // Bus nets are numbered apart from nets: bus 1 is not net 1, which is VCC. SheetOne passes
        // this same 1 to its bus and bus entries.
        model_.AddBusNet(1, "D7:0");
        // The order is a dependency chain: Place looks up components, End looks up placed symbols,
        // and Finish needs the paths and points of every sheet. The first step that fails stops
        // the rest.
        return Components() && SheetOne() && SheetTwo() && LinkSheet() && Finish();
    }

private:
    struct Segment {
        AppPoint a;
        AppPoint b;
        int32_t net;
        // The bus entry legs for the end at a, or 0. Only the piece that holds the path's first
        // point carries them.
        int32_t firstEnd = 0;
    };
    // A wire path: its points, its net, where its net's label stands (none when unset), and
    // the legs of the bus entry at its first point (0 for none), which the wire's first end
    // keeps as a drawn wire does.
    struct Path {
        // In model units. Neighbouring points must share x or y, because Inside and Along treat a
        // segment that is not vertical as horizontal.
        std::vector<AppPoint> points;
        int32_t net;
        bool labelled = false;
        AppPoint label;
        int32_t entryLegs = 0;
    };
    // What a sheet has gathered before its wires are laid. One is made on first use by
    // wiring_[sheet].
    struct SheetWiring {
        std::vector<Path> paths;
        // Pin ends, port points and bus entries' wire points by net.
        std::vector<std::pair<AppPoint, int32_t>> points;
        // Bus runs, kept apart from every net's wires.
        std::vector<Segment> buses;
    };

    // Returns false so that a bool method can fail in one statement; methods that return a pointer
    // or a point call it and then return their own empty value. A later failure overwrites an
    // earlier message.
    bool Fail(const std::string& why) {
        *error_ = why;
        return false;
    }

    // Width and height come in mil, while SetFrame takes model units, and the height first.
    // Without a sheet or its layer there is nothing to hold a frame, so the method returns early.
    void AddSheet(int16_t number, const char* name, int32_t width, int32_t height) {
        SchematicModel::SheetEntry* sheet = model_.AddSheet(number, name);
        if (sheet == nullptr || sheet->layer == nullptr) {
            return;
        }
        auto title = std::make_unique<TitleSheet>();
        title->SetFrame(true, height * kMil, width * kMil, Mil(0, 0));
        // Six numbered zones across and four lettered ones down. BuildExample gives the design's
        // own title sheet the same zones and frame, so a change here belongs there too.
        title->horizontalZones = {6, TitleSheet::kNumbers, 1};
        title->verticalZones = {4, TitleSheet::kLetters, 1};
        title->showZones = 1;
        // The layer takes the title sheet over from here.
        sheet->layer->SetTitleSheet(title.release());
    }

    // Registers a net under a fixed id, and does not add it to the model again when the id is
    // already there. The name is remembered either way, so NetNamed finds it.
    int32_t Net(int32_t id, const char* name) {
        if (model_.FindNet(id) == nullptr) {
            model_.AddNet(id, name);
        }
        nets_[name] = id;
        // Keeps the next free id above every id handed out: after id 7 it is at least 8, while VCC
        // and GND leave the starting 3 as it is.
        nextNet_ = std::max(nextNet_, id + 1);
        return id;
    }
    // The net of the name, made when new; an empty name makes an unnamed net "N<id>".
    int32_t NetNamed(const std::string& name) {
        // An empty name skips the lookup, so each such call gets a net of its own instead of
        // sharing one under the empty key.
        if (!name.empty()) {
            const auto found = nets_.find(name);
            if (found != nets_.end()) {
                return found->second;
            }
        }
        // With nextNet_ at 12 an unnamed net becomes "N12". The temporary string behind c_str()
        // lives until the full expression ends, so it is still valid throughout the call to Net.
        const int32_t id = nextNet_;
        return Net(id, name.empty() ? ("N" + std::to_string(id)).c_str() : name.c_str());
    }

    // --- components ---

    CmpInst* MakeComponent(const std::string& name, Shape shape, int32_t pins, const char* value) {
        // Builds the component with its pins, hands it to the model and keeps a borrowed pointer
        // under its name. The pin count is per part: a gate given 3 gets 4 times 3 signal pins
        // plus 2 supply pins, 14 in all. Returns null after recording the reason when anything is
        // refused. Both tables are indexed by Shape.
        static const char* const kPrefix[] = {"U", "R", "J", "PWR", "SC", "M", "L"};
        static const char* const kLibrary[] = {"QUAD_NAND", "RES_0603", "CONN", "POWER",
                                               "SHEETCON",  "MODULE",   "LINK"};
        const int s = static_cast<int>(shape);
        auto c = std::make_unique<CmpInst>();
        c->SetIndex(static_cast<int16_t>(nextComponent_));
        c->SetName(name.c_str());
        // This name is also how the shape is recovered: ShapeOf compares it with the same
        // literals, so an entry changed in kLibrary must change there as well.
        c->SetOriginalName(kLibrary[s]);
        c->SetLongName(shape == Shape::kModule || shape == Shape::kLink ? name.c_str()
                                                                        : kLibrary[s]);
        c->SetRefDesPrefix(kPrefix[s]);
        c->componentType = shape == Shape::kPower            ? Symbol::kPower
                           : shape == Shape::kSheetConnector ? Symbol::kSheetConnector
                           : shape == Shape::kModule         ? Symbol::kModule
                           : shape == Shape::kLink           ? Symbol::kLink
                                                             : Symbol::kNormal;
        // Place passes this flag to MakePartRef, and the sheets rely on the lettered result: they
        // look the parts up as "U1:A", "U1:B" and so on.
        c->alphanumeric = shape == Shape::kGate;
        c->SetHomogeneous(true);
        const int32_t parts = shape == Shape::kGate ? 4 : 1;
        c->ResizePartTexts(parts, true, shape == Shape::kGate, false);
        // Every part carries the library name as its text 0; Place reads it back from part 1 to
        // name the symbol.
        for (int32_t p = 1; p <= parts; ++p) {
            c->SetPartText(kLibrary[s], p, 0);
        }
        for (int32_t p = 1; p <= parts; ++p) {
            for (int32_t n = 1; n <= pins; ++n) {
                auto pin = std::make_unique<CmpPin>();
                const bool gate = shape == Shape::kGate;
                // Part 2, pin 3 reads kGateDesignators[1][2], which is "6". The table has room for
                // exactly 4 parts of 3 pins, so a gate must be asked for with 3. Other shapes
                // number their pins from 1, and the temporary string lasts until the call returns.
                pin->SetDesignator(gate ? kGateDesignators[p - 1][n - 1]
                                        : std::to_string(n).c_str());
                pin->SetPinName(gate ? (n == 3   ? "Y"
                                        : n == 1 ? "A"
                                                 : "B")
                                     : ("P" + std::to_string(n)).c_str());
                pin->SetPartNumber(p);
                // Restarts at 1 in each part, so a symbol of any part finds its pins under the
                // same numbers; the designator is what tells the parts apart.
                pin->SetSymbolPinNumber(n);
                pin->gateEquivalence = gate ? 1 : 0;
                pin->SetPinType(gate && n == 3 ? 2 : 1);
                // The unique_ptr still owns the pin during the call, so a refused pin is destroyed
                // on return. Ownership is let go only after the component has accepted it.
                if (!c->AddPin(pin.get())) {
                    Fail("a pin of " + name + " was refused");
                    return nullptr;
                }
                pin.release();
            }
        }
        if (shape == Shape::kGate) {
            // The hidden power pins, held by the supply nets.
            for (auto [designator, netId] : {std::pair{"14", kVcc}, std::pair{"7", kGnd}}) {
                auto* power = new CmpPin();
                power->SetDesignator(designator);
                power->SetPinName(netId == kVcc ? "VCC" : "GND");
                // Part 0 lies outside parts 1 to 4, so the supply pins belong to no single gate.
                // Place draws pins from its own lists and gives these none.
                power->SetPartNumber(0);
                power->SetPinType(CmpInst::kPowerPinType);
                power->SetSymbolPinNumber(netId);
                c->AddPin(power);
                // The node names the component by its name, as the component itself is not in the
                // model yet at this point.
                model_.FindNet(netId)->AddTempNode(name.c_str(), designator);
            }
        }
        if (shape == Shape::kModule) {
            auto* reference = new Attr();
            reference->SetName(LoadResString(kLinkAttribute).c_str());
            // This value matches the name given to sheet 3 and to the link component; the three
            // must stay the same constant for the module to refer to its sheet.
            reference->SetValue(kLinkSheetName);
            if (!c->AddAttr(reference)) {
                delete reference;
                Fail("the module's link reference was refused");
                return nullptr;
            }
        }
        // Taken before release empties c, since the maps below need the pointer after ownership
        // has moved.
        CmpInst* made = c.get();
        // The component is released before the answer is known, so after a refusal it is not
        // touched again here.
        if (!model_.AddComponent(c.release(), value)) {
            Fail("component " + name + " was refused");
            return nullptr;
        }
        // Moves on only after success, so the components are numbered without gaps in the order of
        // the table: J1 gets 1, R1 gets 2.
        ++nextComponent_;
        components_[name] = made;
        // Place reads the value back for the symbol's text and, with power symbols, to choose
        // between the two supply nets.
        values_[name] = value;
        return made;
    }

    // Makes every component before any sheet is drawn. Rows set the component indexes by their
    // order, so inserting one renumbers all that follow.
    bool Components() {
        struct Made {
            const char* name;
            Shape shape;
            int32_t pins;
            const char* value;
        };
        // The number is pins per part. With power symbols the value decides the net, so VCC_1 and
        // VCC_2 both join VCC; a sheet connector's value is only its text, and its net comes from
        // the list given to Place.
        const Made made[] = {
            {"J1", Shape::kConnector, 6, "HDR6"},
            {"R1", Shape::kResistor, 2, "10k"},
            {"R2", Shape::kResistor, 2, "10k"},
            {"U1", Shape::kGate, 3, "74HC00"},
            {"J2", Shape::kConnector, 8, "HDR8"},
            {"J3", Shape::kConnector, 8, "HDR8"},
            {"U2", Shape::kGate, 3, "74HC00"},
            {"R3", Shape::kResistor, 2, "330"},
            {"R4", Shape::kResistor, 2, "330"},
            {"J4", Shape::kConnector, 5, "HDR5"},
            {"VCC", Shape::kPower, 1, "VCC"},
            {"VCC_1", Shape::kPower, 1, "VCC"},
            {"VCC_2", Shape::kPower, 1, "VCC"},
            {"GND", Shape::kPower, 1, "GND"},
            {"GND_1", Shape::kPower, 1, "GND"},
            {"SC1", Shape::kSheetConnector, 1, "VCC"},
            {"SC1_1", Shape::kSheetConnector, 1, "VCC"},
            {"M1", Shape::kModule, 2, "INDICATOR"},
            {kLinkSheetName, Shape::kLink, 2, "LINK"},
        };
        for (const Made& m : made) {
            if (MakeComponent(m.name, m.shape, m.pins, m.value) == nullptr) {
                return false;
            }
        }
        return true;
    }

    // --- symbols ---

    void AddLine(Symbol* symbol, const AppPoint& at, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2) {
        // The ends are mil from the symbol's origin and are stored as absolute points: with the
        // origin at 3800,6000 mil, an end of 0,400 becomes 3800,6400.
        auto* line = new SchLine(10 * kMil, Line::kPenContinuous);
        line->SetPoints(AppPoint(at.x + x1 * kMil, at.y + y1 * kMil),
                        AppPoint(at.x + x2 * kMil, at.y + y2 * kMil), 10 * kMil);
        line->UpdateBounds();
        symbol->AddGraphic(line);
    }
    // Any two opposite corners, in mil from the origin; the four lines run round from the first
    // corner and close there.
    void AddBox(Symbol* symbol, const AppPoint& at, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
        AddLine(symbol, at, x1, y1, x2, y1);
        AddLine(symbol, at, x2, y1, x2, y2);
        AddLine(symbol, at, x2, y2, x1, y2);
        AddLine(symbol, at, x1, y2, x1, y1);
    }

    // A symbol text attribute at the point (mil from the origin), or hidden.
    static void PlaceText(Symbol& symbol, uint32_t id, const AppPoint& at, int32_t x, int32_t y,
                          int32_t justification, int32_t style, bool shown) {
        // A symbol without this attribute is passed over quietly, so a text must have been set
        // before it is placed.
        Attr* a = symbol.FindAttribute(id);
        if (a == nullptr) {
            return;
        }
        a->SetStyleIndex(style);
        a->SetJustification(justification, false);
        a->SetLocation(AppPoint(at.x + x * kMil, at.y + y * kMil));
        a->SetLayer(symbol.GetLayer());
        a->SetVisibility(shown ? DrawObj::kShown : DrawObj::kHidden);
    }

    // Places part of the component with its origin at the point; its pins take their nets from
    // the list in pin order (empty for none).
    Symbol* Place(int16_t sheet, const std::string& name, int32_t part, int32_t x, int32_t y,
                  Facing facing, const std::vector<std::string>& nets) {
        // Draws the body, turns the shape's pin places into pins with nets, sets and places the
        // texts, and gives the symbol to the model. Only then are the pin ends recorded for the
        // wiring and the symbol filed for End. Parts count from 1. Gates, modules and links ignore
        // the facing; the other shapes use it.
        const auto found = components_.find(name);
        if (found == components_.end()) {
            Fail("no component " + name);
            return nullptr;
        }
        CmpInst& component = *found->second;
        const Shape shape = ShapeOf(component);
        const AppPoint at = Mil(x, y);
        // Owned here until the model accepts the symbol, so every early return destroys it
        // together with what was added.
        auto symbol = std::make_unique<Symbol>(component.GetIndex());
        char library[32];
        component.GetPartText(1, 0, library, sizeof library);
        symbol->SetSymbolName(library);
        symbol->SetOrigin(at);
        symbol->SetLayer(sheet);
        symbol->SetPartNumber(part);
        std::vector<PinPlace> places;
        Symbol* s = symbol.get();
        switch (shape) {
            case Shape::kGate:
                // A NAND: a D-shaped body, two inputs on the left, the output's bubble right.
                AddLine(s, at, 0, 0, 0, 400);
                AddLine(s, at, 0, 0, 200, 0);
                AddLine(s, at, 0, 400, 200, 400);
                {
                    // A half circle of radius 200 centred at 200,200, from 270 to 90 degrees
                    // through the right. It joins the ends of the top and bottom lines and reaches
                    // x = 400, where the output pin starts.
                    MorvelArc* arc = MorvelArc::MorvelArcFromArc(
                        at.x + 200 * kMil, at.y + 200 * kMil, 200 * kMil, 2700, 900, 10 * kMil);
                    arc->SetLayer(sheet);
                    arc->UpdateBounds();
                    s->AddGraphic(arc);
                }
                // With the 200 mil pins the inputs end at x = -200 and the output at x = 600. U1:A
                // at 3800,6000 therefore has its pin 1 end at 3600,6300 and its pin 3 end at
                // 4400,6200, the points the sheet's wires are laid out for.
                places = {{0, 300, Facing::kLeft, 200, 1, true},
                          {0, 100, Facing::kLeft, 200, 2, true},
                          {400, 200, Facing::kRight, 200, 3, true, true}};
                break;
            case Shape::kResistor:
                // Up and down give the same drawing, with pin 1 on top; left and right both put
                // pin 1 at the left. Counting the pins, a resistor spans 500 mil from its origin:
                // R1 at y = 6500 ends at 6500 and 7000.
                if (facing == Facing::kUp || facing == Facing::kDown) {
                    AddBox(s, at, -50, 100, 50, 400);
                    places = {{0, 400, Facing::kUp, 100, 1, false},
                              {0, 100, Facing::kDown, 100, 2, false}};
                } else {
                    AddBox(s, at, 100, -50, 400, 50);
                    places = {{100, 0, Facing::kLeft, 100, 1, false},
                              {400, 0, Facing::kRight, 100, 2, false}};
                }
                break;
            case Shape::kConnector: {
                // The pin count is usable as a row count only because a connector has one part and
                // no hidden pins.
                const int32_t pins = component.GetPinCount();
                AddBox(s, at, 0, 0, 300, 100 * pins + 100);
                for (int32_t n = 1; n <= pins; ++n) {
                    // Pin 1 is on top and pin rows are 100 mil apart: with 6 pins, pin 1 lies at
                    // 600 and pin 6 at 100 above the origin. The data bus loop in SheetOne depends
                    // on this spacing.
                    const int32_t py = 100 * (pins - n + 1);
                    places.push_back(
                        {facing == Facing::kRight ? 300 : 0, py, facing, 200, n, true});
                }
                break;
            }
            case Shape::kPower:
                // The drawing follows the facing alone and the net follows the value alone, so a
                // supply must be placed facing down and a ground facing up for the two to agree.
                if (facing == Facing::kDown) {
                    // A supply bar above its pin.
                    AddLine(s, at, -100, 0, 100, 0);
                } else {
                    // A ground: three bars below its pin.
                    AddLine(s, at, -100, 0, 100, 0);
                    AddLine(s, at, -60, -40, 60, -40);
                    AddLine(s, at, -20, -80, 20, -80);
                }
                // The pin starts at the origin, so the wire joins 200 mil away: VCC at 2400,7400
                // facing down ends at 2400,7200.
                places = {{0, 0, facing, 200, 1, false}};
                break;
            case Shape::kSheetConnector:
                // A flag pointing away from its pin.
                if (facing == Facing::kLeft) {
                    AddLine(s, at, 0, -60, 300, -60);
                    AddLine(s, at, 300, -60, 380, 0);
                    AddLine(s, at, 380, 0, 300, 60);
                    AddLine(s, at, 300, 60, 0, 60);
                    AddLine(s, at, 0, 60, 0, -60);
                } else {
                    AddLine(s, at, 0, -60, -300, -60);
                    AddLine(s, at, -300, -60, -380, 0);
                    AddLine(s, at, -380, 0, -300, 60);
                    AddLine(s, at, -300, 60, 0, 60);
                    AddLine(s, at, 0, 60, 0, -60);
                }
                // The connection point is 100 mil from the origin on the pin's side: SC1 at
                // 3300,7000 facing left joins at 3200,7000.
                places = {{0, 0, facing, 100, 1, false}};
                break;
            case Shape::kModule:
            case Shape::kLink:
                // The module and its link symbol share one drawing, so the same pin number sits at
                // the same height on both. Pins 1 and 2 of M1 at 7800,3700 end at 7600,4100 and
                // 7600,3900.
                AddBox(s, at, 0, 0, 1000, 600);
                places = {{0, 400, Facing::kLeft, 200, 1, true},
                          {0, 200, Facing::kLeft, 200, 2, true}};
                break;
        }
        for (size_t i = 0; i < places.size(); ++i) {
            const PinPlace& p = places[i];
            auto* pin =
                new Pin(p.length * kMil, AppPoint(at.x + p.x * kMil, at.y + p.y * kMil),
                        RotationOf(p.facing), p.number, PinStyle::kNone,
                        p.bubble ? PinStyle::kDot : PinStyle::kNone, PinStyle::kNone,
                        PinStyle::kNone, p.showDesignator ? 1 : 0,
                        shape == Shape::kModule || shape == Shape::kLink ? 1 : 0, nullptr, nullptr);
            pin->DesignatorText().SetStyleIndex(kDefaultStyle);
            pin->NameText().SetStyleIndex(kDefaultStyle);
            int32_t net = 0;
            // A power symbol takes its net from its value and ignores the list, which is why the
            // sheets pass an empty one.
            if (shape == Shape::kPower) {
                net = values_[name] == "GND" ? kGnd : kVcc;
            } else if (i < nets.size() && !nets[i].empty()) {
                net = NetNamed(nets[i]);
            }
            pin->SetNetIndex(net);
            s->AddPin(pin);
        }
        char own[32];
        component.GetName(own, sizeof own);
        // Only a component with several parts gets the part added to its reference, as in "U1:A";
        // R1 stays "R1". This text becomes the symbol's key in placed_.
        symbol->SetRefDes(component.GetPartCount() > 1
                              ? MakePartRef(own, part, component.alphanumeric).c_str()
                              : own);
        symbol->SetTypeName(library);
        symbol->SetValue(values_[name].c_str());
        symbol->SetLayer(sheet);
        symbol->SetComponentId(component.GetIndex());
        // Comes after the reference, type and value are set, because PlaceText does nothing for an
        // attribute it does not find.
        PlaceTexts(*symbol, shape, facing, at);
        symbol->UpdateBounds();
        Symbol* placed = symbol.get();
        // The unique_ptr keeps the symbol until it is accepted, so a refused one is destroyed on
        // return. This is why Put, which deletes by itself, is not used here.
        if (!model_.Place(placed)) {
            Fail("symbol " + name + " was refused");
            return nullptr;
        }
        symbol.release();
        for (Pin* pin : placed->Pins()) {
            // A pin without a net is recorded too, under net 0. No path has that net, so such a
            // pin never earns a dot but still takes part in the route check.
            wiring_[sheet].points.emplace_back(pin->GetEndPoint(), pin->GetNetIndex());
        }
        // End finds symbols by this key. A second symbol with the same reference would replace the
        // first.
        placed_[placed->GetRefDes().value_or(name)] = placed;
        return placed;
    }

    // The way back from the library name to the shape, used by Place, which is given only a
    // component's name. Whatever matches none of the names counts as a link.
    static Shape ShapeOf(const CmpInst& component) {
        const std::string library = component.GetOriginalNameString();
        if (library == "QUAD_NAND")
            return Shape::kGate;
        if (library == "RES_0603")
            return Shape::kResistor;
        if (library == "CONN")
            return Shape::kConnector;
        if (library == "POWER")
            return Shape::kPower;
        if (library == "SHEETCON")
            return Shape::kSheetConnector;
        if (library == "MODULE")
            return Shape::kModule;
        return Shape::kLink;
    }

    // Positions are mil from the origin and follow the bodies drawn in Place, so moving an outline
    // there means moving its texts here. The type text is hidden for every shape.
    void PlaceTexts(Symbol& symbol, Shape shape, Facing facing, const AppPoint& at) {
        const uint32_t ref = Attr::kFirstSpecialId;
        const uint32_t value = Attr::kValueId;
        PlaceText(symbol, Attr::kTypeId, at, 0, 0, kLeftBottom, kDefaultStyle, false);
        switch (shape) {
            case Shape::kGate:
                PlaceText(symbol, ref, at, 0, 470, kLeftBottom, kPinStyle, true);
                PlaceText(symbol, value, at, 0, -160, kLeftBottom, kPinStyle, true);
                break;
            case Shape::kResistor:
                if (facing == Facing::kUp || facing == Facing::kDown) {
                    PlaceText(symbol, ref, at, 100, 270, kLeftBottom, kPinStyle, true);
                    PlaceText(symbol, value, at, 100, 130, kLeftBottom, kPinStyle, true);
                } else {
                    PlaceText(symbol, ref, at, 250, 90, kCentreBottom, kPinStyle, true);
                    PlaceText(symbol, value, at, 250, -180, kCentreBottom, kPinStyle, true);
                }
                break;
            case Shape::kConnector: {
                // The same height as the box in Place: 8 pins give 900, so the reference stands at
                // 960.
                const int32_t top = 100 * symbol.Pins().size() + 100;
                PlaceText(symbol, ref, at, 0, top + 60, kLeftBottom, kPinStyle, true);
                PlaceText(symbol, value, at, 0, -160, kLeftBottom, kPinStyle, true);
                break;
            }
            case Shape::kPower:
                PlaceText(symbol, ref, at, 0, 0, kLeftBottom, kDefaultStyle, false);
                // The value is shown only above a supply bar; a ground's value is hidden.
                PlaceText(symbol, value, at, 0, 60, kCentreBottom, kPinStyle,
                          facing == Facing::kDown);
                break;
            case Shape::kSheetConnector:
                PlaceText(symbol, ref, at, 0, 0, kLeftBottom, kDefaultStyle, false);
                // The flag lies right of the origin when its pin faces left and left of it
                // otherwise, so the text starts at 40 or at -340 to stay within the flag's length.
                PlaceText(symbol, value, at, facing == Facing::kLeft ? 40 : -340, -30, kLeftBottom,
                          kDefaultStyle, true);
                break;
            case Shape::kModule:
            case Shape::kLink:
                PlaceText(symbol, ref, at, 0, 660, kLeftBottom, kPartStyle, true);
                PlaceText(symbol, value, at, 500, 260, kCentreBottom, kPinStyle, true);
                break;
        }
    }

    // The end of a placed symbol's pin by its symbol pin number.
    AppPoint End(const std::string& ref, int32_t number) {
        // The reference must include the part where there is one, as in "U1:A". A miss records the
        // failure but cannot stop the caller, which is in the middle of building a path; it gets a
        // default point, and Finish turns the recorded text into a failed run.
        const auto found = placed_.find(ref);
        if (found == placed_.end()) {
            Fail("no placed symbol " + ref);
            return AppPoint();
        }
        for (const Pin* pin : found->second->Pins()) {
            if (pin->GetPinNumber() == number) {
                return pin->GetEndPoint();
            }
        }
        Fail("no pin " + std::to_string(number) + " on " + ref);
        return AppPoint();
    }

    // --- wiring ---

    // A wire path of the net through the points.
    void Wire(int16_t sheet, const std::string& net, std::initializer_list<AppPoint> points) {
        // Only stores the path; LayWires makes the wires. A name not seen before creates its net
        // here, so a misspelt one becomes a new net without complaint.
        wiring_[sheet].paths.push_back({points, NetNamed(net), false, AppPoint(), 0});
    }
    // The same with the net's label at the point (mil), left and bottom justified.
    void LabelledWire(int16_t sheet, const std::string& net, const AppPoint& label,
                      std::initializer_list<AppPoint> points) {
        // Callers give the label through Mil, so it is in the same units as the points. LayWires
        // later picks the one piece of the path that bears it.
        Path path{points, NetNamed(net), true, label, 0};
        wiring_[sheet].paths.push_back(path);
    }
    // A path from a bus entry's wire point.
    void EntryWire(int16_t sheet, const std::string& net, std::initializer_list<AppPoint> points) {
        // The first point has to be the entry's wire point, since the legs go to that end alone.
        Path path{points, NetNamed(net), false, AppPoint(), ChicFoot::kBothLegs};
        wiring_[sheet].paths.push_back(path);
    }

    // An entry on a bus at the point (on the bus), its wire point the way given by the rotation.
    bool BusEntry(int16_t sheet, const std::string& net, int32_t busNet, int32_t x, int32_t y,
                  int32_t rotation) {
        // The entry itself goes to the model at once, while its wire point joins the sheet's
        // points, where it counts like a pin end when dots are worked out.
        auto entry = std::make_unique<ChicFoot>(Mil(x, y), rotation, ChicFoot::kBothLegs,
                                                ChicFoot::kDefaultWidth);
        entry->SetNetIndex(NetNamed(net));
        entry->SetBusNet(busNet);
        entry->SetLayer(sheet);
        AppPoint wirePoint;
        // Asked of the finished entry, so its rotation and legs are accounted for. The wires of
        // SheetOne start 100 mil above the bus to meet it.
        entry->GetWirePoint(wirePoint);
        wiring_[sheet].points.emplace_back(wirePoint, entry->GetNetIndex());
        return Put(entry.release(), "a bus entry");
    }

    // A bus along the points, cut at the given places; its label on the piece that holds the
    // label point.
    bool Bus(int16_t sheet, int32_t busNet, const AppPoint& from, const AppPoint& to,
             std::vector<int32_t> cuts, const AppPoint& label) {
        // The bus must run straight along one axis, from the lower coordinate to the higher, with
        // the cuts in mil strictly between the ends. The stops are joined in ascending order and
        // the label test relies on it.
        const bool horizontal = from.y == to.y;
        std::sort(cuts.begin(), cuts.end());
        std::vector<AppPoint> stops{from};
        for (int32_t c : cuts) {
            stops.push_back(horizontal ? AppPoint(c * kMil, from.y) : AppPoint(from.x, c * kMil));
        }
        stops.push_back(to);
        for (size_t i = 1; i < stops.size(); ++i) {
            // The class needs the leading colons because inside Example the plain name means the
            // member function Wire.
            auto* piece = ::Wire::WireFromPoints(ObjKind::kBus, stops[i - 1], stops[i], 0, 0);
            piece->SetNetIndex(busNet);
            piece->SetLayer(sheet);
            // Both bounds are included, so the label point must not lie on a cut, where two
            // neighbouring pieces would each take the label. In SheetOne the label at x = 3400
            // falls in the piece from 3100 to 4000.
            const bool holds = horizontal ? label.x >= stops[i - 1].x && label.x <= stops[i].x
                                          : label.y >= stops[i - 1].y && label.y <= stops[i].y;
            if (holds) {
                piece->CreateNetNameLabel(&label, kLeftBottom);
            }
            // The sign keeps buses apart from nets in the route check: bus 1 is stored as -1 and
            // cannot pass for VCC, whose id is 1.
            wiring_[sheet].buses.push_back({stops[i - 1], stops[i], -busNet});
            if (!Put(piece, "a bus")) {
                return false;
            }
        }
        return true;
    }

    // A port of the net whose (first) connection point is at the point, its body the way the
    // turn and mirror give.
    bool Port(int16_t sheet, const std::string& netName, int32_t style, int32_t x, int32_t y,
              int32_t turn, bool mirrored, AppPoint* second = nullptr) {
        // The port is made where its class puts it, turned, mirrored, and only then moved by the
        // gap between its first connection point and the wanted one. Measuring before the turn or
        // the mirror would give the wrong gap.
        const int32_t net = NetNamed(netName);
        auto port = std::make_unique<SchPort>(net, style, -1, SchPort::kLongPins);
        port->SetLayer(sheet);
        if (!port->UpdateNameText("", -1)) {
            return Fail("a port was refused");
        }
        if (turn != 0) {
            port->Rotate(turn, nullptr, 0);
        }
        if (mirrored) {
            port->Flip(nullptr, 0);
        }
        const AppPoint first = PortFirstPoint(*port);
        port->Translate(AppPoint(x * kMil - first.x, y * kMil - first.y), 0);
        port->SetNetAll(net);
        // Read again after the move, since the point measured before it is out of date.
        wiring_[sheet].points.emplace_back(PortFirstPoint(*port), net);
        AppPoint other;
        // A double port has a second end that wires can join, so it is recorded as well. The
        // caller's point is left untouched for a single port.
        if (PortSecondPoint(*port, other)) {
            wiring_[sheet].points.emplace_back(other, net);
            if (second != nullptr) {
                *second = other;
            }
        }
        return Put(port.release(), "a port");
    }

    // A double port whose second connection point is at the point; its first one given back.
    bool PortEndingAt(int16_t sheet, const std::string& netName, int32_t style, int32_t x,
                      int32_t y, AppPoint* first) {
        // A trial port that is never placed: it only tells how far apart the two connection points
        // are. It is made with the same arguments as the real one and neither turned nor mirrored,
        // matching the call to Port below.
        SchPort probe(NetNamed(netName), style, -1, SchPort::kLongPins);
        AppPoint second;
        if (!probe.UpdateNameText("", -1) || !PortSecondPoint(probe, second)) {
            return Fail("a double port was refused");
        }
        const AppPoint start = PortFirstPoint(probe);
        // If the points were 700 mil apart, a second point wanted at x = 5700 would put the first
        // at 5000. Only the x distance counts, in whole mils, so the style must have its points
        // side by side.
        const int32_t from = x - (second.x - start.x) / kMil;
        *first = Mil(from, y);
        return Port(sheet, netName, style, from, y, 0, false);
    }

    // Takes the object over in either case: the model keeps it, or it is deleted here. A caller
    // must not use the pointer after a false result, and anything it needs from the object must be
    // read first.
    bool Put(DrawObj* obj, const char* what) {
        if (!model_.Place(obj)) {
            delete obj;
            return Fail(std::string(what) + " was refused");
        }
        return true;
    }

    // Free drawing: a line, an arc and a text of the sheet.
    bool FreeLine(int16_t sheet, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t pen,
                  int32_t width = 10) {
        // Coordinates and width are mil. Free lines go straight to the model and are not recorded
        // in wiring_, so they may cross wires freely and never cause a dot.
        auto* line = new SchLine(width * kMil, pen);
        line->SetPoints(Mil(x1, y1), Mil(x2, y2), width * kMil);
        line->SetLayer(sheet);
        line->UpdateBounds();
        return Put(line, "a line");
    }
    // Centre and radius are mil; the angles are tenths of a degree and run counterclockwise from
    // start to end.
    bool FreeArc(int16_t sheet, int32_t cx, int32_t cy, int32_t r, int32_t start, int32_t end) {
        MorvelArc* arc =
            MorvelArc::MorvelArcFromArc(cx * kMil, cy * kMil, r * kMil, start, end, 10 * kMil);
        arc->SetLayer(sheet);
        arc->UpdateBounds();
        return Put(arc, "an arc");
    }
    // The text, justification and location are all set before the bounds are worked out, as each
    // of them affects the box.
    bool FreeText(int16_t sheet, const char* text, int32_t x, int32_t y, int32_t style,
                  int32_t justification = kLeftBottom) {
        auto* t = new MorvelText(style);
        t->SetText(text);
        t->SetLayer(sheet);
        t->SetJustification(justification, false);
        t->SetLocation(Mil(x, y));
        t->UpdateBounds();
        return Put(t, "a text");
    }
    // A box of lines with rounded corners around a group of the circuit, its name above.
    bool Block(int16_t sheet, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* name) {
        // The sides stop short of the corners by the radius and quarter arcs fill the gaps. For
        // the latch block from 3150,4700 to 5000,6600 the lower side runs from x = 3250 to 4900,
        // and the first arc is centred at 3250,4800.
        constexpr int32_t r = 100;
        constexpr int32_t pen = Line::kPenDashed;
        return FreeLine(sheet, x1 + r, y1, x2 - r, y1, pen) &&
               FreeLine(sheet, x2, y1 + r, x2, y2 - r, pen) &&
               FreeLine(sheet, x2 - r, y2, x1 + r, y2, pen) &&
               FreeLine(sheet, x1, y2 - r, x1, y1 + r, pen) &&
               FreeArc(sheet, x1 + r, y1 + r, r, 1800, 2700) &&
               FreeArc(sheet, x2 - r, y1 + r, r, 2700, 3600) &&
               FreeArc(sheet, x2 - r, y2 - r, r, 0, 900) &&
               FreeArc(sheet, x1 + r, y2 - r, r, 900, 1800) &&
               FreeText(sheet, name, x1 + r, y2 + 40, kDefaultStyle);
    }

    // The title block in the frame's lower right corner: the design's and the sheet's names.
    bool TitleBlock(int16_t sheet, int32_t width, const char* title, const char* sheetText) {
        // The block is 4000 wide and 1000 high, 200 in from the frame's right and lower edges. A
        // line at 600 splits it into the title above and a lower row, which is divided again 2600
        // from its left side.
        const int32_t right = width - 200;
        const int32_t left = right - 4000;
        constexpr int32_t bottom = 200;
        constexpr int32_t top = 1200;
        constexpr int32_t middle = 600;
        return FreeLine(sheet, left, bottom, right, bottom, Line::kPenContinuous, 20) &&
               FreeLine(sheet, right, bottom, right, top, Line::kPenContinuous, 20) &&
               FreeLine(sheet, right, top, left, top, Line::kPenContinuous, 20) &&
               FreeLine(sheet, left, top, left, bottom, Line::kPenContinuous, 20) &&
               FreeLine(sheet, left, middle, right, middle, Line::kPenContinuous) &&
               FreeLine(sheet, left + 2600, bottom, left + 2600, middle, Line::kPenContinuous) &&
               FreeText(sheet, title, left + 150, middle + 170, kPartStyle) &&
               FreeText(sheet, sheetText, left + 150, bottom + 170, kDefaultStyle) &&
               FreeText(sheet, "Rev B", left + 2750, bottom + 170, kDefaultStyle);
    }

    // --- the sheets ---

    bool SheetOne() {
        // All symbols are placed before the first wire, because End can only answer for placed
        // ones. Where wires branch, each path is given with an end on the branch point, and
        // LayWires finds the dots from those ends.
        constexpr int16_t s = 1;
        // The input header and its pull-ups.
        if (Place(s, "J1", 1, 1000, 5800, Facing::kRight,
                  {"VCC", "SET_N", "RESET_N", "EN", "CLK", "GND"}) == nullptr ||
            Place(s, "VCC_1", 1, 1800, 6800, Facing::kDown, {}) == nullptr ||
            Place(s, "GND", 1, 1700, 5400, Facing::kUp, {}) == nullptr ||
            Place(s, "R1", 1, 2400, 6500, Facing::kUp, {"VCC", "SET_N"}) == nullptr ||
            Place(s, "R2", 1, 2800, 6500, Facing::kUp, {"VCC", "RESET_N"}) == nullptr ||
            Place(s, "VCC", 1, 2400, 7400, Facing::kDown, {}) == nullptr) {
            return false;
        }
        // The latch, then the gates that pass it while enabled.
        if (Place(s, "U1", 1, 3800, 6000, Facing::kRight, {"SET_N", "QN", "Q"}) == nullptr ||
            Place(s, "U1", 2, 3800, 4900, Facing::kRight, {"Q", "RESET_N", "QN"}) == nullptr ||
            Place(s, "U1", 3, 5800, 6000, Facing::kRight, {"Q", "EN", "GQ"}) == nullptr ||
            Place(s, "U1", 4, 5800, 4900, Facing::kRight, {"QN", "EN", "GQN"}) == nullptr ||
            Place(s, "M1", 1, 7800, 3700, Facing::kLeft, {"GQ", "GQN"}) == nullptr ||
            Place(s, "SC1", 1, 3300, 7000, Facing::kLeft, {"VCC"}) == nullptr) {
            return false;
        }
        // Pin 1 of J1 ends at 1500,6400 and the supply's pin at 1800,6600, so one corner at
        // 1800,6400 joins them by straight runs.
        Wire(s, "VCC", {End("J1", 1), Mil(1800, 6400), End("VCC_1", 1)});
        Wire(s, "GND", {End("J1", 6), Mil(1700, 5900), End("GND", 1)});
        LabelledWire(s, "SET_N", Mil(1650, 6330), {End("J1", 2), Mil(2400, 6300)});
        // Three SET_N wires end at 2400,6300: from the header, to the gate and from R1. Three wire
        // ends without a pin are enough for a dot.
        Wire(s, "SET_N", {Mil(2400, 6300), End("U1:A", 1)});
        Wire(s, "SET_N", {End("R1", 2), Mil(2400, 6300)});
        LabelledWire(s, "RESET_N", Mil(1650, 6230), {End("J1", 3), Mil(2800, 6200)});
        // This lead crosses SET_N at 2800,6300. Neither wire has an end there, so no dot is made
        // and the nets stay apart.
        Wire(s, "RESET_N", {End("R2", 2), Mil(2800, 6200)});
        Wire(s, "RESET_N", {Mil(2800, 6200), Mil(3100, 6200), Mil(3100, 5000), End("U1:B", 2)});
        Wire(s, "VCC", {End("R1", 1), End("R2", 1)});
        // At R2's upper pin, 2800,7000, one pin and two wire ends meet, which gives a dot; the
        // same happens at R1's.
        Wire(s, "VCC", {End("R2", 1), End("SC1", 1)});
        Wire(s, "VCC", {End("R1", 1), End("VCC", 1)});
        // The latch's cross-coupling.
        Wire(s, "Q", {End("U1:A", 3), Mil(4700, 6200)});
        // Q returns along y = 5700 and QN along y = 5600. The two return paths cross only at
        // 3400,5600, where neither has an end; a corner moved onto that point would make the route
        // check matter.
        Wire(s, "Q",
             {Mil(4700, 6200), Mil(4700, 5700), Mil(3400, 5700), Mil(3400, 5200), End("U1:B", 1)});
        LabelledWire(s, "Q", Mil(4750, 6230),
                     {Mil(4700, 6200), Mil(5200, 6200), Mil(5200, 6300), End("U1:C", 1)});
        Wire(s, "QN", {End("U1:B", 3), Mil(4900, 5100)});
        Wire(s, "QN",
             {Mil(4900, 5100), Mil(4900, 5600), Mil(3300, 5600), Mil(3300, 6100), End("U1:A", 2)});
        LabelledWire(s, "QN", Mil(4950, 5130),
                     {Mil(4900, 5100), Mil(5200, 5100), Mil(5200, 5200), End("U1:D", 1)});
        // The enable to both gates, the clock to the next sheet.
        LabelledWire(
            s, "EN", Mil(1650, 6130),
            {End("J1", 4), Mil(2000, 6100), Mil(2000, 4100), Mil(5400, 4100), Mil(5400, 5000)});
        // The enable comes up from below the gates to 5400,5000 and splits there: this run goes on
        // to the third gate, the next one straight into the fourth.
        Wire(s, "EN", {Mil(5400, 5000), Mil(5400, 6100), End("U1:C", 2)});
        Wire(s, "EN", {Mil(5400, 5000), End("U1:D", 2)});
        LabelledWire(s, "CLK", Mil(1650, 6030),
                     {End("J1", 5), Mil(1800, 6000), Mil(1800, 4900), Mil(2200, 4900)});
        // The gated outputs: to the module and to the next sheet.
        LabelledWire(s, "GQ", Mil(7300, 6230), {End("U1:C", 3), Mil(7200, 6200)});
        Wire(s, "GQ", {Mil(7200, 6200), Mil(9000, 6200)});
        // GQ drops at x = 7200 and GQN at x = 7000, to the module's pins at y = 4100 and 3900.
        // Keeping the two columns apart prevents the runs from overlapping.
        Wire(s, "GQ", {Mil(7200, 6200), Mil(7200, 4100), End("M1", 1)});
        LabelledWire(s, "GQN", Mil(7100, 5130), {End("U1:D", 3), Mil(7000, 5100)});
        Wire(s, "GQN", {Mil(7000, 5100), Mil(9000, 5100)});
        Wire(s, "GQN", {Mil(7000, 5100), Mil(7000, 3900), End("M1", 2)});
        // SheetTwo places ports with the same three names. NetNamed returns the same id for them,
        // so each of these signals is one net on both sheets.
        if (!Port(s, "GQ", 2, 9000, 6200, 0, false) || !Port(s, "GQN", 2, 9000, 5100, 0, false) ||
            !Port(s, "CLK", 2, 2200, 4900, 0, false) ||
            !Block(s, 3150, 4700, 5000, 6600, "SR LATCH")) {
            return false;
        }
        // The data bus between the two headers.
        std::vector<std::string> data;
        // D0 goes to pin 1 and D7 to pin 8 of both headers, as Place assigns the names in pin
        // order.
        for (int32_t k = 0; k < 8; ++k) {
            data.push_back("D" + std::to_string(k));
        }
        if (Place(s, "J2", 1, 1000, 1500, Facing::kRight, data) == nullptr ||
            Place(s, "J3", 1, 6000, 1500, Facing::kLeft, data) == nullptr) {
            return false;
        }
        // Each data line named by a port in its wire on both sides: the bus gathers the lines,
        // and the ports carry each line's name from one side to the other.
        std::vector<int32_t> cuts;
        for (int32_t k = 1; k <= 8; ++k) {
            const std::string& net = data[static_cast<size_t>(k - 1)];
            // The height of pin k on both headers: 1500 + 100 * (8 - k + 1) = 2400 - 100 * k.
            // Moving a header means changing this as well.
            const int32_t y = 2400 - 100 * k;
            const int32_t in = 3200 - 100 * k;
            const int32_t out = 3900 + 100 * k;
            AppPoint leftEnd;
            AppPoint rightStart;
            // Each header pin ends 100 mil from its port, at 1500 on the left and 5800 on the
            // right. The port's other end comes back through leftEnd or rightStart, since the
            // distance depends on the port and not on this layout.
            if (!Port(s, net, kInlinePortStyle, 1600, y, 0, false, &leftEnd) ||
                !PortEndingAt(s, net, kInlinePortStyle, 5700, y, &rightStart)) {
                return false;
            }
            Wire(s, net, {End("J2", k), Mil(1600, y)});
            // Starts at the bus entry, not at the port, because the first point of the path is the
            // end that keeps the entry's legs.
            EntryWire(s, net, {Mil(in, 1200), Mil(in, y), leftEnd});
            Wire(s, net, {Mil(5700, y), End("J3", k)});
            EntryWire(s, net, {Mil(out, 1200), Mil(out, y), rightStart});
            if (!BusEntry(s, net, 1, in, 1100, 0) || !BusEntry(s, net, 1, out, 1100, 0)) {
                return false;
            }
            // The bus is cut where each entry sits. The two values of a line are far apart in the
            // list, but Bus sorts them; 16 cuts make 17 pieces between 2300 and 4800.
            cuts.push_back(in);
            cuts.push_back(out);
        }
        return Bus(s, 1, Mil(2300, 1100), Mil(4800, 1100), cuts, Mil(3400, 1130)) && Tables(s) &&
               TitleBlock(s, kSheetWidth, "Generated schematic", "Sheet 1 of 3: input and latch");
    }

    bool SheetTwo() {
        // Takes over GQ, GQN and CLK from the first sheet. The third gate has CLK on both inputs
        // and so works as an inverter. Part 4 of U2 is placed on no sheet, which leaves one gate
        // spare.
        constexpr int16_t s = 2;
        if (Place(s, "SC1_1", 1, 8000, 5600, Facing::kLeft, {"VCC"}) == nullptr ||
            Place(s, "VCC_2", 1, 7400, 6000, Facing::kDown, {}) == nullptr ||
            Place(s, "U2", 1, 4600, 5900, Facing::kRight, {"GQ", "CLK", "OUT_A_N"}) == nullptr ||
            Place(s, "U2", 2, 4600, 4900, Facing::kRight, {"GQN", "CLK", "OUT_B_N"}) == nullptr ||
            Place(s, "U2", 3, 4600, 3500, Facing::kRight, {"CLK", "CLK", "CLK_N"}) == nullptr ||
            Place(s, "R3", 1, 5800, 6100, Facing::kRight, {"OUT_A_N", "OUT_A"}) == nullptr ||
            Place(s, "R4", 1, 5800, 5100, Facing::kRight, {"OUT_B_N", "OUT_B"}) == nullptr ||
            Place(s, "J4", 1, 7800, 4800, Facing::kLeft,
                  {"VCC", "OUT_A", "OUT_B", "CLK_N", "GND"}) == nullptr ||
            Place(s, "GND_1", 1, 7400, 4300, Facing::kUp, {}) == nullptr) {
            return false;
        }
        // Mirrored, unlike those on the first sheet, because here the wires leave to the right of
        // the connection points.
        if (!Port(s, "GQ", 2, 2800, 6200, 0, true) || !Port(s, "GQN", 2, 2800, 5200, 0, true) ||
            !Port(s, "CLK", 2, 2800, 4200, 0, true)) {
            return false;
        }
        Wire(s, "GQ", {Mil(2800, 6200), End("U2:A", 1)});
        Wire(s, "GQN", {Mil(2800, 5200), End("U2:B", 1)});
        LabelledWire(s, "CLK", Mil(2900, 4230), {Mil(2800, 4200), Mil(3800, 4200)});
        // The clock column at x = 3800 is given in pieces that end at 4200, 5000 and 3800. At each
        // of these heights three wires meet, so each gets a dot.
        Wire(s, "CLK", {Mil(3800, 4200), Mil(3800, 5000)});
        Wire(s, "CLK", {Mil(3800, 5000), Mil(3800, 6000), End("U2:A", 2)});
        Wire(s, "CLK", {Mil(3800, 5000), End("U2:B", 2)});
        Wire(s, "CLK", {Mil(3800, 4200), Mil(3800, 3800)});
        Wire(s, "CLK", {Mil(3800, 3800), End("U2:C", 1)});
        Wire(s, "CLK", {Mil(3800, 3800), Mil(3800, 3600), End("U2:C", 2)});
        Wire(s, "OUT_A_N", {End("U2:A", 3), End("R3", 1)});
        Wire(s, "OUT_B_N", {End("U2:B", 3), End("R4", 1)});
        // OUT_A comes down to its pin at x = 7200 and CLK_N comes up at x = 7000, with OUT_B
        // running straight between them at y = 5100, so the three reach J4 without crossing.
        LabelledWire(s, "OUT_A", Mil(6450, 6130),
                     {End("R3", 2), Mil(7200, 6100), Mil(7200, 5200), End("J4", 2)});
        LabelledWire(s, "OUT_B", Mil(6450, 5130), {End("R4", 2), End("J4", 3)});
        LabelledWire(s, "CLK_N", Mil(5350, 3730),
                     {End("U2:C", 3), Mil(7000, 3700), Mil(7000, 5000), End("J4", 4)});
        Wire(s, "GND", {End("J4", 5), Mil(7400, 4900), End("GND_1", 1)});
        Wire(s, "VCC", {End("J4", 1), Mil(7400, 5300), Mil(7400, 5600)});
        // The supply, the sheet connector and J4 join at 7400,5600, where three wire ends call for
        // a dot.
        Wire(s, "VCC", {Mil(7400, 5600), End("VCC_2", 1)});
        Wire(s, "VCC", {Mil(7400, 5600), End("SC1_1", 1)});
        return Block(s, 3500, 3300, 5500, 6600, "OUTPUT GATES") &&
               TitleBlock(s, kSheetWidth, "Generated schematic", "Sheet 2 of 3: output drivers");
    }

    // The power, spare-gate and net index tables in a column right of the circuit.
    bool Tables(int16_t sheet) {
        // The three tables are locals that are filled first, all of them before the first is
        // placed; the sheet receives copies made by PlaceTable.
        PowerTbl power(0, 0, "U");
        SpareGateTbl spare;
        NetIndexTbl netIndex;
        if (!power.Fill() || !spare.Fill() || !netIndex.Fill()) {
            return Fail("a table did not fill");
        }
        // PlaceTable raises this after each table, so the column grows upwards in the order of the
        // list.
        int32_t y = 1500;
        for (const DrawTable* table :
             std::initializer_list<const DrawTable*>{&power, &spare, &netIndex}) {
            if (!PlaceTable(sheet, *table, 7000, y)) {
                return false;
            }
        }
        return true;
    }

    // A copy of the table with its lower left at the point; the point moves above it.
    bool PlaceTable(int16_t sheet, const DrawTable& table, int32_t x, int32_t& y) {
        // Held by a unique_ptr until Put takes it, so nothing is lost on the way there.
        std::unique_ptr<DrawObj> copy(table.Clone());
        if (copy == nullptr) {
            return Fail("a table could not be copied");
        }
        copy->SetLayer(sheet);
        copy->UpdateBounds();
        const AppRect box = copy->GetBounds();
        // The copy lies wherever the table was built, so it is moved by the difference between its
        // own lower left corner and the wanted one. The bounds have to be current for this.
        copy->Translate(AppPoint(x * kMil - box.left, y * kMil - box.bottom), 0);
        // The next table starts one height and a gap of 400 mil further up: a table 1200 high at y
        // = 1500 puts the next at 3100.
        y += (box.top - box.bottom) / kMil + 400;
        return Put(copy.release(), "a table");
    }

    // Shows the link symbol that stands for the module, then samples of other object kinds, the
    // tables and the port styles. The link's pins get no nets, as its list is empty.
    bool LinkSheet() {
        constexpr int16_t s = 3;
        if (Place(s, kLinkSheetName, 1, 1200, 6700, Facing::kLeft, {}) == nullptr) {
            return false;
        }
        // One object of every other kind in a row, each with its caption below.
        struct Shown {
            DrawObj* obj;
            const char* caption;
        };
        std::vector<Shown> shown;
        // Five cells to a row, 1500 mil apart, with rows 1100 mil apart downwards. Cell 0 is at
        // 3400,6900 and cell 6 at 4900,5800; the ten objects fill two rows.
        auto cell = [](int32_t i) { return Mil(3400 + (i % 5) * 1500, 6900 - (i / 5) * 1100); };
        int32_t i = 0;
        {
            const AppPoint p = cell(i++);
            auto* poly = new MorvelPoly();
            for (const AppPoint& v : {p, AppPoint(p.x + 400 * kMil, p.y),
                                      AppPoint(p.x + 200 * kMil, p.y + 300 * kMil)}) {
                poly->AddVertex(v);
            }
            shown.push_back({poly, "polygon"});
        }
        {
            auto* text = new MorvelText(kDefaultStyle);
            text->SetText("Link sheet of SUB1");
            text->SetLocation(cell(i++));
            shown.push_back({text, "text"});
        }
        {
            auto* attr = new Attr(kDefaultStyle);
            attr->SetName("Revision");
            attr->SetValue("B");
            attr->SetLocation(cell(i++));
            shown.push_back({attr, "attribute"});
        }
        {
            auto* field = new Field("Checked", "yes");
            field->SetStyleIndex(kDefaultStyle);
            field->SetLocation(cell(i++));
            shown.push_back({field, "field"});
        }
        shown.push_back({new InfoPoint(cell(i++), "generated info point", 0), "info point"});
        shown.push_back({new IeeeSym(cell(i++), 1, 100 * kMil), "IEEE mark"});
        shown.push_back(
            {new Pin(Pin::kDefaultLength, cell(i++), 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr),
             "pin"});
        shown.push_back({new RefPoint(cell(i++)), "reference point"});
        {
            const AppPoint g = cell(i++);
            auto* group = new DrawCollection();
            SchLine member(10 * kMil, Line::kPenContinuous);
            member.SetPoints(g, AppPoint(g.x + 300 * kMil, g.y + 300 * kMil), 10 * kMil);
            member.UpdateBounds();
            MorvelText label(kDefaultStyle);
            label.SetText("group");
            label.SetLocation(g);
            group->SetOrigin(g);
            group->AddMember(&member, false);
            group->AddMember(&label, false);
            shown.push_back({group, "collection"});
        }
        {
            const AppPoint q = cell(i++);
            auto* picture = new DrawMetaFile();
            const std::vector<uint8_t> bits = CrossPicture();
            picture->SetPictureBits(bits.data(), bits.size());
            // The picture is stretched to this rectangle, 400 by 300 mil with the cell's point as
            // its lower left corner.
            picture->SetRect(q.x, q.y, q.x + 400 * kMil, q.y + 300 * kMil);
            shown.push_back({picture, "picture"});
        }
        for (const Shown& item : shown) {
            item.obj->SetLayer(s);
            item.obj->UpdateBounds();
            // Read before Put, which may delete the object. The caption stands 180 mil below the
            // lower edge, so each object's own size decides where its caption goes.
            const AppRect box = item.obj->GetBounds();
            if (!Put(item.obj, item.caption) || !FreeText(s, item.caption, box.left / kMil,
                                                          box.bottom / kMil - 180, kDefaultStyle)) {
                return false;
            }
        }
        // The note tables below the row.
        auto* notes = new NoteDrawTbl(0);
        LayTable(*notes, DrawTable::kNoteTable, "Notes", Mil(1000, 1500));
        auto* revisions = new NoteDrawTbl(1);
        LayTable(*revisions, DrawTable::kRevisionNoteTable, "Revisions", Mil(2800, 1500));
        auto* netIndex = new NetIndexTbl();
        LayTable(*netIndex, DrawTable::kNetIndexTable, "Net index", Mil(4600, 1500));
        // The casts bring the three pointers to their common base, since one list can hold only
        // one type.
        for (DrawObj* table : {static_cast<DrawObj*>(notes), static_cast<DrawObj*>(revisions),
                               static_cast<DrawObj*>(netIndex)}) {
            table->SetLayer(s);
            table->UpdateBounds();
            if (!Put(table, "a table")) {
                return false;
            }
        }
        return PortStyles(s) &&
               TitleBlock(s, kSheetWidth, "Generated schematic", "Sheet 3 of 3: every kind");
    }

    // The ports of the 24 styles in a row below the objects, each with a stub of wire from each
    // of its points.
    bool PortStyles(int16_t sheet) {
        // Eight ports to a row, 1200 mil apart, with rows 800 mil apart. Style 10 is the second of
        // the second row, at 2400,3500.
        for (int32_t style = 1; style <= SchPort::kStyleCount; ++style) {
            const int32_t x = 1200 + ((style - 1) % 8) * 1200;
            const int32_t y = 4300 - ((style - 1) / 8) * 800;
            // A net for each style, so a port's stub can only belong to its own port.
            const std::string net = "S" + std::to_string(style);
            AppPoint second;
            const bool vertical = SchPort::IsVertical(style);
            if (!Port(sheet, net, style, x, y, 0, false, &second)) {
                return false;
            }
            const AppPoint first = Mil(x, y);
            // The stubs lead away from the body, 150 mil left of the first point and right of the
            // second, or below and above for a vertical style.
            const AppPoint stub = vertical ? Mil(x, y - 150) : Mil(x - 150, y);
            Wire(sheet, net, {stub, first});
            if (SchPort::IsDouble(style)) {
                // The second point is read only here, since Port sets it only when the port has
                // one. It is already in model units, so just the 150 is converted.
                const AppPoint beyond = vertical ? AppPoint(second.x, second.y + 150 * kMil)
                                                 : AppPoint(second.x + 150 * kMil, second.y);
                wiring_[sheet].paths.push_back(
                    {{second, beyond}, NetNamed(net), false, AppPoint(), 0});
            }
        }
        return FreeText(sheet, "Port styles 1 to 24", 1000, 4800, kDefaultStyle);
    }

    // --- the wires, checked and dotted ---

    bool Finish() {
        // Every sheet's wires are laid here, in the order of the sheet numbers, once all paths and
        // points are known.
        for (auto& [sheet, wiring] : wiring_) {
            if (!LayWires(sheet, wiring)) {
                return false;
            }
        }
        // Runs after the last sheet, when every wire and junction is in the model.
        model_.MarkConnections();
        // Catches failures that could not stop the run when they happened, such as a missing pin
        // reported by End.
        return error_->empty();
    }

    // Works in stages that build on each other: paths become segments, segments are cut into
    // pieces at ends of their own net, each labelled path picks a piece for its label, dots are
    // counted from the pieces' ends, and only then is each wire checked and placed.
    bool LayWires(int16_t sheet, SheetWiring& wiring) {
        // Every path cut into segments, each cut again where another wire of its net ends on it.
        struct Piece {
            Segment segment;
            // Index of the path the segment came from; it leads back to the label after the
            // cutting.
            size_t path;
        };
        std::vector<Piece> segments;
        for (size_t p = 0; p < wiring.paths.size(); ++p) {
            const Path& path = wiring.paths[p];
            for (size_t i = 1; i < path.points.size(); ++i) {
                // Only the first segment of a path inherits the bus entry's legs, as only it
                // contains the path's first point.
                segments.push_back(
                    {{path.points[i - 1], path.points[i], path.net, i == 1 ? path.entryLegs : 0},
                     p});
            }
        }
        // The net is part of the key, so an end cuts only wires of its own net. Only wire ends are
        // collected: a pin in the middle of a wire does not cut it.
        std::set<std::tuple<int32_t, int32_t, int32_t>> ends;
        for (const Piece& piece : segments) {
            const Segment& s = piece.segment;
            ends.insert({s.a.x, s.a.y, s.net});
            ends.insert({s.b.x, s.b.y, s.net});
        }
        std::vector<Piece> pieces;
        for (const Piece& piece : segments) {
            const Segment& s = piece.segment;
            std::vector<AppPoint> stops{s.a, s.b};
            for (const auto& [x, y, net] : ends) {
                const AppPoint q(x, y);
                if (net == s.net && q != s.a && q != s.b && Inside(s, q)) {
                    stops.push_back(q);
                }
            }
            // Sorted by distance from a, so the pieces keep the path's direction even when it runs
            // left or down. With a at 500, b at 100 and a stop at 300, the pieces are 500 to 300
            // and 300 to 100.
            std::sort(stops.begin(), stops.end(), [&](const AppPoint& l, const AppPoint& r) {
                return Along(s, l) < Along(s, r);
            });
            for (size_t k = 1; k < stops.size(); ++k) {
                // After a cut only the piece that still starts at a keeps the legs; the others
                // begin at ordinary joints.
                pieces.push_back(
                    {{stops[k - 1], stops[k], s.net, k == 1 ? s.firstEnd : 0}, piece.path});
            }
        }
        // A labelled path's label goes with its piece nearest the label.
        std::map<size_t, size_t> labelPiece;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Path& path = wiring.paths[pieces[i].path];
            if (!path.labelled) {
                continue;
            }
            const auto found = labelPiece.find(pieces[i].path);
            if (found == labelPiece.end() ||
                Distance(pieces[i].segment, path.label) <
                    Distance(pieces[found->second].segment, path.label)) {
                // Replaced only by a strictly nearer piece, so on a tie the earlier one along the
                // path keeps the label.
                labelPiece[pieces[i].path] = i;
            }
        }
        std::vector<std::pair<Segment, bool>> cut;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto found = labelPiece.find(pieces[i].path);
            const bool label = found != labelPiece.end() && found->second == i;
            if (label) {
                // The current size is the index the piece is about to get, so this must come
                // before push_back. The laying loop reads the label back under that index.
                cutLabels_[cut.size()] = wiring.paths[pieces[i].path].label;
            }
            cut.push_back({pieces[i].segment, label});
        }
        // The dots: wherever a pin meets two wires, or a pin and wires make three ends, or three
        // wires meet. A dot is a point of its net, where wires along one line may meet.
        std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> pinsAt;
        // Several pins of a net may share a point, so they are counted. Port points and the wire
        // points of bus entries count as pins here.
        for (const auto& [point, net] : wiring.points) {
            ++pinsAt[{point.x, point.y, net}];
        }
        std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> wireEnds;
        for (const auto& [s, label] : cut) {
            ++wireEnds[{s.a.x, s.a.y, s.net}];
            ++wireEnds[{s.b.x, s.b.y, s.net}];
        }
        std::vector<std::pair<AppPoint, int32_t>> dots;
        for (const auto& [key, wires] : wireEnds) {
            const auto& [x, y, net] = key;
            const auto found = pinsAt.find(key);
            const int32_t pins = found != pinsAt.end() ? found->second : 0;
            // One pin and one wire is a plain connection and gets no dot; one pin with two wires,
            // or two pins with one wire, does. Without a pin two wire ends are just a corner, and
            // a third makes a branch. Points that no wire reaches are not looked at.
            if (pins > 0 ? wires >= 2 || wires + pins > 2 : wires >= 3) {
                dots.emplace_back(AppPoint(x, y), net);
            }
        }
        // Checked against the pins, ports, entries, dots and every wire laid before.
        SheetRoutes routes;
        // All points, dots and buses are entered before the first wire is tested, so each wire is
        // compared with every one of them whatever the order.
        for (const auto& [point, net] : wiring.points) {
            routes.AddPoint(point, net);
        }
        for (const auto& [point, net] : dots) {
            routes.AddPoint(point, net);
        }
        for (const Segment& bus : wiring.buses) {
            routes.AddSegment(bus.a, bus.b, bus.net);
        }
        for (size_t i = 0; i < cut.size(); ++i) {
            const Segment& s = cut[i].first;
            // Each wire is entered only after its own test, so of two wires that clash the later
            // one is reported. Every path's net came from NetNamed, so the lookup for the message
            // finds it.
            if (!routes.Fits(s.a, s.b, s.net)) {
                return Fail("sheet " + std::to_string(sheet) + ": the wire of net " +
                            model_.FindNet(s.net)->GetNameString() + " from " + MilText(s.a) +
                            " to " + MilText(s.b) + " meets another");
            }
            routes.AddSegment(s.a, s.b, s.net);
            auto* wire = ::Wire::WireFromPoints(ObjKind::kWire, s.a, s.b, 0, 0);
            wire->SetNetIndex(s.net);
            wire->SetLayer(sheet);
            // Zero leaves the end style as the wire was made; otherwise the end takes the bus
            // entry's legs.
            if (s.firstEnd != 0) {
                wire->SetFirstEndStyle(s.firstEnd);
            }
            if (cut[i].second) {
                const AppPoint at = cutLabels_[i];
                wire->CreateNetNameLabel(&at, kLeftBottom);
            }
            if (!Put(wire, "a wire")) {
                return false;
            }
        }
        // The keys are piece indexes of this sheet and mean nothing for the next one.
        cutLabels_.clear();
        for (const auto& [p, net] : dots) {
            auto* dot = new Junction(p);
            dot->SetNetIndex(net);
            dot->SetLayer(sheet);
            if (!Put(dot, "a junction")) {
                return false;
            }
        }
        return true;
    }

    // Strictly between the ends, so an end itself never counts and no piece of zero length is cut
    // off. A segment that is not vertical is taken as horizontal.
    static bool Inside(const Segment& s, const AppPoint& q) {
        if (s.a.x == s.b.x) {
            return q.x == s.a.x && q.y > std::min(s.a.y, s.b.y) && q.y < std::max(s.a.y, s.b.y);
        }
        return q.y == s.a.y && q.x > std::min(s.a.x, s.b.x) && q.x < std::max(s.a.x, s.b.x);
    }
    // From the point to the nearest point of the segment, on each axis added up.
    static int64_t Distance(const Segment& s, const AppPoint& q) {
        // Clamping gives the nearest point of the segment. The OUT_A label at 6450,6130 mil is 30
        // from the run along y = 6100 but 750 + 30 = 780 from the one along x = 7200, so it goes
        // to the first.
        const int64_t x = std::clamp(q.x, std::min(s.a.x, s.b.x), std::max(s.a.x, s.b.x));
        const int64_t y = std::clamp(q.y, std::min(s.a.y, s.b.y), std::max(s.a.y, s.b.y));
        return std::abs(q.x - x) + std::abs(q.y - y);
    }
    static int64_t Along(const Segment& s, const AppPoint& q) {
        // The sign makes the value grow from a towards b in any direction: a is 0 and b is the
        // length.
        return s.a.x == s.b.x ? int64_t{q.y - s.a.y} * (s.b.y > s.a.y ? 1 : -1)
                              : int64_t{q.x - s.a.x} * (s.b.x > s.a.x ? 1 : -1);
    }
    // For messages only; a fraction of a mil is dropped.
    static std::string MilText(const AppPoint& p) {
        return std::to_string(p.x / kMil) + "," + std::to_string(p.y / kMil) + " mil";
    }

    SchematicModel& model_;
    std::string* error_;
    int32_t nextComponent_ = 1;
    // The first id after kGnd; Net keeps it above every id in use.
    int32_t nextNet_ = 3;
    // Borrowed pointers by component name; the model owns the components.
    std::map<std::string, CmpInst*> components_;
    std::map<std::string, std::string> values_;
    std::map<std::string, int32_t> nets_;
    // Borrowed pointers by reference with the part, such as "U1:A", so each gate of a package has
    // its own entry.
    std::map<std::string, Symbol*> placed_;
    std::map<int16_t, SheetWiring> wiring_;
    // Label points by index into the pieces of the sheet being laid; filled and emptied within
    // LayWires.
    std::map<size_t, AppPoint> cutLabels_;
};

}  // namespace example

// Returns true when the whole example is in the model. On failure the error text says why and
// whatever was already placed stays in the model. The error pointer may be null: a local string
// then takes its place, because Example always writes through the pointer and reads it back in
// Finish.
bool BuildExample(SchematicModel& model, std::string* error) {
    std::string ignored;
    std::string* reason = error != nullptr ? error : &ignored;
    // Text left from an earlier call would make Finish report a failure.
    reason->clear();
    example::Example example(model, reason);
    if (!example.Run()) {
        return false;
    }
    // The design's own title sheet is made only after a successful run, with the same zones and
    // frame as sheets 1 and 2.
    auto title = std::make_unique<TitleSheet>();
    title->SetName("GENERATED.TTL");
    title->horizontalZones = {6, TitleSheet::kNumbers, 1};
    title->verticalZones = {4, TitleSheet::kLetters, 1};
    title->showZones = 1;
    title->SetFrame(true, example::kSheetHeight * kMil, example::kSheetWidth * kMil,
                    example::Mil(0, 0));
    model.SetTitleSheet(std::move(title));
    return true;
}

}  // namespace schgen
