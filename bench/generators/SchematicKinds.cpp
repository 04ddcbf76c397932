// One object of each remaining record type, the module and its link sheet, the title sheet.
#include "bench/generators/SchematicKinds.h"

#include <memory>
#include <vector>

#include "Sch/objects/CmpInst.h"
#include "Sch/tables/NetIndexTbl.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/Symbol.h"
#include "bench/generators/SchematicModel.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/Field.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/NoteDrawTbl.h"
#include "cmn/docobjects/RefPoint.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/MorvText.h"
#include "etc/CmpPin.h"
#include "platform/graphics/Metafile.h"

namespace schgen {
namespace {

constexpr uint32_t kLinkAttribute = 14534;
// Both the component's pins in AddComponent and the drawn pins in PlaceSymbol run from 1 to this
// count, which keeps their numbers in step. Drawn pins lie 100 mils apart on a box 300 mils high,
// so two fit at 100 and 200; a third would land on the corner.
constexpr int32_t kConnectionPins = 2;

// Takes mils and gives workspace units, so the layout below can be written in mils throughout.
AppPoint Mil(int32_t x, int32_t y) { return AppPoint(x * kMil, y * kMil); }

// Returns false every time, so a caller can set the reason and leave in one statement. The string
// is written without a check, so error must not be null.
bool Fail(std::string* error, const char* why) {
    *error = why;
    return false;
}

// A component of one part with pins P1, P2.
CmpInst* AddComponent(SchematicModel& model, const char* name, int32_t type, std::string* error) {
    int32_t id = 1;
    // The id is one past the highest in use, and gaps are not filled: with components 1, 2 and 7
    // the new one gets 8, and an empty model gives 1.
    for (const auto& [used, c] : model.Components()) {
        id = std::max(id, used + 1);
    }
    auto c = std::make_unique<CmpInst>();
    c->SetIndex(static_cast<int16_t>(id));
    c->SetName(name);
    c->SetOriginalName(type == Symbol::kModule ? "MODULE" : "LINK");
    c->SetLongName(name);
    c->SetRefDesPrefix(type == Symbol::kModule ? "M" : "L");
    c->componentType = type;
    c->SetHomogeneous(true);
    c->ResizePartTexts(1, true, false, false);
    // PlaceSymbol reads this text back (part 1, text 0) as the symbol's library name and type
    // name, so it has to be set before the symbol is placed.
    c->SetPartText(type == Symbol::kModule ? "MODULE" : "LINK", 1, 0);
    for (int32_t n = 1; n <= kConnectionPins; ++n) {
        auto pin = std::make_unique<CmpPin>();
        pin->SetDesignator(std::to_string(n).c_str());
        pin->SetPinName(("P" + std::to_string(n)).c_str());
        pin->SetPartNumber(1);
        // The symbol's drawn pins carry the same numbers 1 and 2, which is how a drawn pin is
        // matched to this one.
        pin->SetSymbolPinNumber(n);
        pin->SetPinType(1);
        if (!c->AddPin(pin.get())) {
            Fail(error, "a pin of the module or link was refused");
            return nullptr;
        }
        // The component holds the pin only once AddPin has accepted it; until then the unique_ptr
        // frees it on the early return.
        pin.release();
    }
    // Taken before the release below empties c. The model owns the component afterwards, and the
    // caller gets a borrowed pointer.
    CmpInst* made = c.get();
    if (!model.AddComponent(c.release(), nullptr)) {
        Fail(error, "the module or link component was refused");
        return nullptr;
    }
    return made;
}

// Its one symbol: a box with the two pins on its left.
bool PlaceSymbol(SchematicModel& model, CmpInst& component, int16_t sheet, const AppPoint& at) {
    auto symbol = std::make_unique<Symbol>(component.GetIndex());
    char library[32];
    component.GetPartText(1, 0, library, sizeof library);
    symbol->SetSymbolName(library);
    symbol->SetOrigin(at);
    symbol->SetLayer(sheet);
    symbol->SetPartNumber(1);
    const AppPoint c[4] = {at, AppPoint(at.x + 400 * kMil, at.y),
                           AppPoint(at.x + 400 * kMil, at.y + 300 * kMil),
                           AppPoint(at.x, at.y + 300 * kMil)};
    // The corners run round the box, and the modulo closes it: side 3 goes from corner 3 back to
    // corner 0.
    for (int i = 0; i < 4; ++i) {
        auto* line = new SchLine(10 * kMil, Line::kPenContinuous);
        line->SetPoints(c[i], c[(i + 1) % 4], 10 * kMil);
        line->UpdateBounds();
        symbol->AddGraphic(line);
    }
    for (int32_t n = 1; n <= kConnectionPins; ++n) {
        symbol->AddPin(new Pin(Pin::kDefaultLength, AppPoint(at.x, at.y + 100 * n * kMil), 1800,
                               n, 0, 0, 0, 0, 1, 1, nullptr, nullptr));
    }
    symbol->SetRefDes(component.GetNameString().c_str());
    symbol->SetTypeName(library);
    // The reference, type and value texts above the box.
    int32_t row = 0;
    // The rows lie 320, 360 and 400 mils above the origin, the lowest 20 mils clear of the 300 mil
    // box. The row advances only for an attribute that is found, so a missing one leaves no gap.
    for (uint32_t id : {Attr::kFirstSpecialId, Attr::kTypeId, Attr::kValueId}) {
        if (Attr* a = symbol->FindAttribute(id)) {
            a->SetLocation(AppPoint(at.x, at.y + (320 + 40 * row++) * kMil));
            a->SetLayer(sheet);
        }
    }
    symbol->SetLayer(sheet);
    // AddObject lists a symbol and flags its part as placed only when this id is above 0, and it
    // files the symbol under its reference. Both must therefore be set before Place.
    symbol->SetComponentId(component.GetIndex());
    symbol->UpdateBounds();
    // On a refusal the unique_ptr still owns the symbol and frees it; on success the sheet's index
    // has it.
    if (!model.Place(symbol.get())) {
        return false;
    }
    symbol.release();
    return true;
}

// Takes ownership from the moment of the call: the object ends up on the sheet or is deleted, so
// the caller must not touch it after a false. The layer is set first because Place picks the sheet
// by it.
bool PlaceObject(SchematicModel& model, DrawObj* obj, int16_t sheet) {
    std::unique_ptr<DrawObj> owned(obj);
    obj->SetLayer(sheet);
    obj->UpdateBounds();
    if (!model.Place(obj)) {
        return false;
    }
    owned.release();
    return true;
}

// The drawing objects of the link sheet, in a row from the origin.
bool PlaceDrawingKinds(SchematicModel& model, int16_t sheet, AppPoint at) {
    // Each call hands out the current point and steps 800 mils to the right, so the order of the
    // calls is the order in the row: from x = 2500 the polygon stands at 2500, the text at 3300,
    // the attribute at 4100. The shapes sized here are at most 400 mils wide, which leaves a gap
    // between them.
    auto next = [&at]() {
        const AppPoint here = at;
        at.x += 800 * kMil;
        return here;
    };
    auto* poly = new MorvelPoly();
    const AppPoint p = next();
    for (const AppPoint& v : {p, AppPoint(p.x + 400 * kMil, p.y),
                              AppPoint(p.x + 200 * kMil, p.y + 300 * kMil)}) {
        poly->AddVertex(v);
    }
    auto* text = new MorvelText(0);
    text->SetText("Link sheet of SUB1");
    text->SetLocation(next());
    auto* attr = new Attr(2);
    attr->SetName("Revision");
    attr->SetValue("B");
    attr->SetLocation(next());
    auto* field = new Field("Checked", "yes");
    field->SetLocation(next());
    auto* info = new InfoPoint(next(), "generated info point", 0);
    auto* mark = new IeeeSym(next(), 1, 100 * kMil);
    auto* pin = new Pin(Pin::kDefaultLength, next(), 0, 1, 0, 0, 0, 0, 1, 1, nullptr, nullptr);
    auto* reference = new RefPoint(next());
    auto* group = new DrawCollection();
    const AppPoint g = next();
    SchLine member(10 * kMil, Line::kPenContinuous);
    member.SetPoints(g, AppPoint(g.x + 300 * kMil, g.y + 300 * kMil), 10 * kMil);
    member.UpdateBounds();
    MorvelText label(0);
    label.SetText("group");
    label.SetLocation(g);
    group->SetOrigin(g);
    // Both members are locals that end with this function while the group lives on in the model,
    // so this relies on AddMember not keeping their addresses.
    group->AddMember(&member, false);
    group->AddMember(&label, false);
    auto* picture = new DrawMetaFile();
    const std::vector<uint8_t> bits = CrossPicture();
    const AppPoint q = next();
    picture->SetPictureBits(bits.data(), bits.size());
    picture->SetRect(q.x, q.y, q.x + 400 * kMil, q.y + 300 * kMil);
    auto* notes = new NoteDrawTbl(0);
    LayTable(*notes, DrawTable::kNoteTable, "Notes", next());
    auto* revisions = new NoteDrawTbl(1);
    LayTable(*revisions, DrawTable::kRevisionNoteTable, "Revisions", next());
    auto* netIndex = new NetIndexTbl();
    LayTable(*netIndex, DrawTable::kNetIndexTable, "Net index", next());
    bool ok = true;
    for (DrawObj* obj : std::initializer_list<DrawObj*>{poly, text, attr, field, info, mark, pin,
                                                        reference, group, picture, notes,
                                                        revisions, netIndex}) {
        // PlaceObject stands left of the &&, so it runs even after an earlier refusal. Turned
        // round, the first refusal would leave the remaining objects without an owner.
        ok = PlaceObject(model, obj, sheet) && ok;
    }
    return ok;
}

}  // namespace

// A picture of a framed cross.
std::vector<uint8_t> CrossPicture() {
    // The drawing is 400 by 300, the same proportions as the rectangle PlaceDrawingKinds gives the
    // picture, so the cross is not stretched.
    plat::MetafileDc dc("cross");
    dc.Rectangle(0, 0, 400, 300);
    dc.MoveTo(0, 0);
    dc.LineTo(400, 300);
    dc.MoveTo(0, 300);
    dc.LineTo(400, 0);
    return dc.Close();
}

// An empty table of the type and title, its placeholder at the point.
void LayTable(DrawTable& table, int32_t type, const char* title, const AppPoint& at) {
    // Type, title and style are in place before the placeholder is built, and the move comes last,
    // when there is a placeholder to move.
    table.tableType = type;
    table.title = title;
    table.SetTextStyleIndex(0);
    table.BuildPlaceholder();
    table.Translate(at, 0);
}

bool AddEveryKind(SchematicModel& model, std::string* error) {
    // Takes the lowest free number: sheets 1, 2 and 3 give 4. In a model without sheets this is 1,
    // and the module then shares the link sheet.
    int16_t sheet = 1;
    while (model.FindSheet(sheet) != nullptr) {
        ++sheet;
    }
    if (sheet > 999 || model.AddSheet(sheet, kLinkSheetName) == nullptr) {
        return Fail(error, "no sheet is free for the link sheet");
    }
    CmpInst* module = AddComponent(model, "M1", Symbol::kModule, error);
    CmpInst* link = AddComponent(model, kLinkSheetName, Symbol::kLink, error);
    // AddComponent has already set the reason, so it is not overwritten here.
    if (module == nullptr || link == nullptr) {
        return false;
    }
    auto* reference = new Attr();
    reference->SetName(LoadResString(kLinkAttribute).c_str());
    // The same constant names the link component, its sheet and this reference, which is what ties
    // the module to its sheet.
    reference->SetValue(kLinkSheetName);
    if (!module->AddAttr(reference)) {
        delete reference;
        return Fail(error, "the module's link reference was refused");
    }
    // The module stands at the top of sheet 1, its link and the other kinds on the link sheet.
    const int32_t top = SchematicModel::kWorkspace / kMil - 1500;
    // The first refusal skips the calls after it. What was already placed stays in the model, so
    // after a false the model is only partly filled.
    if (!PlaceSymbol(model, *module, 1, Mil(2500, top)) ||
        !PlaceSymbol(model, *link, sheet, Mil(2500, 2500)) ||
        !PlaceDrawingKinds(model, sheet, Mil(2500, 4000))) {
        return Fail(error, "an object of the example's kinds was refused");
    }
    auto title = std::make_unique<TitleSheet>();
    title->SetName("GENERATED.TTL");
    // The frame is 8.5 by 11 inches with its corner at the origin.
    title->SetFrame(true, 8500 * kMil, 11000 * kMil, Mil(0, 0));
    model.SetTitleSheet(std::move(title));
    return true;
}

}  // namespace schgen
