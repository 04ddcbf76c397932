// The test point report (kind 15): free test points and those of components, on the layers
// of layer type 2.
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/TestPoint.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "gen/Assert.h"

namespace {

// -1 for the mixed state, 1 fixed, 0 not fixed.
int32_t FixedState(const DrawObj& object) {
    // Just the low two bits count: 2 gives -1, while 1 and 3 both give 1.
    const uint8_t bits = object.GetFixed() & 3;
    return bits == 2 ? -1 : bits != 0 ? 1 : 0;
}

}  // namespace

// Builds one row in two passes: the standard columns from the point itself, then the user's
// columns from design or net attributes. The result is true whatever AcceptRow decides, so it
// tells the caller nothing about acceptance.
bool PcbCustomReportsDlg::AddTestPointRow(const TestPoint& point, ReportDefinition& definition,
                                          const QueryExpression* filter, ReportRows& rows,
                                          int32_t fixedState) {
    const std::vector<std::string> columns = UserColumns(definition, 0);
    auto row = std::make_unique<PropertyList>();
    const AppPoint at = ToReportOrigin(point.GetPoint());
    row->Add(std::make_unique<Property>(18023, AString(),
                                        std::make_unique<PropertyValueAppUnit>(at.x)));
    row->Add(std::make_unique<Property>(18024, AString(),
                                        std::make_unique<PropertyValueAppUnit>(at.y)));
    const std::string netName = point.GetNetName();
    row->Add(std::make_unique<Property>(18035, AString(),
                                        std::make_unique<PropertyValueString>(AString(netName))));
    const Design* design = GetDesign();
    // The net stays null when the point has no net name or there is no design or net manager; the
    // user's columns then get no net attributes and are left out of the row.
    Net* net = !netName.empty() && design != nullptr && design->netMgr != nullptr
                   ? design->netMgr->FindNet(netName.c_str())
                   : nullptr;
    const std::string side = AString::LoadResString(point.side > 0 ? 2707 : 2706);
    row->Add(std::make_unique<Property>(18031, AString(),
                                        std::make_unique<PropertyValueString>(AString(side))));
    // A nonzero state from the enclosing pattern wins over the point's own, so a point with clear
    // bits inside a fixed pattern is reported as fixed. Zero asks the point itself. The mixed
    // state -1 also comes out as true below.
    const int32_t fixed = fixedState != 0 ? fixedState : FixedState(point);
    row->Add(std::make_unique<Property>(18026, AString(),
                                        std::make_unique<PropertyValueBool>(fixed != 0)));
    std::vector<std::string> designColumns;
    for (const std::string& title : columns) {
        // A title the row can already answer is passed over, so that the user's list does not add
        // the same column twice.
        if (row->FindByName(AString(title)) != nullptr) {
            continue;
        }
        if (HasDesignPrefix(title)) {
            designColumns.push_back(title);
        } else if (net != nullptr) {
            if (const Attr* attr = net->GetAttrs().FindByName(title.c_str())) {
                row->Add(AttrProperty(title, *attr));
            }
        }
    }
    AddDesignAttrColumns(*row, designColumns);
    AcceptRow(rows, std::move(row), filter, definition, 0);
    return true;
}

// Without a layer manager the result is true although nothing is written; otherwise it is that of
// WriteTable. The filter is built before the walk, as it is applied to each row while the row is
// added.
bool PcbCustomReportsDlg::WriteTestPointReport(ReportDefinition& definition) {
    PcbDesign* board = Board();
    PcbLayerMgr* layers = board != nullptr ? board->GetPcbLayerMgr() : nullptr;
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    CollectSortFields(definition, 0);
    BeginReportWait();
    ReportRows rows;
    static const int32_t kinds[] = {ObjKind::kPattern, ObjKind::kTestPoint, 0};
    for (Layer* layer = layers->FirstLayer(); layer != nullptr; layer = layers->NextLayer()) {
        if (layers->GetLayerType(layer->GetNumber()) != 2 || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter iter(layer->GetLocator());
        for (DrawObj* object = iter.StartAll(kinds); object != nullptr; object = iter.Next()) {
            if (object->GetKind() == ObjKind::kPattern) {
                const auto* pattern = dynamic_cast<const Pattern*>(object);
                // Read once per pattern and handed to each test point in it.
                const int32_t state = FixedState(*object);
                for (const DrawObj* item : pattern != nullptr ? pattern->Items()
                                                              : std::vector<DrawObj*>()) {
                    if (item == nullptr) {
                        ZASSERT_FAILED();
                        continue;
                    }
                    if (const auto* point = dynamic_cast<const TestPoint*>(item)) {
                        AddTestPointRow(*point, definition, filter.get(), rows, state);
                    }
                }
            } else if (const auto* point = dynamic_cast<const TestPoint*>(object)) {
                // Zero leaves the decision to the point's own fixed bits, since this point was not
                // reached through a pattern.
                AddTestPointRow(*point, definition, filter.get(), rows, 0);
            }
        }
    }
    SortRows(rows);
    const bool ok = WriteTable(definition, rows, true, 0);
    EndReportWait();
    // The sort keys are member state of the dialog; cleared here, they do not carry over into the
    // next report.
    sortKeys.clear();
    return ok;
}
