// The schematic generator: components of a few shapes, their symbols on every sheet with pins
// of every style, body lines, arcs and IEEE marks, attributes, nets with the placeholders of
// hidden power pins, bus nets, lines and arcs on the sheets, then the wiring between the pins
// and the tables.
#include "bench/generators/SchematicGenerator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "bench/generators/SchematicExample.h"
#include "bench/generators/SchematicKinds.h"
#include "bench/generators/SchematicWiring.h"
#include "bench/generators/SchematicWriter.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Layer.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/netclasses/NetClass.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/Net.h"
#include "etc/CmpPin.h"

namespace schgen {
namespace {

// Run uses this only to work out a sheet count when the options give none, so an explicit count
// can put more objects on a sheet.
constexpr int32_t kMaxSheetObjects = 20000;
// Mil kept free at the sheet's edges: a turned connector reaches 2,000 mil below its origin.
constexpr int32_t kMargin = 2500;
// At this count NextNet makes no new net and only picks among those there are.
constexpr int32_t kMaxNets = 30000;
// Component ids pass through int16_t, whose top is 32767, so the main loop stops making symbols
// when the next id reaches this.
constexpr int32_t kMaxComponentId = 32000;
// Run adds these two nets under these ids before any component, since gate packages look them up
// at once.
constexpr int16_t kVcc = 1;
constexpr int16_t kGnd = 2;
// Style indexes for the text of pins and of attributes; Build creates the model's text styles
// before a Builder runs.
constexpr int32_t kPinStyleIndex = 1;
constexpr int32_t kPartStyleIndex = 2;

// A sheet's title sheet: a frame over the workspace less 500 mil, 8 zones across in numbers
// and 6 up in letters, neither border nor zone band drawn.
std::unique_ptr<TitleSheet> ZonedTitleSheet() {
    constexpr int32_t kInset = 500 * kMil;
    constexpr int32_t kSide = SchematicModel::kWorkspace - 2 * kInset;
    auto title = std::make_unique<TitleSheet>();
    title->SetFrame(false, kSide, kSide, AppPoint(kInset, kInset));
    title->horizontalZones = {8, TitleSheet::kNumbers, 1};
    title->verticalZones = {6, TitleSheet::kLetters, 1};
    return title;
}

// The order matters: the value cast to int indexes kShapeValues here and kPrefix and kLibrary in
// MakeComponent, so a new shape needs an entry at the same place in each of the three.
enum class Shape { kResistor, kGates, kConnector, kPower, kSheetConnector };
// The value of each shape's component and symbols.
const char* const kShapeValues[] = {"10k", "74HC00", "HDR", "VCC", "NET"};

// A pin of a symbol's body: where it starts (mil from the origin), which way it points and
// its number.
struct PinPlace {
    int32_t x;
    int32_t y;
    // In tenths of a degree: 0 points right, 900 up, 1800 left and 2700 down.
    int32_t rotation;
    int32_t number;
};

// Fills one model in a single Run. The cell cursor, the net and component counters and the random
// generator carry on from call to call, so the order of the calls shapes the result. The model and
// the options are held by reference and must outlive the builder.
class Builder {
public:
    Builder(SchematicModel& model, const Options& options)
        : model_(model), options_(options), rng_(options.seed) {}

    // On false the model keeps what was added before the failure; Make then discards the whole
    // schematic.
    bool Run(std::string* error);

private:
    // Both ends are included and lo must not exceed hi. Each call moves rng_ on, so an added,
    // dropped or reordered draw changes what the same seed produces from there on.
    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng_);
    }
    AppPoint Mil(int32_t x, int32_t y) const { return AppPoint(x * kMil, y * kMil); }

    bool AddNetClasses(std::string* error);
    CmpInst* MakeComponent(Shape shape, int32_t pins, const std::string& sharedName,
                           std::string* error);
    CmpInst* ComponentFor(Shape shape, int32_t pins, std::string* error);
    // The budget is the number of objects still to make; it is lowered by what the placed symbols
    // cost and may end below zero.
    bool AddSymbols(CmpInst& component, Shape shape, int32_t pins, int32_t& budget);
    Symbol* MakeSymbol(CmpInst& component, Shape shape, int32_t part, int32_t pins);
    void AddBody(Symbol& symbol, Shape shape, int32_t pins, const AppPoint& at);
    void AddLine(Symbol* symbol, const AppPoint& a, const AppPoint& b, int32_t width);
    Pin* MakePin(const AppPoint& at, int32_t rotation, int32_t number);
    int32_t NextNet();
    bool PlaceFree(int32_t& budget);
    AppPoint NextCell();

    SchematicModel& model_;
    const Options& options_;
    std::mt19937 rng_;
    int16_t sheet_ = 1;
    // Run sets the cells per sheet, the columns and the pitch before the first NextCell; these
    // starting values only keep the division there valid.
    int32_t perSheet_ = 1;
    int32_t onSheet_ = 0;
    int32_t columns_ = 1;
    // In mil, as is kMargin; NextCell converts to database units at the end.
    int32_t pitch_ = 1000;
    int32_t nextComponentId_ = 1;
    // The next designator number of each prefix.
    std::map<std::string, int32_t> refNumbers_;
    // Counts the pins made over the whole run, not per symbol, so that the styles keep changing
    // from symbol to symbol.
    int32_t styleCycle_ = 0;
    // The highest net id in use, power nets included; NextNet takes the next id from it.
    int32_t netCount_ = 2;
    // Ids below this are power nets, which NextNet never returns.
    int32_t firstSignalNet_ = 3;
    // Power symbols and sheet connectors of one net: each its own one-part component, the
    // first named after the net, the others with "_N" after it.
    std::map<std::string, int32_t> sharedCount_;
    // Component id to supply net for power symbols. ComponentFor fills it before MakeSymbol reads
    // it; a missing id would read as 0, an open pin.
    std::map<int32_t, int16_t> supplyOf_;
    // Component id -> the net of the pin all its gates show.
    std::map<int32_t, int32_t> commonNetOf_;
};

// Hands out cells row by row and moves to the next sheet once perSheet_ cells are used. With 4
// columns and a pitch of 1000, the sixth cell has i = 5 and lies at column 1, row 1, so at (3500,
// 3500) mil. The caller must read sheet_ after this call, as the call may raise it.
AppPoint Builder::NextCell() {
    if (onSheet_ >= perSheet_) {
        onSheet_ = 0;
        ++sheet_;
    }
    const int32_t i = onSheet_++;
    const int32_t x = kMargin + (i % columns_) * pitch_;
    const int32_t y = kMargin + (i / columns_) * pitch_;
    return Mil(x, y);
}

// Returns 0 for an open pin one time in ten. Of the other draws a third make a net and the rest
// reuse one, so about 30 percent of pins start a net and 60 percent join one.
int32_t Builder::NextNet() {
    // Most pins join one of the nets, a few stay open.
    if (Uniform(0, 9) == 0) {
        return 0;
    }
    if (netCount_ < kMaxNets && Uniform(0, 2) == 0) {
        ++netCount_;
        model_.AddNet(netCount_, ("N" + std::to_string(netCount_)).c_str());
        return netCount_;
    }
    // The first signal net is added by Run before any pin is made, so the range is never empty.
    return Uniform(firstSignalNet_, std::max(firstSignalNet_, netCount_));
}

Pin* Builder::MakePin(const AppPoint& at, int32_t rotation, int32_t number) {
    // Every style of every field comes round in turn.
    const int32_t k = styleCycle_++;
    // The remainder keeps each field in its range, and the different divisors 1, 7, 3 and 5 make
    // the fields change at different rates, so that they meet in many combinations.
    const int32_t outside = k % (PinStyle::kOutsideMax + 1);
    const int32_t outsideEdge = (k / 7) % (PinStyle::kOutsideEdgeMax + 1);
    const int32_t insideEdge = (k / 3) % (PinStyle::kInsideEdgeMax + 1);
    const int32_t inside = (k / 5) % (PinStyle::kInsideMax + 1);
    auto* pin = new Pin(Uniform(0, 3) == 0 ? 200 * kMil : Pin::kDefaultLength, at, rotation,
                        number, outside, outsideEdge, insideEdge, inside, 1, k % 4 == 0 ? 0 : 1,
                        nullptr, nullptr);
    if (k % 11 == 0) {
        pin->SetDefaultDesignator(("D" + std::to_string(number)).c_str());
    }
    return pin;
}

// The line must have its points before its bounds are worked out. A symbol given here takes the
// line over.
void Builder::AddLine(Symbol* symbol, const AppPoint& a, const AppPoint& b, int32_t width) {
    auto* line = new SchLine(width, Line::kPenContinuous);
    line->SetPoints(a, b, width);
    line->UpdateBounds();
    if (symbol != nullptr) {
        symbol->AddGraphic(line);
    }
}

// Draws a closed box with its lower left corner at the symbol's origin. A connector grows by 100
// mil a pin: 8 pins give a box 200 wide and 800 high, while the other shapes are 400 by 300.
// MakeSymbol's pin places rely on these sizes.
void Builder::AddBody(Symbol& symbol, Shape shape, int32_t pins, const AppPoint& at) {
    const int32_t w = shape == Shape::kConnector ? 200 : 400;
    const int32_t h = shape == Shape::kConnector ? 100 * pins : 300;
    const AppPoint c[4] = {AppPoint(at.x, at.y), AppPoint(at.x + w * kMil, at.y),
                           AppPoint(at.x + w * kMil, at.y + h * kMil),
                           AppPoint(at.x, at.y + h * kMil)};
    for (int i = 0; i < 4; ++i) {
        // The remainder joins the fourth corner back to the first.
        AddLine(&symbol, c[i], c[(i + 1) % 4], 10 * kMil);
    }
    if (shape == Shape::kGates) {
        // The radius of 150 is half the body's height, so the arc spans the right edge from bottom
        // to top.
        MorvelArc* arc = MorvelArc::MorvelArcFromArc(at.x + w * kMil, at.y + 150 * kMil,
                                                     150 * kMil, 2700, 900, 10 * kMil);
        // The layer is read from the symbol, so MakeSymbol has to set it before it calls AddBody.
        arc->SetLayer(symbol.GetLayer());
        arc->UpdateBounds();
        symbol.AddGraphic(arc);
        auto* mark = new IeeeSym(AppPoint(at.x + 100 * kMil, at.y + 100 * kMil),
                                 Uniform(0, IeeeSym::kKindCount - 1), 100 * kMil);
        if (Uniform(0, 1) == 1) {
            mark->Rotate90(nullptr, 0);
        }
        symbol.AddGraphic(mark);
    }
}

// Chooses the component's name and leaves the rest to MakeComponent. An empty name, for resistors,
// gates and connectors, makes MakeComponent number the component by its prefix.
CmpInst* Builder::ComponentFor(Shape shape, int32_t pins, std::string* error) {
    std::string sharedName;
    if (shape == Shape::kPower) {
        sharedName = Uniform(0, 1) == 0 ? "VCC" : "GND";
    } else if (shape == Shape::kSheetConnector) {
        sharedName = "SC" + std::to_string(Uniform(1, 16));
    }
    std::string name = sharedName;
    if (!sharedName.empty()) {
        // The count is taken before it is raised: the first component on VCC is "VCC", the second
        // "VCC_1", the third "VCC_2".
        const int32_t count = sharedCount_[sharedName]++;
        if (count > 0) {
            name += "_" + std::to_string(count);
        }
    }
    CmpInst* made = MakeComponent(shape, pins, name, error);
    if (made != nullptr && shape == Shape::kPower) {
        // Keyed by the id MakeComponent gave, and decided by the shared name, since the
        // component's own name may carry a suffix such as "GND_3".
        supplyOf_[made->GetIndex()] = sharedName == "GND" ? kGnd : kVcc;
    }
    return made;
}

// Two classes with attributes and no nets: the schematic reader takes a class that lists
// nets only once the schematic's nets answer the classes.
bool Builder::AddNetClasses(std::string* error) {
    NetClassMgr& classes = model_.NetClasses();
    struct Made {
        const char* name;
        std::vector<std::pair<const char*, const char*>> attributes;
    };
    const Made made[] = {{"POWER", {{"WIDTH", "20"}}}, {"BUS", {{"WIDTH", "8"}, {"PRIORITY", "2"}}}};
    // Class indexes start at 1 while the table starts at 0, hence the index - 1 below.
    for (int16_t index = 1; index <= 2; ++index) {
        auto netClass = std::make_unique<NetClass>(index);
        netClass->SetName(made[index - 1].name);
        for (const auto& [name, value] : made[index - 1].attributes) {
            auto* attr = new Attr();
            attr->SetName(name);
            attr->SetValue(value);
            netClass->AddAttr(attr);
        }
        // The class stays with the unique_ptr until the manager accepts it, so a refused one is
        // freed on return and an accepted one is let go below.
        if (!classes.Add(netClass.get())) {
            *error = std::string("net class ") + made[index - 1].name + " refused";
            return false;
        }
        netClass.release();
    }
    return true;
}

// Builds the component with its pins and hands it to the model, returning a pointer the model
// owns, or null with the reason in error. Power nets must exist already, as a gate package adds
// nodes to them.
CmpInst* Builder::MakeComponent(Shape shape, int32_t pins, const std::string& sharedName,
                                std::string* error) {
    static const char* const kPrefix[] = {"R", "U", "J", "PWR", "SC"};
    static const char* const kLibrary[] = {"RES_0603", "QUAD_NAND", "CONN", "POWER", "SHEETCON"};
    const int s = static_cast<int>(shape);
    auto c = std::make_unique<CmpInst>();
    c->SetIndex(static_cast<int16_t>(nextComponentId_));
    // Every prefix counts on its own, now and then leaving a designator free.
    int32_t& number = refNumbers_[kPrefix[s]];
    // Starting from 0 the numbers run 1, 2, 4, 5, 6, 8, so that 3, 7, 11 and so on stay free. The
    // count also moves for components that get a shared name.
    number += number % 4 == 2 ? 2 : 1;
    const std::string name = sharedName.empty() ? kPrefix[s] + std::to_string(number) : sharedName;
    const int32_t parts = shape == Shape::kGates ? 4 : 1;
    c->SetName(name.c_str());
    c->SetOriginalName(kLibrary[s]);
    c->SetLongName(kLibrary[s]);
    c->SetRefDesPrefix(kPrefix[s]);
    c->componentType = shape == Shape::kPower          ? Symbol::kPower
                       : shape == Shape::kSheetConnector ? Symbol::kSheetConnector
                                                         : Symbol::kNormal;
    c->alphanumeric = shape == Shape::kGates;
    c->SetHomogeneous(true);
    // The parts are sized before their texts are set; part numbers count from 1.
    c->ResizePartTexts(parts, true, shape == Shape::kGates, false);
    for (int32_t p = 1; p <= parts; ++p) {
        c->SetPartText(kLibrary[s], p, 0);
    }
    // Runs on across the parts instead of starting again at each: the four gates get 1 to 3, 4 to
    // 6, 8 to 10 and 11 to 13, with 7 stepped over.
    int32_t designator = 1;
    for (int32_t p = 1; p <= parts; ++p) {
        for (int32_t n = 1; n <= pins; ++n) {
            // 7 and 14 are the hidden power pins' of a gate package.
            if (shape == Shape::kGates && (designator == 7 || designator == 14)) {
                ++designator;
            }
            auto pin = std::make_unique<CmpPin>();
            pin->SetDesignator(std::to_string(designator++).c_str());
            // The string built for "P" and the number lives until the end of this statement, so
            // its c_str() is valid for the call but must not be kept in a variable.
            pin->SetPinName(shape == Shape::kGates ? (n == pins ? "Y" : n == 1 ? "A" : "B")
                                                   : ("P" + std::to_string(n)).c_str());
            pin->SetPartNumber(p);
            pin->SetSymbolPinNumber(n);
            pin->gateEquivalence = shape == Shape::kGates ? 1 : 0;
            pin->SetPinType(n == pins ? 2 : 1);
            // The component owns the pin only once it accepts it; until the release below, an
            // early return frees it.
            if (!c->AddPin(pin.get())) {
                *error = "pin of " + name + " refused";
                return nullptr;
            }
            pin.release();
        }
    }
    if (shape == Shape::kGates) {
        // A pin every gate shows, and the hidden power pins held by the power nets.
        auto* enable = new CmpPin();
        enable->SetDesignator("16");
        enable->SetPinName("OE");
        // Part number -1 marks the pin as shown by every gate. Its symbol pin number, pins + 1 =
        // 4, has to match the fourth pin place MakeSymbol gives a gate.
        enable->SetPartNumber(-1);
        enable->SetSymbolPinNumber(pins + 1);
        c->AddPin(enable);
        // With more power nets than VCC and GND, the gates spread over them.
        const int32_t powerNets = std::max(2, options_.powerNets);
        const int16_t supply = static_cast<int16_t>(
            powerNets == 2 ? kVcc : 1 + (2 * nextComponentId_) % powerNets);
        const int16_t ground = static_cast<int16_t>(
            powerNets == 2 ? kGnd : 1 + (2 * nextComponentId_ + 1) % powerNets);
        // With 5 power nets, component 3 gets supply 1 + 6 % 5 = 2 and ground 1 + 7 % 5 = 3. The
        // results stay within 1 to powerNets, and the two always differ because they come from
        // neighbouring numbers.
        for (auto [designator_, netId] : {std::pair{"14", supply}, std::pair{"7", ground}}) {
            auto* power = new CmpPin();
            power->SetDesignator(designator_);
            power->SetPinName(netId == kVcc ? "VCC" : "GND");
            // Part 0 belongs to no gate, so no symbol draws this pin; its symbol pin number
            // carries the net id instead of a place on a body.
            power->SetPartNumber(0);
            power->SetPinType(CmpInst::kPowerPinType);
            power->SetSymbolPinNumber(netId);
            c->AddPin(power);
            // The net is used without a test, which holds because Run adds nets 1 to powerNets
            // before the first component.
            model_.FindNet(netId)->AddTempNode(name.c_str(), designator_);
        }
    }
    // Taken before the release, which leaves c empty.
    CmpInst* made = c.get();
    if (!model_.AddComponent(c.release(), nullptr)) {
        *error = "component " + name + " refused";
        return nullptr;
    }
    // Moves on only after the model has accepted the component, whose index was set from this
    // value.
    ++nextComponentId_;
    return made;
}

// Draws one part of a component in the next free cell, gives its pins nets and places it. The
// model owns the returned symbol; a refused one is freed here and null comes back.
Symbol* Builder::MakeSymbol(CmpInst& component, Shape shape, int32_t part, int32_t pins) {
    const AppPoint at = NextCell();
    auto symbol = std::make_unique<Symbol>(component.GetIndex());
    char library[32];
    // Part 1 stands for the whole package, as MakeComponent gives each part the same text.
    component.GetPartText(1, 0, library, sizeof library);
    symbol->SetSymbolName(library);
    symbol->SetOrigin(at);
    // Set this early because AddBody copies the layer to the arc; sheet_ is already the one
    // NextCell chose.
    symbol->SetLayer(sheet_);
    symbol->SetPartNumber(part);
    std::vector<PinPlace> places;
    switch (shape) {
        case Shape::kResistor:
            places = {{0, 150, 1800, 1}, {400, 150, 0, 2}};
            break;
        case Shape::kGates:
            places = {{0, 100, 1800, 1}, {0, 200, 1800, 2}, {400, 150, 0, 3}, {200, 300, 900, 4}};
            break;
        case Shape::kConnector:
            for (int32_t n = 1; n <= pins; ++n) {
                // Puts each pin in the middle of its 100 mil row: pin 1 at 50, pin 2 at 150, up
                // the left edge of the box.
                places.push_back({0, 100 * n - 50, 1800, n});
            }
            break;
        case Shape::kPower:
        case Shape::kSheetConnector:
            // One pin at the middle of the 400 mil wide bottom edge, pointing down.
            places = {{200, 0, 2700, 1}};
            break;
    }
    AddBody(*symbol, shape, pins, at);
    for (const PinPlace& p : places) {
        Pin* pin = MakePin(AppPoint(at.x + p.x * kMil, at.y + p.y * kMil), p.rotation, p.number);
        // The pin every gate shows is one pin of the package: its net is the first gate's.
        const bool common = shape == Shape::kGates && p.number == pins + 1;
        const auto shared = commonNetOf_.find(component.GetIndex());
        const int32_t net = shape == Shape::kPower ? supplyOf_[component.GetIndex()]
                            : common && shared != commonNetOf_.end() ? shared->second
                                                                     : NextNet();
        if (common) {
            // The first gate stores its draw, which may be 0 for open, and the later gates find it
            // above. Emplace leaves a stored entry as it is.
            commonNetOf_.emplace(component.GetIndex(), net);
        }
        pin->SetNetIndex(net);
        symbol->AddPin(pin);
    }
    char name[32];
    component.GetName(name, sizeof name);
    // A package of several parts gets a designator that also names the part; a single part uses
    // the bare component name.
    symbol->SetRefDes(component.GetPartCount() > 1
                          ? MakePartRef(name, part, component.alphanumeric).c_str()
                          : name);
    symbol->SetTypeName(library);
    symbol->SetValue(kShapeValues[static_cast<int>(shape)]);
    if (Uniform(0, 4) == 0) {
        auto* tolerance = new Attr(kPartStyleIndex);
        tolerance->SetName("Tolerance");
        tolerance->SetValue("5%");
        tolerance->SetLocation(AppPoint(at.x, at.y - 100 * kMil));
        symbol->AddAttribute(tolerance);
    }
    // Parts 1 and 2 of a package get the name in different case and values one apart: component
    // 100 gives "4" under Cost and "5" under COST, from 100 % 97 = 3 plus the part.
    if (options_.reportKinds && shape != Shape::kPower && shape != Shape::kSheetConnector &&
        part <= 2) {
        auto* cost = new Attr(kPartStyleIndex);
        cost->SetName(part == 1 ? "Cost" : "COST");
        cost->SetValue(std::to_string(component.GetIndex() % 97 + part).c_str());
        cost->SetLocation(AppPoint(at.x, at.y - 200 * kMil));
        symbol->AddAttribute(cost);
    }
    // These are looked up after the designator, type name and value have been set, and one that is
    // not found is passed over. The offsets of 320 and 360 mil clear a body 300 mil high.
    for (uint32_t id : {Attr::kFirstSpecialId, Attr::kValueId, Attr::kTypeId}) {
        if (Attr* a = symbol->FindAttribute(id)) {
            a->SetStyleIndex(kPartStyleIndex);
            a->SetLocation(AppPoint(at.x + 50 * kMil, at.y + (id == Attr::kValueId ? 320 : 360) * kMil));
            a->SetLayer(sheet_);
        }
    }
    symbol->SetLayer(sheet_);
    symbol->SetComponentId(component.GetIndex());
    // Needs the pins in the symbol, so it follows the loop that adds them.
    for (Pin* pin : symbol->Pins()) {
        pin->DesignatorText().SetStyleIndex(kPinStyleIndex);
        pin->NameText().SetStyleIndex(kPinStyleIndex);
    }
    // About one symbol in eight is turned, around its own origin, so that the origin stays on its
    // cell.
    if (Uniform(0, 7) == 0) {
        symbol->Rotate90(&at, 0);
    }
    // Comes after the pins, body, attributes and turn, so that the model receives bounds that
    // cover the final shape.
    symbol->UpdateBounds();
    if (!model_.Place(symbol.get())) {
        return nullptr;
    }
    return symbol.release();
}

// Places the component's parts in order until they run out or the budget is spent, so the last
// component can end with fewer gates than its package has.
bool Builder::AddSymbols(CmpInst& component, Shape shape, int32_t pins, int32_t& budget) {
    // For the part usage report some gates keep a part unused.
    const bool unusedPart = options_.reportKinds && shape == Shape::kGates && component.GetIndex() % 3 == 0;
    const int32_t parts = component.GetPartCount() - (unusedPart ? 1 : 0);
    for (int32_t part = 1; part <= parts && budget > 0; ++part) {
        const Symbol* symbol = MakeSymbol(component, shape, part, pins);
        if (symbol == nullptr) {
            return false;
        }
        // A gate costs 1 + 4 pins + 6 graphics = 11, a resistor 1 + 2 + 4 = 7. Run's divisor of 9
        // is a rough middle for such symbols.
        budget -= 1 + static_cast<int32_t>(symbol->Pins().size() + symbol->Graphics().size());
    }
    return true;
}

// Puts one line or arc directly on a sheet, an arc one time in five.
bool Builder::PlaceFree(int32_t& budget) {
    const AppPoint at = NextCell();
    DrawObj* obj = nullptr;
    if (Uniform(0, 4) == 0) {
        obj = MorvelArc::MorvelArcFromArc(at.x, at.y, 100 * kMil, 0, 1800, 10 * kMil);
    } else {
        // One draw a statement: the order of a call's arguments is the compiler's.
        const int32_t width = Uniform(0, 1) == 0 ? 10 * kMil : 20 * kMil;
        auto* line = new SchLine(width, Uniform(0, 2));
        // The far end is 300 mil across and 0, 100, 200 or 300 mil up, so lines run from level to
        // 45 degrees.
        line->SetPoints(at, AppPoint(at.x + 300 * kMil, at.y + Uniform(0, 3) * 100 * kMil),
                        line->GetWidth());
        obj = line;
    }
    obj->SetLayer(sheet_);
    obj->UpdateBounds();
    --budget;
    if (!model_.Place(obj)) {
        // Nothing else holds a refused object, so it is deleted here.
        delete obj;
        return false;
    }
    return true;
}

bool Builder::Run(std::string* error) {
    // Without a given count, 50000 objects need 3 sheets, and anything up to 40000 gets the
    // minimum of 2.
    const int32_t sheets = options_.sheets > 0
                               ? options_.sheets
                               : std::max(2, (options_.objects + kMaxSheetObjects - 1) /
                                                 kMaxSheetObjects);
    // Cells of a sheet: a symbol with its children takes one, as a line does.
    const int64_t wiringShare = std::min(options_.wiringShare, 100 - options_.symbolShare);
    // With 10000 objects, a symbol share of 50 and a wiring share of 20, this is 3000 + 555 + 1 =
    // 3556 cells. Wiring takes no cells, and the final 1 keeps the count above zero.
    const int64_t cells =
        int64_t{options_.objects} * (100 - options_.symbolShare - wiringShare) / 100 +
        int64_t{options_.objects} * options_.symbolShare / 100 / 9 + 1;
    // Rounded up, so that the sheets together hold at least the estimated cells: 3556 cells on 2
    // sheets give 1778 each.
    perSheet_ = static_cast<int32_t>((cells + sheets - 1) / sheets);
    // Rounding the root up keeps the rows of a full sheet no more than the columns, so a pitch
    // that fits across also fits upwards: 1778 cells take 43 columns.
    columns_ = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(perSheet_))));
    // Cells move closer together when there are many columns and never further apart than 1000
    // mil; the lower limit keeps the pitch from falling to 0.
    pitch_ = std::clamp((SchematicModel::kWorkspace / kMil - 2 * kMargin) / columns_, 1, 1000);
    // Sheet 0 is added apart from the drawn sheets, which start at 1 as sheet_ does.
    model_.AddSheet(0, "MultiLayerSheet");
    for (int16_t s = 1; s <= sheets; ++s) {
        // With panelKinds the last sheet gets an empty name.
        const bool unnamed = options_.panelKinds && s == sheets;
        SchematicModel::SheetEntry* sheet =
            model_.AddSheet(s, unnamed ? std::string() : "Sheet" + std::to_string(s));
        if (sheet != nullptr && sheet->layer != nullptr) {
            sheet->layer->SetTitleSheet(ZonedTitleSheet().release());
        }
    }
    model_.AddNet(kVcc, "VCC");
    model_.AddNet(kGnd, "GND");
    const int32_t powerNets = std::max(2, options_.powerNets);
    // The power nets must be there before the main loop, where each gate package adds nodes to two
    // of them.
    for (int32_t p = 3; p <= powerNets; ++p) {
        model_.AddNet(p, ("P" + std::to_string(p)).c_str());
    }
    // With two power nets the first signal net is 3, named "N3". It is added at once so that
    // NextNet has a net to reuse from its first call.
    firstSignalNet_ = powerNets + 1;
    netCount_ = firstSignalNet_;
    model_.AddNet(netCount_, ("N" + std::to_string(netCount_)).c_str());
    // A bus net for each sheet's bus, four at most: a bus net no bus uses is not kept.
    for (int16_t b = 1; b <= std::min(sheets, 4); ++b) {
        // Eight bits a bus: "D7:0", then "D15:8", "D23:16" and "D31:24".
        model_.AddBusNet(b, ("D" + std::to_string(b * 8 - 1) + ":" + std::to_string(b * 8 - 8)).c_str());
    }
    int32_t symbols = static_cast<int32_t>(int64_t{options_.objects} * options_.symbolShare / 100);
    const int32_t wiring = static_cast<int32_t>(int64_t{options_.objects} * wiringShare / 100);
    // Taken as the remainder, so that rounding loses no object: 15 objects with shares of 50 and
    // 30 give 7 symbol objects, 4 for wiring and 4 free.
    int32_t free = options_.objects - symbols - wiring;
    int32_t k = 0;
    while (symbols > 0 || free > 0) {
        // In proportion to the cells each still fills (a symbol with its children takes one),
        // so that both spread over the sheets.
        const int32_t symbolCells = symbols > 0 ? symbols / 9 + 1 : 0;
        // With 900 symbol objects and 300 free ones, symbolCells is 101 and the draw runs from 0
        // to 400, so a symbol comes about one time in four. When one kind is used up the other is
        // taken without a draw.
        if (symbols > 0 &&
            (free <= 0 || Uniform(0, symbolCells + std::max(free, 0) - 1) < symbolCells)) {
            static const Shape kShapes[] = {Shape::kResistor, Shape::kGates, Shape::kConnector,
                                            Shape::kPower,    Shape::kGates, Shape::kSheetConnector};
            // The cycle has gates twice in six, and k moves only when the shapes are mixed.
            const Shape shape = options_.connectorsOnly ? Shape::kConnector
                                : options_.gatesOnly    ? Shape::kGates
                                                        : kShapes[k++ % 6];
            // Ids are 16 bits: when they run out, lines and arcs take the symbols' share.
            if (nextComponentId_ >= kMaxComponentId) {
                // The loop then goes on with symbols at 0, so the requested number of objects is
                // still reached.
                free += symbols;
                symbols = 0;
                continue;
            }
            // This count must suit MakeSymbol's pin places: 2 for a resistor, 3 for a gate besides
            // the pin all gates share, and 1 for power and sheet connectors.
            const int32_t pins = shape == Shape::kResistor    ? 2
                                 : shape == Shape::kGates     ? 3
                                 : shape == Shape::kConnector ? Uniform(options_.connectorsOnly ? 6 : 8,
                                                                        options_.connectorsOnly ? 10 : 20)
                                                              : 1;
            CmpInst* component = ComponentFor(shape, pins, error);
            if (component == nullptr || !AddSymbols(*component, shape, pins, symbols)) {
                // MakeComponent gives its own reason, while AddSymbols gives none, so the general
                // one fills in only where nothing was written.
                if (error->empty()) {
                    *error = "a symbol was refused";
                }
                return false;
            }
        } else if (!PlaceFree(free)) {
            *error = "an object was refused";
            return false;
        }
    }
    // Comes after the main loop because wires run between pins that are already placed.
    if (wiring > 0) {
        // Two of the objects are the tables.
        if (!AddWiring(model_, std::max(wiring - 2, 0), static_cast<int16_t>(sheets), rng_, error) ||
            !AddTables(model_, static_cast<int16_t>(sheets), error)) {
            return false;
        }
    }
    if (options_.everyKind && !AddEveryKind(model_, error)) {
        return false;
    }
    if (options_.panelKinds && !AddNetClasses(error)) {
        return false;
    }
    if (options_.reportKinds) {
        // Takes every fifth signal net: 3, 8, 13 and so on with two power nets.
        for (int32_t id = firstSignalNet_; id <= netCount_; id += 5) {
            if (Net* net = model_.FindNet(id)) {
                auto* impedance = new Attr();
                impedance->SetName("Impedance");
                impedance->SetValue("50");
                net->GetAttrs().Add(impedance);
            }
        }
    }
    // Left to the end, when the pins, the wiring and the extra kinds are in the model.
    model_.MarkConnections();
    return true;
}

}  // namespace

GeneratedSchematic::GeneratedSchematic(const Options& options)
    : options_(options),
      model_(options.example
                 ? std::make_unique<SchematicModel>(kExampleSheetWidth, kExampleSheetHeight)
                 : std::make_unique<SchematicModel>()) {}

// The model is reset by hand so that it is destroyed while it is still the current one. Left to
// the member's own destruction, it would go after the scope had ended.
GeneratedSchematic::~GeneratedSchematic() {
    ScopedModel current(*model_);
    model_.reset();
}

// Checks the options, then builds; null means that a value is out of range or that the build
// failed. The caller may pass no error string, and a local one then takes the reason, so the code
// below can write to it without a test.
std::unique_ptr<GeneratedSchematic> GeneratedSchematic::Make(const Options& options,
                                                             std::string* error) {
    std::string ignored;
    std::string* reason = error != nullptr ? error : &ignored;
    // The checks come before the model is made and hold for the example too, although it takes
    // neither its object count nor its sheet count from the options. With everyKind the sheet
    // limit is 998 instead of 999.
    if (options.objects < 10 || options.objects > 1000000 || options.sheets < 0 ||
        options.sheets > (options.everyKind ? 998 : 999) || options.symbolShare < 0 || options.symbolShare > 100 ||
        options.wiringShare < 0 || options.powerNets < 2 || options.powerNets > 1000) {
        *reason = "objects must be 10 to 1000000, sheets 0 to 999, power nets 2 to 1000";
        return nullptr;
    }
    std::unique_ptr<GeneratedSchematic> made(new GeneratedSchematic(options));
    if (!made->Build(reason)) {
        return nullptr;
    }
    return made;
}

// Prepares what both kinds of schematic need, the text styles, the GUID and the design attributes,
// and then draws the example or runs a Builder. The model is the current one throughout.
bool GeneratedSchematic::Build(std::string* error) {
    ScopedModel current(*model_);
    if (!model_->CreateSchematicStyles()) {
        *error = "the stroke font QUALITY was not found";
        return false;
    }
    // The GUID follows the seed, so that the same seed writes the same bytes.
    std::mt19937 random(options_.seed ^ 0x5C4Eu);
    uint8_t guid[16];
    for (uint8_t& b : guid) {
        // Keeps the low 8 bits of each number. This generator is separate from the Builder's, so
        // the GUID takes no draws from the layout.
        b = static_cast<uint8_t>(random());
    }
    model_->SetGuidBytes(guid);
    // The design's own attributes, which the file keeps in a section of their own.
    const std::pair<const char*, std::string> attributes[] = {
        {"Project", "Generated schematic"}, {"Seed", std::to_string(options_.seed)}};
    for (const auto& [name, value] : attributes) {
        auto* attr = new Attr();
        attr->SetName(name);
        attr->SetValue(value.c_str());
        model_->DesignAttributes().Add(attr);
    }
    // The example is a fixed drawing, so the Builder and its random draws are passed by.
    if (options_.example) {
        return BuildExample(*model_, error);
    }
    Builder builder(*model_, options_);
    return builder.Run(error);
}

// Makes this model the current one while it is written, as Build does while it is filled.
bool GeneratedSchematic::Write(const std::string& path, bool compressed) {
    ScopedModel current(*model_);
    return WriteSchematicFile(*model_, path, compressed);
}

bool GeneratedSchematic::Write(const std::string& path, const SchematicLayout& layout) {
    ScopedModel current(*model_);
    return WriteSchematicFile(*model_, path, layout);
}

}  // namespace schgen
