// The parts list.
#include "Sch/designmgr/DMVPartsList.h"

DMVPartsList::DMVPartsList() : DMVSchList(kPartsSlots) {}
DMVPartsList::~DMVPartsList() = default;
DMVListControl::ColumnDefs DMVPartsList::GetDefaultColumnDefs() const { return {}; }
std::vector<std::string> DMVPartsList::GetAllColumnTitles() { return {}; }
void DMVPartsList::LoadRows() {}
void DMVPartsList::SetCaption() {}
bool DMVPartsList::IsCommandGreyed(uint32_t) { return true; }
bool DMVPartsList::RunCommand(uint32_t command) { return DMVSchList::RunCommand(command); }
void DMVPartsList::ShowRowsFor(const std::vector<std::string>&, bool) {}
void DMVPartsList::HandleRequest(DMVRequest& request) { DMVSchList::HandleRequest(request); }
DMVRow DMVPartsList::BuildRow(Symbol*) { return {}; }
std::vector<Symbol*> DMVPartsList::GetSelectedParts() { return {}; }
void DMVPartsList::OnObjectAdded(MorvelObj*) {}
void DMVPartsList::OnObjectDeleted(MorvelObj*) {}
void DMVPartsList::OnObjectSelectionChanged(MorvelObj*) {}
void DMVPartsList::OnWasIs(const AString&, const AString&) {}
bool DMVPartsList::ShowsPartOf(const Symbol*) const { return false; }
std::string DMVPartsList::Cell(const Symbol*, const std::string&) { return {}; }
std::string PartKeyOf(const Symbol*) { return {}; }
