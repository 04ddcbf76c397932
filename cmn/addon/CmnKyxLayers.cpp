// The layer walk, the layer look-ups and the walk over the objects of one layer.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Answers requests about layers in two ways: look-ups by id or name fill one record at once, while
// the layer walk and the layer-item walk first collect pointers into a member list and then answer
// one entry per call. Next calls depend on the list left by the matching first call and read no
// arguments. AddItemParameter stands apart and puts a single object's record into an answer under
// an id its caller chooses.
constexpr KyxFamily kLayers{Kyx::kLayerRecord, Kyx::kNoMoreLayers, KyxUnfilled::Added, true};
constexpr KyxFamily kLayerItems{Kyx::kItemRecord, Kyx::kNoMoreItems, KyxUnfilled::Skipped};

}  // namespace

// The answer is left untouched unless GetItemRecord gives kDone, so the caller must check the code
// before it counts on the parameter being there.
int32_t CmnKyxTopicObj::AddItemParameter(DrawObj* object, int32_t parameterId,
                                         ParameterBlock& answer) {
    std::vector<uint8_t> record;
    const int32_t code = GetItemRecord(object, &record);
    if (code == Kyx::kDone) {
        KyxAddRecord(answer, parameterId, record);
    }
    return code;
}

int32_t CmnKyxTopicObj::GetFirstLayer(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<Layer*>& layers = layers_.Start();
    if (Design* design = CurrentDesign; design != nullptr && design->layerMgr != nullptr) {
        for (Layer* layer : design->layerMgr->GetLayers()) {
            // Empty slots are dropped here so that the filler is never handed a null layer.
            if (layer != nullptr) {
                layers.push_back(layer);
            }
        }
    }
    // A design without layers is treated as an internal failure rather than an ended walk; a
    // missing design or layer manager arrives here too, since both leave the list empty.
    if (layers.empty()) {
        ZASSERT_FAILED();
        return Kyx::kInternalFailure;
    }
    return KyxAnswerFirst(layers_, kLayers, answer, KyxFill(this, &CmnKyxTopicObj::FillLayerEntry));
}

int32_t CmnKyxTopicObj::GetNextLayer(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(layers_, kLayers, answer, KyxFill(this, &CmnKyxTopicObj::FillLayerEntry));
}

int32_t CmnKyxTopicObj::GetLayerById(const ParameterBlock& arguments, ParameterBlock& answer) {
    int32_t id = 0;
    if (KyxReadInt(arguments, Kyx::kLayerId, &id) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    Layer* layer = nullptr;
    // This calls the overload that takes an id and a pointer to fill, not this function again; its
    // code is passed on unchanged.
    if (const int32_t code = GetLayerById(id, &layer); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::Layer));
    const int32_t code = FillLayerRecord(layer, record);
    // The record is added whatever FillLayerRecord answers, and that answer becomes the function's
    // own.
    KyxAddRecord(answer, Kyx::kLayerRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::GetLayerByName(const ParameterBlock& arguments, ParameterBlock& answer) {
    const std::optional<std::string> name = KyxReadText(arguments, Kyx::kLayerName);
    if (!name) {
        return Kyx::kMissingParameter;
    }
    Layer* layer = nullptr;
    if (const int32_t code = GetLayerByName(name->c_str(), &layer); code != Kyx::kDone) {
        return code;
    }
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::Layer));
    const int32_t code = FillLayerRecord(layer, record);
    KyxAddRecord(answer, Kyx::kLayerRecord, record);
    return code;
}

int32_t CmnKyxTopicObj::GetFirstLayerItem(const ParameterBlock& arguments,
                                          ParameterBlock& answer) {
    int32_t id = 0;
    if (KyxReadInt(arguments, Kyx::kLayerId, &id) != Kyx::kDone) {
        return Kyx::kMissingParameter;
    }
    Layer* layer = nullptr;
    if (const int32_t code = GetLayerById(id, &layer); code != Kyx::kDone) {
        return code;
    }
    // The walk is started only once the layer is known, so a missing or unknown id leaves an
    // earlier layer-item walk as it was.
    std::vector<DrawObj*>& items = layerItems_.Start();
    Locator* index = layer->GetLocator();
    if (index == nullptr) {
        ZASSERT_FAILED();
        return Kyx::kNoMemory;
    }
    // Room for the indexed objects plus the side list, so 40 and 3 reserve 43. The filter below
    // can only leave some of it unused; the reservation saves regrowth and does not limit the
    // list.
    items.reserve(static_cast<size_t>(index->GetObjectCount()) + index->GetSideList().size());
    LocIter walk(index);
    // StartAll gives the first object and Next the following ones; null ends the loop, at once if
    // the layer is empty.
    for (DrawObj* object = walk.StartAll(); object != nullptr; object = walk.Next()) {
        if (KyxIsExposedType(object)) {
            items.push_back(object);
        }
    }
    return KyxAnswerFirst(layerItems_, kLayerItems, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillItemEntry));
}

int32_t CmnKyxTopicObj::GetNextLayerItem(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(layerItems_, kLayerItems, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillItemEntry));
}
