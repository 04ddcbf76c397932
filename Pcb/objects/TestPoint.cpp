// The test point: its record, net lookup, snapping, template rules, symbol, text entry and
// properties dialog.
#include "Pcb/objects/TestPoint.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "Pcb/dialogs/TestPointProperties.h"
#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/BoardHooks.h"
#include "Pcb/objects/PadVia.h"
#include "cmn/database/LocIter.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/PointSymbol.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppEllps.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

int32_t gLinkCounter = 0;

// The half side of the square searched around the test point.
constexpr int32_t kSearchHalf = 5;

AppRect SearchSquare(const AppPoint& p) {
    return AppRect(AppRect::kCorners, Clamp32(int64_t{p.x} - kSearchHalf),
                   Clamp32(int64_t{p.y} - kSearchHalf), Clamp32(int64_t{p.x} + kSearchHalf),
                   Clamp32(int64_t{p.y} + kSearchHalf));
}

Locator* LayerIndex(PcbLayerMgr& layers, int32_t number) {
    const PcbLayer* layer = layers.GetPcbLayer(number);
    return layer != nullptr ? layer->GetLocator() : nullptr;
}

bool WriteQuoted(ReportWriter* writer, const std::string& text) {
    std::vector<char> escaped(2 * text.size() + 1);
    return EscapeString(text.c_str(), escaped.data(), static_cast<int32_t>(escaped.size())) !=
               nullptr &&
           writer->WriteText("\"") && writer->WriteText(escaped.data()) && writer->WriteText("\"");
}

}  // namespace

plat::Colour PointSymbolColour(const DrawObj& obj, bool drawing, bool useGiven, plat::Colour given,
                               int16_t layerNumber, bool& xorSet) {
    plat::Colour colour = 0;
    if (PointStateColour(obj, drawing, useGiven, given, colour, xorSet)) {
        return colour;
    }
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (obj.IsFixed() && display->ShowsFixedObjects()) {
        return display->FixedColor();
    }
    colour = display->GetLayerColor(layerNumber, 2);
    return display->IsDimming() ? display->DimColor(colour) : colour;
}

TestPoint::TestPoint() : TestPoint(AppPoint()) {}

TestPoint::TestPoint(const AppPoint& location) : VPointObj(location) {
    SetKind(ObjKind::kTestPoint);
    UpdateBounds();
}

TestPoint::~TestPoint() = default;

int32_t TestPoint::SideLayer() const {
    return side == kTop ? PcbLayerMgr::kTop : side == kBottom ? PcbLayerMgr::kBottom : 0;
}

void TestPoint::SetLocation(const AppPoint& location) {
    point = location;
    UpdateBounds();
}

int32_t TestPoint::AssignLinkNumber() {
    linkNumber = ++gLinkCounter;
    return linkNumber;
}

void TestPoint::ResetLinkCounter() {
    gLinkCounter = 0;
}

int32_t TestPoint::GetSymbolSize() const {
    const PcbDesign* design = CurrentPcbDesign();
    return design != nullptr ? design->testPointSize : 0;
}

// --- the copper under it ---

int32_t TestPoint::GetNetIndex() const {
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        ZASSERT_FAILED();
        return 0;
    }
    if (side == kNoSide) {
        return 0;
    }
    const int32_t onLayer = SideLayer();
    if (onLayer == 0) {
        ZASSERT_FAILED();
        return 0;
    }
    const AppRect square = SearchSquare(point);
    // Pads and vias live in the multi-layer's index.
    static constexpr int32_t kPadKinds[] = {ObjKind::kPad, ObjKind::kVia, 0};
    if (Locator* pads = LayerIndex(*layers, PcbLayerMgr::kMultiLayer)) {
        LocIter it(pads);
        for (DrawObj* obj = it.StartTouching(square, kPadKinds); obj != nullptr; obj = it.Next()) {
            if (static_cast<PadVia*>(obj)->ShapeContainsPoint(point, onLayer)) {
                return obj->GetNetIndex();
            }
        }
    }
    static constexpr int32_t kCopperKinds[] = {ObjKind::kLine, ObjKind::kArc, ObjKind::kPcbPoly, 0};
    if (Locator* copper = LayerIndex(*layers, onLayer)) {
        LocIter it(copper);
        for (DrawObj* obj = it.StartTouching(square, kCopperKinds); obj != nullptr;
             obj = it.Next()) {
            if (obj->ContainsPoint(point)) {
                return obj->GetNetIndex();
            }
        }
    }
    return 0;
}

std::string TestPoint::GetNetName() const {
    const int32_t net = GetNetIndex();
    return net != 0 ? GetBoardNetHooks().GetNetName(net) : std::string();
}

void TestPoint::SnapToPad() {
    if (snapToPad == 0) {
        return;
    }
    const int32_t onLayer = SideLayer();
    PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (onLayer == 0 || layers == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    Locator* pads = LayerIndex(*layers, PcbLayerMgr::kMultiLayer);
    if (pads == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    static constexpr int32_t kPadKinds[] = {ObjKind::kPad, ObjKind::kVia, 0};
    const AppRect square = SearchSquare(point);
    const AppPoint at = point;
    LocIter it(pads);
    for (DrawObj* obj = it.StartTouching(square, kPadKinds); obj != nullptr; obj = it.Next()) {
        const auto* pad = static_cast<const PadVia*>(obj);
        if (pad->ShapeContainsPoint(at, onLayer)) {
            SetLocation(pad->GetHoleDiameter() > 0 ? pad->GetHolePosition() : pad->location);
        }
    }
}

// --- records ---

bool TestPoint::Read(FileObj* stream) {
    ZASSERT(kind == ObjKind::kTestPoint);
    int16_t sideValue = 0;
    uint8_t snap = 0;
    if (!IsOwnRecord(stream, kRecordType) || !stream->GetInt16(&sideValue) ||
        !stream->GetByte(&snap)) {
        return false;
    }
    side = sideValue;
    snapToPad = static_cast<int8_t>(snap);
    return stream->ReadRecord(4) && VPointObj::Read(stream);
}

bool TestPoint::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) &&
           stream->PutInt16(static_cast<int16_t>(side & 0xFFFF)) &&
           stream->PutByte(static_cast<uint8_t>(snapToPad & 0xFF)) && stream->EndRecord() &&
           VPointObj::Write(stream);
}

// --- templates ---

void TestPoint::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kTestPoint) {
        ZASSERT_FAILED();
        return;
    }
    const auto* t = static_cast<const TestPoint*>(prototype);
    const bool matches =
        (t->side == kNoSide || t->side == side) &&
        (t->GetFixed() == kFixedMixed || (fixed != kFixedMixed && t->GetFixed() == fixed)) &&
        (t->snapToPad == -1 || t->snapToPad == snapToPad);
    SetSelected(matches);
}

bool TestPoint::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kTestPoint) {
        return false;
    }
    const auto* t = static_cast<const TestPoint*>(prototype);
    if (t->GetFixed() != kFixedMixed) {
        SetFixed(t->GetFixed());
    }
    if (t->side != kNoSide) {
        side = t->side;
    }
    if (t->snapToPad != -1) {
        snapToPad = t->snapToPad;
        SnapToPad();
    }
    const PcbLayerMgr* layers = CurrentPcbLayerMgr();
    if (layers == nullptr) {
        return true;
    }
    const AppRect& w = layers->GetWorkspace();
    return w.left < bounds.left || w.bottom < bounds.bottom || w.right > bounds.right ||
           w.top > bounds.top;
}

DrawObj* TestPoint::Clone() const {
    auto* copy = new TestPoint(point);
    copy->side = side;
    copy->snapToPad = snapToPad;
    copy->linkNumber = linkNumber;
    copy->nodeRefDes = nodeRefDes;
    copy->nodePin = nodePin;
    CopyFrom(copy);
    return copy;
}

// --- editing ---

bool TestPoint::EndMove(const AppPoint&, const AppPoint& offset, const AppRect*) {
    ZASSERT(dragging != 0);
    Translate(offset, 0);
    SnapToPad();
    dragging = 0;
    return true;
}

bool TestPoint::Flip(const AppPoint* centre, int32_t flag) {
    side = side == kTop ? kBottom : kTop;
    return VPointObj::Flip(centre, flag);
}

APopupMenu* TestPoint::GetPopupMenu() {
    return MakeObjectMenu(true);
}

DrawObj* TestPoint::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    if (kind != ObjKind::kTestPoint) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (!several) {
        ZASSERT(flag != 0);
        TextHooks& environment = GetTextHooks();
        DrawObj* current = environment.GetCurrentObject(ObjKind::kTestPoint);
        if (current == nullptr) {
            auto made = std::make_unique<TestPoint>(AppPoint());
            made->SetFixed(0xFF);
            made->snapToPad = -1;
            if (!environment.SetCurrentObject(made.get())) {
                return nullptr;
            }
            current = made.release();
        }
        if (current->GetKind() != ObjKind::kTestPoint) {
            ZASSERT_FAILED();
            return nullptr;
        }
        auto* prototype = static_cast<TestPoint*>(current);
        TestPointProperties dialog(prototype, false);
        dialog.RunModal();
        return prototype;
    }
    ZASSERT(flag == 0);
    void* item = nullptr;
    if (selection == nullptr || !selection->First(&item)) {
        ZASSERT(selection != nullptr);
        return nullptr;
    }
    const auto* first = static_cast<DrawObj*>(item);
    if (first == nullptr || first->GetKind() != ObjKind::kTestPoint) {
        return nullptr;
    }
    std::unique_ptr<TestPoint> prototype(static_cast<TestPoint*>(first->Clone()));
    const std::string netName = prototype->GetNetName();
    TestPointProperties dialog(prototype.get(), true);
    while (selection->Next(&item)) {
        const auto* other = static_cast<DrawObj*>(item);
        if (other == nullptr || other->GetKind() != ObjKind::kTestPoint) {
            return nullptr;
        }
        const auto* tp = static_cast<const TestPoint*>(other);
        if (prototype->fixed != kFixedMixed && prototype->fixed != tp->fixed) {
            prototype->fixed = kFixedMixed;
        }
        if (prototype->side != tp->side) {
            prototype->side = kNoSide;
        }
        if (prototype->snapToPad != tp->snapToPad) {
            prototype->snapToPad = -1;
        }
        if (tp->GetNetName() != netName) {
            dialog.showNet = false;
        }
        if (tp->point.x != prototype->point.x) {
            dialog.showX = false;
        }
        if (tp->point.y != prototype->point.y) {
            dialog.showY = false;
        }
    }
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return nullptr;
    }
    return prototype.release();
}

// --- drawing ---

void TestPoint::DrawPoint(bool drawing, int32_t plain, int32_t color) {
    APort* port = CurrentPort;
    if (visibility == kHidden) {
        return;
    }
    if (port == nullptr || GetDisplayMgrHooks() == nullptr) {
        ZASSERT(port != nullptr);
        ZASSERT(GetDisplayMgrHooks() != nullptr);
        return;
    }
    PaintPointSymbol(*this, 1, [&](bool& xorSet) {
        return PointSymbolColour(*this, drawing, plain != 0, static_cast<plat::Colour>(color),
                                 layer, xorSet);
    });
}

void TestPoint::DrawSymbol() {
    APort* port = CurrentPort;
    const PcbDesign* design = CurrentPcbDesign();
    if (port == nullptr || design == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    const bool printing = port->kind == APort::kKindPrinter || port->kind == APort::kKindPreview;
    const int32_t s = (printing ? design->testPointPrintSize : design->testPointSize) / 2;
    const int64_t x = point.x;
    const int64_t y = point.y;
    port->DrawEllipseLines(AppEllps(point.x, point.y, s, s));
    port->DrawRectLines(GenRect(Clamp32(x - s), Clamp32(y - s), Clamp32(x + s), Clamp32(y + s)));
    port->MoveToPoint(AppPoint(Clamp32(x - s), point.y));
    port->LineToPoint(AppPoint(Clamp32(x + s), point.y));
    port->MoveToPoint(AppPoint(point.x, Clamp32(y - s)));
    port->LineToPoint(AppPoint(point.x, Clamp32(y + s)));
}

// --- text form ---

// The node texts are written as they stand: a second export keeps the test point's link.
bool TestPoint::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, kw::kTestPoint) || !point.Report(writer, origin) ||
        !WriteAsciiKeyword(writer, kw::kTestPointSide)) {
        return false;
    }
    if (side == kTop || side == kBottom) {
        if (!WriteAsciiKeyword(writer,
                               side == kTop ? kw::kTestPointSideTop : kw::kTestPointSideBottom)) {
            return false;
        }
    } else {
        ZASSERT_FAILED();
    }
    if (!writer->WriteText(") ")) {
        return false;
    }
    if (snapToPad != 0 && (!WriteAsciiKeyword(writer, kw::kTestPointSnapToCenter) ||
                           !WriteAsciiKeyword(writer, kw::kTrue) || !writer->WriteText(") "))) {
        return false;
    }
    if (linkNumber < 0 && !nodeRefDes.empty() && !nodePin.empty()) {
        if (!WriteAsciiKeyword(writer, kw::kTestPointAssociation) ||
            !WriteAsciiKeyword(writer, kw::kNode) || !WriteQuoted(writer, nodeRefDes) ||
            !writer->WriteText(" ") || !WriteQuoted(writer, nodePin) || !writer->WriteText(") ") ||
            !writer->WriteText(") ")) {
            return false;
        }
    } else if (linkNumber >= 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%d", linkNumber);
        if (!WriteAsciiKeyword(writer, kw::kTestPointAssociation) ||
            !WriteAsciiKeyword(writer, kw::kTestPointId) || !writer->WriteText(number) ||
            !writer->WriteText(") ") || !writer->WriteText(") ")) {
            return false;
        }
        linkNumber = -1;
        ResetLinkCounter();
    }
    if (fixed != kNotFixed && (!WriteAsciiKeyword(writer, kw::kIsFixed) ||
                               !WriteAsciiKeyword(writer, kw::kTrue) || !writer->WriteText(") "))) {
        return false;
    }
    return writer->WriteText(")\n");
}
