// The schematic's title sheet: the title block read as a symbol or a drawing collection, the
// text styles such a symbol brings held to the design's list, and the drawing colour.
#define ZASSERT_SOURCE "Sch/SchTitleSheet"

#include "Sch/docobjects/SchTitleSheet.h"

#include <memory>
#include <new>

#include "Sch/document/SchDesign.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/Symbol.h"
#include "Sch/options/SchDisplayMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/files/FileObj.h"
#include "cmn/text/MorvText.h"
#include "gen/Assert.h"

namespace {

constexpr int32_t kTitleBlockComponentId = 1;

bool IsTitleText(const DrawObj& obj) {
    const int32_t kind = obj.GetKind();
    return kind == ObjKind::kText || kind == ObjKind::kAttr || kind == ObjKind::kField;
}

// Each member of the symbol in member order: graphics, pins, then attributes.
template <typename Visit>
void ForEachSymbolMember(Symbol& symbol, Visit visit) {
    for (DrawObj* child : symbol.Graphics()) {
        visit(*child);
    }
    for (Pin* pin : symbol.Pins()) {
        visit(*pin);
    }
    if (AttrMgr* attributes = symbol.GetAttributes()) {
        for (Attr* attr = attributes->First(); attr != nullptr; attr = attributes->Next()) {
            visit(*attr);
        }
    }
}

}  // namespace

SchTitleSheet::SchTitleSheet() = default;

SchTitleSheet::~SchTitleSheet() = default;

void SchTitleSheet::ClampTextStyles(Symbol& symbol) {
    SchDesign* design = CurrentSchDesign();
    const int32_t styles = design != nullptr ? design->GetTextStyles().GetCount() : 0;
    ForEachSymbolMember(symbol, [styles](DrawObj& member) {
        if (!IsTitleText(member)) {
            return;
        }
        auto* text = dynamic_cast<MorvelText*>(&member);
        if (text == nullptr) {
            ZASSERT_FAILED();
            return;
        }
        if (text->GetStyleIndex() >= styles) {
            text->SetStyleIndex(0);
        }
    });
}

void SchTitleSheet::TakeSymbolDrawing(Symbol& symbol) {
    auto block = std::unique_ptr<DrawCollection>(new (std::nothrow) DrawCollection);
    if (block == nullptr) {
        return;
    }
    AppPoint reference;
    symbol.GetReferencePoint(reference);
    block->SetOrigin(reference);
    AddSymbolMembers(symbol, *block);
    SetTitleBlock(block.release());
}

void SchTitleSheet::AddSymbolMembers(Symbol& symbol, DrawCollection& drawing) {
    // The collection keeps copies; the symbol frees its own members with itself, so nothing
    // is owned twice.
    ForEachSymbolMember(symbol, [&drawing](DrawObj& member) { drawing.AddMember(&member, false); });
    drawing.UpdateBounds();
}

bool SchTitleSheet::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!ReadSettings(stream)) {
        return false;
    }
    switch (stream->PeekType()) {
    case Symbol::kRecordType:
        return ReadSymbolBlock(stream);
    case DrawCollection::kRecordType:
        return ReadTitleBlock(stream);
    default:
        return true;
    }
}

bool SchTitleSheet::ReadSymbolBlock(FileObj* stream) {
    if (!stream->ReadRecord(Symbol::kRecordType)) {
        return false;
    }
    // The title block symbol is read as the first component's; it only lends its members.
    auto symbol = std::unique_ptr<Symbol>(new (std::nothrow) Symbol(kTitleBlockComponentId));
    if (symbol == nullptr || !symbol->Read(stream)) {
        return false;
    }
    ClampTextStyles(*symbol);
    TakeSymbolDrawing(*symbol);
    return true;
}

plat::Colour SchTitleSheet::GetDrawColor() const {
    const SchDisplayMgr* display = CurrentSchDisplayMgr();
    return display != nullptr ? display->GetObjectColor(kTitleSheetColour) : 0;
}
