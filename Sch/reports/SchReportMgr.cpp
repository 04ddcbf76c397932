// The schematic report manager: built-in definitions and the schematic's attribute lists.
#include "Sch/reports/SchReportMgr.h"

#include "Sch/reports/SchCustomReports.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"

const SchReportMgr::BuiltIn SchReportMgr::kBuiltIns[7] = {
    {2, 13502, 55771}, {3, 13503, 55772}, {6, 13506, 55776}, {8, 13508, 55778},
    {9, 13509, 55777}, {10, 13510, 55779}, {11, 13511, 55781}};

SchReportMgr::SchReportMgr(Design* design) : design_(design) {}

SchReportMgr::~SchReportMgr() {
    FreeDefinitions();
}

Design* SchReportMgr::GetDesign() const {
    return design_ != nullptr ? design_ : CurrentDesign;
}

SchNetMgr* SchReportMgr::Nets() const {
    return nullptr;
}

std::vector<Attr*> SchReportMgr::GetComponentAttributes() {
    return {};
}

std::vector<Attr*> SchReportMgr::GetNetAttributes() {
    return {};
}

ReportDefinitionList SchReportMgr::CreateDefaultDefinitions() {
    return {};
}

void SchReportMgr::RunReport(const AString& name) {}

void SchReportMgr::RunAllReports() {}

void SchReportMgr::Run(const AString& name) {}
