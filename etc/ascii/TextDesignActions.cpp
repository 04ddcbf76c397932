// The installed actions of the text design grammar and their defaults, which free what they
// are given and build nothing.
#include "etc/ascii/TextDesignActions.h"

#include <new>

#include "cmn/attributes/Attr.h"
#include "cmn/database/DrawObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/nets/Net.h"
#include "cmn/text/MorvFont.h"
#include "etc/CmpPin.h"
#include "etc/Cmponent.h"
#include "gen/BitArray.h"

namespace {

// Decides which set of actions the text design grammar calls and supplies the default set.
// TheTextDesignActions gives the installed object, or this built-in one while none is installed.
// The defaults keep to one ownership rule: a pointer handed over for keeping is deleted, whereas
// outputs, references and borrowed objects stay with the caller. Actions that answer with a bool
// say true, and those that would make an object return null, except MakeTextIslandFill. Since
// delete accepts null, optional parts need no test.
TextDesignActions gDefaultActions;
// Borrowed, not owned; null means that the defaults apply. Access is not locked, so changing the
// set must not overlap with its use on another thread.
TextDesignActions* gActions = nullptr;

// The definition holds raw pointers that it does not free itself. They are set to null after the
// delete because the caller keeps the struct and could otherwise free or read them again. The name
// and the numbers are left as they were.
void DropTextValues(TextLayerDef& def) {
    delete def.planeNet;
    delete def.attributes;
    delete def.drillSymbolConfig;
    def.planeNet = nullptr;
    def.attributes = nullptr;
    def.drillSymbolConfig = nullptr;
}

void DropTextValues(TextAttrValues& values) {
    // The list holds the addresses of the members, so writing through the loop variable clears the
    // member itself and not a copy of its pointer. A new text member has to be added here or it
    // leaks.
    for (std::string** text :
         {&values.name, &values.value, &values.style, &values.formula, &values.comment}) {
        delete *text;
        *text = nullptr;
    }
    // The location is a point and not a string, so it cannot go through the loop above.
    delete values.location;
    values.location = nullptr;
}

// Frees and clears the seven strings in the same way as for attribute values, so a second call on
// the same items does nothing.
void DropTextValues(TextReportDefinitionItems& items) {
    for (std::string** text : {&items.name, &items.extension, &items.header, &items.footer,
                               &items.dataFileName, &items.mapFileName, &items.variantName}) {
        delete *text;
        *text = nullptr;
    }
}

}  // namespace

// The choice is made at each call. A reference kept across SetTextDesignActions still points to
// the earlier set, so fetch it again after a change.
TextDesignActions& TheTextDesignActions() {
    return gActions != nullptr ? *gActions : gDefaultActions;
}

// Returns the former set so that the caller can put it back. Starting with none installed,
// installing A returns null, then installing B returns A; passing null goes back to the defaults.
// Nothing is deleted here, so an installed object must outlive its time as the current set.
TextDesignActions* SetTextDesignActions(TextDesignActions* actions) {
    TextDesignActions* old = gActions;
    gActions = actions;
    return old;
}

void TextDesignActions::SetTextLegacyBackoff(int32_t /*on*/) {}

bool TextDesignActions::SetTextDesignHeader(const TextDesignHeader& /*header*/) {
    return true;
}

// Both lists belong to the action from the call on, so the default has to free them even though it
// puts nothing on the board.
bool TextDesignActions::AddTextBoardObjects(TextObjectList* multiLayer,
                                            TextObjectLists* layerContents) {
    delete multiLayer;
    delete layerContents;
    return true;
}

// The result is null and not the list that came in, because that list has just been deleted. An
// action that keeps the objects must return a list that is still alive.
TextObjectList* TextDesignActions::PutTextObjectsOnLayer(int32_t /*layer*/,
                                                         TextObjectList* objects) {
    delete objects;
    return nullptr;
}

bool TextDesignActions::AddTextCamQueueEntry(std::string* name, BitArray* layers) {
    delete name;
    delete layers;
    return true;
}

// The corner points are consumed though no region results, so the caller must not use them after
// the call.
AppPoly* TextDesignActions::MakeTextDesignRegion(AppPoint* first, AppPoint* second) {
    delete first;
    delete second;
    return nullptr;
}

// The title and caption are finished objects, not strings. Whatever made them has passed them on,
// so this is the last place that can free them, along with the region and the layer set.
DrawObj* TextDesignActions::MakeTextDesignView(AppPoint* location, std::string* styleName,
                                               double /*scale*/, int32_t /*mirrored*/,
                                               DrawObj* title, DrawObj* caption, AppPoly* region,
                                               BitArray* layers) {
    delete location;
    delete styleName;
    delete title;
    delete caption;
    delete region;
    delete layers;
    return nullptr;
}

// The settings come by reference and remain the caller's. The location, the three groups of
// graphics and the two point lists are handed over, and each is deleted exactly once.
DrawObj* TextDesignActions::MakeTextDimension(const TextDimensionSettings& /*settings*/,
                                              AppPoint* location, TextObjectLists* dimensionLines,
                                              TextObjectLists* extensionLines,
                                              TextObjectLists* texts, AppPoly* points,
                                              AppPoly* offsets) {
    delete location;
    delete dimensionLines;
    delete extensionLines;
    delete texts;
    delete points;
    delete offsets;
    return nullptr;
}

// Consumes the row and returns null, so the result must replace the caller's pointer to it.
TextObjectList* TextDesignActions::TextDimensionRow(TextObjectList* row) {
    delete row;
    return nullptr;
}

// Gets plain numbers only, so there is nothing to free; the null it returns can go straight into
// AppendTextDimensionRef.
TextDimensionRef* TextDesignActions::MakeTextDimensionRef(int32_t /*id*/, int32_t /*index*/) {
    return nullptr;
}

// Takes the list as well as the new link and returns null. A caller that passes the result back in
// starts the next call with a null list, which the delete accepts.
TextDimensionRefs* TextDesignActions::AppendTextDimensionRef(TextDimensionRefs* list,
                                                             TextDimensionRef* ref) {
    delete list;
    delete ref;
    return nullptr;
}

// The object stays the rule's: only the links are dropped.
bool TextDesignActions::AttachDimensionRefs(DrawObj*, TextDimensionRefs* refs) {
    delete refs;
    return true;
}

void TextDesignActions::BeginTextDataBlock(int32_t /*byteCount*/) {}

void TextDesignActions::AddTextDataWord(uint32_t /*word*/) {}

// The vector is neither filled, cleared nor deleted; it stays the caller's, with the contents it
// had.
bool TextDesignActions::EndTextDataBlock(std::vector<uint32_t>* /*words*/) {
    return true;
}

// Gives back the precision unchanged, so 3 stays 3; an action that maps it to another value has to
// replace this one.
int32_t TextDesignActions::TextDrillTablePrecision(int32_t precision) {
    return precision;
}

// Answers 0 for any pair of digit counts.
int32_t TextDesignActions::TextMetricDrillFormat(int32_t /*integerDigits*/,
                                                 int32_t /*decimalDigits*/) {
    return 0;
}

void TextDesignActions::BeginTextDrillSettings() {}

void TextDesignActions::AddTextTool(int32_t /*code*/, int32_t /*diameter*/) {}

void TextDesignActions::AddTextToolAssignment(int32_t /*holeDiameter*/, int32_t /*plated*/,
                                              int32_t /*code*/) {}

// Of the seven arguments only the output path is owned; the rest are plain numbers.
bool TextDesignActions::SetTextDrillSettings(int32_t /*unit*/, int32_t /*metricFormat*/,
                                             int32_t /*codeFormat*/, int32_t /*zeroFormat*/,
                                             std::string* outputPath, int32_t /*viewLog*/,
                                             int32_t /*autoClear*/) {
    delete outputPath;
    return true;
}

// The code is written even though no letter is looked at, so the caller reads a defined value
// after the true result: "A" and "B" both give 0. The pointer must not be null.
bool TextDesignActions::DrillSymbolFromLetter(const std::string& /*text*/, int32_t* code) {
    *code = 0;
    return true;
}

void TextDesignActions::AssignTextDrillSymbol(int32_t /*code*/, int32_t /*holeDiameter*/,
                                              int32_t /*plated*/) {}

void TextDesignActions::AddTextDrillSymbolConfig(std::string* name, int32_t /*size*/,
                                                 int32_t /*plated*/, int32_t /*nonPlated*/,
                                                 uint32_t /*colour*/, int32_t /*pads*/,
                                                 int32_t /*vias*/, int32_t /*startLayer*/,
                                                 int32_t /*endLayer*/) {
    delete name;
}

// Consumes the corner point; the radius is dropped with it.
TextFilletDesc* TextDesignActions::MakeTextFilletDesc(AppPoint* location, int32_t /*radius*/) {
    delete location;
    return nullptr;
}

// The whole list is consumed, not just changed, so the caller has to go on with the returned
// pointer, which is null here.
TextFilletList* TextDesignActions::SetTextFilletChordHeight(TextFilletList* fillets,
                                                            int32_t /*chordHeight*/) {
    delete fillets;
    return nullptr;
}

void TextDesignActions::BeginTextGerberSettings() {}

// Deleting the polygon also frees its outline, since TextPadShape holds that in a unique_ptr. This
// needs the full AppPoly type, which the includes above provide.
bool TextDesignActions::AddTextAperture(int32_t /*dCode*/, int32_t /*shape*/, int32_t /*width*/,
                                        int32_t /*height*/, int32_t /*holeDiameter*/,
                                        std::string* description, int32_t /*type*/,
                                        int32_t /*rotation*/, AppPoint* offset,
                                        TextPadShape* polygon) {
    delete description;
    delete offset;
    delete polygon;
    return true;
}

void TextDesignActions::AddTextApertureAssignment(int32_t /*dCode*/, std::string* key) {
    delete key;
}

bool TextDesignActions::SetTextGerberSettings(const TextGerberOptions& /*options*/,
                                              std::string* outputPath) {
    delete outputPath;
    return true;
}

// The list holds copies of the pointers, so the caller's own variables still hold the old
// addresses afterwards and must not be used. Null entries are allowed: for a, null, b the two
// strings are freed. The same string must not appear twice. The output is set to null so that the
// caller does not read an old value.
bool TextDesignActions::JoinTextMnemonic(std::initializer_list<std::string*> strings,
                                         std::string** joined) {
    for (std::string* text : strings) {
        delete text;
    }
    *joined = nullptr;
    return true;
}

// Takes over the point and three strings; the number and the violation kind need no cleaning up.
DrawObj* TextDesignActions::MakeTextInfoPoint(AppPoint* location, std::string* description,
                                              std::string* category, std::string* ruleType,
                                              int32_t /*number*/, int32_t /*violationKind*/) {
    delete location;
    delete description;
    delete category;
    delete ruleType;
    return nullptr;
}

void TextDesignActions::CheckTextInfoPointValues(int32_t /*severity*/, int32_t /*clearance*/) {}

// The definition comes by reference, so its pointers are cleared as well as freed. The caller can
// still read the name, number and clearances after the call.
bool TextDesignActions::AddTextLayerDef(TextLayerDef& def) {
    DropTextValues(def);
    return true;
}

// Accepts any number, zero and negative ones included; a real range check belongs in an installed
// action.
bool TextDesignActions::CheckTextLayerNumber(int32_t /*number*/) {
    return true;
}

bool TextDesignActions::SetTextWorkspace(int32_t /*width*/, int32_t /*height*/) {
    return true;
}

// Both names are consumed and no node is made, so the node list has nothing to take from this
// call.
TempNode* TextDesignActions::MakeTextNode(std::string* component, std::string* pin) {
    delete component;
    delete pin;
    return nullptr;
}

// The per-layer list goes with the net: a TextLayerAttrs holds its attributes in a unique_ptr, so
// destroying an entry frees them too.
bool TextDesignActions::AddTextNet(std::string* name, int32_t /*visible*/,
                                   int32_t /*visibleOnDrag*/, uint32_t /*planeColour*/,
                                   uint32_t /*netColour*/, TextNodeList* nodes,
                                   TextObjectList* attributes,
                                   TextLayerAttrsList* layerAttributes) {
    delete name;
    delete nodes;
    delete attributes;
    delete layerAttributes;
    return true;
}

// The net names are only dropped, not compared with known nets, so a class that names an unknown
// net is accepted as well.
bool TextDesignActions::AddTextNetClass(std::string* name, TextStringList* netNames,
                                        TextObjectList* attributes,
                                        TextLayerAttrsList* layerAttributes) {
    delete name;
    delete netNames;
    delete attributes;
    delete layerAttributes;
    return true;
}

// The net and the default pin are separate strings and both belong to this call, as do the style
// and the location.
DrawObj* TextDesignActions::MakeTextPad(int32_t /*number*/, std::string* style, AppPoint* location,
                                        int32_t /*rotation*/, int32_t /*flipped*/, std::string* net,
                                        std::string* defaultPin, int32_t /*fixed*/) {
    delete style;
    delete location;
    delete net;
    delete defaultPin;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextVia(std::string* style, AppPoint* location,
                                        int32_t /*rotation*/, int32_t /*flipped*/, std::string* net,
                                        int32_t /*fixed*/) {
    delete style;
    delete location;
    delete net;
    return nullptr;
}

// The failure flag is not written. Null here therefore does not mean an error, and a caller that
// tests the flag must set it to false before the call. The arc actions below leave it alone in the
// same way.
DrawObj* TextDesignActions::MakeTextLine(AppPoint* start, int32_t /*startEnd*/, AppPoint* end,
                                         int32_t /*endEnd*/, int32_t /*width*/,
                                         int32_t /*lineStyle*/, int32_t /*flipped*/,
                                         std::string* net, int32_t /*fixed*/, bool* /*failed*/) {
    delete start;
    delete end;
    delete net;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextArc(AppPoint* centre, int32_t /*radius*/, int32_t /*start*/,
                                        int32_t /*sweep*/, int32_t /*width*/, int32_t /*flipped*/,
                                        std::string* net, int32_t /*fixed*/, bool* /*failed*/) {
    delete centre;
    delete net;
    return nullptr;
}

// Each of the three points must be an object of its own, because each is deleted.
DrawObj* TextDesignActions::MakeTextTriplePointArc(AppPoint* first, AppPoint* second,
                                                   AppPoint* third, int32_t /*width*/,
                                                   std::string* net, int32_t /*fixed*/,
                                                   bool* /*failed*/) {
    delete first;
    delete second;
    delete third;
    delete net;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextPoly(AppPoly* points, int32_t /*flipped*/, std::string* net) {
    delete points;
    delete net;
    return nullptr;
}

// Besides the outline and its net, this form owns the tie net and the fillet list. The copper tie
// flag does not matter for freeing: the tie net is deleted whether the flag is set or not.
DrawObj* TextDesignActions::MakeTextPcbPoly(AppPoly* points, int32_t /*flipped*/, std::string* net,
                                            int32_t /*copperTie*/, std::string* tieNet,
                                            TextFilletList* fillets) {
    delete points;
    delete net;
    delete tieNet;
    delete fillets;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextOutline(AppPoly* points) {
    delete points;
    return nullptr;
}

// The polygon is an object made earlier that passes in here. An action that turns it into a
// keepout takes it over; this one deletes it, so it must not be on a list as well.
DrawObj* TextDesignActions::MakeTextKeepout(DrawObj* polygon, bool /*cutout*/) {
    delete polygon;
    return nullptr;
}

// Owns the outline object in the same way as the keepout above, and the net name with it.
DrawObj* TextDesignActions::MakeTextPlane(std::string* net, int32_t /*width*/, DrawObj* outline) {
    delete net;
    delete outline;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextRefPoint(AppPoint* location) {
    delete location;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextPickPoint(AppPoint* location, int32_t /*flipped*/,
                                              int32_t /*visible*/) {
    delete location;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextGluePoint(AppPoint* location, int32_t /*flipped*/,
                                              int32_t /*visible*/) {
    delete location;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextTestPoint(AppPoint* location, int32_t /*side*/,
                                              int32_t /*snap*/, int32_t /*fixed*/) {
    delete location;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextLineKeepout(AppPoint* start, AppPoint* end) {
    delete start;
    delete end;
    return nullptr;
}

// The net name and both ends are consumed; without a result there is no link left between the two
// points.
DrawObj* TextDesignActions::MakeTextFromTo(std::string* net, AppPoint* start, AppPoint* end) {
    delete net;
    delete start;
    delete end;
    return nullptr;
}

void TextDesignActions::BeginTextOdbSettings() {}

// The flags are a reference to the caller's record and stay there, while the three names and the
// list of included layers are freed.
bool TextDesignActions::AddTextOdbLayer(std::string* name, int32_t /*context*/, int32_t /*type*/,
                                        int32_t /*polarity*/, std::string* startLayer,
                                        std::string* endLayer, const TextOdbFlags& /*flags*/,
                                        TextStringList* included) {
    delete name;
    delete startLayer;
    delete endLayer;
    delete included;
    return true;
}

void TextDesignActions::SetTextOdbSettings(std::string* outputPath, int32_t /*viewLog*/) {
    delete outputPath;
}

// Nothing is staged, so ClearTextOutputOptions has nothing to undo. The offset and the variant
// name are freed at once; the bits belong to the caller.
void TextDesignActions::StageTextOutputOptions(int32_t /*selected*/, AppPoint* offset,
                                               int32_t /*drillSymbolSize*/, int32_t /*plated*/,
                                               int32_t /*nonPlated*/,
                                               const std::array<int32_t, 13>& /*bits*/,
                                               std::string* variant) {
    delete offset;
    delete variant;
}

void TextDesignActions::ClearTextOutputOptions() {}

// Accepts the pattern without recording its name, so two definitions of the same name both give
// true.
bool TextDesignActions::DefineTextPattern(std::string* name, std::string* originalName,
                                          TextObjectList* multiLayer,
                                          TextObjectLists* layerContents) {
    delete name;
    delete originalName;
    delete multiLayer;
    delete layerContents;
    return true;
}

// Six of the arguments are owned, among them the graphics references with their attributes. A new
// pointer argument needs its own delete here.
DrawObj* TextDesignActions::PlaceTextPattern(std::string* patternName, std::string* designator,
                                             AppPoint* location, int32_t /*rotation*/,
                                             int32_t /*flipped*/, int32_t /*fixed*/,
                                             std::string* graphicsName,
                                             TextGraphicsRefList* graphicsRefs,
                                             TextObjectList* attributes) {
    delete patternName;
    delete designator;
    delete location;
    delete graphicsName;
    delete graphicsRefs;
    delete attributes;
    return nullptr;
}

// Takes the same kind of content as DefineTextPattern but answers with a value instead of a bool.
// Null means that nothing was made for a multi-pattern to collect.
TextActionValue* TextDesignActions::MakeTextPatternGraphics(std::string* name,
                                                            TextObjectList* multiLayer,
                                                            TextObjectLists* layerContents) {
    delete name;
    delete multiLayer;
    delete layerContents;
    return nullptr;
}

TextOrientationEntry* TextDesignActions::MakeTextOrientationEntry(std::string* graphics,
                                                                  int32_t /*code*/) {
    delete graphics;
    return nullptr;
}

// The graphics and the orientation entries are separate lists, and both end here. The current name
// is not checked against the graphics.
bool TextDesignActions::DefineTextMultiPattern(std::string* name, std::string* originalName,
                                               std::string* current, TextActionValues* graphics,
                                               TextOrientationList* orientations) {
    delete name;
    delete originalName;
    delete current;
    delete graphics;
    delete orientations;
    return true;
}

DrawObj* TextDesignActions::MakeTextMetafile(AppPoint* location, double /*scale*/,
                                             int32_t /*hasData*/) {
    delete location;
    return nullptr;
}

// The picture is a drawing object built beforehand; it is freed together with the four strings and
// the location.
DrawObj* TextDesignActions::MakeTextDetail(std::string* fileName, AppPoint* location,
                                           std::string* title, std::string* caption,
                                           std::string* styleName, DrawObj* picture) {
    delete fileName;
    delete location;
    delete title;
    delete caption;
    delete styleName;
    delete picture;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextStackUpDiagram(AppPoint* location, double /*scale*/,
                                                   int32_t /*width*/, std::string* title,
                                                   std::string* caption, std::string* styleName,
                                                   int32_t /*style*/) {
    delete location;
    delete title;
    delete caption;
    delete styleName;
    return nullptr;
}

TextActionValue* TextDesignActions::MakeTextThermal(AppPoint* from, AppPoint* to,
                                                    int32_t /*width*/) {
    delete from;
    delete to;
    return nullptr;
}

// The outline, its cutouts and its spokes are consumed together. Since no island comes back,
// nothing outside may still refer to one of them.
TextActionValue* TextDesignActions::MakeTextPourIsland(AppPoly* outline, TextPolyList* cutouts,
                                                       TextActionValues* spokes) {
    delete outline;
    delete cutouts;
    delete spokes;
    return nullptr;
}

TextActionValue* TextDesignActions::MakeTextPourVertex(int32_t /*depth*/, int32_t /*first*/,
                                                       AppPoint* point) {
    delete point;
    return nullptr;
}

// Only numbers come in, so the removal bits and the area are dropped without any cleaning up.
TextIslandRemoval* TextDesignActions::MakeTextIslandRemoval(int32_t /*tag*/, double /*area*/) {
    return nullptr;
}

// The polygon is const and only lent for a look. Deleting it here would break the caller, which
// still owns it.
void TextDesignActions::CheckTextFillPoly(const DrawObj* /*polygon*/) {}

// The one maker here that returns an object: an empty value that the caller then owns. It can go
// on to MakeTextCopperPour, whose default deletes it as the fill. Because of the nothrow form,
// running out of memory gives null and not an exception.
TextActionValue* TextDesignActions::MakeTextIslandFill(int32_t /*rotation*/,
                                                       TextObjectList* polygons) {
    delete polygons;
    // Read for its form only: the parse goes on.
    return new (std::nothrow) TextActionValue();
}

// The settings are shared by both pour forms and stay the caller's. This form owns the removal
// record and the islands, where the other owns a fill, vertices and thermals.
DrawObj* TextDesignActions::MakeTextCopperPour2(const TextPourSettings& /*settings*/,
                                                std::string* net, TextIslandRemoval* removal,
                                                DrawObj* outline, TextActionValues* islands) {
    delete net;
    delete removal;
    delete outline;
    delete islands;
    return nullptr;
}

// The fill may be the value that MakeTextIslandFill made, so leaving out its delete would leak one
// object per pour.
DrawObj* TextDesignActions::MakeTextCopperPour(const TextPourSettings& /*settings*/,
                                               std::string* net, DrawObj* outline,
                                               TextActionValue* fill, TextActionValues* vertices,
                                               TextActionValues* thermals) {
    delete net;
    delete outline;
    delete fill;
    delete vertices;
    delete thermals;
    return nullptr;
}

void TextDesignActions::BeginTextPrintSettings() {}

void TextDesignActions::BeginTextOrderedLayers() {}

void TextDesignActions::AddTextOrderedLayer(int32_t /*number*/) {}

// The layer set and the region are owned next to the name. They are freed whatever the flags say,
// so a region given together with the entire-design flag does not leak.
bool TextDesignActions::AddTextPrintItem(std::string* name, BitArray* layers,
                                         int32_t /*hasOrderedLayers*/, int32_t /*rotated*/,
                                         int32_t /*draft*/, int32_t /*thinStroke*/,
                                         double /*scale*/, int32_t /*hasOptions*/,
                                         int32_t /*cutouts*/, int32_t /*gluePoints*/,
                                         int32_t /*pickPoints*/, int32_t /*fitToPage*/,
                                         int32_t /*entireDesign*/, AppPoly* region) {
    delete name;
    delete layers;
    delete region;
    return true;
}

bool TextDesignActions::SetTextPrintSettings() {
    return true;
}

void TextDesignActions::DisableTextLayer(int32_t /*number*/) {}

void TextDesignActions::SetTextCurrentLayer(int32_t /*number*/) {}

// The three grids arrive as text and are not parsed, so a malformed number goes unnoticed here.
void TextDesignActions::SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid,
                                         std::string* viaGrid, int32_t /*absolute*/,
                                         int32_t /*dotted*/, int32_t /*visible*/,
                                         int32_t /*promptForRelative*/,
                                         int32_t /*viaGridVisibility*/) {
    delete absoluteGrid;
    delete relativeGrid;
    delete viaGrid;
}

void TextDesignActions::SetTextEcoRecording(int32_t /*on*/) {}

void TextDesignActions::SetTextOnlineChecks(const std::array<int32_t, 9>& /*flags*/) {}

void TextDesignActions::SetTextRuleCheckRegion(AppPoint* first, AppPoint* second) {
    delete first;
    delete second;
}

// The kind plays no part in freeing: the name is consumed for text, pad and via styles alike.
void TextDesignActions::SetTextCurrentStyle(TextStyleKind /*kind*/, std::string* name) {
    delete name;
}

void TextDesignActions::SetTextReportSettings(int32_t /*style*/, int32_t /*destination*/,
                                              AppPoint* point) {
    delete point;
}

// Room members are names and not objects, so freeing their list touches no component; the outline,
// however, is an object and is freed itself.
DrawObj* TextDesignActions::MakeTextRoom(std::string* name, int32_t /*fillPattern*/,
                                         int32_t /*placementSide*/, int32_t /*fixed*/,
                                         TextStringList* members, TextObjectList* attributes,
                                         DrawObj* outline) {
    delete name;
    delete members;
    delete attributes;
    delete outline;
    return nullptr;
}

bool TextDesignActions::AcceptTextSchematicDesign() {
    return true;
}

// Title and rows are consumed and no column is returned, so AppendTextTableColumn gets null for
// it.
TextTableColumn* TextDesignActions::MakeTextTableColumn(std::string* title, int32_t /*width*/,
                                                        TextValueList<std::string>* rows) {
    delete title;
    delete rows;
    return nullptr;
}

// The list being built is itself a TextTableInfo. It is freed with the columns it holds, and null
// is returned in its place.
TextTableInfo* TextDesignActions::AppendTextTableColumn(TextTableInfo* list,
                                                        TextTableColumn* column) {
    delete list;
    delete column;
    return nullptr;
}

TextTableInfo* TextDesignActions::MakeTextTableInfo(int32_t /*first*/, int32_t /*second*/) {
    return nullptr;
}

// The columns come as a TextTableInfo, the type that AppendTextTableColumn returns. They are null
// when that default ran before, which the delete accepts.
TextTableInfo* TextDesignActions::MakeTextDrillTableInfo(int32_t /*units*/, int32_t /*precision*/,
                                                         TextTableInfo* columns) {
    delete columns;
    return nullptr;
}

// The location is a const pointer and is not freed, unlike in most other actions that place
// something: it stays with the caller, who must free it. Title, style name and info are consumed.
DrawObj* TextDesignActions::MakeTextTable(int32_t /*kind*/, const AppPoint* /*location*/,
                                          int32_t /*width*/, int32_t /*rotation*/,
                                          int32_t /*flipped*/, std::string* title,
                                          std::string* styleName, TextTableInfo* info) {
    delete title;
    delete styleName;
    delete info;
    return nullptr;
}

void TextDesignActions::BeginTextTitleSheet() {}

void TextDesignActions::SetTextTitleSheetBorder(int32_t /*visible*/, int32_t /*height*/,
                                                int32_t /*width*/, AppPoint* offset) {
    delete offset;
}

void TextDesignActions::SetTextTitleSheetZones(bool /*horizontal*/, int32_t /*count*/,
                                               int32_t /*direction*/, int32_t /*type*/) {}

void TextDesignActions::SetTextTitleSheetZoneStyle(int32_t /*visible*/, std::string* styleName) {
    delete styleName;
}

// Closes the title sheet and frees its name, offset and objects. Nothing was stored by the border
// and zone calls before it, so there is no other state to clear.
void TextDesignActions::EndTextTitleSheet(std::string* name, double /*number*/, AppPoint* offset,
                                          TextObjectList* objects) {
    delete name;
    delete offset;
    delete objects;
}

void TextDesignActions::AttachTextTitleSheet(int32_t /*layerNumber*/) {}

// Only the face name is owned. The null result can go to AddTextTextStyle as either font.
MorvelFont* TextDesignActions::MakeTextFont(int32_t /*type*/, int32_t /*family*/, std::string* face,
                                            int32_t /*height*/, int32_t /*strokeWidth*/,
                                            int32_t /*weight*/, int32_t /*italic*/,
                                            int32_t /*charSet*/, int32_t /*outPrecision*/,
                                            int32_t /*clipPrecision*/, int32_t /*quality*/,
                                            int32_t /*pitchAndFamily*/) {
    delete face;
    return nullptr;
}

// The two fonts must be different objects, or null, since each is deleted.
bool TextDesignActions::AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second,
                                         int32_t /*allowed*/, int32_t /*shown*/) {
    delete name;
    delete first;
    delete second;
    return true;
}

// Owns the same two texts as the builder function of this name, but does not look at them: an
// empty designator gives null without an error.
CmpPin* TextDesignActions::MakeTextComponentPin(std::string* designator, std::string* name,
                                                int32_t /*part*/, int32_t /*symbolPin*/,
                                                int32_t /*gateEquivalence*/,
                                                int32_t /*pinEquivalence*/, int32_t /*pinType*/) {
    delete designator;
    delete name;
    return nullptr;
}

// Frees the same seven pointers that the builder function of this name takes over. The component
// is destroyed and does not reach the import's tables, yet the answer is true.
bool TextDesignActions::DefineTextComponent(std::string* name, std::string* originalName,
                                            Cmponent* component, TextPinList* pins,
                                            TextAttachedSymbolList* symbols,
                                            TextAttachedPatternList* patterns,
                                            TextObjectList* attributes) {
    delete name;
    delete originalName;
    delete component;
    delete pins;
    delete symbols;
    delete patterns;
    delete attributes;
    return true;
}

// The definition name is not looked up, so an instance of an unknown component is accepted here.
bool TextDesignActions::AddTextComponentInstance(std::string* designator, std::string* definition,
                                                 std::string* originalName, std::string* value,
                                                 std::string* patternName,
                                                 TextObjectList* attributes) {
    delete designator;
    delete definition;
    delete originalName;
    delete value;
    delete patternName;
    delete attributes;
    return true;
}

// The class names are not looked up, so unknown classes log no error, unlike in the builder
// function of this name.
bool TextDesignActions::AddTextClassToClassRule(std::string* first, std::string* second,
                                                TextObjectList* attributes,
                                                TextLayerAttrsList* layerAttributes) {
    delete first;
    delete second;
    delete attributes;
    delete layerAttributes;
    return true;
}

void TextDesignActions::BeginTextDesignInfo() {}

// The set's name is freed at once, so the field definitions that follow cannot be tied to it.
void TextDesignActions::BeginTextFieldSet(std::string* name) {
    delete name;
}

void TextDesignActions::AddTextFieldDef(std::string* name, std::string* value) {
    delete name;
    delete value;
}

void TextDesignActions::AddTextFieldNote(int32_t /*kind*/, std::string* text) {
    delete text;
}

// The date and time are strings like the rest and are freed unread; their form is not checked.
void TextDesignActions::EndTextDesignInfo(std::string* title, std::string* author,
                                          std::string* date, std::string* time,
                                          std::string* revision) {
    delete title;
    delete author;
    delete date;
    delete time;
    delete revision;
}

bool TextDesignActions::AddTextGrids(AppPoint* origin, TextStringList* grids,
                                     int32_t /*unitCode*/) {
    delete origin;
    delete grids;
    return true;
}

VariantComponent* TextDesignActions::MakeTextVariantComponent(std::string* name,
                                                              TextObjectList* attributes) {
    delete name;
    delete attributes;
    return nullptr;
}

// The list and the component are freed through their own helper functions and not with a plain
// delete. Both are gone after the call, and the null result is what the next append should be
// given.
TextVariantComponentList* TextDesignActions::AppendTextVariantComponent(
    TextVariantComponentList* list, VariantComponent* component) {
    DeleteTextVariantComponents(list);
    DeleteTextVariantComponent(component);
    return nullptr;
}

// Two ways of freeing meet here: the strings and the list of excluded names take a plain delete,
// and the component list needs its helper.
bool TextDesignActions::AddTextVariant(std::string* name, std::string* description,
                                       TextStringList* excluded,
                                       TextVariantComponentList* components) {
    delete name;
    delete description;
    delete excluded;
    DeleteTextVariantComponents(components);
    return true;
}

// Pad and via styles share this action, and the via flag makes no difference to what is owned: the
// name, the hole offset and the shapes.
bool TextDesignActions::AddTextStyleDef(bool /*via*/, std::string* name, int32_t /*holeDiameter*/,
                                        int32_t /*plated*/, AppPoint* holeOffset,
                                        int32_t /*useGlobalSwell*/, int32_t /*localSwell*/,
                                        int32_t /*startRange*/, int32_t /*endRange*/,
                                        TextPadShapeList* shapes) {
    delete name;
    delete holeOffset;
    delete shapes;
    return true;
}

void TextDesignActions::SetTextGlobalAttrs(TextObjectList* attributes) {
    delete attributes;
}

// As with the builder function of this name, the pointers in the values are null afterwards while
// the numbers stay. The caller can therefore treat the values alike whichever set is installed.
Attr* TextDesignActions::MakeTextAttribute(TextAttrValues& values) {
    DropTextValues(values);
    return nullptr;
}

// Null here comes without a logged error, so it differs from the null that the builder function
// gives for an unknown style.
MorvelText* TextDesignActions::MakeTextText(AppPoint* location, std::string* text,
                                            std::string* style, int32_t /*rotation*/,
                                            int32_t /*flipped*/, int32_t /*justify*/) {
    delete location;
    delete text;
    delete style;
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextFieldOfKind(int32_t /*kind*/) {
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextSheetField(bool /*count*/) {
    return nullptr;
}

DrawObj* TextDesignActions::MakeTextNoteField(bool /*revision*/, int32_t /*number*/) {
    return nullptr;
}

// The only one of the four field makers that is given a pointer, and so the only one with
// something to free.
DrawObj* TextDesignActions::MakeTextNamedField(std::string* name) {
    delete name;
    return nullptr;
}

// The field comes from one of the makers above and is consumed along with its location and style.
// The failure flag is not written, so its value from before the call stands.
DrawObj* TextDesignActions::PlaceTextField(DrawObj* field, AppPoint* location, int32_t /*rotation*/,
                                           int32_t /*flipped*/, int32_t /*justify*/,
                                           std::string* style, bool* /*failed*/) {
    delete field;
    delete location;
    delete style;
    return nullptr;
}

void TextDesignActions::AddTextReportCondition(std::string* text) {
    delete text;
}

// The order and width settings are dropped with the name, so CloseTextReportFieldList has no
// fields to finish.
void TextDesignActions::AddTextReportField(std::string* name, int32_t /*type*/,
                                           int32_t /*sortOrder*/, int32_t /*sortType*/,
                                           int32_t /*shown*/, int32_t /*width*/) {
    delete name;
}

void TextDesignActions::CloseTextReportFieldList() {}

// The items come by reference, so their strings are freed and cleared through the helper, and the
// caller can reuse or destroy the record afterwards.
void TextDesignActions::AddTextReportDefinition(TextReportDefinitionItems& items) {
    DropTextValues(items);
}
