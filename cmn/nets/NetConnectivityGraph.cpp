// Links between net members and the marks of what changed.
#include "cmn/nets/NetConnectivityGraph.h"

#include "cmn/database/DrawObj.h"
#include "cmn/nets/Net.h"
#include "cmn/nets/NetMgr.h"
#include "cmn/nets/UndoMgr.h"
#include "gen/Assert.h"

// An object that was never linked answers 0 here, before GetConnectedObjects is called on it. The
// const_cast is needed because that call is not const.
int32_t LinkCount(const DrawObj* obj) {
    if (!obj->HasConnectivityRecord()) {
        return 0;
    }
    return const_cast<DrawObj*>(obj)->GetConnectedObjects()->objects.GetCount();
}

// Unlike LinkCount this does not ask whether the record exists, so i must come from 0 up to
// LinkCount(obj) - 1.
DrawObj* LinkAt(const DrawObj* obj, int32_t i) {
    void* out = nullptr;
    const_cast<DrawObj*>(obj)->GetConnectedObjects()->objects.GetAt(i, &out);
    return static_cast<DrawObj*>(out);
}

// The count is taken once, here. Without a record links_ stays null, so At may be called only for
// an i below Count().
LinkView::LinkView(const DrawObj* obj) {
    if (obj->HasConnectivityRecord()) {
        links_ = &const_cast<DrawObj*>(obj)->GetConnectedObjects().objects;
        count_ = links_->GetCount();
    }
}

bool NetConnectivityGraph::IsImmediate() const {
    if (rebuilding) {
        return false;
    }
    // A graph without a net, or a net without a manager, has no undo replay to ask about and
    // counts as immediate.
    NetMgr* mgr = net != nullptr ? net->GetOwner() : nullptr;
    return mgr == nullptr || !mgr->GetUndoMgr().IsUndoing();
}

// Appends without asking HasLink first, so linking the same pair twice leaves two entries on each
// side.
void NetConnectivityGraph::AddLink(DrawObj* a, DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    a->GetConnectedObjects()->objects.Append(b);
    b->GetConnectedObjects()->objects.Append(a);
    linksChanged = true;
}

void NetConnectivityGraph::RemoveLink(DrawObj* a, DrawObj* b) {
    if (a == nullptr || b == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // The link has to stand on both records; a missing half trips the assertion.
    ZASSERT(a->GetConnectedObjects()->objects.Remove(b) != nullptr);
    ZASSERT(b->GetConnectedObjects()->objects.Remove(a) != nullptr);
    linksChanged = true;
}

bool NetConnectivityGraph::HasLink(const DrawObj* a, const DrawObj* b) const {
    return a != nullptr && a->HasConnectivityRecord() &&
           const_cast<DrawObj*>(a)->GetConnectedObjects()->objects.IndexOf(b) >= 0;
}

void NetConnectivityGraph::AddMember(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    // One list serves every join in turn (a board's rebuild joins millions of connection
    // lines); a join inside another takes its own.
    thread_local std::vector<DrawObj*> shared;
    thread_local bool sharedInUse = false;
    std::vector<DrawObj*> own;
    // Remembers whether an outer join holds the shared list. The last line puts that value back,
    // so an inner join leaves the list marked as taken and only the outermost one frees it.
    const bool nested = sharedInUse;
    std::vector<DrawObj*>& touching = nested ? own : shared;
    sharedInUse = true;
    touching.clear();
    CollectTouching(obj, touching);
    if (IsImmediate()) {
        obj->SetMark(kAdded, true);
        membersAdded = true;
    }
    if (net != nullptr) {
        // Counted up before use, so from a counter of 0 the first member gets group 1.
        obj->SetConnectionGroup(++net->connectionCounter);
    }
    for (DrawObj* other : touching) {
        if (other == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        AddLink(obj, other);
    }
    touching.clear();
    // What a join of very many took goes back.
    if (touching.capacity() > 4096) {
        std::vector<DrawObj*>().swap(touching);
    }
    sharedInUse = nested;
}

void NetConnectivityGraph::RemoveMember(DrawObj* obj) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool immediate = IsImmediate();
    // Runs backwards because RemoveLink shortens the list being walked: with three links it visits
    // 2, 1 and 0, and no index moves before its turn.
    for (int32_t i = LinkCount(obj) - 1; i >= 0; --i) {
        DrawObj* other = LinkAt(obj, i);
        RemoveLink(obj, other);
        if (immediate && other != nullptr) {
            other->SetMark(kLostConnection, true);
        }
    }
    if (immediate) {
        // Set even when the object had no links, since the membership itself changed.
        membersRemoved = true;
    }
    // The leaving object drops its own marks even during a rebuild or undo replay, so it does not
    // carry them into another net.
    obj->SetMark(kAdded, false);
    obj->SetMark(kLostConnection, false);
}

// Adds to the end of out without clearing it, so a caller can gather the neighbours of several
// objects in one list, duplicates included.
void NetConnectivityGraph::AppendConnected(DrawObj* obj, std::vector<DrawObj*>& out) const {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const int32_t n = LinkCount(obj);
    for (int32_t i = 0; i < n; ++i) {
        out.push_back(LinkAt(obj, i));
    }
}
