#include "Sch/designmgr/DMVSchNetNodesList.h"

DMVSchNetNodesList::DMVSchNetNodesList() : DMVListControl(DMVListOptions::Schematic()) {}
DMVSchNetNodesList::~DMVSchNetNodesList() = default;
DMVListControl::ColumnDefs DMVSchNetNodesList::DefaultColumnDefs() { return {}; }
void DMVSchNetNodesList::LoadRows() {}
void DMVSchNetNodesList::SetCaption() {}
std::vector<std::string> DMVSchNetNodesList::GetAllColumnTitles() { return {}; }
DMVListControl::ColumnDefs DMVSchNetNodesList::GetColumnDefs() { return {}; }
void DMVSchNetNodesList::SetColumnDefs(const ColumnDefs&) {}
int32_t DMVSchNetNodesList::GetKeyColumn() { return 0; }
void DMVSchNetNodesList::SetKeyColumn(int32_t) {}
bool DMVSchNetNodesList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSchNetNodesList::RunCommand(uint32_t) { return false; }
void DMVSchNetNodesList::ShowRowsFor(const std::vector<std::string>&, bool) {}
void DMVSchNetNodesList::HandleRequest(DMVRequest& request) {
    DMVRequestHandler::HandleRequest(request);
}
DMVRow DMVSchNetNodesList::BuildRow(Pin*) { return {}; }
Pin* DMVSchNetNodesList::FindPinOfKey(const std::string&) { return nullptr; }
std::vector<Pin*> DMVSchNetNodesList::GetSelectedPins() { return {}; }
void DMVSchNetNodesList::RemoveSelectedPinsFromNets() {}
void DMVSchNetNodesList::CenterOnSelectedPin() {}
void DMVSchNetNodesList::OnNetRename(const AString&, const AString&) {}
void DMVSchNetNodesList::OnNetNodeAdd(const AString&, const AString&, const AString&) {}
void DMVSchNetNodesList::OnNetNodeDelete(const AString&, const AString&, const AString&) {}
SchDesign* DMVSchNetNodesList::GetSchDesign() const { return nullptr; }
SchNetMgr* DMVSchNetNodesList::GetNetMgr() const { return nullptr; }
bool DMVSchNetNodesList::IsInFilter(const std::string&) const { return false; }
