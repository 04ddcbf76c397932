// Drawing collections: members owned, moved, rotated, flipped, drawn and stored as one.
#include "cmn/drawobjects/DrawCollection.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "cmn/database/Design.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/files/FileObj.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

DrawCollectionHooks* gHooks = nullptr;
// Nesting of collection reads on the one GUI thread.
int32_t gReadDepth = 0;

struct DepthGuard {
    DepthGuard() { ++gReadDepth; }
    ~DepthGuard() { --gReadDepth; }
};

AppRect PointRect(const AppPoint& p) {
    AppRect r;
    r.left = r.right = p.x;
    r.bottom = r.top = p.y;
    return r;
}

}  // namespace

DrawCollectionHooks* SetDrawCollectionHooks(DrawCollectionHooks* hooks) {
    DrawCollectionHooks* old = gHooks;
    gHooks = hooks;
    return old;
}

DrawCollection::DrawCollection() {
    SetKind(ObjKind::kDrawCollection);
}

DrawCollection::~DrawCollection() {
    for (DrawObj* m : members) {
        delete m;
    }
}

bool DrawCollection::Read(FileObj* stream) {
    Design* design = CurrentDesign;
    ZASSERT(design != nullptr);
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (design == nullptr || stream->GetRecordType() != kRecordType) {
        return false;
    }
    if (gReadDepth >= kMaxReadDepth) {
        return false;
    }
    DepthGuard depth;
    int16_t r = 0;
    if (!stream->GetInt16(&r)) {
        return false;
    }
    rotation = r;
    if (!stream->ReadRecord(kPointRecord) || !origin.Read(stream) ||
        !stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
        return false;
    }
    for (;;) {
        DrawObj* obj = nullptr;
        if (!design->CreateObjectForRecord(stream, &obj)) {
            delete obj;
            return false;
        }
        if (obj == nullptr) {
            return true;
        }
        members.push_back(obj);
    }
}

bool DrawCollection::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool ok = stream->BeginRecord(kRecordType) &&
              stream->PutInt16(static_cast<int16_t>(rotation)) && stream->EndRecord() &&
              origin.Write(stream) && DrawObj::Write(stream);
    for (size_t i = 0; ok && i < members.size(); ++i) {
        if (members[i] == nullptr) {
            ZASSERT_FAILED();
            ok = false;
        } else {
            ok = members[i]->Write(stream);
        }
    }
    return ok && stream->WriteEndRecord();
}

void DrawCollection::SelectIfMatching(const DrawObj* prototype) {
    SetSelected(true);
}

void DrawCollection::SetSelected(bool on) {
    DrawObj::SetSelected(on);
    for (DrawObj* m : members) {
        m->SetSelected(on);
    }
}

void DrawCollection::SetHighlightColor(uint8_t color) {
    DrawObj::SetHighlightColor(color);
    for (DrawObj* m : members) {
        m->StoreHighlight(color);
    }
}

void DrawCollection::SetDragging(bool on) {
    DrawObj::SetDragging(on);
    for (DrawObj* m : members) {
        m->SetDragging(on);
    }
}

void DrawCollection::UpdateBounds() {
    if (members.empty()) {
        return;
    }
    AppRect r = members.front()->GetBounds();
    for (size_t i = 1; i < members.size(); ++i) {
        r.Union(members[i]->GetBounds());
    }
    bounds = r;
}

bool DrawCollection::GetOutline(AppPoly& polygon, int32_t margin, int32_t onLayer,
                                int32_t style) const {
    AppRect r;
    if (onLayer == layer) {
        r = AppRect(AppRect::kCorners, Clamp32(int64_t{bounds.left} - margin),
                    Clamp32(int64_t{bounds.bottom} - margin),
                    Clamp32(int64_t{bounds.right} + margin), Clamp32(int64_t{bounds.top} + margin));
    }
    polygon.SetRect(r);
    return true;
}

void DrawCollection::SetLayer(int16_t l) {
    DrawObj::SetLayer(l);
    for (DrawObj* m : members) {
        m->SetLayer(l);
    }
}

bool DrawCollection::UsesStyle(const StyleObj* style) const {
    return std::any_of(members.begin(), members.end(),
                       [style](const DrawObj* m) { return m->UsesStyle(style); });
}

void DrawCollection::ReplaceStyle(StyleObj* oldStyle, StyleObj* newStyle) {
    for (DrawObj* m : members) {
        if (m->UsesStyle(oldStyle)) {
            m->ReplaceStyle(oldStyle, newStyle);
        }
    }
}

bool DrawCollection::HitTestRect(const AppRect& rect) const {
    return std::max(bounds.left, rect.left) <= std::min(bounds.right, rect.right) &&
           std::max(bounds.bottom, rect.bottom) <= std::min(bounds.top, rect.top);
}

bool DrawCollection::ContainsPoint(const AppPoint& p) const {
    return bounds.ContainsPoint(p);
}

DrawObj* DrawCollection::Clone() const {
    auto* copy = new DrawCollection;
    CopyTo(copy);
    return copy;
}

void DrawCollection::CopyTo(DrawCollection* target) const {
    if (target == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    target->CopyBaseFields(*this);
    target->origin = origin;
    target->rotation = rotation;
    for (const DrawObj* m : members) {
        DrawObj* c = m->Clone();
        if (c == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        target->members.push_back(c);
    }
}

void DrawCollection::DrawMembers(int32_t plain, int32_t color, Variant* forVariant) {
    APort* port = CurrentPort;
    ZASSERT(port != nullptr);
    ZASSERT(port == nullptr || port->IsDrawing());
    ZASSERT(gHooks != nullptr);
    int32_t p = plain;
    int32_t c = color;
    if (gHooks != nullptr) {
        if (selected != 0) {
            p = 1;
            c = gHooks->SelectionColor();
        } else if (highlight != 0) {
            p = 1;
            c = gHooks->HighlightColor(highlight);
        } else if ((fixed == kFixed || fixed == kFixedMixed) && gHooks->ShowsFixedObjects()) {
            p = 1;
            c = gHooks->FixedColor();
        }
    }
    for (DrawObj* m : members) {
        if (forVariant != nullptr && m->GetKind() == ObjKind::kField && gHooks != nullptr) {
            gHooks->DrawFieldForVariant(m, forVariant, p, c);
        } else {
            m->Draw(p, c);
        }
    }
}

void DrawCollection::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        DrawMembers(plain, color, variant);
    }
}

void DrawCollection::DrawForVariant(Variant* v) {
    if (visibility != kHidden) {
        DrawMembers(0, 0, v);
    }
}

void DrawCollection::Erase() {
    if (visibility == kHidden) {
        return;
    }
    for (DrawObj* m : members) {
        m->Erase();
    }
}

bool DrawCollection::WriteReport(ReportWriter* writer, int32_t unit, const char* layerName,
                                 bool plain, int32_t fixedWidth) {
    ZASSERT(writer != nullptr);
    ZASSERT(layerName != nullptr);
    if (writer == nullptr || layerName == nullptr) {
        return false;
    }
    for (DrawObj* m : members) {
        if (!m->WriteReport(writer, unit, layerName, plain, fixedWidth)) {
            return false;
        }
    }
    return true;
}

bool DrawCollection::WriteAscii(ReportWriter* writer, const AppPoint* at) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    for (DrawObj* m : members) {
        if (!m->WriteAscii(writer, at)) {
            return false;
        }
    }
    return true;
}

void DrawCollection::MoveTo(const AppPoint& p) {
    AppPoint delta;
    p.Difference(origin, delta);
    Translate(delta, 0);
}

bool DrawCollection::BeginDrag(const AppPoint& p) {
    MoveTo(p);
    SetDragging(true);
    Draw(0, 0);
    return true;
}

bool DrawCollection::DragTo(const AppPoint& p) {
    Erase();
    MoveTo(p);
    Draw(0, 0);
    return true;
}

bool DrawCollection::EndDrag(const AppPoint& p) {
    Erase();
    MoveTo(p);
    SetDragging(false);
    return true;
}

AppRect DrawCollection::MoveArea(const AppRect* rect) const {
    AppRect area = bounds;
    if (rect != nullptr) {
        area.Union(*rect);
    }
    return area;
}

void DrawCollection::ShiftOwn(const AppPoint& offset) {
    bounds =
        AppRect(AppRect::kCorners, Clamp32(int64_t{bounds.left} + offset.x),
                Clamp32(int64_t{bounds.bottom} + offset.y),
                Clamp32(int64_t{bounds.right} + offset.x), Clamp32(int64_t{bounds.top} + offset.y));
    origin.Sum(offset, origin);
}

bool DrawCollection::BeginMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    dragging = 1;
    AppRect area = MoveArea(rect);
    for (DrawObj* m : members) {
        m->BeginMove(p, offset, &area);
    }
    return true;
}

bool DrawCollection::MoveBy(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    AppRect area = MoveArea(rect);
    for (DrawObj* m : members) {
        m->MoveBy(p, offset, &area);
    }
    ShiftOwn(offset);
    return true;
}

bool DrawCollection::EndMove(const AppPoint& p, const AppPoint& offset, const AppRect* rect) {
    AppRect area = MoveArea(rect);
    for (DrawObj* m : members) {
        m->EndMove(p, offset, &area);
    }
    ShiftOwn(offset);
    dragging = 0;
    return true;
}

bool DrawCollection::Translate(const AppPoint& offset, int32_t flag) {
    Design* design = CurrentDesign;
    if (design != nullptr && design->layerMgr != nullptr) {
        const AppRect& ws = design->layerMgr->GetWorkspace();
        if (int64_t{bounds.left} + offset.x < ws.left ||
            int64_t{bounds.bottom} + offset.y < ws.bottom ||
            int64_t{bounds.right} + offset.x > ws.right ||
            int64_t{bounds.top} + offset.y > ws.top) {
            return false;
        }
    }
    for (DrawObj* m : members) {
        m->Translate(offset, flag);
    }
    ShiftOwn(offset);
    return true;
}

bool DrawCollection::Rotate(int32_t angle, const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        origin.Rotate(angle, *centre);
    }
    bounds = PointRect(origin);
    for (DrawObj* m : members) {
        if (!m->Rotate(angle, centre, flag)) {
            return false;
        }
        bounds.Union(m->GetBounds());
    }
    int64_t r = flipped != 0 ? (int64_t{rotation} + 3600 - angle) % 3600
                             : (int64_t{rotation} + angle) % 3600;
    ZASSERT(r >= 0);
    rotation = static_cast<int32_t>(r);
    return true;
}

bool DrawCollection::Rotate90(const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        origin.Rotate(900, *centre);
    }
    bounds = PointRect(origin);
    for (DrawObj* m : members) {
        if (!m->Rotate90(centre, flag)) {
            return false;
        }
        bounds.Union(m->GetBounds());
    }
    int64_t r = (int64_t{rotation} + (flipped != 0 ? 2700 : 900)) % 3600;
    ZASSERT(r >= 0);
    rotation = static_cast<int32_t>(r);
    UpdateBounds();
    return true;
}

bool DrawCollection::Flip(const AppPoint* centre, int32_t flag) {
    if (centre != nullptr) {
        origin.MirrorAboutX(*centre);
    }
    bounds = PointRect(origin);
    for (DrawObj* m : members) {
        if (!m->Flip(centre, flag)) {
            return false;
        }
        bounds.Union(m->GetBounds());
    }
    flipped = flipped != 0 ? 0 : 1;
    return true;
}

bool DrawCollection::GetReferencePoint(AppPoint& p) const {
    p = origin;
    return true;
}

bool DrawCollection::AddMember(const DrawObj* obj, bool moveToOrigin) {
    if (obj == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawObj* c = obj->Clone();
    if (c == nullptr) {
        return false;
    }
    c->SetSelected(selected != 0);
    if (moveToOrigin) {
        c->Translate(origin, 0);
    }
    c->UpdateBounds();
    members.push_back(c);
    bounds.Union(c->GetBounds());
    return true;
}

bool DrawCollection::DeleteMember(DrawObj* member) {
    const auto found = std::find(members.begin(), members.end(), member);
    if (found == members.end()) {
        return false;
    }
    members.erase(found);
    delete member;
    return true;
}

void DrawCollection::DeleteMembers() {
    for (DrawObj* m : members) {
        if (m == nullptr) {
            ZASSERT_FAILED();
        }
        delete m;
    }
    members.clear();
}

std::string MakeZoneLabel(int32_t direction, int32_t style, int32_t index, int32_t count) {
    int32_t n = 0;
    if (direction == 1) {
        n = index + 1;
    } else if (direction == 2) {
        n = count - index;
    } else {
        return {};
    }
    if (style == 1) {
        char buffer[5] = {};
        IndexToLabel(n, true, buffer, sizeof buffer);
        return buffer;
    }
    if (style == 2) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", n);
        return buffer;
    }
    return {};
}
