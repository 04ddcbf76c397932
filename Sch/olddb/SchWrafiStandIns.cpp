// Stand-in for the symbol's graphics and pins until their row's code is merged: none.
#include "Sch/olddb/SchMdIn.h"

void SchMdIn::AddSymbolGraphicsAndPins(const Wraf_COMP_DEF&, const std::string&, Symbol&,
                                       int32_t, int32_t) {}
