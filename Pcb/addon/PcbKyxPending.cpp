// The board functions whose families are still to come answer 32121; a get-next function that
// walks a list first answers 32145 while no walk of its kind runs, as the families will.
#include "Pcb/addon/PcbKyxObj.h"
#include "cmn/addon/KyxCodes.h"

// Writes out the bodies of a list of add-on functions through two macros, so that a client gets a
// result code and an untouched answer block. The plain form returns kNotSupported at once. The
// walking form asks NoWalkCode about a walk member first and lets that code win when it is not
// zero. The two look-ups at the end keep their callers going in the same way, one with a cleared
// pointer and an error code, the other with null.
#define KYX_PENDING(name)                                                   \
    int32_t PcbKyxObj::name(const ParameterBlock&, ParameterBlock&) {       \
        return Kyx::kNotSupported;                                          \
    }
// The walk is pasted in as a bare name, so it must be a member of PcbKyxObj that NoWalkCode
// accepts. For GetNextRoom, a result of 32145 from NoWalkCode(rooms_) is passed on as it is, while
// 0 leads to kNotSupported.
#define KYX_PENDING_NEXT(name, walk)                                        \
    int32_t PcbKyxObj::name(const ParameterBlock&, ParameterBlock&) {       \
        const int32_t noWalk = NoWalkCode(walk);                            \
        return noWalk != 0 ? noWalk : Kyx::kNotSupported;                   \
    }

// A name listed here needs a declaration in the class that takes exactly these two parameter
// blocks, or the expanded definition does not compile.
KYX_PENDING(GetFirstPrintJob)
KYX_PENDING(GetNextPrintJob)
KYX_PENDING(OutputPrintJobByName)
KYX_PENDING(OutputSelectedPrintJobs)
KYX_PENDING(SelectPrintJob)
KYX_PENDING(DeselectPrintJob)
KYX_PENDING(SelectAllPrintJobs)
KYX_PENDING(ModifyPrintJob)
KYX_PENDING(GetFirstComponent)
KYX_PENDING_NEXT(GetNextComponent, components_)
KYX_PENDING(GetCompByRefDes)
KYX_PENDING(GetFirstCompAttribute)
KYX_PENDING(GetFirstNetItem)
KYX_PENDING_NEXT(GetNextNetItem, netItems_)
KYX_PENDING(GetFirstRoomAttribute)
KYX_PENDING_NEXT(GetNextRoomAttribute, roomAttributes_)
KYX_PENDING(GetFirstRoom)
KYX_PENDING(GetFirstRoomPoint)
KYX_PENDING_NEXT(GetNextRoom, rooms_)
KYX_PENDING_NEXT(GetNextRoomPoint, roomPoints_)
KYX_PENDING(GetFirstIncludedRoomComponent)
KYX_PENDING_NEXT(GetNextIncludedRoomComponent, includedRoomComponents_)
KYX_PENDING(GetFirstLayerAttribute)
KYX_PENDING_NEXT(GetNextLayerAttribute, layerAttributes_)
KYX_PENDING(GetFirstCompPad)
KYX_PENDING_NEXT(GetNextCompPad, componentPads_)
KYX_PENDING(GetFirstCompItem)
KYX_PENDING_NEXT(GetNextCompItem, componentItems_)
KYX_PENDING(GetFirstCompGraphic)
KYX_PENDING_NEXT(GetNextCompGraphic, componentGraphics_)
KYX_PENDING(GetCompGraphicByOrientation)
KYX_PENDING(GetFirstCompGraphicPad)
KYX_PENDING_NEXT(GetNextCompGraphicPad, graphicPads_)
KYX_PENDING(GetFirstCompGraphicAttribute)
KYX_PENDING_NEXT(GetNextCompGraphicAttribute, graphicAttributes_)
KYX_PENDING(GetFirstCompGraphicItem)
KYX_PENDING_NEXT(GetNextCompGraphicItem, graphicItems_)
KYX_PENDING(GetPadStyle)
KYX_PENDING(GetViaStyle)
KYX_PENDING(GetPadShapeByLayer)
KYX_PENDING(GetViaShapeByLayer)
KYX_PENDING(GetFirstPadStyle)
KYX_PENDING(GetNextPadStyle)
KYX_PENDING(GetFirstViaStyle)
KYX_PENDING(GetNextViaStyle)
KYX_PENDING(CreatePadViaStyle)
KYX_PENDING(DeletePadViaStyle)
KYX_PENDING(AddPadViaShape)
KYX_PENDING(AddPadViaRegularPolyShape)
KYX_PENDING(AddPadViaIrregularPolyShape)
KYX_PENDING(DeletePadViaShape)
KYX_PENDING(ModifyPadViaStyle)
KYX_PENDING(GetFirstPolyPoint)
KYX_PENDING_NEXT(GetNextPolyPoint, polygonPoints_)
KYX_PENDING(GetFirstPolyPadPoint)
KYX_PENDING_NEXT(GetNextPolyPadPoint, polygonPoints_)
KYX_PENDING(HighlightComponent)
KYX_PENDING(HighlightDiagram)
KYX_PENDING(HighlightPad)
KYX_PENDING(HighlightVia)
KYX_PENDING(UnHighlightComponent)
KYX_PENDING(UnHighlightDiagram)
KYX_PENDING(UnHighlightPad)
KYX_PENDING(UnHighlightVia)
KYX_PENDING(HighlightRoom)
KYX_PENDING(UnHighlightRoom)
KYX_PENDING(GetFirstNetLayerRuleLayerName)
KYX_PENDING_NEXT(GetNextNetLayerRuleLayerName, layerRuleNames_)
KYX_PENDING(GetFirstNetClassLayerRuleLayerName)
KYX_PENDING(GetFirstClassToClassLayerRuleLayerName)
KYX_PENDING(GetFirstNetLayerRule)
KYX_PENDING_NEXT(GetNextNetLayerRule, layerRules_)
KYX_PENDING(GetFirstNetClassLayerRule)
KYX_PENDING(GetFirstClassToClassLayerRule)
KYX_PENDING(GetFirstLayerStackup)
KYX_PENDING(GetNextLayerStackup)

// The look-ups of the board's records come with the families that use them.
int32_t PcbKyxObj::GetLayerByName(const char* name, Layer** layer) const {
    *layer = nullptr;
    // The pointer is cleared before the code is returned, so a caller that overlooks the code
    // meets null and not a stale layer. The layer argument itself must not be null.
    return Kyx::kNotSupported;
}

DrawObj* PcbKyxObj::FindObjectById(int32_t kindFilter, int32_t id) const {
    // Callers have to read null as "not found"; GetFirstPolyPoint does so and answers kNotFound.
    return nullptr;
}
