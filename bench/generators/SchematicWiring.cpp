// The generator's wiring: per sheet the pins of each net chained by L-shaped wires with
// T-junctions, open stubs and labels, a bus with entries feeding wires to pins, ports of every
// style on each sheet of the nets that cross sheets, and the two tables.
#include "bench/generators/SchematicWiring.h"

#include <algorithm>
#include <map>
#include <memory>
#include <iterator>
#include <set>
#include <tuple>
#include <vector>

#include "Sch/objects/ChicFoot.h"
#include "Sch/objects/Junction.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/PowerTbl.h"
#include "Sch/objects/SchPort.h"
#include "Sch/tables/NetIndexTbl.h"
#include "Sch/objects/SpareGateTbl.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "bench/generators/SchematicModel.h"
#include "bench/generators/SchematicRoutes.h"
#include "Sch/nets/SchNetPoints.h"
#include "cmn/database/Locator.h"

namespace schgen {
namespace {

// Where each sheet's bus runs, left of the symbols' cells.
constexpr int32_t kBusX = 1200 * kMil;
constexpr int32_t kBusBottom = 2400 * kMil;
constexpr int32_t kPortDrop = 400 * kMil;
constexpr int32_t kStub = 200 * kMil;
constexpr int16_t kBusNets = 4;
// A single horizontal port: its one point, where the pin it carries ends.
constexpr int32_t kCarrierPortStyle = 2;

class Wiring {
public:
    Wiring(SchematicModel& model, int32_t budget, std::mt19937& rng, std::string* error)
        : model_(model), budget_(budget), rng_(rng), error_(error) {
        for (Symbol* symbol : model.SymbolTable()) {
            for (const Pin* pin : symbol->Pins()) {
                const int16_t sheet = symbol->GetLayer();
                routes_[sheet].AddPoint(pin->GetEndPoint(), pin->GetNetIndex());
                if (pin->GetNetIndex() > 0) {
                    ends_[sheet][pin->GetNetIndex()].push_back(pin->GetEndPoint());
                    pieces_[sheet][pin->GetNetIndex()].Add(symbol->GetComponentType() == Symbol::kPower);
                    ++pinEnds_[sheet][{pin->GetEndPoint().x, pin->GetEndPoint().y, pin->GetNetIndex()}];
                }
            }
        }
    }

    bool Run(int16_t sheets) {
        // Each sheet's bus is laid out first, so that no wire ends on it.
        for (int16_t s = 1; s <= sheets; ++s) {
            LayOutBus(s);
        }
        // A quarter of the objects carry nets across sheets (a port and its wire), an eighth
        // of each sheet's rest makes its bus.
        int32_t ports = budget_ / 4;
        if (!AddPorts(ports)) {
            return false;
        }
        const int32_t perSheet = budget_ / std::max<int16_t>(sheets, 1);
        for (int16_t s = 1; s <= sheets; ++s) {
            int32_t bus = std::max(perSheet / 8, 2);
            int32_t nets = perSheet - bus;
            if (!AddBus(s, bus) || !ChainNets(s, nets)) {
                return false;
            }
        }
        if (!AddCarrierPorts()) {
            return false;
        }
        for (int16_t s = 1; s <= sheets; ++s) {
            if (!AddJunctions(s)) {
                return false;
            }
        }
        return true;
    }

private:
    using Route = std::vector<AppPoint>;
    // The pins of one net on one sheet as the wires join them, and whether each group holds a
    // port or a power symbol's pin, which carry the net's name to its other groups.
    class Pieces {
    public:
        void Add(bool carrier) {
            parent_.push_back(static_cast<int32_t>(parent_.size()));
            carrier_.push_back(carrier);
        }
        int32_t Root(int32_t i) {
            while (parent_[i] != i) {
                i = parent_[i] = parent_[parent_[i]];
            }
            return i;
        }
        void Join(int32_t a, int32_t b) {
            const int32_t ra = Root(a);
            const int32_t rb = Root(b);
            if (ra != rb) {
                parent_[rb] = ra;
                carrier_[ra] = carrier_[ra] || carrier_[rb];
            }
        }
        void MarkCarrier(int32_t i) { carrier_[Root(i)] = true; }
        bool HasCarrier(int32_t i) { return carrier_[Root(i)]; }
        int32_t Count() const { return static_cast<int32_t>(parent_.size()); }

    private:
        std::vector<int32_t> parent_;
        std::vector<bool> carrier_;
    };
    struct BusRun {
        int32_t top = 0;
        int16_t busNet = 0;
    };

    int32_t Uniform(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(rng_);
    }

    bool Refused(const char* what) {
        *error_ = std::string(what) + " was refused";
        return false;
    }

    bool Place(DrawObj* obj, int32_t& budget, const char* what) {
        if (!model_.Place(obj)) {
            delete obj;
            return Refused(what);
        }
        --budget;
        --budget_;
        return true;
    }

    // Whether the route's wires fit on the sheet, each also with the ones before it.
    bool Fits(int16_t sheet, int32_t net, const Route& route) const {
        SheetRoutes own;
        for (size_t i = 1; i < route.size(); ++i) {
            const AppPoint& a = route[i - 1];
            const AppPoint& b = route[i];
            if (a == b) {
                continue;
            }
            const auto found = routes_.find(sheet);
            if ((found != routes_.end() && !found->second.Fits(a, b, net)) || !own.Fits(a, b, net)) {
                return false;
            }
            own.AddSegment(a, b, net);
        }
        return true;
    }

    bool AddWire(int16_t sheet, int32_t net, const AppPoint& a, const AppPoint& b, bool label,
                 int32_t& budget, int32_t firstEndStyle = 0) {
        if (a == b) {
            return true;
        }
        Wire* wire = Wire::WireFromPoints(ObjKind::kWire, a, b, 0, 0);
        wire->SetNetIndex(net);
        wire->SetLayer(sheet);
        if (firstEndStyle != 0) {
            wire->SetFirstEndStyle(firstEndStyle);
        }
        if (label) {
            wire->CreateNetNameLabel(nullptr, 0);
        }
        routes_[sheet].AddSegment(a, b, net);
        return Place(wire, budget, "a wire");
    }

    bool AddRoute(int16_t sheet, int32_t net, const Route& route, bool label, int32_t& budget) {
        for (size_t i = 1; i < route.size(); ++i) {
            if (!AddWire(sheet, net, route[i - 1], route[i], label && i == 1, budget)) {
                return false;
            }
        }
        return true;
    }

    // From a to b: the two L-shapes, then by a lane beside either end, across or along.
    bool FindRoute(int16_t sheet, int32_t net, const AppPoint& a, const AppPoint& b, Route& out) const {
        std::vector<Route> tries = {{a, AppPoint(b.x, a.y), b}, {a, AppPoint(a.x, b.y), b}};
        for (int32_t step : {50, -50, 150, -150, 250, -250}) {
            const int32_t d = step * kMil;
            for (const AppPoint& from : {a, b}) {
                const int32_t x = from.x + d;
                const int32_t y = from.y + d;
                tries.push_back({a, AppPoint(x, a.y), AppPoint(x, b.y), b});
                tries.push_back({a, AppPoint(a.x, y), AppPoint(b.x, y), b});
            }
        }
        for (const Route& route : tries) {
            if (Fits(sheet, net, route)) {
                out = route;
                return true;
            }
        }
        return false;
    }

    // Each net's pins on the sheet joined into one tree, each pin to one joined before it; a net
    // with one pin here gets an open stub now and then.
    bool ChainNets(int16_t sheet, int32_t budget) {
        int32_t chained = 0;
        for (const auto& [net, points] : ends_[sheet]) {
            if (budget <= 0) {
                break;
            }
            if (points.size() == 1) {
                if (Uniform(0, 2) == 0) {
                    const Route stub = {points[0], AppPoint(points[0].x, points[0].y - kStub)};
                    if (Fits(sheet, net, stub) && !AddRoute(sheet, net, stub, false, budget)) {
                        return false;
                    }
                }
                continue;
            }
            const bool label = chained++ % 5 == 0;
            bool labelled = false;
            Pieces& pieces = pieces_[sheet][net];
            for (size_t i = 1; i < points.size() && budget > 1; ++i) {
                Route route;
                // The pin before, then the first.
                size_t to = i - 1;
                if (!FindRoute(sheet, net, points[to], points[i], route)) {
                    to = 0;
                    if (i == 1 || !FindRoute(sheet, net, points[to], points[i], route)) {
                        continue;
                    }
                }
                if (!AddRoute(sheet, net, route, label && !labelled, budget)) {
                    return false;
                }
                pieces.Join(static_cast<int32_t>(to), static_cast<int32_t>(i));
                labelled = true;
            }
        }
        return true;
    }

    void LayOutBus(int16_t sheet) {
        const auto found = ends_.find(sheet);
        if (found == ends_.end()) {
            return;
        }
        int32_t top = kBusBottom + 1000 * kMil;
        for (const auto& [net, points] : found->second) {
            for (const AppPoint& p : points) {
                top = std::max(top, p.y);
            }
        }
        const int16_t busNet = static_cast<int16_t>(1 + (sheet - 1) % kBusNets);
        buses_[sheet] = {top, busNet};
        routes_[sheet].AddSegment(AppPoint(kBusX, kBusBottom), AppPoint(kBusX, top), -busNet);
    }

    // Whether the bus may be cut at y: every piece stays longer than the bus is wide. A piece
    // within half a width of its neighbour lies inside that neighbour's outline, and the bus's
    // repair on reading takes it for covered and removes it.
    static bool CutLeavesWholePieces(const std::set<int32_t>& cuts, int32_t y, int32_t top) {
        if (y - kBusBottom <= Wire::kBusWidth || top - y <= Wire::kBusWidth) {
            return false;
        }
        const auto above = cuts.lower_bound(y);
        if (above != cuts.end() && *above - y <= Wire::kBusWidth) {
            return false;
        }
        return above == cuts.begin() || y - *std::prev(above) > Wire::kBusWidth;
    }

    // A bus left of the cells, labelled, with entries whose wires run to pins beside it; the
    // bus is cut where the entries meet it, each piece with the bus's label, as filing the
    // entries cuts it.
    bool AddBus(int16_t sheet, int32_t budget) {
        const auto found = ends_.find(sheet);
        const auto run = buses_.find(sheet);
        if (found == ends_.end() || run == buses_.end() || budget <= 0) {
            return true;
        }
        const int32_t top = run->second.top;
        const int16_t busNet = run->second.busNet;
        std::unique_ptr<Wire> bus(Wire::WireFromPoints(ObjKind::kBus, AppPoint(kBusX, kBusBottom),
                                                       AppPoint(kBusX, top), 0, 0));
        bus->SetNetIndex(busNet);
        bus->SetLayer(sheet);
        bus->CreateNetNameLabel(nullptr, 0);
        --budget;
        // An entry and its wire make two objects.
        int32_t entries = budget / 2;
        int32_t pins = 0;
        for (const auto& [net, points] : found->second) {
            pins += static_cast<int32_t>(points.size());
        }
        const int32_t every = std::max(1, pins / std::max(entries, 1));
        int32_t k = 0;
        static const int32_t kLegs[] = {ChicFoot::kBothLegs, ChicFoot::kFirstLeg,
                                        ChicFoot::kSecondLeg};
        std::set<int32_t> cuts;
        for (const auto& [net, points] : found->second) {
            for (const AppPoint& p : points) {
                if (budget < 2 || entries <= 0) {
                    break;
                }
                if (k++ % every != 0 || !CutLeavesWholePieces(cuts, p.y, top) ||
                    p.x <= kBusX + ChicFoot::kLegLength) {
                    continue;
                }
                const int32_t legs = kLegs[entries % 3];
                auto entry = std::make_unique<ChicFoot>(AppPoint(kBusX, p.y), 2700, legs,
                                                        ChicFoot::kDefaultWidth);
                entry->SetNetIndex(net);
                entry->SetBusNet(busNet);
                entry->SetLayer(sheet);
                AppPoint wirePoint;
                entry->GetWirePoint(wirePoint);
                if (!routes_[sheet].IsFree(wirePoint) || !Fits(sheet, net, {wirePoint, p})) {
                    continue;
                }
                routes_[sheet].AddPoint(wirePoint, net);
                cuts.insert(p.y);
                if (!Place(entry.release(), budget, "a bus entry") ||
                    !AddWire(sheet, net, wirePoint, p, false, budget, legs)) {
                    return false;
                }
                --entries;
            }
        }
        int32_t from = kBusBottom;
        cuts.insert(top);
        for (const int32_t to : cuts) {
            Wire* piece = static_cast<Wire*>(bus->Clone());
            piece->SetPoints(AppPoint(kBusX, from), AppPoint(kBusX, to), 0);
            piece->UpdateBounds();
            if (!Place(piece, budget, "a bus")) {
                return false;
            }
            from = to;
        }
        return true;
    }

    // The nets on more than one sheet first, then the others, by id: a port on each of their
    // sheets, below (or above) one of the net's pins there, and the wire to it; the styles come
    // round in turn.
    bool AddPorts(int32_t budget) {
        std::map<int32_t, std::vector<int16_t>> sheetsOf;
        for (const auto& [sheet, nets] : ends_) {
            for (const auto& [net, points] : nets) {
                sheetsOf[net].push_back(sheet);
            }
        }
        std::vector<std::pair<int32_t, const std::vector<int16_t>*>> order;
        for (bool crossing : {true, false}) {
            for (const auto& [net, sheets] : sheetsOf) {
                if ((sheets.size() > 1) == crossing) {
                    order.emplace_back(net, &sheets);
                }
            }
        }
        for (const auto& [net, sheets] : order) {
            for (int16_t sheet : *sheets) {
                if (budget < 2) {
                    return true;
                }
                const std::vector<AppPoint>& pins = ends_[sheet][net];
                for (size_t i = 0; i < pins.size(); ++i) {
                    bool placed = false;
                    if (!AddPort(sheet, net, pins[i], budget, placed)) {
                        return false;
                    }
                    if (placed) {
                        pieces_[sheet][net].MarkCarrier(static_cast<int32_t>(i));
                        break;
                    }
                }
            }
        }
        return true;
    }

    bool AddPort(int16_t sheet, int32_t net, const AppPoint& pin, int32_t& budget, bool& placed) {
        const bool below = pin.y - kPortDrop > kBusBottom;
        const AppPoint at(pin.x, below ? pin.y - kPortDrop : pin.y + kPortDrop);
        const int32_t style = 1 + portCount_ % SchPort::kStyleCount;
        const int32_t length = portCount_ % 5 == 4 ? SchPort::kShortPins : SchPort::kLongPins;
        const bool mirrored = portCount_ % 3 == 2;
        auto port = std::make_unique<SchPort>(net, style, -1, length);
        port->SetLayer(sheet);
        if (!port->UpdateNameText("", -1)) {
            return Refused("a port");
        }
        // The body away from the pin it joins.
        const bool vertical = SchPort::IsVertical(style);
        const int32_t turn = below ? (vertical ? 1800 : 2700) : (vertical ? 0 : 900);
        port->Translate(at, 0);
        if (turn != 0) {
            port->Rotate(turn, nullptr, 0);
        }
        if (mirrored) {
            port->Flip(nullptr, 0);
        }
        port->SetNetAll(net);
        const AppPoint first = PortFirstPoint(*port);
        AppPoint second;
        const bool twoPins = PortSecondPoint(*port, second);
        SheetRoutes& routes = routes_[sheet];
        Route route;
        if (!routes.IsFree(first) || (twoPins && !routes.IsFree(second)) ||
            !FindRoute(sheet, net, pin, first, route)) {
            return true;
        }
        ++portCount_;
        routes.AddPoint(first, net);
        if (twoPins) {
            routes.AddPoint(second, net);
        }
        placed = true;
        return Place(port.release(), budget, "a port") && AddRoute(sheet, net, route, false, budget);
    }

    // Every group of pins of a net held in more than one group gets a port at one of its pins
    // unless it holds a carrier already: the net's name then joins the groups, as it would on
    // a drawn sheet.
    bool AddCarrierPorts() {
        std::map<int32_t, int32_t> groupsOf;
        for (auto& [sheet, nets] : pieces_) {
            for (auto& [net, pieces] : nets) {
                for (int32_t i = 0; i < pieces.Count(); ++i) {
                    groupsOf[net] += pieces.Root(i) == i;
                }
            }
        }
        int32_t budget = 0;
        for (auto& [sheet, nets] : pieces_) {
            for (auto& [net, pieces] : nets) {
                if (groupsOf[net] < 2) {
                    continue;
                }
                for (int32_t i = 0; i < pieces.Count(); ++i) {
                    if (pieces.Root(i) != i || pieces.HasCarrier(i)) {
                        continue;
                    }
                    if (!AddPortAtPin(sheet, net, ends_[sheet][net][i], budget)) {
                        return false;
                    }
                    pieces.MarkCarrier(i);
                }
            }
        }
        return true;
    }

    // A single-pin port whose point is the pin's end, its body pointing away to the right.
    bool AddPortAtPin(int16_t sheet, int32_t net, const AppPoint& pin, int32_t& budget) {
        auto port = std::make_unique<SchPort>(net, kCarrierPortStyle, -1, SchPort::kLongPins);
        port->SetLayer(sheet);
        if (!port->UpdateNameText("", -1)) {
            return Refused("a port");
        }
        port->Translate(pin, 0);
        const AppPoint first = PortFirstPoint(*port);
        port->Translate(AppPoint(pin.x - first.x, pin.y - first.y), 0);
        port->SetNetAll(net);
        return Place(port.release(), budget, "a port");
    }

    // A dot wherever a pin meets two wires, or three pins and wires meet with a pin among
    // them, or three wires meet, as the net's validation puts them.
    bool AddJunctions(int16_t sheet) {
        const SheetRoutes& routes = routes_[sheet];
        const auto& pinsAt = pinEnds_[sheet];
        std::set<std::tuple<int32_t, int32_t, int32_t>> ends;
        for (const auto& [point, count] : pinsAt) {
            ends.insert(point);
        }
        if (Locator* index = model_.SheetIndex(sheet)) {
            index->GetTree().ForEachObject([&](DrawObj* obj) {
                if (obj->GetKind() == ObjKind::kWire) {
                    const auto* w = static_cast<const Wire*>(obj);
                    for (const AppPoint& p : {w->StartPoint(), w->EndPoint()}) {
                        ends.insert({p.x, p.y, w->GetNetIndex()});
                    }
                }
            });
        }
        int32_t budget = 0;
        for (const auto& [x, y, net] : ends) {
            const AppPoint p(x, y);
            const int32_t wires = routes.WireEndsAt(p, net);
            const auto found = pinsAt.find({x, y, net});
            const int32_t pins = found != pinsAt.end() ? found->second : 0;
            if (pins > 0 ? wires >= 2 || wires + pins > 2 : wires >= 3) {
                auto* dot = new Junction(p);
                dot->SetNetIndex(net);
                dot->SetLayer(sheet);
                if (!Place(dot, budget, "a junction")) {
                    return false;
                }
            }
        }
        return true;
    }

    SchematicModel& model_;
    int32_t budget_;
    std::mt19937& rng_;
    std::string* error_;
    int32_t portCount_ = 0;
    std::map<int16_t, std::map<int32_t, Pieces>> pieces_;
    // Sheet, net: the ends of the net's pins on the sheet, in the order of the symbol table.
    std::map<int16_t, std::map<int32_t, std::vector<AppPoint>>> ends_;
    // Sheet, (x, y, net): the pins of the net ending there.
    std::map<int16_t, std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t>> pinEnds_;
    std::map<int16_t, SheetRoutes> routes_;
    std::map<int16_t, BusRun> buses_;
};

// The table filed on the sheet with its lower left at the point; skipped where it leaves the
// workspace. The point moves above the table.
bool PlaceCopy(SchematicModel& model, const DrawTable& table, int16_t sheet, AppPoint& at) {
    std::unique_ptr<DrawObj> copy(table.Clone());
    if (copy == nullptr) {
        return false;
    }
    copy->SetLayer(sheet);
    copy->UpdateBounds();
    const AppRect box = copy->GetBounds();
    const int64_t edge = SchematicModel::kWorkspace - 100 * kMil;
    if (int64_t{at.x} + box.right - box.left > edge || int64_t{at.y} + box.top - box.bottom > edge) {
        return true;
    }
    copy->Translate(AppPoint(at.x - box.left, at.y - box.bottom), 0);
    at.y += box.top - box.bottom + 500 * kMil;
    if (model.Place(copy.get())) {
        copy.release();
    }
    return true;
}

}  // namespace

bool AddWiring(SchematicModel& model, int32_t budget, int16_t sheets, std::mt19937& rng,
               std::string* error) {
    Wiring wiring(model, budget, rng, error);
    return wiring.Run(sheets);
}

bool AddTables(SchematicModel& model, int16_t sheets, std::string* error) {
    // The gates with their hidden power pins, and every prefix's designators; the nets that
    // cross sheets, filled once a schematic design holds the nets.
    PowerTbl power(0, 0, "U");
    SpareGateTbl spare;
    NetIndexTbl netIndex;
    if (!power.Fill() || !spare.Fill() || !netIndex.Fill()) {
        *error = "a table did not fill";
        return false;
    }
    for (int16_t s = 1; s <= sheets; ++s) {
        // Right of what the sheet holds, the spare-gate table above the power table.
        Locator* index = model.SheetIndex(s);
        if (index == nullptr) {
            continue;
        }
        index->RecomputeExtent();
        const AppRect extent = index->GetExtent();
        AppPoint at(extent.IsZero() ? kBusBottom : extent.right + 500 * kMil, kBusBottom);
        if (!PlaceCopy(model, power, s, at) || !PlaceCopy(model, spare, s, at) ||
            (s == 1 && !PlaceCopy(model, netIndex, s, at))) {
            *error = "a table could not be copied";
            return false;
        }
    }
    return true;
}

}  // namespace schgen
