// The connected mode of the schematic generator: the objects are made first (the oracle reads
// their geometry as they come), then filed in editing order through the netlist manager, timed.
#include "bench/generators/SchematicConnected.h"

#include <chrono>
#include <map>
#include <random>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/BusNet.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "Sch/tables/NetIndexTbl.h"
#include "bench/generators/SchematicDocument.h"
#include "bench/generators/SchematicModel.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/shell/ContextMgr.h"
#include "tests/support/SchSheetBuilder.h"

namespace schgen {
namespace {

// Lays out a grid of resistor cells per sheet, wires the cells together at exact shared points,
// and files the result into a design. Builder::Run opens the design, draws a bus and cells on the
// sheets, asks the oracle for the nets, then calls File and AddNetIndexTable. Objects wait in
// items_ with the index the oracle gave them, which is how File later matches an object to its
// net. The order of items_ is the filing order: a bus precedes its entries and a wire precedes the
// entry or junction that copies its net.
constexpr int32_t kColumns = 28;
// With 28 columns and 48 rows, the last resistor starts at x = 1000 + 27 * 2000 = 55000 and y =
// 1000 + 47 * 1200 = 57400. Enlarging the grid or the pitch must keep these within the sheet's
// workspace.
constexpr int32_t kRows = 48;
constexpr int32_t kPitchX = 2000;
constexpr int32_t kPitchY = 1200;
constexpr int32_t kFirst = 1000;
constexpr int32_t kBusX = 500;
constexpr int32_t kObjectsPerSheet = 6000;
constexpr int32_t kRowsPerGroup = 200;
const char* const kPowerNames[] = {"VCC", "GND", "P3", "P4", "P5", "P6"};

// Layout constants stay unscaled until they pass through here, while points_, the wire maps and
// the objects hold scaled coordinates. Mixing the two would make Free compare different units.
AppPoint Mil(int32_t x, int32_t y) { return AppPoint(x * kMil, y * kMil); }

// What is filed, in order, and the oracle members it brings.
struct Item {
    // Owned by the builder while it stands in items_; once filed it is left to the netlist
    // manager.
    DrawObj* obj = nullptr;
    // Indices into the oracle's member list. A symbol has one per pin, in the order of Pins(); a
    // bus has none, since the oracle is not told of it.
    std::vector<size_t> members;
    // Derivation: a junction or entry takes the net of the wire filed for it; an entry the bus
    // net of its sheet's bus.
    Wire* netFrom = nullptr;
    Wire* busFrom = nullptr;
};

}  // namespace

class ConnectedSchematic::Builder {
public:
    // Both references are kept, so the schematic and the options must outlive the builder.
    Builder(ConnectedSchematic& out, const ConnectedOptions& options)
        : out_(out), options_(options), rng_(options.seed) {}
    // What was made and never filed.
    ~Builder() {
        // File empties items_ after filing and after a refused object, so what is deleted here was
        // not handed to the manager.
        for (Item& item : items_) {
            delete item.obj;
        }
    }

    bool Run(std::string* error);

private:
    // Draws come from one sequence, so adding, removing or reordering a call changes the whole
    // schematic that follows for a seed. The standard fixes the output of mt19937 but not of the
    // distribution, so another standard library may give another drawing.
    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng_);
    }
    // Every connection point and wire stretch of the sheet, so that a port's second pin lands
    // where nothing connects.
    bool Free(const AppPoint& p) const;
    void NoteWire(const AppPoint& a, const AppPoint& b);
    void Push(DrawObj* obj, std::vector<size_t> members, Wire* netFrom = nullptr,
              Wire* busFrom = nullptr) {
        items_.push_back({obj, std::move(members), netFrom, busFrom});
    }
    Wire* AddWire(const AppPoint& a, const AppPoint& b);
    // Two collinear wires meeting halfway; the first is answered.
    Wire* AddWireInTwo(const AppPoint& a, const AppPoint& b) {
        // The runs used are 300, 700 and 500 mil long, so the halves fall on whole mils: from 2000
        // to 2300 the wires meet at 2150. The two pieces must share the point exactly, as a
        // connection is an equal coordinate.
        const AppPoint half((a.x + b.x) / 2, (a.y + b.y) / 2);
        Wire* first = AddWire(a, half);
        AddWire(half, b);
        return first;
    }
    bool AddCell(int32_t col, int32_t row, bool lastInRow, int32_t& budget, std::string* error);
    // The net index table on sheet 1, filled from the nets once they are all filed.
    bool AddNetIndexTable(std::string* error);
    bool AddCarrier(const AppPoint& at, const AppRect& cell, int32_t& budget, std::string* error);
    bool AddPort(const std::string& name, int32_t style, const AppPoint& at, const AppRect& cell,
                 std::string* error);
    bool File(std::string* error);

    ConnectedSchematic& out_;
    const ConnectedOptions& options_;
    std::mt19937 rng_;
    test::SchSheetBuilder sheet_{1};
    SchConnectivityOracle oracle_;
    std::vector<Item> items_;
    // This and the two wire maps describe the current sheet in scaled coordinates; Run clears them
    // before the next sheet.
    std::vector<std::pair<int32_t, int32_t>> points_;
    // Keyed by the fixed coordinate (y here, x in the vertical map), with the low and high ends of
    // the stretches on that line.
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> horizontal_;
    std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> vertical_;
    std::vector<int32_t> pointsOnSheet_;
    // Index in items_ of the current sheet's bus; an index stays good while the vector grows.
    size_t busItem_ = 0;
    // The oracle's net for a member index, negative for a member on no net.
    std::vector<int32_t> memberNets_;
    int32_t portNames_ = 4;
    int32_t resistors_ = 0;
};

// Points are matched exactly, stretches with a margin of 6 mil. The maps are ordered, so
// lower_bound starts at the first line that can be near enough and the loop stops past the last. A
// horizontal wire at y = 1000 from x = 2000 to 2150 mil rules out y from 994 to 1006 with x from
// 1994 to 2156, bounds included.
bool ConnectedSchematic::Builder::Free(const AppPoint& p) const {
    for (const auto& q : points_) {
        if (q.first == p.x && q.second == p.y) {
            return false;
        }
    }
    // Within half a wire's width of a stretch, or on it.
    const int32_t near = 6 * kMil;
    for (auto it = horizontal_.lower_bound(p.y - near); it != horizontal_.end() && it->first <= p.y + near; ++it) {
        for (const auto& [lo, hi] : it->second) {
            if (p.x >= lo - near && p.x <= hi + near) {
                return false;
            }
        }
    }
    for (auto it = vertical_.lower_bound(p.x - near); it != vertical_.end() && it->first <= p.x + near; ++it) {
        for (const auto& [lo, hi] : it->second) {
            if (p.y >= lo - near && p.y <= hi + near) {
                return false;
            }
        }
    }
    return true;
}

// Ends are sorted low to high because Free relies on it. What is not horizontal is taken as
// vertical and filed under a.x, so a slanted wire must not be passed.
void ConnectedSchematic::Builder::NoteWire(const AppPoint& a, const AppPoint& b) {
    if (a.y == b.y) {
        horizontal_[a.y].push_back({std::min(a.x, b.x), std::max(a.x, b.x)});
    } else {
        vertical_[a.x].push_back({std::min(a.y, b.y), std::max(a.y, b.y)});
    }
}

Wire* ConnectedSchematic::Builder::AddWire(const AppPoint& a, const AppPoint& b) {
    Wire* wire = sheet_.WireFrom(a, b);
    const int16_t s = sheet_.GetSheet();
    oracle_.AddWire(s, a, b);
    // The index is that of the member just added, so no other call may add to the oracle between
    // the two lines.
    Push(wire, {oracle_.MemberCount() - 1});
    NoteWire(a, b);
    out_.twinWires_.push_back({s, a, b});
    return wire;
}

bool ConnectedSchematic::Builder::AddPort(const std::string& name, int32_t style,
                                          const AppPoint& at, const AppRect& cell,
                                          std::string* error) {
    // Id 0 stands for a refused net, here and in File.
    const int32_t net = test::SchSheetBuilder::NetId(name.c_str());
    if (net == 0) {
        *error = "net " + name + " was refused";
        return false;
    }
    // Turned so that its body stands above the stub; a second pin must land inside the cell
    // (what later cells place lies outside it) where nothing connects, else the port is a
    // single one.
    for (int32_t tryStyle : {style, 1}) {
        SchPort* port = sheet_.Port(net, tryStyle, at, 900);
        if (port == nullptr) {
            *error = "a port was refused";
            return false;
        }
        std::vector<AppPoint> points = {port->FirstPin()->FreeEnd()};
        if (port->SecondPin() != nullptr) {
            points.push_back(port->SecondPin()->FreeEnd());
            const AppPoint& second = points.back();
            // A pin on the very edge of the cell is rejected too.
            if (second.x <= cell.left || second.x >= cell.right || second.y <= cell.bottom ||
                second.y >= cell.top || !Free(second)) {
                // This port has not been pushed, so the destructor would not free it.
                delete port;
                continue;
            }
        }
        for (const AppPoint& p : points) {
            // Recorded after the port is accepted, so a rejected style leaves nothing in points_,
            // the oracle or items_.
            points_.push_back({p.x, p.y});
        }
        // Both pin ends go in as one member under the name, so one net id serves the whole port
        // when File calls SetNetAll.
        oracle_.AddPort(sheet_.GetSheet(), points, name);
        Push(port, {oracle_.MemberCount() - 1});
        out_.twinLabels_.push_back({sheet_.GetSheet(), name, at});
        return true;
    }
    *error = "a port did not fit";
    return false;
}

// Ends a stub with something that names its net. Of the ten equal draws, 0 to 3 give a power
// symbol, 4 and 5 a port of style 1, 6 and 7 a port of style 9, and 8 and 9 a sheet connector
// together with a port of style 1.
bool ConnectedSchematic::Builder::AddCarrier(const AppPoint& at, const AppRect& cell,
                                             int32_t& budget, std::string* error) {
    const int32_t kind = Uniform(0, 9);
    const int16_t s = sheet_.GetSheet();
    if (kind < 4) {
        const char* name = kPowerNames[Uniform(0, 5)];
        Symbol* power = sheet_.Power(name, at);
        if (power == nullptr) {
            *error = "a power symbol was refused";
            return false;
        }
        const std::string node = power->GetComponent()->GetNameString() + "-1";
        // The oracle gets the power name with the pin, so pins of the same name can be joined
        // without a wire between them.
        oracle_.AddPin(s, at, node, name);
        Push(power, {oracle_.MemberCount() - 1});
        out_.twinLabels_.push_back({s, name, at});
        --budget;
        return true;
    }
    // The pool of names is small beside the number of ports, so names repeat; with 6000 objects it
    // runs from S1 to S150.
    const std::string name = "S" + std::to_string(Uniform(1, portNames_));
    if (kind >= 8) {
        // A sheet connector beside the port that carries the name.
        Symbol* connector = sheet_.SheetConnector(name.c_str(), at);
        if (connector == nullptr) {
            *error = "a sheet connector was refused";
            return false;
        }
        // No net name is given here: the connector gets its net by sharing the point with the port
        // added below.
        oracle_.AddPin(s, at, connector->GetComponent()->GetNameString() + "-1");
        Push(connector, {oracle_.MemberCount() - 1});
        --budget;
    }
    --budget;
    return AddPort(name, kind >= 6 && kind < 8 ? 9 : 1, at, cell, error);
}

// Places a resistor and, by chance, an entry feed on its left, a run to a tee on its right, a
// chain to the next resistor and a stub upwards. For the first cell the pins are at x = 1000 and
// 2000, the tee at 2300 and the next resistor at 3000. The budget is tested between groups, so a
// group already begun can take it below zero.
bool ConnectedSchematic::Builder::AddCell(int32_t col, int32_t row, bool lastInRow,
                                          int32_t& budget, std::string* error) {
    const int32_t cx = kFirst + col * kPitchX;
    const int32_t cy = kFirst + row * kPitchY;
    const int16_t s = sheet_.GetSheet();
    const std::string ref = "R" + std::to_string(++resistors_);
    Symbol* r = sheet_.Resistor(ref.c_str(), Mil(cx, cy));
    if (r == nullptr) {
        *error = "resistor " + ref + " was refused";
        return false;
    }
    oracle_.AddPin(s, Mil(cx, cy), ref + "-1");
    oracle_.AddPin(s, Mil(cx + 1000, cy), ref + "-2");
    // The oracle's last two members are pin 1 and pin 2 in that order, which must match Pins()
    // because File pairs them by position.
    Push(r, {oracle_.MemberCount() - 2, oracle_.MemberCount() - 1});
    points_.push_back({Mil(cx, cy).x, Mil(cx, cy).y});
    points_.push_back({Mil(cx + 1000, cy).x, Mil(cx + 1000, cy).y});
    out_.twinResistors_.push_back({s, ref, Mil(cx, cy), Mil(cx + 1000, cy)});
    --budget;
    // The draw is made in column 0 alone, as the test before it cuts the expression short;
    // swapping the two would change the drawing for a seed.
    if (col == 0 && Uniform(0, 1) == 0 && budget >= 2) {
        // From the sheet's bus by an entry.
        const Wire* bus = static_cast<const Wire*>(items_[busItem_].obj);
        // The bus has not been filed yet, so the index passed here is provisional; File sets the
        // bus net again through busFrom.
        auto* entry = sheet_.Entry(Mil(kBusX, cy), 2700, bus->GetNetIndex());
        AppPoint wirePoint;
        entry->GetWirePoint(wirePoint);
        // Pushed before the entry, so the feed already has its net when the entry copies it during
        // filing.
        Wire* feed = AddWire(wirePoint, Mil(cx, cy));
        oracle_.AddEntry(s, wirePoint);
        Push(entry, {oracle_.MemberCount() - 1}, feed, const_cast<Wire*>(bus));
        budget -= 2;
    }
    // One cell in five stops here, leaving its second pin open and breaking the row's chain, so a
    // row splits into several nets.
    if (Uniform(0, 4) == 0 || budget <= 0) {
        return true;
    }
    const AppPoint tee = Mil(cx + 1300, cy);
    // Each run drawn in two pieces, as a user extends a wire: a component about every six
    // objects keeps 10^5 objects within the 16-bit component ids.
    Wire* right = AddWireInTwo(Mil(cx + 1000, cy), tee);
    budget -= 2;
    // Counts the runs that meet at the tee; the one from the resistor is the first.
    int32_t ends = 1;
    // The last column has no resistor to its right to chain to.
    if (!lastInRow && Uniform(0, 4) < 3 && budget > 0) {
        AddWireInTwo(tee, Mil(cx + kPitchX, cy));
        budget -= 2;
        ++ends;
    }
    if (Uniform(0, 1) == 0 && budget > 1) {
        const AppPoint top = Mil(cx + 1300, cy + 500);
        AddWireInTwo(tee, top);
        budget -= 2;
        ++ends;
        points_.push_back({top.x, top.y});
        // The cell reaches to the next cell's first pin and below the next row.
        const AppRect cell(AppRect::kCorners, Mil(cx - 200, 0).x, Mil(0, cy - 300).y,
                           Mil(cx + kPitchX - 100, 0).x, Mil(0, cy + kPitchY - 100).y);
        if (!AddCarrier(top, cell, budget, error)) {
            return false;
        }
    }
    // Two runs at the tee simply share an end; a dot is drawn where all three meet. It takes its
    // net from the run on the resistor's side, which is filed earlier.
    if (ends == 3 && budget > 0) {
        Junction* dot = sheet_.Dot(tee);
        oracle_.AddJunction(s, tee);
        Push(dot, {oracle_.MemberCount() - 1}, right);
        --budget;
    }
    return true;
}

// Used for the generated design and for the one Reread fills. Sheet numbers run from 1, and the
// count must fit 16 bits, which Make's limit of 20 ensures.
bool ConnectedSchematic::Open(int32_t count, std::string* error) {
    document_ = SchematicDocument::Open(count, error);
    if (document_ == nullptr) {
        return false;
    }
    sheets_ = static_cast<int16_t>(count);
    // Every sheet's title sheet has zones: 8 across in numbers, 6 up in letters.
    SheetMgr& sheets = *GetDesign().GetSheetMgr();
    const AppRect& area = sheets.GetWorkspace();
    for (int32_t n = 1; n <= count; ++n) {
        Sheet* sheet = sheets.GetSheet(n);
        if (sheet == nullptr) {
            *error = "sheet " + std::to_string(n) + " is missing";
            return false;
        }
        auto title = std::make_unique<TitleSheet>();
        // The vertical extent is passed before the horizontal one.
        title->SetFrame(false, area.top - area.bottom, area.right - area.left,
                        AppPoint(area.left, area.bottom));
        title->horizontalZones = {8, TitleSheet::kNumbers, 1};
        title->verticalZones = {6, TitleSheet::kLetters, 1};
        // Ownership passes to the sheet.
        sheet->SetTitleSheet(title.release());
    }
    return true;
}

bool ConnectedSchematic::Builder::Run(std::string* error) {
    // Without a given number, one sheet per 6000 objects rounded up, kept within 2 to 20: 13000
    // objects give 18999 / 6000 = 3, and 300 give 1, raised to 2.
    const int32_t count = options_.sheets > 0
                              ? options_.sheets
                              : std::clamp((options_.objects + kObjectsPerSheet - 1) / kObjectsPerSheet, 2, 20);
    if (!out_.Open(count, error)) {
        return false;
    }
    // Names that repeat on about every sixth port, across the sheets.
    portNames_ = std::max(4, options_.objects / 40);
    // Objects must stay out of the manager while they are made, since File files them and times
    // that alone.
    sheet_.SetFiling(false);
    // Rounded up so that the sheets together reach the count: 301 objects on 2 sheets give 151.
    const int32_t perSheet = (options_.objects + count - 1) / count;
    for (int16_t s = 1; s <= count; ++s) {
        sheet_.SetSheet(s);
        // Sheets reuse the same coordinates, so marks left from the previous one would make Free
        // refuse good places.
        points_.clear();
        horizontal_.clear();
        vertical_.clear();
        // Taken from the items really pushed, so an overrun on one sheet is made up on the next.
        int32_t budget = std::min(perSheet, options_.objects - static_cast<int32_t>(items_.size()));
        // The sheet's bus along the first column.
        const AppPoint low = Mil(kBusX, kFirst - 300);
        const AppPoint high = Mil(kBusX, kFirst + (kRows - 1) * kPitchY + 300);
        busItem_ = items_.size();
        // Pushed first on its sheet, because the entries that follow need its bus net when they
        // are filed.
        Push(sheet_.Bus(low, high), {});
        NoteWire(low, high);
        --budget;
        // Cells fill row by row from the bottom, so a small budget gives a few full rows rather
        // than a sparse sheet.
        for (int32_t cell = 0; cell < kColumns * kRows && budget > 0; ++cell) {
            if (!AddCell(cell % kColumns, cell / kColumns, cell % kColumns == kColumns - 1, budget,
                         error)) {
                return false;
            }
        }
    }
    std::vector<std::string> conflicts;
    std::vector<int32_t> memberNets;
    // Asked once after the last sheet, since names join nets across sheets. A conflict ends the
    // run before anything is filed.
    out_.expected_ = oracle_.Nets(&conflicts, &memberNets);
    if (!conflicts.empty()) {
        *error = "the plan joins " + conflicts.front();
        return false;
    }
    memberNets_ = std::move(memberNets);
    return File(error) && AddNetIndexTable(error);
}

bool ConnectedSchematic::Builder::AddNetIndexTable(std::string* error) {
    auto table = std::make_unique<NetIndexTbl>();
    table->SetLayer(1);
    bool filled = table->Rebuild();
    // Two hundred rows a column group keep a large design's table within its sheet.
    if (filled && table->rowCount > kRowsPerGroup) {
        // 201 rows give 2 groups and 450 give 3. The layout must be redone before the bounds are
        // read below.
        table->SetColumnGroups(table->rowCount / kRowsPerGroup + 1);
        filled = table->Layout();
    }
    if (!filled) {
        *error = "the net index table did not fill";
        return false;
    }
    // Below the first row, from the left edge of the bus.
    const AppRect box = table->GetBounds();
    const AppPoint at = Mil(kBusX, kFirst / 4);
    // Translate takes an offset, hence the wanted lower-left corner less the present one.
    table->Translate(AppPoint(at.x - box.left, at.y - box.bottom), 0);
    if (!out_.NetMgr().InsertObject(table.get())) {
        *error = "the net index table was refused";
        return false;
    }
    // Released after the insertion succeeds; on a refusal the unique_ptr still frees the table.
    out_.netIndex_ = table.release();
    return true;
}

// In reader mode the nets are made and stamped on the objects before the clock starts. In derive
// mode the objects go in as drawn, and only a junction or entry first copies the net of an item
// filed before it.
bool ConnectedSchematic::Builder::File(std::string* error) {
    SchNetMgr& mgr = out_.NetMgr();
    // A reader's objects carry their nets: one per net of the oracle, and a bus net per bus.
    std::vector<int32_t> ids(out_.expected_.size(), 0);
    if (!options_.derive) {
        for (size_t n = 0; n < ids.size(); ++n) {
            const NetShape& shape = out_.expected_[n];
            // A named net is fetched by name, so it has the same id its ports got in AddPort; an
            // unnamed one gets a default net.
            if (!shape.name.empty()) {
                ids[n] = test::SchSheetBuilder::NetId(shape.name.c_str());
            } else if (SchNet* net = mgr.CreateDefaultNet()) {
                ids[n] = net->GetIndex();
            }
            if (ids[n] == 0) {
                *error = "a net was refused";
                return false;
            }
        }
        for (Item& item : items_) {
            if (item.obj->GetKind() == ObjKind::kBus) {
                BusNet* bus = mgr.CreateDefaultBusNet();
                if (bus == nullptr) {
                    *error = "a bus net was refused";
                    return false;
                }
                // The bus comes before the entries of its sheet in items_, so the entries below
                // read an index already set.
                item.obj->SetNetIndex(bus->GetIndex());
                continue;
            }
            // There is no continue here: the entry also takes its wire's net in the loop below.
            if (auto* entry = dynamic_cast<ChicFoot*>(item.obj); entry != nullptr) {
                entry->SetBusNet(item.busFrom->GetNetIndex());
            }
            auto* symbol = dynamic_cast<Symbol*>(item.obj);
            for (size_t k = 0; k < item.members.size(); ++k) {
                const int32_t net = memberNets_[item.members[k]];
                // A member on no net carries id 0.
                const int32_t id = net >= 0 ? ids[static_cast<size_t>(net)] : 0;
                if (symbol != nullptr) {
                    symbol->Pins()[k]->SetNetIndex(id);
                } else if (auto* port = dynamic_cast<SchPort*>(item.obj)) {
                    port->SetNetAll(id);
                } else {
                    item.obj->SetNetIndex(id);
                }
            }
        }
    }
    // What comes after this line is timed; in derive mode that includes the copying of nets to
    // junctions and entries.
    const auto start = std::chrono::steady_clock::now();
    for (Item& item : items_) {
        if (options_.derive) {
            if (item.netFrom != nullptr) {
                // Read at this moment and not at Push, because a wire gets its derived net when it
                // is filed.
                item.obj->SetNetIndex(item.netFrom->GetNetIndex());
            }
            if (item.busFrom != nullptr) {
                // The cast holds because AddCell sets busFrom for entries alone.
                static_cast<ChicFoot*>(item.obj)->SetBusNet(item.busFrom->GetNetIndex());
            }
        }
        const bool filed = options_.derive ? mgr.AddObject(item.obj, false, true)
                                           : mgr.InsertObject(item.obj);
        if (!filed) {
            *error = "an object of kind " + std::to_string(item.obj->GetKind()) +
                     " was refused (" + std::to_string(mgr.lastError) + ")";
            // The rest were never filed.
            for (Item& rest : items_) {
                // Items are contiguous in the vector, so comparing addresses compares positions:
                // the refused object and those after it are deleted, the earlier ones stay with
                // the manager.
                if (&rest >= &item) {
                    delete rest.obj;
                }
            }
            // Without this the destructor would delete the same objects again.
            items_.clear();
            return false;
        }
        ++out_.filed_;
    }
    out_.filingNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                         std::chrono::steady_clock::now() - start)
                         .count();
    // The manager holds the objects now, so the destructor must find none.
    items_.clear();
    return true;
}

ConnectedSchematic::ConnectedSchematic() = default;

ConnectedSchematic::~ConnectedSchematic() = default;

SchNetMgr& ConnectedSchematic::NetMgr() {
    return document_->NetMgr();
}

std::unique_ptr<ConnectedSchematic> ConnectedSchematic::Make(const ConnectedOptions& options,
                                                             std::string* error) {
    std::string ignored;
    // A caller may pass null for the error; the code below can then write to the reason without
    // testing it.
    std::string* reason = error != nullptr ? error : &ignored;
    // Component ids are 16 bits: a resistor about every five objects.
    if (options.objects < 10 || options.objects > 120000 || options.sheets < 0 ||
        options.sheets > 20) {
        *reason = "objects must be 10 to 120000, sheets 0 to 20";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<ConnectedSchematic> made(new ConnectedSchematic());
    // Declared after the schematic and so destroyed before it: on failure the unfiled objects are
    // deleted while the design still exists.
    Builder builder(*made, options);
    if (!builder.Run(reason)) {
        return nullptr;
    }
    return made;
}

}  // namespace schgen
