// The board viewer's actions of the text design grammar: they build the board's objects from
// the constructs read, through the board's builders. A schematic design block in a board file
// ends the read with error 5822.
#pragma once

#include "etc/ascii/SharedTextActions.h"

// Turns the constructs of a text board design into board objects and settings, through virtual
// calls that pass their results back by return value. Finished pieces travel onward as arguments:
// points and outlines become DrawObj pointers, and these reach calls such as DefineTextPattern in
// lists. The class declares no data members, so whatever a Begin call prepares and later Add calls
// extend is kept outside it, and the order of those calls matters. Each method overrides one in
// SharedTextActions, so a signature has to change in both places or the override stops compiling.
class PcbTextActions : public SharedTextActions {
public:
    // A constant, so the answer cannot vary with the construct or with what was read before it.
    // Take this into account before making one of the Make methods return null for something that
    // should merely be skipped.
    bool NullEndsRead() const override { return true; }

    void SetTextLegacyBackoff(int32_t on) override;
    bool SetTextDesignHeader(const TextDesignHeader& header) override;
    // Multi-layer objects come in one list and the others in a list of lists. DefineTextPattern
    // and MakeTextPatternGraphics take the same pair, so a change to this split touches all three.
    bool AddTextBoardObjects(TextObjectList* multiLayer, TextObjectLists* layerContents) override;
    // Hands back a list as well as taking one, so the caller has to go on with the returned
    // pointer and not with the argument.
    TextObjectList* PutTextObjectsOnLayer(int32_t layer, TextObjectList* objects) override;
    bool AddTextCamQueueEntry(std::string* name, BitArray* layers) override;
    AppPoly* MakeTextDesignRegion(AppPoint* first, AppPoint* second) override;
    DrawObj* MakeTextDesignView(AppPoint* location, std::string* styleName, double scale,
                                int32_t mirrored, DrawObj* title, DrawObj* caption, AppPoly* region,
                                BitArray* layers) override;
    DrawObj* MakeTextDimension(const TextDimensionSettings& settings, AppPoint* location,
                               TextObjectLists* dimensionLines, TextObjectLists* extensionLines,
                               TextObjectLists* texts, AppPoly* points, AppPoly* offsets) override;
    TextObjectList* TextDimensionRow(TextObjectList* row) override;
    // The first of three steps: the reference goes into a list through AppendTextDimensionRef, and
    // the list goes to AttachDimensionRefs together with the object. That object must exist by
    // then, so the references are attached last.
    TextDimensionRef* MakeTextDimensionRef(int32_t id, int32_t index) override;
    TextDimensionRefs* AppendTextDimensionRef(TextDimensionRefs* list,
                                              TextDimensionRef* ref) override;
    bool AttachDimensionRefs(DrawObj* object, TextDimensionRefs* refs) override;
    // The count is in bytes while the data arrives as 32-bit words, so the two differ by a factor
    // of four and the last word may be partly used: 10 bytes span three words, filled 4, 4 and 2.
    void BeginTextDataBlock(int32_t byteCount) override;
    // Returns nothing, so a surplus word cannot be reported from here. EndTextDataBlock, which
    // returns a bool, is where a block can be refused.
    void AddTextDataWord(uint32_t word) override;
    bool EndTextDataBlock(std::vector<uint32_t>* words) override;
    int32_t TextDrillTablePrecision(int32_t precision) override;
    int32_t TextMetricDrillFormat(int32_t integerDigits, int32_t decimalDigits) override;
    // Opens a group whose rows follow one by one through AddTextTool and AddTextToolAssignment.
    // Neither takes a settings object, so the rows belong to whichever group was opened last;
    // SetTextDrillSettings then supplies the options for the whole.
    void BeginTextDrillSettings() override;
    void AddTextTool(int32_t code, int32_t diameter) override;
    // A hole is identified by diameter and plating together: diameter 40 plated and diameter 40
    // unplated are two entries and can carry different tool codes.
    void AddTextToolAssignment(int32_t holeDiameter, int32_t plated, int32_t code) override;
    bool SetTextDrillSettings(int32_t unit, int32_t metricFormat, int32_t codeFormat,
                              int32_t zeroFormat, std::string* outputPath, int32_t viewLog,
                              int32_t autoClear) override;
    // Success and the code travel separately, so no code value has to be reserved for failure.
    // Read the code only after a true result.
    bool DrillSymbolFromLetter(const std::string& text, int32_t* code) override;
    // The code comes first here but last in AddTextToolAssignment. The three arguments are all
    // int32_t, so the compiler does not notice when they are swapped.
    void AssignTextDrillSymbol(int32_t code, int32_t holeDiameter, int32_t plated) override;
    void AddTextDrillSymbolConfig(std::string* name, int32_t size, int32_t plated,
                                  int32_t nonPlated, uint32_t colour, int32_t pads, int32_t vias,
                                  int32_t startLayer, int32_t endLayer) override;
    TextFilletDesc* MakeTextFilletDesc(AppPoint* location, int32_t radius) override;
    // Takes the whole list, so one chord height covers the fillets gathered so far. It belongs
    // after the last MakeTextFilletDesc and before the list goes to MakeTextPcbPoly.
    TextFilletList* SetTextFilletChordHeight(TextFilletList* fillets, int32_t chordHeight) override;
    void BeginTextGerberSettings() override;
    bool AddTextAperture(int32_t dCode, int32_t shape, int32_t width, int32_t height,
                         int32_t holeDiameter, std::string* description, int32_t type,
                         int32_t rotation, AppPoint* offset, TextPadShape* polygon) override;
    // Refers to an aperture by its D code and not by pointer. Several keys can name the same code,
    // as in 10 with "A" and 10 with "B".
    void AddTextApertureAssignment(int32_t dCode, std::string* key) override;
    bool SetTextGerberSettings(const TextGerberOptions& options, std::string* outputPath) override;
    // The array behind an initializer_list lasts only as long as the call expression, so the list
    // must not be kept. The result goes out through the pointer, leaving the return value to
    // report success.
    bool JoinTextMnemonic(std::initializer_list<std::string*> strings,
                          std::string** joined) override;
    DrawObj* MakeTextInfoPoint(AppPoint* location, std::string* description, std::string* category,
                               std::string* ruleType, int32_t number,
                               int32_t violationKind) override;
    // Has no result and is not handed the info point, so these two values do not reach the object
    // through MakeTextInfoPoint either.
    void CheckTextInfoPointValues(int32_t severity, int32_t clearance) override;
    // The definition is passed by non-const reference, so it may be altered during the call. A
    // caller should not count on its fields being unchanged afterwards.
    bool AddTextLayerDef(TextLayerDef& def) override;
    bool CheckTextLayerNumber(int32_t number) override;
    bool SetTextWorkspace(int32_t width, int32_t height) override;
    TempNode* MakeTextNode(std::string* component, std::string* pin) override;
    bool AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag, uint32_t planeColour,
                    uint32_t netColour, TextNodeList* nodes, TextObjectList* attributes,
                    TextLayerAttrsList* layerAttributes) override;
    bool AddTextNetClass(std::string* name, TextStringList* netNames, TextObjectList* attributes,
                         TextLayerAttrsList* layerAttributes) override;
    DrawObj* MakeTextPad(int32_t number, std::string* style, AppPoint* location, int32_t rotation,
                         int32_t flipped, std::string* net, std::string* defaultPin,
                         int32_t fixed) override;
    DrawObj* MakeTextVia(std::string* style, AppPoint* location, int32_t rotation, int32_t flipped,
                         std::string* net, int32_t fixed) override;
    // The flag reports an error apart from the returned pointer, so a null result and a failure
    // can be told apart. The two arc methods follow the same convention.
    DrawObj* MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end, int32_t endEnd,
                          int32_t width, int32_t lineStyle, int32_t flipped, std::string* net,
                          int32_t fixed, bool* failed) override;
    DrawObj* MakeTextArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep,
                         int32_t width, int32_t flipped, std::string* net, int32_t fixed,
                         bool* failed) override;
    // Three points fix a circle only when they are not in line: (0,0), (10,10) and (20,0) give
    // centre (10,0) and radius 10, but (0,0), (10,0) and (20,0) give none.
    DrawObj* MakeTextTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third,
                                    int32_t width, std::string* net, int32_t fixed,
                                    bool* failed) override;
    DrawObj* MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net) override;
    DrawObj* MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net, int32_t copperTie,
                             std::string* tieNet, TextFilletList* fillets) override;
    DrawObj* MakeTextOutline(AppPoly* points) override;
    // Works from a polygon that is already built, so the shape is made first and the bool then
    // selects between cutout and keepout.
    DrawObj* MakeTextKeepout(DrawObj* polygon, bool cutout) override;
    DrawObj* MakeTextPlane(std::string* net, int32_t width, DrawObj* outline) override;
    DrawObj* MakeTextRefPoint(AppPoint* location) override;
    DrawObj* MakeTextPickPoint(AppPoint* location, int32_t flipped, int32_t visible) override;
    DrawObj* MakeTextGluePoint(AppPoint* location, int32_t flipped, int32_t visible) override;
    DrawObj* MakeTextTestPoint(AppPoint* location, int32_t side, int32_t snap,
                               int32_t fixed) override;
    DrawObj* MakeTextLineKeepout(AppPoint* start, AppPoint* end) override;
    DrawObj* MakeTextFromTo(std::string* net, AppPoint* start, AppPoint* end) override;
    void BeginTextOdbSettings() override;
    bool AddTextOdbLayer(std::string* name, int32_t context, int32_t type, int32_t polarity,
                         std::string* startLayer, std::string* endLayer, const TextOdbFlags& flags,
                         TextStringList* included) override;
    void SetTextOdbSettings(std::string* outputPath, int32_t viewLog) override;
    // Returns nothing and names no print item, so the options have to be held until something uses
    // them. ClearTextOutputOptions drops them, which keeps one item's options from leaking into
    // the next. The thirteen bits are told apart by position alone, 0 to 12.
    void StageTextOutputOptions(int32_t selected, AppPoint* offset, int32_t drillSymbolSize,
                                int32_t plated, int32_t nonPlated,
                                const std::array<int32_t, 13>& bits, std::string* variant) override;
    void ClearTextOutputOptions() override;
    bool DefineTextPattern(std::string* name, std::string* originalName, TextObjectList* multiLayer,
                           TextObjectLists* layerContents) override;
    // Finds its pattern by name, so the definition has to be known before the placement can be
    // resolved.
    DrawObj* PlaceTextPattern(std::string* patternName, std::string* designator, AppPoint* location,
                              int32_t rotation, int32_t flipped, int32_t fixed,
                              std::string* graphicsName, TextGraphicsRefList* graphicsRefs,
                              TextObjectList* attributes) override;
    TextActionValue* MakeTextPatternGraphics(std::string* name, TextObjectList* multiLayer,
                                             TextObjectLists* layerContents) override;
    TextOrientationEntry* MakeTextOrientationEntry(std::string* graphics, int32_t code) override;
    // The graphics are values from MakeTextPatternGraphics, while each orientation entry names its
    // graphics by string. A renamed graphic must therefore be changed in both.
    bool DefineTextMultiPattern(std::string* name, std::string* originalName, std::string* current,
                                TextActionValues* graphics,
                                TextOrientationList* orientations) override;
    DrawObj* MakeTextMetafile(AppPoint* location, double scale, int32_t hasData) override;
    DrawObj* MakeTextDetail(std::string* fileName, AppPoint* location, std::string* title,
                            std::string* caption, std::string* styleName,
                            DrawObj* picture) override;
    DrawObj* MakeTextStackUpDiagram(AppPoint* location, double scale, int32_t width,
                                    std::string* title, std::string* caption,
                                    std::string* styleName, int32_t style) override;
    // Thermals, vertices and islands share the type TextActionValue, so the compiler does not
    // catch one list passed in place of another.
    TextActionValue* MakeTextThermal(AppPoint* from, AppPoint* to, int32_t width) override;
    TextActionValue* MakeTextPourIsland(AppPoly* outline, TextPolyList* cutouts,
                                        TextActionValues* spokes) override;
    TextActionValue* MakeTextPourVertex(int32_t depth, int32_t first, AppPoint* point) override;
    TextIslandRemoval* MakeTextIslandRemoval(int32_t tag, double area) override;
    void CheckTextFillPoly(const DrawObj* polygon) override;
    TextActionValue* MakeTextIslandFill(int32_t rotation, TextObjectList* polygons) override;
    DrawObj* MakeTextCopperPour2(const TextPourSettings& settings, std::string* net,
                                 TextIslandRemoval* removal, DrawObj* outline,
                                 TextActionValues* islands) override;
    // Takes a single fill with separate vertices and thermals, where MakeTextCopperPour2 takes
    // islands that already contain their cutouts and spokes.
    DrawObj* MakeTextCopperPour(const TextPourSettings& settings, std::string* net,
                                DrawObj* outline, TextActionValue* fill,
                                TextActionValues* vertices, TextActionValues* thermals) override;
    void BeginTextPrintSettings() override;
    // Starts the layer list anew for one print item. AddTextPrintItem receives only a flag saying
    // that ordered layers exist, so the numbers must be gathered before it is called.
    void BeginTextOrderedLayers() override;
    void AddTextOrderedLayer(int32_t number) override;
    bool AddTextPrintItem(std::string* name, BitArray* layers, int32_t hasOrderedLayers,
                          int32_t rotated, int32_t draft, int32_t thinStroke, double scale,
                          int32_t hasOptions, int32_t cutouts, int32_t gluePoints,
                          int32_t pickPoints, int32_t fitToPage, int32_t entireDesign,
                          AppPoly* region) override;
    bool SetTextPrintSettings() override;
    void DisableTextLayer(int32_t number) override;
    void SetTextCurrentLayer(int32_t number) override;
    void SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid,
                          std::string* viaGrid, int32_t absolute, int32_t dotted, int32_t visible,
                          int32_t promptForRelative, int32_t viaGridVisibility) override;
    void SetTextEcoRecording(int32_t on) override;
    // The nine flags have no names, only positions 0 to 8, so the reader and this method must
    // agree on the order.
    void SetTextOnlineChecks(const std::array<int32_t, 9>& flags) override;
    void SetTextRuleCheckRegion(AppPoint* first, AppPoint* second) override;
    void SetTextCurrentStyle(TextStyleKind kind, std::string* name) override;
    void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point) override;
    DrawObj* MakeTextRoom(std::string* name, int32_t fillPattern, int32_t placementSide,
                          int32_t fixed, TextStringList* members, TextObjectList* attributes,
                          DrawObj* outline) override;
    bool AcceptTextSchematicDesign() override;
    TextTableColumn* MakeTextTableColumn(std::string* title, int32_t width,
                                         TextValueList<std::string>* rows) override;
    // Columns are appended to a list that is itself a TextTableInfo; MakeTextDrillTableInfo
    // accepts it as its columns, and MakeTextTable takes the finished info.
    TextTableInfo* AppendTextTableColumn(TextTableInfo* list, TextTableColumn* column) override;
    TextTableInfo* MakeTextTableInfo(int32_t first, int32_t second) override;
    TextTableInfo* MakeTextDrillTableInfo(int32_t units, int32_t precision,
                                          TextTableInfo* columns) override;
    DrawObj* MakeTextTable(int32_t kind, const AppPoint* location, int32_t width, int32_t rotation,
                           int32_t flipped, std::string* title, std::string* styleName,
                           TextTableInfo* info) override;
    // Border, zones and zone style follow as separate calls without a sheet argument, so they
    // apply to the sheet opened here. EndTextTitleSheet supplies its name and objects.
    void BeginTextTitleSheet() override;
    void SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width,
                                 AppPoint* offset) override;
    // Handles one direction per call, so a sheet with zones both ways needs two calls.
    void SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction,
                                int32_t type) override;
    void SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName) override;
    void EndTextTitleSheet(std::string* name, double number, AppPoint* offset,
                           TextObjectList* objects) override;
    void AttachTextTitleSheet(int32_t layerNumber) override;
    MorvelFont* MakeTextFont(int32_t type, int32_t family, std::string* face, int32_t height,
                             int32_t strokeWidth, int32_t weight, int32_t italic, int32_t charSet,
                             int32_t outPrecision, int32_t clipPrecision, int32_t quality,
                             int32_t pitchAndFamily) override;
    CmpPin* MakeTextComponentPin(std::string* designator, std::string* name, int32_t part,
                                 int32_t symbolPin, int32_t gateEquivalence, int32_t pinEquivalence,
                                 int32_t pinType) override;
    bool AddTextComponentInstance(std::string* designator, std::string* definition,
                                  std::string* originalName, std::string* value,
                                  std::string* patternName, TextObjectList* attributes) override;
    bool AddTextClassToClassRule(std::string* first, std::string* second,
                                 TextObjectList* attributes,
                                 TextLayerAttrsList* layerAttributes) override;
    void BeginTextDesignInfo() override;
    void BeginTextFieldSet(std::string* name) override;
    void AddTextFieldDef(std::string* name, std::string* value) override;
    VariantComponent* MakeTextVariantComponent(std::string* name,
                                               TextObjectList* attributes) override;
    TextVariantComponentList* AppendTextVariantComponent(TextVariantComponentList* list,
                                                         VariantComponent* component) override;
    // One method serves both pad and via styles, with the first argument choosing between them.
    bool AddTextStyleDef(bool via, std::string* name, int32_t holeDiameter, int32_t plated,
                         AppPoint* holeOffset, int32_t useGlobalSwell, int32_t localSwell,
                         int32_t startRange, int32_t endRange, TextPadShapeList* shapes) override;
    void SetTextGlobalAttrs(TextObjectList* attributes) override;
    Attr* MakeTextAttribute(TextAttrValues& values) override;
    MorvelText* MakeTextText(AppPoint* location, std::string* text, std::string* style,
                             int32_t rotation, int32_t flipped, int32_t justify) override;
    DrawObj* MakeTextFieldOfKind(int32_t kind) override;
    DrawObj* MakeTextSheetField(bool count) override;
    DrawObj* MakeTextNoteField(bool revision, int32_t number) override;
    void AddTextReportCondition(std::string* text) override;
    void AddTextReportField(std::string* name, int32_t type, int32_t sortOrder, int32_t sortType,
                            int32_t shown, int32_t width) override;
    // Marks where the field list ends, so it comes after the last AddTextReportField and before
    // the definition is added.
    void CloseTextReportFieldList() override;
    void AddTextReportDefinition(TextReportDefinitionItems& items) override;
};

// The board viewer's actions, which its start-up installs.
PcbTextActions& ThePcbTextActions();

// Installs the board's actions and import hooks for good: for tools that read boards without
// the board viewer's start-up.
void InstallPcbTextImport();
