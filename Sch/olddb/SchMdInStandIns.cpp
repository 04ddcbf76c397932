// STAND-INS until the rows that own these operations land; removed at their merge.
#include "Sch/olddb/SchMdIn.h"

int32_t SchMdIn::ConvertNets() { return 0; }
int32_t SchMdIn::ConvertInstances() { return 0; }
void SchMdIn::CompleteMergedParts() {}
bool SchMdIn::ChooseXrefFile(std::string& path) {
    path.clear();
    return true;
}
bool SchMdIn::BuildMergeTable() { return true; }
void SchMdIn::BuildLayerMap(const Wraf_Lyrstr&) {}
int32_t SchMdIn::RunLayerMapDlg() { return 1; }
bool SchMdIn::IsLayerUsed(int32_t) const { return true; }
