// The sheets, title sheets and placed symbols of a schematic text design file.
#define ZASSERT_SOURCE "Sch/AsciiSheets"
#include "Sch/ascii/SchTextSheets.h"

#include <memory>
#include <new>

#include "Sch/ascii/SchTextImport.h"
#include "Sch/ascii/SchTextObjects.h"
#include "Sch/document/SchDesign.h"
#include "Sch/nets/SchNtMgr.h"
#include "Sch/objects/CmpInst.h"
#include "Sch/objects/PartRef.h"
#include "Sch/objects/Symbol.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/MorvelObj.h"
#include "cmn/database/StyleMgr.h"
#include "Sch/docobjects/SchTitleSheet.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/geometry/AppPoly.h"
#include "etc/ascii/AsciiLists.h"
#include "etc/ascii/TextImportState.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The import compares attribute names by their first 20 characters.
constexpr size_t kAttrNameLength = 20;
// Longer component values are cut to this before they reach the symbol and the component, so both
// hold the same text.
constexpr size_t kMaxValueText = 1999;

// Strictly inside: an object on the workspace's edge is outside.
bool InsideTextWorkspace(const AppRect& object, const AppRect& workspace) {
    return object.left > workspace.left && object.bottom > workspace.bottom &&
           object.right < workspace.right && object.top < workspace.top;
}

// The kinds a title block may contain. BuildTitleSheet reports and drops the rest, so a new
// drawing kind has to be listed here before it can appear on a title sheet.
bool TextTitleSheetHolds(int32_t kind) {
    switch (kind) {
        case ObjKind::kLine:
        case ObjKind::kArc:
        case ObjKind::kPoly:
        case ObjKind::kText:
        case ObjKind::kAttr:
        case ObjKind::kField:
        case ObjKind::kDrawTable:
        case ObjKind::kDrawMetaFile:
            return true;
        default:
            return false;
    }
}

SheetMgr* SchTextSheets() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// The fallback is static because the function returns a reference, which must outlive the call.
const AppRect& SchTextWorkspace() {
    static const AppRect none;
    SheetMgr* sheets = SchTextSheets();
    return sheets != nullptr ? sheets->GetWorkspace() : none;
}


// The construct's attribute takes the place of the definition's of the same name.
bool PlaceSymbolAttribute(Symbol& symbol, std::unique_ptr<Attr> attr, const AppPoint& at) {
    // The file gives the attribute's place relative to the symbol, so it is moved by the symbol's
    // place. It is not turned or mirrored: BuildSymbol calls this after it has turned the symbol,
    // and the attribute keeps the orientation it was read with.
    attr->Translate(at, 0);
    const std::string name = attr->GetName().substr(0, kAttrNameLength);
    // The removed attribute is handed back and freed here. When the definition has none of that
    // name the result is null, and deleting null does nothing.
    delete symbol.RemoveAttributeByName(name.c_str());
    const std::string shown = attr->GetName();
    // The attribute is released only once the symbol has accepted it. On refusal it is still owned
    // here and is freed on return, with an error that ends the read.
    if (!symbol.AddAttribute(attr.get())) {
        TextImportError(kTextSymbolAttrNotAdded, shown.substr(0, kAttrNameLength + 1).c_str());
        return false;
    }
    attr.release();
    return true;
}

// The value of the component value table, on an attribute turned and mirrored like the symbol.
void ApplyComponentValue(Symbol& symbol, CmpInst& component, const std::string& value,
                         int32_t rotation, bool flipped, const AppPoint& at) {
    const std::string text = value.substr(0, kMaxValueText);
    // Noted before SetValue, which can create the attribute. One that was there before is already
    // in its final place, so turning it again would double the turn: a copy turned by 900 with its
    // symbol would end at 1800.
    const bool made = symbol.FindAttribute(Attr::kValueId) == nullptr;
    symbol.SetValue(text.c_str());
    Attr* attr = symbol.FindAttribute(Attr::kValueId);
    if (made && attr != nullptr) {
        if (rotation > 0) {
            attr->Rotate(rotation, &at, 0);
        }
        if (flipped) {
            attr->Flip(&at, 0);
        }
        attr->SetLayer(symbol.GetLayer());
    }
    // The component gets the value as well, so the two agree. Symbols of several parts of one
    // component set the same value again.
    component.SetStandardAttrValue(text.c_str());
}

// The symbol's attribute texts from its component's attributes of the same names; a
// component's placeholder "{name}" leaves the symbol's own text.
void ResolveTextAttributes(Symbol& symbol, const CmpInst& component) {
    AttrMgr* theirs = component.GetAttrMgr();
    if (theirs == nullptr) {
        return;
    }
    // The walk uses the manager's own position, since Next takes no argument, so nothing in this
    // body may start another walk over the same manager.
    for (Attr* a = theirs->First(); a != nullptr; a = theirs->Next()) {
        Attr* own = symbol.FindAttributeByName(a->GetName().c_str());
        const std::string placeholder = "{" + a->GetName() + "}";
        // An empty text of the symbol takes whatever the component has. A filled one, say "10k",
        // is replaced by "22k" but kept when the component's attribute TOL holds nothing or just
        // "{TOL}".
        if (own != nullptr && (own->GetValue().empty() ||
                               (!a->GetValue().empty() && a->GetValue() != placeholder))) {
            own->SetValue(a->GetValue().c_str());
        }
    }
}

// Warning 5291 when the component attaches another symbol to this part and alternative.
void CheckAttachedSymbol(const Symbol& symbol, const CmpInst& component) {
    // The parts of a homogeneous component are looked up under part 1, whatever part this symbol
    // shows.
    const int32_t part = component.IsHomogeneous() ? 1 : symbol.GetPartNumber();
    char attached[Symbol::kMaxSymbolName + 1] = {};
    // The buffer has one place more than the longest symbol name, for the terminator. A result of
    // zero or less means that no symbol is attached, and then there is nothing to compare.
    if (component.GetPartText(part, symbol.GetAlternate(), attached, sizeof attached) <= 0) {
        return;
    }
    // Cut to the length the buffer can hold; otherwise a longer name would differ from its own
    // shortened copy and be reported for nothing. Case does not count in the comparison.
    const std::string own = symbol.GetSymbolNameString().substr(0, Symbol::kMaxSymbolName);
    if (StrCompareNoCase(own.c_str(), attached) != 0) {
        TextImportWarning(kTextAttachedSymbolDiffers, own.c_str(), attached);
    }
}

// The COMPVALUE of the instance, the first entry of its name.
const std::string* TextComponentValue(const std::string& reference) {
    // The pointer leads into the import's table and must not be kept beyond it. Null means that
    // there is no table or no entry for this reference.
    const auto& values = TheTextImport().tables.instanceValues;
    const TextNamePair* pair = values != nullptr ? values->Find(reference) : nullptr;
    return pair != nullptr ? &pair->second : nullptr;
}

// Leading blanks are dropped before the cut, so they do not use up its length: "  U7" gives "U7".
// A reference of nothing but blanks gives an empty string.
std::string TextRefDesBase(const std::string& refDes) {
    const size_t first = refDes.find_first_not_of(' ');
    return first == std::string::npos ? std::string()
                                      : refDes.substr(first, Symbol::kMaxSymbolName);
}

}  // namespace

// The record is stored in another order than the parameters: count, label kind, direction. A count
// of 4 with direction 0 and numbering 1 becomes 4, kLetters, 2. TextZones reads the same three
// places, so the two must change together.
void SetTextZoneRecord(int32_t (&record)[3], int32_t count, int32_t direction,
                       int32_t numbering) {
    record[0] = count;
    record[1] = numbering != 0 ? TitleSheet::kLetters : TitleSheet::kNumbers;
    record[2] = direction != 0 ? 1 : 2;
}

namespace {

TitleSheet::Zones TextZones(const int32_t (&record)[3]) {
    TitleSheet::Zones zones;
    zones.count = record[0];
    zones.labelKind = record[1];
    zones.order = record[2];
    return zones;
}


}  // namespace

bool BuildTitleSheet(TextTitleSheetValues& values, TitleSheet*& built) {
    built = nullptr;
    // Moved out of values, so objects still in the list are freed when the function returns, on
    // success and on failure.
    const std::unique_ptr<TextObjectList> objects = std::move(values.objects);
    auto sheet = std::unique_ptr<TitleSheet>(new (std::nothrow) SchTitleSheet());
    auto drawing = std::unique_ptr<DrawCollection>(new (std::nothrow) DrawCollection());
    if (sheet == nullptr || drawing == nullptr) {
        TextImportError(kTextOutOfMemory);
        return false;
    }
    if (values.name != nullptr) {
        sheet->SetName(*values.name);
    }
    sheet->scaleValue = values.number;
    if (values.offset != nullptr) {
        sheet->titleBlockOffsetX = values.offset->x;
        sheet->titleBlockOffsetY = values.offset->y;
    }
    // Border and zones are optional; without them the title sheet keeps the settings it was made
    // with. A border without an offset gets a default point.
    if (const TextTitleBorder* border = values.border.get()) {
        sheet->SetFrame(border->visible != 0, border->height, border->width,
                        border->offset != nullptr ? *border->offset : AppPoint());
    }
    if (const TextTitleZones* zones = values.zones.get()) {
        sheet->horizontalZones = TextZones(zones->horizontal);
        sheet->verticalZones = TextZones(zones->vertical);
        sheet->showZones = zones->visible != 0 ? 1 : 0;
        sheet->zoneTextStyleIndex = static_cast<int16_t>(SchTextStyleIndex(zones->styleName.get()));
    }
    // The name attribute is known by a name from the program's string resources, so it is loaded
    // once before the loop rather than for each object.
    const std::string nameAttr = LoadResString(kTextTitleSheetNameAttr);
    const AppRect& workspace = SchTextWorkspace();
    while (objects != nullptr) {
        std::unique_ptr<DrawObj> obj = objects->PopFirst();
        if (obj == nullptr) {
            break;
        }
        const int32_t kind = obj->GetKind();
        // While the title sheet has no name, the attribute of that name supplies it and is not
        // drawn. When the construct has named the sheet already, the same attribute is treated
        // like any other and goes into the drawing.
        if (kind == ObjKind::kAttr && sheet->name.empty()) {
            const auto* attr = static_cast<const Attr*>(obj.get());
            if (StrCompareNoCase(attr->GetName().c_str(), nameAttr.c_str()) == 0) {
                sheet->SetName(attr->GetValue());
                continue;
            }
        }
        if (!TextTitleSheetHolds(kind)) {
            TextImportWarning(kTextTitleSheetCannotHold, kind);
            continue;
        }
        // The bounds must be current before the workspace test below reads them.
        obj->UpdateBounds();
        // A hidden attribute is exempt from the workspace test and is kept wherever it lies.
        const bool hiddenAttr = kind == ObjKind::kAttr && obj->GetVisibility() == DrawObj::kHidden;
        if (!hiddenAttr && !InsideTextWorkspace(obj->GetBounds(), workspace)) {
            TextImportWarning(kTextOutsideWorkspace, kind);
            continue;
        }
        // Layer 0 is provisional: BuildSheet moves the whole drawing to the sheet's layer when it
        // attaches the title sheet.
        obj->SetLayer(0);
        if (!drawing->AddMember(obj.get(), false)) {
            TextImportError(kTextOutOfMemory);
            return false;
        }
    }
    // The collection's bounds depend on its members, so they are computed after the last one is in
    // and before the title sheet takes the drawing over.
    drawing->UpdateBounds();
    sheet->SetTitleBlock(drawing.release());
    built = sheet.release();
    return true;
}

namespace {

// Sheet 1 exists and only takes the name; any other number is a new sheet at its place in the
// display order. Null, with the error written, when the sheet cannot be had.
Sheet* OpenTextSheet(SheetMgr& sheets, const std::string& name, int32_t number,
                     int32_t orderPosition) {
    // Any other number would be looked up as a layer index past the sheets.
    if (number < 1 || number > Sheet::kMaxNumber) {
        TextImportError(kTextSheetRefused, name.c_str());
        return nullptr;
    }
    if (number == 1) {
        Sheet* first = sheets.GetSheet(1);
        if (first == nullptr || !first->SetSheetName(name.c_str())) {
            TextImportError(kTextSheetRefused, name.c_str());
            return nullptr;
        }
        return first;
    }
    // A number already in use has its own message, apart from the general refusal. Sheet 1 has
    // been dealt with above, since it exists before the file is read.
    if (sheets.GetSheet(number) != nullptr) {
        TextImportError(kTextSheetNumberTaken, number);
        return nullptr;
    }
    auto sheet = std::unique_ptr<Sheet>(new (std::nothrow) Sheet(number));
    // The tests run in this order: the sheet is opened with the workspace and its name, and then
    // offered to the manager. It is released below after the manager has accepted it, so a refusal
    // at either step frees it.
    if (sheet == nullptr || !sheet->Open(sheets.GetWorkspace(), name.c_str()) ||
        !sheets.AddSheet(sheet.get())) {
        TextImportError(kTextSheetRefused, name.c_str());
        return nullptr;
    }
    Sheet* added = sheet.release();
    // Zero or less means no wish for a position, and the sheet stays where AddSheet put it. With a
    // last position of 4, a wish for 9 becomes 4 and a wish for 2 stays 2.
    if (orderPosition > 0) {
        // A position past the last one moves the sheet to the end.
        const int32_t last = sheets.LastOrderIndex();
        sheets.MoveSheet(number, orderPosition < last ? orderPosition : last);
    }
    return added;
}

// A missing name, a missing manager and an unknown set all give set 0, without a message.
int32_t TextFieldSetIndex(const std::string* name) {
    SchDesign* design = CurrentSchDesign();
    if (name == nullptr || design == nullptr || design->fieldMgr == nullptr) {
        return 0;
    }
    const int32_t index = design->fieldMgr->FindSet(*name);
    return index < 0 ? 0 : index;
}

void ApplyTextPrintSettings(Sheet& sheet, const TextSheetValues& values) {
    sheet.printOption1 = static_cast<uint8_t>(values.drawBorder != 0 ? 1 : 0);
    sheet.printOption2 = static_cast<uint8_t>(values.entireDesign != 0 ? 1 : 0);
    sheet.printOption3 = static_cast<uint8_t>(values.rotated != 0 ? 1 : 0);
    sheet.printMode = values.pageSize;
    sheet.printScale = values.scaleFactor;
    // Without an offset the sheet keeps the one it has.
    if (values.offset != nullptr) {
        sheet.SetPrintOffset(*values.offset);
    }
    // The region is given by its first two points, stored in the file's order without sorting them
    // into lower and upper corner. With fewer than two points both corners become default points,
    // not one corner from the file and one default.
    const AppPoly* region = values.printRegion.get();
    const bool hasRegion = region != nullptr && region->GetCount() >= 2;
    const AppPoint first = hasRegion ? region->GetData()[0] : AppPoint();
    const AppPoint second = hasRegion ? region->GetData()[1] : AppPoint();
    sheet.printX1 = first.x;
    sheet.printY1 = first.y;
    sheet.printX2 = second.x;
    sheet.printY2 = second.y;
}

}  // namespace

// The title sheet is taken over at once, so it is freed when the read ends before it has been
// attached to the sheet.
bool BuildSheet(TextSheetValues& values, TitleSheet* titleSheet) {
    std::unique_ptr<TitleSheet> ownedTitle(titleSheet);
    const std::unique_ptr<TextObjectList> objects = std::move(values.objects);
    SchDesign* design = CurrentSchDesign();
    SheetMgr* sheets = SchTextSheets();
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    if (sheets == nullptr || nets == nullptr) {
        // Missing managers are a fault of the program's state, not of the file, hence an assertion
        // and no import message.
        ZASSERT_FAILED();
        return false;
    }
    const int32_t number = values.number;
    Sheet* sheet = OpenTextSheet(*sheets, values.name != nullptr ? *values.name : std::string(),
                                 number, values.orderNumber);
    if (sheet == nullptr) {
        return false;
    }
    const AppRect& workspace = sheets->GetWorkspace();
    while (objects != nullptr) {
        std::unique_ptr<DrawObj> obj = objects->PopFirst();
        if (obj == nullptr) {
            break;
        }
        obj->UpdateBounds();
        // An object outside the workspace, or touching its edge, is reported and freed at the end
        // of this pass, and the remaining objects are still read.
        if (!InsideTextWorkspace(obj->GetBounds(), workspace)) {
            TextImportWarning(kTextOutsideWorkspace, obj->GetKind());
            continue;
        }
        // An object's layer is the number of its sheet, and it is set before the netlist manager
        // receives the object. The narrowing loses nothing, since OpenTextSheet has held the
        // number to 1..kMaxNumber.
        obj->SetLayer(static_cast<int16_t>(number));
        // Ownership passes when the manager accepts the object. A refused one is freed here and
        // the read ends, while the sheet and the objects inserted earlier stay in the design.
        if (!nets->InsertObject(obj.get())) {
            TextImportError(kTextSheetObjectRefused, number);
            return false;
        }
        obj.release();
    }
    if (ownedTitle != nullptr) {
        // The drawing was built on layer 0 and takes this sheet's layer before the title sheet is
        // handed over.
        if (DrawCollection* drawing = ownedTitle->GetTitleBlock()) {
            drawing->SetLayer(static_cast<int16_t>(number));
        }
        sheet->SetTitleSheet(ownedTitle.release());
    }
    sheet->SetValue(TextFieldSetIndex(values.fieldSetName.get()));
    ApplyTextPrintSettings(*sheet, values);
    return true;
}

bool BuildSymbol(TextSymbolValues& values, Symbol*& built) {
    built = nullptr;
    const std::unique_ptr<TextObjectList> attributes = std::move(values.attributes);
    if (values.refDes == nullptr) {
        TextImportError(kTextSymbolWithoutReference);
        return false;
    }
    const std::string& refDes = *values.refDes;
    SchDesign* design = CurrentSchDesign();
    SchNetMgr* nets = design != nullptr ? design->GetSchNetMgr() : nullptr;
    // The component must be in the netlist already: its instance has to be read before the symbols
    // that show its parts.
    CmpInst* component = nets != nullptr ? nets->FindComponentByName(refDes.c_str()) : nullptr;
    if (component == nullptr) {
        TextImportError(kTextSymbolWithoutComponent, refDes.c_str());
        return false;
    }
    const auto& definitions = TheSchTextImport().symbolDefinitions;
    // A missing symbol name, a missing table and an unknown name all end in the same error.
    const Symbol* definition = values.symbolName != nullptr && definitions != nullptr
                                   ? definitions->Find(*values.symbolName)
                                   : nullptr;
    if (definition == nullptr) {
        TextImportError(kTextSymbolWithoutDefinition,
                        values.symbolName != nullptr ? values.symbolName->c_str() : "");
        return false;
    }
    // The part bits and the part names hold parts 0 to 5000.
    const int32_t part = values.part;
    if (part < 0 || part > CmpInst::kMaxPart) {
        TextImportError(kTextOutOfMemory);
        return false;
    }
    // The definition is drawn around the origin: the point is the symbol's place.
    const AppPoint at = values.position != nullptr ? *values.position : AppPoint();
    const AppRect& drawn = definition->GetBounds();
    // Both corners of the definition are shifted in 64 bits and tested before a copy is made: a
    // left edge of -100 placed at x 1000 is tested as 900. A symbol out of range is dropped and
    // the read goes on.
    if (!TextPlaceable(int64_t{drawn.left} + at.x, int64_t{drawn.bottom} + at.y, ObjKind::kSymbol) ||
        !TextPlaceable(int64_t{drawn.right} + at.x, int64_t{drawn.top} + at.y, ObjKind::kSymbol)) {
        return true;
    }
    // The symbol is a copy, so the moves and attribute changes below leave the definition as it
    // was for the next symbol that uses it.
    auto symbol = std::unique_ptr<Symbol>(new (std::nothrow) Symbol(1));
    if (symbol == nullptr || !definition->CopyTo(*symbol)) {
        TextImportError(kTextOutOfMemory);
        return false;
    }
    symbol->SetComponentId(component->GetIndex());
    symbol->SetPartNumber(part);
    symbol->SetAlternate(values.alternate);

    // Only a positive turn has an effect: 4500 becomes 900, while zero and negative values become
    // 0.
    const int32_t rotation = values.rotation > 0 ? values.rotation % 3600 : 0;
    const bool flipped = values.flipped != 0;
    // The move comes first, because the turn and the mirror use the symbol's place as their pivot
    // and must leave the symbol standing there.
    symbol->Translate(at, 0);
    if (rotation > 0) {
        symbol->Rotate(rotation, &at, 0);
    }
    if (flipped) {
        symbol->Flip(&at, 0);
    }
    while (attributes != nullptr) {
        std::unique_ptr<DrawObj> obj = attributes->PopFirst();
        if (obj == nullptr) {
            break;
        }
        if (obj->GetKind() != ObjKind::kAttr) {
            ZASSERT_FAILED();
            continue;
        }
        // The attribute's location is an offset from the symbol's place, so the sum is what gets
        // tested. An attribute out of range is dropped with a warning and the symbol is still
        // built.
        const AppPoint& offset = static_cast<const Attr*>(obj.get())->GetLocation();
        if (!TextPlaceable(int64_t{offset.x} + at.x, int64_t{offset.y} + at.y, ObjKind::kAttr)) {
            continue;
        }
        // Called after the symbol has been turned and mirrored, so that the construct's attributes
        // are not turned with it. A refusal ends the read and frees the unfinished symbol.
        if (!PlaceSymbolAttribute(*symbol, std::unique_ptr<Attr>(static_cast<Attr*>(obj.release())),
                                  at)) {
            return false;
        }
    }
    // Runs once the construct's attributes are in, so that they take the component's texts too,
    // and before the value table below, whose entry has the last word on the value.
    ResolveTextAttributes(*symbol, *component);
    symbol->SetTypeName(
        component->GetOriginalNameString().substr(0, CmpInst::kMaxOriginalName).c_str());
    // The symbol's name joins the component's reference and the part, with the component's own
    // setting for lettered or numbered parts.
    const std::string name =
        MakePartRef(TextRefDesBase(refDes).c_str(), part, component->alphanumeric);
    // When SetName refuses the name, it is still set as the reference designator, and the read
    // goes on.
    if (!symbol->SetName(name.c_str())) {
        symbol->SetRefDes(name.c_str());
    }
    if (const std::string* value = TextComponentValue(refDes)) {
        ApplyComponentValue(*symbol, *component, *value, rotation, flipped, at);
    }
    symbol->UpdateBounds();
    // This check relies on the part number and the alternative set above. It only warns; the
    // symbol keeps the drawing the file names.
    CheckAttachedSymbol(*symbol, *component);
    built = symbol.release();
    return true;
}
