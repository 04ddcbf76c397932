// The board polygon base: records, templates and the merge over a selection, the shape, the
// text form and the transforms.
#include "Pcb/objects/VPcbPolyObj.h"

#include <memory>
#include <vector>

#include "Pcb/objects/BoardLimits.h"
#include "cmn/database/Design.h"
#include "cmn/dialogs/ADialog.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/ModPoly.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AbstractPolygon.h"
#include "cmn/geometry/Ortho45PolyUtils.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The tie name as stored: 255 characters and the NUL.
constexpr int32_t kTieNameBuffer = 256;

}  // namespace

VPcbPolyObj::VPcbPolyObj() = default;

VPcbPolyObj::~VPcbPolyObj() = default;

void VPcbPolyObj::SyncOutline() {
    cornerPoly.GetOutline().CopyTo(polygon);
}

void VPcbPolyObj::SetArcTolerance(int32_t tolerance) {
    cornerPoly.SetTolerance(tolerance);
    SyncOutline();
}

void VPcbPolyObj::SetFilletEdit(uint8_t value) {
    filletEdit = value;
    cornerPoly.SetFilletEditing(value != 0);
}

bool VPcbPolyObj::SetCornerPolygon(const FilletPoly& source, bool normalize) {
    if (!source.CopyTo(cornerPoly)) {
        return false;
    }
    cornerPoly.Rebuild();
    if (normalize) {
        cornerPoly.MakeCounterClockwise();
    }
    SyncOutline();
    UpdateBounds();
    return true;
}

bool VPcbPolyObj::CopyTo(VPcbPolyObj& other) const {
    if (!cornerPoly.CopyTo(other.cornerPoly)) {
        return false;
    }
    other.isTie = isTie;
    other.tieName = tieName;
    other.filletEdit = filletEdit;
    return VPolyObj::CopyTo(other);
}

// --- records ---

bool VPcbPolyObj::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    bool read = false;
    if (stream->GetRecordType() == kRecordType) {
        read = ReadCurrentForm(stream);
    } else if (stream->GetRecordType() == VPolyObj::kRecordType) {
        read = ReadOlderForm(stream);
    }
    if (!read || !IsBoardPolygon(polygon) || !IsBoardPolygon(cornerPoly)) {
        return false;
    }
    // The older form has no corners: every outline vertex is a sharp one.
    if (cornerPoly.GetCount() == 0) {
        cornerPoly.SetPlainPolygon(polygon);
    }
    SetFilletEdit(0);
    return true;
}

namespace {

// The tie: a byte and a string, whose end must lie in the record.
bool ReadTie(FileObj* stream, uint8_t& tie, std::string& name) {
    char text[kTieNameBuffer];
    if (!stream->GetByte(&tie) || stream->NextStringLength() < 0 ||
        stream->GetString(text, kTieNameBuffer) < 0) {
        return false;
    }
    name = text;
    return true;
}

}  // namespace

bool VPcbPolyObj::ReadCurrentForm(FileObj* stream) {
    if (!ReadTie(stream, isTie, tieName)) {
        return false;
    }
    FilletPoly corners;
    if (!stream->ReadRecord(FilletPoly::kRecordType) || !corners.Read(stream) ||
        !corners.CopyTo(cornerPoly)) {
        return false;
    }
    return stream->ReadRecord(VPolyObj::kRecordType) && VPolyObj::Read(stream);
}

bool VPcbPolyObj::ReadOlderForm(FileObj* stream) {
    isTie = 0;
    tieName.clear();
    if (stream->HasBytesLeft() && !ReadTie(stream, isTie, tieName)) {
        return false;
    }
    return ReadOutlineRecords(stream);
}

bool VPcbPolyObj::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutByte(isTie) &&
           stream->PutString(tieName.c_str()) && stream->EndRecord() && cornerPoly.Write(stream) &&
           VPolyObj::Write(stream);
}

// --- templates ---

VPcbPolyObj* VPcbPolyObj::InitPrototype(VPcbPolyObj* prototype) {
    if (prototype == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    if (auto* held =
            dynamic_cast<VPcbPolyObj*>(GetTextHooks().GetCurrentObject(prototype->GetKind()))) {
        return held;
    }
    prototype->filletEdit = kLeaveAlone;
    prototype->SetArcTolerance(-1);
    prototype->isTie = kLeaveAlone;
    return prototype;
}

void VPcbPolyObj::MergeCommonProperties(VPcbPolyObj& prototype, MorvelCollection& selection,
                                        PolyCommonInfo& info) const {
    void* item = nullptr;
    int32_t merged = 0;
    for (bool more = selection.First(&item); more; more = selection.Next(&item)) {
        auto* other = static_cast<DrawObj*>(item);
        auto* poly = dynamic_cast<VPcbPolyObj*>(other);
        if (poly == nullptr || other->GetKind() != prototype.GetKind()) {
            ZASSERT_FAILED();
            continue;
        }
        // The prototype is a clone of the first: only a second object makes several.
        if (++merged > 1) {
            info.multiple = 1;
        }
        if (prototype.netIndex != -1 && prototype.netIndex != poly->netIndex) {
            prototype.SetNetIndex(-1);
        }
        if (info.geometryDiffers == 0 && !IsEqual(poly)) {
            info.geometryDiffers = 1;
        }
        if (info.areaDiffers == 0 && poly->Area() != info.area) {
            info.areaDiffers = 1;
        }
        if (prototype.filletEdit != kLeaveAlone && prototype.filletEdit != poly->filletEdit) {
            prototype.filletEdit = kLeaveAlone;
            prototype.cornerPoly.SetFilletEditing(true);
        }
        if (prototype.GetArcTolerance() != -1 &&
            prototype.GetArcTolerance() != poly->GetArcTolerance()) {
            prototype.SetArcTolerance(-1);
        }
        if (prototype.isTie != kLeaveAlone && prototype.isTie != poly->isTie) {
            prototype.isTie = kLeaveAlone;
        }
        if (prototype.tieName != poly->tieName) {
            prototype.tieName.clear();
        }
    }
}

DrawObj* VPcbPolyObj::RunModifyDialog(
    bool several, MorvelCollection* selection, bool refuseMixed,
    const std::function<void(VPcbPolyObj&, const VPcbPolyObj&)>& mergeOwn,
    const std::function<VPcbPolyObj*()>& makePrototype) {
    if (several) {
        void* item = nullptr;
        if (selection == nullptr || !selection->First(&item)) {
            ZASSERT(selection != nullptr);
            return nullptr;
        }
        const auto* first = static_cast<DrawObj*>(item);
        if (first == nullptr || first->GetKind() != GetKind()) {
            return nullptr;
        }
        std::unique_ptr<VPcbPolyObj> prototype(dynamic_cast<VPcbPolyObj*>(first->Clone()));
        if (prototype == nullptr) {
            return nullptr;
        }
        while (selection->Next(&item)) {
            const auto* other = dynamic_cast<const VPcbPolyObj*>(static_cast<DrawObj*>(item));
            if (other == nullptr || other->GetKind() != GetKind()) {
                if (refuseMixed) {
                    return nullptr;
                }
                continue;
            }
            if (mergeOwn) {
                mergeOwn(*prototype, *other);
            }
        }
        PolyCommonInfo info;
        info.area = Area();
        MergeCommonProperties(*prototype, *selection, info);
        if (!ADialog::IsConfirmed(RunPropertiesWindow(*prototype, info, true))) {
            return nullptr;
        }
        return prototype.release();
    }
    TextHooks& environment = GetTextHooks();
    DrawObj* current = environment.GetCurrentObject(GetKind());
    if (current == nullptr) {
        std::unique_ptr<VPcbPolyObj> made(makePrototype());
        if (made == nullptr) {
            return nullptr;
        }
        InitPrototype(made.get());
        if (!environment.SetCurrentObject(made.get())) {
            return nullptr;
        }
        current = made.release();
    }
    auto* prototype = dynamic_cast<VPcbPolyObj*>(current);
    if (prototype == nullptr || current->GetKind() != GetKind()) {
        ZASSERT_FAILED();
        return nullptr;
    }
    PolyCommonInfo filter;
    filter.objectsMode = 0;
    RunPropertiesWindow(*prototype, filter, false);
    return prototype;
}

int32_t VPcbPolyObj::RunPropertiesWindow(VPcbPolyObj& shown, const PolyCommonInfo& info,
                                         bool selectionMode) {
    ModifyPolygon dialog(&shown, selectionMode && info.geometryDiffers != 0,
                         selectionMode && info.areaDiffers != 0);
    return dialog.RunModal();
}

void VPcbPolyObj::SelectIfMatching(const DrawObj* prototype) {
    const auto* t = dynamic_cast<const VPcbPolyObj*>(prototype);
    if (t == nullptr) {
        ZASSERT_FAILED();
        return;
    }
    if ((t->filletEdit != kLeaveAlone && t->filletEdit != filletEdit) ||
        (t->GetArcTolerance() != -1 && t->GetArcTolerance() != GetArcTolerance()) ||
        (t->isTie != kLeaveAlone && t->isTie != isTie) ||
        (!t->tieName.empty() && StrCompareNoCase(t->tieName.c_str(), tieName.c_str()) != 0)) {
        return;
    }
    SetSelected(true);
}

// A template's mixed tie flag (255) and tie name (empty) leave the polygon's own alone, as
// every other mixed value does.
bool VPcbPolyObj::ApplyPrototype(const DrawObj* prototype) {
    const auto* t = dynamic_cast<const VPcbPolyObj*>(prototype);
    if (t == nullptr) {
        return false;
    }
    if (t->isTie != kLeaveAlone) {
        isTie = t->isTie;
    }
    if (!t->tieName.empty()) {
        tieName = t->tieName;
    }
    if (t->filletEdit != kLeaveAlone) {
        SetFilletEdit(t->filletEdit);
    }
    if (t->GetArcTolerance() != -1) {
        SetArcTolerance(t->GetArcTolerance());
    }
    return true;
}

// --- geometry ---

void VPcbPolyObj::UpdateBounds() {
    bounds = cornerPoly.GetBounds();
}

Shape* VPcbPolyObj::GetShape(int32_t askedLayer, int32_t clearance, bool exact) const {
    ZASSERT(askedLayer != 0);
    ZASSERT(clearance >= 0);
    if (layer != 0 && layer != askedLayer) {
        return nullptr;
    }
    AppPoly outline;
    if (!GetOctilinearOutline(*this, askedLayer, exact ? kOctilinearOrthogonal : kOctilinearDogleg,
                              clearance, outline)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return new AbstractPolygon(outline);
}

// --- transforms ---

bool VPcbPolyObj::Translate(const AppPoint& offset, int32_t) {
    if (cornerPoly.GetCount() == 0) {
        return false;
    }
    cornerPoly.Translate(offset.x, offset.y);
    SyncOutline();
    UpdateBounds();
    return true;
}

bool VPcbPolyObj::Rotate(int32_t angle, const AppPoint* centre, int32_t) {
    if (GetEditIndex() >= 0 || cornerPoly.GetCount() == 0) {
        return false;
    }
    if (centre == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    cornerPoly.Rotate(*centre, angle);
    SyncOutline();
    UpdateBounds();
    return true;
}

bool VPcbPolyObj::Rotate90(const AppPoint* centre, int32_t flag) {
    if (GetEditIndex() >= 0) {
        return true;
    }
    const bool rotated = Rotate(900, centre, flag);
    UpdateBounds();
    return rotated;
}

bool VPcbPolyObj::Flip(const AppPoint* centre, int32_t) {
    if (GetEditIndex() >= 0) {
        return true;
    }
    if (centre == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    cornerPoly.Mirror(*centre);
    cornerPoly.MakeCounterClockwise();  // a mirror image runs the other way round
    SyncOutline();
    UpdateBounds();
    return true;
}

// --- text form ---

bool VPcbPolyObj::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, kw::kPcbPoly) || !writer->AdjustIndent(2) ||
        !writer->WriteText("\n") || !polygon.WriteVertices(writer, origin)) {
        return false;
    }
    if (netIndex > 0 && (!WriteNetNameRef(writer, netIndex, 59) || !writer->WriteText(")\n"))) {
        return false;
    }
    if (isTie != 0) {
        std::vector<char> escaped(2 * tieName.size() + 1);
        if (!WriteAsciiKeyword(writer, kw::kIsCopperTie) ||
            !WriteAsciiKeyword(writer, isTie != 0 ? kw::kTrue : kw::kFalse) ||
            !writer->WriteText(")\n") || !WriteAsciiKeyword(writer, kw::kTieNetValue) ||
            EscapeString(tieName.c_str(), escaped.data(), static_cast<int32_t>(escaped.size())) ==
                nullptr ||
            !writer->WriteText("\"") || !writer->WriteText(escaped.data()) ||
            !writer->WriteText("\")\n")) {
            return false;
        }
    }
    // Fillets: the corners are not the outline.
    if (!cornerPoly.AppPoly::IsEqual(polygon) && !cornerPoly.WriteVertices(writer, origin)) {
        return false;
    }
    return writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
