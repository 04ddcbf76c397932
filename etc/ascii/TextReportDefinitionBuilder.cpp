// The report definitions of a text design file.
#include "etc/ascii/TextReportDefinitionBuilder.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"

namespace {

struct FieldRecord {
    int32_t type = 0;
    int32_t sortOrder = 0;
    int32_t sortType = 0;
    bool shown = false;
    AString name;
    std::vector<AString> conditions;
};

struct Pending {
    std::vector<AString> conditions;
    std::vector<FieldRecord> fields;
    std::vector<std::vector<FieldRecord>> sections;
    ReportDefinitionList definitions;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

// The text, freed; empty for none.
AString Take(std::string*& text) {
    const std::unique_ptr<std::string> owned(text);
    text = nullptr;
    return owned != nullptr ? AString(*owned) : AString();
}

uint8_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

}  // namespace

void AddTextReportCondition(std::string* text) {
    ThePending().conditions.push_back(Take(text));
}

void AddTextReportField(std::string* name, int32_t type, int32_t sortOrder, int32_t sortType,
                        int32_t shown, int32_t /*width*/) {
    Pending& pending = ThePending();
    FieldRecord record;
    record.type = type;
    record.sortOrder = sortOrder;
    record.sortType = sortType;
    record.shown = shown != 0;
    record.name = Take(name);
    record.conditions = std::move(pending.conditions);
    pending.conditions.clear();
    pending.fields.push_back(std::move(record));
}

void CloseTextReportFieldList() {
    Pending& pending = ThePending();
    pending.sections.push_back(std::move(pending.fields));
    pending.fields.clear();
}

void AddTextReportDefinition(TextReportDefinitionItems& items) {
    Pending& pending = ThePending();
    auto definition = std::make_unique<ReportDefinition>(Take(items.name));
    definition->SetFileName(Take(items.extension));
    definition->listed = Flag(items.shown);
    definition->kind = items.kind;
    definition->custom = Flag(items.userDefined);
    definition->SetPageLines(items.linesPerPage);
    definition->SetColumnWidth(items.columnWidth);
    definition->topTitleOn = Flag(items.useHeader);
    definition->topTitle = Take(items.header);
    definition->bottomTitleOn = Flag(items.useFooter);
    definition->bottomTitle = Take(items.footer);
    definition->designInfoOn = Flag(items.useDesignInfo);
    definition->datePageOn = Flag(items.showDate);
    definition->pagingOn = Flag(items.paginate);
    definition->originLinesOn = Flag(items.showCdfPreface);
    definition->columnTitlesOn = Flag(items.showColumnNames);
    definition->InitBuiltIn();
    if (items.dataFileName != nullptr) {
        definition->attributeFile1 = Take(items.dataFileName);
    }
    if (items.mapFileName != nullptr) {
        definition->attributeFile2 = Take(items.mapFileName);
    }
    if (items.variantName != nullptr) {
        definition->SetVariantName(Take(items.variantName));
    }
    // A third list has no section to go to; the grammar admits two.
    const size_t sections = std::min<size_t>(pending.sections.size(), ReportDefinition::kSectionCount);
    for (size_t s = 0; s < sections; ++s) {
        for (const FieldRecord& record : pending.sections[s]) {
            definition->AddField(record.type, static_cast<int32_t>(s), record.shown,
                                 record.sortType, record.sortOrder, record.name,
                                 &record.conditions);
        }
    }
    pending.sections.clear();
    pending.definitions.push_back(std::move(definition));
}

ReportDefinitionList TakeTextReportDefinitions() {
    ReportDefinitionList taken = std::move(ThePending().definitions);
    ThePending().definitions.clear();
    return taken;
}

void ClearTextReportDefinitions() {
    Pending& pending = ThePending();
    pending.conditions.clear();
    pending.fields.clear();
    pending.sections.clear();
    pending.definitions.clear();
}

void ApplyTextReportSettings(ReportMgr* reports, int32_t style, int32_t destination,
                             AppPoint* point) {
    const std::unique_ptr<AppPoint> owned(point);
    const ReportDefinitionList definitions = TakeTextReportDefinitions();
    if (reports == nullptr || owned == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    reports->format = style;
    reports->destination = destination;
    reports->origin = *owned;
    reports->FreeDefinitions();
    reports->SetDefinitions(definitions);
}
