// The common add-on topic: its session state, look-ups and the registration of the common
// function names.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include <algorithm>

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxForward.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/netclasses/NtClsMgr.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"


namespace {

// The first id that is refused: GetLayerById takes 0 to 999.
constexpr int32_t kLayerIdLimit = 1000;

// The common names, each registered by its own initialiser.
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetDesignInfo);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstDesignAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextDesignAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstLayer);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextLayer);
// The class has two overloads of this name, a look-up from an id to a layer and the operation on
// parameter blocks. The add-on function is the operation; the same holds for GetLayerByName.
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetLayerById);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetLayerByName);
// Each get-first and get-next pair works on a walk kept in the topic, so a get-next depends on
// what an earlier call left there.
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstLayerItem);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextLayerItem);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstNet);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextNet);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNetById);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNetByName);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstNetNode);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextNetNode);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstNetAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextNetAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstNetClass);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextNetClass);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNetClassById);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNetClassByName);
// The nets of a class go through nets_, the same walk that GetFirstNet and GetNextNet use.
// Starting one of these listings therefore replaces the other.
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstNetClassNet);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextNetClassNet);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstNetClassAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextNetClassAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstClassToClass);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextClassToClass);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetClassToClassById);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstClassToClassAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextClassToClassAttribute);
// The grid walk holds copies of its entries instead of pointers into the design, unlike the other
// walks of the topic.
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstGrid);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextGrid);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetTextStyle);
// This and the next two do change the design, by way of its style manager, though most other
// adding, deleting and modifying names are registered as not supported.
KYX_REGISTER_SERVED(CmnKyxTopicObj, AddTextStyle);
KYX_REGISTER_SERVED(CmnKyxTopicObj, DeleteTextStyle);
KYX_REGISTER_SERVED(CmnKyxTopicObj, ModifyTextStyle);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstSelectedItem);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextSelectedItem);
// Only the continuation is common code. Its first call, GetFirstCompAttribute, is abstract in this
// class and is registered further down with the names the viewers implement.
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextCompAttribute);
// The highlight operations take a record that names the object by id and answer with that record
// refilled. They mark the design as changed, so they are not plain queries.
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightArc);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightDetail);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightField);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightLine);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightMetaFile);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightPoint);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightText);
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightTable);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightArc);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightDetail);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightField);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightLine);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightMetaFile);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightPoint);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightText);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightTable);
// Nets have their own pair because a net is not a DrawObj and cannot go through the object
// highlighting that the names above share.
KYX_REGISTER_SERVED(CmnKyxTopicObj, HighlightNet);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightNet);
KYX_REGISTER_SERVED(CmnKyxTopicObj, UnHighlightAll);

// Names from here to the variants are known to the topic but bound to NotSupported, so a client
// calling one gets that code. To serve one, declare and define its operation in the class and move
// its line to the served names.
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddDesignAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteDesignAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyDesignAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, CreateNet);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteNet);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddNetAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteNetAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyNetAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, CreateNetClass);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteNetClass);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyNetClass);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddNetClassNet);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteNetClassNet);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddNetClassAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteNetClassAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyNetClassAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, CreateClassToClass);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteClassToClass);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddClassToClassAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyClassToClassAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteClassToClassAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, PlaceArc);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, PlaceAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, PlaceLine);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, PlacePoint);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, PlaceText);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyArc);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyLine);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyPoint);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyText);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyNet);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteArc);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteDetail);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteLine);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteMetaFile);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeletePoint);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeletePoly);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteText);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteTable);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipArc);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipField);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipLine);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipPoint);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipText);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, FlipTable);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RotateArc);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RotateAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RotateField);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RotateLine);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RotateText);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RotateTable);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveArc);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveDetail);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveField);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveLine);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveMetaFile);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MovePoint);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveText);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, MoveTable);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddVariant);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteVariant);
// Listing variants changes nothing, yet it is refused as well: the class has no operation for
// variants of any kind.
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, GetFirstVariant);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, GetNextVariant);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, RenameVariant);

// Names both viewers serve, each by the operation here that the viewer's topic replaces, and
// the changes to them, which neither supports. (The viewers' own names register with them.)
KYX_REGISTER_SERVED(CmnKyxTopicObj, OpenDesign);
// The operations served in this group are pure virtual in the class, so the call has to reach the
// override in the viewer's topic.
KYX_REGISTER_SERVED(CmnKyxTopicObj, CloseDesign);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstComponent);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextComponent);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetCompByRefDes);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstCompAttribute);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetFirstPrintJob);
KYX_REGISTER_SERVED(CmnKyxTopicObj, GetNextPrintJob);
KYX_REGISTER_SERVED(CmnKyxTopicObj, OutputPrintJobByName);
KYX_REGISTER_SERVED(CmnKyxTopicObj, OutputSelectedPrintJobs);
KYX_REGISTER_SERVED(CmnKyxTopicObj, SelectPrintJob);
KYX_REGISTER_SERVED(CmnKyxTopicObj, DeselectPrintJob);
KYX_REGISTER_SERVED(CmnKyxTopicObj, SelectAllPrintJobs);
KYX_REGISTER_SERVED(CmnKyxTopicObj, ModifyPrintJob);
// The remaining names are refused in the common topic, like the block of unsupported names above.
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, SaveDesign);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyDesignInfo);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddNetNode);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteNetNode);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, AddCompAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, ModifyCompAttribute);
KYX_REGISTER_NOT_SUPPORTED(CmnKyxTopicObj, DeleteCompAttribute);

}  // namespace

// From here on the topic hears of every closing design, which is what lets OnDesignClosing drop
// the walks' pointers in time.
CmnKyxTopicObj::CmnKyxTopicObj() {
    AddDesignCloseListener(this);
}

// Must mirror the constructor: a topic left registered would be called through a dangling pointer
// at the next design close.
CmnKyxTopicObj::~CmnKyxTopicObj() {
    RemoveDesignCloseListener(this);
}

// Wraps the base class's dispatch, which does the actual work and supplies the result. The design
// is noted before the dispatch because the called function may store pointers to its objects in a
// walk.
bool CmnKyxTopicObj::Call(const char* function, const uint8_t* arguments, int32_t argumentSize,
                          uint8_t* output, int32_t capacity, int32_t* outputSize) {
    // Each design is entered once, however many calls are made on it. It is entered even when the
    // call starts no walk, so the list names designs the walks may hold, not ones they surely do.
    // With no current design there is nothing to note.
    if (CurrentDesign != nullptr &&
        std::find(walkedDesigns_.begin(), walkedDesigns_.end(), CurrentDesign) ==
            walkedDesigns_.end()) {
        walkedDesigns_.push_back(CurrentDesign);
    }
    return KyxTopicObj::Call(function, arguments, argumentSize, output, capacity, outputSize);
}

// Puts the session back to its starting state. A new walk over design objects has to be ended here
// too, or it would keep its pointers after the design is gone, since OnDesignClosing relies on
// this method.
void CmnKyxTopicObj::ResetSession() {
    layers_.End();
    layerItems_.End();
    selectedItems_.End();
    nets_.End();
    netItems_.End();
    netNodes_.End();
    netClasses_.End();
    classToClassRules_.End();
    componentAttributes_.End();
    // Each owner id is cleared together with its walk, because it says whose attributes that walk
    // gives and means nothing without it.
    componentAttributesOwner_ = 0;
    netAttributes_.End();
    netAttributesNet_ = 0;
    netClassAttributes_.End();
    netClassAttributesClass_ = 0;
    classToClassAttributes_.End();
    designAttributes_.End();
    // With the walks ended, no pointer into these designs remains in them, so none needs watching
    // until the next Call notes one. Clearing also matters because a later design could be
    // allocated at the address of a freed one.
    walkedDesigns_.clear();
    SetOpenDesignCount(0);
}

// Compares the design only by address and does not look inside it. The walks are not tracked per
// design: if A and B were both noted and A closes, walks over B end as well and the client has to
// start them again.
void CmnKyxTopicObj::OnDesignClosing(ADesign* design) {
    // A design no call has run on since the last reset cannot be in a walk, so its closing leaves
    // the session's walks running.
    if (std::find(walkedDesigns_.begin(), walkedDesigns_.end(), design) == walkedDesigns_.end()) {
        return;
    }
    // The walks would go on over freed objects; the session itself stays open.
    const int32_t open = OpenDesignCount();
    // The reset also sets the open-design count to 0, so the count is saved before and put back
    // after. With a count of 2, it is 2 again when this returns.
    ResetSession();
    SetOpenDesignCount(open);
}

// The output is cleared first, so on every failing path the caller holds null and not a stale net.
// The code tells apart an id of -1, another id that cannot be valid, and a valid id with no net.
int32_t CmnKyxTopicObj::FindNet(int32_t id, Net** net) const {
    *net = nullptr;
    // Has to come before the test for zero and below, which would also catch -1 and hide its
    // separate code. An id of 0 or -5 gives kBadNetId.
    if (id == -1) {
        return Kyx::kIdMinusOne;
    }
    if (id <= 0) {
        return Kyx::kBadNetId;
    }
    if (CurrentDesign == nullptr || CurrentDesign->netMgr == nullptr) {
        // Reaching this without a design or net manager breaks an expectation of the code, hence
        // the assertion; the client still gets an ordinary code.
        ZASSERT_FAILED();
        return Kyx::kNoSuchNet;
    }
    *net = CurrentDesign->netMgr->GetNet(id);
    return *net != nullptr ? Kyx::kDone : Kyx::kNoSuchNet;
}

// Follows the same steps as FindNet, with the class codes and the net-class manager. An id is
// judged before the design is looked at, so a bad id gives the same answer with or without a
// design.
int32_t CmnKyxTopicObj::FindNetClass(int32_t id, NetClass** netClass) const {
    *netClass = nullptr;
    if (id == -1) {
        return Kyx::kIdMinusOne;
    }
    if (id <= 0) {
        return Kyx::kBadNetClassId;
    }
    if (CurrentDesign == nullptr || CurrentDesign->netClassMgr == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNoSuchNetClass;
    }
    *netClass = CurrentDesign->netClassMgr->GetClass(id);
    return *netClass != nullptr ? Kyx::kDone : Kyx::kNoSuchNetClass;
}

// Searches the manager's entries one by one and stops at the first match. Here -1 has no code of
// its own: any id of zero or below, in either place, gives kBadNetClassId.
int32_t CmnKyxTopicObj::FindClassToClassRule(int32_t first, int32_t second,
                                             ClassToClassEntry** rule) const {
    *rule = nullptr;
    if (first <= 0 || second <= 0) {
        return Kyx::kBadNetClassId;
    }
    if (CurrentDesign == nullptr || CurrentDesign->netClassMgr == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNotFound;
    }
    // A rule joins two classes whichever way round they are named.
    const int32_t lower = std::min(first, second);
    // Ids 7 and 3 become lower 3 and higher 7, the same pair as 3 and 7, so one comparison per
    // entry is enough.
    const int32_t higher = std::max(first, second);
    for (const ClassToClassEntry& entry : CurrentDesign->netClassMgr->GetClassToClassEntries()) {
        // Relies on the entries being stored with the smaller id in lowerClass; an entry stored
        // the other way round would never match.
        if (entry.lowerClass == lower && entry.higherClass == higher) {
            *rule = const_cast<ClassToClassEntry*>(&entry);
            return Kyx::kDone;
        }
    }
    return Kyx::kNotFound;
}

// Joins reading the parameter with the look-up, so that an absent id is told apart from a wrong
// one. The output is null unless the result is kDone.
int32_t CmnKyxTopicObj::ReadNet(const ParameterBlock& arguments, Net** net) const {
    int32_t id = 0;
    *net = nullptr;
    return KyxReadInt(arguments, Kyx::kNetId, &id) == Kyx::kDone ? FindNet(id, net)
                                                                  : Kyx::kMissingParameter;
}

// The counterpart of ReadNet for the class id; whatever FindNetClass answers is passed on
// unchanged.
int32_t CmnKyxTopicObj::ReadNetClass(const ParameterBlock& arguments, NetClass** netClass) const {
    int32_t id = 0;
    *netClass = nullptr;
    return KyxReadInt(arguments, Kyx::kNetClassId, &id) == Kyx::kDone
               ? FindNetClass(id, netClass)
               : Kyx::kMissingParameter;
}

// Both ids are required, and if either is missing no look-up is made. Their order does not matter,
// as FindClassToClassRule sorts them.
int32_t CmnKyxTopicObj::ReadClassToClassRule(const ParameterBlock& arguments,
                                             ClassToClassEntry** rule) const {
    int32_t first = 0;
    int32_t second = 0;
    *rule = nullptr;
    if (KyxReadInt(arguments, Kyx::kFirstClassId, &first) != Kyx::kDone ||
        KyxReadInt(arguments, Kyx::kSecondClassId, &second) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    return FindClassToClassRule(first, second, rule);
}

// The look-up overload, which the operation of the same name does not replace. Unlike net and
// class ids, 0 is accepted here.
int32_t CmnKyxTopicObj::GetLayerById(int32_t id, Layer** layer) const {
    *layer = nullptr;
    if (id == -1) {
        return Kyx::kIdMinusOne;
    }
    // Ids of 1000 and up, and negative ones other than -1, are out of range. An id such as 999
    // passes and gives kNoSuchLayer if the design has no such layer.
    if (id < 0 || id >= kLayerIdLimit) {
        return Kyx::kBadLayerId;
    }
    if (CurrentDesign == nullptr || CurrentDesign->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNoSuchLayer;
    }
    *layer = CurrentDesign->layerMgr->GetLayer(id);
    return *layer != nullptr ? Kyx::kDone : Kyx::kNoSuchLayer;
}

// Takes the object out of the four walks whose elements are DrawObj pointers, so that a later
// get-next does not return it. The walks themselves go on, unlike in ResetSession. A new walk over
// DrawObj pointers needs a line here.
bool CmnKyxTopicObj::ForgetObject(DrawObj* object) {
    layerItems_.Remove(object);
    selectedItems_.Remove(object);
    netItems_.Remove(object);
    netNodes_.Remove(object);
    return true;
}

// Reads no argument and writes no answer, so the result code is all the client gets.
int32_t CmnKyxTopicObj::NotSupported(const ParameterBlock&, ParameterBlock&) {
    return Kyx::kNotSupported;
}
