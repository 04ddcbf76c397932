// The attributes report (kind 2): the attributes of every component (or of a variant's
// components) and of every net.
#include "Pcb/objects/Pattern.h"
#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "cmn/reports/TextProperty.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"

namespace {

// Builds property rows for components and then for nets, and writes each set as a tree (format 3)
// or through the text writer. Components are section 0 and nets section 1; both take turns with
// one row list, one filter variable and the sort keys, so section 0 has to be written before
// section 1 is collected. A variant gets its rows from CollectVariantRows and stops after section
// 0. Cut limits the length of names and values before they enter a row and leaves shorter text as
// it is.
std::string Cut(std::string text, size_t length) {
    if (text.size() > length) {
        text.resize(length);
    }
    return text;
}

}  // namespace

bool PcbCustomReportsDlg::WriteAttributesReport(ReportDefinition& definition) {
    const Design* design = GetDesign();
    NetMgr* nets = design != nullptr ? design->netMgr : nullptr;
    // This exit comes before any wait, sort key or output has been started, so there is nothing to
    // undo.
    if (nets == nullptr) {
        ZASSERT_FAILED();
        return true;
    }
    const std::vector<std::string> componentColumns = UserColumns(definition, 0);
    const std::vector<std::string> netColumns = UserColumns(definition, 1);
    ReportRows rows;
    std::unique_ptr<QueryExpression> filter;
    const bool variant = !definition.variantName.empty();
    if (variant) {
        CollectVariantRows(definition, rows);
    } else {
        CollectSortFields(definition, 0);
        BuildFilter(definition, 0, filter);
        // The wait begun here is ended by the end lambda below, which skips that step for a
        // variant because this branch did not run. A return added after this point has to go
        // through end.
        BeginReportWait();
        for (DrawObj* object = nets->FirstComponent(); object != nullptr;
             object = nets->NextComponent()) {
            const auto* pattern = dynamic_cast<const Pattern*>(object);
            if (pattern == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            auto row = std::make_unique<PropertyList>();
            const std::string name = Cut(pattern->GetNameString(), 31);
            const Cmponent* library = pattern->GetComponent();
            const std::string type = library != nullptr ? Cut(library->GetNameString(), 31) : "";
            // A component without a name or type raises the assertion but still gets its row.
            if (name.empty() || type.empty()) {
                ZASSERT_FAILED();
            }
            row->Add(TextProperty(18021, name));
            row->Add(TextProperty(18017, type));
            // An absent value and an empty one are treated alike: the row gets no 18029 property.
            const std::string value = pattern->GetValueAttr().value_or(std::string());
            if (!value.empty()) {
                row->Add(TextProperty(18029, value));
            }
            for (const Attr* attr : pattern->Attrs()) {
                if (attr == nullptr || attr->IsSpecialTextAttr()) {
                    continue;
                }
                const std::string attrName = Cut(attr->GetName(), 260);
                if (attrName.empty()) {
                    ZASSERT_FAILED();
                    continue;
                }
                row->Add(AttrProperty(attrName, *attr));
            }
            AddDesignAttrColumns(*row, componentColumns);
            // The move gives the row away, so each property, design attributes included, must be
            // added before it.
            AcceptRow(rows, std::move(row), filter.get(), definition, 0);
        }
        SortRows(rows);
    }
    const auto end = [&](bool result) {
        if (!variant) {
            EndReportWait();
        }
        sortKeys.clear();
        return result;
    };
    if (format == 3) {
        if (!BeginTreeReport(definition) || !WriteTreeHeader(definition, 0) ||
            !WriteTreeRows(definition, rows, 0)) {
            return end(false);
        }
    } else {
        // Format 1 gets its titles even with columnTitlesOn at 0; the other text formats follow
        // the setting.
        if (format == 1 || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 0);
            writer.WriteText(AString::LoadResString(13517).c_str());
        }
        WriteRows(definition, rows, 0);
    }
    // Drops the component filter so that nets are tested against section 1's conditions alone.
    filter.reset();
    if (variant) {
        return end(true);
    }

    // Component sort keys must go before the net keys are collected, or nets would be sorted by
    // both.
    sortKeys.clear();
    CollectSortFields(definition, 1);
    BuildFilter(definition, 1, filter);
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        auto* net = static_cast<Net*>(member);
        auto row = std::make_unique<PropertyList>();
        row->Add(TextProperty(18035, net->GetNameString()));
        AttrMgr& attrs = net->GetAttrs();
        bool unnamed = false;
        for (Attr* attr = attrs.First(); attr != nullptr; attr = attrs.Next()) {
            const std::string attrName = Cut(attr->GetName(), 260);
            if (attrName.empty()) {
                // The break leaves just the attribute loop. The flag then ends the whole report,
                // so net rows already collected are not written either.
                unnamed = true;
                break;
            }
            // A net attribute's empty text is an empty value, not a missing one.
            row->Add(std::make_unique<Property>(
                18202, AString(attrName),
                std::make_unique<PropertyValueString>(AString(Cut(attr->GetValue(), 2064)))));
        }
        if (unnamed) {
            ZASSERT_FAILED();
            return end(true);
        }
        AddDesignAttrColumns(*row, netColumns);
        AcceptRow(rows, std::move(row), filter.get(), definition, 1);
    }
    SortRows(rows);
    if (format == 3) {
        if (!WriteTreeHeader(definition, 1) || !WriteTreeRows(definition, rows, 1)) {
            return end(false);
        }
    } else {
        if (format == 1) {
            writer.WriteText("\n");
        }
        if (format == 1 || definition.columnTitlesOn != 0) {
            WriteColumnHeader(definition, 1);
        }
        WriteRows(definition, rows, 1);
    }
    return end(true);
}
