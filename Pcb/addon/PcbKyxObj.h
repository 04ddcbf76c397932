// The board viewer's add-on topic, registered on the add-on channel as MORVEL_KYX: the common
// functions plus the board's own (components with their pads, items and graphics, pad and via
// styles, rooms, polygon points, net items, layer attributes and rules, the stack-up, print jobs
// and the highlighting of board objects), the board's session cursors, the hook that runs
// before every call, and the design session that KYX_TOpenDesign begins and KYX_TCloseDesign
// or the user's Cancel ends.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/addon/CmnKyxTopicObj.h"

class Room;

struct KyxPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const KyxPoint&) const = default;
};

class PcbKyxObj : public CmnKyxTopicObj {
public:
    static constexpr const char* kEndpointName = "MORVEL_KYX";
    // The file command of the board's main frame that closes the active design.
    static constexpr uint32_t kCommandCloseDesign = 32770;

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
    int32_t GetLayerByName(const char* name, Layer** layer) const override;
    DrawObj* FindObjectById(int32_t kindFilter, int32_t id) const override;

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
    // The board's session cursors.
    KyxWalk<DrawObj*> components_;
    KyxWalk<DrawObj*> componentPads_;
    int32_t componentPadNumber_ = 0;
    KyxWalk<DrawObj*> componentItems_;
    KyxWalk<DrawObj*> componentGraphics_;
    KyxWalk<DrawObj*> graphicPads_;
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
    int32_t stackupRow_ = 0;
};

// The running board viewer's topic; null while there is none.
PcbKyxObj* ThePcbKyxObj();
