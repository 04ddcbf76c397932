// Cross references: the display manager's gate over drawing and moving, record 103, the text
// design format entry and editing by prototype.
#include "cmn/text/CrossReference.h"

#include <memory>
#include <new>

#include "cmn/drawobjects/Line.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/text/TextHooks.h"
#include "cmn/util/MorvelCollection.h"
#include "gen/Assert.h"

namespace {

// The board viewer's display managers never open it.
bool IsShown() {
    DisplayMgrHooks* display = GetDisplayMgrHooks();
    return display != nullptr && display->ShowsCrossReferences();
}

}  // namespace

CrossReference::CrossReference() {
    SetKind(ObjKind::kCrossReference);
}

CrossReference::CrossReference(int32_t index) : MorvelText(index) {
    ZASSERT(index >= 0);
    SetKind(ObjKind::kCrossReference);
}

CrossReference::~CrossReference() = default;

bool CrossReference::CopyTo(CrossReference& target) const {
    ZASSERT(HasText() && GetTextString().size() <= static_cast<size_t>(kMaxText));
    if (!MorvelText::CopyTo(target)) {
        return false;
    }
    target.rightReading = kRightReadingOff;
    return true;
}

DrawObj* CrossReference::Clone() const {
    auto* copy = new (std::nothrow) CrossReference();
    if (copy == nullptr) {
        return nullptr;
    }
    copy->placement_.SetStyleIndex(GetStyleIndex());
    if (!CopyTo(*copy)) {
        delete copy;
        return nullptr;
    }
    return copy;
}

int8_t CrossReference::IsVisible() const {
    if (!IsShown()) {
        return 0;
    }
    if (visibility == kVisibilityMixed) {
        return -1;
    }
    return visibility != kHidden ? 1 : 0;
}

void CrossReference::Draw(int32_t plain, int32_t color) {
    if (!IsShown()) {
        return;
    }
    const plat::Colour colour = plain != 0 ? static_cast<plat::Colour>(color) : StateColour();
    MorvelText::Draw(1, static_cast<int32_t>(colour));
}

void CrossReference::Erase() {
    if (IsShown()) {
        MorvelText::Erase();
    }
}

bool CrossReference::BeginMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (IsShown()) {
        ZASSERT(dragging == 0);
        dragging = 1;
    }
    return true;
}

bool CrossReference::MoveBy(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    if (IsShown()) {
        ZASSERT(dragging != 0);
    }
    return Translate(offset, 0);
}

bool CrossReference::EndMove(const AppPoint& point, const AppPoint& offset, const AppRect* rect) {
    MoveBy(point, offset, rect);
    dragging = 0;
    return true;
}

bool CrossReference::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kCrossReference) {
        return false;
    }
    ApplyTextFields(*static_cast<const MorvelText*>(prototype), false);
    return true;
}

MorvelText* CrossReference::EditTextProperties(bool several, MorvelCollection* selection,
                                               bool defaults) {
    if (GetKind() != ObjKind::kCrossReference) {
        ZASSERT_FAILED();
        return nullptr;
    }
    TextHooks& hooks = GetTextHooks();
    if (defaults) {
        MorvelText* prototype = PrototypeOfKind(ObjKind::kCrossReference, []() -> MorvelText* {
            return new (std::nothrow) CrossReference(0);
        });
        if (prototype == nullptr) {
            return nullptr;
        }
        hooks.RunTextDialog(prototype, false);
        return prototype;
    }
    void* item = nullptr;
    if (selection == nullptr || !selection->First(&item) || item == nullptr ||
        static_cast<DrawObj*>(item)->GetKind() != ObjKind::kCrossReference) {
        return nullptr;
    }
    std::unique_ptr<CrossReference> p(
        static_cast<CrossReference*>(static_cast<CrossReference*>(item)->Clone()));
    if (!p) {
        return nullptr;
    }
    for (bool more = true; more; more = selection->Next(&item)) {
        const auto* obj = static_cast<const DrawObj*>(item);
        if (obj == nullptr || obj->GetKind() != ObjKind::kCrossReference) {
            return nullptr;
        }
        const auto* x = static_cast<const CrossReference*>(obj);
        ZASSERT(x->HasText());
        p->MarkDifferences(*x, true);
    }
    if (hooks.RunTextDialog(p.get(), true) == 0) {
        return nullptr;
    }
    return p.release();
}

bool CrossReference::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    char buffer[kReadBufferSize];
    if (!ReadTextFields(stream, buffer) || !ReadPlacementRecords(stream)) {
        return false;
    }
    return TakeReadText(buffer);
}

bool CrossReference::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && WriteTextFields(stream) && stream->EndRecord() &&
           anchor.Write(stream) && DrawObj::Write(stream);
}

bool CrossReference::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteAsciiKeyword(writer, 20621) && writer->WriteText(" ") &&
           MorvelText::WriteAscii(writer, origin) && WriteAsciiKeyword(writer, 10566);
}
