// The nets a schematic must end with, worked out from its geometry alone, independent of the
// netlist manager: objects join where a connection point of one equals a connection point of
// another on the same sheet (exact equality, no tolerance, no wire middles); a wire joins its
// two ends and a double port its two pins; across sheets, groups join through name carriers
// (ports and power pins) of one name. A group with a carrier is named after it; a group of
// other members takes a default name; a pin that touches nothing is in no net.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "cmn/geometry/AppPoint.h"


class SchNetlistHooks;

namespace schgen {

// One net as the oracle or the manager sees it: its name (empty for a default name), its
// nodes as "U1-7", the sheets its members lie on and the bus nets of its entries.
struct NetShape {
    std::string name;
    std::set<std::string> nodes;
    std::set<int16_t> sheets;
    bool operator<(const NetShape& o) const {
        return std::tie(name, nodes, sheets) < std::tie(o.name, o.nodes, o.sheets);
    }
    bool operator==(const NetShape& o) const {
        return name == o.name && nodes == o.nodes && sheets == o.sheets;
    }
};

// Nets in a canonical order, one line each ("NAME: R1-1 R2-2 | sheets 1 2"), for messages
// and digests.
std::string DescribeNets(const std::vector<NetShape>& nets);
uint64_t NetShapesDigest(const std::vector<NetShape>& nets);

// "NET" and digits only: a name the manager made, which the oracle does not predict.
bool IsDefaultNetName(const std::string& name);
// The nets the manager behind the hooks holds, in the oracle's terms (empty nets left out);
// with keepDefaultNames, every net under its own name.
std::vector<NetShape> ManagerNets(SchNetlistHooks& hooks, bool keepDefaultNames = false);

class SchConnectivityOracle {
public:
    // A pin: its connection end and node name; a power pin carries its name.
    void AddPin(int16_t sheet, const AppPoint& end, const std::string& node,
                const std::string& carrier = {});
    // A wire's two ends (zero-length wires are refused by the manager and not given here).
    void AddWire(int16_t sheet, const AppPoint& a, const AppPoint& b);
    // A port's one or two points and the name it shows.
    void AddPort(int16_t sheet, const std::vector<AppPoint>& points, const std::string& name);
    // A bus entry's wire-side point, or a junction's location.
    void AddEntry(int16_t sheet, const AppPoint& wirePoint);
    void AddJunction(int16_t sheet, const AppPoint& at) { AddEntry(sheet, at); }
    // Members in the order they were added (a pin, wire, port, entry or junction each).
    size_t MemberCount() const { return members_.size(); }

    // The nets, sorted; names that two carriers of one group disagree on are reported in
    // conflicts (a generator that makes them is wrong).
    // With memberNets, each member's net as an index into the answer (-1: none).
    std::vector<NetShape> Nets(std::vector<std::string>* conflicts = nullptr,
                               std::vector<int32_t>* memberNets = nullptr) const;

private:
    struct Member {
        int16_t sheet;
        std::string node;
        std::string carrier;
    };
    int32_t PointId(int16_t sheet, const AppPoint& p);
    int32_t AddMember(Member m, const std::vector<AppPoint>& points);

    std::map<std::tuple<int16_t, int32_t, int32_t>, int32_t> points_;
    std::vector<Member> members_;
    // Per member, its points; the union runs over points and members alike.
    std::vector<std::vector<int32_t>> memberPoints_;
};

}  // namespace schgen
