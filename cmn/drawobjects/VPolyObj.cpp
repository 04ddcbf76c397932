// The polygon drawing-object base: the polygon, records, comparison, hit tests, handles,
// transforms, placement and the text and exchange outputs.
#include "cmn/drawobjects/VPolyObj.h"

#include <cmath>
#include <cstdlib>

#include "cmn/database/Design.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/PolySelfIntersection.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelArray.h"
#include "gen/Assert.h"

namespace {

bool gAskSelfIntersection = true;
int32_t gGrabbedVertex = -1;

// The optional payload of the polygon record: a byte and a string, both ignored.
constexpr int32_t kIgnoredTextSize = 257;

constexpr int32_t kExchangeItem = 51;

// Deletes the handles from the end of the list, then the list.
void FreeHandles(MorvelArray* list) {
    while (list->GetCount() > 0) {
        delete static_cast<Handle*>(list->PopLast());
    }
    delete list;
}

}  // namespace

int32_t VPolyObj::GetGrabbedVertex() {
    return gGrabbedVertex;
}

void VPolyObj::SetGrabbedVertex(int32_t index) {
    gGrabbedVertex = index;
}

bool VPolyObj::IsAskingSelfIntersection() {
    return gAskSelfIntersection;
}

void VPolyObj::ResetEditState() {
    gAskSelfIntersection = true;
    gGrabbedVertex = -1;
}

VPolyObj::VPolyObj() = default;

VPolyObj::VPolyObj(const VPolyObj& other) : DrawObj(other), polygon(other.polygon) {}

VPolyObj::~VPolyObj() = default;

// --- the polygon ---

bool VPolyObj::GetPolygon(AppPoly& out) const {
    return polygon.CopyTo(out);
}

bool VPolyObj::CopyTo(VPolyObj& other) const {
    other.CopyBaseFields(*this);
    return polygon.CopyTo(other.polygon);
}

AppPoint VPolyObj::GetVertexWrapped(int32_t i) const {
    const int32_t n = polygon.GetCount();
    if (n == 0) {
        ZASSERT_FAILED();
        return AppPoint();
    }
    return polygon[static_cast<int32_t>(((int64_t{i} % n) + n) % n)];
}

void VPolyObj::SetVertex(const AppPoint& p, int32_t i) {
    if (!polygon.SetVertex(p, i)) {
        ZASSERT_FAILED();
    }
}

double VPolyObj::Area() const {
    const int32_t n = polygon.GetCount();
    if (n < 3) {
        return 0.0;
    }
    double sum = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const AppPoint& a = polygon[i];
        const AppPoint& b = polygon[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(sum) / 2.0;
}

void VPolyObj::MakeCounterClockwise() {
    polygon.MakeCounterClockwise();
}

// --- records ---

bool VPolyObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    if (stream->GetRecordType() != kRecordType) {
        return false;
    }
    if (stream->HasBytesLeft()) {
        uint8_t ignoredByte = 0;
        char ignoredText[kIgnoredTextSize];
        stream->GetByte(&ignoredByte);
        stream->GetString(ignoredText, kIgnoredTextSize);
    }
    return ReadOutlineRecords(stream);
}

bool VPolyObj::ReadOutlineRecords(FileObj* stream) {
    if (!stream->ReadRecord(kPolyRecord)) {
        return false;
    }
    AppPoly read;
    if (!read.Read(stream)) {
        return false;
    }
    polygon = std::move(read);
    if (!stream->ReadRecord(kBaseRecord) || !DrawObj::Read(stream)) {
        return false;
    }
    if (gAskSelfIntersection && HasSelfIntersection()) {
        const int32_t answer = WarningBox(kButtonsYesNoCancel, kSelfIntersectionQuestion);
        if (answer == kAnswerNo) {
            return false;
        }
        if (answer == kAnswerCancel) {
            gAskSelfIntersection = false;
        }
    }
    return true;
}

bool VPolyObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && polygon.Write(stream) &&
           DrawObj::Write(stream);
}

// --- comparison, selection, bounds ---

bool VPolyObj::IsEqual(const DrawObj* other) const {
    if (other == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const auto* poly = dynamic_cast<const VPolyObj*>(other);
    return poly != nullptr && other->GetKind() == GetKind() && polygon.IsEqual(poly->polygon);
}

void VPolyObj::SelectIfMatching(const DrawObj*) {
    SetSelected(true);
}

void VPolyObj::UpdateBounds() {
    bounds = polygon.GetBounds();
}

// --- handles ---

bool VPolyObj::CanEditHandles(bool show) {
    if (fixed != kNotFixed) {
        return true;
    }
    return show ? CreateEditHandles() : DeleteEditHandles();
}

void VPolyObj::ShowHandles() {
    DrawOwnHandles(*this);
}

void VPolyObj::HideHandles() {
    ShowHandles();  // XOR: the same drawing removes them
}

bool VPolyObj::HandleAt(const AppPoint& point) {
    return OwnHandleAt(*this, point);
}

bool VPolyObj::CreateEditHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (design->editHandles != nullptr) {
        // The new list replaces it: the caller deletes old handles first.
        ZASSERT_FAILED();
        FreeHandles(design->editHandles);
    }
    const int32_t n = polygon.GetCount();
    auto* list = new MorvelArray(n > 0 ? 2 * n : 1);
    design->editHandles = list;
    auto add = [list](const AppPoint& p) {
        auto* handle = new Handle(p);
        if (!list->Append(handle)) {
            delete handle;
            return false;
        }
        return true;
    };
    auto midpoint = [](const AppPoint& a, const AppPoint& b) {
        return AppPoint(static_cast<int32_t>((int64_t{a.x} + b.x) >> 1),
                        static_cast<int32_t>((int64_t{a.y} + b.y) >> 1));
    };
    for (int32_t i = 0; i < n; ++i) {
        if ((i > 0 && !add(midpoint(polygon[i - 1], polygon[i]))) || !add(polygon[i])) {
            design->editHandleOwner = GetSerial();
            return DeleteEditHandles();
        }
    }
    if (n > 0 && !add(midpoint(polygon[n - 1], polygon[0]))) {
        design->editHandleOwner = GetSerial();
        return DeleteEditHandles();
    }
    ZASSERT(design->editHandleOwner == 0);
    design->editHandleOwner = GetSerial();
    return true;
}

bool VPolyObj::DeleteEditHandles() {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    MorvelArray* list = design->editHandles;
    if (list == nullptr) {
        return false;
    }
    FreeHandles(list);
    design->editHandles = nullptr;
    ZASSERT(design->editHandleOwner != 0);
    design->editHandleOwner = 0;
    return true;
}

bool VPolyObj::FindEditHandleAt(const AppPoint& point, AppPoint* outPoint, int32_t* outIndex,
                                bool* outIsVertex) {
    Design* design = CurrentDesign;
    if (design == nullptr || design->editHandles == nullptr) {
        return false;
    }
    MorvelArray* list = design->editHandles;
    for (int32_t i = 0; i < list->GetCount(); ++i) {
        Handle* handle = HandleNo(list, i);
        if (handle == nullptr || !handle->Contains(point)) {
            continue;
        }
        if (outPoint != nullptr) {
            *outPoint = handle->GetPoint();
        }
        if (outIndex != nullptr) {
            *outIndex = i / 2;
        }
        if (outIsVertex != nullptr) {
            *outIsVertex = i % 2 == 0;
        }
        return true;
    }
    return false;
}

// --- hit tests ---

bool VPolyObj::HitTestRect(const AppRect& rect) const {
    return polygon.GetCount() > 0 && polygon.IntersectsRect(rect);
}

bool VPolyObj::ContainsPoint(const AppPoint& point) const {
    if (polygon.GetCount() == 0) {
        return false;
    }
    return polygon.ContainsPoint(point) || const_cast<VPolyObj*>(this)->HandleAt(point);
}

// --- transforms ---

bool VPolyObj::Translate(const AppPoint& offset, int32_t) {
    if (polygon.GetCount() == 0) {
        return false;
    }
    polygon.Translate(offset.x, offset.y);
    UpdateBounds();
    return true;
}

bool VPolyObj::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    if (gGrabbedVertex >= 0 || polygon.GetCount() == 0) {
        return false;
    }
    if (centre == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    polygon.Rotate(*centre, angle);
    UpdateBounds();
    return true;
}

bool VPolyObj::Rotate90(const AppPoint* centre, int32_t flag) {
    if (gGrabbedVertex >= 0) {
        return true;
    }
    const bool rotated = Rotate(900, centre, flag);
    UpdateBounds();
    return rotated;
}

bool VPolyObj::Flip(const AppPoint* centre, int32_t) {
    if (gGrabbedVertex >= 0) {
        return true;
    }
    if (centre == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool mirrored = polygon.MirrorAboutX(*centre);
    MakeCounterClockwise();  // mirroring reverses the orientation
    UpdateBounds();
    return mirrored;
}

// --- editing ---

bool VPolyObj::SetPolygon(const AppPoly& source, bool normalise) {
    if (!source.CopyTo(polygon)) {
        return false;
    }
    UpdateBounds();
    if (normalise) {
        MakeCounterClockwise();
    }
    return true;
}

bool VPolyObj::AddVertex(const AppPoint& point) {
    const int32_t n = polygon.GetCount();
    if (n == 0) {
        return polygon.Append(point);
    }
    if ((n >= 2 && point == polygon[n - 1]) || point == polygon[0]) {
        return true;
    }
    return polygon.Append(point);
}

bool VPolyObj::SetRectangle(const AppPoint& corner1, const AppPoint& corner2) {
    polygon.SetRectCorners(corner1, corner2);
    UpdateBounds();
    return true;
}

bool VPolyObj::AddPlacementVertex(const AppPoint& point) {
    const int32_t n = polygon.GetCount();
    if (dragging == 0 || n < 2) {
        ZASSERT(dragging != 0);
        ZASSERT(n >= 2);
        return false;
    }
    const bool onFirst = point == polygon[0];
    if (onFirst || point == polygon[n - 2]) {
        if (onFirst) {
            polygon.SetVertex(polygon[n - 2], n - 1);
        }
        return true;
    }
    Draw(0, 0);  // XOR while dragging: takes the old picture away
    polygon.SetVertex(point, n - 1);
    const bool appended = polygon.Append(point);
    Draw(0, 0);
    return appended;
}

bool VPolyObj::RemovePlacementVertex() {
    if (dragging == 0) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t n = polygon.GetCount();
    if (n < 3) {
        return false;
    }
    Erase();
    if (polygon[n - 1] == polygon[n - 2]) {
        polygon.RemoveLast();
        polygon.SetVertex(polygon[n - 3], n - 2);
    } else {
        ZASSERT_FAILED();
    }
    Draw(0, 0);
    return true;
}

// --- self-intersection ---

bool VPolyObj::HasSelfIntersection() const {
    return RingSelfIntersects(polygon.GetData(), polygon.GetCount());
}

bool VPolyObj::HasSelfIntersectionPairwise() const {
    return RingSelfIntersectsPairwise(polygon.GetData(), polygon.GetCount());
}

bool VPolyObj::EdgesCross(int32_t i, int32_t j) const {
    return RingEdgesCross(polygon.GetData(), polygon.GetCount(), i, j);
}

// --- outputs ---

bool VPolyObj::WriteReport(ReportWriter* writer, int32_t unit, const char* text, bool outline,
                           int32_t) {
    AppPoly copy;
    if (!polygon.CopyTo(copy)) {
        return false;
    }
    return copy.WriteReport(writer, unit, text, outline);
}

bool VPolyObj::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    Design* design = CurrentDesign;
    if (writer == nullptr || design == nullptr || design->netMgr == nullptr) {
        ZASSERT(writer != nullptr);
        ZASSERT(design != nullptr && design->netMgr != nullptr);
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10254) || !writer->AdjustIndent(2) || !writer->WriteText("\n") ||
        !polygon.WriteVertices(writer, origin)) {
        return false;
    }
    if (netIndex > 0 && (!WriteNetNameRef(writer, netIndex, 31) || !writer->WriteText(")\n"))) {
        return false;
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}

bool VPolyObj::WriteExchange(int32_t, void* context) {
    Design* design = CurrentDesign;
    ExchangeChannel* channel = design != nullptr ? design->exchangeChannel : nullptr;
    if (channel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    auto item = [channel, context](std::initializer_list<int32_t> values) {
        if (!channel->BeginItem(kExchangeItem)) {
            return false;
        }
        for (int32_t v : values) {
            if (!channel->PutInt(v)) {
                return false;
            }
        }
        return channel->EndItem(context);
    };
    if (!item({1, 0, layer + 1, netIndex + 1, 0, bounds.left, bounds.bottom, bounds.right,
               bounds.top})) {
        return false;
    }
    const int32_t n = polygon.GetCount();
    for (int32_t k = 1; k <= n; ++k) {
        const AppPoint& p = polygon[k - 1];
        if (!item({2, k == n ? -k : k, p.x, p.y})) {
            return false;
        }
    }
    return true;
}
