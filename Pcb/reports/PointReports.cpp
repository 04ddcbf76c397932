// The glue point (kind 7) and pick point (kind 12) reports: one row per point, of a component
// or free on the board.
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/VPointObj.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "cmn/reports/TextProperty.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Both reports run through GeneratePointReport, where the pick flag selects the kind of point and
// adds the rotation column. It walks the objects of layer 0: a component is searched for points
// among its items, and a point lying directly on the layer becomes a row with stock texts in place
// of component data. The rows are gathered first, then sorted and written as one table.
constexpr size_t kValueSize = 80;

// A limit of 0 means no limit. Otherwise the text is cut at the end: 100 characters with a limit
// of 80 keep the first 80.
std::unique_ptr<Property> Text(int32_t id, std::string text, size_t limit = 0) {
    if (limit != 0 && text.size() > limit) {
        text.resize(limit);
    }
    return TextProperty(id, text);
}

// Line feeds stay, so "A\r\nB" becomes "A\nB".
std::string WithoutCarriageReturns(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != '\r') {
            out += c;
        }
    }
    return out;
}

}  // namespace

bool PcbCustomReportsDlg::GenerateGluePointReport(ReportDefinition& definition) {
    return GeneratePointReport(definition, false);
}

bool PcbCustomReportsDlg::GeneratePickPointReport(ReportDefinition& definition) {
    return GeneratePointReport(definition, true);
}

bool PcbCustomReportsDlg::GeneratePointReport(ReportDefinition& definition, bool pick) {
    const int32_t pointKind = pick ? ObjKind::kPickPoint : ObjKind::kGluePoint;
    const std::vector<std::string> columns = UserColumns(definition, 0);
    std::unique_ptr<QueryExpression> filter;
    BuildFilter(definition, 0, filter);
    CollectSortFields(definition, 0);
    BeginReportWait();
    const std::string top = AString::LoadResString(2706);
    const std::string bottom = AString::LoadResString(2707);
    const std::string valueName = AString::LoadResString(14528);

    ReportRows rows;
    PcbDesign* board = Board();
    Layer* layer = board != nullptr && board->GetPcbLayerMgr() != nullptr
                       ? board->GetPcbLayerMgr()->GetLayer(0)
                       : nullptr;
    // The layer must really be number 0 and have a locator to walk. If not, no rows are collected,
    // but the sorting, the table and the clean-up below still take place.
    if (layer == nullptr || layer->GetNumber() != 0 || layer->GetLocator() == nullptr) {
        ZASSERT_FAILED();
    } else {
        // Shared by component points and free points, so both get the same side and location
        // columns. The cast is unchecked: callers must have compared the object's kind with
        // pointKind first.
        const auto pointColumns = [&](PropertyList& row, const DrawObj& point) {
            row.Add(Text(18022, point.GetFlipped() != 0 ? bottom : top));
            const AppPoint at = ToReportOrigin(static_cast<const VPointObj&>(point).GetPoint());
            row.Add(std::make_unique<Property>(18023, AString(),
                                               std::make_unique<PropertyValueAppUnit>(at.x)));
            row.Add(std::make_unique<Property>(18024, AString(),
                                               std::make_unique<PropertyValueAppUnit>(at.y)));
        };
        LocIter iter(layer->GetLocator());
        for (DrawObj* object = iter.StartAll(); object != nullptr; object = iter.Next()) {
            if (object->GetKind() == ObjKind::kPattern) {
                const auto* pattern = dynamic_cast<const Pattern*>(object);
                // Leaving a component out of the variant leaves out its points too, since they are
                // reached through it.
                if (pattern == nullptr ||
                    !IsInVariant(definition, AString(pattern->GetNameString()))) {
                    continue;
                }
                const std::string name = pattern->GetNameString();
                const std::string patternName = pattern->GetPatternNameString();
                const Cmponent* library = pattern->GetComponent();
                const std::string type = library != nullptr ? library->GetNameString() : "";
                // A component that cannot be named gives no rows; the others still do.
                if (name.empty() || patternName.empty() || type.empty()) {
                    ZASSERT_FAILED();
                    continue;
                }
                // Carriage returns go before the cut to kValueSize, so they do not use up any of
                // the 80 characters. A component without a value attribute shows the stock text
                // instead.
                const std::string value =
                    WithoutCarriageReturns(pattern->GetValueAttr().value_or(valueName));
                for (const DrawObj* item : pattern->Items()) {
                    if (item == nullptr) {
                        ZASSERT_FAILED();
                        continue;
                    }
                    if (item->GetKind() != pointKind) {
                        continue;
                    }
                    auto row = std::make_unique<PropertyList>();
                    row->Add(Text(18021, name, 31));
                    row->Add(Text(18215, patternName, 32));
                    row->Add(Text(18017, type, 31));
                    row->Add(Text(18029, value, kValueSize));
                    pointColumns(*row, *item);
                    // The rotation is that of the component, not of the point, whereas side and
                    // location above are the point's own.
                    if (pick) {
                        row->Add(std::make_unique<Property>(
                            18025, AString(),
                            std::make_unique<PropertyValueInt>(pattern->GetRotation())));
                    }
                    AddComponentAttrColumns(*row, *pattern, columns);
                    AcceptRow(rows, std::move(row), filter.get(), definition, 0);
                }
            } else if (object->GetKind() == pointKind) {
                auto row = std::make_unique<PropertyList>();
                row->Add(Text(18021, AString::LoadResString(2712), 31));
                row->Add(Text(18215, AString::LoadResString(2080), 32));
                row->Add(Text(18017, AString::LoadResString(14527), 31));
                row->Add(Text(18029, WithoutCarriageReturns(valueName), kValueSize));
                pointColumns(*row, *object);
                if (pick) {
                    // With no component to take a rotation from, a free pick point reports 0.
                    row->Add(std::make_unique<Property>(18025, AString(),
                                                        std::make_unique<PropertyValueInt>(0)));
                    AddDesignAttrColumns(*row, columns);
                }
                AcceptRow(rows, std::move(row), filter.get(), definition, 0);
            }
        }
    }
    SortRows(rows);
    // The result is kept rather than returned at once, because the wait must be ended and sortKeys
    // emptied whether or not the table could be written.
    const bool ok = WriteTable(definition, rows, true, 0);
    filter.reset();
    EndReportWait();
    sortKeys.clear();
    return ok;
}
