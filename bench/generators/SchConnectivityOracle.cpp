// The geometric net oracle: a union of members over their exact connection points, then the
// groups joined by carrier name.
#include "bench/generators/SchConnectivityOracle.h"

#include <algorithm>
#include <numeric>
#include <tuple>

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchObjectHooks.h"
#include "cmn/nets/Net.h"

namespace schgen {
namespace {

// Computes nets from bare connection points and puts them in the same NetShape form as the nets
// read from the netlist manager, so that the two can be compared. The Add methods record members
// and give each distinct point on a sheet a number; Nets then runs a union over points and
// members, collects the groups and merges those with the same carrier name. ManagerNets fills the
// shapes from the manager's side. Both answers come back sorted, and DescribeNets and
// NetShapesDigest sort again, so the order in which nets were found does not show.
class Union {
public:
    explicit Union(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0); }
    size_t Find(size_t i) {
        while (parent_[i] != i) {
            // Each visited element is pointed at its grandparent, which shortens the chain for
            // later lookups without changing any root.
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void Join(size_t a, size_t b) { parent_[Find(a)] = Find(b); }

private:
    std::vector<size_t> parent_;
};

// Each byte is mixed in by exclusive or and then a multiplication that wraps modulo 2^64. Reading
// the text as unsigned char keeps bytes above 127 from being sign-extended, so the result does not
// depend on the platform's char.
uint64_t Fnv(uint64_t h, const std::string& text) {
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

}  // namespace

std::string DescribeNets(const std::vector<NetShape>& nets) {
    // Sorting a copy leaves the caller's vector alone, which matters where its positions are used
    // as net indexes.
    std::vector<NetShape> sorted = nets;
    std::sort(sorted.begin(), sorted.end());
    std::string out;
    for (const NetShape& net : sorted) {
        out += net.name.empty() ? "(default)" : net.name;
        out += ":";
        for (const std::string& node : net.nodes) {
            out += " " + node;
        }
        out += " | sheets";
        for (int16_t s : net.sheets) {
            out += " " + std::to_string(s);
        }
        out += "\n";
    }
    return out;
}

uint64_t NetShapesDigest(const std::vector<NetShape>& nets) {
    return Fnv(1469598103934665603ull, DescribeNets(nets));
}

bool IsDefaultNetName(const std::string& name) {
    // The digits may be absent: NET and NET12 both count as default names, NET1A and NET_1 do not.
    return name.size() >= 3 && name.compare(0, 3, "NET") == 0 &&
           std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<NetShape> ManagerNets(SchNetlistHooks& hooks, bool keepDefaultNames) {
    std::vector<Net*> all;
    hooks.ListNets(all);
    std::vector<NetShape> nets;
    for (Net* net : all) {
        if (net == nullptr || net->IsEmpty()) {
            continue;
        }
        NetShape shape;
        const std::string name = net->GetNameString();
        // A default name is blanked to match the oracle, which leaves groups without a carrier
        // unnamed; otherwise equal nets would differ by name alone.
        shape.name = IsDefaultNetName(name) && !keepDefaultNames ? std::string() : name;
        MorvelIterNetNode nodes(net->GetHead());
        void* item = nullptr;
        for (bool more = nodes.First(&item); more; more = nodes.Next(&item)) {
            auto* node = static_cast<DrawObj*>(item);
            if (node->GetKind() == ObjKind::kPin) {
                const auto* pin = static_cast<const Pin*>(node);
                const CmpInst* component = pin->GetComponent();
                // This builds the node text that pins given to AddPin must match, such as U1-7; a
                // pin without a component gets a question mark for its first part.
                shape.nodes.insert((component != nullptr ? component->GetNameString() : "?") +
                                   "-" + pin->GetDesignatorString());
                shape.sheets.insert(node->GetLayer());
            } else if (const auto* temp = dynamic_cast<const TempNode*>(node);
                       temp != nullptr && temp->ComponentName() != nullptr &&
                       temp->PinName() != nullptr) {
                // A TempNode contributes its node name here but no sheet.
                shape.nodes.insert(*temp->ComponentName() + "-" + *temp->PinName());
            }
        }
        // The second pass adds the sheets of the net's other objects, so a net's sheet set covers
        // more than the sheets its pins lie on.
        MorvelIterNetObject objects(net->GetHead());
        for (bool more = objects.First(&item); more; more = objects.Next(&item)) {
            shape.sheets.insert(static_cast<DrawObj*>(item)->GetLayer());
        }
        nets.push_back(std::move(shape));
    }
    std::sort(nets.begin(), nets.end());
    return nets;
}

int32_t SchConnectivityOracle::PointId(int16_t sheet, const AppPoint& p) {
    // The current map size is the next free number, and emplace leaves an existing entry as it is,
    // so ids run from 0 without gaps and a repeated point gets its first id back. The sheet is
    // part of the key, so equal coordinates on two sheets remain two points.
    const auto [it, made] = points_.emplace(std::make_tuple(sheet, p.x, p.y),
                                            static_cast<int32_t>(points_.size()));
    return it->second;
}

int32_t SchConnectivityOracle::AddMember(Member m, const std::vector<AppPoint>& points) {
    std::vector<int32_t> ids;
    for (const AppPoint& p : points) {
        // The ids are taken before m is moved away below. Both vectors grow together, so one index
        // serves a member and its points.
        ids.push_back(PointId(m.sheet, p));
    }
    members_.push_back(std::move(m));
    memberPoints_.push_back(std::move(ids));
    return static_cast<int32_t>(members_.size()) - 1;
}

void SchConnectivityOracle::AddPin(int16_t sheet, const AppPoint& end, const std::string& node,
                                   const std::string& carrier) {
    AddMember({sheet, node, carrier}, {end});
}

void SchConnectivityOracle::AddWire(int16_t sheet, const AppPoint& a, const AppPoint& b) {
    AddMember({sheet, {}, {}}, {a, b});
}

void SchConnectivityOracle::AddPort(int16_t sheet, const std::vector<AppPoint>& points,
                                    const std::string& name) {
    // Being a single member is what ties a port's two points together, and its name is kept as the
    // carrier that later joins groups.
    AddMember({sheet, {}, name}, points);
}

void SchConnectivityOracle::AddEntry(int16_t sheet, const AppPoint& wirePoint) {
    // With neither node nor carrier, the member adds only its sheet to a net.
    AddMember({sheet, {}, {}}, {wirePoint});
}

std::vector<NetShape> SchConnectivityOracle::Nets(std::vector<std::string>* conflicts,
                                                  std::vector<int32_t>* memberNets) const {
    // Points first, then members; a member joins each of its points.
    const size_t pointCount = points_.size();
    // Points take elements 0 to pointCount - 1 and member m takes pointCount + m. A pin at A, a
    // wire from A to B and a pin at B give points 0 and 1 and members 2, 3 and 4, all ending in
    // one set.
    Union sets(pointCount + members_.size());
    std::vector<int32_t> membersAtPoint(pointCount, 0);
    for (size_t m = 0; m < members_.size(); ++m) {
        for (int32_t p : memberPoints_[m]) {
            sets.Join(pointCount + m, static_cast<size_t>(p));
            ++membersAtPoint[static_cast<size_t>(p)];
        }
    }
    // Local groups, then across sheets by carrier name.
    std::map<size_t, std::vector<size_t>> groups;
    for (size_t m = 0; m < members_.size(); ++m) {
        // A member's points share its sheet, so a group made here never spans two sheets.
        groups[sets.Find(pointCount + m)].push_back(m);
    }
    // Each net first by a key (the group's root, or its carrier name), members noted by key.
    std::map<std::string, NetShape> named;
    std::map<size_t, NetShape> unnamed;
    std::vector<std::pair<bool, std::string>> keyOf(members_.size(), {false, std::string()});
    for (const auto& [root, members] : groups) {
        // A lone pin that touches nothing joins no net.
        if (members.size() == 1 && !members_[members[0]].node.empty() &&
            members_[members[0]].carrier.empty() &&
            membersAtPoint[static_cast<size_t>(memberPoints_[members[0]][0])] == 1) {
            // Its keyOf entry keeps the empty key, which later becomes -1 in memberNets. A lone
            // power pin has a carrier and is kept as a net.
            continue;
        }
        NetShape shape;
        for (size_t m : members) {
            const Member& member = members_[m];
            if (!member.node.empty()) {
                shape.nodes.insert(member.node);
            }
            shape.sheets.insert(member.sheet);
            if (!member.carrier.empty()) {
                if (!shape.name.empty() && shape.name != member.carrier && conflicts != nullptr) {
                    conflicts->push_back(shape.name + " and " + member.carrier);
                }
                // The smallest carrier name wins, whatever order the members came in: VCC and GND
                // in one group give GND.
                if (shape.name.empty() || member.carrier < shape.name) {
                    shape.name = member.carrier;
                }
            }
        }
        const std::string key = shape.name.empty() ? std::to_string(root) : shape.name;
        for (size_t m : members) {
            // The flag keeps a carrier that happens to be called 12 apart from an unnamed group
            // whose root is 12.
            keyOf[m] = {!shape.name.empty(), key};
        }
        if (shape.name.empty()) {
            unnamed[root] = std::move(shape);
            continue;
        }
        // Groups that chose the same name merge here, whether they lie on different sheets or on
        // one.
        NetShape& net = named[shape.name];
        net.name = shape.name;
        net.nodes.insert(shape.nodes.begin(), shape.nodes.end());
        net.sheets.insert(shape.sheets.begin(), shape.sheets.end());
    }
    std::vector<std::pair<NetShape, std::pair<bool, std::string>>> keyed;
    for (auto& [name, net] : named) {
        keyed.push_back({std::move(net), {true, name}});
    }
    for (auto& [root, net] : unnamed) {
        keyed.push_back({std::move(net), {false, std::to_string(root)}});
    }
    // Unnamed nets can have equal shapes, for instance two separate wires on one sheet; the stable
    // sort leaves those in root order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::map<std::pair<bool, std::string>, int32_t> indexOf;
    std::vector<NetShape> nets;
    for (auto& [net, key] : keyed) {
        // Indexes are handed out only after sorting, so they match positions in the returned
        // vector.
        indexOf[key] = static_cast<int32_t>(nets.size());
        nets.push_back(std::move(net));
    }
    if (memberNets != nullptr) {
        memberNets->assign(members_.size(), -1);
        for (size_t m = 0; m < members_.size(); ++m) {
            if (auto it = indexOf.find(keyOf[m]); !keyOf[m].second.empty() && it != indexOf.end()) {
                (*memberNets)[m] = it->second;
            }
        }
    }
    return nets;
}

}  // namespace schgen
