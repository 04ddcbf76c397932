// The design's information record and the walk over the design's own attributes.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxParameters.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "gen/Assert.h"

namespace {

// Answers the request for the design's information record and the first and next requests of a
// walk over the design's own attributes. The first request restarts designAttributes_ and loads it
// from the attribute manager; the next request goes on from that shared state, so it depends on an
// earlier first. Both use the same family and the same record filler.
constexpr KyxFamily kDesignAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                      KyxUnfilled::Added};

}  // namespace

int32_t CmnKyxTopicObj::GetDesignInfo(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<uint8_t> record = KyxNewRecord(KyxLayout(KyxRecord::DesignInfo));
    FillDesignInfoRecord(record);
    KyxAddRecord(answer, Kyx::kDesignInfoRecord, record);
    return Kyx::kDone;
}

int32_t CmnKyxTopicObj::FillWalkedAttributeRecord(Attr* attr, std::vector<uint8_t>& record) {
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::Attribute);
    record = KyxNewRecord(layout);
    const int32_t code = FillAttributeRecord(attr, record);
    // This must follow FillAttributeRecord, which writes the attribute's real origin, bounds and
    // right reading; the zeros replace them in the records of this walk.
    KyxRecordWriter(record, layout)
        .Int("origin x", 0)
        .Int("origin y", 0)
        .Bounds(0, 0, 0, 0)
        .Int("component id", 0)
        .Int("net id", 0)
        .Int("net class id", 0)
        .Int("right reading", 0);
    return code;
}

int32_t CmnKyxTopicObj::GetFirstDesignAttribute(const ParameterBlock&, ParameterBlock& answer) {
    // The reference is to the walk's own list, so the assignment below loads the walk itself.
    // Without a design or attribute manager nothing is loaded, and the request is still answered
    // through KyxAnswerFirst.
    std::vector<Attr*>& attributes = designAttributes_.Start();
    Design* design = CurrentDesign;
    if (design == nullptr || !design->HasAttrMgr()) {
        ZASSERT_FAILED();
    } else {
        attributes = design->GetAttrMgr()->Attributes();
    }
    return KyxAnswerFirst(designAttributes_, kDesignAttributes, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillWalkedAttributeRecord));
}

int32_t CmnKyxTopicObj::GetNextDesignAttribute(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(designAttributes_, kDesignAttributes, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillWalkedAttributeRecord));
}
