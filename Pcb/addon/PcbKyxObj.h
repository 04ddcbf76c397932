// The board viewer's add-on topic, registered on the add-on channel as MORVEL_KYX: the common
// functions plus the board's own (components with their pads, items and graphics, pad and via
// styles, rooms, polygon points, net items, layer attributes and rules, the stack-up, print jobs
// and the highlighting of board objects), the board's session cursors, the hook that runs
// before every call, and the design session that KYX_TOpenDesign begins and KYX_TCloseDesign
// or the user's Cancel ends.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Pcb/addon/PcbKyxIdMap.h"
#include "cmn/addon/CmnKyxTopicObj.h"

class AppPoly;
class PadVia;
class PadViaStyle;
class Pattern;
class PatternGraphics;
class PcbDesign;
class PrintItem;
class Room;
class StyleMgr;
struct StackupEntry;

struct KyxPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const KyxPoint&) const = default;
};

class PcbKyxObj : public CmnKyxTopicObj {
public:
    PcbKyxObj();
    ~PcbKyxObj() override;

    // Names the endpoint and starts with an empty session; false, which the caller ignores.
    bool Init();

    // Refuses (the channel answers 106) without a current design or its change manager, and
    // switches the design's automatic copper-pour update off before every function.
    bool Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
              uint8_t* output, int32_t capacity, int32_t* outputSize) override;
    void ResetSession() override;
    void Cancel() override;
    // Above 0 and at most 1000 mm.
    bool IsValidSize(int32_t value) const override;
    // 32007 null, 32185 empty, 32216 no layer of that name (in any case).
    int32_t GetLayerByName(const char* name, Layer** layer) const override;
    // The placed object of the id, or with a non-zero filter also a graphic item or pad of a
    // placed component; found through a table of the ids, made on first use and made again
    // once objects came or went.
    DrawObj* FindObjectById(int32_t searchInsideComponents, int32_t id) const override;
    // The same by walking every layer's index: what the table must answer.
    DrawObj* FindObjectByWalk(bool searchInsideComponents, int32_t id) const;
    // 32007 null, 32181 empty, 32141 no placed component of that reference designator.
    int32_t FindComponentByRefDes(const char* refDes, Pattern** component) const;
    // The component, then its pattern graphic of exactly that name (32141 none).
    int32_t FindGraphic(const char* refDes, const char* graphicName,
                        PatternGraphics** graphic) const;
    // 32225 when no room of a room layer has the id.
    int32_t FindRoomById(int32_t id, Room** room) const;

    // The board's fields in the common records.
    int32_t FillArcRecord(DrawObj* object, std::span<uint8_t> record) override;
    int32_t FillLineRecord(DrawObj* object, std::span<uint8_t> record) override;
    int32_t FillPointRecord(DrawObj* object, std::span<uint8_t> record) override;
    int32_t FillNetRecord(Net* net, std::span<uint8_t> record) override;
    int32_t FillLayerRecord(Layer* layer, std::span<uint8_t> record) override;
    int32_t FillDesignInfoRecord(std::span<uint8_t> record) override;
    // The item type, then the object's record; 32142 for a kind no record describes.
    int32_t GetItemRecord(DrawObj* object, std::vector<uint8_t>* record) override;
    // The board's own records.
    int32_t FillDesignViewRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillStackupDiagramRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillPadRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillPadViaStyleRecord(PadViaStyle* style, std::span<uint8_t> record);
    int32_t FillComponentRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillPourRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillPrintJobRecord(PrintItem* job, std::span<uint8_t> record);
    int32_t FillRoomRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillViaRecord(DrawObj* object, std::span<uint8_t> record);
    int32_t FillGraphicRecord(PatternGraphics* graphic, std::span<uint8_t> record);
    // The style's shape on the layer; 32144 when it has none there.
    int32_t FillPadShapeRecord(PadViaStyle* style, int32_t layerId, std::span<uint8_t> record);
    int32_t FillStackupRowRecord(const StackupEntry& row, std::span<uint8_t> record);
    // Applies a style record to the style (a copy the caller holds): 0, with changed set when
    // something differed, or the code of the first value refused.
    int32_t ApplyPadViaStyleRecord(PadViaStyle* style, StyleMgr& styles,
                                   std::span<const uint8_t> record, bool* changed);

    // Who the layer-rule functions ask for rules: a net, a net class, or a pair of classes.
    enum class RuleOwner { Net, NetClass, ClassToClass };

    // The row of the stack-up walk: it outlives sessions.
    int32_t StackupRow() const { return stackupRow_; }

    KYX_OPERATION(OpenDesign) override;
    KYX_OPERATION(CloseDesign) override;
    KYX_OPERATION(GetFirstPrintJob) override;
    KYX_OPERATION(GetNextPrintJob) override;
    KYX_OPERATION(OutputPrintJobByName) override;
    KYX_OPERATION(OutputSelectedPrintJobs) override;
    KYX_OPERATION(SelectPrintJob) override;
    KYX_OPERATION(DeselectPrintJob) override;
    KYX_OPERATION(SelectAllPrintJobs) override;
    KYX_OPERATION(ModifyPrintJob) override;
    KYX_OPERATION(GetFirstComponent) override;
    KYX_OPERATION(GetNextComponent) override;
    KYX_OPERATION(GetCompByRefDes) override;
    KYX_OPERATION(GetFirstCompAttribute) override;

    // The board's own functions.
    KYX_OPERATION(GetFirstNetItem);
    KYX_OPERATION(GetNextNetItem);
    KYX_OPERATION(GetFirstRoomAttribute);
    KYX_OPERATION(GetNextRoomAttribute);
    KYX_OPERATION(GetFirstRoom);
    KYX_OPERATION(GetFirstRoomPoint);
    KYX_OPERATION(GetNextRoom);
    KYX_OPERATION(GetNextRoomPoint);
    KYX_OPERATION(GetFirstIncludedRoomComponent);
    KYX_OPERATION(GetNextIncludedRoomComponent);
    KYX_OPERATION(GetFirstLayerAttribute);
    KYX_OPERATION(GetNextLayerAttribute);
    KYX_OPERATION(GetFirstCompPad);
    KYX_OPERATION(GetNextCompPad);
    KYX_OPERATION(GetFirstCompItem);
    KYX_OPERATION(GetNextCompItem);
    KYX_OPERATION(GetFirstCompGraphic);
    KYX_OPERATION(GetNextCompGraphic);
    KYX_OPERATION(GetCompGraphicByOrientation);
    KYX_OPERATION(GetFirstCompGraphicPad);
    KYX_OPERATION(GetNextCompGraphicPad);
    KYX_OPERATION(GetFirstCompGraphicAttribute);
    KYX_OPERATION(GetNextCompGraphicAttribute);
    KYX_OPERATION(GetFirstCompGraphicItem);
    KYX_OPERATION(GetNextCompGraphicItem);
    KYX_OPERATION(GetPadStyle);
    KYX_OPERATION(GetViaStyle);
    KYX_OPERATION(GetPadShapeByLayer);
    KYX_OPERATION(GetViaShapeByLayer);
    KYX_OPERATION(GetFirstPadStyle);
    KYX_OPERATION(GetNextPadStyle);
    KYX_OPERATION(GetFirstViaStyle);
    KYX_OPERATION(GetNextViaStyle);
    KYX_OPERATION(CreatePadViaStyle);
    KYX_OPERATION(DeletePadViaStyle);
    KYX_OPERATION(AddPadViaShape);
    KYX_OPERATION(AddPadViaRegularPolyShape);
    KYX_OPERATION(AddPadViaIrregularPolyShape);
    KYX_OPERATION(DeletePadViaShape);
    KYX_OPERATION(ModifyPadViaStyle);
    KYX_OPERATION(GetFirstPolyPoint);
    KYX_OPERATION(GetNextPolyPoint);
    KYX_OPERATION(GetFirstPolyPadPoint);
    KYX_OPERATION(GetNextPolyPadPoint);
    KYX_OPERATION(HighlightComponent);
    KYX_OPERATION(HighlightDiagram);
    KYX_OPERATION(HighlightPad);
    KYX_OPERATION(HighlightVia);
    KYX_OPERATION(UnHighlightComponent);
    KYX_OPERATION(UnHighlightDiagram);
    KYX_OPERATION(UnHighlightPad);
    KYX_OPERATION(UnHighlightVia);
    KYX_OPERATION(HighlightRoom);
    KYX_OPERATION(UnHighlightRoom);
    KYX_OPERATION(GetFirstNetLayerRuleLayerName);
    KYX_OPERATION(GetNextNetLayerRuleLayerName);
    KYX_OPERATION(GetFirstNetClassLayerRuleLayerName);
    KYX_OPERATION(GetFirstClassToClassLayerRuleLayerName);
    KYX_OPERATION(GetFirstNetLayerRule);
    KYX_OPERATION(GetNextNetLayerRule);
    KYX_OPERATION(GetFirstNetClassLayerRule);
    KYX_OPERATION(GetFirstClassToClassLayerRule);
    KYX_OPERATION(GetFirstLayerStackup);
    KYX_OPERATION(GetNextLayerStackup);

protected:
    // The component of parameter 49.
    int32_t ReadComponent(const ParameterBlock& arguments, Pattern** component) const;
    // The graphic of parameters 49 and 73 (the name is read before the component is found).
    int32_t ReadGraphic(const ParameterBlock& arguments, PatternGraphics** graphic) const;
    // The room of parameter 51.
    int32_t ReadRoom(const ParameterBlock& arguments, Room** room) const;
    // The answer of a first or next polygon-point call: the walk's current point.
    int32_t AnswerPolygonPoints(ParameterBlock& answer, bool first);
    // The layer-rule functions: the owner's rules by layer name, from the parameters that name
    // it (a net, a net class, or a pair of classes).
    int32_t FindLayerRules(const ParameterBlock& arguments, RuleOwner owner,
                           class LayerRulesMgr** rules) const;
    int32_t FirstLayerRuleName(const ParameterBlock& arguments, ParameterBlock& answer,
                               RuleOwner owner);
    int32_t FirstLayerRule(const ParameterBlock& arguments, ParameterBlock& answer,
                           RuleOwner owner);
    // Diagrams by the record's kind: 1 a stack-up diagram, any other a design view.
    int32_t HighlightDiagramRecord(const ParameterBlock& arguments, ParameterBlock& answer,
                                   bool readColour);
    int32_t HighlightRoomRecord(const ParameterBlock& arguments, ParameterBlock& answer,
                                bool readColour);
    // The records of the board walks' elements, each sized and filled.
    int32_t FillComponentEntry(Pattern* component, std::vector<uint8_t>& record);
    int32_t FillPadEntry(PadVia* pad, std::vector<uint8_t>& record);
    int32_t FillGraphicEntry(PatternGraphics* graphic, std::vector<uint8_t>& record);
    int32_t FillAttributeEntry(Attr* attr, std::vector<uint8_t>& record);
    int32_t FillRoomEntry(Room* room, std::vector<uint8_t>& record);
    int32_t FillPointEntry(const KyxPoint& point, std::vector<uint8_t>& record);
    int32_t FillPrintJobEntry(PrintItem* job, std::vector<uint8_t>& record);
    int32_t FillLayerAttributeRecord(Attr* attr, std::vector<uint8_t>& record);
    int32_t FillNumberedPadRecord(PadVia* pad, std::vector<uint8_t>& record);
    int32_t FillIncludedComponentRecord(const std::string& refDes, std::vector<uint8_t>& record);
    // The shape of a pad or via style (kind) on a layer, for the two shape look-ups.
    int32_t AnswerStyleShape(const ParameterBlock& arguments, ParameterBlock& answer,
                             int32_t kind);
    // The record of a style the manager's own walk gave; 32163 past the last.
    int32_t AnswerStyleOfWalk(class SetObj* member, ParameterBlock& answer);
    int32_t AnswerStackupRow(ParameterBlock& answer);
    // Sets or clears the selected flag of the job parameter 48 names.
    int32_t SelectNamedJob(const ParameterBlock& arguments, bool selected);
    // The print job of that name (the first, in any case); null for none.
    PrintItem* FindPrintJob(const std::string& name) const;

    // The board's session cursors.
    KyxWalk<Pattern*> components_;
    KyxWalk<PadVia*> componentPads_;
    int32_t componentPadNumber_ = 0;
    KyxWalk<DrawObj*> componentItems_;
    KyxWalk<PatternGraphics*> componentGraphics_;
    KyxWalk<PadVia*> graphicPads_;
    KyxWalk<Attr*> graphicAttributes_;
    KyxWalk<DrawObj*> graphicItems_;
    KyxWalk<Room*> rooms_;
    KyxWalk<KyxPoint> roomPoints_;
    KyxWalk<std::string> includedRoomComponents_;
    KyxWalk<Attr*> roomAttributes_;
    // Outline points of a polygon or of a pad's shape: one list for both.
    KyxWalk<KyxPoint> polygonPoints_;
    KyxWalk<Attr*> layerAttributes_;
    int32_t layerAttributesLayer_ = -1;
    // Layer names and rules of the net, net-class and class-to-class layer rules: one list each
    // for the three.
    KyxWalk<std::string> layerRuleNames_;
    KyxWalk<Attr*> layerRules_;
    KyxWalk<PrintItem*> printJobs_;
    int32_t stackupRow_ = 0;
    // The ids of the board's objects, for FindObjectById.
    mutable PcbKyxIdMap idMap_;
};

// The running board viewer's topic; null while there is none.
PcbKyxObj* ThePcbKyxObj();
