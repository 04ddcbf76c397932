// The schematic viewer's actions on the text design grammar: every construct that builds
// something builds the schematic's objects, a board design block is refused (5823), and the
// board's own constructs are read and dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "etc/ascii/SharedTextActions.h"

// A forward declaration is enough while the class holds just a unique_ptr to it. The constructor
// and destructor must then stay out of line.
struct TextTitleSheetValues;

// Failures reach the grammar in three ways: a false return, the failed argument of the line and
// arc makers, or the stop flag for other methods that return a pointer or nothing. State that
// lasts between calls is the flag, the disabled layer mark and the open title sheet; a finished
// title sheet waits in the shared schematic import state. A new method has to use the way its
// signature allows, or the failure goes unnoticed.
class SchTextActions : public SharedTextActions {
public:
    SchTextActions();
    ~SchTextActions() override;

    // A builder that failed has written its error; the rule then ends the read.
    bool NullEndsRead() const override;
    bool BuildsSchematics() const override { return true; }

    // board constructs the schematic builds too, or refuses
    bool SetTextDesignHeader(const TextDesignHeader& header) override;
    // Needs a current design with a sheet manager; answers false without one.
    bool SetTextWorkspace(int32_t width, int32_t height) override;
    void BeginTextDesignInfo() override;
    void BeginTextFieldSet(std::string* name) override;
    void AddTextFieldDef(std::string* name, std::string* value) override;
    // A null list means no block was given and leaves the design's attributes alone.
    void SetTextGlobalAttrs(TextObjectList* attributes) override;

    MorvelFont* MakeTextFont(int32_t type, int32_t family, std::string* face, int32_t height,
                             int32_t strokeWidth, int32_t weight, int32_t italic,
                             int32_t charSet, int32_t outPrecision, int32_t clipPrecision,
                             int32_t quality, int32_t pitchAndFamily) override;
    CmpPin* MakeTextComponentPin(std::string* designator, std::string* name, int32_t part,
                                 int32_t symbolPin, int32_t gateEquivalence,
                                 int32_t pinEquivalence, int32_t pinType) override;
    Cmponent* MakeTextComponentHeaderOf(std::string* sourceLibrary, int32_t type, int32_t parts,
                                        int32_t composition, int32_t alternates,
                                        std::string* prefix, int32_t numbering) override;

    bool AddTextComponentInstance(std::string* designator, std::string* definition,
                                  std::string* originalName, std::string* value,
                                  std::string* patternName, TextObjectList* attributes) override;
    // Takes over both names. The caller owns the node that comes back.
    TempNode* MakeTextNode(std::string* component, std::string* pin) override;
    bool AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag,
                    uint32_t planeColour, uint32_t netColour, TextNodeList* nodes,
                    TextObjectList* attributes, TextLayerAttrsList* layerAttributes) override;
    bool AddTextClassToClassRule(std::string* first, std::string* second,
                                 TextObjectList* attributes,
                                 TextLayerAttrsList* layerAttributes) override;
    VariantComponent* MakeTextVariantComponent(std::string* name,
                                               TextObjectList* attributes) override;
    TextVariantComponentList* AppendTextVariantComponent(TextVariantComponentList* list,
                                                         VariantComponent* component) override;

    // Returns null each time, which here means dropped and not failed.
    TextDimensionRef* MakeTextDimensionRef(int32_t id, int32_t index) override;
    // Frees the list of links and leaves the object untouched.
    bool AttachDimensionRefs(DrawObj* object, TextDimensionRefs* refs) override;
    // The failed flag is set on failure and never cleared, so it must be false before the call.
    // The same goes for the two arc makers.
    DrawObj* MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end, int32_t endEnd,
                          int32_t width, int32_t lineStyle, int32_t flipped, std::string* net,
                          int32_t fixed, bool* failed) override;
    DrawObj* MakeTextArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep,
                         int32_t width, int32_t flipped, std::string* net, int32_t fixed,
                         bool* failed) override;
    DrawObj* MakeTextTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third,
                                    int32_t width, std::string* net, int32_t fixed,
                                    bool* failed) override;
    // The net counts by its presence alone; its name does not reach the polygon.
    DrawObj* MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net) override;
    // The copper tie, its net and the fillets are dropped, and the result is the same polygon that
    // MakeTextPoly gives.
    DrawObj* MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net,
                             int32_t copperTie, std::string* tieNet,
                             TextFilletList* fillets) override;
    Attr* MakeTextAttribute(TextAttrValues& values) override;
    MorvelText* MakeTextText(AppPoint* location, std::string* text, std::string* style,
                             int32_t rotation, int32_t flipped, int32_t justify) override;
    DrawObj* MakeTextFieldOfKind(int32_t kind) override;
    DrawObj* MakeTextSheetField(bool count) override;
    DrawObj* MakeTextNoteField(bool revision, int32_t number) override;
    // Gives warnings at most and builds nothing, so the point itself is made by a separate call.
    void CheckTextInfoPointValues(int32_t severity, int32_t clearance) override;
    DrawObj* MakeTextInfoPoint(AppPoint* location, std::string* description,
                               std::string* category, std::string* ruleType, int32_t number,
                               int32_t violationKind) override;
    // The caller owns the record, which is passed on to MakeTextTableOf and freed there.
    TextTableInfo* MakeTextTableInfo(int32_t first, int32_t second) override;
    DrawObj* MakeTextRefPoint(AppPoint* location) override;

    // The title sheet is read in steps: begin, then border, zones and zone style in any order,
    // then end. Border and zone calls outside those two are ignored, though what they are given is
    // still freed.
    void BeginTextTitleSheet() override;
    void SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width,
                                 AppPoint* offset) override;
    void SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction,
                                int32_t type) override;
    void SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName) override;
    // Returns nothing: the finished title sheet is left pending for DesignTitleSheet or Sheet, and
    // a failure raises the stop flag.
    void EndTextTitleSheet(std::string* name, double number, AppPoint* offset,
                           TextObjectList* objects) override;

    // Has to come before SetTextCurrentLayer of the same layer state, which consumes the mark left
    // here.
    void DisableTextLayer(int32_t number) override;
    // The number is taken as a sheet number, and one that cannot be used falls back to sheet 1
    // with a warning.
    void SetTextCurrentLayer(int32_t number) override;
    void SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid,
                          std::string* viaGrid, int32_t absolute, int32_t dotted, int32_t visible,
                          int32_t promptForRelative, int32_t viaGridVisibility) override;
    void SetTextEcoRecording(int32_t on) override;
    void SetTextOnlineChecks(const std::array<int32_t, 9>& flags) override;
    // Takes over the name whatever the kind, and applies it for text styles only.
    void SetTextCurrentStyle(TextStyleKind kind, std::string* name) override;
    void SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point) override;
    void AddTextReportCondition(std::string* text) override;
    void AddTextReportField(std::string* name, int32_t type, int32_t sortOrder, int32_t sortType,
                            int32_t shown, int32_t width) override;
    void CloseTextReportFieldList() override;
    void AddTextReportDefinition(TextReportDefinitionItems& items) override;

    // schematic constructs
    bool MissingDesignBlock() override;
    // Takes and returns tenths of a degree; the result is always a multiple of 900.
    int32_t Rotation(int32_t tenths) override;
    bool BeginSchematicDesign() override;
    bool SchematicGlobalAttrs(TextObjectList* attributes) override;
    // Has to run after the title sheet has ended and before a sheet is built, since Sheet claims
    // whatever is pending.
    bool DesignTitleSheet() override;
    bool EndSchematicDesign(std::string* name) override;
    bool SchDesignHeader(const TextSchHeaderSizes& sizes) override;
    bool SymbolDef(std::string* name, std::string* originalName,
                   TextObjectList* objects) override;
    // Claims the pending title sheet, so one read for this sheet must have ended before this call.
    bool Sheet(TextSheetValues& values) override;
    bool SchematicPrintSettings(TextSchPrintValues& values) override;
    // Takes over the title, the style name and the info, but only copies the location.
    DrawObj* MakeTextTableOf(int32_t kind, const AppPoint* location, int32_t width,
                             int32_t rotation, int32_t flipped, std::string* title,
                             std::string* styleName, TextTableInfo* info, int32_t majorColumns,
                             int32_t sheetOnlyNets) override;
    // Marks the record with a count of -1 in place of 2.
    TextTableInfo* MakeTextPowerTableInfo(int32_t allPins, int32_t allComponents,
                                          std::string* prefix) override;
    void RuleCheckStateRead() override;
    // The object is passed out even when the answer is false, so the caller has to check the
    // answer and not just the pointer. The same holds for the wire, bus, port, pin and IEEE
    // symbol.
    bool Symbol(TextSymbolValues& values, DrawObj*& built) override;
    // Takes over both objects. One of the wrong kind is freed and treated as absent.
    bool Wire(DrawObj* line, int32_t showLabel, DrawObj* label, DrawObj*& built) override;
    bool Bus(std::string* name, AppPoint* first, AppPoint* second, int32_t showLabel,
             DrawObj* label, DrawObj*& built) override;
    bool Port(TextPortValues& values, DrawObj*& built) override;
    bool Pin(TextPinValues& values, DrawObj*& built) override;
    bool IeeeSymbol(int32_t kind, AppPoint* position, int32_t height, int32_t rotation,
                    int32_t flipped, DrawObj*& built) override;
    bool CrossReference(DrawObj* text, DrawObj*& built) override;

private:
    // Notes a builder's answer: false ends the read at the rule that asked.
    bool Went(bool ok) const;

    // Mutable because Went and NullEndsRead are both const, yet one raises the flag and the other
    // clears it.
    mutable bool stop_ = false;
    // "(LAYERDISABLED" read in the layer state being read.
    bool layersDisabled_ = false;
    // The "(TITLESHEET" being read.
    std::unique_ptr<TextTitleSheetValues> titleSheet_;
};

// A board design block in a schematic; neither design block; a rotation not a multiple of 90
// degrees; severity and clearance of an info point.
inline constexpr uint32_t kTextBoardInSchematic = 5823;
// This number and the one above are raised as errors along with a false answer. The ones below are
// warnings, after which the read goes on.
inline constexpr uint32_t kTextNoDesignBlock = 6102;
// Carries the angle in degrees as read, before it is cut to a quarter turn.
inline constexpr uint32_t kTextRotationTruncated = 5277;
inline constexpr uint32_t kTextInfoSeverityIgnored = 5272;
inline constexpr uint32_t kTextInfoClearanceIgnored = 5273;
// A link to a dimension, which a schematic does not keep; raised once for each link read.
inline constexpr uint32_t kTextDimensionRefIgnored = 19098;
