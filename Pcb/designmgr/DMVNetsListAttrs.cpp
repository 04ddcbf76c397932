// The attributes of several nets at once: what all selected nets have in common, edited in
// the attribute sheet and applied to every one of them. Values pass as whole strings, so a
// long value is neither cut in the sheet nor written back cut into the nets.
#include "Pcb/designmgr/DMVNetsList.h"

#include <memory>
#include <vector>

#include "Pcb/designmgr/DMVStrings.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/nets/PcbNet.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/AttrPageOptions.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/rules/RulesMgr.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Reduces the attributes of the selected nets to one shared list and writes the edited list back
// to each of them. EditNetAttributes drives it: GetCommonAttributes builds the list, the property
// sheet edits it in place, and after a confirmed sheet ApplyCommonAttributes carries it into the
// nets and has the rules recomputed. Two marker texts travel as ordinary values between these
// steps, one for values that differ and one for deletion. Values are compared by length and
// without regard to case, so a change of case alone isn't written.
bool SameValue(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

constexpr uint32_t kSheetTitle = 2796;

}  // namespace

// Starts from a copy of the first net's attributes and only strikes out or marks from there. With
// WIDTH 8, 10 and 8 in three nets, the second sets the marker, and it stays, as the third net's 8
// differs from the marker too. The result is never null, which EditNetAttributes relies on;
// without a usable first net it is handed back early.
AttrMgr* DMVNetsList::GetCommonAttributes() {
    const std::vector<std::string> keys = GetSelectedKeys();
    auto common = std::make_unique<AttrMgr>();
    if (keys.empty()) {
        ZASSERT_FAILED();
        return common.release();
    }
    const std::string differ = Title(dmv::kDifferingMarker);
    PcbNet* first = FindNet(keys.front());
    if (first == nullptr || !first->GetAttrs().CopyTo(*common)) {
        ZASSERT_FAILED();
        return common.release();
    }
    for (const std::string& key : keys) {
        PcbNet* net = FindNet(key);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Collected first and removed after the loop, because taking entries out during First and
        // Next would change the list under its own walk.
        std::vector<Attr*> lacking;
        for (Attr* a = common->First(); a != nullptr; a = common->Next()) {
            const std::string name = a->GetName();
            const Attr* own = net->GetAttrs().FindByName(name.c_str());
            if (own == nullptr) {
                lacking.push_back(a);
            } else if (!SameValue(own->GetValue(), a->GetValue())) {
                a->SetValue(differ.c_str());
            }
        }
        for (Attr* a : lacking) {
            delete common->Remove(a);
        }
    }
    return common.release();
}

void DMVNetsList::ApplyCommonAttributes(AttrMgr& edited) {
    const std::string differ = Title(dmv::kDifferingMarker);
    const std::string deleted = Title(dmv::kDeletedMarker);
    for (const std::string& key : GetSelectedKeys()) {
        PcbNet* net = FindNet(key);
        if (net == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        // Observers are off while one net is written, so its row is rebuilt once by
        // UpdateRowIfPresent after they are restored, not for each attribute.
        const bool wasEnabled = Observer::IsEnabled();
        Observer::SetEnabled(false);
        AttrMgr& own = net->GetAttrs();
        for (Attr* a = edited.First(); a != nullptr; a = edited.Next()) {
            // Copies, so that the name is still there for the ECO record once the attribute itself
            // has been deleted.
            const std::string name = a->GetName();
            const std::string value = a->GetValue();
            Attr* b = own.FindByName(name.c_str());
            if (b != nullptr) {
                if (SameValue(value, deleted)) {
                    delete own.Remove(b);
                    design->SetModified();
                    if (design->ecoMgr != nullptr) {
                        design->ecoMgr->RecordNetAttrDelete(key.c_str(), name.c_str(), false);
                    }
                } else if (SameValue(value, differ)) {
                    // Each net keeps its own value.
                } else if (!SameValue(b->GetValue(), value)) {
                    b->SetValue(value.c_str());
                    design->SetModified();
                    if (design->ecoMgr != nullptr) {
                        design->ecoMgr->RecordNetAttrModify(key.c_str(), b, false);
                    }
                }
            } else if (!SameValue(value, deleted)) {
                // Each net needs an attribute object of its own: the edited list is walked again
                // for the next net and must keep its entries.
                DrawObj* copy = a->Clone();
                auto* attr = dynamic_cast<Attr*>(copy);
                if (attr == nullptr) {
                    delete copy;
                    ZASSERT_FAILED();
                    // This early way out has to restore the observers as well, or they would stay
                    // off after the return.
                    Observer::SetEnabled(wasEnabled);
                    return;
                }
                attr->SetLayer(0);
                own.Add(attr);
                design->SetModified();
                if (design->ecoMgr != nullptr) {
                    design->ecoMgr->RecordNetAttrAdd(key.c_str(), attr, false);
                }
            }
        }
        Observer::SetEnabled(wasEnabled);
        UpdateRowIfPresent(key);
    }
    // Sorting waits until all nets are written, so the rows are put in order once and not per net.
    if (needsSort) {
        SortRows();
        needsSort = false;
    }
    RebuildRules();
}

void DMVNetsList::RebuildRules() {
    if (design == nullptr || design->rulesMgr == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // Called once at the end of both apply methods, when every net already has its new values.
    design->rulesMgr->RecomputeMaxClearance();
}

void DMVNetsList::EditNetAttributes() {
    // The smart pointer takes over the list the caller must free, so a cancelled sheet drops it
    // without touching a net.
    std::unique_ptr<AttrMgr> common(GetCommonAttributes());
    AttrPageOptions options;
    options.dialogOption = 2;
    options.groupEdit = 1;
    // Cancel is a result too: only a confirmed sheet is applied.
    if (!ADialog::IsConfirmed(
            common->RunPropertySheet(this, Title(kSheetTitle).c_str(), options))) {
        return;
    }
    ApplyCommonAttributes(*common);
}
