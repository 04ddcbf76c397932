#include "Sch/designmgr/DMVSchNetClassesList.h"

DMVSchNetClassesList::DMVSchNetClassesList() : DMVSchList(kNetClassesSlots) {}
DMVSchNetClassesList::~DMVSchNetClassesList() = default;
DMVListControl::ColumnDefs DMVSchNetClassesList::GetDefaultColumnDefs() const { return {}; }
std::vector<std::string> DMVSchNetClassesList::GetAllColumnTitles() { return {}; }
void DMVSchNetClassesList::LoadRows() {}
void DMVSchNetClassesList::SetCaption() {}
void DMVSchNetClassesList::SelectInitialRows() {}
bool DMVSchNetClassesList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSchNetClassesList::RunCommand(uint32_t command) { return DMVSchList::RunCommand(command); }
void DMVSchNetClassesList::OnEndLabelEdit(int32_t row, const std::optional<std::string>& text) {
    DMVSchList::OnEndLabelEdit(row, text);
}
void DMVSchNetClassesList::HandleRequest(DMVRequest& request) { DMVSchList::HandleRequest(request); }
DMVRow DMVSchNetClassesList::BuildRow(NetClass*) { return {}; }
bool DMVSchNetClassesList::IsAllNetsSelected() { return false; }
std::vector<std::string> DMVSchNetClassesList::GetSelectedNetNames() { return {}; }
bool DMVSchNetClassesList::RenameRow(int32_t, const std::string&) { return false; }
NetClassMgr* DMVSchNetClassesList::GetClassMgr() const { return nullptr; }
void DMVSchNetClassesList::SyncRow(const std::string&, const std::string&) {}
