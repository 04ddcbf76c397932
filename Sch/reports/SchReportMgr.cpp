// The schematic report manager: built-in definitions and the schematic's attribute lists.
#include "Sch/reports/SchReportMgr.h"

#include <initializer_list>

#include "Sch/nets/SchNet.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Symbol.h"
#include "Sch/reports/SchCustomReports.h"
#include "Sch/reports/SchReportSymbols.h"
#include "cmn/database/Design.h"
#include "cmn/reports/DistinctAttrs.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// A fixed field of a built-in definition: its id and, for a sort key, its direction and
// position.
struct BuiltInField {
    int32_t id;
    // Zero in both sort members marks a field that is no sort key, so {18017} adds a plain field
    // while {18021, 1, 1} adds one that sorts first.
    int32_t sortDirection = 0;
    int32_t sortPosition = 0;
};

// The fields of first go into group 0 and those of second into group 1, the same numbers
// CreateDefaultDefinitions uses for component and net attributes. Fields are added in the order
// given.
std::unique_ptr<ReportDefinition> MakeBuiltIn(const SchReportMgr::BuiltIn& builtIn,
                                              std::initializer_list<BuiltInField> first,
                                              std::initializer_list<BuiltInField> second = {}) {
    auto definition = std::make_unique<ReportDefinition>(AString::LoadResString(builtIn.nameId));
    definition->kind = builtIn.kind;
    // Kind 2 alone is initialised here, before the assignments below, so the values set afterwards
    // stand.
    if (builtIn.kind == 2) {
        definition->InitBuiltIn();
    }
    definition->listed = 1;
    definition->fileName = AString::LoadResString(builtIn.fileId);
    if (builtIn.kind == 2) {
        definition->pageLines = 70;
        definition->columnWidth = 20;
    }
    for (const BuiltInField& field : first) {
        definition->AddField(field.id, 0, true, field.sortDirection, field.sortPosition, AString());
    }
    for (const BuiltInField& field : second) {
        definition->AddField(field.id, 1, true, field.sortDirection, field.sortPosition, AString());
    }
    return definition;
}

}  // namespace

// CreateDefaultDefinitions picks these rows by index and pairs each with its own fields, so a row
// moved here would get another kind's fields. The file ids do not follow the kinds: 8 has 55778
// and 9 has 55777.
const SchReportMgr::BuiltIn SchReportMgr::kBuiltIns[7] = {
    {2, 13502, 55771}, {3, 13503, 55772}, {6, 13506, 55776}, {8, 13508, 55778},
    {9, 13509, 55777}, {10, 13510, 55779}, {11, 13511, 55781}};

// The design must be stored first, because building the definitions walks its nets. The attribute
// fields are thus those found at construction. The virtual call runs this class's version even
// while a derived object is being built.
SchReportMgr::SchReportMgr(Design* design) : design_(design) {
    definitions = CreateDefaultDefinitions();
}

SchReportMgr::~SchReportMgr() {
    FreeDefinitions();
}

// The fallback is looked up at each call, so a manager made without a design follows the current
// one. The result can still be null.
Design* SchReportMgr::GetDesign() const {
    return design_ != nullptr ? design_ : CurrentDesign;
}

// No design, no net manager and one of another type all end in the same failure and a null result,
// which callers must test.
SchNetMgr* SchReportMgr::Nets() const {
    Design* design = GetDesign();
    auto* nets = design != nullptr ? dynamic_cast<SchNetMgr*>(design->netMgr) : nullptr;
    if (nets == nullptr) {
        ZASSERT_FAILED();
    }
    return nets;
}

std::vector<Attr*> SchReportMgr::GetComponentAttributes() {
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        return {};
    }
    const SchReportSymbols symbols(*nets);
    DistinctAttrs attrs;
    for (CmpInst* c = nets->FirstComponent(nullptr); c != nullptr; c = nets->NextComponent(nullptr)) {
        if (c->componentType != 0) {
            continue;
        }
        // Only the first part speaks for the component; one with no part placed (a file may
        // name a component it draws nothing of) has no attributes to give.
        const Symbol* first = symbols.First(*c);
        if (first == nullptr) {
            continue;
        }
        if (AttrMgr* list = first->GetAttributes()) {
            attrs.Collect(*list, true);
        }
    }
    return attrs.Take();
}

std::vector<Attr*> SchReportMgr::GetNetAttributes() {
    SchNetMgr* nets = Nets();
    if (nets == nullptr) {
        return {};
    }
    DistinctAttrs attrs;
    // Next takes no position, so the walk's place is kept by the manager; starting another such
    // walk inside the loop would disturb it. Members that are not nets are passed over by the
    // cast.
    for (SetObj* member = nets->First(); member != nullptr; member = nets->Next()) {
        if (auto* net = dynamic_cast<Net*>(member)) {
            attrs.Collect(net->GetAttrs(), false);
        }
    }
    return attrs.Take();
}

ReportDefinitionList SchReportMgr::CreateDefaultDefinitions() {
    // Both attribute lists are gathered once, up front, since the component list serves two
    // definitions. Without a net manager they are empty, and the definitions then hold just their
    // fixed fields.
    const std::vector<Attr*> components = GetComponentAttributes();
    const std::vector<Attr*> nets = GetNetAttributes();
    ReportDefinitionList list;
    auto attributes =
        MakeBuiltIn(kBuiltIns[0], {{18021, 1, 1}, {18017}, {18029}}, {{18035, 1, 1}});
    AddAttributeFields(*attributes, components, 0);
    AddAttributeFields(*attributes, nets, 1);
    list.push_back(std::move(attributes));
    // Sort position is independent of field order: 18205 is the second field but the first key,
    // and 18029 is the fifth field but the second key.
    auto bom = MakeBuiltIn(kBuiltIns[1], {{18036}, {18205, 1, 1}, {18021}, {18215}, {18029, 1, 2}});
    AddAttributeFields(*bom, components, 0);
    list.push_back(std::move(bom));
    list.push_back(MakeBuiltIn(kBuiltIns[2], {{18035, 1, 1}, {18037}}));
    list.push_back(MakeBuiltIn(kBuiltIns[3], {{18021, 1, 1}, {18029, 1, 2}}));
    list.push_back(MakeBuiltIn(kBuiltIns[4], {}));
    list.push_back(MakeBuiltIn(kBuiltIns[5], {{18021, 1, 1}, {18037}, {18023}, {18024}, {18025}}));
    list.push_back(MakeBuiltIn(kBuiltIns[6], {{18021, 1, 1}, {18017}, {18038}, {18216}}));
    list.push_back(CreateVariantDefinition());
    return list;
}

// The report runner is a temporary made for this one call, so it works on the design that is
// current at that moment if none was given.
void SchReportMgr::RunReport(const AString& name) {
    SchCustomReports(GetDesign()).RunNamedReport(name);
}

void SchReportMgr::RunAllReports() {
    SchCustomReports(GetDesign()).RunEveryReport();
}

void SchReportMgr::Run(const AString& name) {
    if (name.empty()) {
        RunAllReports();
    } else {
        RunReport(name);
    }
}
