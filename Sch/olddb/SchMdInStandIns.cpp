// STAND-INS until the rows that own these operations land; removed at their merge.
#include "Sch/olddb/SchMdIn.h"

int32_t SchMdIn::ConvertNets() { return 0; }
int32_t SchMdIn::ConvertInstances() { return 0; }
void SchMdIn::CompleteMergedParts() {}
