// The common functions whose families are still to come answer 32121; a get-next function
// first answers 32145 while no walk of its kind runs, as the families will.
#include "cmn/addon/CmnKyxTopicObj.h"
#include "cmn/addon/KyxCodes.h"

// Generates member functions that read no arguments and leave the answer block untouched. The
// plain form answers kNotSupported at once; the next form first asks NoWalkCode about the walk it
// is given and lets that code take precedence. Both macros expand to complete definitions, which
// is why the uses below carry no semicolon, and each name used must be declared in CmnKyxTopicObj
// with these two parameters.
#define KYX_PENDING(name)                                                          \
    int32_t CmnKyxTopicObj::name(const ParameterBlock&, ParameterBlock&) {         \
        return Kyx::kNotSupported;                                                 \
    }
// The walk is named as a bare member, which resolves because the expansion is a member function
// body. NoWalkCode is called once and its result kept: a nonzero code is returned as it is, and 0
// falls through to kNotSupported.
#define KYX_PENDING_NEXT(name, walk)                                               \
    int32_t CmnKyxTopicObj::name(const ParameterBlock&, ParameterBlock&) {         \
        const int32_t noWalk = NoWalkCode(walk);                                   \
        return noWalk != 0 ? noWalk : Kyx::kNotSupported;                          \
    }

// A next function must be paired with the walk it would continue, or it reports on the wrong one.
// GetNextNetClassNet names nets_, the same walk as GetNextNet, because the nets of a class and all
// nets share one list. Text style and highlight functions belong to no walk and use the plain
// form.
KYX_PENDING(GetDesignInfo)
KYX_PENDING(GetFirstDesignAttribute)
KYX_PENDING_NEXT(GetNextDesignAttribute, designAttributes_)
KYX_PENDING(GetFirstLayer)
KYX_PENDING_NEXT(GetNextLayer, layers_)
KYX_PENDING(GetLayerById)
KYX_PENDING(GetLayerByName)
KYX_PENDING(GetFirstLayerItem)
KYX_PENDING_NEXT(GetNextLayerItem, layerItems_)
KYX_PENDING(GetFirstNet)
KYX_PENDING_NEXT(GetNextNet, nets_)
KYX_PENDING(GetNetById)
KYX_PENDING(GetNetByName)
KYX_PENDING(GetFirstNetNode)
KYX_PENDING_NEXT(GetNextNetNode, netNodes_)
KYX_PENDING(GetFirstNetAttribute)
KYX_PENDING_NEXT(GetNextNetAttribute, netAttributes_)
KYX_PENDING(GetFirstNetClass)
KYX_PENDING_NEXT(GetNextNetClass, netClasses_)
KYX_PENDING(GetNetClassById)
KYX_PENDING(GetNetClassByName)
KYX_PENDING(GetFirstNetClassNet)
KYX_PENDING_NEXT(GetNextNetClassNet, nets_)
KYX_PENDING(GetFirstNetClassAttribute)
KYX_PENDING_NEXT(GetNextNetClassAttribute, netClassAttributes_)
KYX_PENDING(GetFirstClassToClass)
KYX_PENDING_NEXT(GetNextClassToClass, classToClassRules_)
KYX_PENDING(GetClassToClassById)
KYX_PENDING(GetFirstClassToClassAttribute)
KYX_PENDING_NEXT(GetNextClassToClassAttribute, classToClassAttributes_)
KYX_PENDING(GetFirstGrid)
KYX_PENDING_NEXT(GetNextGrid, grids_)
KYX_PENDING(GetTextStyle)
KYX_PENDING(AddTextStyle)
KYX_PENDING(DeleteTextStyle)
KYX_PENDING(ModifyTextStyle)
KYX_PENDING(GetFirstSelectedItem)
KYX_PENDING_NEXT(GetNextSelectedItem, selectedItems_)
KYX_PENDING_NEXT(GetNextCompAttribute, componentAttributes_)
KYX_PENDING(HighlightArc)
KYX_PENDING(HighlightAttribute)
KYX_PENDING(HighlightDetail)
KYX_PENDING(HighlightField)
KYX_PENDING(HighlightLine)
KYX_PENDING(HighlightMetaFile)
KYX_PENDING(HighlightPoint)
KYX_PENDING(HighlightText)
KYX_PENDING(HighlightTable)
KYX_PENDING(UnHighlightArc)
KYX_PENDING(UnHighlightAttribute)
KYX_PENDING(UnHighlightDetail)
KYX_PENDING(UnHighlightField)
KYX_PENDING(UnHighlightLine)
KYX_PENDING(UnHighlightMetaFile)
KYX_PENDING(UnHighlightPoint)
KYX_PENDING(UnHighlightText)
KYX_PENDING(UnHighlightTable)
KYX_PENDING(HighlightNet)
KYX_PENDING(UnHighlightNet)
KYX_PENDING(UnHighlightAll)
