// The dimension manager: registration by id, resolution and validation of links, attaching
// and detaching, and the edit protocol that lets board dimensions follow their objects.
#include "cmn/docobjects/DimensionMgr.h"

#include <algorithm>
#include <new>
#include <unordered_set>

#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/LocIter.h"
#include "cmn/database/Locator.h"
#include "cmn/docobjects/Dimensin.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {

// Links come from 16-bit fields: no id or reference index beyond them is real.
constexpr int32_t kMaxLinkValue = 32767;

// This holds for a dimension of either object kind, so callers that need a board dimension test
// that separately.
bool IsCenterMark(const DrawObj* object) {
    const Dimension* d = AsDimension(object);
    return d != nullptr && d->GetDimensionKind() == Dimension::kCenterMark;
}

// A true result is what permits the static casts to Dimension further down. Null gives false, so
// callers need no test of their own.
bool IsBoardDimension(const DrawObj* object) {
    return object != nullptr && object->GetKind() == ObjKind::kPcbDimension;
}

// Attachable objects, and center marks, which others measure from.
bool CanCarryLinks(const DrawObj* object) {
    return object != nullptr && (IsAttachableKind(object->GetKind()) || IsCenterMark(object));
}

// The id is both the dimension's number and its slot in dimensions_. The index is the position in
// that dimension's references which the object fills.
struct Link {
    int32_t id;
    int32_t index;
};

// The links are returned as a copy, so callers can remove links from the object while they loop. A
// link whose id or index cannot be read is left out. The object must not be null.
std::vector<Link> LinksOf(const DrawObj* object) {
    std::vector<Link> links;
    const int32_t n = object->GetDimensionLinkCount();
    for (int32_t i = 0; i < n; ++i) {
        Link link{-1, -1};
        if (object->GetDimensionLink(i, &link.id) && object->GetDimensionPoint(i, &link.index)) {
            links.push_back(link);
        }
    }
    return links;
}

bool HasLinkTo(const DrawObj* object, int32_t id) {
    for (const Link& link : LinksOf(object)) {
        if (link.id == id) {
            return true;
        }
    }
    return false;
}

// Runs the drawing inside a bracket of the current port, when there is one.
template <typename Fn>
void WhileDrawing(Fn&& fn) {
    // Without a port, or when drawing cannot begin, the function is not called at all. Work that
    // must happen regardless belongs outside it.
    APort* port = CurrentPort;
    if (port == nullptr || !port->BeginDraw()) {
        return;
    }
    fn();
    port->EndDraw();
}

class LinkHooks : public DrawObjDimensionHooks {
public:
    bool LinksStored(DimensionMgr* mgr) override { return mgr != nullptr && mgr->linksStored; }
    void RegisterObject(DimensionMgr* mgr, DrawObj* obj) override {
        if (mgr != nullptr) {
            mgr->RegisterObject(obj);
        }
    }
};

// The search is linear, which suits the short lists of an edit. The result tells whether the item
// was new.
template <typename T>
bool AppendUnique(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) != list.end()) {
        return false;
    }
    list.push_back(item);
    return true;
}

}  // namespace

// A false from the callback ends the walk over every layer, not just the current one. Layers
// without a locator are skipped.
void DimensionMgr::ForEachDesignObject(const std::function<bool(DrawObj*)>& fn) const {
    Design* design = CurrentDesign;
    LayerMgr* layers = design != nullptr ? design->layerMgr : nullptr;
    if (layers == nullptr) {
        return;
    }
    for (Layer* layer : layers->GetLayers()) {
        if (layer == nullptr || layer->GetLocator() == nullptr) {
            continue;
        }
        LocIter it(layer->GetLocator());
        for (DrawObj* obj = it.StartAll(); obj != nullptr; obj = it.Next()) {
            ZASSERT(obj->GetLayer() == layer->GetNumber());
            if (!fn(obj)) {
                return;
            }
        }
    }
}

// Center marks are not included, though they can carry links too; CanCarryLinks adds them where
// they are allowed.
bool IsAttachableKind(int32_t kind) {
    return kind == ObjKind::kPad || kind == ObjKind::kVia || kind == ObjKind::kLine ||
           kind == ObjKind::kArc || kind == ObjKind::kPattern;
}

DrawObjDimensionHooks& DimensionMgrLinkHooks() {
    static LinkHooks hooks;
    return hooks;
}

// The replacement belongs to this function from the call on: each failing path deletes it, so
// callers must not use it after a false. On success the old object goes to the manager's retired
// list, or is deleted when there is no manager.
bool ReplaceObjectInDesign(DrawObj* old, DrawObj* replacement) {
    Design* design = CurrentDesign;
    if (design == nullptr || old == nullptr || replacement == nullptr) {
        delete replacement;
        return false;
    }
    DesignHooks& hooks = GetDesignHooks();
    if (!hooks.RemoveObjectFromDesign(design->netMgr, old)) {
        delete replacement;
        return false;
    }
    if (!hooks.AddObjectToDesign(design->netMgr, replacement)) {
        // The old object was already taken out, so it is put back to leave the design as it was
        // before the call.
        hooks.AddObjectToDesign(design->netMgr, old);
        delete replacement;
        return false;
    }
    DimensionMgr* mgr = design->dimensionMgr;
    if (mgr == nullptr) {
        delete old;
        return true;
    }
    // The copy carries the old object's remaining links, so attaching it overwrites the old
    // pointer in the dimensions' reference slots. A dimension takes over its slot in the table in
    // the same way. A center mark needs both steps.
    if (IsAttachableKind(replacement->GetKind())) {
        mgr->AttachObject(replacement);
    } else if (IsBoardDimension(replacement)) {
        if (IsCenterMark(replacement)) {
            mgr->AttachObject(replacement);
        }
        mgr->RegisterDimension(static_cast<Dimension*>(replacement));
    }
    // This comes last because Retire empties each table slot that still holds the old dimension.
    // After a replacement under the same id the slot already holds the new one and is left alone.
    mgr->Retire(old);
    return true;
}

DimensionMgr::DimensionMgr() = default;

DimensionMgr::~DimensionMgr() {
    Clear();
}

// The table and the edit lists hold plain references, so clearing them destroys nothing. The
// retired list owns its objects, and they are destroyed here.
bool DimensionMgr::Clear() {
    dimensions_.clear();
    editObjects_.clear();
    editDimensionIds_.clear();
    pendingObjects_.clear();
    releasedDimensionIds_.clear();
    flip_ = false;
    retired_.clear();
    return true;
}

// Ownership passes to the manager, which keeps the object alive so that an undo can bring it back.
// A dimension leaves the table first, so no id leads to a retired object.
void DimensionMgr::Retire(DrawObj* object) {
    if (object == nullptr) {
        return;
    }
    if (const auto* d = AsDimension(object)) {
        Forget(d);
    }
    try {
        retired_.emplace_back(object);
    } catch (const std::bad_alloc&) {
        // Without room to keep it the object cannot be undone: it goes now.
        delete object;
    }
}

// Entries are compared by pointer, not by id, so a newer dimension in the same slot survives.
// Slots are emptied rather than erased, because erasing would shift the later ids.
void DimensionMgr::Forget(const Dimension* dimension) {
    for (Dimension*& entry : dimensions_) {
        if (entry == dimension) {
            entry = nullptr;
        }
    }
}

// Null stands for both an id out of range and an emptied slot. Attach and Detach treat these cases
// differently and so check the range themselves.
Dimension* DimensionMgr::At(int32_t id) const {
    if (id < 0 || static_cast<size_t>(id) >= dimensions_.size()) {
        return nullptr;
    }
    return dimensions_[static_cast<size_t>(id)];
}

// --- registration and resolution ---

bool DimensionMgr::RegisterDimension(Dimension* dimension) {
    if (dimension == nullptr || dimension->GetKind() != ObjKind::kPcbDimension) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t id = dimension->dimensionId;
    if (id < 0) {
        return true;
    }
    if (id > kMaxLinkValue) {
        ZASSERT_FAILED();
        return false;
    }
    try {
        if (static_cast<size_t>(id) >= dimensions_.size()) {
            // Slots below a new id are filled with nulls: registering id 5 in an empty table makes
            // six entries, 0 to 4 empty. The limit on ids keeps the table to 32768 entries.
            dimensions_.resize(static_cast<size_t>(id) + 1, nullptr);
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    dimensions_[static_cast<size_t>(id)] = dimension;
    return true;
}

// The object is only queued here, since its dimensions may not be registered yet. ResolvePending
// makes the connections later. Objects of other kinds are passed over without an error.
bool DimensionMgr::RegisterObject(DrawObj* object) {
    if (object != nullptr && IsAttachableKind(object->GetKind())) {
        AppendUnique(pendingObjects_, object);
    }
    return true;
}

bool DimensionMgr::IsPending(const DrawObj* object) const {
    return std::find(pendingObjects_.begin(), pendingObjects_.end(), object) !=
           pendingObjects_.end();
}

// Turns the ids and indexes stored in the queued objects into pointers held by the dimensions.
// With validate set, a link that fails to attach is passed over quietly, because ValidateLinks
// checks the whole design right after.
bool DimensionMgr::ResolvePending(bool validate) {
    for (DrawObj* object : pendingObjects_) {
        ZASSERT(IsAttachableKind(object->GetKind()));
        for (const Link& link : LinksOf(object)) {
            Attach(link.id, link.index, object, validate);
        }
    }
    pendingObjects_.clear();
    if (validate) {
        ValidateLinks();
    }
    return true;
}

bool DimensionMgr::ResolveAfterLoad() {
    // Whatever was queued before is dropped, because the walk below collects the linked objects
    // afresh.
    pendingObjects_.clear();
    // As RegisterObject for each, but a set in place of its search of the list: a board of
    // many measured objects is registered in linear time. A board without any is not walked.
    if (DrawObj::AnyHasDimensionLinks()) {
        std::unordered_set<const DrawObj*> registered;
        ForEachDesignObject([&](DrawObj* obj) {
            if (obj->GetDimensionLinkCount() > 0 && IsAttachableKind(obj->GetKind()) &&
                registered.insert(obj).second) {
                pendingObjects_.push_back(obj);
            }
            return true;
        });
    }
    return ResolvePending(true);
}

// Links are checked in both directions: first that each object's link names a real reference slot,
// then that each filled slot's object links back. A single mismatch removes the links of the whole
// design and warns the user. Zero means the links agree.
int32_t DimensionMgr::ValidateLinks() {
    bool wrong = false;
    // Both walks act on linked objects only: a board without any is not walked.
    auto forEachObject = [&](auto&& fn) {
        if (DrawObj::AnyHasDimensionLinks()) {
            ForEachDesignObject(fn);
        }
    };
    forEachObject([&](DrawObj* obj) {
        for (const Link& link : LinksOf(obj)) {
            const Dimension* d = At(link.id);
            // A reference index must name one of the dimension's stored references.
            if (d == nullptr || link.index < 0 || link.index >= d->ReferenceCount() ||
                (IsBoardDimension(obj) && !IsCenterMark(obj))) {
                // An ordinary board dimension that carries links is wrong even if they resolve,
                // because among dimensions only center marks may be measured from.
                wrong = true;
                return false;
            }
        }
        return true;
    });
    for (size_t i = 0; !wrong && i < dimensions_.size(); ++i) {
        const Dimension* d = dimensions_[i];
        if (d == nullptr) {
            continue;
        }
        ZASSERT(d->GetKind() == ObjKind::kPcbDimension);
        const bool centerMark = d->GetDimensionKind() == Dimension::kCenterMark;
        // Each reference needs its own offset, so two references with one offset are wrong. A
        // center mark has exactly one reference.
        if (d->ReferenceCount() != static_cast<int32_t>(d->GetOffsets().size()) ||
            (centerMark && d->ReferenceCount() != 1)) {
            wrong = true;
            break;
        }
        for (int32_t r = 0; r < d->ReferenceCount() && !wrong; ++r) {
            const DrawObj* ref = d->GetReferenceAt(r);
            // An empty slot is not a mismatch at this point; DeleteOrphaned deals with dimensions
            // that have lost an object.
            if (ref == nullptr) {
                continue;
            }
            const int32_t kind = ref->GetKind();
            // A center mark needs an object with a centre, so a line is refused here although it
            // is attachable.
            if (centerMark && kind != ObjKind::kArc && kind != ObjKind::kPad &&
                kind != ObjKind::kVia && kind != ObjKind::kPattern) {
                wrong = true;
            } else if (!IsBoardDimension(ref) || (IsCenterMark(ref) && !centerMark)) {
                // The link has to exist on both sides: the referenced object must carry this
                // dimension's id.
                wrong = !HasLinkTo(ref, d->dimensionId);
            } else {
                // This is reached when an ordinary dimension refers to another board dimension
                // that is not a center mark.
                wrong = true;
            }
        }
    }
    if (!wrong) {
        return 0;
    }
    // Both sides are cleared together. Clearing one alone would leave ids without a dimension, or
    // dimensions pointing at objects that no longer know them.
    forEachObject([&](DrawObj* obj) {
        if (obj->GetDimensionLinkCount() > 0) {
            obj->ClearDimensionLinks();
        }
        return true;
    });
    DropAllAssociations();
    return WarningBox(kButtonsOk, 25174);
}

// The dimensions themselves stay in the design; only their links and their table entries go.
void DimensionMgr::DropAllAssociations() {
    for (Dimension* d : dimensions_) {
        if (d != nullptr) {
            d->ClearDimensionLinks();
        }
    }
    dimensions_.clear();
}

// --- links ---

bool DimensionMgr::Attach(int32_t id, int32_t index, DrawObj* object, bool quiet) {
    if (!CanCarryLinks(object)) {
        ZASSERT_FAILED();
        if (object == nullptr) {
            return false;
        }
    }
    Dimension* d = At(id);
    if (id < 0 || static_cast<size_t>(id) >= dimensions_.size()) {
        if (!quiet) {
            ZASSERT_FAILED();
        }
        return false;
    }
    // An emptied slot fails without an assertion even when not quiet, since a dimension can be
    // gone while an object still carries its id.
    if (d == nullptr) {
        return false;
    }
    ZASSERT(IsBoardDimension(d));
    if (index < 0 || index > kMaxLinkValue) {
        if (!quiet) {
            ZASSERT_FAILED();
        }
        return false;
    }
    if (index >= d->ReferenceCount()) {
        // A file stores every reference offset of a dimension: a link past them is wrong, and
        // is left for the validation to find.
        if (quiet) {
            return false;
        }
        ZASSERT(!(d->GetDimensionKind() == Dimension::kCenterMark && d->ReferenceCount() == 1));
        // Outside loading, a link past the end extends the dimension: index 2 on a dimension with
        // one reference makes three, and the slot between stays to be filled by another object.
        d->ResizeAssociations(index + 1);
    }
    return d->SetReferenceAt(index, object);
}

// The slot is emptied without comparing its holder with the object, so detaching has to come
// before another object takes that slot.
bool DimensionMgr::Detach(int32_t id, int32_t index, DrawObj* object) {
    if (!CanCarryLinks(object)) {
        ZASSERT_FAILED();
        if (object == nullptr) {
            return false;
        }
    }
    if (id < 0 || static_cast<size_t>(id) >= dimensions_.size()) {
        ZASSERT_FAILED();
        return false;
    }
    Dimension* d = dimensions_[static_cast<size_t>(id)];
    if (d == nullptr) {
        // With the dimension gone there is no reference left to clear, so this counts as success,
        // whereas Attach fails in the same case.
        return true;
    }
    ZASSERT(IsBoardDimension(d));
    if (index < 0 || index >= d->ReferenceCount()) {
        ZASSERT_FAILED();
        return false;
    }
    return d->SetReferenceAt(index, nullptr);
}

// The first link that fails ends the loop, and those attached before it stay attached.
bool DimensionMgr::AttachObject(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(CanCarryLinks(object));
    for (const Link& link : LinksOf(object)) {
        if (!Attach(link.id, link.index, object, false)) {
            return false;
        }
    }
    return true;
}

// The object keeps its own ids and indexes; only the dimensions' pointers to it are cleared. That
// is why a restored object can be attached again from its own data.
bool DimensionMgr::DetachObject(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(CanCarryLinks(object));
    for (const Link& link : LinksOf(object)) {
        if (!Detach(link.id, link.index, object)) {
            return false;
        }
    }
    return true;
}

bool DimensionMgr::OnObjectRestored(DrawObj* object) {
    if (object == nullptr) {
        return true;
    }
    if (IsAttachableKind(object->GetKind())) {
        AttachObject(object);
    } else if (IsBoardDimension(object)) {
        ZASSERT(RegisterDimension(static_cast<Dimension*>(object)));
    }
    return true;
}

// A removed dimension loses its table slot only. The ids in its measured objects stay, so they
// still fit if it is registered again under the same id.
bool DimensionMgr::OnObjectRemoved(DrawObj* object) {
    if (object == nullptr) {
        return true;
    }
    if (IsAttachableKind(object->GetKind())) {
        DetachObject(object);
    } else if (IsBoardDimension(object)) {
        const int32_t id = static_cast<Dimension*>(object)->dimensionId;
        // At also rejects the id -1 of an unlinked dimension, so the index below it is in range.
        if (At(id) != nullptr) {
            dimensions_[static_cast<size_t>(id)] = nullptr;
        }
    }
    return true;
}

// Searches by the id each dimension carries rather than by slot, so it takes time in proportion to
// the table.
Dimension* DimensionMgr::FindDimension(int32_t id) const {
    for (Dimension* d : dimensions_) {
        if (d != nullptr && d->dimensionId == id) {
            return d;
        }
    }
    return nullptr;
}

// --- the edit protocol ---

void DimensionMgr::Reset() {
    editObjects_.clear();
    editDimensionIds_.clear();
    pendingObjects_.clear();
    releasedDimensionIds_.clear();
    ResetTransform();
}

void DimensionMgr::ResetTransform() {
    rotation_ = 0;
    offset_ = AppPoint();
    flip_ = false;
}

// Rotation and mirroring add up over several calls until the transform is reset, but the point is
// replaced. Two calls with 900 give 1800, and two mirrors cancel each other.
void DimensionMgr::SetTransform(int32_t angle, const AppPoint& point, bool mirror) {
    offset_ = point;
    rotation_ += angle;
    flip_ = flip_ != mirror;
}

// Dimensions with an id are kept as ids, not pointers, because a copy may replace the object
// during the edit while the id still leads to the current one. Everything else is kept as a
// pointer.
void DimensionMgr::AddEditObject(DrawObj* object) {
    if (object == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if (IsBoardDimension(object) && static_cast<Dimension*>(object)->dimensionId >= 0) {
        editDimensionIds_.push_back(static_cast<Dimension*>(object)->dimensionId);
        return;
    }
    const bool attachable = IsAttachableKind(object->GetKind()) ||
                            (object->GetKind() == ObjKind::kDimension && IsCenterMark(object));
    ZASSERT(attachable);
    editObjects_.push_back(object);
}

// Null, other kinds and dimensions without an id are ignored, so callers need not test first.
void DimensionMgr::AddEditDimension(Dimension* dimension) {
    if (IsBoardDimension(dimension) && dimension->dimensionId >= 0) {
        editDimensionIds_.push_back(dimension->dimensionId);
    }
}

// A released dimension stays in the design but is cut from its objects when CommitEdit runs.
void DimensionMgr::ReleaseDimension(Dimension* dimension) {
    if (IsBoardDimension(dimension) && dimension->dimensionId >= 0) {
        releasedDimensionIds_.push_back(dimension->dimensionId);
    }
}

// Null can also mean that the dimension of this entry is gone, so it does not mark the end of the
// list.
Dimension* DimensionMgr::GetEditDimension(int32_t i) const {
    if (i < 0 || static_cast<size_t>(i) >= editDimensionIds_.size()) {
        return nullptr;
    }
    return At(editDimensionIds_[static_cast<size_t>(i)]);
}

// First the links of the edited objects lead to further dimensions, which are released or added to
// the edit. Then the unselected objects those dimensions refer to are gathered in pendingObjects_,
// which CommitEdit works through. A false return means the edit must not go on.
bool DimensionMgr::PrepareEdit(bool deleting) {
    pendingObjects_.clear();
    Design* design = CurrentDesign;
    bool asked = false;
    // A dimension of an edited object that is not edited itself: released, or (deleting)
    // selected to go with it once the user agrees.
    auto involve = [&](Dimension* d) {
        if (d->IsSelected()) {
            return true;
        }
        if (!deleting) {
            // Two edited objects measured by one dimension both pass here, so the released list
            // can hold the same id more than once.
            ReleaseDimension(d);
            return true;
        }
        // The question is asked at most once per call. A refusal drops the whole edit, so nothing
        // stays half prepared.
        if (!asked) {
            asked = true;
            if (InfoBox(kButtonsOkCancel, 5968) != kAnswerOkYes) {
                Reset();
                return false;
            }
        }
        // The selection also serves as a mark: the next object linked to this dimension finds it
        // selected and does not add it a second time.
        d->SetSelected(true);
        if (design != nullptr) {
            GetDesignHooks().Select(design->selectTool, d);
        }
        AddEditObject(d);
        return true;
    };
    // The loop runs over a copy because involve can add to editObjects_, and a refusal clears it
    // through Reset. Either would invalidate a loop over the list itself.
    const std::vector<DrawObj*> objects = editObjects_;
    for (DrawObj* object : objects) {
        for (const Link& link : LinksOf(object)) {
            Dimension* d = At(link.id);
            if (d == nullptr) {
                ZASSERT_FAILED();
                return false;
            }
            if (!involve(d)) {
                return false;
            }
            if (d->GetDimensionKind() != Dimension::kCenterMark) {
                continue;
            }
            // Other dimensions may measure from a center mark, so they are affected along with it.
            // One further level is enough, because ordinary dimensions carry no links of their
            // own.
            for (const Link& inner : LinksOf(d)) {
                if (inner.id < 0 || static_cast<size_t>(inner.id) >= dimensions_.size()) {
                    ZASSERT_FAILED();
                    return false;
                }
                Dimension* linked = At(inner.id);
                if (linked == nullptr) {
                    ZASSERT_FAILED();
                    continue;
                }
                if (!involve(linked)) {
                    return false;
                }
            }
        }
    }
    for (const std::vector<int32_t>* ids : {&editDimensionIds_, &releasedDimensionIds_}) {
        for (int32_t id : *ids) {
            if (id < 0 || static_cast<size_t>(id) >= dimensions_.size()) {
                ZASSERT_FAILED();
                return false;
            }
            const Dimension* d = At(id);
            if (d == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            for (int32_t r = 0; r < d->ReferenceCount(); ++r) {
                DrawObj* ref = d->GetReferenceAt(r);
                // Selected objects count as part of the edit and are left out. An object shared by
                // two dimensions is taken once, since CommitEdit replaces each entry by a copy.
                if (ref != nullptr && !ref->IsSelected()) {
                    AppendUnique(pendingObjects_, ref);
                }
            }
        }
    }
    return true;
}

// The links are removed from a copy that then takes the object's place, so the original keeps its
// links on the retired list for an undo.
bool DimensionMgr::ReplaceWithoutIds(size_t pendingIndex, const std::vector<int32_t>& ids) {
    DrawObj* object = pendingObjects_[pendingIndex];
    DrawObj* copy = object->Clone();
    if (copy == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (int32_t id : ids) {
        copy->RemoveDimensionLink(id);
    }
    if (!ReplaceObjectInDesign(object, copy)) {
        ZASSERT_FAILED();
        return false;
    }
    // The entry must move on to the copy, because CommitEdit can go through the same list a second
    // time and the original is retired by then. On failure the entry still names the original.
    pendingObjects_[pendingIndex] = copy;
    return true;
}

// Carries out what PrepareEdit gathered. Edited dimensions leave the table, and released ones are
// replaced by copies without links; in both cases the objects around them lose the ids first. With
// no ids it returns at once and leaves the lists and the transform alone.
bool DimensionMgr::CommitEdit() {
    if (editDimensionIds_.empty() && releasedDimensionIds_.empty()) {
        return true;
    }
    Design* design = CurrentDesign;
    if (!editDimensionIds_.empty()) {
        for (size_t i = 0; i < pendingObjects_.size(); ++i) {
            EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr;
            // The replacement only removes links, so it is kept out of the recording. The former
            // state is put back afterwards, whether recording was on or off.
            const bool recording = eco != nullptr && eco->IsRecording();
            if (eco != nullptr) {
                eco->SetRecording(false);
            }
            ReplaceWithoutIds(i, editDimensionIds_);
            if (eco != nullptr) {
                eco->SetRecording(recording);
            }
        }
        // The slots are emptied after the replacements, because each copy attaches its remaining
        // links and needs the table for that.
        for (int32_t id : editDimensionIds_) {
            if (At(id) != nullptr) {
                dimensions_[static_cast<size_t>(id)] = nullptr;
            }
        }
    }
    if (!releasedDimensionIds_.empty()) {
        // The entries may be copies from the pass above, which ReplaceWithoutIds has put in place
        // of the originals.
        for (size_t i = 0; i < pendingObjects_.size(); ++i) {
            ReplaceWithoutIds(i, releasedDimensionIds_);
        }
        for (int32_t id : releasedDimensionIds_) {
            if (id < 0 || static_cast<size_t>(id) >= dimensions_.size()) {
                ZASSERT_FAILED();
                return false;
            }
            Dimension* d = At(id);
            if (d == nullptr) {
                continue;
            }
            DrawObj* copy = d->Clone();
            if (copy == nullptr) {
                ZASSERT_FAILED();
                continue;
            }
            copy->ClearDimensionLinks();
            // The slot is emptied before the swap, so the id no longer leads to the original while
            // the copy goes in.
            dimensions_[static_cast<size_t>(id)] = nullptr;
            if (!ReplaceObjectInDesign(d, copy)) {
                ZASSERT_FAILED();
            }
        }
    }
    Reset();
    return true;
}

// The edges count as inside: with a right limit of 1000, bounds ending at 1000 pass and 1001 do
// not. Without a design or layer manager there is no limit to test, and the object passes.
bool DimensionMgr::InsideWorkspace(const DrawObj* object) const {
    const Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return true;
    }
    const AppRect& ws = design->layerMgr->GetWorkspace();
    const AppRect& b = object->GetBounds();
    return b.left >= ws.left && b.bottom >= ws.bottom && b.right <= ws.right && b.top <= ws.top;
}

// Takes the clone over and deletes it. The original was not changed, so drawing it again is enough
// to restore the picture.
void DimensionMgr::RefuseOutsideWorkspace(Dimension* dimension, DrawObj* clone, bool tell) {
    WhileDrawing([&] {
        clone->Erase();
        dimension->Draw(0, 0);
    });
    delete clone;
    if (tell) {
        ErrorBox(kButtonsOk, 6100);
    }
}

// Each dimension is moved as a clone and swapped in only if it still fits the workspace, so a
// refused move leaves the original intact. One refusal does not stop the others; the result
// reports it at the end.
bool DimensionMgr::FollowTransform(const AppPoint& delta) {
    bool result = true;
    for (size_t i = 0; i < dimensions_.size(); ++i) {
        Dimension* d = dimensions_[i];
        if (d == nullptr || d->dimensionId < 0) {
            continue;
        }
        auto* clone = static_cast<Dimension*>(d->Clone());
        if (clone == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        const bool followed = clone->FollowTransform(delta, rotation_, offset_, flip_);
        if (!InsideWorkspace(clone)) {
            RefuseOutsideWorkspace(d, clone, true);
            result = false;
            continue;
        }
        if (followed) {
            if (!ReplaceObjectInDesign(d, clone)) {
                ZASSERT_FAILED();
            }
            continue;
        }
        // The dimension could not follow, so the clone is of no use. The user may have the
        // dimension deleted; otherwise it stays where it is and the result is false.
        delete clone;
        if (InfoBox(kButtonsOkCancel, 59310) == kAnswerOkYes) {
            WhileDrawing([&] { d->Erase(); });
            DeleteDimension(d);
        } else {
            result = false;
        }
    }
    // The transform has been applied, and since SetTransform adds to it, the next move has to
    // start from zero.
    ResetTransform();
    return result;
}

// Selected dimensions take part as well, and the user is told when one would leave the workspace.
bool DimensionMgr::FollowReshape() {
    return FollowEach(false, true, &Dimension::FollowReshape);
}

// Selected dimensions are left alone here, and a dimension that would leave the workspace is
// refused without a message.
bool DimensionMgr::FollowModify() {
    return FollowEach(true, false, &Dimension::FollowModify);
}

// The first dimension that would leave the workspace ends the loop, unlike in FollowTransform, and
// those replaced before it stay replaced. The index stays valid because each clone is registered
// back into its original's slot.
bool DimensionMgr::FollowEach(bool skipSelected, bool tell, bool (Dimension::*follow)()) {
    for (size_t i = 0; i < dimensions_.size(); ++i) {
        Dimension* d = dimensions_[i];
        if (d == nullptr || (skipSelected && d->IsSelected())) {
            continue;
        }
        auto* clone = static_cast<Dimension*>(d->Clone());
        if (clone == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        (clone->*follow)();
        if (!InsideWorkspace(clone)) {
            RefuseOutsideWorkspace(d, clone, tell);
            ResetTransform();
            return false;
        }
        if (!ReplaceObjectInDesign(d, clone)) {
            ZASSERT_FAILED();
        }
    }
    ResetTransform();
    return true;
}

// The single-id form of ReplaceWithoutIds, for objects outside the pending list. After success the
// caller's pointer names a retired object.
bool DimensionMgr::ReplaceWithoutId(DrawObj* object, int32_t id) {
    DrawObj* copy = object->Clone();
    if (copy == nullptr) {
        return false;
    }
    copy->RemoveDimensionLink(id);
    return ReplaceObjectInDesign(object, copy);
}

bool DimensionMgr::DeleteOrphaned() {
    Design* design = CurrentDesign;
    bool result = true;
    for (size_t i = 0; i < dimensions_.size(); ++i) {
        Dimension* d = dimensions_[i];
        if (d == nullptr) {
            continue;
        }
        ZASSERT(IsBoardDimension(d));
        bool orphaned = false;
        for (int32_t r = 0; r < d->ReferenceCount(); ++r) {
            // One empty reference is enough: a dimension with two references and one of them null
            // can no longer be measured.
            orphaned = orphaned || d->GetReferenceAt(r) == nullptr;
        }
        if (!orphaned) {
            continue;
        }
        // One object can fill two slots of a dimension. After its first replacement the second
        // slot would name a retired object, so each object is handled once.
        std::vector<DrawObj*> handled;
        for (int32_t r = 0; r < d->ReferenceCount(); ++r) {
            DrawObj* ref = d->GetReferenceAt(r);
            if (ref == nullptr || !IsAttachableKind(ref->GetKind()) ||
                !AppendUnique(handled, ref)) {
                continue;
            }
            // The slot is cleared before the swap, so the dimension about to go holds no pointer
            // to the object being replaced.
            d->SetReferenceAt(r, nullptr);
            if (!ReplaceWithoutId(ref, d->dimensionId)) {
                ZASSERT_FAILED();
            }
        }
        WhileDrawing([&] { d->Erase(); });
        dimensions_[i] = nullptr;
        if (design == nullptr || !GetDesignHooks().RemoveObjectFromDesign(design->netMgr, d)) {
            ZASSERT_FAILED();
            result = false;
            continue;
        }
        // Kept rather than deleted, so that an undo can restore the dimension.
        Retire(d);
    }
    return result;
}

// Frees the measured objects from the id, empties the table slot, takes the dimension out of the
// design and retires it. If an object cannot be replaced the deletion still goes on, and the
// result is false.
bool DimensionMgr::DeleteDimension(Dimension* dimension) {
    if (dimension == nullptr || dimension->dimensionId < 0) {
        ZASSERT_FAILED();
        return false;
    }
    Design* design = CurrentDesign;
    bool result = true;
    const int32_t id = dimension->dimensionId;
    for (int32_t r = 0; r < dimension->ReferenceCount(); ++r) {
        DrawObj* ref = dimension->GetReferenceAt(r);
        if (ref == nullptr) {
            continue;
        }
        dimension->SetReferenceAt(r, nullptr);
        // A selected object loses the link in place and stays the same object, so pointers to it
        // remain good. An unselected one is swapped for a copy.
        if (ref->IsSelected()) {
            ref->RemoveDimensionLink(id);
        } else if (!ReplaceWithoutId(ref, id)) {
            ZASSERT_FAILED();
            result = false;
        }
    }
    // The pointer is compared because another dimension may have been registered under this id
    // since, and its slot must stay.
    if (At(id) == dimension) {
        dimensions_[static_cast<size_t>(id)] = nullptr;
    }
    if (design == nullptr || !GetDesignHooks().RemoveObjectFromDesign(design->netMgr, dimension)) {
        ZASSERT_FAILED();
        return false;
    }
    Retire(dimension);
    return result;
}

void DimensionMgr::DropPatternLinks(DrawObj* pattern) {
    if (pattern == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // LinksOf returns a copy, so removing links from the pattern inside the loop does not disturb
    // it.
    for (const Link& link : LinksOf(pattern)) {
        pattern->RemoveDimensionLink(link.id);
        Dimension* d = FindDimension(link.id);
        if (d != nullptr) {
            // The id is noted before the dimension's links are cleared, since the edit list is
            // filled from the dimensionId it still has.
            AddEditDimension(d);
            for (int32_t r = 0; r < d->ReferenceCount(); ++r) {
                if (DrawObj* ref = d->GetReferenceAt(r)) {
                    ref->RemoveDimensionLink(link.id);
                }
            }
            d->ClearDimensionLinks();
        }
        // Committing after each link empties that dimension's slot and resets the lists, so the
        // next link starts a fresh edit. When no dimension was found and nothing is queued, this
        // does nothing.
        CommitEdit();
    }
}
