// The undo record of a change to one variant: a copy of the variant as it was before the
// change. Undoing or redoing puts a copy of the kept variant in place of the manager's
// variant of the same name and keeps what it replaced for the opposite step.
#pragma once

#include <memory>

#include "cmn/nets/UndoMgr.h"
#include "cmn/variants/Variant.h"

class VariantsMgr;

class ChangeVariantComponentList : public UndoMgr::UndoEvent {
public:
    // The manager outlives the undo history: both belong to one design, and the history goes
    // first.
    ChangeVariantComponentList(VariantsMgr* mgr, std::unique_ptr<Variant> saved);

    void Undo(UndoMgr& mgr) override { Swap(); }
    void Redo(UndoMgr& mgr) override { Swap(); }

    const Variant& GetSaved() const { return *saved_; }

private:
    void Swap();

    VariantsMgr* mgr_;
    std::unique_ptr<Variant> saved_;
};
