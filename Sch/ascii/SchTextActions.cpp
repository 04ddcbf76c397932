// The schematic viewer's actions on the text design grammar.
#include "Sch/ascii/SchTextActions.h"

#include "etc/ascii/TextReportDefinitionBuilder.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "Sch/ascii/SchTextDesign.h"
#include "Sch/ascii/SchTextImport.h"
#include "Sch/ascii/SchTextLibrary.h"
#include "Sch/ascii/SchTextNetlist.h"
#include "Sch/ascii/SchTextObjects.h"
#include "Sch/ascii/SchTextSheets.h"
#include "Sch/document/SchDesign.h"
#include "Sch/objects/IeeeSym.h"
#include "Sch/objects/Pin.h"
#include "Sch/objects/SchLine.h"
#include "Sch/objects/SchPort.h"
#include "Sch/objects/Symbol.h"
#include "Sch/objects/Wire.h"
#include "cmn/attributes/Attr.h"
#include "cmn/docobjects/InfoPt.h"
#include "cmn/docobjects/TitleSheet.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/nets/Net.h"
#include "cmn/text/MorvText.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "etc/ascii/TextAttrBuilder.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextFieldBuilder.h"
#include "etc/ascii/TextFieldSetBuilder.h"
#include "etc/ascii/TextGridBuilder.h"
#include "etc/ascii/TextImportState.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "etc/ascii/TextVariantBuilder.h"

namespace {

// Node names are cut as the netlist manager keeps them.
constexpr size_t kNodeNameLimit = 29;

// The object of a construct that holds one of a kind: a line in a wire, a text as a label;
// anything else is not what the grammar hands there and is dropped.
template <typename T>
std::unique_ptr<T> TakeAs(DrawObj* object, int32_t kind) {
    // Ownership is taken before the kind is looked at, so an object of another kind is destroyed
    // on the early return and the caller gets null. A null argument also gives null, so the caller
    // cannot tell an absent object from a dropped one.
    std::unique_ptr<DrawObj> owned(object);
    if (owned == nullptr || owned->GetKind() != kind) {
        return nullptr;
    }
    // The kind check above is what justifies the static_cast; a kind constant that does not match
    // T would make this cast wrong without any message.
    return std::unique_ptr<T>(static_cast<T*>(owned.release()));
}

// The object is taken by reference: the builder that fills it is another argument of the
// same call, and arguments may be evaluated in any order.
template <typename T>
bool Hand(bool ok, T* const& object, DrawObj*& built) {
    // The pointer is copied out whether or not the builder succeeded. When the builder left its
    // local at null, built becomes null too. Taking T* by value here could copy that null before
    // the builder had run.
    built = object;
    return ok;
}

// A zone record's numbering type (1 letters, 2 numbers) and direction (1 ascending, 2
// descending) from the codes of the words.
int32_t ZoneNumbering(int32_t numType) { return numType == 1 ? 1 : 2; }
// Any code but 1 falls to 2, so a code of 0 is stored as 2 and a zone record holds nothing but 1
// or 2 in these places.
int32_t ZoneDirection(int32_t numDirection) { return numDirection == 1 ? 1 : 2; }

}  // namespace

// Both are defaulted here and not in the class because the unique_ptr member needs the full
// TextTitleSheetValues to destroy it, and the header has just a forward declaration.
SchTextActions::SchTextActions() = default;
SchTextActions::~SchTextActions() = default;

// Raises the stop flag but never lowers it, so a later success cannot hide an earlier failure. The
// answer comes back unchanged. Methods that return a pointer or nothing use this; those that
// return bool mostly hand their result straight to the rule.
bool SchTextActions::Went(bool ok) const {
    if (!ok) {
        stop_ = true;
    }
    return ok;
}

// Reads and clears the flag in one step. After a failed MakeTextFont the first call answers true
// and the next false, so one failure is reported once. Calling it just to look would lose the
// failure.
bool SchTextActions::NullEndsRead() const { return std::exchange(stop_, false); }

// ---- board constructs the schematic builds too, or refuses

bool SchTextActions::SetTextDesignHeader(const TextDesignHeader&) {
    // The refusal travels in the return value, so the stop flag is not needed and stays as it was.
    TextImportError(kTextBoardInSchematic);
    return false;
}

bool SchTextActions::SetTextWorkspace(int32_t width, int32_t height) {
    // False comes back when the current design or its sheet manager is missing, as well as when
    // the size itself is not accepted.
    return SetSchWorkspaceSize(width, height);
}

// The leading :: picks the free builder function. Without it the name would resolve to this
// method, which would call itself without end. The same holds for the other methods here that
// share a name with their builder.
void SchTextActions::BeginTextDesignInfo() { ::BeginTextDesignInfo(); }

void SchTextActions::BeginTextFieldSet(std::string* name) { ::BeginTextFieldSet(name); }

void SchTextActions::AddTextFieldDef(std::string* name, std::string* value) {
    ::AddTextFieldDef(name, value);
}

void SchTextActions::SetTextGlobalAttrs(TextObjectList* attributes) {
    // This method returns nothing, so a failure has to go through the stop flag.
    // SchematicGlobalAttrs applies the same function and returns its answer directly.
    Went(ApplySchGlobalAttrs(attributes));
}

MorvelFont* SchTextActions::MakeTextFont(int32_t type, int32_t family, std::string* face,
                                         int32_t height, int32_t strokeWidth, int32_t weight,
                                         int32_t italic, int32_t charSet, int32_t outPrecision,
                                         int32_t clipPrecision, int32_t quality,
                                         int32_t pitchAndFamily) {
    MorvelFont* font = ::MakeTextFont(type, family, face, height, strokeWidth, weight, italic,
                                      charSet, outPrecision, clipPrecision, quality,
                                      pitchAndFamily);
    // Null is the builder's sign of failure. The flag raised here is what lets NullEndsRead tell
    // it from a null that means nothing was wanted.
    Went(font != nullptr);
    return font;
}

CmpPin* SchTextActions::MakeTextComponentPin(std::string* designator, std::string* name,
                                             int32_t part, int32_t symbolPin,
                                             int32_t gateEquivalence, int32_t pinEquivalence,
                                             int32_t pinType) {
    CmpPin* pin = ::MakeTextComponentPin(designator, name, part, symbolPin, gateEquivalence,
                                         pinEquivalence, pinType);
    Went(pin != nullptr);
    return pin;
}

Cmponent* SchTextActions::MakeTextComponentHeaderOf(std::string* sourceLibrary, int32_t type,
                                                    int32_t parts, int32_t composition,
                                                    int32_t alternates, std::string* prefix,
                                                    int32_t numbering) {
    return BuildSchCompHeader(sourceLibrary, type, parts, composition, alternates, prefix,
                              numbering);
}

bool SchTextActions::AddTextComponentInstance(std::string* designator, std::string* definition,
                                              std::string* originalName, std::string* value,
                                              std::string* patternName,
                                              TextObjectList* attributes) {
    return BuildCompInstance(designator, definition, originalName, value, patternName,
                             attributes);
}

TempNode* SchTextActions::MakeTextNode(std::string* component, std::string* pin) {
    // Both names are owned from the first statement, so they are freed on every way out, the
    // failing one included.
    const std::unique_ptr<std::string> ownedComponent(component);
    const std::unique_ptr<std::string> ownedPin(pin);
    auto node = std::make_unique<TempNode>();
    // A name longer than 29 characters keeps its first 29, and a shorter one is unchanged. A
    // 35-character component name thus loses its last 6. A null name becomes an empty string, so
    // SetNames gets a valid pointer in either case.
    const std::string c =
        ownedComponent != nullptr ? ownedComponent->substr(0, kNodeNameLimit) : "";
    const std::string p = ownedPin != nullptr ? ownedPin->substr(0, kNodeNameLimit) : "";
    // A false answer is reported as lack of memory. The half-made node is freed by its unique_ptr,
    // and the null that goes back is marked as a failure.
    if (!node->SetNames(c.c_str(), p.c_str())) {
        ReportTextOutOfMemory();
        Went(false);
        return nullptr;
    }
    // From here on the node belongs to the caller.
    return node.release();
}

bool SchTextActions::AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag,
                                uint32_t planeColour, uint32_t netColour, TextNodeList* nodes,
                                TextObjectList* attributes, TextLayerAttrsList* layerAttributes) {
    // The colours arrive unsigned and are passed on signed with the same 32 bits: 0xFFFFFFFF
    // reaches BuildNet as -1.
    return BuildNet(name, visible, visibleOnDrag, static_cast<int32_t>(planeColour),
                    static_cast<int32_t>(netColour), nodes, attributes, layerAttributes);
}

bool SchTextActions::AddTextNetClass(std::string* name, TextStringList* netNames,
                                     TextObjectList* attributes,
                                     TextLayerAttrsList* layerAttributes) {
    return BuildNetClass(name, netNames, attributes, layerAttributes);
}

bool SchTextActions::AddTextClassToClassRule(std::string* first, std::string* second,
                                             TextObjectList* attributes,
                                             TextLayerAttrsList* layerAttributes) {
    return BuildClassToClassRule(first, second, attributes, layerAttributes);
}

VariantComponent* SchTextActions::MakeTextVariantComponent(std::string* name,
                                                           TextObjectList* attributes) {
    VariantComponent* component = ::MakeTextVariantComponent(name, attributes);
    Went(component != nullptr);
    return component;
}

TextVariantComponentList* SchTextActions::AppendTextVariantComponent(
    TextVariantComponentList* list, VariantComponent* component) {
    // The pointer that comes back is the one to go on with, not the one passed in. A null raises
    // the stop flag.
    TextVariantComponentList* longer = ::AppendTextVariantComponent(list, component);
    Went(longer != nullptr);
    return longer;
}

// A schematic keeps no dimensions: each link is said and dropped.
TextDimensionRef* SchTextActions::MakeTextDimensionRef(int32_t, int32_t) {
    // The null returned here is not a failure. Went is not called, so NullEndsRead does not end
    // the read on account of it; each link costs one warning.
    TextImportWarning(kTextDimensionRefIgnored);
    return nullptr;
}

bool SchTextActions::AttachDimensionRefs(DrawObj*, TextDimensionRefs* refs) {
    // The object is left alone. The list was handed over and is freed here, and true lets the rule
    // go on. A null list is harmless to delete.
    delete refs;
    return true;
}

DrawObj* SchTextActions::MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end,
                                      int32_t endEnd, int32_t width, int32_t lineStyle,
                                      int32_t flipped, std::string* net, int32_t,
                                      bool* failed) {
    // The pointers go into the record at once, so it owns the two points and the net name from
    // here on and frees whatever BuildLine does not take out of it.
    TextSchLineValues values;
    values.first.reset(start);
    values.firstEnd = startEnd;
    values.second.reset(end);
    values.secondEnd = endEnd;
    values.width = width;
    values.style = lineStyle;
    values.flipped = flipped;
    values.netName.reset(net);
    SchLine* line = nullptr;
    // BuildLine is told about the library section being read, if any, through the shared import
    // state. The flag is only ever set to true here, so the caller must have cleared it
    // beforehand.
    if (!BuildLine(values, TheTextImport().librarySection, line)) {
        *failed = true;
    }
    // Failure is told by the flag and not by a null, since the pointer is returned as the builder
    // left it in both cases.
    return line;
}

DrawObj* SchTextActions::MakeTextArc(AppPoint* centre, int32_t radius, int32_t start,
                                     int32_t sweep, int32_t width, int32_t flipped,
                                     std::string* net, int32_t, bool* failed) {
    DrawObj* arc = nullptr;
    // Centre and net name go straight to the builder without being held here. The unnamed last
    // number has no use for this kind of arc and is dropped.
    if (!BuildArc(centre, radius, start, sweep, width, flipped, net, arc)) {
        *failed = true;
    }
    return arc;
}

DrawObj* SchTextActions::MakeTextTriplePointArc(AppPoint* first, AppPoint* second,
                                                AppPoint* third, int32_t width,
                                                std::string* net, int32_t fixed,
                                                bool* failed) {
    DrawObj* arc = nullptr;
    // Unlike the line and the plain arc, this one passes the fixed mark on, turned into a bool:
    // any value but 0 counts as set.
    if (!BuildTriplePointArc(first, second, third, width, net, arc, fixed != 0)) {
        *failed = true;
    }
    return arc;
}

DrawObj* SchTextActions::MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net) {
    // The builder learns only whether a net was named, not which. The name is freed here, and
    // since the pointer is what is tested, an empty name still counts as a net.
    const std::unique_ptr<std::string> ownedNet(net);
    MorvelPoly* poly = nullptr;
    // A failure goes to the stop flag because this signature has no failed argument.
    Went(BuildPolygon(points, flipped, ownedNet != nullptr, poly));
    return poly;
}

DrawObj* SchTextActions::MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net,
                                         int32_t, std::string* tieNet, TextFilletList* fillets) {
    // The tie net and the fillets were handed over, so they must be freed although nothing uses
    // them. What remains is built as a plain polygon, and MakeTextPoly then takes the points and
    // the net.
    delete tieNet;
    delete fillets;
    return MakeTextPoly(points, flipped, net);
}

Attr* SchTextActions::MakeTextAttribute(TextAttrValues& values) {
    Attr* attr = ::MakeTextAttribute(values);
    Went(attr != nullptr);
    return attr;
}

MorvelText* SchTextActions::MakeTextText(AppPoint* location, std::string* text,
                                         std::string* style, int32_t rotation, int32_t flipped,
                                         int32_t justify) {
    MorvelText* made = ::MakeTextText(location, text, style, rotation, flipped, justify);
    Went(made != nullptr);
    return made;
}

DrawObj* SchTextActions::MakeTextFieldOfKind(int32_t kind) { return ::MakeTextFieldOfKind(kind); }

DrawObj* SchTextActions::MakeTextSheetField(bool count) { return ::MakeTextSheetField(count); }

DrawObj* SchTextActions::MakeTextNoteField(bool revision, int32_t number) {
    return ::MakeTextNoteField(revision, number);
}

void SchTextActions::CheckTextInfoPointValues(int32_t severity, int32_t clearance) {
    // Zero passes silently. Any other value draws a warning, and a point with both values set
    // draws two. Neither stops the read.
    if (severity != 0) {
        TextImportWarning(kTextInfoSeverityIgnored);
    }
    if (clearance != 0) {
        TextImportWarning(kTextInfoClearanceIgnored);
    }
}

DrawObj* SchTextActions::MakeTextInfoPoint(AppPoint* location, std::string* description,
                                           std::string* category, std::string* ruleType,
                                           int32_t number, int32_t violationKind) {
    TextSchInfoPointValues values;
    // The record takes over the position and the three strings, so they are freed with it when the
    // builder leaves them there.
    values.position.reset(location);
    values.description.reset(description);
    values.ruleCategory.reset(category);
    values.ruleType.reset(ruleType);
    values.number = number;
    values.violationType = violationKind;
    InfoPoint* point = nullptr;
    // The point is returned as the builder left it. The stop flag, not the pointer, is what
    // records a failure.
    Went(BuildInfoPoint(values, point));
    return point;
}

DrawObj* SchTextActions::MakeTextRefPoint(AppPoint* location) {
    DrawObj* point = nullptr;
    Went(BuildRefPoint(location, point));
    return point;
}

TextTableInfo* SchTextActions::MakeTextTableInfo(int32_t first, int32_t second) {
    auto info = std::make_unique<TextTableInfo>();
    // The count says that two numbers follow. MakeTextPowerTableInfo starts from this record and
    // overwrites the count with -1.
    info->count = 2;
    info->first = first;
    info->second = second;
    return info.release();
}

void SchTextActions::BeginTextTitleSheet() {
    // Starts from an empty record. One left over from a title sheet that was never ended is
    // destroyed here, so its border and zones cannot leak into this one.
    titleSheet_ = std::make_unique<TextTitleSheetValues>();
}

void SchTextActions::SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width,
                                             AppPoint* offset) {
    // The border is filled before the check so that the offset has an owner. When no title sheet
    // is open, border and offset are freed together at the end.
    auto border = std::make_unique<TextTitleBorder>();
    border->visible = visible;
    border->height = height;
    border->width = width;
    border->offset.reset(offset);
    if (titleSheet_ != nullptr) {
        titleSheet_->border = std::move(border);
    }
}

void SchTextActions::SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction,
                                            int32_t type) {
    if (titleSheet_ == nullptr) {
        return;
    }
    // The zones are created by whichever comes first, a zone record or the zone style. The two can
    // therefore come in either order without wiping each other.
    if (titleSheet_->zones == nullptr) {
        titleSheet_->zones = std::make_unique<TextTitleZones>();
    }
    // The record holds count, numbering and direction in that order, while the arguments give
    // direction before type. A count of 4 with direction 2 and type 1 is stored as 4, 1, 2.
    int32_t* record = horizontal ? titleSheet_->zones->horizontal : titleSheet_->zones->vertical;
    record[0] = count;
    record[1] = ZoneNumbering(type);
    record[2] = ZoneDirection(direction);
}

void SchTextActions::SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName) {
    // The name is owned before the early return, which would otherwise leak it.
    std::unique_ptr<std::string> ownedName(styleName);
    if (titleSheet_ == nullptr) {
        return;
    }
    if (titleSheet_->zones == nullptr) {
        titleSheet_->zones = std::make_unique<TextTitleZones>();
    }
    titleSheet_->zones->visible = visible;
    titleSheet_->zones->styleName = std::move(ownedName);
}

// The title sheet waits for its sheet, or for the design block when it is the design's.
void SchTextActions::EndTextTitleSheet(std::string* name, double number, AppPoint* offset,
                                       TextObjectList* objects) {
    // Moving the record out closes the title sheet: a border or zone that came after this would
    // find no open record and be dropped.
    std::unique_ptr<TextTitleSheetValues> values = std::move(titleSheet_);
    // An end without a begin still makes a title sheet, one with no border and no zones.
    if (values == nullptr) {
        values = std::make_unique<TextTitleSheetValues>();
    }
    values->name.reset(name);
    values->number = number;
    values->offset.reset(offset);
    values->objects.reset(objects);
    TitleSheet* built = nullptr;
    // On failure, whatever was partly built is deleted and the pending title sheet stays as it
    // was.
    if (!BuildTitleSheet(*values, built)) {
        delete built;
        Went(false);
        return;
    }
    // This replaces a pending title sheet that nobody has claimed and destroys it.
    // DesignTitleSheet or Sheet takes the new one, so one of them has to run before the next title
    // sheet ends.
    TheSchTextImport().pendingTitleSheet.reset(built);
}

// The number is not kept. However many layers are disabled, the layer state ends with a single
// warning.
void SchTextActions::DisableTextLayer(int32_t) { layersDisabled_ = true; }

void SchTextActions::SetTextCurrentLayer(int32_t number) {
    // The flag is read and cleared together, so a disabled layer in one layer state does not cause
    // a warning in the next.
    ApplySchLayerState(number, std::exchange(layersDisabled_, false));
}

void SchTextActions::SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid,
                                      std::string* viaGrid, int32_t absolute, int32_t dotted,
                                      int32_t visible, int32_t promptForRelative, int32_t) {
    // The three grid texts are taken over by ApplyGridState. The last number, the visibility of
    // the via grid, is dropped.
    ApplyGridState(absoluteGrid, relativeGrid, viaGrid, absolute, dotted, visible,
                   promptForRelative);
}

void SchTextActions::SetTextEcoRecording(int32_t on) { SetSchEcoRecording(on); }

void SchTextActions::SetTextOnlineChecks(const std::array<int32_t, 9>&) {
    // None of the nine flags is looked at; one warning covers them all.
    IgnoreSchRuleCheckState();
}

void SchTextActions::RuleCheckStateRead() { IgnoreSchRuleCheckState(); }

void SchTextActions::SetTextCurrentStyle(TextStyleKind kind, std::string* name) {
    // The text style is the one kind applied here. For any other kind the name must still be
    // freed, since it was handed over.
    if (kind == TextStyleKind::kText) {
        SetSchCurrentTextStyle(name);
    } else {
        delete name;
    }
}

void SchTextActions::SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point) {
    SetSchReportSettings(style, destination, point);
}

void SchTextActions::AddTextReportCondition(std::string* text) {
    ::AddTextReportCondition(text);
}

void SchTextActions::AddTextReportField(std::string* name, int32_t type, int32_t sortOrder,
                                        int32_t sortType, int32_t shown, int32_t width) {
    ::AddTextReportField(name, type, sortOrder, sortType, shown, width);
}

void SchTextActions::CloseTextReportFieldList() {
    ::CloseTextReportFieldList();
}

void SchTextActions::AddTextReportDefinition(TextReportDefinitionItems& items) {
    ::AddTextReportDefinition(items);
}

// ---- schematic constructs

bool SchTextActions::MissingDesignBlock() {
    // The error alone does not end anything here; the false answer is what tells the rule.
    TextImportError(kTextNoDesignBlock);
    return false;
}

// A schematic turns by quarter turns only.
int32_t SchTextActions::Rotation(int32_t tenths) {
    // Tenths of a degree, so 900 is a quarter turn. Multiples pass unchanged, negative ones and
    // those beyond 3600 included, since nothing is brought into one full turn.
    if (tenths % 900 == 0) {
        return tenths;
    }
    char degrees[32];
    // The warning shows degrees, so 455 is printed as 45.5. The %g form stays well within 32
    // characters for any int32_t.
    std::snprintf(degrees, sizeof degrees, "%g", tenths / 10.0);
    TextImportWarning(kTextRotationTruncated, degrees);
    // Integer division cuts toward zero and does not round to the nearest turn: 1350 becomes 900,
    // 890 becomes 0, and -450 also becomes 0.
    return tenths / 900 * 900;
}

// Nothing has to be prepared; the true answer lets the rule go on.
bool SchTextActions::BeginSchematicDesign() { return true; }

bool SchTextActions::SchematicGlobalAttrs(TextObjectList* attributes) {
    return ApplySchGlobalAttrs(attributes);
}

// The design's own title sheet replaces the one it had.
bool SchTextActions::DesignTitleSheet() {
    SchTextImportState& state = TheSchTextImport();
    // Without a pending title sheet the design keeps the one it has. Without a design the pending
    // one stays where it is. Neither case counts as a failure.
    if (state.pendingTitleSheet != nullptr && state.design != nullptr) {
        state.design->SetTitleSheet(state.pendingTitleSheet.release());
    }
    return true;
}

bool SchTextActions::EndSchematicDesign(std::string* name) {
    delete name;
    return true;
}

bool SchTextActions::SchDesignHeader(const TextSchHeaderSizes& sizes) {
    return ApplySchHeaderSizes(sizes);
}

bool SchTextActions::SymbolDef(std::string* name, std::string* originalName,
                               TextObjectList* objects) {
    return DefineTextSymbol(name, originalName, objects);
}

DrawObj* SchTextActions::MakeTextTableOf(int32_t kind, const AppPoint* location, int32_t width,
                                         int32_t rotation, int32_t flipped, std::string* title,
                                         std::string* styleName, TextTableInfo* info,
                                         int32_t majorColumns, int32_t sheetOnlyNets) {
    // The table record only borrows the info, so this owner has to outlive the BuildTable call. It
    // is declared before the record and is therefore destroyed after it.
    const std::unique_ptr<TextTableInfo> ownedInfo(info);
    TextSchTableValues values;
    values.type = kind;
    // The location is copied because it arrives as a const pointer and stays with the caller,
    // unlike the title, the style name and the info, which are taken over.
    if (location != nullptr) {
        values.position = std::make_unique<AppPoint>(*location);
    }
    values.width = width;
    values.rotation = rotation;
    values.flipped = flipped;
    values.title.reset(title);
    values.styleName.reset(styleName);
    values.info = ownedInfo.get();
    values.majorColumns = majorColumns;
    values.sheetOnlyNets = sheetOnlyNets;
    DrawObj* table = nullptr;
    Went(BuildTable(values, table));
    return table;
}

TextTableInfo* SchTextActions::MakeTextPowerTableInfo(int32_t allPins, int32_t allComponents,
                                                      std::string* prefix) {
    const std::unique_ptr<std::string> ownedPrefix(prefix);
    // The second number is 0 as a filler. The count of 2 set by the shared maker is replaced by -1
    // on the next line, which sets this record apart from an ordinary one.
    TextTableInfo* info = MakeTextTableInfo(allPins, 0);
    info->count = -1;
    info->allComponents = allComponents;
    // An absent prefix leaves the field as the record was created.
    if (ownedPrefix != nullptr) {
        info->prefix = *ownedPrefix;
    }
    return info;
}

bool SchTextActions::Sheet(TextSheetValues& values) {
    // Releasing the pending title sheet hands it to this sheet and leaves none for the next.
    // BuildSheet gets null when no title sheet was read for the sheet.
    return BuildSheet(values, TheSchTextImport().pendingTitleSheet.release());
}

bool SchTextActions::SchematicPrintSettings(TextSchPrintValues& values) {
    return ApplySchPrintSettings(values);
}

// Inside this class Symbol names the method, so the type has to be written ::Symbol. Wire and Pin
// need the same.
bool SchTextActions::Symbol(TextSymbolValues& values, DrawObj*& built) {
    ::Symbol* symbol = nullptr;
    return Hand(BuildSymbol(values, symbol), symbol, built);
}

bool SchTextActions::Wire(DrawObj* line, int32_t showLabel, DrawObj* label, DrawObj*& built) {
    ::Wire* wire = nullptr;
    // A line of the wrong kind is freed and BuildWire gets null in its place; refusing a wire
    // without a line is left to the builder's answer.
    auto ownedLine = TakeAs<SchLine>(line, ObjKind::kLine);
    auto ownedLabel = TakeAs<MorvelText>(label, ObjKind::kText);
    return Hand(BuildWire(ownedLine.release(), showLabel, ownedLabel.release(), wire), wire,
                built);
}

bool SchTextActions::Bus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
                         DrawObj* label, DrawObj*& built) {
    ::Wire* bus = nullptr;
    // The label may be null, either because none was given or because the object was not a text.
    auto ownedLabel = TakeAs<MorvelText>(label, ObjKind::kText);
    return Hand(BuildBus(name, first, second, showLabel, ownedLabel.release(), bus), bus, built);
}

bool SchTextActions::Port(TextPortValues& values, DrawObj*& built) {
    SchPort* port = nullptr;
    // The local pointer is set to null first so that Hand never passes on an indeterminate value
    // when the builder fails early.
    return Hand(BuildPort(values, port), port, built);
}

bool SchTextActions::Pin(TextPinValues& values, DrawObj*& built) {
    ::Pin* pin = nullptr;
    return Hand(BuildPin(values, pin), pin, built);
}

bool SchTextActions::IeeeSymbol(int32_t kind, AppPoint* position, int32_t height,
                                int32_t rotation, int32_t flipped, DrawObj*& built) {
    IeeeSym* symbol = nullptr;
    return Hand(BuildIeeeSymbol(kind, position, height, rotation, flipped, symbol), symbol,
                built);
}

bool SchTextActions::CrossReference(DrawObj* text, DrawObj*& built) {
    // No Hand is needed here, as the builder writes to the caller's DrawObj pointer itself. Only a
    // text gets through to it.
    auto ownedText = TakeAs<MorvelText>(text, ObjKind::kText);
    return BuildCrossReference(ownedText.release(), built);
}
