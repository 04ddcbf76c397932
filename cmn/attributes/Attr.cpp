// Attributes: naming through the attribute registry, the value and extra texts, the record
// (type 15 before the text records), equality, selection and editing by prototype, drawing and
// the text design format entry.
#include "cmn/attributes/Attr.h"

#include <cstring>
#include <new>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/files/TextFormWriter.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/text/TextHooks.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/util/MorvelCollection.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

std::string Cut(const char* text, size_t length) {
    std::string s = text != nullptr ? text : "";
    if (s.size() > length) {
        s.resize(length);
    }
    return s;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return StrCompareNoCase(a.c_str(), b.c_str()) == 0;
}

bool WriteQuoted(ReportWriter* writer, const std::string& text) {
    const std::string escaped = EscapeCString(text.c_str());
    return writer->WriteText("\"") && writer->WriteText(escaped.c_str()) && writer->WriteText("\"");
}

}  // namespace

Attr::Attr() {
    SetKind(ObjKind::kAttr);
}

Attr::Attr(int32_t styleIndex) : MorvelText(styleIndex) {
    SetKind(ObjKind::kAttr);
}

Attr::~Attr() = default;

// --- names and values ---

bool Attr::SetName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return AssignName(name);
}

bool Attr::AssignName(const char* name) {
    if (name == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    TakeName(name);
    return SetValue(("{" + GetName() + "}").c_str());
}

void Attr::TakeName(const char* name) {
    if (TakeNameAndId(name) != kUserAttributeId) {
        valueType = GetAttributeValueType(AString(name));
    }
}

int32_t Attr::TakeNameAndId(const char* name) {
    AttrMgr::NoteChange();
    rare.reset();
    id = GetAttributeId(AString(name));
    if (id == kUserAttributeId) {
        Rare().userName = name;
    }
    return id;
}

const std::string* Attr::UserName() const {
    return rare != nullptr && rare->userName ? &*rare->userName : nullptr;
}

Attr::RareTexts& Attr::Rare() {
    if (rare == nullptr) {
        rare = std::make_unique<RareTexts>();
    }
    return *rare;
}

void Attr::DropRareIfUnused() {
    if (rare != nullptr && !rare->userName && rare->first.empty() && rare->second.empty()) {
        rare.reset();
    }
}

void Attr::ClearUserName() {
    if (rare != nullptr) {
        rare->userName.reset();
        DropRareIfUnused();
    }
}

std::string Attr::GetName() const {
    if (id == kUserAttributeId) {
        const std::string* user = UserName();
        return user != nullptr ? *user : std::string();
    }
    if (id == 0) {
        ZASSERT_FAILED();
        return {};
    }
    return LoadResString(static_cast<uint32_t>(id));
}

int32_t Attr::GetNameBuf(char* buffer, int32_t size) const {
    if (buffer == nullptr || size < 21 || id == 0) {
        ZASSERT_FAILED();
        return 0;
    }
    const std::string name = GetName();
    const size_t n = std::min(name.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, name.data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

bool Attr::SetValue(const char* value) {
    return SetText(Cut(value, kMaxText).c_str());
}

void Attr::SetExtraTexts(const char* first, const char* second) {
    std::string firstText = Cut(first, kMaxExtraText);
    std::string secondText = Cut(second, kMaxExtraText);
    if (firstText.empty() && secondText.empty() && rare == nullptr) {
        return;
    }
    RareTexts& texts = Rare();
    texts.first = std::move(firstText);
    texts.second = std::move(secondText);
    DropRareIfUnused();
}

const std::string& Attr::GetFirstExtra() const {
    static const std::string kNone;
    return rare != nullptr ? rare->first : kNone;
}

const std::string& Attr::GetSecondExtra() const {
    static const std::string kNone;
    return rare != nullptr ? rare->second : kNone;
}

bool Attr::IsSameName(const Attr& other) const {
    if (id != other.id) {
        return false;
    }
    if (id != kUserAttributeId) {
        return true;
    }
    const std::string* user = UserName();
    const std::string* otherUser = other.UserName();
    return StrCompareNoCase(user != nullptr ? user->c_str() : "",
                            otherUser != nullptr ? otherUser->c_str() : "") == 0;
}

// --- copies and comparison ---

bool Attr::CopyTo(Attr& target) const {
    if (!MorvelText::CopyTo(target)) {
        return false;
    }
    try {
        target.id = id;
        target.rare = rare != nullptr ? std::make_unique<RareTexts>(*rare) : nullptr;
    } catch (const std::bad_alloc&) {
        return false;
    }
    target.valueType = valueType;
    return true;
}

DrawObj* Attr::Clone() const {
    return CloneByCopy(*this, GetStyleIndex());
}

bool Attr::IsEqual(const DrawObj* other) const {
    // The text's comparison checks the object and its kind first.
    if (!MorvelText::IsEqual(other)) {
        return false;
    }
    const auto* a = static_cast<const Attr*>(other);
    return IsSameName(*a) && AString(GetFirstExtra()) == AString(a->GetFirstExtra()) &&
           AString(GetSecondExtra()) == AString(a->GetSecondExtra()) && valueType == a->valueType;
}

void Attr::SelectIfMatching(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kAttr) {
        return;
    }
    const auto* p = static_cast<const Attr*>(prototype);
    const std::string name = p->id != 0 ? p->GetName() : std::string();
    if (p->id != 0 && !EqualNoCase(name, GetName())) {
        return;
    }
    std::string value = p->GetValue();
    // A prototype that only names the attribute shows the name in braces.
    if (value == "{" + name + "}") {
        value.clear();
    }
    if (!value.empty() && !EqualNoCase(value, GetValue())) {
        return;
    }
    const bool agree = (p->GetStyleIndex() == kNoStyle || p->GetStyleIndex() == GetStyleIndex()) &&
                       (p->GetJustification() == kNoJustification ||
                        p->GetJustification() == GetJustification()) &&
                       (p->GetRotation() == -1 || p->GetRotation() == GetRotation()) &&
                       (p->flipped == kVisibilityMixed || p->flipped == flipped);
    const bool rightReadingAgrees =
        p->rightReading == kRightReadingUnset || p->rightReading == rightReading;
    if (agree && rightReadingAgrees) {
        selected = 1;
    }
}

// --- editing ---

bool Attr::ApplyPrototype(const DrawObj* prototype) {
    if (prototype == nullptr || prototype->GetKind() != ObjKind::kAttr) {
        return false;
    }
    const auto* p = static_cast<const Attr*>(prototype);
    AttrMgr::NoteChange();
    if (p->id != 0) {
        id = p->id;
    }
    if (const std::string* user = p->UserName()) {
        Rare().userName = *user;
    }
    if (p->text_) {
        SetText(p->text_->c_str());
    }
    if (p->GetRotation() != -1) {
        placement_.SetRotation(p->GetRotation());
    }
    if (p->GetStyleIndex() != kNoStyle) {
        placement_.SetStyleIndex(p->GetStyleIndex());
    }
    if (p->rightReading != kRightReadingUnset) {
        rightReading = p->rightReading;
    }
    if (p->GetJustification() != kNoJustification) {
        const AppPoint kept = anchor;
        SetJustification(p->GetJustification(), false);
        anchor = kept;
    }
    if (p->flipped != kVisibilityMixed && (p->flipped != 0) != IsMirrored()) {
        Flip(nullptr, 0);
    }
    if (p->visibility != kVisibilityMixed) {
        visibility = p->visibility != 0 ? kShown : kHidden;
    }
    anchor = AppPoint(p->anchor.x != -1 ? p->anchor.x : anchor.x,
                      p->anchor.y != -1 ? p->anchor.y : anchor.y);
    UpdateBounds();
    return true;
}

MorvelText* Attr::EditTextProperties(bool several, MorvelCollection* selection, bool defaults) {
    TextHooks& hooks = GetTextHooks();
    if (!several) {
        ZASSERT(defaults);
        auto* prototype = static_cast<Attr*>(hooks.GetCurrentObject(ObjKind::kAttr));
        if (prototype == nullptr) {
            prototype = new (std::nothrow) Attr(kNoStyle);
            if (prototype == nullptr) {
                return nullptr;
            }
            prototype->placement_.SetRotation(-1);
            prototype->placement_.SetJustification(kNoJustification);
            prototype->anchor = AppPoint(-1, -1);
            prototype->rightReading = kRightReadingUnset;
            prototype->flipped = kVisibilityMixed;
            if (!hooks.SetCurrentObject(prototype)) {
                delete prototype;
                return nullptr;
            }
        }
        hooks.RunAttrDialog(prototype, true);
        return prototype;
    }
    ZASSERT(!defaults);
    void* item = nullptr;
    if (selection == nullptr || !selection->First(&item) || item == nullptr ||
        static_cast<DrawObj*>(item)->GetKind() != ObjKind::kAttr) {
        return nullptr;
    }
    std::unique_ptr<Attr> p(static_cast<Attr*>(static_cast<Attr*>(item)->Clone()));
    if (!p) {
        return nullptr;
    }
    for (bool more = true; more; more = selection->Next(&item)) {
        const auto* obj = static_cast<const DrawObj*>(item);
        if (obj == nullptr || obj->GetKind() != ObjKind::kAttr) {
            ZASSERT_FAILED();
            continue;
        }
        const auto* a = static_cast<const Attr*>(obj);
        if (!p->IsSameName(*a)) {
            p->id = 0;
            p->ClearUserName();
        }
        p->MarkDifferences(*a, true);
        if (a->rightReading != p->rightReading) {
            p->rightReading = kRightReadingUnset;
        }
        if (a->valueType != p->valueType) {
            p->valueType = -1;
        }
        if (a->visibility != p->visibility) {
            p->visibility = kVisibilityMixed;
        }
        if (a->flipped != p->flipped) {
            p->flipped = kVisibilityMixed;
        }
        const std::string first = a->GetFirstExtra() == p->GetFirstExtra() ? p->GetFirstExtra() : "";
        const std::string second =
            a->GetSecondExtra() == p->GetSecondExtra() ? p->GetSecondExtra() : "";
        p->SetExtraTexts(first.c_str(), second.c_str());
    }
    if (hooks.RunAttrDialog(p.get(), false) == 0) {
        return nullptr;
    }
    return p.release();
}

// --- drawing ---

void Attr::Draw(int32_t plain, int32_t color) {
    if (visibility != kHidden) {
        MorvelText::Draw(plain, color);
    }
}

void Attr::Erase() {
    if (visibility != kHidden) {
        MorvelText::Erase();
    }
}

// --- records ---

bool Attr::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kRecordType)) {
        return false;
    }
    char name[kNameBufferSize];
    if (stream->NextStringLength() < 0 || stream->GetString(name, sizeof name) < 0) {
        return false;
    }
    // Named as AssignName names it; the text record that follows brings the value and the
    // bounds, so the name in braces is not set only to be measured and replaced. The record
    // brings the value type too, so the registered one is not looked up.
    TakeNameAndId(name);
    valueType = kUntyped;
    if (stream->HasBytesLeft()) {
        std::string first;
        std::string second;
        if (!stream->GetStringValue(&first) || !stream->GetStringValue(&second)) {
            return false;
        }
        int32_t type = 0;
        if (!stream->GetInt16AsInt(&type) || type == -1) {
            return false;
        }
        SetExtraTexts(first.c_str(), second.c_str());
        valueType = type == 52 ? kUntyped : type;
    }
    return stream->ReadRecord(MorvelText::kRecordType) && MorvelText::Read(stream);
}

bool Attr::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return stream->BeginRecord(kRecordType) && stream->PutString(GetName().c_str()) &&
           stream->PutString(GetFirstExtra().c_str()) &&
           stream->PutString(GetSecondExtra().c_str()) &&
           stream->PutInt16(static_cast<int16_t>(valueType)) && stream->EndRecord() &&
           MorvelText::Write(stream);
}

bool Attr::WriteAscii(ReportWriter* writer, const AppPoint* origin) {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!WriteAsciiKeyword(writer, 10013) || !WriteQuoted(writer, GetName()) ||
        !writer->WriteText(" \"")) {
        return false;
    }
    int32_t previousIndent = 0;
    if (!writer->SetContinuationIndent(1, &previousIndent)) {
        return false;
    }
    const std::string escapedValue = EscapeCString(GetValue().c_str());
    const bool written = writer->WriteText(escapedValue.c_str());
    writer->SetContinuationIndent(previousIndent, nullptr);
    if (!written || !writer->WriteText("\" ")) {
        return false;
    }
    // The point is written where it is not the origin's own: an attribute read without one
    // stands at its owner's origin, and is written back without one.
    AppPoint offset = anchor;
    if (origin != nullptr) {
        anchor.Difference(*origin, offset);
    }
    if (offset != AppPoint(0, 0) && !anchor.Report(writer, origin)) {
        return false;
    }
    if (!WriteRotationClause(writer, GetRotation()) ||
        (IsMirrored() && !WriteTrueClause(writer, 10158)) ||
        (visibility == kShown && !WriteTrueClause(writer, 10164)) ||
        !WriteJustificationClause(writer, GetJustification())) {
        return false;
    }
    Design* design = CurrentDesign;
    // The style the text is drawn with; a missing one would be a warning of the reader's.
    const TextStyle* style = design != nullptr ? GetTextStyle() : nullptr;
    const std::string styleName = style != nullptr ? style->GetNameString() : std::string();
    if (!WriteAsciiKeyword(writer, 10302) || !WriteQuoted(writer, styleName) ||
        !writer->WriteText(") ")) {
        return false;
    }
    if (!IsSpecialTextAttr()) {
        if (!GetFirstExtra().empty() &&
            (!WriteAsciiKeyword(writer, 20625) || !writer->WriteText(" ") ||
             !WriteQuoted(writer, GetFirstExtra()) || !writer->WriteText(") "))) {
            return false;
        }
        if (!GetSecondExtra().empty() &&
            (!WriteAsciiKeyword(writer, 20624) || !writer->WriteText(" ") ||
             !WriteQuoted(writer, GetSecondExtra()) || !writer->WriteText(") "))) {
            return false;
        }
        // Units without a word of the format (5, 52) are left out as the untyped ones are.
        if (valueType != kUntyped && ConstraintUnitWord(valueType) != nullptr &&
            (!WriteAsciiKeyword(writer, 20626) || !writer->WriteText(" ") ||
             !WriteTextKeyword(writer, ConstraintUnitWord(valueType)) ||
             !writer->WriteText(") "))) {
            return false;
        }
    }
    // The clause goes with designs that keep a string selection list.
    if (rightReading == kRightReadingOn && design != nullptr && !design->selectionStrings.empty() &&
        !WriteTrueClause(writer, 20368)) {
        return false;
    }
    return writer->WriteText(")\n");
}
