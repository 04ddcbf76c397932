#include "Sch/designmgr/DMVSchNetNodesList.h"

DMVSchNetNodesList::DMVSchNetNodesList() : DMVSchList(kNetNodesSlots) {}
DMVSchNetNodesList::~DMVSchNetNodesList() = default;
DMVListControl::ColumnDefs DMVSchNetNodesList::GetDefaultColumnDefs() const { return {}; }
std::vector<std::string> DMVSchNetNodesList::GetAllColumnTitles() { return {}; }
void DMVSchNetNodesList::LoadRows() {}
void DMVSchNetNodesList::SetCaption() {}
bool DMVSchNetNodesList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSchNetNodesList::RunCommand(uint32_t command) { return DMVSchList::RunCommand(command); }
void DMVSchNetNodesList::ShowRowsFor(const std::vector<std::string>&, bool) {}
void DMVSchNetNodesList::HandleRequest(DMVRequest& request) { DMVSchList::HandleRequest(request); }
DMVRow DMVSchNetNodesList::BuildRow(Pin*) { return {}; }
std::vector<Pin*> DMVSchNetNodesList::GetSelectedPins() { return {}; }
void DMVSchNetNodesList::RemoveSelectedPinsFromNets() {}
void DMVSchNetNodesList::CenterOnSelectedPin() {}
void DMVSchNetNodesList::OnNetRename(const AString&, const AString&) {}
void DMVSchNetNodesList::OnNetNodeAdd(const AString&, const AString&, const AString&) {}
void DMVSchNetNodesList::OnNetNodeDelete(const AString&, const AString&, const AString&) {}
bool DMVSchNetNodesList::IsInFilter(const std::string&) const { return false; }
