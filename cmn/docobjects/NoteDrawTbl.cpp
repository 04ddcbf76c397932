// The note table: filling from the field manager's notes, the numbers in their symbols, the
// properties prototype, record 107 and the table's block of the text design format.
#include "cmn/docobjects/NoteDrawTbl.h"

#include <cstdio>
#include <new>

#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/NoteTable.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/docobjects/DocSelection.h"
#include "cmn/docobjects/PlaceTableDlg.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/MorvFont.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/AString.h"
#include "gen/Assert.h"
#include "gen/GenMath.h"

namespace {

// The number's text is measured with its padding and a box this much higher.
constexpr int32_t kNumberBoxRaise = 24500;

// The blanks widen the measured box so that the symbol has room around the number. HandleCell uses
// this for measuring only; the text it adds to the table has no padding.
std::string Padded(const std::string& number) {
    return "  " + number + "  ";
}

}  // namespace

NoteDrawTbl::NoteDrawTbl(int32_t kind) : DrawTable("DEFAULT TABLE"), noteKind(kind) {
    // Every kind other than 0 becomes a revision-note table.
    tableType = kind == 0 ? kNoteTable : kRevisionNoteTable;
}

NoteDrawTbl::~NoteDrawTbl() = default;

// Turns a table row, counted from 1, into a note number. With 5 notes, row 1 shows note 1 when
// ascending is 1 and note 5 otherwise. Fill and HandleCell must both use this, or a number would
// get the symbol of another note.
int32_t NoteDrawTbl::NoteNumber(int32_t row, int32_t count) const {
    return ascending == 1 ? row : count - row + 1;
}

// False means there is no design or no field manager, and the two outputs are then left as they
// were. A layer without a valid list is no failure: it answers true with a count of 0.
bool NoteDrawTbl::NoteList(int32_t& list, int32_t& count) const {
    Design* design = CurrentDesign;
    if (design == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (design->fieldMgr == nullptr) {
        return false;
    }
    list = design->fieldMgr->GetLayerFieldSet(layer);
    const NoteTable& notes = design->fieldMgr->GetNoteTable(noteKind);
    count = list >= 0 && list < notes.ListCount() ? notes.NoteCount(list) : 0;
    return true;
}

// Rebuilds the table from nothing. A missing field manager or an empty list still goes through
// Layout and gives a table without notes.
bool NoteDrawTbl::Fill() {
    Clear();
    gridLines = false;
    if (noteKind == 0) {
        InsertColumn("", -1, false);
    }
    // The text column follows the number column for kind 0 and is the sole column otherwise, so
    // its index is kept instead of being assumed.
    const int32_t textColumn = InsertColumn("", -1, false);
    int32_t list = 0;
    int32_t count = 0;
    if (NoteList(list, count)) {
        const NoteTable& notes = CurrentDesign->fieldMgr->GetNoteTable(noteKind);
        for (int32_t row = 1; row <= count; ++row) {
            const int32_t number = NoteNumber(row, count);
            if (noteKind == 0) {
                SetCell(0, row, std::to_string(number).c_str());
            }
            const NoteObj note = notes.GetNote(number, list);
            const AString wrapped = AString(note.text + "\n").WrapLines(wrapWidth);
            SetCell(textColumn, row, wrapped.c_str());
        }
    }
    // The answer is held back so that the layer is set even when the layout fails.
    const bool laidOut = Layout();
    SetLayer(layer);
    return laidOut;
}

// Works in two passes told apart by cell.placing: the first measures the number and stores its
// box, the second adds the number and its symbol at the box it is given. False means the cell is
// not a note number and nothing was done for it.
bool NoteDrawTbl::HandleCell(TableCell& cell) {
    if (noteKind != 0 || cell.column != 0 || cell.row < 1) {
        return false;
    }
    MorvelText text(textStyleIndex < 0 ? 0 : textStyleIndex);
    text.SetLayer(layer);
    if (!cell.placing) {
        text.SetPlacement(AppPoint(0, 0), 0, 9, 0);
        text.SetText(Padded(cell.text).c_str());
        text.UpdateBounds();
        AppRect box = text.GetBounds();
        // The extra height makes room for the symbol in the row. The sum is taken in 64 bits and
        // clamped, so it cannot wrap.
        box.top = Clamp32(int64_t{box.top} + kNumberBoxRaise);
        box.Normalize();
        cell.box = box;
        return true;
    }
    // Shape 0 draws no outline, so the number stands alone when the notes cannot be reached.
    int32_t shape = 0;
    int32_t list = 0;
    int32_t count = 0;
    if (NoteList(list, count)) {
        shape = CurrentDesign->fieldMgr->GetNoteTable(noteKind)
                    .GetNote(NoteNumber(cell.row, count), list)
                    .shape;
    }
    const AppRect& c = cell.box;
    text.SetPlacement(AppPoint(Clamp32(int64_t{c.left} + (int64_t{c.right} - c.left) / 2), c.top),
                      0, 9, 0);
    // The padded text is set only to measure the symbol's box. It has to be replaced by the plain
    // number before AddChild.
    text.SetText(Padded(cell.text).c_str());
    text.UpdateBounds();
    const AppRect symbol = text.GetBounds();
    text.SetText(cell.text.c_str());
    text.UpdateBounds();
    AddChild(text);

    // The outline takes the stroke width of the number's font, and stays at 0 when the style or
    // its stroke font is missing.
    int32_t w = 0;
    if (const TextStyle* style = text.GetTextStyle()) {
        if (const MorvelFont* stroke = style->GetStrokeFont()) {
            w = stroke->GetStrokeWidth();
        }
    }
    const int64_t x1 = symbol.left, y1 = symbol.bottom, x2 = symbol.right, y2 = symbol.top;
    // Half the difference between width and height, taken off both sides, makes the outline as
    // wide as it is high and keeps it centred. A box 100 wide and 60 high gives d = 20, so a
    // square runs from 20 to 80, the circle has radius 30 and the triangle's tip is at m = 50.
    const int64_t d = ((x2 - x1) - (y2 - y1)) / 2;
    const int64_t m = x1 + (x2 - x1) / 2;
    auto line = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
        Line l(w, Line::kPenContinuous);
        l.SetCoords(Clamp32(ax), Clamp32(ay), Clamp32(bx), Clamp32(by), w, Line::kPenContinuous);
        l.SetLayer(layer);
        AddChild(l);
    };
    // 1 is a square, 2 a circle and 3 a triangle; other values add no outline.
    switch (shape) {
        case 1:
            line(x1 + d, y1, x1 + d, y2);
            line(x1 + d, y2, x2 - d, y2);
            line(x2 - d, y2, x2 - d, y1);
            line(x2 - d, y1, x1 + d, y1);
            break;
        case 2: {
            MorvelArc* arc = MorvelArc::MorvelArcFromArc(
                Clamp32((x1 + x2) / 2), Clamp32((y1 + y2) / 2), Clamp32((y2 - y1) / 2), 0, 3600, w);
            arc->SetLayer(layer);
            AddChild(*arc);
            delete arc;
            break;
        }
        case 3:
            line(x1 + d, y1, m, y2);
            line(m, y2, x2 - d, y1);
            line(x2 - d, y1, x1 + d, y1);
            break;
        default:
            break;
    }
    return true;
}

// The kind goes through the constructor, while the order and wrap width are copied by hand after
// the base part. A new field of this class has to be added here too. Answers null when memory runs
// out.
DrawObj* NoteDrawTbl::Clone() const {
    auto* copy = new (std::nothrow) NoteDrawTbl(noteKind);
    if (copy == nullptr) {
        return nullptr;
    }
    CopyFrom(*copy);
    copy->ascending = ascending;
    copy->wrapWidth = wrapWidth;
    return copy;
}

// Merges the selected note tables into one prototype, which the caller owns. A value on which they
// differ is replaced by a marker that ApplyPrototype skips.
NoteDrawTbl* NoteDrawTbl::BuildPrototype(MorvelCollection* selection) {
    DrawObj* table = DrawTable::EditProperties(true, selection, 0);
    auto* prototype = dynamic_cast<NoteDrawTbl*>(table);
    if (prototype == nullptr) {
        ZASSERT(table == nullptr);
        delete table;
        return nullptr;
    }
    for (DrawObj* object : SelectedObjects(selection)) {
        if (object->GetKind() != ObjKind::kDrawTable) {
            ZASSERT_FAILED();
            continue;
        }
        // A drill table among them has no note order or wrap width to compare.
        const auto* other = dynamic_cast<const NoteDrawTbl*>(object);
        if (other == nullptr) {
            continue;
        }
        // Once set, the marker stays, since a further mismatch only sets it again. Wrap widths 40,
        // 40 and 60 end as -1.
        if (other->ascending != prototype->ascending) {
            prototype->ascending = kMixedOrder;
        }
        if (other->wrapWidth != prototype->wrapWidth) {
            prototype->wrapWidth = -1;
        }
    }
    return prototype;
}

DrawObj* NoteDrawTbl::EditProperties(bool edit, MorvelCollection* selection, int32_t flag) {
    if (!edit) {
        return nullptr;
    }
    ZASSERT(flag == 0);
    NoteDrawTbl* prototype = BuildPrototype(selection);
    if (prototype == nullptr) {
        return nullptr;
    }
    PlaceTableDlg dialog(prototype, PlaceTableDlg::kModeProperties, nullptr);
    if (ADialog::IsConfirmed(dialog.RunModal())) {
        // Ownership passes to the caller only when the dialog is confirmed; otherwise the
        // prototype is deleted here.
        return prototype;
    }
    delete prototype;
    return nullptr;
}

bool NoteDrawTbl::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kDrawTable) {
        ZASSERT_FAILED();
        return false;
    }
    // A prototype of another table class has no order or wrap width, so only the base properties
    // are applied from it.
    if (const auto* p = dynamic_cast<const NoteDrawTbl*>(prototype)) {
        if (p->ascending != kMixedOrder) {
            ascending = p->ascending;
        }
        if (p->wrapWidth != -1) {
            wrapWidth = p->wrapWidth;
        }
    }
    return DrawTable::ApplyPrototype(prototype);
}

bool NoteDrawTbl::Read(FileObj* stream) {
    if (stream == nullptr || !stream->AtRecordStart()) {
        ZASSERT_FAILED();
        return false;
    }
    // Record 109, which the record table gives a revision-note table for, holds what record
    // 107 holds; only 107 is written.
    if (stream->GetRecordType() != kRecordType && stream->GetRecordType() != kSecondKindRecordType) {
        return false;
    }
    // A record without data leaves the kind, order and wrap width at their present values. The
    // three are read into locals first, so a failed read changes none of them.
    if (stream->HasBytesLeft()) {
        int32_t kind = 0;
        int16_t order = 0;
        int32_t wrap = 0;
        if (!stream->GetInt16AsInt(&kind) || !stream->GetInt16(&order) ||
            !stream->GetInt32(&wrap)) {
            return false;
        }
        noteKind = kind;
        ascending = static_cast<uint8_t>(order);
        wrapWidth = wrap;
        ZASSERT(!stream->HasBytesLeft());
    }
    return stream->ReadRecord(DrawTable::kRecordType) && DrawTable::Read(stream);
}

// The widths and order must match Read: kind and order in 16 bits, wrap width in 32, and the base
// table's records after that.
bool NoteDrawTbl::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutInt16(static_cast<int16_t>(noteKind)) &&
           stream->PutInt16(ascending) && stream->PutInt32(wrapWidth) && stream->EndRecord() &&
           DrawTable::Write(stream);
}

bool NoteDrawTbl::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    DrawTable::WriteAscii(writer, origin);
    auto key = [&](uint32_t id) { return WriteAsciiKeyword(writer, id); };
    // Of the two steps back by 2, one undoes the indent made here and the other goes back a
    // further level, so this relies on the indent that DrawTable::WriteAscii leaves. Any order
    // other than 1 is written with the second keyword.
    return key(20622) && key(10567) && writer->AdjustIndent(2) && key(20588) &&
           writer->WriteText(" ") && key(ascending == 1 ? 20589 : 20590) && key(10566) &&
           key(20601) && ReportInt(writer, " %d ", wrapWidth) && key(10566) && key(10567) &&
           writer->AdjustIndent(-2) && key(10569) && key(10567) && writer->AdjustIndent(-2) &&
           key(10569) && key(10567);
}
