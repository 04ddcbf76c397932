// How the hierarchy compares what it reads: names of at most 30 characters and pin designators
// of at most 20, both ignoring case; and a component's placed symbols in table order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CmpInst;
class Pin;
class Symbol;

namespace hier {

// Equal when the first n characters of each agree ignoring case.
bool EqualNoCase(std::string_view a, std::string_view b, size_t n);
bool NamesEqual(std::string_view a, std::string_view b);
bool DesignatorsEqual(std::string_view a, std::string_view b);

// The library pin's designator where the pin has one, else the pin's own text.
std::string PinDesignator(const Pin& pin);
// The placed symbol's reference name ("U5" or "U5:2"), at most 30 characters.
std::string SymbolName(const Symbol& symbol);
// The component's placed symbols in the symbol table's order (one walk of the table).
std::vector<Symbol*> SymbolsOf(const CmpInst& component);
// The component of the symbol; null when its id names none.
CmpInst* ComponentOf(const Symbol& symbol);

}  // namespace hier
