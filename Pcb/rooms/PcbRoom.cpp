// Board rooms and the board's room manager.
#include "Pcb/rooms/PcbRoom.h"

#include <memory>

#include "Pcb/layers/PcbLayer.h"
#include "Pcb/rulesdialogs/PcbRoomPropertiesDlg.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "gen/Assert.h"

// Builds, copies, writes and edits board rooms, and decides which layers may hold them. Both
// constructors go through the default one, which sets the kind that the editing code tests before
// it casts. Clone supplies the template on which MakeEditTemplate merges a selection, and
// EditProperties shows that template or the environment's default room in the dialog. Writing
// nests optional blocks inside one room block and gives up at the first write that fails.
PcbRoom::PcbRoom() {
    SetKind(ObjKind::kPcbRoom);
}

PcbRoom::PcbRoom(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const std::string& name,
                 int16_t layerNumber, int32_t fillPattern, int32_t placementSide)
    : PcbRoom() {
    ZASSERT(IsValidRoomName(name));
    layer = layerNumber;
    SetRoomName(name);
    SetFillPattern(fillPattern);
    SetPlacementSide(placementSide);
    SetRectangle(AppPoint(x1, y1), AppPoint(x2, y2));
}

// When CopyTo fails the half-filled copy is freed here; otherwise the caller owns the result.
DrawObj* PcbRoom::Clone() const {
    auto copy = std::make_unique<PcbRoom>();
    if (!CopyTo(*copy)) {
        return nullptr;
    }
    return copy.release();
}

bool PcbRoom::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    static const char* const kFills[] = {"ROOMCLEAR", "ROOMSOLID", "ROOMHATCHED"};
    static const char* const kSides[] = {"ROOMTOP", "ROOMBOTTOM", "ROOMTOPORBOTTOM"};
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!BeginTextBlock(writer, "(ROOM", TextQuoted(GetNameString()))) {
        return false;
    }
    // A fill or side outside the words is left out: the reader gives it its default.
    const int32_t fill = GetFillPattern();
    const int32_t side = GetPlacementSide();
    // Each range is tested before its clause is written, so a value out of range skips the clause
    // and only a failed write returns false. The constants are offset to index the tables:
    // kFillClear gives index 0, ROOMCLEAR. The newline is written last.
    if ((fill >= kFillClear && fill <= kFillHatched &&
         !WriteTextWordClause(writer, "(ROOMFILLPATTERN", kFills[fill - kFillClear])) ||
        (side >= kSideTop && side <= kSideEither &&
         !WriteTextWordClause(writer, "(ROOMPLACEMENTSIDE", kSides[side - kSideTop])) ||
        (IsFixed() && !WriteTextBoolClause(writer, "(ISFIXED", true)) || !writer->WriteText("\n")) {
        return false;
    }
    // A room without members gets no block at all, and likewise one without rules below.
    if (!GetComponents().empty()) {
        if (!BeginTextBlock(writer, "(ROOMINCLUSIONLIST", "")) {
            return false;
        }
        for (const std::string& refDes : GetComponents()) {
            if (!WriteTextStringClause(writer, "(REFDESREF", refDes) || !writer->WriteText("\n")) {
                return false;
            }
        }
        if (!EndTextBlock(writer)) {
            return false;
        }
    }
    if (GetRules().GetCount() > 0 &&
        (!BeginTextBlock(writer, "(ROOMATTRMGR", "") || !GetRules().WriteAscii(writer, origin) ||
         !EndTextBlock(writer))) {
        return false;
    }
    // The outline goes inside the room block, so the base class writes it before the block is
    // closed.
    return VPolyObj::WriteAscii(writer, origin) && EndTextBlock(writer);
}

// Clones the first room, then compares every further room with the clone and blanks the fields
// that differ. The caller owns the result; an empty selection gives null.
std::unique_ptr<PcbRoom> PcbRoom::MakeEditTemplate(MorvelCollection& selection) {
    void* item = nullptr;
    if (!selection.First(&item) || item == nullptr ||
        static_cast<DrawObj*>(item)->GetKind() != ObjKind::kPcbRoom) {
        return nullptr;
    }
    std::unique_ptr<PcbRoom> edit(static_cast<PcbRoom*>(static_cast<PcbRoom*>(item)->Clone()));
    if (edit == nullptr) {
        return nullptr;
    }
    edit->SetMixedMembers(false);
    while (selection.Next(&item)) {
        const auto* other = static_cast<const DrawObj*>(item);
        if (other == nullptr || other->GetKind() != ObjKind::kPcbRoom) {
            return nullptr;
        }
        const auto& room = *static_cast<const PcbRoom*>(other);
        if (!edit->GetNameString().empty()) {
            edit->SetRoomName("");
        }
        AppPoint low;
        AppPoint high;
        AppPoint otherLow;
        AppPoint otherHigh;
        edit->GetLowCorner(low);
        edit->GetHighCorner(high);
        room.GetLowCorner(otherLow);
        room.GetHighCorner(otherHigh);
        // With three rooms of which only the third differs, the template keeps its rectangle
        // through the second and loses it at the third.
        if (low != otherLow || high != otherHigh) {
            edit->SetRectangle(AppPoint(-1, -1), AppPoint(-1, -1));
        }
        // Zero already stands for differing values, so it stays once set and a later room cannot
        // bring a value back.
        if (edit->GetFillPattern() != 0 && edit->GetFillPattern() != room.GetFillPattern()) {
            edit->SetFillPattern(0);
        }
        if (edit->GetPlacementSide() != 0 && edit->GetPlacementSide() != room.GetPlacementSide()) {
            edit->SetPlacementSide(0);
        }
        // The template keeps the first room's members; the flag alone says that they are not
        // shared.
        if (!edit->HasMixedMembers() && (edit->GetComponents() != room.GetComponents() ||
                                         edit->GetSecondaryComponents() !=
                                             room.GetSecondaryComponents())) {
            edit->SetMixedMembers(true);
        }
        if (edit->GetFixed() != room.GetFixed()) {
            edit->SetFixed(0xFF);
        }
        IntersectAttributes(room, *edit);
    }
    return edit;
}

DrawObj* PcbRoom::EditProperties(bool several, MorvelCollection* selection, int32_t flag) {
    if (GetKind() != ObjKind::kPcbRoom) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (several && selection != nullptr) {
        std::unique_ptr<PcbRoom> edit = MakeEditTemplate(*selection);
        if (edit == nullptr) {
            return nullptr;
        }
        // The dialog borrows the template, which is declared earlier and so outlives it.
        PcbRoomPropertiesDlg dialog(edit.get(), nullptr, true);
        // The viewer's dialog always ends with 0: the template goes, no room changes.
        dialog.RunModal();
        return nullptr;
    }
    TextHooks& environment = GetTextHooks();
    DrawObj* current = environment.GetCurrentObject(ObjKind::kPcbRoom);
    if (current == nullptr) {
        auto made = std::make_unique<PcbRoom>();
        made->SetFixed(0xFF);
        // The room is released to the environment only after it was accepted; a refused one is
        // still held by made and freed on return.
        if (!environment.SetCurrentObject(made.get())) {
            return nullptr;
        }
        current = made.release();
    }
    if (current->GetKind() != ObjKind::kPcbRoom) {
        ZASSERT_FAILED();
        return nullptr;
    }
    PcbRoomPropertiesDlg dialog(static_cast<PcbRoom*>(current), nullptr, false);
    dialog.RunModal();
    return current;
}

bool PcbRoomMgr::AcceptsLayer(const Layer* layer) const {
    // The kind is tested before the static cast, which relies on the layer really being a
    // PcbLayer.
    if (layer == nullptr || layer->GetKind() != ObjKind::kPcbLayer) {
        ZASSERT_FAILED();
        return false;
    }
    return static_cast<const PcbLayer*>(layer)->IsNonSignal();
}
