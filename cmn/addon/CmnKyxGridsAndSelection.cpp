// The walk over the design's grids, the walk over the current selection, and the second half
// of the component-attribute walk that the viewer's first function starts.
#define ZASSERT_SOURCE "cmn/CmnKyxTobj"
#include "cmn/addon/CmnKyxTopicObj.h"

#include "cmn/addon/CmnKyxUtils.h"
#include "cmn/addon/KyxCodes.h"
#include "cmn/addon/KyxFamily.h"
#include "cmn/addon/KyxRecords.h"
#include "cmn/attributes/Attr.h"
#include "cmn/database/Design.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// Serves three walks, each with a first call that settles the whole list and next calls that step
// through it. GetFirstGrid and GetFirstSelectedItem fill the list that Start() hands out before
// they call KyxAnswerFirst; the next functions collect nothing, they pass the same list, family
// and filler to KyxAnswerNext. The component-attribute walk is given its list and owner id through
// AnswerFirstComponentAttribute, and keeps the id in a member so that later records can carry it
// too.
constexpr KyxFamily kGrids{Kyx::kGridEntry, Kyx::kNoMoreItems, KyxUnfilled::Added};
constexpr KyxFamily kSelectedItems{Kyx::kItemRecord, Kyx::kNoMoreItems, KyxUnfilled::Skipped};
constexpr KyxFamily kComponentAttributes{Kyx::kAttributeRecord, Kyx::kNoMoreItems,
                                         KyxUnfilled::Added};
// A grid's text is cut to this many characters.
constexpr size_t kGridTextLength = 128;

int32_t FillGridEntry(const KyxGridEntry& entry, std::vector<uint8_t>& record) {
    record = KyxNewRecord(KyxLayout(KyxRecord::GridEntry));
    KyxRecordWriter(record, KyxLayout(KyxRecord::GridEntry))
        .Int("position", entry.position)
        .Text("text", entry.text);
    return Kyx::kDone;
}

}  // namespace

int32_t CmnKyxTopicObj::GetFirstGrid(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<KyxGridEntry>& grids = grids_.Start();
    Design* design = CurrentDesign;
    GridMngr* mgr = design != nullptr ? design->gridMngr : nullptr;
    std::string text;
    // On success the first grid's text is already in text, so the loop below stores before it asks
    // for the next one. Without a design, a manager or a first grid the assertion fires, and the
    // walk is still answered, from a list to which nothing was added.
    if (mgr == nullptr || !mgr->FormatFirstGrid(text)) {
        ZASSERT_FAILED();
    } else {
        do {
            // The position is the list's size before the push: 0, 1, 2 for the first three grids.
            // A text of 130 characters loses its last two; a shorter one is kept whole.
            grids.push_back(KyxGridEntry{static_cast<int32_t>(grids.size()),
                                         text.substr(0, kGridTextLength)});
        } while (mgr->FormatNextGrid(text));
    }
    return KyxAnswerFirst(grids_, kGrids, answer, FillGridEntry);
}

int32_t CmnKyxTopicObj::GetNextGrid(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(grids_, kGrids, answer, FillGridEntry);
}

int32_t CmnKyxTopicObj::GetFirstSelectedItem(const ParameterBlock&, ParameterBlock& answer) {
    std::vector<DrawObj*>& items = selectedItems_.Start();
    if (Design* design = CurrentDesign) {
        std::vector<DrawObj*> selection;
        GetDesignHooks().GetSelection(design->selectTool, selection);
        // The walk keeps its own list of bare pointers, filtered here, so a selection made later
        // does not change which objects it visits.
        for (DrawObj* object : selection) {
            if (KyxIsExposedType(object)) {
                items.push_back(object);
            }
        }
    }
    return KyxAnswerFirst(selectedItems_, kSelectedItems, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillItemEntry));
}

int32_t CmnKyxTopicObj::GetNextSelectedItem(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(selectedItems_, kSelectedItems, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillItemEntry));
}

int32_t CmnKyxTopicObj::FillComponentAttributeRecord(Attr* attr, std::vector<uint8_t>& record) {
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::Attribute);
    record = KyxNewRecord(layout);
    const int32_t code = FillAttributeRecord(attr, record);
    // Written after FillAttributeRecord so that the walk's owner is what the field holds in the
    // end, whatever code the filler gave.
    KyxRecordWriter(record, layout).Int("component id", componentAttributesOwner_);
    return code;
}

int32_t CmnKyxTopicObj::AnswerFirstComponentAttribute(int32_t componentId,
                                                     const std::vector<Attr*>& attributes,
                                                     ParameterBlock& answer) {
    // Set before the answer is built, because the filler reads it for the first record already.
    componentAttributesOwner_ = componentId;
    // Copies the caller's vector, which therefore need not outlive this call; the attributes
    // themselves are not copied.
    componentAttributes_.Start() = attributes;
    return KyxAnswerFirst(componentAttributes_, kComponentAttributes, answer,
                          KyxFill(this, &CmnKyxTopicObj::FillComponentAttributeRecord));
}

int32_t CmnKyxTopicObj::GetNextCompAttribute(const ParameterBlock&, ParameterBlock& answer) {
    return KyxAnswerNext(componentAttributes_, kComponentAttributes, answer,
                         KyxFill(this, &CmnKyxTopicObj::FillComponentAttributeRecord));
}
