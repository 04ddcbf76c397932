#include "Sch/designmgr/DMVSchNetsList.h"

DMVSchNetsList::DMVSchNetsList() : DMVSchList(kNetsSlots) {}
DMVSchNetsList::~DMVSchNetsList() = default;
DMVListControl::ColumnDefs DMVSchNetsList::GetDefaultColumnDefs() const { return {}; }
std::vector<std::string> DMVSchNetsList::GetAllColumnTitles() { return {}; }
void DMVSchNetsList::LoadRows() {}
void DMVSchNetsList::SetCaption() {}
bool DMVSchNetsList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSchNetsList::RunCommand(uint32_t command) { return DMVSchList::RunCommand(command); }
void DMVSchNetsList::ShowRowsFor(const std::vector<std::string>&, bool) {}
void DMVSchNetsList::OnItemActivate() {}
void DMVSchNetsList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    DMVSchList::OnEndLabelEdit(row, text);
}
void DMVSchNetsList::HandleRequest(DMVRequest& request) { DMVSchList::HandleRequest(request); }
DMVRow DMVSchNetsList::BuildRow(SchNet*) { return {}; }
bool DMVSchNetsList::RenameRow(int32_t, const std::string&) { return false; }
void DMVSchNetsList::OnNetRename(const AString&, const AString&) {}
void DMVSchNetsList::OnNetMerge(const AString&, const AString&) {}
void DMVSchNetsList::OnNetSplit(const AString&, const EcoNetCopy*) {}
void DMVSchNetsList::OnNetClassNetDelete(const AString&, const AString&) {}
SchNet* DMVSchNetsList::FindNet(const std::string&) const { return nullptr; }
std::vector<SchNet*> DMVSchNetsList::SelectedNets() { return {}; }
void DMVSchNetsList::AddNetByName(const std::string&) {}
void DMVSchNetsList::RefreshNetRow(const std::string&) {}
void DMVSchNetsList::RemoveNetRow(const std::string&) {}
void DMVSchNetsList::RefreshPortNet(MorvelObj*) {}
int32_t CountComponentPins(SchNetMgr*, SchNet*) { return 0; }
