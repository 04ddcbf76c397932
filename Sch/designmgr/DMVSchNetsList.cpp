#include "Sch/designmgr/DMVSchNetsList.h"

DMVSchNetsList::DMVSchNetsList() : DMVListControl(DMVListOptions::Schematic()) {}
DMVSchNetsList::~DMVSchNetsList() = default;
DMVListControl::ColumnDefs DMVSchNetsList::DefaultColumnDefs() { return {}; }
void DMVSchNetsList::LoadRows() {}
void DMVSchNetsList::SetCaption() {}
std::vector<std::string> DMVSchNetsList::GetAllColumnTitles() { return {}; }
DMVListControl::ColumnDefs DMVSchNetsList::GetColumnDefs() { return {}; }
void DMVSchNetsList::SetColumnDefs(const ColumnDefs&) {}
int32_t DMVSchNetsList::GetKeyColumn() { return 0; }
void DMVSchNetsList::SetKeyColumn(int32_t) {}
bool DMVSchNetsList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSchNetsList::RunCommand(uint32_t) { return false; }
void DMVSchNetsList::ShowRowsFor(const std::vector<std::string>&, bool) {}
void DMVSchNetsList::OnItemActivate() {}
void DMVSchNetsList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    DMVListControl::OnEndLabelEdit(row, text);
}
void DMVSchNetsList::HandleRequest(DMVRequest& request) { DMVRequestHandler::HandleRequest(request); }
DMVRow DMVSchNetsList::BuildRow(SchNet*) { return {}; }
bool DMVSchNetsList::RenameRow(int32_t, const std::string&) { return false; }
void DMVSchNetsList::OnNetRename(const AString&, const AString&) {}
void DMVSchNetsList::OnNetAdd(const AString&) {}
void DMVSchNetsList::OnNetDelete(const AString&) {}
void DMVSchNetsList::OnNetNodeAdd(const AString&, const AString&, const AString&) {}
void DMVSchNetsList::OnNetNodeDelete(const AString&, const AString&, const AString&) {}
void DMVSchNetsList::OnNetMerge(const AString&, const AString&) {}
void DMVSchNetsList::OnNetSplit(const AString&, const EcoNetCopy*) {}
void DMVSchNetsList::OnNetAttrAdd(const AString&, const Attr*) {}
void DMVSchNetsList::OnNetAttrModify(const AString&, const Attr*) {}
void DMVSchNetsList::OnNetAttrDelete(const AString&, const AString&) {}
void DMVSchNetsList::OnNetClassNetAdd(const AString&, const AString&) {}
void DMVSchNetsList::OnNetClassNetDelete(const AString&, const AString&) {}
void DMVSchNetsList::OnObjectAdded(MorvelObj*) {}
void DMVSchNetsList::OnObjectDeleted(MorvelObj*) {}
SchDesign* DMVSchNetsList::GetSchDesign() const { return nullptr; }
SchNetMgr* DMVSchNetsList::GetNetMgr() const { return nullptr; }
SchNet* DMVSchNetsList::FindNet(const std::string&) const { return nullptr; }
void DMVSchNetsList::AddNetByName(const std::string&) {}
void DMVSchNetsList::RefreshNetByName(const std::string&) {}
