// The sheets list.
#include "Sch/designmgr/DMVSheetsList.h"

DMVSheetsList::DMVSheetsList() : DMVSchList(kSheetsSlots) {}
DMVSheetsList::~DMVSheetsList() = default;
DMVListControl::ColumnDefs DMVSheetsList::GetDefaultColumnDefs() const { return {}; }
std::vector<std::string> DMVSheetsList::GetAllColumnTitles() { return {}; }
void DMVSheetsList::LoadRows() {}
void DMVSheetsList::SetCaption() {}
void DMVSheetsList::SelectInitialRows() {}
bool DMVSheetsList::IsCommandGreyed(uint32_t) { return true; }
bool DMVSheetsList::RunCommand(uint32_t command) { return DMVSchList::RunCommand(command); }
std::string DMVSheetsList::AllSheetsText() { return Text(24502); }
DMVRow DMVSheetsList::BuildRow(const std::string&) { return {}; }
void DMVSheetsList::OpenSelectedSheet() {}
void DMVSheetsList::OnSheetAdded(const AString&) {}
void DMVSheetsList::OnSheetDeleted(const AString&) {}
void DMVSheetsList::OnSheetNameChanged(const AString&, const AString&) {}
