// The global nets report (kind 6): every power net in name order with each sheet it reaches,
// a sheet named by its place in the sheet order and the zones of its sheet connectors.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNetNodeIndex.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchPort.h"
#include "Sch/reports/SchCustomReports.h"
#include "Sch/reports/SchReportSymbols.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/nets/Net.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "cmn/reports/TextProperty.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kSheetIds = 1000;

// The object as a T when it is exactly a T. Pins and placeholders have no subclasses, so this
// gives what a dynamic_cast gives; a failed dynamic_cast walks the class tree comparing type
// names, once or twice for every member of every power net.
template <class T>
T* AsExactly(DrawObj* object) {
    return typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* AsExactly(const DrawObj* object) {
    return typeid(*object) == typeid(T) ? static_cast<const T*>(object) : nullptr;
}

// The sheets one net reaches, by sheet identifier, with the zones of its sheet connectors.
class NetSheets {
public:
    // Only what the last net set is cleared: most nets reach a few sheets.
    void Clear() {
        for (const int32_t sheet : touched_) {
            sheets_.reset(static_cast<size_t>(sheet));
            connectors_[static_cast<size_t>(sheet)].clear();
        }
        touched_.clear();
    }
    // Identifier 0 is an internal failure; those past the table are not reported.
    bool Add(int32_t sheet) {
        if (sheet == 0) {
            ZASSERT_FAILED();
            return false;
        }
        if (sheet < 1 || sheet >= kSheetIds) {
            return false;
        }
        if (!sheets_.test(static_cast<size_t>(sheet))) {
            sheets_.set(static_cast<size_t>(sheet));
            touched_.push_back(sheet);
        }
        return true;
    }
    void AddConnectorText(int32_t sheet, const std::string& text) {
        if (sheet >= 1 && sheet < kSheetIds) {
            connectors_[static_cast<size_t>(sheet)] += text;
        }
    }
    bool Empty() const { return touched_.empty(); }
    // The sheets reached, in identifier order.
    const std::vector<int32_t>& Sorted() {
        std::sort(touched_.begin(), touched_.end());
        return touched_;
    }
    const std::string& ConnectorText(int32_t sheet) const {
        return connectors_[static_cast<size_t>(sheet)];
    }

private:
    std::bitset<kSheetIds> sheets_;
    std::vector<int32_t> touched_;
    std::array<std::string, kSheetIds> connectors_;
};

// The sheets of each component's placed parts, in the parts' order, read once per component:
// each power supply's placeholders name the same components again.
class ComponentSheets {
public:
    explicit ComponentSheets(SchNetMgr& nets) : symbols_(nets) {}

    const std::vector<int32_t>& Of(const CmpInst& component) {
        auto [at, added] = sheets_.try_emplace(&component);
        if (added) {
            for (const Symbol* symbol : symbols_.Of(component)) {
                at->second.push_back(symbol->GetLayer());
            }
        }
        return at->second;
    }

private:
    SchReportSymbols symbols_;
    std::unordered_map<const CmpInst*, std::vector<int32_t>> sheets_;
};

// Name order, ignoring case first, then by the names' bytes.
bool NameLess(const std::string& a, const std::string& b) {
    const int32_t order = StrCompareNoCase(a.c_str(), b.c_str());
    return order != 0 ? order < 0 : a < b;
}

// Power nets in name order, ignoring case first. The names stay where they were made and the
// sort moves only their places; nets that come in that order already are not sorted at all.
std::vector<SchNet*> SortedPowerNets(SchNetMgr& nets) {
    std::vector<const SchNet*> all;
    for (SetObj* member = nets.First(); member != nullptr; member = nets.Next()) {
        if (auto* net = dynamic_cast<SchNet*>(member)) {
            all.push_back(net);
        }
    }
    const std::vector<bool> power = SchNet::ArePowerNets(all);
    std::vector<std::string> names;
    std::vector<SchNet*> found;
    for (size_t position = 0; position < all.size(); ++position) {
        if (power[position]) {
            auto* net = const_cast<SchNet*>(all[position]);
            names.push_back(net->GetNameString());
            found.push_back(net);
        }
    }
    std::vector<uint32_t> order(found.size());
    for (uint32_t place = 0; place < order.size(); ++place) {
        order[place] = place;
    }
    const auto less = [&](uint32_t a, uint32_t b) { return NameLess(names[a], names[b]); };
    if (!std::is_sorted(order.begin(), order.end(), less)) {
        std::stable_sort(order.begin(), order.end(), less);
    }
    std::vector<SchNet*> sorted;
    sorted.reserve(order.size());
    for (const uint32_t place : order) {
        sorted.push_back(found[place]);
    }
    return sorted;
}

// The nodes of a few nets at a time, each in its net's order. The nets' node arrays are read
// first; a pin's node test waits on its symbol and a net's ports lie elsewhere again, so what
// the members further on lead to is fetched while one is tested, and the batch is small enough
// to be used while it is still in the cache.
class NetNodeBatch {
public:
    static constexpr size_t kNets = 32;

    // The nets from first, at most kNets of them.
    void Gather(const std::vector<SchNet*>& nets, size_t first) {
        first_ = first;
        count_ = std::min(kNets, nets.size() - first);
        for (size_t slot = 0; slot < count_; ++slot) {
            nodes_[slot].clear();
            for (const SchPort* port : nets[first + slot]->Ports()) {
                __builtin_prefetch(port);
            }
        }
        SchNetNodeIndex::Refresh(nets.data() + first, count_);
        for (size_t slot = 0; slot < count_; ++slot) {
            const SchNet& net = *nets[first + slot];
            if (net.GetNodeCount() > 0) {
                PickNodes(SchNetNodeIndex::NodeKindMembers(net), nodes_[slot]);
            }
        }
    }

    // The nodes of the net at that position of the list given to Gather.
    const std::vector<DrawObj*>& Of(size_t position) const { return nodes_[position - first_]; }

private:
    // How far ahead the members, then what they lead to, are fetched.
    static constexpr size_t kMembersAhead = 16;
    static constexpr size_t kTargetsAhead = 8;

    static void PickNodes(const std::vector<DrawObj*>& members, std::vector<DrawObj*>& nodes) {
        const size_t count = members.size();
        for (size_t at = 0; at < std::min(count, kMembersAhead); ++at) {
            __builtin_prefetch(members[at]);
        }
        for (size_t at = 0; at < count; ++at) {
            if (at + kMembersAhead < count) {
                __builtin_prefetch(members[at + kMembersAhead]);
            }
            if (at + kTargetsAhead < count) {
                FetchAhead(*members[at + kTargetsAhead]);
            }
            if (members[at]->IsNetNode()) {
                nodes.push_back(members[at]);
            }
        }
    }

    // A pin's node test reads its symbol; a placeholder is looked up by its component's name.
    static void FetchAhead(const DrawObj& member) {
        if (member.GetKind() == ObjKind::kPin) {
            __builtin_prefetch(static_cast<const Pin&>(member).GetOwner());
        } else if (member.GetKind() == ObjKind::kDrawObj) {
            if (const auto* placeholder = AsExactly<TempNode>(&member)) {
                __builtin_prefetch(placeholder->ComponentName());
            }
        }
    }

    size_t first_ = 0;
    size_t count_ = 0;
    std::array<std::vector<DrawObj*>, kNets> nodes_;
};

}  // namespace

bool SchCustomReports::GenerateGlobalNetsReport(ReportDefinition& definition) {
    SchNetMgr* nets = Nets();
    SheetMgr* sheetMgr = Sheets();
    if (nets == nullptr || sheetMgr == nullptr) {
        return true;
    }
    const std::vector<std::string> columns = UserColumns(definition, 0);
    CollectSortFields(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    const ReportWaitCursor wait;
    const SchComponentTypes types(*nets);
    ComponentSheets partSheets(*nets);
    // The sheet order's place of each identifier, asked once per report.
    std::array<int16_t, kSheetIds> slots;
    slots.fill(-2);
    const auto slotOf = [&](int32_t sheet) {
        int16_t& slot = slots[static_cast<size_t>(sheet)];
        if (slot == -2) {
            slot = sheetMgr->IndexOfSheetNumber(sheet);
        }
        return slot;
    };
    auto sheets = std::make_unique<NetSheets>();
    ReportRows rows;
    const std::vector<SchNet*> powerNets = SortedPowerNets(*nets);
    NetNodeBatch nodes;
    for (size_t position = 0; position < powerNets.size(); ++position) {
        if (position % NetNodeBatch::kNets == 0) {
            nodes.Gather(powerNets, position);
        }
        SchNet* net = powerNets[position];
        sheets->Clear();
        const std::string name = net->GetNameString();
        ZASSERT(!name.empty());
        for (const SchPort* port : net->Ports()) {
            sheets->Add(port->GetLayer());
        }
        for (DrawObj* node : nodes.Of(position)) {
            if (auto* pin = AsExactly<Pin>(node)) {
                const int32_t sheet = pin->GetLayer();
                if (!sheets->Add(sheet)) {
                    continue;
                }
                const Symbol* owner = pin->GetOwner();
                std::string zone;
                if (owner != nullptr && types.OfSymbol(*owner) == Symbol::kSheetConnector &&
                    sheetMgr->GetSheet(sheet) != nullptr &&
                    owner->GetLocationText(static_cast<int16_t>(sheet), zone) && !zone.empty()) {
                    sheets->AddConnectorText(sheet, zone);
                }
            } else if (auto* placeholder = AsExactly<TempNode>(node)) {
                char component[Cmponent::kMaxName + 1] = {};
                placeholder->GetComponentName(component, sizeof component);
                const CmpInst* c = nets->FindComponentByName(component);
                if (c == nullptr) {
                    continue;
                }
                for (const int32_t sheet : partSheets.Of(*c)) {
                    sheets->Add(sheet);
                }
            }
        }
        if (sheets->Empty()) {
            continue;
        }
        for (const int32_t sheet : sheets->Sorted()) {
            const int32_t slot = slotOf(sheet);
            if (slot < 1 || slot >= kSheetIds) {
                ZASSERT_FAILED();
                continue;
            }
            std::string text = std::to_string(slot);
            if (!sheets->ConnectorText(sheet).empty()) {
                text += "[ " + sheets->ConnectorText(sheet) + " ]";
            }
            auto row = std::make_unique<PropertyList>();
            row->Add(TextProperty(18035, name));
            row->Add(TextProperty(18037, text));
            AddUserAttrs(*row, columns, &net->GetAttrs());
            AcceptRow(rows, std::move(row), filter.get(), definition, 0);
        }
    }
    SortRows(rows);
    const bool ok = WriteTable(definition, rows, false, 0);
    rows.clear();
    sortKeys.clear();
    return ok;
}
