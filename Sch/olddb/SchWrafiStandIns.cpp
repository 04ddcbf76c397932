// Stand-ins for the merge table, the layer map and the symbol's graphics until their rows'
// code is merged: nothing merged, every layer used, no graphics or pins.
#include "Sch/olddb/SchMdIn.h"
#include "Sch/olddb/SchWrafi.h"

const SchMdMergeEntry* SchMdIn::FindMerge(const char*) const {
    return nullptr;
}

bool SchMdIn::IsLayerUsed(int32_t) const {
    return true;
}

void SchMdIn::AddSymbolGraphicsAndPins(const Wraf_COMP_DEF&, const std::string&, Symbol&,
                                       int32_t, int32_t) {}

std::string SchWrafi::XrefPatternOf(SchMdIn&, const std::string&) {
    return {};
}
