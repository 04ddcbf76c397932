// Symbol definitions and placed symbols of a schematic's text design file.
#include "Sch/ascii/SchTextSymbolWriter.h"

#include "Sch/objects/CmpInst.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextDesignStream.h"
#include "cmn/files/TextFormWriter.h"

namespace {

// The reader draws a definition about the origin, turns it by the placed symbol's rotation and
// then mirrors it: the copy is mirrored back, turned back and moved to the origin.
std::unique_ptr<Symbol> UnturnedCopy(const Symbol& symbol) {
    std::unique_ptr<Symbol> copy(symbol.CloneDetached());
    if (copy == nullptr) {
        return nullptr;
    }
    const AppPoint origin = copy->GetOrigin();
    if (copy->GetFlipped() != 0) {
        copy->Flip(&origin, 0);
    }
    const int32_t rotation = copy->GetRotation();
    if (rotation > 0 && rotation < 3600) {
        copy->Rotate(3600 - rotation, &origin, 0);
    }
    copy->Translate(AppPoint(-origin.x, -origin.y), 0);
    // A definition names its parts by a reference designator; its other attributes are the
    // placed symbols' own, which replace the definition's of the same name.
    const std::optional<std::string> refDes = copy->GetRefDes();
    if (!refDes || refDes->empty()) {
        copy->SetRefDes("?");
    }
    return copy;
}

// Pins and body, as the definition's objects.
bool WriteDrawing(const Symbol& symbol, ReportWriter* writer) {
    for (Pin* pin : symbol.Pins()) {
        if (!pin->WriteAscii(writer, nullptr) || !writer->WriteText("\n")) {
            return false;
        }
    }
    for (DrawObj* graphic : symbol.Graphics()) {
        if (!graphic->WriteAscii(writer, nullptr)) {
            return false;
        }
    }
    return true;
}

const char* const kAlternateWords[3] = {"NORMAL", "IEEE", "DEMORGAN"};

}  // namespace

SchTextSymbolWriter::SchTextSymbolWriter() = default;
SchTextSymbolWriter::~SchTextSymbolWriter() = default;

bool SchTextSymbolWriter::AddPlacedSymbol(const Symbol& symbol) {
    std::unique_ptr<Symbol> copy = UnturnedCopy(symbol);
    TextDesignStream body;
    if (copy == nullptr || !WriteDrawing(*copy, &body)) {
        return false;
    }
    const std::string libraryName = copy->GetSymbolNameString();
    const std::string key = libraryName + '\n' + body.Text();
    auto found = byText_.find(key);
    if (found == byText_.end()) {
        const std::string base = libraryName.empty() ? std::string("SYMBOL") : libraryName;
        // Symbols of one library name that differ (a part edited on its sheet) each get a
        // definition of their own.
        std::string name = base;
        for (int32_t n = 2; names_.count(name) != 0; ++n) {
            name = base + "_" + std::to_string(n);
        }
        names_.insert(name);
        found = byText_.emplace(key, definitions_.size()).first;
        definitions_.push_back({name, std::move(copy)});
    }
    placed_[&symbol] = found->second;
    return true;
}

bool SchTextSymbolWriter::WriteDefinition(const Definition& definition, ReportWriter* writer) {
    Attr* refDes = definition.symbol->FindAttribute(Attr::kFirstSpecialId);
    return BeginTextBlock(writer, "(SYMBOLDEF", TextQuoted(definition.name)) &&
           WriteTextStringClause(writer, "(ORIGINALNAME", definition.symbol->GetSymbolNameString()) &&
           writer->WriteText("\n") && WriteTextKeyword(writer, "(REFPOINT") &&
           WriteTextPoint(writer, 0, 0) && writer->WriteText(")\n") &&
           WriteDrawing(*definition.symbol, writer) &&
           (refDes == nullptr || refDes->WriteAscii(writer, nullptr)) && EndTextBlock(writer);
}

bool SchTextSymbolWriter::WriteDefinitions(ReportWriter* writer) const {
    for (const Definition& definition : definitions_) {
        if (!WriteDefinition(definition, writer)) {
            return false;
        }
    }
    return true;
}

bool SchTextSymbolWriter::WritePlaced(const Symbol& symbol, ReportWriter* writer) const {
    const auto found = placed_.find(&symbol);
    const CmpInst* component = symbol.GetComponent();
    if (found == placed_.end() || component == nullptr) {
        return false;
    }
    const int32_t alternate = symbol.GetAlternate();
    const AppPoint& origin = symbol.GetOrigin();
    const int32_t rotation = symbol.GetRotation();
    const AttrMgr* attributes = symbol.GetAttributes();
    return WriteTextKeyword(writer, "(SYMBOL") &&
           WriteTextStringClause(writer, "(SYMBOLREF", definitions_[found->second].name) &&
           WriteTextStringClause(writer, "(REFDESREF", component->GetNameString()) &&
           WriteTextClause(writer, "(PARTNUM", symbol.GetPartNumber()) &&
           (alternate <= 0 || alternate > 2 ||
            WriteTextWordClause(writer, "(ALTTYPE", kAlternateWords[alternate])) &&
           WriteTextPoint(writer, origin.x, origin.y) &&
           (rotation <= 0 || WriteTextClause(writer, "(ROTATION", TextAngle(rotation))) &&
           (symbol.GetFlipped() == 0 || WriteTextBoolClause(writer, "(ISFLIPPED", true)) &&
           writer->WriteText("\n") && writer->AdjustIndent(2) &&
           (attributes == nullptr || attributes->WriteAscii(writer, &origin)) &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
