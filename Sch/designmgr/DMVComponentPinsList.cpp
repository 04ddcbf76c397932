// The component pins list.
#include "Sch/designmgr/DMVComponentPinsList.h"

DMVComponentPinsList::DMVComponentPinsList() : DMVSchList(kPinsSlots) {}
DMVComponentPinsList::~DMVComponentPinsList() = default;
DMVListControl::ColumnDefs DMVComponentPinsList::GetDefaultColumnDefs() const { return {}; }
std::vector<std::string> DMVComponentPinsList::GetAllColumnTitles() { return {}; }
void DMVComponentPinsList::LoadRows() {}
void DMVComponentPinsList::SetCaption() {}
bool DMVComponentPinsList::IsCommandGreyed(uint32_t) { return true; }
bool DMVComponentPinsList::RunCommand(uint32_t command) { return DMVSchList::RunCommand(command); }
void DMVComponentPinsList::ShowRowsFor(const std::vector<std::string>&, bool) {}
void DMVComponentPinsList::HandleRequest(DMVRequest& request) { DMVSchList::HandleRequest(request); }
DMVRow DMVComponentPinsList::BuildRow(Pin*, const std::string&) { return {}; }
DMVRow DMVComponentPinsList::BuildRow(Pin*) { return {}; }
std::vector<Pin*> DMVComponentPinsList::GetSelectedPins() { return {}; }
void DMVComponentPinsList::OnNetNodeAdd(const AString&, const AString&, const AString&) {}
void DMVComponentPinsList::OnNetNodeDelete(const AString&, const AString&, const AString&) {}
void DMVComponentPinsList::UpdatePinRow(const std::string&, const std::string&, const std::string&) {}
std::string PinKeyOf(const Pin*) { return {}; }
Pin* FindPinByKey(SchNetMgr*, const std::string&) { return nullptr; }
