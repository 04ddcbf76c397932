// What the rules of the text design grammar that build a viewer's objects call: the board
// viewer and the schematic viewer each install their own set at start-up. The defaults read a
// construct and drop what it holds, as a program that builds none of those objects would.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "etc/ascii/TextAttrBuilder.h"
#include "etc/ascii/TextBoardValues.h"
#include "etc/ascii/TextReportDefinitionBuilder.h"
#include "etc/ascii/TextSchematicValues.h"
#include "etc/ascii/TextValue.h"
#include "etc/ascii/TextVariantBuilder.h"

class AppPoint;
class AppPoly;
class Attr;
class BitArray;
class CmpPin;
class Cmponent;
class DrawObj;
class MorvelFont;
class MorvelText;
class TempNode;
class VariantComponent;

// Each method takes the values of its rule's children as the rule hands them over; what it is
// given through a pointer (or inside a value record) is its own from then on: it keeps it or
// frees it. A false answer ends the read; so does a null one where NullEndsRead says so.
class TextDesignActions {
public:
    virtual ~TextDesignActions() = default;

    // Whether a null answer of a method that makes a value means that the viewer could not
    // build the construct, which ends the read. The defaults make nothing and read on.
    virtual bool NullEndsRead() const { return false; }
    // Whether the viewer builds the schematic parts of a file; one that does not reads them for
    // their form only, and the shared builders look up no styles or nets inside them.
    virtual bool BuildsSchematics() const { return false; }

    // board constructs

    // "(USELEGACYBACKOFFALGORITHM": the design's flag, set when the item is left out.
    virtual void SetTextLegacyBackoff(int32_t on);
    // Stores the header in the current board. A point size outside 0 to 10 mm gives error 6106
    // and false: the swells are stored, no size is.
    virtual bool SetTextDesignHeader(const TextDesignHeader& header);

    // "(MULTILAYER" and the "(LAYERCONTENTS" lists onto the board: free pads on a net become its
    // nodes. Takes both lists; false with the error logged.
    virtual bool AddTextBoardObjects(TextObjectList* multiLayer, TextObjectLists* layerContents);
    // "(LAYERCONTENTS": every object of the list goes on the layer.
    virtual TextObjectList* PutTextObjectsOnLayer(int32_t layer, TextObjectList* objects);

    // "(CAMQUEUEENTRY": an entry of the staged output options, named, on the layers of the set.
    // False (error 5310) when it cannot be made. Takes the name and the layers.
    virtual bool AddTextCamQueueEntry(std::string* name, BitArray* layers);

    // "(DESIGNREGION": the two corners as a point list; null (both freed) when memory runs out.
    virtual AppPoly* MakeTextDesignRegion(AppPoint* first, AppPoint* second);
    // "(DESIGNVIEW": without a layer list, warning 6111 and no view. Takes every argument.
    virtual DrawObj* MakeTextDesignView(AppPoint* location, std::string* styleName, double scale,
                                        int32_t mirrored, DrawObj* title, DrawObj* caption,
                                        AppPoly* region, BitArray* layers);

    // The dimension, registered with the design's dimension manager when it has an id; null
    // (error 5310) when its content is refused: the parse goes on. Takes every pointer.
    virtual DrawObj* MakeTextDimension(const TextDimensionSettings& settings, AppPoint* location,
                                       TextObjectLists* dimensionLines,
                                       TextObjectLists* extensionLines, TextObjectLists* texts,
                                       AppPoly* points, AppPoly* offsets);
    // A row of graphics as read: an empty row is kept as an empty list. Null after error 5310.
    virtual TextObjectList* TextDimensionRow(TextObjectList* row);
    // A new link; null after error 5310.
    virtual TextDimensionRef* MakeTextDimensionRef(int32_t id, int32_t index);
    // The list with the link appended; a link that could not be made empties the list (none).
    virtual TextDimensionRefs* AppendTextDimensionRef(TextDimensionRefs* list,
                                                      TextDimensionRef* ref);
    // Gives the links to the object, in order and without repeats, and frees the list (also for
    // no object). The object is not registered with the dimension manager here: an object that
    // the import drops later must not be left behind in its pending list. The links are resolved
    // from the objects the board holds once the import is through (ResolveTextDimensionLinks).
    // False when a link could not be added; the rest are freed.
    virtual bool AttachDimensionRefs(DrawObj* object, TextDimensionRefs* refs);

    // "(NUMBYTES" of "(BINARYDATA": a new block of that many bytes, in 32-bit words. A negative
    // count gives error 19097 and a block that takes no data.
    virtual void BeginTextDataBlock(int32_t byteCount);
    // One data word. A word beyond the block's size gives error 19097 once per word, and the
    // block loses its data.
    virtual void AddTextDataWord(uint32_t word);
    // The end of the block: its words when it holds exactly as many as its byte count needs;
    // otherwise error 19097 (once per block) and nothing. The block is closed either way. Without
    // a place for the words, the block's bytes wait for TakeTextDataBytes.
    virtual bool EndTextDataBlock(std::vector<uint32_t>* words);
    // "(DIMPRECISION" of a drill table: 0 is legal and gives warning 19098; a value outside 0 to 5
    // becomes 3.
    virtual int32_t TextDrillTablePrecision(int32_t precision);

    // "(NCDRILLMMFORMAT": the pair 3 2 gives 3, 3 3 gives 2, any other pair 1.
    virtual int32_t TextMetricDrillFormat(int32_t integerDigits, int32_t decimalDigits);
    // "(NCDRILLSETTINGS": the tools, assignments and CAM queue entries of its block are gathered
    // from its opener on.
    virtual void BeginTextDrillSettings();
    // "(TOOLDEF" and "(TOOLASSN" of the open block.
    virtual void AddTextTool(int32_t code, int32_t diameter);
    virtual void AddTextToolAssignment(int32_t holeDiameter, int32_t plated, int32_t code);
    // The block onto the design's NC drill manager: the metric format when the unit is MM and 0
    // for IN, the formats, path and flags, then the tools (refused: 5340), assignments (5341) and
    // CAM queue entries (5342), which replace the manager's. False with the error logged.
    virtual bool SetTextDrillSettings(int32_t unit, int32_t metricFormat, int32_t codeFormat,
                                      int32_t zeroFormat, std::string* outputPath, int32_t viewLog,
                                      int32_t autoClear);
    // A drill symbol given by a letter: X or x 1, Y 2, T 3, A to S 24 on, U V W 43 to 45, Z 46,
    // a to w 47 on, y 70, z 71. False (error 5368 with the text) for any other first character.
    virtual bool DrillSymbolFromLetter(const std::string& text, int32_t* code);
    // "(DRILLSYM": the symbol of that code marks the holes of the diameter and plating.
    virtual void AssignTextDrillSymbol(int32_t code, int32_t holeDiameter, int32_t plated);
    // "(DRILLSYMDISPLAYCONFIGDEF": a display configuration of the values (hole kind and item kind
    // from their flag pairs, both or neither giving both) handed to the drill symbol manager. One
    // that fails its own check, or that the manager refuses, is left out without a message. Takes
    // the name.
    virtual void AddTextDrillSymbolConfig(std::string* name, int32_t size, int32_t plated,
                                          int32_t nonPlated, uint32_t colour, int32_t pads,
                                          int32_t vias, int32_t startLayer, int32_t endLayer);

    // A new descriptor at the point (freed) with the radius; null after error 5310.
    virtual TextFilletDesc* MakeTextFilletDesc(AppPoint* location, int32_t radius);
    // Every descriptor of the list gets the chord height; the list is the value.
    virtual TextFilletList* SetTextFilletChordHeight(TextFilletList* fillets, int32_t chordHeight);

    // "(GERBERSETTINGS": its apertures, assignments and CAM queue entries are gathered from its
    // opener on.
    virtual void BeginTextGerberSettings();
    // "(APERTUREDEF": an aperture of the values, its comment the description and its name the D
    // code; a polygon aperture keeps the polygon of its "(POLYSHAPE". False (error 5344) for a
    // polygon aperture without one or a D code outside 0 to 32767. Takes the texts, the point and
    // the shape.
    virtual bool AddTextAperture(int32_t dCode, int32_t shape, int32_t width, int32_t height,
                                 int32_t holeDiameter, std::string* description, int32_t type,
                                 int32_t rotation, AppPoint* offset, TextPadShape* polygon);
    // "(APERTUREASSN": the D code and the joined mnemonic (null: none). Takes the text.
    virtual void AddTextApertureAssignment(int32_t dCode, std::string* key);
    // The block onto the design's Gerber manager: metric unless the unit is IN, the number format,
    // the automatic aperture size, the output path and the eight flags; then the apertures (one
    // without a usable shape: warning 5941, left out; one the set refuses: error 5344), the
    // assignments (the default one of a plain line left out; one naming no aperture: warning
    // 5343, left out; refused: error 5343) and the CAM queue (refused: error 5342) replace the
    // manager's. False with the error logged. Takes the path.
    virtual bool SetTextGerberSettings(const TextGerberOptions& options, std::string* outputPath);

    // "(ITEMMNEMONIC": the strings joined with a line feed between two (none: no text, null); each
    // must be shorter than 258 characters, else false (error 5345 with 258). Takes the strings.
    virtual bool JoinTextMnemonic(std::initializer_list<std::string*> strings,
                                  std::string** joined);

    // "(INFOPOINT": null (the error logged) without a point or description. An unknown category
    // or rule name is a warning and index 0; a negative number is a warning and not stored.
    // Takes every pointer argument.
    virtual DrawObj* MakeTextInfoPoint(AppPoint* location, std::string* description,
                                       std::string* category, std::string* ruleType, int32_t number,
                                       int32_t violationKind);
    // The construct's severity and clearance are read but not kept: each one other than 0 is
    // warned about.
    virtual void CheckTextInfoPointValues(int32_t severity, int32_t clearance);

    // Creates or updates the layer and, for layers 1 to 999, moves it to the next place of the
    // layer order. Takes what the definition points to. False, with the error logged, when the
    // layer cannot be made or placed.
    virtual bool AddTextLayerDef(TextLayerDef& def);
    // A layer number of the file: 0 to 999; others give error 5285 and false.
    virtual bool CheckTextLayerNumber(int32_t number);
    // The workspace from (0, 0), clamped to 1 to 60 inches with warnings; false (error 5332)
    // when an object would lie outside it.
    virtual bool SetTextWorkspace(int32_t width, int32_t height);

    // "(NODE": a placeholder node of the two names (each cut to 29 characters); takes both.
    virtual TempNode* MakeTextNode(std::string* component, std::string* pin);
    // "(NET": a new net, or more of an existing one. Takes every argument.
    virtual bool AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag,
                            uint32_t planeColour, uint32_t netColour, TextNodeList* nodes,
                            TextObjectList* attributes, TextLayerAttrsList* layerAttributes);
    // "(NETCLASS": a duplicate name is ignored with warning 5304. Takes every argument.
    virtual bool AddTextNetClass(std::string* name, TextStringList* netNames,
                                 TextObjectList* attributes, TextLayerAttrsList* layerAttributes);

    virtual DrawObj* MakeTextPad(int32_t number, std::string* style, AppPoint* location,
                                 int32_t rotation, int32_t flipped, std::string* net,
                                 std::string* defaultPin, int32_t fixed);
    virtual DrawObj* MakeTextVia(std::string* style, AppPoint* location, int32_t rotation,
                                 int32_t flipped, std::string* net, int32_t fixed);
    // Null, with warning 5303, for a line of two equal points: the parse goes on.
    virtual DrawObj* MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end, int32_t endEnd,
                                  int32_t width, int32_t lineStyle, int32_t flipped,
                                  std::string* net, int32_t fixed, bool* failed);
    // Null with warning 55282 for a radius of 0 or less; *failed for an unknown net.
    virtual DrawObj* MakeTextArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep,
                                 int32_t width, int32_t flipped, std::string* net, int32_t fixed,
                                 bool* failed);
    virtual DrawObj* MakeTextTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third,
                                            int32_t width, std::string* net, int32_t fixed,
                                            bool* failed);
    // A plain filled polygon; warning 19118 when its outline crosses itself.
    virtual DrawObj* MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net);
    // A board polygon; without points error 10589 (the polygon stays without outline). With
    // fillets its corners and radii come from them and its outline is generated; fillets without
    // corners, or whose outline would be too large (error 5310), leave the points as the outline.
    virtual DrawObj* MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net,
                                     int32_t copperTie, std::string* tieNet,
                                     TextFilletList* fillets = nullptr);
    // A board polygon whose outline is turned counter-clockwise; null for no points.
    virtual DrawObj* MakeTextOutline(AppPoly* points);
    virtual DrawObj* MakeTextKeepout(DrawObj* polygon, bool cutout);
    // Null when it cannot be made: the parse goes on.
    virtual DrawObj* MakeTextPlane(std::string* net, int32_t width, DrawObj* outline);
    virtual DrawObj* MakeTextRefPoint(AppPoint* location);
    virtual DrawObj* MakeTextPickPoint(AppPoint* location, int32_t flipped, int32_t visible);
    virtual DrawObj* MakeTextGluePoint(AppPoint* location, int32_t flipped, int32_t visible);
    virtual DrawObj* MakeTextTestPoint(AppPoint* location, int32_t side, int32_t snap,
                                       int32_t fixed);
    virtual DrawObj* MakeTextLineKeepout(AppPoint* start, AppPoint* end);
    virtual DrawObj* MakeTextFromTo(std::string* net, AppPoint* start, AppPoint* end);

    // "(ODBSETTINGS": its layer records are gathered from its opener on.
    virtual void BeginTextOdbSettings();
    // "(ODBLAYERDEF": one record of the values; included layers that are empty are left out.
    // Takes the texts and the list; false (error 5310) when memory runs out.
    virtual bool AddTextOdbLayer(std::string* name, int32_t context, int32_t type, int32_t polarity,
                                 std::string* startLayer, std::string* endLayer,
                                 const TextOdbFlags& flags, TextStringList* included);
    // The block onto the design's job writer: the folder, the view-log flag (1 only) and the
    // gathered records in file order (one whose name another has is refused by the writer).
    // Takes the path.
    virtual void SetTextOdbSettings(std::string* outputPath, int32_t viewLog);

    // The options: selected, offset, drill symbol size, plated and non-plated drill symbols, the
    // option bits 1 (mirror) to 13 (test points) and the variant name. Takes the offset and the
    // name.
    virtual void StageTextOutputOptions(int32_t selected, AppPoint* offset, int32_t drillSymbolSize,
                                        int32_t plated, int32_t nonPlated,
                                        const std::array<int32_t, 13>& bits, std::string* variant);
    // An entry without output options.
    virtual void ClearTextOutputOptions();

    // "(PATTERNDEF": the definition goes into the import's table; false with the error logged.
    // Takes every argument.
    virtual bool DefineTextPattern(std::string* name, std::string* originalName,
                                   TextObjectList* multiLayer, TextObjectLists* layerContents);
    // "(PATTERN": the placed pattern, or null with its error. Takes every argument.
    virtual DrawObj* PlaceTextPattern(std::string* patternName, std::string* designator,
                                      AppPoint* location, int32_t rotation, int32_t flipped,
                                      int32_t fixed, std::string* graphicsName,
                                      TextGraphicsRefList* graphicsRefs,
                                      TextObjectList* attributes);
    // "(PATTERNGRAPHICSDEF": one named graphics of a pattern, or null with its error. Takes every
    // argument.
    virtual TextActionValue* MakeTextPatternGraphics(std::string* name, TextObjectList* multiLayer,
                                                     TextObjectLists* layerContents);
    virtual TextOrientationEntry* MakeTextOrientationEntry(std::string* graphics, int32_t code);
    // "(PATTERNDEFEXTENDED": a definition of several graphics, the named one current; false with
    // the error logged. Takes every argument.
    virtual bool DefineTextMultiPattern(std::string* name, std::string* originalName,
                                        std::string* current, TextActionValues* graphics,
                                        TextOrientationList* orientations);

    // "(METAFILE": the picture of the data block that ended last, its lower-left corner on the
    // point, at the scale. Null when the block has no data (its error is logged) or when the
    // bytes are no picture (error 55252). Frees the point.
    virtual DrawObj* MakeTextMetafile(AppPoint* location, double scale, int32_t hasData);
    // "(DETAIL": a detail of the picture with its source file, title, caption and text style,
    // its origin on the point. Takes every argument; null only when memory runs out.
    virtual DrawObj* MakeTextDetail(std::string* fileName, AppPoint* location, std::string* title,
                                    std::string* caption, std::string* styleName, DrawObj* picture);
    // "(DIAGRAM" "LAYERSTACKUP": the board's stack-up diagram built at the point (a width of 0
    // is 10 mil). Takes every argument; null only when memory runs out.
    virtual DrawObj* MakeTextStackUpDiagram(AppPoint* location, double scale, int32_t width,
                                            std::string* title, std::string* caption,
                                            std::string* styleName, int32_t style);

    // Each take their arguments; null after error 5310.
    virtual TextActionValue* MakeTextThermal(AppPoint* from, AppPoint* to, int32_t width);
    virtual TextActionValue* MakeTextPourIsland(AppPoly* outline, TextPolyList* cutouts,
                                                TextActionValues* spokes);
    virtual TextActionValue* MakeTextPourVertex(int32_t depth, int32_t first, AppPoint* point);
    virtual TextIslandRemoval* MakeTextIslandRemoval(int32_t tag, double area);
    // A fill polygon of the older form, checked as it is read: fixed gives warning 5297, a net
    // 5298. The polygon stays the grammar's.
    virtual void CheckTextFillPoly(const DrawObj* polygon);
    // "(FILLPOLY": the older pour's fill with its rotation, from the polygons (taken); null
    // after error 5346 or 5310.
    virtual TextActionValue* MakeTextIslandFill(int32_t rotation, TextObjectList* polygons);
    // "(COPPERPOUR95"; takes the net name, the removal rule, the outline and the islands.
    virtual DrawObj* MakeTextCopperPour2(const TextPourSettings& settings, std::string* net,
                                         TextIslandRemoval* removal, DrawObj* outline,
                                         TextActionValues* islands);
    // "(COPPERPOUR"; takes the net name, the outline, the fill, the vertices and the thermals.
    virtual DrawObj* MakeTextCopperPour(const TextPourSettings& settings, std::string* net,
                                        DrawObj* outline, TextActionValue* fill,
                                        TextActionValues* vertices, TextActionValues* thermals);

    // "(PCBPRINTSETTINGS": its entries are gathered from its opener on.
    virtual void BeginTextPrintSettings();
    // "(ORDEREDLAYERLIST" and its layer numbers, in file order.
    virtual void BeginTextOrderedLayers();
    virtual void AddTextOrderedLayer(int32_t number);
    // "(PRINTQUEUEENTRY": a print item of the values and the staged output options (the ordered
    // layers, when the entry has them, before the layer set; a scale outside what printing takes is
    // brought into its range). False (error 5310) when it cannot be made. Takes the name, the
    // layers and the region's two corners.
    virtual bool AddTextPrintItem(std::string* name, BitArray* layers, int32_t hasOrderedLayers,
                                  int32_t rotated, int32_t draft, int32_t thinStroke, double scale,
                                  int32_t hasOptions, int32_t cutouts, int32_t gluePoints,
                                  int32_t pickPoints, int32_t fitToPage, int32_t entireDesign,
                                  AppPoly* region);
    // The entries replace the print items of the design, each under the manager's next free
    // index; false (error 5352) when the manager refuses one.
    virtual bool SetTextPrintSettings();

    // "(LAYERDISABLED": the layer of that number is disabled; a number without a layer is skipped.
    virtual void DisableTextLayer(int32_t number);
    // "(LAYERSTATE": the layer becomes current; one outside 1..999, missing or disabled gives
    // warning 5275 and the first enabled layer becomes current (none: the current one stays).
    virtual void SetTextCurrentLayer(int32_t number);
    // "(GRIDSTATE": the current absolute, relative and via grids by their texts (one the design's
    // grids do not hold: warning 5268, 5269 or 5270, and that grid stays), the via grid
    // visibility and the four modes. Takes the texts.
    virtual void SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid,
                                  std::string* viaGrid, int32_t absolute, int32_t dotted,
                                  int32_t visible, int32_t promptForRelative,
                                  int32_t viaGridVisibility);
    // "(ECOSTATE": change logging on or off.
    virtual void SetTextEcoRecording(int32_t on);
    // "(ONLINEDRCSTATE": the nine online check flags in file order.
    virtual void SetTextOnlineChecks(const std::array<int32_t, 9>& flags);
    // "(DRCREGION" of "(DRCSTATE": the rule checks' region between the two corners (owned).
    virtual void SetTextRuleCheckRegion(AppPoint* first, AppPoint* second);
    virtual void SetTextCurrentStyle(TextStyleKind kind, std::string* name);

    // "(REPORTSETTINGS": the report manager's style, destination and point, and the definitions
    // read in the block in place of the manager's. Takes the point.
    virtual void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point);

    // "(ROOM": null (the error logged) for an outline that is no rectangle, a refused attribute or
    // designator. Takes every argument; the polygon's outline becomes the room's.
    virtual DrawObj* MakeTextRoom(std::string* name, int32_t fillPattern, int32_t placementSide,
                                  int32_t fixed, TextStringList* members,
                                  TextObjectList* attributes, DrawObj* outline);

    // After the "(SCHDESIGNHEADER": false (with its error) where the viewer reads no schematic,
    // which ends the read.
    virtual bool AcceptTextSchematicDesign();

    // "(COLUMN": the rows are taken. Null with error 5310.
    virtual TextTableColumn* MakeTextTableColumn(std::string* title, int32_t width,
                                                 TextValueList<std::string>* rows);
    // The column list with the column appended (both taken); null with error 5310.
    virtual TextTableInfo* AppendTextTableColumn(TextTableInfo* list, TextTableColumn* column);
    // An information block of two values, or of three with the drill table's columns (taken).
    virtual TextTableInfo* MakeTextTableInfo(int32_t first, int32_t second);
    virtual TextTableInfo* MakeTextDrillTableInfo(int32_t units, int32_t precision,
                                                  TextTableInfo* columns);
    // "(TABLE": a note, revision-note or drill table at the location; the other kinds give error
    // 19095 and none. A block that does not fit the kind gives error 19096 and is ignored. A width
    // of 0 (absent) keeps the table's own line width. The title, style name and block are taken.
    virtual DrawObj* MakeTextTable(int32_t kind, const AppPoint* location, int32_t width,
                                   int32_t rotation, int32_t flipped, std::string* title,
                                   std::string* styleName, TextTableInfo* info);

    // "(TITLESHEET": its border and zones are gathered from its opener on.
    virtual void BeginTextTitleSheet();
    // "(BORDER": the frame. Takes the offset.
    virtual void SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width,
                                         AppPoint* offset);
    // "(HORIZONTALZONES" and "(VERTICALZONES": the count, the numbering type (0 numeric, else
    // letters) and the direction (0 descending, else ascending).
    virtual void SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction,
                                        int32_t type);
    // "(ZONES": shown or not and the labels' text style (unknown: warning 5286, the first style).
    // Takes the name.
    virtual void SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName);
    // The end of "(TITLESHEET": the sheet that the layer definition holding it takes. Objects of
    // a kind a sheet does not hold give warning 5283, those not strictly inside the workspace
    // 5284; both are left out. Takes every argument.
    virtual void EndTextTitleSheet(std::string* name, double number, AppPoint* offset,
                                   TextObjectList* objects);
    // The layer of that number takes the sheet of its definition, when it had one.
    virtual void AttachTextTitleSheet(int32_t layerNumber);

    // A stroke (type 3) or TrueType (type 4) font; another type gives error 5310 and null. The
    // face is taken.
    virtual MorvelFont* MakeTextFont(int32_t type, int32_t family, std::string* face,
                                     int32_t height, int32_t strokeWidth, int32_t weight,
                                     int32_t italic, int32_t charSet, int32_t outPrecision,
                                     int32_t clipPrecision, int32_t quality,
                                     int32_t pitchAndFamily);
    // A text style of the fonts; an existing style of the name takes the fonts and flags. The name
    // and fonts are taken. False with error 5310.
    virtual bool AddTextTextStyle(std::string* name, MorvelFont* first, MorvelFont* second,
                                  int32_t allowed, int32_t shown);

    // "(COMPPIN": null with error 5319 without a designator. Takes both texts.
    virtual CmpPin* MakeTextComponentPin(std::string* designator, std::string* name, int32_t part,
                                         int32_t symbolPin, int32_t gateEquivalence,
                                         int32_t pinEquivalence, int32_t pinType);
    // "(COMPDEF": the definition goes into the import's table; false with the error logged. Takes
    // every argument.
    virtual bool DefineTextComponent(std::string* name, std::string* originalName,
                                     Cmponent* component, TextPinList* pins,
                                     TextAttachedSymbolList* symbols,
                                     TextAttachedPatternList* patterns, TextObjectList* attributes);
    // "(COMPINST": joins the instance to its library component. Takes every argument.
    virtual bool AddTextComponentInstance(std::string* designator, std::string* definition,
                                          std::string* originalName, std::string* value,
                                          std::string* patternName, TextObjectList* attributes);

    // "(CLASSTOCLASSRULES": the rules between two classes, in either order. False (5356 for the
    // first unknown class, 5310 for a pair that has its rules already). The class-to-class entries
    // keep no per-layer rules: those are read and dropped. Takes every argument.
    virtual bool AddTextClassToClassRule(std::string* first, std::string* second,
                                         TextObjectList* attributes,
                                         TextLayerAttrsList* layerAttributes);

    // "(DESIGNINFO" begins: the design's first field set goes, so that the file's sets take the
    // first places.
    virtual void BeginTextDesignInfo();
    // "(FIELDSET": a new set of the name, which the following fields and notes fill.
    virtual void BeginTextFieldSet(std::string* name);
    // A field of the set: one of that name has its value replaced. Takes both strings.
    virtual void AddTextFieldDef(std::string* name, std::string* value);
    // A note (kind 0) or revision note (kind 1) of the set, after its others. Takes the text.
    virtual void AddTextFieldNote(int32_t kind, std::string* text);
    // "(NOTEANNOTATION" of the note just added (0 none, 1 box, 2 circle, 3 triangle).
    virtual void SetTextFieldNoteAnnotation(int32_t /*code*/) {}
    // "(DESIGNINFO" ends: without any set a "(Default)" one is made; each given design string
    // becomes its field in the first set. Takes every string.
    virtual void EndTextDesignInfo(std::string* title, std::string* author, std::string* date,
                                   std::string* time, std::string* revision);

    // "(GRIDDFNS": the relative origin when given, then each grid text, last first, into the
    // design's grid manager in the file's unit. A text the manager rejects is error 5287, one it
    // cannot add 5320; the others are still added and the result is false. Takes both pointers.
    virtual bool AddTextGrids(AppPoint* origin, TextStringList* grids, int32_t unitCode);

    // "(VARIANTCOMPONENT": the component's overriding attributes. An empty name gives warning
    // 20382 and no component. Takes both arguments.
    virtual VariantComponent* MakeTextVariantComponent(std::string* name,
                                                       TextObjectList* attributes);
    // The list with the component appended (none is not kept); null with error 5310.
    virtual TextVariantComponentList* AppendTextVariantComponent(TextVariantComponentList* list,
                                                                 VariantComponent* component);
    // "(VARIANT": false for an empty name (20380) or one the manager has already (20381). Takes
    // every argument.
    virtual bool AddTextVariant(std::string* name, std::string* description,
                                TextStringList* excluded, TextVariantComponentList* components);

    // A pad (or via) style definition: the head is gathered and the style added. Everything given
    // is taken.
    virtual bool AddTextStyleDef(bool via, std::string* name, int32_t holeDiameter, int32_t plated,
                                 AppPoint* holeOffset, int32_t useGlobalSwell, int32_t localSwell,
                                 int32_t startRange, int32_t endRange, TextPadShapeList* shapes);
    // The design's attributes become those of the list (taken).
    virtual void SetTextGlobalAttrs(TextObjectList* attributes);

    // "(ATTR": the attribute, or null with its error. Takes every pointer of the values.
    virtual Attr* MakeTextAttribute(TextAttrValues& values);
    // "(TEXT": the text on the named style, or null (error 5310 without a part, 5331 for an
    // unknown style). Takes the location, the text and the style name.
    virtual MorvelText* MakeTextText(AppPoint* location, std::string* text, std::string* style,
                                     int32_t rotation, int32_t flipped, int32_t justify);

    // The field of a bare word's kind (8001..8008).
    virtual DrawObj* MakeTextFieldOfKind(int32_t kind);
    // "SHEETNUMBER" or "NUMSHEETS" (count): sheet fields, which a board has no place for. Null with
    // warning 5293 or 5294.
    virtual DrawObj* MakeTextSheetField(bool count);
    // A note ("(NOTE") or revision-note ("(REVISIONNOTE") field holding the note's number.
    virtual DrawObj* MakeTextNoteField(bool revision, int32_t number);
    // A field by name: its kind from the field-name registry, else a user field of that name.
    // Takes the name.
    virtual DrawObj* MakeTextNamedField(std::string* name);
    // Places the field with its style (unknown: warning 5286 and the default style), justification,
    // location, rotation and flip. A null field, and a sheet field (layer number or count), place
    // nothing and are no failure. Sets failed (error 5310) when there is no location. Takes every
    // pointer argument.
    virtual DrawObj* PlaceTextField(DrawObj* field, AppPoint* location, int32_t rotation,
                                    int32_t flipped, int32_t justify, std::string* style,
                                    bool* failed);

    // "(REPORTFIELDCONDITION": one condition of the field being read. Takes the text.
    virtual void AddTextReportCondition(std::string* text);
    // "(REPORTFIELD": a field of the list being read, with the conditions read since the last
    // field. Takes the name. The width is read and not kept: the definition sizes the column.
    virtual void AddTextReportField(std::string* name, int32_t type, int32_t sortOrder,
                                    int32_t sortType, int32_t shown, int32_t width);
    // "(REPORTFIELDS": closes the list being read as the definition's next section.
    virtual void CloseTextReportFieldList();
    // "(REPORTDEFINITION": a definition with the sections closed since the last one. Takes the
    // texts.
    virtual void AddTextReportDefinition(TextReportDefinitionItems& items);

    // schematic constructs
    //
    // Each takes its construct's children (ownership passes to the action); false ends the
    // read. An object-building construct leaves what it built in `built` (none: nothing).
    // The defaults read and drop.

    // The file ended without "(PCBDESIGN" or "(SCHEMATICDESIGN".
    virtual bool MissingDesignBlock() { return true; }
    // A "(ROTATION" in tenths of a degree, as the viewer takes it.
    virtual int32_t Rotation(int32_t tenths) { return tenths; }
    // "(SCHEMATICDESIGN" opened; its GLOBALATTRS; its own "(TITLESHEET" read (or absent); its
    // end with the design's name.
    virtual bool BeginSchematicDesign() { return true; }
    virtual bool SchematicGlobalAttrs(TextObjectList* attributes);
    virtual bool DesignTitleSheet() { return true; }
    virtual bool EndSchematicDesign(std::string* name);
    // "(SCHDESIGNHEADER" once its workspace, grids and design information are read.
    virtual bool SchDesignHeader(const TextSchHeaderSizes& sizes) { return true; }
    // "(SYMBOLDEF" name ORIGINALNAME objects.
    virtual bool SymbolDef(std::string* name, std::string* originalName, TextObjectList* objects);
    // "(SHEET" with its objects and print settings.
    virtual bool Sheet(TextSheetValues& values) { return true; }
    // "(SCHEMATICPRINTSETTINGS".
    virtual bool SchematicPrintSettings(TextSchPrintValues& values) { return true; }
    // "(TABLE" with its column-group count and this-sheet-only flag; the default builds the
    // table as MakeTextTable does.
    virtual DrawObj* MakeTextTableOf(int32_t kind, const AppPoint* location, int32_t width,
                                     int32_t rotation, int32_t flipped, std::string* title,
                                     std::string* styleName, TextTableInfo* info,
                                     int32_t majorColumns, int32_t sheetOnlyNets);
    // "(POWERTABLEINFO" (ALLPINS) (ALLCOMPONENTS flag [REFDESPREFIX]); the default keeps only
    // the pins flag.
    virtual TextTableInfo* MakeTextPowerTableInfo(int32_t allPins, int32_t allComponents,
                                                  std::string* prefix);
    // "(COMPHEADER": the component a definition starts from; the default is the shared one.
    virtual Cmponent* MakeTextComponentHeaderOf(std::string* sourceLibrary, int32_t type,
                                                int32_t parts, int32_t composition,
                                                int32_t alternates, std::string* prefix,
                                                int32_t numbering);
    // "(DRCSTATE" read (its region is the board's).
    virtual void RuleCheckStateRead() {}
    // The objects only a schematic has.
    virtual bool Symbol(TextSymbolValues& values, DrawObj*& built) { return true; }
    virtual bool Wire(DrawObj* line, int32_t showLabel, DrawObj* label, DrawObj*& built);
    virtual bool Bus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
                     DrawObj* label, DrawObj*& built);
    virtual bool Port(TextPortValues& values, DrawObj*& built) { return true; }
    virtual bool Pin(TextPinValues& values, DrawObj*& built) { return true; }
    virtual bool IeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                            int32_t flipped, DrawObj*& built);
    virtual bool CrossReference(DrawObj* text, DrawObj*& built);
};

// The installed actions, or the defaults.
TextDesignActions& TheTextDesignActions();
// Installs (not owned); null goes back to the defaults. Answers the previous actions.
TextDesignActions* SetTextDesignActions(TextDesignActions* actions);
