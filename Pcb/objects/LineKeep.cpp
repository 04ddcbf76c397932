// The line keepout: its record, outline, drawing, text form, exchange item and modify dialog.
#include "Pcb/objects/LineKeep.h"

#include <memory>

#include "Pcb/dialogs/ModKeep.h"
#include "Pcb/objects/BoardLimits.h"
#include "Pcb/objects/PolyKeep.h"
#include "cmn/database/Design.h"
#include "cmn/database/ExchangeChannel.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/util/MorvelCollection.h"
#include "gen/Assert.h"

namespace {


}  // namespace

LineKeepout::LineKeepout() : Line(1, kPenDashed) {
    SetKind(ObjKind::kLineKeepout);
}

// Builds the line first and then sets its ends, so the bounds have to be worked out again
// afterwards; without that step they would not cover the segment from start to end.
LineKeepout::LineKeepout(const AppPoint& s, const AppPoint& e) : Line(1, kPenDashed) {
    SetKind(ObjKind::kLineKeepout);
    start = s;
    end = e;
    UpdateBounds();
}

LineKeepout::LineKeepout(const LineKeepout& other) : Line(other) {
    SetKind(ObjKind::kLineKeepout);
}

LineKeepout::~LineKeepout() = default;

// Assigns the fields straight into an existing keepout and always returns true, so Clone can
// ignore the result.
bool LineKeepout::CopyKeepoutTo(LineKeepout& target) const {
    target.CopyBaseFields(*this);
    target.style = style;
    target.width = width;
    target.start = start;
    target.end = end;
    return true;
}

// Expects the stream to stand on record 18 already, then moves on to the line's own record and
// lets the line read itself. The range checks come last because the ends and the width are known
// only then. On false the object may be partly filled and should be dropped.
bool LineKeepout::Read(FileObj* stream) {
    return IsOwnRecord(stream, kRecordType) && stream->ReadRecord(Line::kRecordType) &&
           Line::Read(stream) && IsBoardPoint(start) && IsBoardPoint(end) && IsBoardLength(width);
}

bool LineKeepout::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Record 18 carries no data of its own: it only marks the line that follows as a keepout, the
    // order Read relies on.
    return stream->BeginRecord(kRecordType) && stream->EndRecord() && Line::Write(stream);
}

// Only ever sets the selected flag and never clears it, so templates applied one after another add
// to the selection.
void LineKeepout::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != GetKind()) {
        ZASSERT_FAILED();
        return;
    }
    const auto* t = static_cast<const LineKeepout*>(prototype);
    // A template width of -1 stands for any width: -1 accepts a keepout of width 12, while 10
    // refuses it.
    const bool widthMatches = t->width == -1 || t->width == width;
    // A mixed template accepts every keepout, but a keepout that is itself mixed matches no
    // template that asks for a definite state.
    const bool fixedMatches =
        t->GetFixed() == kFixedMixed || (GetFixed() != kFixedMixed && t->IsFixed() == IsFixed());
    if (widthMatches && fixedMatches) {
        selected = 1;
    }
}

bool LineKeepout::GetOutline(AppPoly& out, int32_t distance, int32_t onLayer,
                             int32_t outlineStyle) const {
    if (outlineStyle == 4 || outlineStyle == 5) {
        return Line::GetOutline(out, distance, onLayer, 0);
    }
    // The other styles succeed with an empty polygon, so a result of true does not mean there is
    // an outline to use.
    out.Clear();
    return true;
}

// The caller owns the copy.
DrawObj* LineKeepout::Clone() const {
    auto* copy = new LineKeepout();
    CopyKeepoutTo(*copy);
    return copy;
}

void LineKeepout::Draw(int32_t plain, int32_t color) {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    // While dragging, or without a display to ask for colours, the line draws itself in its
    // layer's colour.
    if (dragging != 0 || display == nullptr) {
        ZASSERT(display != nullptr);
        Line::Draw(0, 0);
        return;
    }
    plat::Colour colour = 0;
    // The state colour wins over everything else; next comes the general keepout colour for layer
    // 0, and last the colour of the layer itself.
    if (AreaStateColour(*this, *display, plain != 0, static_cast<plat::Colour>(color), colour)) {
        Line::Draw(1, static_cast<int32_t>(colour));
    } else if (layer == 0) {
        Line::Draw(1, static_cast<int32_t>(display->KeepoutColor()));
    } else {
        Line::Draw(0, 0);  // the layer's colour
    }
}

bool LineKeepout::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteAsciiKeyword(writer, kw::kLineKeepout) && start.Report(writer, origin) &&
           end.Report(writer, origin) && writer->WriteText(")\n");
}

bool LineKeepout::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != GetKind()) {
        return false;
    }
    // Layer -1 means the prototype has no single layer, so this object keeps its own.
    if (prototype->GetLayer() != -1) {
        SetLayer(prototype->GetLayer());
    }
    return true;
}

APopupMenu* LineKeepout::GetPopupMenu() {
    return MakeObjectMenu(true);
}

// Makes a prototype from the first selected keepout and shows it in the dialog; the caller owns
// the result and can hand it to ApplyPrototype. Null means nothing to apply: a single object, an
// empty selection, another kind in it, or a dialog not confirmed.
DrawObj* LineKeepout::EditProperties(bool several, MorvelCollection* selection, int32_t) {
    void* item = nullptr;
    if (!several || selection == nullptr || !selection->First(&item)) {
        return nullptr;
    }
    const auto* first = static_cast<DrawObj*>(item);
    if (first == nullptr || first->GetKind() != GetKind()) {
        return nullptr;
    }
    std::unique_ptr<LineKeepout> prototype(static_cast<LineKeepout*>(first->Clone()));
    while (selection->Next(&item)) {
        const auto* other = static_cast<DrawObj*>(item);
        if (other == nullptr || other->GetKind() != GetKind()) {
            return nullptr;
        }
        // One differing layer is enough: layers 1, 1, 2 leave the prototype at -1, and unless the
        // user picks a layer each object stays where it is.
        if (other->GetLayer() != prototype->GetLayer()) {
            prototype->SetLayer(-1);
        }
    }
    ModifyLineKeepoutDlg dialog(prototype.get(), true);
    if (!ADialog::IsConfirmed(dialog.RunModal())) {
        return nullptr;
    }
    return prototype.release();
}

bool LineKeepout::WriteExchange(int32_t, void* context) {
    Design* design = CurrentDesign;
    ExchangeChannel* channel = design != nullptr ? design->exchangeChannel : nullptr;
    if (channel == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(netIndex == 0);
    if (!channel->BeginItem(kExchangeItem)) {
        return false;
    }
    // The order of the ten values is the item's format: the translated layer code is third, the
    // ends follow as x and y pairs, and the width is last. A failed put leaves the item without
    // its end.
    for (const int32_t v :
         {1, 1, ExchangeLayerCode(layer), start.x, start.y, end.x, end.y, 0, 0, width}) {
        if (!channel->PutInt(v)) {
            return false;
        }
    }
    return channel->EndItem(context);
}
