// The generator's wiring: per sheet the pins of each net chained by L-shaped wires with
// T-junctions, open stubs and labels, a bus with entries feeding wires to pins, ports of every
// style on each sheet of the nets that cross sheets, and the two tables.
#include "bench/SchematicWiring.h"

#include <algorithm>
#include <map>
#include <memory>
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
#include "bench/SchematicModel.h"
#include "cmn/database/Locator.h"

namespace schgen {
namespace {

constexpr int32_t kMil = 2540;
// Where each sheet's bus runs, left of the symbols' cells.
constexpr int32_t kBusX = 1200 * kMil;
constexpr int32_t kBusBottom = 2400 * kMil;
constexpr int32_t kPortDrop = 400 * kMil;
constexpr int32_t kStub = 200 * kMil;
constexpr int16_t kBusNets = 4;

class Wiring {
public:
    Wiring(SchematicModel& model, int32_t budget, std::mt19937& rng, std::string* error)
        : model_(model), budget_(budget), rng_(rng), error_(error) {
        for (Symbol* symbol : model.SymbolTable()) {
            for (const Pin* pin : symbol->Pins()) {
                if (pin->GetNetIndex() > 0) {
                    ends_[symbol->GetLayer()][pin->GetNetIndex()].push_back(pin->GetEndPoint());
                }
            }
        }
    }

    bool Run(int16_t sheets) {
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
        return true;
    }

private:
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

    bool AddWire(int16_t sheet, int32_t net, const AppPoint& a, const AppPoint& b, bool label,
                 int32_t& budget) {
        if (a == b || budget <= 0) {
            return true;
        }
        Wire* wire = Wire::WireFromPoints(ObjKind::kWire, a, b, 0, 0);
        wire->SetNetIndex(net);
        wire->SetLayer(sheet);
        if (label) {
            wire->CreateNetNameLabel(nullptr, 0);
        }
        return Place(wire, budget, "a wire");
    }

    // From a to b by a horizontal then a vertical wire.
    bool AddRoute(int16_t sheet, int32_t net, const AppPoint& a, const AppPoint& b, bool label,
                  int32_t& budget) {
        const AppPoint corner(b.x, a.y);
        return AddWire(sheet, net, a, corner, label, budget) &&
               AddWire(sheet, net, corner, b, false, budget);
    }

    // Each net's pins on the sheet in a chain; a pin under the chain's first wire joins it with
    // a T and its junction; a net with one pin here gets an open stub now and then.
    bool ChainNets(int16_t sheet, int32_t budget) {
        int32_t chained = 0;
        for (const auto& [net, points] : ends_[sheet]) {
            if (budget <= 0) {
                break;
            }
            if (points.size() == 1) {
                if (Uniform(0, 2) == 0) {
                    const AppPoint open(points[0].x, points[0].y - kStub);
                    if (!AddWire(sheet, net, points[0], open, false, budget)) {
                        return false;
                    }
                }
                continue;
            }
            const bool label = chained++ % 5 == 0;
            const AppPoint first = points[0];
            // The chain's first wire, when it is horizontal.
            const int32_t left = std::min(first.x, points[1].x);
            const int32_t right = std::max(first.x, points[1].x);
            for (size_t i = 1; i < points.size() && budget > 0; ++i) {
                const AppPoint q = points[i];
                if (i >= 2 && q.x > left && q.x < right && q.y != first.y) {
                    const AppPoint tee(q.x, first.y);
                    if (!AddWire(sheet, net, q, tee, false, budget)) {
                        return false;
                    }
                    if (budget > 0) {
                        auto* dot = new Junction(tee);
                        dot->SetNetIndex(net);
                        dot->SetLayer(sheet);
                        if (!Place(dot, budget, "a junction")) {
                            return false;
                        }
                    }
                    continue;
                }
                if (!AddRoute(sheet, net, points[i - 1], q, label && i == 1, budget)) {
                    return false;
                }
            }
        }
        return true;
    }

    // A bus left of the cells, labelled, and entries on it whose wires run to pins beside it.
    bool AddBus(int16_t sheet, int32_t budget) {
        const auto found = ends_.find(sheet);
        if (found == ends_.end() || budget <= 0) {
            return true;
        }
        int32_t top = kBusBottom + 1000 * kMil;
        for (const auto& [net, points] : found->second) {
            for (const AppPoint& p : points) {
                top = std::max(top, p.y);
            }
        }
        const int16_t busNet = static_cast<int16_t>(1 + (sheet - 1) % kBusNets);
        Wire* bus = Wire::WireFromPoints(ObjKind::kBus, AppPoint(kBusX, kBusBottom),
                                         AppPoint(kBusX, top), 0, 0);
        bus->SetNetIndex(busNet);
        bus->SetLayer(sheet);
        bus->CreateNetNameLabel(nullptr, 0);
        if (!Place(bus, budget, "a bus")) {
            return false;
        }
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
        for (const auto& [net, points] : found->second) {
            for (const AppPoint& p : points) {
                if (budget < 2 || entries <= 0) {
                    return true;
                }
                if (k++ % every != 0 || p.y <= kBusBottom || p.y >= top ||
                    p.x <= kBusX + ChicFoot::kLegLength) {
                    continue;
                }
                auto* entry =
                    new ChicFoot(AppPoint(kBusX, p.y), 2700, kLegs[entries % 3], ChicFoot::kDefaultWidth);
                entry->SetNetIndex(net);
                entry->SetBusNet(busNet);
                entry->SetLayer(sheet);
                AppPoint wirePoint;
                entry->GetWirePoint(wirePoint);
                if (!Place(entry, budget, "a bus entry") ||
                    !AddWire(sheet, net, wirePoint, p, false, budget)) {
                    return false;
                }
                --entries;
            }
        }
        return true;
    }

    // The nets on more than one sheet first, then the others, by id: a port on each of their
    // sheets, below (or above) the net's first pin there, and the wire to it; the styles come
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
                const AppPoint pin = ends_[sheet][net].front();
                const bool below = pin.y - kPortDrop > kBusBottom;
                const AppPoint at(pin.x, below ? pin.y - kPortDrop : pin.y + kPortDrop);
                const int32_t style = 1 + portCount_ % SchPort::kStyleCount;
                const int32_t length = portCount_ % 5 == 4 ? SchPort::kShortPins : SchPort::kLongPins;
                const bool mirrored = portCount_ % 3 == 2;
                ++portCount_;
                auto* port = new SchPort(net, style, -1, length);
                port->SetLayer(sheet);
                if (!port->UpdateNameText("", -1)) {
                    delete port;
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
                if (!Place(port, budget, "a port") ||
                    !AddWire(sheet, net, pin, at, false, budget)) {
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
    // Sheet, net: the ends of the net's pins on the sheet, in the order of the symbol table.
    std::map<int16_t, std::map<int32_t, std::vector<AppPoint>>> ends_;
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
