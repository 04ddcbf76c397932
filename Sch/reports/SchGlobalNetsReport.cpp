// The global nets report (kind 6): every power net in name order with each sheet it reaches,
// a sheet named by its place in the sheet order and the zones of its sheet connectors.
#include <algorithm>
#include <array>
#include <bitset>
#include <vector>

#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNet.h"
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

// Power nets in name order, ignoring case first.
std::vector<SchNet*> SortedPowerNets(SchNetMgr& nets) {
    std::vector<std::pair<std::string, SchNet*>> named;
    for (SetObj* member = nets.First(); member != nullptr; member = nets.Next()) {
        auto* net = dynamic_cast<SchNet*>(member);
        if (net != nullptr && net->IsPowerNet()) {
            named.emplace_back(net->GetNameString(), net);
        }
    }
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        const int32_t order = StrCompareNoCase(a.first.c_str(), b.first.c_str());
        return order != 0 ? order < 0 : a.first < b.first;
    });
    std::vector<SchNet*> sorted;
    sorted.reserve(named.size());
    for (const auto& entry : named) {
        sorted.push_back(entry.second);
    }
    return sorted;
}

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
    const SchReportSymbols symbols(*nets);
    const SchComponentTypes types(*nets);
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
    for (SchNet* net : SortedPowerNets(*nets)) {
        sheets->Clear();
        const std::string name = net->GetNameString();
        ZASSERT(!name.empty());
        for (const SchPort* port : net->Ports()) {
            sheets->Add(port->GetLayer());
        }
        for (DrawObj* node = net->FirstNode(); node != nullptr; node = net->NextNode()) {
            if (auto* pin = dynamic_cast<Pin*>(node)) {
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
            } else if (auto* placeholder = dynamic_cast<TempNode*>(node)) {
                char component[Cmponent::kMaxName + 1] = {};
                placeholder->GetComponentName(component, sizeof component);
                const CmpInst* c = nets->FindComponentByName(component);
                if (c == nullptr) {
                    continue;
                }
                for (const Symbol* symbol : symbols.Of(*c)) {
                    sheets->Add(symbol->GetLayer());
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
