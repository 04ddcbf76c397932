#include "Sch/designmgr/DMVSchNetClassesList.h"

DMVSchNetClassesList::DMVSchNetClassesList() : DMVListControl(DMVListOptions::Schematic()) {}
DMVSchNetClassesList::~DMVSchNetClassesList() = default;
DMVListControl::ColumnDefs DMVSchNetClassesList::DefaultColumnDefs() { return {}; }
void DMVSchNetClassesList::LoadRows() {}
void DMVSchNetClassesList::SetCaption() {}
void DMVSchNetClassesList::SelectInitialRows() {}
std::vector<std::string> DMVSchNetClassesList::GetAllColumnTitles() { return {}; }
DMVListControl::ColumnDefs DMVSchNetClassesList::GetColumnDefs() { return {}; }
void DMVSchNetClassesList::SetColumnDefs(const ColumnDefs&) {}
int32_t DMVSchNetClassesList::GetKeyColumn() { return 0; }
void DMVSchNetClassesList::SetKeyColumn(int32_t) {}
bool DMVSchNetClassesList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSchNetClassesList::RunCommand(uint32_t) { return false; }
void DMVSchNetClassesList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    DMVListControl::OnEndLabelEdit(row, text);
}
void DMVSchNetClassesList::HandleRequest(DMVRequest& request) {
    DMVRequestHandler::HandleRequest(request);
}
DMVRow DMVSchNetClassesList::BuildRow(NetClass*) { return {}; }
bool DMVSchNetClassesList::IsAllNetsRow(int32_t) { return false; }
std::vector<std::string> DMVSchNetClassesList::GetSelectedNetNames() { return {}; }
bool DMVSchNetClassesList::RenameRow(int32_t, const std::string&) { return false; }
void DMVSchNetClassesList::OnNetClassAdd(const AString&) {}
void DMVSchNetClassesList::OnNetClassDelete(const AString&) {}
void DMVSchNetClassesList::OnNetClassRename(const AString&, const AString&) {}
void DMVSchNetClassesList::OnNetClassAttrAdd(const AString&, const Attr*) {}
void DMVSchNetClassesList::OnNetClassAttrModify(const AString&, const Attr*) {}
void DMVSchNetClassesList::OnNetClassAttrDelete(const AString&, const AString&) {}
void DMVSchNetClassesList::OnDesignCleared() {}
SchDesign* DMVSchNetClassesList::GetSchDesign() const { return nullptr; }
NetClassMgr* DMVSchNetClassesList::GetClassMgr() const { return nullptr; }
void DMVSchNetClassesList::SyncRow(const std::string&, const std::string&) {}
