// Variant undo records: the kept copy and the manager's variant trade places.
#include "cmn/variants/ChangeVariantComponentList.h"

#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"

ChangeVariantComponentList::ChangeVariantComponentList(VariantsMgr* mgr,
                                                       std::unique_ptr<Variant> saved)
    : mgr_(mgr), saved_(std::move(saved)) {
    ZASSERT(mgr_ != nullptr && saved_ != nullptr);
}

void ChangeVariantComponentList::Swap() {
    if (mgr_ == nullptr || saved_ == nullptr || mgr_->FindVariant(saved_->GetName()) == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    auto copy = std::make_unique<Variant>(*saved_);
    if (mgr_->ReplaceVariant(copy)) {
        // The variant it replaced comes back through the same pointer.
        *saved_ = *copy;
    }
}
