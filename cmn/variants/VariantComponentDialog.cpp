// The dialog that fits or leaves out components in variants.
#include "cmn/variants/VariantComponentDialog.h"

#include <algorithm>

#include "cmn/database/Design.h"
#include "cmn/database/EcoEvent.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/variants/Variant.h"
#include "cmn/variants/VariantComponent.h"
#include "cmn/variants/VariantsMgr.h"
#include "gen/Assert.h"
#include "platform/framework/ControlNotify.h"
#include "platform/framework/ListBox.h"

// Edits the manager's own variants while the dialog is open and keeps two records beside them:
// copies for going back, and one queued event per change that took effect. The variant selection
// drives the fitted list and the component selection drives the buttons, so both are read afresh
// from the list boxes instead of being cached. Include and exclude share one routine that changes
// the variants, queues events and refreshes the lists. Closing ends in a single routine that
// either hands the queue to the engineering-change manager or replaces the manager's variants with
// fresh copies of the backup.
VariantComponentDialog::VariantComponentDialog(VariantsMgr* manager,
                                               const std::vector<AString>* componentNames,
                                               plat::Window* parent)
    : ADialog(kTemplateId, parent), manager_(manager), componentNames_(componentNames) {
    if (manager_ == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    for (const Variant* variant : manager_->GetVariants()) {
        if (variant == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // A copy is kept, not the pointer, because Change edits the manager's own object in place.
        backup_.push_back(std::make_unique<Variant>(*variant));
    }
}

// Defined here because the header only forward-declares Variant and EcoEvent, and unique_ptr needs
// the complete types to delete them.
VariantComponentDialog::~VariantComponentDialog() = default;

// A missing list box gives an empty result, which callers treat as nothing selected. Entries
// without text are skipped, so every returned name is non-empty.
std::vector<AString> VariantComponentDialog::SelectedTexts(uint32_t listId) const {
    std::vector<AString> texts;
    const auto* list = GetControlAs<plat::ListBox>(listId);
    if (list == nullptr) {
        ZASSERT_FAILED();
        return texts;
    }
    for (int32_t index : list->SelectedItems()) {
        const std::string text = list->ItemText(index);
        if (text.empty()) {
            ZASSERT_FAILED();
            continue;
        }
        texts.push_back(AString(text));
    }
    return texts;
}

bool VariantComponentDialog::OnInitControls() {
    pending_.clear();
    ListReset(kVariantList);
    ListReset(kComponentList);
    ListReset(kFittedList);
    if (manager_ != nullptr && manager_->GetVariantCount() > 0) {
        std::vector<AString> names;
        manager_->GetVariantNames(names);
        for (const AString& name : names) {
            ListAddString(kVariantList, name.c_str(), nullptr);
        }
        ListSetSel(kVariantList, true, 0);
    }
    if (componentNames_ == nullptr || componentNames_->empty()) {
        ZASSERT_FAILED();
    } else {
        for (const AString& name : *componentNames_) {
            ListAddString(kComponentList, name.c_str(), nullptr);
        }
        ListSetSel(kComponentList, true, 0);
    }
    // Comes after the first variant is selected, since the fitted list is computed from that
    // selection.
    FillFittedList();
    return true;
}

// Shows the components fitted in all selected variants: it starts from those the first one
// includes and removes what any other excludes. If V1 fits R1, R2 and R3 and V2 excludes R2, the
// list shows R1 and R3.
void VariantComponentDialog::FillFittedList() {
    const std::vector<AString> selected = SelectedTexts(kVariantList);
    // Emptied before the early return, so that deselecting the last variant leaves no old names on
    // show.
    ListReset(kFittedList);
    if (selected.empty() || manager_ == nullptr) {
        return;
    }
    const Variant* first = manager_->FindVariant(selected[0]);
    if (first == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    VariantComponentList fitted;
    first->GetIncludedComponents(*manager_, fitted);
    for (size_t i = 1; i < selected.size(); ++i) {
        const Variant* other = manager_->FindVariant(selected[i]);
        if (other == nullptr) {
            ZASSERT_FAILED();
            // A name without a variant does not narrow the result; the remaining variants still
            // do.
            continue;
        }
        std::erase_if(fitted, [&](const auto& component) {
            return other->IsComponentExcluded(component->GetName());
        });
    }
    for (const auto& component : fitted) {
        ListAddString(kFittedList, component->GetName().c_str(), nullptr);
    }
}

// Applies to every pairing of a selected component with a selected variant, component by
// component: R1 and R2 with V1 and V2 queue R1/V1, R1/V2, R2/V1, R2/V2.
void VariantComponentDialog::Change(bool include) {
    const std::vector<AString> components = SelectedTexts(kComponentList);
    const std::vector<AString> variants = SelectedTexts(kVariantList);
    for (const AString& component : components) {
        for (const AString& name : variants) {
            Variant* variant = manager_ != nullptr ? manager_->FindVariant(name) : nullptr;
            if (variant == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            const bool excluded = variant->IsComponentExcluded(component);
            // Skips pairs already in the wanted state, so no event is queued for them. Including
            // R1 where V1 excludes it and V2 fits it queues one event, for V1.
            if (include == !excluded) {
                continue;
            }
            if (include) {
                variant->IncludeComponent(component);
                auto event = std::make_unique<VariantComponentIncludeEvent>();
                event->Init(name.c_str(), component.c_str());
                pending_.push_back(std::move(event));
            } else {
                variant->ExcludeComponent(component);
                auto event = std::make_unique<VariantComponentExcludeEvent>();
                event->Init(name.c_str(), component.c_str());
                pending_.push_back(std::move(event));
            }
        }
    }
    FillFittedList();
    ListSetSel(kComponentList, false, -1);
    // Comes last because it reads the component selection changed just above.
    UpdateButtons();
}

void VariantComponentDialog::OnExclude() {
    Change(false);
}

void VariantComponentDialog::OnInclude() {
    Change(true);
}

void VariantComponentDialog::UpdateButtons() {
    if (GetControl(kInclude) == nullptr || GetControl(kExclude) == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool any = !SelectedTexts(kComponentList).empty();
    EnableItem(kInclude, any);
    EnableItem(kExclude, any);
}

void VariantComponentDialog::Finish(bool ok) {
    Design* design = manager_ != nullptr ? manager_->GetDesign() : nullptr;
    if (ok) {
        if (design != nullptr) {
            design->SetModified();
        }
        if (!pending_.empty()) {
            EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr;
            if (eco == nullptr) {
                ZASSERT_FAILED();
            } else {
                std::vector<EcoEvent*> events;
                for (const auto& event : pending_) {
                    // Plain pointers only; pending_ still owns the events while they are recorded.
                    events.push_back(event.get());
                }
                // A recording manager's observers take the events over; else they stay ours.
                const bool takenOver = eco->IsRecording();
                eco->RecordEvents(events);
                if (takenOver) {
                    // Gives up ownership without deleting. Otherwise the clear below would delete
                    // events that now belong to the observers.
                    for (auto& event : pending_) {
                        event.release();
                    }
                }
            }
        }
        // Deletes the events that were not taken over; released entries are null by now and cost
        // nothing.
        pending_.clear();
        EndModal(1);
        return;
    }
    if (manager_ != nullptr) {
        VariantList restored;
        for (const auto& variant : backup_) {
            restored.push_back(std::make_unique<Variant>(*variant));
        }
        // This deletes the edited variants, so a Variant pointer obtained from the manager earlier
        // is no longer valid after a cancel.
        manager_->SetVariants(std::move(restored));
    }
    pending_.clear();
    EndModal(2);
}

bool VariantComponentDialog::OnControlCommand(uint32_t id, int32_t code, int64_t extra) {
    switch (id) {
    case 1:
        Finish(true);
        return true;
    case 2:
        Finish(false);
        return true;
    case kExclude:
        OnExclude();
        return true;
    case kInclude:
        OnInclude();
        return true;
    case kComponentList:
        if (code == plat::kNotifyListSelChange) {
            UpdateButtons();
        }
        return true;
    case kVariantList:
        // Only a changed selection matters here; other notifications from the list count as
        // handled and do nothing.
        if (code == plat::kNotifyListSelChange) {
            FillFittedList();
        }
        return true;
    default:
        return false;
    }
}
