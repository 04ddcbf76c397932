// The board viewer's actions of the text design grammar: each passes its construct's values to
// the board's builder of that construct.
#include "Pcb/ascii/PcbTextActions.h"

#include <memory>
#include <new>

#include "Pcb/ascii/AsciiHeader.h"
#include "Pcb/ascii/AsciiImport.h"
#include "Pcb/ascii/TextBoardBuilder.h"
#include "Pcb/ascii/TextCamQueueBuilder.h"
#include "Pcb/ascii/TextComponentInstanceBuilder.h"
#include "Pcb/ascii/TextDesignViewBuilder.h"
#include "Pcb/ascii/TextDimensionBuilder.h"
#include "Pcb/ascii/TextDocBuilder.h"
#include "Pcb/ascii/TextDrillBuilder.h"
#include "Pcb/ascii/TextFilletBuilder.h"
#include "Pcb/ascii/TextGerberBuilder.h"
#include "Pcb/ascii/TextGerberChecks.h"
#include "Pcb/ascii/TextInfoPointBuilder.h"
#include "Pcb/ascii/TextLayerBuilder.h"
#include "Pcb/ascii/TextNetBuilder.h"
#include "Pcb/ascii/TextObjectBuilder.h"
#include "Pcb/ascii/TextOdbBuilder.h"
#include "Pcb/ascii/TextOutputItemBuilder.h"
#include "Pcb/ascii/TextPadStyleBuilder.h"
#include "Pcb/ascii/TextPatternBuilder.h"
#include "Pcb/ascii/TextPictureBuilder.h"
#include "Pcb/ascii/TextPourBuilder.h"
#include "Pcb/ascii/TextPrintBuilder.h"
#include "Pcb/ascii/TextProgramStateBuilder.h"
#include "Pcb/ascii/TextReportBuilder.h"
#include "Pcb/ascii/TextRoomBuilder.h"
#include "Pcb/ascii/TextSchematicCheck.h"
#include "Pcb/ascii/TextTableBuilder.h"
#include "Pcb/ascii/TextTitleSheetBuilder.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/objects/PatternGraphics.h"
#include "Pcb/objects/PcbPoly.h"
#include "Pcb/pours/BoundaryRecord.h"
#include "Pcb/pours/CopperPourIsland.h"
#include "etc/ascii/TextAttrBuilder.h"
#include "etc/ascii/TextClassRuleBuilder.h"
#include "etc/ascii/TextComponentBuilder.h"
#include "etc/ascii/TextFieldBuilder.h"
#include "etc/ascii/TextFieldSetBuilder.h"
#include "etc/ascii/TextGrammarValues.h"
#include "etc/ascii/TextGridBuilder.h"
#include "etc/ascii/TextReportDefinitionBuilder.h"
#include "etc/ascii/TextStyleBuilder.h"
#include "etc/ascii/TextVariantBuilder.h"

namespace {

// A board value that the grammar carries without knowing its kind.
template <typename T>
class BoardTextValue : public TextActionValue {
public:
    // Takes the value over: from here on the box deletes it unless Release is called first.
    explicit BoardTextValue(T* value) : value_(value) {}
    // Hands the value to the caller and leaves the box empty, so a second call gives null and
    // freeing the box no longer touches the value.
    T* Release() { return value_.release(); }

private:
    std::unique_ptr<T> value_;
};

// Wraps a freshly built value so that it can travel through the grammar as a TextActionValue, and
// takes ownership of it. T comes from the pointer's static type and decides what can be unboxed
// later: a value boxed as BoardTextValue<ThermalSpoke> is found only by asking for ThermalSpoke,
// not for a base class of it.
template <typename T>
TextActionValue* BoxTextValue(T* value) {
    // No value stays a plain null, so a box made here never starts out empty and the grammar can
    // test the result as it tests an ordinary pointer.
    if (value == nullptr) {
        return nullptr;
    }
    // The nothrow form gives null instead of throwing, which is what makes the test below work.
    auto* box = new (std::nothrow) BoardTextValue<T>(value);
    if (box == nullptr) {
        // The box's constructor did not run, so the value still has no owner and would leak
        // without this delete. The null box then leaves through the common return, looking the
        // same to the caller as a value that was null from the start, apart from the report.
        delete value;
        ReportTextOutOfMemory();
    }
    return box;
}

// The board value in the box, which is freed; null for none or another kind.
template <typename T>
T* UnboxTextValue(TextActionValue* box) {
    // Owning the box before the cast frees it on every path, so the caller must not touch the box
    // again, even when it gets null back.
    const std::unique_ptr<TextActionValue> owned(box);
    // A dynamic_cast of null gives null, so a missing box and a box of another kind end in the
    // same null answer. T must be the exact type the value was boxed with.
    auto* board = dynamic_cast<BoardTextValue<T>*>(owned.get());
    return board != nullptr ? board->Release() : nullptr;
}

// The board values of the list, in its order; the list is freed.
template <typename T>
TextValueList<T>* UnboxTextValues(TextActionValues* boxes) {
    // Takes the list over at once, so the early returns below free it too, together with the boxes
    // still in it.
    const std::unique_ptr<TextActionValues> owned(boxes);
    // A null list stays null and does not become an empty one, so the builder can tell a list that
    // was not given from a list without entries.
    if (owned == nullptr) {
        return nullptr;
    }
    auto* values = new (std::nothrow) TextValueList<T>();
    if (values == nullptr) {
        ReportTextOutOfMemory();
        return nullptr;
    }
    // Takes boxes from the front until none is left, and frees each at the end of its turn. A box
    // of another kind is passed over without a report: of three boxes whose second is another
    // kind, the first and third values arrive, in that order.
    while (std::unique_ptr<TextActionValue> box = owned->PopFirst()) {
        auto* board = dynamic_cast<BoardTextValue<T>*>(box.get());
        // The kind is tested first, so Release runs only on a matching box. The value goes
        // straight from the box into a unique_ptr and is never without an owner. A failed append
        // is reported and the loop goes on with the next box, so the list that comes back can be
        // shorter than the one given.
        if (board != nullptr && !values->Append(std::unique_ptr<T>(board->Release()))) {
            ReportTextOutOfMemory();
        }
    }
    return values;
}

}  // namespace

// The leading :: matters here and in the other actions that share their builder's name: inside the
// member, the bare name would mean the member itself, and the call would not reach the builder.
void PcbTextActions::SetTextLegacyBackoff(int32_t on) {
    ::SetTextLegacyBackoff(on);
}

// The answer is false only for a point size out of range; with no current board it is true, after
// an assertion. On false the swells have already been stored, and nothing here takes them back.
bool PcbTextActions::SetTextDesignHeader(const TextDesignHeader& header) {
    return ::SetTextDesignHeader(header);
}

bool PcbTextActions::AddTextBoardObjects(TextObjectList* multiLayer,
                                         TextObjectLists* layerContents) {
    return ::AddTextBoardObjects(multiLayer, layerContents);
}

// The list to go on with is the one returned; the caller should not rely on its being the pointer
// it passed in.
TextObjectList* PcbTextActions::PutTextObjectsOnLayer(int32_t layer, TextObjectList* objects) {
    return ::PutTextObjectsOnLayer(layer, objects);
}

bool PcbTextActions::AddTextCamQueueEntry(std::string* name, BitArray* layers) {
    return ::AddTextCamQueueEntry(name, layers);
}

AppPoly* PcbTextActions::MakeTextDesignRegion(AppPoint* first, AppPoint* second) {
    return ::MakeTextDesignRegion(first, second);
}

// The region has the type that MakeTextDesignRegion makes from two points, so that action has to
// run before this one when a view has a region.
DrawObj* PcbTextActions::MakeTextDesignView(AppPoint* location, std::string* styleName,
                                            double scale, int32_t mirrored, DrawObj* title,
                                            DrawObj* caption, AppPoly* region, BitArray* layers) {
    return ::MakeTextDesignView(location, styleName, scale, mirrored, title, caption, region,
                                layers);
}

// The three object lists share one type, and so do the two polygons. The compiler cannot notice a
// swap of, say, dimension and extension lines, so the order here has to match the builder's
// exactly.
DrawObj* PcbTextActions::MakeTextDimension(const TextDimensionSettings& settings,
                                           AppPoint* location, TextObjectLists* dimensionLines,
                                           TextObjectLists* extensionLines, TextObjectLists* texts,
                                           AppPoly* points, AppPoly* offsets) {
    return ::MakeTextDimension(settings, location, dimensionLines, extensionLines, texts, points,
                               offsets);
}

TextObjectList* PcbTextActions::TextDimensionRow(TextObjectList* row) {
    return ::TextDimensionRow(row);
}

// The reference is only a pair of numbers, not a pointer to a dimension, so it can be made without
// the dimension at hand.
TextDimensionRef* PcbTextActions::MakeTextDimensionRef(int32_t id, int32_t index) {
    return ::MakeTextDimensionRef(id, index);
}

TextDimensionRefs* PcbTextActions::AppendTextDimensionRef(TextDimensionRefs* list,
                                                          TextDimensionRef* ref) {
    return ::AppendTextDimensionRef(list, ref);
}

// Runs while the file is still being read. The links between dimensions and measured objects are
// completed later, when FinishTextImport calls ResolveTextDimensionLinks after a clean read.
bool PcbTextActions::AttachDimensionRefs(DrawObj* object, TextDimensionRefs* refs) {
    return ::AttachDimensionRefs(object, refs);
}

// Opens a run of calls that must keep its order: this one with the size in bytes, AddTextDataWord
// for the words, then EndTextDataBlock. No handle passes between them, so what is collected is
// kept on the builder's side and not in this object.
void PcbTextActions::BeginTextDataBlock(int32_t byteCount) {
    ::BeginTextDataBlock(byteCount);
}

void PcbTextActions::AddTextDataWord(uint32_t word) {
    ::AddTextDataWord(word);
}

// The words come back through the pointer, and the return value is the builder's verdict on the
// block; a caller needs to look at both.
bool PcbTextActions::EndTextDataBlock(std::vector<uint32_t>* words) {
    return ::EndTextDataBlock(words);
}

int32_t PcbTextActions::TextDrillTablePrecision(int32_t precision) {
    return ::TextDrillTablePrecision(precision);
}

int32_t PcbTextActions::TextMetricDrillFormat(int32_t integerDigits, int32_t decimalDigits) {
    return ::TextMetricDrillFormat(integerDigits, decimalDigits);
}

// Comes before the AddTextTool and AddTextToolAssignment calls of the same settings, and
// SetTextDrillSettings comes after them. That last call receives no tools as arguments, so they
// have to be passed in beforehand.
void PcbTextActions::BeginTextDrillSettings() {
    ::BeginTextDrillSettings();
}

void PcbTextActions::AddTextTool(int32_t code, int32_t diameter) {
    ::AddTextTool(code, diameter);
}

// The code comes last here but first in AddTextTool and AssignTextDrillSymbol. All these arguments
// are int32_t, so a call written in the other order compiles and takes a diameter for a code.
void PcbTextActions::AddTextToolAssignment(int32_t holeDiameter, int32_t plated, int32_t code) {
    ::AddTextToolAssignment(holeDiameter, plated, code);
}

bool PcbTextActions::SetTextDrillSettings(int32_t unit, int32_t metricFormat, int32_t codeFormat,
                                          int32_t zeroFormat, std::string* outputPath,
                                          int32_t viewLog, int32_t autoClear) {
    return ::SetTextDrillSettings(unit, metricFormat, codeFormat, zeroFormat, outputPath, viewLog,
                                  autoClear);
}

// The symbol's code comes back through the pointer, in the int32_t form that AssignTextDrillSymbol
// takes. The return value tells whether the text gave one, so it should be tested before the code
// is used.
bool PcbTextActions::DrillSymbolFromLetter(const std::string& text, int32_t* code) {
    return ::DrillSymbolFromLetter(text, code);
}

void PcbTextActions::AssignTextDrillSymbol(int32_t code, int32_t holeDiameter, int32_t plated) {
    ::AssignTextDrillSymbol(code, holeDiameter, plated);
}

// Apart from the name, the arguments are all integers that convert into each other silently, the
// unsigned colour in the middle included. A new argument has to go into the same place in the
// builder's list.
void PcbTextActions::AddTextDrillSymbolConfig(std::string* name, int32_t size, int32_t plated,
                                              int32_t nonPlated, uint32_t colour, int32_t pads,
                                              int32_t vias, int32_t startLayer, int32_t endLayer) {
    ::AddTextDrillSymbolConfig(name, size, plated, nonPlated, colour, pads, vias, startLayer,
                               endLayer);
}

TextFilletDesc* PcbTextActions::MakeTextFilletDesc(AppPoint* location, int32_t radius) {
    return ::MakeTextFilletDesc(location, radius);
}

// Works on the whole list and gives a list back, so one chord height is passed for all its fillets
// and not one for each MakeTextFilletDesc.
TextFilletList* PcbTextActions::SetTextFilletChordHeight(TextFilletList* fillets,
                                                         int32_t chordHeight) {
    return ::SetTextFilletChordHeight(fillets, chordHeight);
}

// Starts the sequence that AddTextAperture and AddTextApertureAssignment fill and
// SetTextGerberSettings ends; that last action gets only the options and the output path, not the
// apertures.
void PcbTextActions::BeginTextGerberSettings() {
    ::BeginTextGerberSettings();
}

bool PcbTextActions::AddTextAperture(int32_t dCode, int32_t shape, int32_t width, int32_t height,
                                     int32_t holeDiameter, std::string* description, int32_t type,
                                     int32_t rotation, AppPoint* offset, TextPadShape* polygon) {
    return ::AddTextAperture(dCode, shape, width, height, holeDiameter, description, type, rotation,
                             offset, polygon);
}

// Refers to the aperture by its number alone, the same dCode that AddTextAperture takes; no
// aperture object passes through the grammar.
void PcbTextActions::AddTextApertureAssignment(int32_t dCode, std::string* key) {
    ::AddTextApertureAssignment(dCode, key);
}

bool PcbTextActions::SetTextGerberSettings(const TextGerberOptions& options,
                                           std::string* outputPath) {
    return ::SetTextGerberSettings(options, outputPath);
}

// The initializer list holds only pointers to the strings, and passing it on copies none of them,
// so the strings have to live until the call returns. The joined text comes back through the
// second argument.
bool PcbTextActions::JoinTextMnemonic(std::initializer_list<std::string*> strings,
                                      std::string** joined) {
    return ::JoinTextMnemonic(strings, joined);
}

DrawObj* PcbTextActions::MakeTextInfoPoint(AppPoint* location, std::string* description,
                                           std::string* category, std::string* ruleType,
                                           int32_t number, int32_t violationKind) {
    return ::MakeTextInfoPoint(location, description, category, ruleType, number, violationKind);
}

// Gives no answer, so the grammar cannot branch on the outcome of this check as it can with
// CheckTextLayerNumber.
void PcbTextActions::CheckTextInfoPointValues(int32_t severity, int32_t clearance) {
    ::CheckTextInfoPointValues(severity, clearance);
}

// The definition is passed by non-const reference, so the builder is free to change it; a caller
// should not count on its contents afterwards.
bool PcbTextActions::AddTextLayerDef(TextLayerDef& def) {
    return ::AddTextLayerDef(def);
}

bool PcbTextActions::CheckTextLayerNumber(int32_t number) {
    return ::CheckTextLayerNumber(number);
}

bool PcbTextActions::SetTextWorkspace(int32_t width, int32_t height) {
    return ::SetTextWorkspace(width, height);
}

// Names the pin by text only, because the pads need not be on the board yet. After a clean read
// FinishTextImport calls ResolveTextNodes, which turns the nodes into pads.
TempNode* PcbTextActions::MakeTextNode(std::string* component, std::string* pin) {
    return ::MakeTextNode(component, pin);
}

bool PcbTextActions::AddTextNet(std::string* name, int32_t visible, int32_t visibleOnDrag,
                                uint32_t planeColour, uint32_t netColour, TextNodeList* nodes,
                                TextObjectList* attributes, TextLayerAttrsList* layerAttributes) {
    return ::AddTextNet(name, visible, visibleOnDrag, planeColour, netColour, nodes, attributes,
                        layerAttributes);
}

// AddTextLayerRules does not come from the grammar: it is added here as the builder's last
// argument. AddTextClassToClassRule passes the same one, so both constructs have their layer
// attributes handled by the same function.
bool PcbTextActions::AddTextNetClass(std::string* name, TextStringList* netNames,
                                     TextObjectList* attributes,
                                     TextLayerAttrsList* layerAttributes) {
    return ::AddTextNetClass(name, netNames, attributes, layerAttributes, AddTextLayerRules);
}

DrawObj* PcbTextActions::MakeTextPad(int32_t number, std::string* style, AppPoint* location,
                                     int32_t rotation, int32_t flipped, std::string* net,
                                     std::string* defaultPin, int32_t fixed) {
    return ::MakeTextPad(number, style, location, rotation, flipped, net, defaultPin, fixed);
}

DrawObj* PcbTextActions::MakeTextVia(std::string* style, AppPoint* location, int32_t rotation,
                                     int32_t flipped, std::string* net, int32_t fixed) {
    return ::MakeTextVia(style, location, rotation, flipped, net, fixed);
}

// Each point is followed by an integer for its own end: start with startEnd, end with endEnd.
// Failure is told through the last argument and not by the returned pointer alone, so the caller
// needs to look at both.
DrawObj* PcbTextActions::MakeTextLine(AppPoint* start, int32_t startEnd, AppPoint* end,
                                      int32_t endEnd, int32_t width, int32_t lineStyle,
                                      int32_t flipped, std::string* net, int32_t fixed,
                                      bool* failed) {
    return ::MakeTextLine(start, startEnd, end, endEnd, width, lineStyle, flipped, net, fixed,
                          failed);
}

DrawObj* PcbTextActions::MakeTextArc(AppPoint* centre, int32_t radius, int32_t start, int32_t sweep,
                                     int32_t width, int32_t flipped, std::string* net,
                                     int32_t fixed, bool* failed) {
    return ::MakeTextArc(centre, radius, start, sweep, width, flipped, net, fixed, failed);
}

DrawObj* PcbTextActions::MakeTextTriplePointArc(AppPoint* first, AppPoint* second, AppPoint* third,
                                                int32_t width, std::string* net, int32_t fixed,
                                                bool* failed) {
    return ::MakeTextTriplePointArc(first, second, third, width, net, fixed, failed);
}

DrawObj* PcbTextActions::MakeTextPoly(AppPoly* points, int32_t flipped, std::string* net) {
    return ::MakeTextPoly(points, flipped, net);
}

// Takes two net names of the same type, the polygon's own and the one of the copper tie, with the
// tie flag between them; swapping the names would compile.
DrawObj* PcbTextActions::MakeTextPcbPoly(AppPoly* points, int32_t flipped, std::string* net,
                                         int32_t copperTie, std::string* tieNet,
                                         TextFilletList* fillets) {
    return ::MakeTextPcbPoly(points, flipped, net, copperTie, tieNet, fillets);
}

DrawObj* PcbTextActions::MakeTextOutline(AppPoly* points) {
    return ::MakeTextOutline(points);
}

// The cast is not checked at run time, so the caller must pass a PcbPoly or null and no other kind
// of DrawObj. Null stays null through the cast and reaches the builder as such. The cutout flag
// lets one action serve both forms of the construct.
DrawObj* PcbTextActions::MakeTextKeepout(DrawObj* polygon, bool cutout) {
    return ::MakeTextKeepout(static_cast<PcbPoly*>(polygon), cutout);
}

// The outline is under the same condition as the polygon of MakeTextKeepout: it has to be a
// PcbPoly or null, because static_cast takes the caller's word for it.
DrawObj* PcbTextActions::MakeTextPlane(std::string* net, int32_t width, DrawObj* outline) {
    return ::MakeTextPlane(net, width, static_cast<PcbPoly*>(outline));
}

DrawObj* PcbTextActions::MakeTextRefPoint(AppPoint* location) {
    return ::MakeTextRefPoint(location);
}

DrawObj* PcbTextActions::MakeTextPickPoint(AppPoint* location, int32_t flipped, int32_t visible) {
    return ::MakeTextPickPoint(location, flipped, visible);
}

DrawObj* PcbTextActions::MakeTextGluePoint(AppPoint* location, int32_t flipped, int32_t visible) {
    return ::MakeTextGluePoint(location, flipped, visible);
}

// Takes a side where the pick and glue points take a flipped flag, so the second arguments of
// these actions are not interchangeable although both are int32_t.
DrawObj* PcbTextActions::MakeTextTestPoint(AppPoint* location, int32_t side, int32_t snap,
                                           int32_t fixed) {
    return ::MakeTextTestPoint(location, side, snap, fixed);
}

DrawObj* PcbTextActions::MakeTextLineKeepout(AppPoint* start, AppPoint* end) {
    return ::MakeTextLineKeepout(start, end);
}

DrawObj* PcbTextActions::MakeTextFromTo(std::string* net, AppPoint* start, AppPoint* end) {
    return ::MakeTextFromTo(net, start, end);
}

// Has to precede the AddTextOdbLayer calls; SetTextOdbSettings follows them with only the output
// path and the log switch, and without the layers.
void PcbTextActions::BeginTextOdbSettings() {
    ::BeginTextOdbSettings();
}

bool PcbTextActions::AddTextOdbLayer(std::string* name, int32_t context, int32_t type,
                                     int32_t polarity, std::string* startLayer,
                                     std::string* endLayer, const TextOdbFlags& flags,
                                     TextStringList* included) {
    return ::AddTextOdbLayer(name, context, type, polarity, startLayer, endLayer, flags, included);
}

void PcbTextActions::SetTextOdbSettings(std::string* outputPath, int32_t viewLog) {
    ::SetTextOdbSettings(outputPath, viewLog);
}

// Stages the options with the builder and hands nothing back, so the item they belong to cannot
// receive them as an argument. The array type fixes the number of bits at 13: a caller with 12 or
// 14 does not compile.
void PcbTextActions::StageTextOutputOptions(int32_t selected, AppPoint* offset,
                                            int32_t drillSymbolSize, int32_t plated,
                                            int32_t nonPlated, const std::array<int32_t, 13>& bits,
                                            std::string* variant) {
    ::StageTextOutputOptions(selected, offset, drillSymbolSize, plated, nonPlated, bits, variant);
}

// The counterpart of StageTextOutputOptions, for dropping staged options so that they do not carry
// over to a later item.
void PcbTextActions::ClearTextOutputOptions() {
    ::ClearTextOutputOptions();
}

bool PcbTextActions::DefineTextPattern(std::string* name, std::string* originalName,
                                       TextObjectList* multiLayer, TextObjectLists* layerContents) {
    return ::DefineTextPattern(name, originalName, multiLayer, layerContents);
}

// Placed patterns have to be on the board before the import is finished, because ResolveTextNodes
// looks for the nets' pads in them.
DrawObj* PcbTextActions::PlaceTextPattern(std::string* patternName, std::string* designator,
                                          AppPoint* location, int32_t rotation, int32_t flipped,
                                          int32_t fixed, std::string* graphicsName,
                                          TextGraphicsRefList* graphicsRefs,
                                          TextObjectList* attributes) {
    return ::PlaceTextPattern(patternName, designator, location, rotation, flipped, fixed,
                              graphicsName, graphicsRefs, attributes);
}

// Boxed because the grammar has no type of its own for pattern graphics. The box is meant for the
// graphics list of DefineTextMultiPattern, which looks for PatternGraphics and passes over other
// kinds.
TextActionValue* PcbTextActions::MakeTextPatternGraphics(std::string* name,
                                                         TextObjectList* multiLayer,
                                                         TextObjectLists* layerContents) {
    return BoxTextValue(::MakeTextPatternGraphics(name, multiLayer, layerContents));
}

TextOrientationEntry* PcbTextActions::MakeTextOrientationEntry(std::string* graphics,
                                                               int32_t code) {
    return ::MakeTextOrientationEntry(graphics, code);
}

// Unboxes the graphics before the builder sees them: the builder gets a
// TextValueList<PatternGraphics> in file order, or null when the grammar gave no list. The
// grammar's list is used up by the call, whatever the builder answers.
bool PcbTextActions::DefineTextMultiPattern(std::string* name, std::string* originalName,
                                            std::string* current, TextActionValues* graphics,
                                            TextOrientationList* orientations) {
    return ::DefineTextMultiPattern(name, originalName, current,
                                    UnboxTextValues<PatternGraphics>(graphics), orientations);
}

DrawObj* PcbTextActions::MakeTextMetafile(AppPoint* location, double scale, int32_t hasData) {
    return ::MakeTextMetafile(location, scale, hasData);
}

DrawObj* PcbTextActions::MakeTextDetail(std::string* fileName, AppPoint* location,
                                        std::string* title, std::string* caption,
                                        std::string* styleName, DrawObj* picture) {
    return ::MakeTextDetail(fileName, location, title, caption, styleName, picture);
}

DrawObj* PcbTextActions::MakeTextStackUpDiagram(AppPoint* location, double scale, int32_t width,
                                                std::string* title, std::string* caption,
                                                std::string* styleName, int32_t style) {
    return ::MakeTextStackUpDiagram(location, scale, width, title, caption, styleName, style);
}

// The box can go into two places, the spokes of MakeTextPourIsland and the thermals of
// MakeTextCopperPour. Both ask for ThermalSpoke, so a change of the type boxed here has to be made
// in both.
TextActionValue* PcbTextActions::MakeTextThermal(AppPoint* from, AppPoint* to, int32_t width) {
    return BoxTextValue(::MakeTextThermal(from, to, width));
}

// Goes both ways in one step: the spokes are unboxed for the builder, and the island it makes is
// boxed again for the list that MakeTextCopperPour2 takes. If the builder gives null, the grammar
// gets null and not an empty box.
TextActionValue* PcbTextActions::MakeTextPourIsland(AppPoly* outline, TextPolyList* cutouts,
                                                    TextActionValues* spokes) {
    return BoxTextValue(
        ::MakeTextPourIsland(outline, cutouts, UnboxTextValues<ThermalSpoke>(spokes)));
}

// The vertex list of MakeTextCopperPour looks for BoundaryRecord, so that is the type this box
// must hold to be found there.
TextActionValue* PcbTextActions::MakeTextPourVertex(int32_t depth, int32_t first, AppPoint* point) {
    return BoxTextValue(::MakeTextPourVertex(depth, first, point));
}

TextIslandRemoval* PcbTextActions::MakeTextIslandRemoval(int32_t tag, double area) {
    return ::MakeTextIslandRemoval(tag, area);
}

void PcbTextActions::CheckTextFillPoly(const DrawObj* polygon) {
    ::CheckTextFillPoly(polygon);
}

// Meant for the single fill of MakeTextCopperPour, which takes one box and not a list and asks for
// a FillPoly in it.
TextActionValue* PcbTextActions::MakeTextIslandFill(int32_t rotation, TextObjectList* polygons) {
    return BoxTextValue(::MakeTextIslandFill(rotation, polygons));
}

// This form of the pour takes whole islands, each with its own spokes already inside. The
// older-looking argument list of MakeTextCopperPour instead has one fill and separate vertex and
// thermal lists for the whole pour.
DrawObj* PcbTextActions::MakeTextCopperPour2(const TextPourSettings& settings, std::string* net,
                                             TextIslandRemoval* removal, DrawObj* outline,
                                             TextActionValues* islands) {
    return ::MakeTextCopperPour2(settings, net, removal, outline,
                                 UnboxTextValues<TextPourIsland>(islands));
}

DrawObj* PcbTextActions::MakeTextCopperPour(const TextPourSettings& settings, std::string* net,
                                            DrawObj* outline, TextActionValue* fill,
                                            TextActionValues* vertices,
                                            TextActionValues* thermals) {
    // The three unboxings do not depend on each other, so the order in which the compiler
    // evaluates them does not matter. A fill of another kind arrives as null, while a list merely
    // loses its entries of another kind.
    return ::MakeTextCopperPour(settings, net, outline, UnboxTextValue<FillPoly>(fill),
                                UnboxTextValues<BoundaryRecord>(vertices),
                                UnboxTextValues<ThermalSpoke>(thermals));
}

void PcbTextActions::BeginTextPrintSettings() {
    ::BeginTextPrintSettings();
}

// Starts a separate list of layer numbers, which AddTextOrderedLayer extends one call at a time in
// the order wanted.
void PcbTextActions::BeginTextOrderedLayers() {
    ::BeginTextOrderedLayers();
}

void PcbTextActions::AddTextOrderedLayer(int32_t number) {
    ::AddTextOrderedLayer(number);
}

// Only the flag hasOrderedLayers travels with the item, not the ordered numbers, so these must
// have been given through BeginTextOrderedLayers and AddTextOrderedLayer before this call. In the
// same way hasOptions is only a flag and carries no option values.
bool PcbTextActions::AddTextPrintItem(std::string* name, BitArray* layers, int32_t hasOrderedLayers,
                                      int32_t rotated, int32_t draft, int32_t thinStroke,
                                      double scale, int32_t hasOptions, int32_t cutouts,
                                      int32_t gluePoints, int32_t pickPoints, int32_t fitToPage,
                                      int32_t entireDesign, AppPoly* region) {
    return ::AddTextPrintItem(name, layers, hasOrderedLayers, rotated, draft, thinStroke, scale,
                              hasOptions, cutouts, gluePoints, pickPoints, fitToPage, entireDesign,
                              region);
}

// Takes no arguments: it relies wholly on what the calls since BeginTextPrintSettings have passed
// to the builder, so it has to come last.
bool PcbTextActions::SetTextPrintSettings() {
    return ::SetTextPrintSettings();
}

void PcbTextActions::DisableTextLayer(int32_t number) {
    ::DisableTextLayer(number);
}

void PcbTextActions::SetTextCurrentLayer(int32_t number) {
    ::SetTextCurrentLayer(number);
}

// The three grid names share one type and come in the order absolute, relative, via; the five
// integers after them follow another pattern, so both groups need care when one is extended.
void PcbTextActions::SetTextGridState(std::string* absoluteGrid, std::string* relativeGrid,
                                      std::string* viaGrid, int32_t absolute, int32_t dotted,
                                      int32_t visible, int32_t promptForRelative,
                                      int32_t viaGridVisibility) {
    ::SetTextGridState(absoluteGrid, relativeGrid, viaGrid, absolute, dotted, visible,
                       promptForRelative, viaGridVisibility);
}

void PcbTextActions::SetTextEcoRecording(int32_t on) {
    ::SetTextEcoRecording(on);
}

void PcbTextActions::SetTextOnlineChecks(const std::array<int32_t, 9>& flags) {
    ::SetTextOnlineChecks(flags);
}

// Wrapping the raw pointers passes the points' ownership to the builder, so the caller must
// neither use nor delete them afterwards. A null point becomes an empty unique_ptr.
void PcbTextActions::SetTextRuleCheckRegion(AppPoint* first, AppPoint* second) {
    ::SetTextRuleCheckRegion(std::unique_ptr<AppPoint>(first), std::unique_ptr<AppPoint>(second));
}

void PcbTextActions::SetTextCurrentStyle(TextStyleKind kind, std::string* name) {
    ::SetTextCurrentStyle(kind, name);
}

void PcbTextActions::SetTextReportSettings(int32_t style, int32_t destination, AppPoint* point) {
    ::SetTextReportSettings(style, destination, point);
}

DrawObj* PcbTextActions::MakeTextRoom(std::string* name, int32_t fillPattern, int32_t placementSide,
                                      int32_t fixed, TextStringList* members,
                                      TextObjectList* attributes, DrawObj* outline) {
    return ::MakeTextRoom(name, fillPattern, placementSide, fixed, members, attributes, outline);
}

// A schematic design is not for the board viewer, so the answer is false in every case. The call
// before it needs no ::, since the function has a name of its own.
bool PcbTextActions::AcceptTextSchematicDesign() {
    RefuseTextSchematicDesign();
    return false;
}

TextTableColumn* PcbTextActions::MakeTextTableColumn(std::string* title, int32_t width,
                                                     TextValueList<std::string>* rows) {
    return ::MakeTextTableColumn(title, width, rows);
}

// Grows the list one column at a time and returns the list to go on with, which is then the one to
// pass to the next call or to MakeTextDrillTableInfo.
TextTableInfo* PcbTextActions::AppendTextTableColumn(TextTableInfo* list, TextTableColumn* column) {
    return ::AppendTextTableColumn(list, column);
}

TextTableInfo* PcbTextActions::MakeTextTableInfo(int32_t first, int32_t second) {
    return ::MakeTextTableInfo(first, second);
}

// Takes the columns as a finished list, so they have to be gathered with AppendTextTableColumn
// first; MakeTextTableInfo needs only its two numbers.
TextTableInfo* PcbTextActions::MakeTextDrillTableInfo(int32_t units, int32_t precision,
                                                      TextTableInfo* columns) {
    return ::MakeTextDrillTableInfo(units, precision, columns);
}

DrawObj* PcbTextActions::MakeTextTable(int32_t kind, const AppPoint* location, int32_t width,
                                       int32_t rotation, int32_t flipped, std::string* title,
                                       std::string* styleName, TextTableInfo* info) {
    return ::MakeTextTable(kind, location, width, rotation, flipped, title, styleName, info);
}

// First of the title sheet's calls: the border, the zones and the zone style come between this and
// EndTextTitleSheet, and none of them names the sheet they belong to.
void PcbTextActions::BeginTextTitleSheet() {
    ::BeginTextTitleSheet();
}

void PcbTextActions::SetTextTitleSheetBorder(int32_t visible, int32_t height, int32_t width,
                                             AppPoint* offset) {
    ::SetTextTitleSheetBorder(visible, height, width, offset);
}

// One action serves both directions: a sheet with zones along both sides needs two calls, one with
// horizontal true and one with it false.
void PcbTextActions::SetTextTitleSheetZones(bool horizontal, int32_t count, int32_t direction,
                                            int32_t type) {
    ::SetTextTitleSheetZones(horizontal, count, direction, type);
}

void PcbTextActions::SetTextTitleSheetZoneStyle(int32_t visible, std::string* styleName) {
    ::SetTextTitleSheetZoneStyle(visible, styleName);
}

// The sheet's name arrives only here, at the end, so the earlier calls cannot look the sheet up by
// name.
void PcbTextActions::EndTextTitleSheet(std::string* name, double number, AppPoint* offset,
                                       TextObjectList* objects) {
    ::EndTextTitleSheet(name, number, offset, objects);
}

void PcbTextActions::AttachTextTitleSheet(int32_t layerNumber) {
    ::AttachTextTitleSheet(layerNumber);
}

// From height to pitchAndFamily nine int32_t values stand in a row, so the compiler notices no
// swap among them; keep the order equal to the builder's.
MorvelFont* PcbTextActions::MakeTextFont(int32_t type, int32_t family, std::string* face,
                                         int32_t height, int32_t strokeWidth, int32_t weight,
                                         int32_t italic, int32_t charSet, int32_t outPrecision,
                                         int32_t clipPrecision, int32_t quality,
                                         int32_t pitchAndFamily) {
    return ::MakeTextFont(type, family, face, height, strokeWidth, weight, italic, charSet,
                          outPrecision, clipPrecision, quality, pitchAndFamily);
}

CmpPin* PcbTextActions::MakeTextComponentPin(std::string* designator, std::string* name,
                                             int32_t part, int32_t symbolPin,
                                             int32_t gateEquivalence, int32_t pinEquivalence,
                                             int32_t pinType) {
    return ::MakeTextComponentPin(designator, name, part, symbolPin, gateEquivalence,
                                  pinEquivalence, pinType);
}

// Five strings stand side by side, from the designator to the pattern name. An argument put in the
// wrong place still compiles and shows only in the imported board.
bool PcbTextActions::AddTextComponentInstance(std::string* designator, std::string* definition,
                                              std::string* originalName, std::string* value,
                                              std::string* patternName,
                                              TextObjectList* attributes) {
    return ::AddTextComponentInstance(designator, definition, originalName, value, patternName,
                                      attributes);
}

// Adds AddTextLayerRules as AddTextNetClass does, here for the attributes between two classes
// instead of those of one.
bool PcbTextActions::AddTextClassToClassRule(std::string* first, std::string* second,
                                             TextObjectList* attributes,
                                             TextLayerAttrsList* layerAttributes) {
    return ::AddTextClassToClassRule(first, second, attributes, layerAttributes, AddTextLayerRules);
}

void PcbTextActions::BeginTextDesignInfo() {
    ::BeginTextDesignInfo();
}

void PcbTextActions::BeginTextFieldSet(std::string* name) {
    ::BeginTextFieldSet(name);
}

// The definition does not say which set it belongs to, so it depends on the BeginTextDesignInfo or
// BeginTextFieldSet call made before it.
void PcbTextActions::AddTextFieldDef(std::string* name, std::string* value) {
    ::AddTextFieldDef(name, value);
}

VariantComponent* PcbTextActions::MakeTextVariantComponent(std::string* name,
                                                           TextObjectList* attributes) {
    return ::MakeTextVariantComponent(name, attributes);
}

TextVariantComponentList* PcbTextActions::AppendTextVariantComponent(TextVariantComponentList* list,
                                                                     VariantComponent* component) {
    return ::AppendTextVariantComponent(list, component);
}

// The via flag chooses between the two kinds of style that share this action. The styles get the
// types of the board's layers only when the import is finished, in LinkStylesToLayers, so the
// layers may be read after them.
bool PcbTextActions::AddTextStyleDef(bool via, std::string* name, int32_t holeDiameter,
                                     int32_t plated, AppPoint* holeOffset, int32_t useGlobalSwell,
                                     int32_t localSwell, int32_t startRange, int32_t endRange,
                                     TextPadShapeList* shapes) {
    return ::AddTextStyleDef(via, name, holeDiameter, plated, holeOffset, useGlobalSwell,
                             localSwell, startRange, endRange, shapes);
}

void PcbTextActions::SetTextGlobalAttrs(TextObjectList* attributes) {
    ::SetTextGlobalAttrs(attributes);
}

// Like the layer definition, the values come by non-const reference and may be changed by the
// builder, so they should be filled anew for the next attribute.
Attr* PcbTextActions::MakeTextAttribute(TextAttrValues& values) {
    return ::MakeTextAttribute(values);
}

MorvelText* PcbTextActions::MakeTextText(AppPoint* location, std::string* text, std::string* style,
                                         int32_t rotation, int32_t flipped, int32_t justify) {
    return ::MakeTextText(location, text, style, rotation, flipped, justify);
}

DrawObj* PcbTextActions::MakeTextFieldOfKind(int32_t kind) {
    return ::MakeTextFieldOfKind(kind);
}

DrawObj* PcbTextActions::MakeTextSheetField(bool count) {
    return ::MakeTextSheetField(count);
}

DrawObj* PcbTextActions::MakeTextNoteField(bool revision, int32_t number) {
    return ::MakeTextNoteField(revision, number);
}

// Conditions and fields are passed on one by one ahead of the report definition they are for,
// without naming it.
void PcbTextActions::AddTextReportCondition(std::string* text) {
    ::AddTextReportCondition(text);
}

void PcbTextActions::AddTextReportField(std::string* name, int32_t type, int32_t sortOrder,
                                        int32_t sortType, int32_t shown, int32_t width) {
    ::AddTextReportField(name, type, sortOrder, sortType, shown, width);
}

// Marks the end of one run of AddTextReportField calls, which themselves do not tell which field
// is the last.
void PcbTextActions::CloseTextReportFieldList() {
    ::CloseTextReportFieldList();
}

void PcbTextActions::AddTextReportDefinition(TextReportDefinitionItems& items) {
    ::AddTextReportDefinition(items);
}

// The same object comes back on each call. It is made on the first one and lives until the program
// ends, so ProgramHooks can keep its address for as long as the seam is installed.
PcbTextActions& ThePcbTextActions() {
    static PcbTextActions actions;
    return actions;
}

// Both halves are needed for a whole import: the actions build the objects while the file is read,
// and the hooks finish the board afterwards. Unlike the scoped seams of ProgramHooks, this puts
// nothing back later; it sets the same two objects that ProgramHooks installs.
void InstallPcbTextImport() {
    SetTextDesignActions(&ThePcbTextActions());
    SetTextImportHooks(&ThePcbTextImportHooks());
}
