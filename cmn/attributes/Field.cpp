// Design-information fields: their kind and name, the text each kind computes, the room a
// computed field keeps, the record (type 25 before the text records), the text design format
// entry and editing by prototype.
#include "cmn/attributes/Field.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <new>

#include "cmn/attributes/FieldMgr.h"
#include "cmn/database/Design.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Computes a field's text from its kind and falls back to its name in braces when there is nothing
// to show. Setting the kind, asking for the value, drawing, moving and applying a prototype go
// through Refresh, which stores what ComputeText returns as the object's text. The values come
// from the global CurrentDesign: its layers, field table and note tables, looked up by the field
// set of the field's layer. In the file a field is two records in a row, its own with kind, name
// and row, then that of the text object.
constexpr const char* kDateFormat = "%a %b %d, %Y";

// Gives local time. strftime returns 0 when the result does not fit the 64 bytes, so the string is
// then empty rather than cut.
std::string FormatTime(std::time_t when, const char* format) {
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[64];
    const size_t n = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, n);
}

// Kinds that older records store without a name.
bool IsOldRecordKind(int32_t kind) {
    return (kind >= 8001 && kind <= 8008) || kind == 8010 || kind == 8011;
}

// Touching an edge counts as outside: with a workspace whose left is 0, a box with left 0 fails
// and one with left 1 passes that test.
bool IsStrictlyInside(const AppRect& r, const AppRect& workspace) {
    return r.left > workspace.left && r.bottom > workspace.bottom && r.right < workspace.right &&
           r.top < workspace.top;
}

}  // namespace

Field::Field() {
    SetKind(ObjKind::kField);
}

Field::Field(int32_t styleIndex) : MorvelText(styleIndex) {
    SetKind(ObjKind::kField);
}

// Takes the value as given, without a Refresh, so it stands until something recomputes the text. A
// null name or value is taken as an empty string.
Field::Field(const char* name, const char* value) : Field() {
    const std::string text = name != nullptr ? name : "";
    fieldKind = ::GetFieldKind(text);
    userName = std::make_unique<std::string>(text);
    SetText(value != nullptr ? value : "");
}

Field::~Field() = default;

// --- kind and name ---

bool Field::SetName(const char* name) {
    userName.reset();
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The registry decides the kind. Only a user-defined field keeps the string itself, since
    // GetDisplayName loads the name of the other kinds from the resources.
    fieldKind = ::GetFieldKind(name);
    if (fieldKind == kUserFieldKind) {
        userName = std::make_unique<std::string>(name);
    }
    return Refresh();
}

// The user-defined kind is refused because this call brings no name to go with it. The kind is
// stored before the refresh, so a false result from Refresh does not mean that the old kind is
// still in place.
bool Field::SetFieldKind(int32_t kind) {
    if (kind == kUserFieldKind) {
        ZASSERT_FAILED();
        return false;
    }
    userName.reset();
    fieldKind = kind;
    return Refresh();
}

std::string Field::GetDisplayName() const {
    if (mixedKind == 1) {
        return {};
    }
    if (fieldKind == kUserFieldKind) {
        return userName ? *userName : std::string();
    }
    if (fieldKind == 0) {
        ZASSERT_FAILED();
        return {};
    }
    // The kind number doubles as the id of the string resource with its name, so the two
    // numberings must stay equal.
    return LoadResString(static_cast<uint32_t>(fieldKind));
}

// A note field in row 3 whose display name is N gives "{N 3}"; for other kinds the row is left
// out.
std::string Field::GetPlaceholder() const {
    std::string text = "{" + GetDisplayName();
    if (fieldKind == kNote || fieldKind == kRevisionNote) {
        text += " " + std::to_string(row);
    }
    return text + "}";
}

void Field::ShowPlaceholder() {
    SetText(GetPlaceholder().c_str());
}

// --- the computed text ---

std::string Field::ComputeText() {
    Design* design = CurrentDesign;
    LayerMgr* layers = design->layerMgr;
    FieldMgr* fields = design->fieldMgr;
    const int32_t setIndex = fields != nullptr ? fields->GetLayerFieldSet(layer) : 0;
    // The set index comes from the layer, so it is checked against the field table before it is
    // used there.
    const bool hasSet =
        fields != nullptr && setIndex >= 0 && setIndex < fields->GetFieldTable().SetCount();
    // A field on layer 0 reports the current layer; on any other layer it reports its own.
    const int32_t shownLayer = layer != 0 ? layer : layers->GetCurrentLayerNumber();
    switch (fieldKind) {
        case kDate:
            return FormatTime(std::time(nullptr), kDateFormat);
        case kTime:
            return FormatTime(std::time(nullptr), "%H:%M:%S");
        case kFileName:
            return AFilenameString(design->GetPathString()).FileName();
        case kLayerNumber:
            return std::to_string(layers->DisplayNumber(shownLayer));
        case kLayerCount:
            // One less than the manager's count is shown, so a count of 5 gives "4".
            return std::to_string(layers->GetLayerCount() - 1);
        case kFileDate: {
            struct stat info {};
            const std::string path = design->GetPathString();
            // A design without a path, or whose file cannot be found, has no date; the empty
            // result makes Refresh show the placeholder.
            if (path.empty() || ::stat(path.c_str(), &info) != 0) {
                return {};
            }
            return FormatTime(info.st_mtime, kDateFormat);
        }
        case kUserFieldKind:
            if (!hasSet || !userName || !fields->FieldExists(*userName, setIndex)) {
                return {};
            }
            return fields->GetFieldTable().GetValueByName(*userName, setIndex);
        case kNote:
        case kRevisionNote: {
            if (fields == nullptr) {
                return {};
            }
            const NoteTable& notes = fields->GetNoteTable(fieldKind == kNote ? 0 : 1);
            // Rows count from 1: with 4 notes, rows 1 to 4 are valid. A new field has row 0 and so
            // shows its placeholder until a row is set.
            if (row < 1 || row > notes.NoteCount(setIndex)) {
                return {};
            }
            return notes.GetNote(row, setIndex).text;
        }
        case kGuid:
            return LoadResString(kGuid) + " = " + design->GetGuidString();
        case kLayerName:
        case kLayerName2: {
            Layer* shown = layers->GetLayer(shownLayer);
            return shown != nullptr ? shown->GetNameString() : std::string();
        }
        case kVariantName:
        case kVariantDescription:
            // The variant is not known here, so these kinds get their placeholder. DrawForVariant
            // puts the real text into a copy.
            return {};
        default:
            // Other kinds are entries of the field table, found by kind number in the set of the
            // field's layer.
            return hasSet ? fields->GetFieldTable().GetValue(fieldKind, setIndex) : std::string();
    }
}

bool Field::Refresh() {
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Kind 0 means that no kind has been set; the text is left as it is.
    if (fieldKind == 0) {
        return false;
    }
    // Without a value the field shows its name in braces.
    const std::string text = ComputeText();
    // The temporary placeholder string lives until the end of this statement, so the pointer stays
    // valid for the whole call.
    SetText(text.empty() ? GetPlaceholder().c_str() : text.c_str());
    // A field placed at the origin is not checked; any other must lie inside the workspace.
    if ((anchor.x != 0 || anchor.y != 0) &&
        !IsStrictlyInside(bounds, design->layerMgr->GetWorkspace())) {
        // The computed value is dropped for the name in braces when its box reaches or crosses the
        // workspace edge. The refresh still counts as done and returns true.
        ShowPlaceholder();
    }
    return true;
}

// Changes the field as well as reading it. A failed refresh is ignored, and the text the field
// already had is returned; a field without a value returns its placeholder.
std::string Field::GetValue() {
    Refresh();
    return GetTextString();
}

void Field::UpdateBounds() {
    if (fieldKind == 0) {
        MorvelText::UpdateBounds();
        return;
    }
    // The placeholder holds at least the two braces, so setting it cannot lead back into this
    // branch.
    if (!text_ || text_->empty()) {
        // Setting the placeholder computes the bounds from it.
        ShowPlaceholder();
        return;
    }
    MorvelText::UpdateBounds();
    if (!IsComputedField(GetDisplayName())) {
        return;
    }
    // A scratch text measures the room. Layer numbers and counts reserve three digits instead of
    // the width of their placeholder, which would be far more than they need.
    MorvelText room;
    const bool number = fieldKind == kLayerNumber || fieldKind == kLayerCount;
    room.SetText(number ? "999" : GetPlaceholder().c_str());
    const AppRect& r = room.GetBounds();
    // The room starts at the field's own lower left corner and takes only the size of the scratch
    // text. The differences are formed in 64 bits because right minus left of two 32-bit values
    // can overflow.
    const AppRect kept(AppRect::kCornerSize, bounds.left, bounds.bottom,
                       static_cast<int32_t>(int64_t{r.right} - r.left),
                       static_cast<int32_t>(int64_t{r.top} - r.bottom));
    // The union can only enlarge the box: a value 40 wide with room for 100 gets 100, while a
    // value 120 wide keeps 120.
    bounds.Union(kept);
}

// --- drawing ---

void Field::Draw(int32_t plain, int32_t color) {
    // Refresh sets the text and with it new bounds. The saved ones are put back so that drawing
    // renews what is shown without changing the extent the field had before.
    const AppRect kept = bounds;
    if (!Refresh()) {
        return;
    }
    bounds = kept;
    MorvelText::Draw(plain, color);
}

void Field::DrawForVariant(const FieldVariant* variant) {
    if (variant == nullptr || (fieldKind != kVariantName && fieldKind != kVariantDescription)) {
        Draw(0, 0);
        return;
    }
    // The variant's text goes into a temporary copy, so the field in the design keeps its own
    // text.
    Field shown(GetStyleIndex());
    if (!CopyTo(shown)) {
        return;
    }
    if (fieldKind == kVariantName) {
        ZASSERT(!variant->name.empty());
        shown.SetText(variant->name.c_str());
    } else {
        shown.SetText(variant->description.empty() ? GetPlaceholder().c_str()
                                                   : variant->description.c_str());
    }
    // The base class draws directly here. Field::Draw would refresh first and replace the
    // variant's text with the placeholder.
    shown.MorvelText::Draw(0, 0);
}

bool Field::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    // Brings the text up to date before the base class moves it. The result is not used, so a
    // field that cannot be refreshed is still passed on.
    Refresh();
    return MorvelText::MoveBy(point, offset, rect);
}

// --- copies and editing ---

bool Field::CopyTo(Field& target) const {
    if (!MorvelText::CopyTo(target)) {
        return false;
    }
    // Running out of memory is reported as false instead of thrown. The target then already has
    // the text object's part but still its old name, kind, row and mixed flag.
    try {
        target.userName = userName ? std::make_unique<std::string>(*userName) : nullptr;
    } catch (const std::bad_alloc&) {
        return false;
    }
    target.fieldKind = fieldKind;
    target.row = row;
    target.mixedKind = mixedKind;
    return true;
}

DrawObj* Field::Clone() const {
    return CloneByCopy(*this, GetStyleIndex());
}

// Copies only what the prototype settles. Kind 0 or the mixed flag, row -1, a coordinate of -1,
// and the constants for no justification and no style each mean that this field keeps its own
// value. When EditTextProperties merges rows 2 and 5, the prototype gets row -1 and both fields
// keep their rows.
bool Field::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kField) {
        return false;
    }
    const auto* p = static_cast<const Field*>(prototype);
    if (p->fieldKind != 0 && p->mixedKind != 1) {
        fieldKind = p->fieldKind;
        userName = p->userName ? std::make_unique<std::string>(*p->userName) : nullptr;
    }
    if (p->row != -1) {
        row = p->row;
    }
    Refresh();
    if (p->GetJustification() != kNoJustification) {
        // The anchor is saved around the call so that a change of justification cannot shift it;
        // only the prototype's coordinates below may.
        const AppPoint kept = anchor;
        SetJustification(p->GetJustification(), false);
        anchor = kept;
    }
    // Each axis is decided alone: an anchor of (100, 200) with a prototype of (-1, 50) becomes
    // (100, 50).
    anchor = AppPoint(p->anchor.x != -1 ? p->anchor.x : anchor.x,
                      p->anchor.y != -1 ? p->anchor.y : anchor.y);
    if (p->GetStyleIndex() != kNoStyle) {
        placement_.SetStyleIndex(p->GetStyleIndex());
    }
    // The style and anchor have changed since the refresh above, so the box must be computed again
    // before it is compared with the workspace.
    UpdateBounds();
    Design* design = CurrentDesign;
    if (design == nullptr || design->layerMgr == nullptr) {
        return true;
    }
    const AppRect& w = design->layerMgr->GetWorkspace();
    return !(bounds.left <= w.left && bounds.bottom <= w.bottom && bounds.right >= w.right &&
             bounds.top >= w.top);
}

// Returns either of two things. For a single edit it is the current object itself, changed in
// place; for several it is a new merged field that passes to the caller, or null if the dialog
// returns 0 or the selection does not fit.
MorvelText* Field::EditTextProperties(bool several, MorvelCollection* selection, bool defaults) {
    TextHooks& hooks = GetTextHooks();
    if (!several) {
        // Fields have no defaults of their own to edit.
        ZASSERT_FAILED();
        DrawObj* prototype = hooks.GetCurrentObject(ObjKind::kField);
        if (prototype == nullptr || prototype->GetKind() != ObjKind::kField) {
            ZASSERT_FAILED();
            return nullptr;
        }
        hooks.RunFieldDialog(static_cast<Field*>(prototype));
        return static_cast<Field*>(prototype);
    }
    ZASSERT(!defaults);
    if (selection == nullptr) {
        ZASSERT_FAILED();
        return nullptr;
    }
    void* item = nullptr;
    if (!selection->First(&item)) {
        return nullptr;
    }
    std::unique_ptr<Field> p;
    for (bool more = true; more; more = selection->Next(&item)) {
        const auto* obj = static_cast<const DrawObj*>(item);
        // One item that is not a field, or has no text, ends the whole edit before the dialog
        // opens.
        if (obj == nullptr || obj->GetKind() != ObjKind::kField ||
            !static_cast<const Field*>(obj)->HasText()) {
            return nullptr;
        }
        const auto* f = static_cast<const Field*>(obj);
        if (!p) {
            // The first field becomes the prototype, and each later one is compared with it.
            p.reset(static_cast<Field*>(f->Clone()));
            if (!p) {
                return nullptr;
            }
            continue;
        }
        const bool sameName = (!f->userName && !p->userName) ||
                              (f->userName && p->userName && *f->userName == *p->userName);
        if (f->fieldKind != p->fieldKind || !sameName) {
            // The prototype keeps the first field's kind and name, but the flag makes
            // GetDisplayName return nothing and ApplyPrototype skip both.
            p->mixedKind = 1;
        }
        p->MarkDifferences(*f, false);
        // Rows 2, 2 and 5 end as -1. Nothing in the loop sets the row back, so one difference is
        // enough.
        if (f->row != p->row) {
            p->row = -1;
        }
    }
    if (!p || hooks.RunFieldDialog(p.get()) == 0) {
        return nullptr;
    }
    return p.release();
}

// --- records ---

bool Field::Read(FileObj* stream) {
    userName.reset();
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    int32_t kind = 0;
    if (!stream->GetInt16AsInt(&kind)) {
        return false;
    }
    std::string name;
    // A record that ends after the kind is the older form. It is accepted only for the listed
    // kinds, whose name can be loaded from the resources by number.
    if (!stream->HasBytesLeft()) {
        if (!IsOldRecordKind(kind)) {
            return false;
        }
        fieldKind = kind;
        name = LoadResString(static_cast<uint32_t>(kind));
    } else {
        char buffer[kNameBufferSize];
        int32_t number = 0;
        if (stream->NextStringLength() < 0 || stream->GetString(buffer, sizeof buffer) <= 0 ||
            !stream->GetInt32(&number)) {
            return false;
        }
        name = buffer;
        fieldKind = kind;
        row = number;
    }
    // The text object's record must follow directly, as Write puts it there.
    if (!stream->ReadRecord(MorvelText::kRecordType) || !MorvelText::Read(stream)) {
        return false;
    }
    Design* design = CurrentDesign;
    FieldMgr* fields = design != nullptr ? design->fieldMgr : nullptr;
    const int32_t setIndex = fields != nullptr ? fields->GetLayerFieldSet(layer) : 0;
    if (fields != nullptr && fields->FieldExists(name, setIndex)) {
        // For a known name the registry's kind replaces the one in the record, and the refresh
        // inside SetName replaces the stored text with the present value.
        SetName(name.c_str());
        return true;
    }
    // A user field the design does not know yet keeps its name and joins the field table.
    userName = std::make_unique<std::string>(name);
    if (fields != nullptr && ::GetFieldKind(name) == kUserFieldKind) {
        fieldKind = kUserFieldKind;
        // The text just read becomes the value of the new user field, so the design gains the
        // entry that the field shows.
        fields->GetFieldTable().AddUserField(name, GetTextString(), setIndex);
    }
    return true;
}

bool Field::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // Kind, name and row must keep the order in which Read takes them. The kind is stored in 16
    // bits; the largest one the class names, 25152, fits below the limit of 32767. The chain stops
    // at the first failure, and the field's record is closed before the text record begins.
    return stream->BeginRecord(kRecordType) && stream->PutInt16(static_cast<int16_t>(fieldKind)) &&
           stream->PutString(GetDisplayName().c_str()) && stream->PutInt32(row) &&
           stream->EndRecord() && MorvelText::Write(stream);
}

bool Field::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10120)) {
        return false;
    }
    // Notes are identified by keyword and row, so row 3 adds " 3) ". Other kinds are identified by
    // their name, escaped because it stands between quotes.
    if (fieldKind == kNote || fieldKind == kRevisionNote) {
        if (!WriteAsciiKeyword(writer, fieldKind == kNote ? 20578 : 20583) ||
            !ReportInt(writer, " %d) ", row)) {
            return false;
        }
    } else {
        const std::string escaped = EscapeCString(GetDisplayName().c_str());
        if (!writer->WriteText("\"") || !writer->WriteText(escaped.c_str()) ||
            !writer->WriteText("\" ")) {
            return false;
        }
    }
    if (!anchor.Report(writer, origin) || !WriteRotationClause(writer, GetRotation()) ||
        (IsMirrored() && !WriteTrueClause(writer, 10158)) ||
        !WriteJustificationClause(writer, GetJustification())) {
        return false;
    }
    // Style 0 is left out of the output; any other style is written by name, not by index.
    if (GetStyleIndex() != 0) {
        Design* design = CurrentDesign;
        char name[30] = {};
        if (design != nullptr) {
            design->GetTextStyles().GetName(static_cast<uint16_t>(GetStyleIndex()), name,
                                            sizeof name);
        }
        const std::string escaped = EscapeCString(name);
        if (!WriteAsciiKeyword(writer, 10302) || !writer->WriteText("\"") ||
            !writer->WriteText(escaped.c_str()) || !writer->WriteText("\") ")) {
            return false;
        }
    }
    return writer->WriteText(")\n");
}
