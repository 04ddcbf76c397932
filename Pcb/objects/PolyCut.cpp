// The polygon cutout: its record, outline, drawing, text form and modify dialog.
#include "Pcb/objects/PolyCut.h"

#include "Pcb/dialogs/PcbModCt.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/drawobjects/Handle.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"

namespace {


}  // namespace

// Reads, writes, draws and edits a polygon area tied to one layer, leaving the vertices and shared
// fields to VPcbPolyObj. Read and Write put one short record before the base's records, so the two
// must stay in step. Draw takes a state colour from AreaStateColour, or else the layer's, and
// while dragging both Draw and Erase hand over to VPolyObj. Editing works on a template whose
// layer -1 stands for no single layer; ApplyPrototype reads that value as "keep your own layer".
PolyCutout::PolyCutout() {
    SetKind(ObjKind::kPolyCutout);
}

PolyCutout::~PolyCutout() = default;

bool PolyCutout::Read(FileObj* stream) {
    return IsOwnRecord(stream, kRecordType) && stream->ReadRecord(FileObj::kAnyType) &&
           VPcbPolyObj::Read(stream);
}

bool PolyCutout::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The record is closed as soon as it is opened: it carries nothing but its type, and the data
    // follow in the base's records.
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && VPcbPolyObj::Write(stream);
}

void PolyCutout::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != GetKind()) {
        ZASSERT_FAILED();
        return;
    }
    if (prototype->GetLayer() == -1 || prototype->GetLayer() == layer) {
        VPcbPolyObj::SelectIfMatching(prototype);
    }
}

bool PolyCutout::GetOutline(AppPoly& out, int32_t, int32_t, int32_t) const {
    if (!GetPolygon(out)) {
        return false;
    }
    // Turns the caller's polygon only, so the stored vertex order is left alone.
    out.MakeCounterClockwise();
    return true;
}

bool PolyCutout::GetGrownOutline(AppPoly& out, int32_t distance, int32_t onLayer) const {
    // Names the base explicitly, because this class's own GetOutline ignores the distance.
    return VPolyObj::GetOutline(out, distance, onLayer, 0);
}

DrawObj* PolyCutout::Clone() const {
    auto* copy = new PolyCutout();
    // A copy that fails partway is deleted, so the caller gets either a complete object to own or
    // null.
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

void PolyCutout::Draw(int32_t plain, int32_t color) {
    if (dragging != 0) {
        VPolyObj::Draw(0, 0);
        return;
    }
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // A polygon of fewer than two vertices returns quietly; the assertion below speaks up only for
    // a missing port or display.
    if (port == nullptr || display == nullptr || polygon.GetCount() < 2) {
        ZASSERT(port != nullptr && display != nullptr);
        return;
    }
    plat::Colour colour = 0;
    // A nonzero plain makes the passed colour win even over the selection colour; with plain 0
    // that colour is ignored.
    if (!AreaStateColour(*this, *display, plain != 0, static_cast<plat::Colour>(color), colour)) {
        colour = display->GetLayerColor(layer, 3);
    }
    port->SelectPen(APort::kPenSolid, 1, colour);
    port->DrawPolyline(polygon, true);
    DrawFilletMarks();
    ShowHandles();
}

void PolyCutout::Erase() {
    APort* port = CurrentPort;
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    if (port == nullptr || !port->IsDrawing() || display == nullptr) {
        ZASSERT(port != nullptr && port->IsDrawing());
        ZASSERT(display != nullptr);
        return;
    }
    if (dragging != 0) {
        VPolyObj::Erase();
        return;
    }
    if (OwnHandles(*this) != nullptr) {
        HideHandles();
    }
    const plat::Colour background = display->BackgroundColor();
    // Erasing repaints the outline in the background colour, so the pen's style and width must
    // match those in Draw or traces of the line remain.
    port->SelectPen(APort::kPenSolid, 1, background);
    port->SelectBrush(background, false);
    if (polygon.GetCount() >= 2) {
        port->DrawPolyline(polygon, true);
    }
}

bool PolyCutout::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteAsciiKeyword(writer, kw::kPolyCutout) && writer->AdjustIndent(2) &&
           writer->WriteText("\n") && VPcbPolyObj::WriteAscii(writer, origin) &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}

bool PolyCutout::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != GetKind()) {
        return false;
    }
    if (prototype->GetLayer() != -1) {
        SetLayer(prototype->GetLayer());
    }
    return VPcbPolyObj::ApplyPrototype(prototype);
}

DrawObj* PolyCutout::EditProperties(bool several, MorvelCollection* selection, int32_t) {
    return RunModifyDialog(
        several, selection, true,
        [](VPcbPolyObj& prototype, const VPcbPolyObj& other) {
            // With layers 1 and 3 the template ends at -1, and another object on a real layer
            // leaves it there.
            if (other.GetLayer() != prototype.GetLayer()) {
                prototype.SetLayer(-1);
            }
        },
        [] {
            auto* made = new PolyCutout();
            made->SetLayer(-1);
            return made;
        });
}

int32_t PolyCutout::RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                        bool selectionMode) {
    // The cast is unchecked and relies on the dialog run passing a cutout, such as the template
    // made in EditProperties.
    auto& cutout = static_cast<PolyCutout&>(shown);
    if (!selectionMode) {
        PcbModifyPolyCutoutDlg sheet(&cutout);
        return sheet.RunModal();
    }
    PcbModifyPolyCutoutDlg sheet(&cutout, info);
    return sheet.RunModal();
}
