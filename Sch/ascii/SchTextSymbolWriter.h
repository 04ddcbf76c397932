// The placed symbols of a schematic in a text design file: each drawing a library definition
// (SYMBOLDEF) is written once, unturned about its reference point, and each placed symbol
// (SYMBOL) names its definition, its component and part, its place and turn, and carries its
// own attributes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ReportWriter;
class Symbol;

class SchTextSymbolWriter {
public:
    SchTextSymbolWriter();
    ~SchTextSymbolWriter();
    SchTextSymbolWriter(const SchTextSymbolWriter&) = delete;
    SchTextSymbolWriter& operator=(const SchTextSymbolWriter&) = delete;

    // Finds the symbol's definition among those seen, or makes a new one; false when the
    // symbol cannot be copied or its definition not written.
    bool AddPlacedSymbol(const Symbol& symbol);
    // Every definition, in the order the placed symbols first used them.
    bool WriteDefinitions(ReportWriter* writer) const;
    // The placed symbol; false for one that was not added, or without a component.
    bool WritePlaced(const Symbol& symbol, ReportWriter* writer) const;

    int32_t DefinitionCount() const { return static_cast<int32_t>(definitions_.size()); }

private:
    struct Definition {
        std::string name;
        std::unique_ptr<Symbol> symbol;
    };
    // The definition's construct as it is written.
    static bool WriteDefinition(const Definition& definition, ReportWriter* writer);

    std::vector<Definition> definitions_;
    // Written text of a definition's objects -> its place in definitions_.
    std::map<std::string, size_t> byText_;
    // Placed symbol -> its definition.
    std::map<const Symbol*, size_t> placed_;
    std::set<std::string> names_;
};
