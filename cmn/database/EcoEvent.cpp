// Engineering-change events: filling, copying and their lines of the change-order file.
#include "cmn/database/EcoEvent.h"

#include <cstring>

#include "cmn/attributes/AttrReg.h"
#include "cmn/database/Design.h"
#include "cmn/database/EcoMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"

namespace {

// Keyword and format resource strings.
constexpr uint32_t kFormatOne = 8093;
// The formats are told apart by how many texts follow the keyword: one, two or three, while the
// node format is given net, component, dash and pin.
constexpr uint32_t kFormatTwo = 8094;
constexpr uint32_t kFormatThree = 8095;
constexpr uint32_t kFormatNode = 8096;
// Net and node names of a split are written cut to this length.
constexpr size_t kSplitNameLength = 30;

// Lives until the program ends, so Text can return a reference to it for an index that the event
// does not hold.
const AString& EmptyText() {
    static const AString empty;
    return empty;
}

AString Keyword(uint32_t id) {
    return AString(LoadResString(id));
}

// A good result means that the stream took the text. The stream may buffer it, so a full disk can
// show up only at a later flush or close.
bool PutLine(FILE* file, const AString& line) {
    return std::fputs(line.c_str(), file) >= 0;
}

// The file and the current design must be there; the design's change-order file format.
bool CheckWrite(FILE* file, int32_t* format) {
    // On failure the format is left unset, so callers must test the result before they read it.
    if (file == nullptr || CurrentDesign == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    *format = CurrentDesign->GetEcoFormat();
    return true;
}

// Keyword lines: only the keyword format writes them; the was/is format writes nothing.
bool WriteKeywordLine(FILE* file, const AString& line) {
    int32_t format = 0;
    if (!CheckWrite(file, &format)) {
        return false;
    }
    // Writing nothing counts as success here, so a caller that stops on false still goes on
    // through a was/is file. WasIsEvent is the one event that writes a line in that format.
    if (format == kEcoFormatWasIs) {
        return true;
    }
    return PutLine(file, line);
}

// The loaded format string lives until the end of the full expression, long enough for the call
// that reads it. Arguments beyond the number of placeholders are dropped without notice, so the
// count has to match the resource.
AString FromResource(uint32_t formatId, std::initializer_list<const char*> args) {
    return FormatEcoLine(LoadResString(formatId).c_str(), args);
}

// A text shorter than the length comes back whole. With length 30, a name of 34 characters keeps
// its first 30.
AString Cut(const AString& text, size_t length) {
    return AString(text.substr(0, length));
}

// Lines of the attribute events: long form when the value is typed or an extra text is set.
AString AttrLine(const AString& keyword, const AString* owner, const Attr* attr) {
    AttrCopyHooks& hooks = GetAttrCopyHooks();
    const AttrText a = attr != nullptr ? hooks.GetAttrText(*attr) : AttrText{};
    // All three conditions must hold. A plain value with just one extra text already takes the
    // long form, which then writes the type name and both extras, empty ones as a pair of quotes,
    // so that the fields keep their places.
    const bool shortForm = a.valueType == 53 && a.firstExtra.empty() && a.secondExtra.empty();
    if (shortForm) {
        // A null owner stands for the design and leaves the owner field out altogether, where an
        // empty owner name would still write a pair of quotes.
        if (owner != nullptr) {
            return FormatEcoLine("%s \"%s\" \"%s\" \"%s\"\n", {keyword.c_str(), owner->c_str(),
                                                               a.name.c_str(), a.value.c_str()});
        }
        return FormatEcoLine("%s \"%s\" \"%s\"\n",
                             {keyword.c_str(), a.name.c_str(), a.value.c_str()});
    }
    const AString typeName = GetAttributeTypeName(a.valueType);
    if (owner != nullptr) {
        return FormatEcoLine("%s \"%s\" \"%s\" \"%s\" \"%s\" \"%s\" \"%s\"\n",
                             {keyword.c_str(), owner->c_str(), a.name.c_str(), a.value.c_str(),
                              a.firstExtra.c_str(), typeName.c_str(), a.secondExtra.c_str()});
    }
    return FormatEcoLine("%s \"%s\" \"%s\" \"%s\" \"%s\" \"%s\"\n",
                         {keyword.c_str(), a.name.c_str(), a.value.c_str(), a.firstExtra.c_str(),
                          typeName.c_str(), a.secondExtra.c_str()});
}

}  // namespace

// For example, "%s=%d%%" with the single argument "a" gives "a=%d%": the first placeholder takes
// the argument, "%d" is copied character by character, and the doubled sign becomes one.
AString FormatEcoLine(const char* format, std::initializer_list<const char*> args) {
    AString out;
    if (format == nullptr) {
        return out;
    }
    auto next = args.begin();
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next != args.end()) {
                // A null argument writes nothing but still uses up its place, so the arguments
                // after it stay lined up with their placeholders.
                if (*next != nullptr) {
                    out += *next;
                }
                ++next;
            }
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// --- EcoEvent ---

bool EcoEvent::FillTexts(std::initializer_list<const char*> texts) {
    // An event is filled once. A second attempt is refused and leaves the first content alone, so
    // an event already handed on cannot change its names.
    if (filled_) {
        ZASSERT_FAILED();
        return false;
    }
    for (const char* text : texts) {
        if (text == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    try {
        // The copies are made in a local vector and moved over only when all of them exist. If
        // memory runs out half way, texts_ is unchanged and the event still counts as empty.
        std::vector<AString> copies;
        copies.reserve(texts.size());
        for (const char* text : texts) {
            copies.emplace_back(text);
        }
        texts_ = std::move(copies);
    } catch (const std::bad_alloc&) {
        return false;
    }
    filled_ = true;
    return true;
}

// The index is the position in the list given to FillTexts, so the order in each Init and the
// numbers in its getters must be changed together.
const AString& EcoEvent::Text(size_t i) const {
    return i < texts_.size() ? texts_[i] : EmptyText();
}

// --- names ---

bool WasIsEvent::WriteLine(FILE* file) const {
    int32_t format = 0;
    if (!CheckWrite(file, &format)) {
        return false;
    }
    if (!filled_) {
        return false;
    }
    if (format == kEcoFormatKeywords) {
        return PutLine(file, FromResource(kFormatTwo, {Keyword(8067).c_str(), GetWas().c_str(),
                                                       GetIs().c_str()}));
    }
    if (format == kEcoFormatWasIs) {
        return PutLine(file, FormatEcoLine("%s %s\n", {GetWas().c_str(), GetIs().c_str()}));
    }
    // Unlike the keyword lines, which go out in any format but was/is, this line has a form for
    // each of the two known formats, and any other number is an error.
    ZASSERT_FAILED();
    return false;
}

bool NetRenameEvent::WriteLine(FILE* file) const {
    // An event that was never filled reports false without touching the file, so false does not
    // always mean that a write failed.
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(
        file, FromResource(kFormatTwo,
                           {Keyword(8070).c_str(), GetOldName().c_str(), GetNewName().c_str()}));
}

bool NetAddEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(
        file, FromResource(kFormatOne, {Keyword(8071).c_str(), GetNetName().c_str()}));
}

bool NetDeleteEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(
        file, FromResource(kFormatOne, {Keyword(8072).c_str(), GetNetName().c_str()}));
}

bool NetNodeAddEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    // The dash is an argument of its own, because the format takes five texts: keyword, net,
    // component, separator and pin.
    return WriteKeywordLine(
        file, FromResource(kFormatNode, {Keyword(8073).c_str(), GetNetName().c_str(),
                                         GetComponent().c_str(), "-", GetPin().c_str()}));
}

bool NetNodeDeleteEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(
        file, FromResource(kFormatNode, {Keyword(8074).c_str(), GetNetName().c_str(),
                                         GetComponent().c_str(), "-", GetPin().c_str()}));
}

// --- net split ---

bool NetSplitEvent::Init(const char* net, const std::vector<AString>& newNets) {
    if (!FillTexts({net})) {
        return false;
    }
    Design* design = CurrentDesign;
    EcoMgr* eco = design != nullptr ? design->ecoMgr : nullptr;
    // The former state is remembered instead of assuming that recording was on, so a split handled
    // while recording is already off leaves it off.
    const bool savedRecording = eco != nullptr && eco->IsRecording();
    if (eco != nullptr) {
        eco->SetRecording(false);
    }
    bool ok = true;
    try {
        newNets_.reserve(newNets.size());
        for (const AString& name : newNets) {
            EcoNetCopy copy;
            // One net that cannot be copied ends the loop. The copies made so far are dropped
            // below, so the event holds either all the new nets or none.
            if (!GetEcoHooks().CopyNet(design, name.c_str(), &copy)) {
                ok = false;
                break;
            }
            newNets_.push_back(std::move(copy));
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // Reached on the failing paths too, since running out of memory is caught above. Returning
    // from inside the loop would leave recording switched off.
    if (eco != nullptr) {
        eco->SetRecording(savedRecording);
    }
    if (!ok) {
        newNets_.clear();
    }
    return ok;
}

bool NetSplitEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    int32_t format = 0;
    if (!CheckWrite(file, &format)) {
        return false;
    }
    // With no new nets there is nothing to say, and that is a success.
    if (format == kEcoFormatWasIs || newNets_.empty()) {
        return true;
    }
    const AString keyword = Keyword(8076);
    // Each new net gets a line of its own, and all lines go out in one write. If N1 gave up N2
    // with pins 3 of U1 and 1 of R2, the line is the keyword followed by "N1" "N2" "U1-3" "R2-1".
    AString lines;
    for (const EcoNetCopy& copy : newNets_) {
        lines += FormatEcoLine("%s \"%s\" \"%s\" ", {keyword.c_str(), GetNetName().c_str(),
                                                     Cut(copy.name, kSplitNameLength).c_str()});
        for (const EcoNetNode& node : copy.nodes) {
            // A node that is not a component pin has no name pair to write. It is left out, and
            // the rest of the line is still written.
            if (!node.isPinNode) {
                ZASSERT_FAILED();
                continue;
            }
            lines += FormatEcoLine("\"%s%s%s\" ", {Cut(node.component, kSplitNameLength).c_str(),
                                                   "-", Cut(node.pin, kSplitNameLength).c_str()});
        }
        lines += "\n";
    }
    return PutLine(file, lines);
}

// --- components ---

bool CompAddEvent::Init(const char* type, const char* refDes, const char* value) {
    // An absent value is stored as an empty text so that the list has three entries either way;
    // hasValue_ keeps absent and empty apart. The line then shows a single blank for an absent
    // value and nothing for an empty one.
    if (!FillTexts({type, refDes, value != nullptr ? value : ""})) {
        return false;
    }
    hasValue_ = value != nullptr;
    return true;
}

bool CompAddEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(
        file,
        FromResource(kFormatThree, {Keyword(8080).c_str(), GetType().c_str(), GetRefDes().c_str(),
                                    hasValue_ ? GetValue().c_str() : " "}));
}

bool CompDeleteEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(file,
                            FromResource(kFormatOne, {Keyword(8081).c_str(), GetRefDes().c_str()}));
}

bool CompReplaceEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    int32_t format = 0;
    if (!CheckWrite(file, &format)) {
        return false;
    }
    // Comes before the comparison, so in the was/is format even a replacement by the same type
    // returns true.
    if (format == kEcoFormatWasIs) {
        return true;
    }
    // Compared with regard to case: a change of letter case alone is a replacement.
    if (GetNewType().compare(GetOldType()) == 0) {
        return false;
    }
    return PutLine(file, FromResource(kFormatThree, {Keyword(8082).c_str(), GetRefDes().c_str(),
                                                     GetOldType().c_str(), GetNewType().c_str()}));
}

// --- attributes ---

bool OwnedAttrEcoEvent::FillOwner(int32_t ownerKind, const char* ownerName) {
    if (ownerKind < kEcoOwnerDesign || ownerKind > kEcoOwnerNet) {
        ZASSERT_FAILED();
        return false;
    }
    // True when exactly one of the two holds. Kind 1 with the name "U1" is refused, and so is kind
    // 2 without a name; kind 1 with null and kind 2 with "U1" pass.
    if ((ownerKind == kEcoOwnerDesign) != (ownerName == nullptr)) {
        ZASSERT_FAILED();
        return false;
    }
    ownerKind_ = ownerKind;
    return true;
}

bool OwnedAttrEcoEvent::WriteAttrLine(FILE* file, uint32_t designKeyword, uint32_t componentKeyword,
                                      uint32_t netKeyword) const {
    if (!filled_ || attr_.IsEmpty()) {
        return false;
    }
    // A filled event has been through FillOwner, so its kind is 1, 2 or 3 and the last branch can
    // only mean a net.
    const uint32_t id = ownerKind_ == kEcoOwnerDesign      ? designKeyword
                        : ownerKind_ == kEcoOwnerComponent ? componentKeyword
                                                           : netKeyword;
    const AString keyword = Keyword(id);
    const AString& owner = GetOwnerName();
    return WriteKeywordLine(
        file, AttrLine(keyword, ownerKind_ == kEcoOwnerDesign ? nullptr : &owner, attr_.Get()));
}

bool OwnedAttrEcoEvent::FillWithAttr(int32_t ownerKind, const char* ownerName, const Attr* attr) {
    if (filled_ || attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The texts are filled last because that is what marks the event as filled. If the owner is
    // refused or the attribute cannot be copied, the event stays unfilled and writes nothing.
    if (!FillOwner(ownerKind, ownerName) || !attr_.Assign(*attr)) {
        return false;
    }
    return FillTexts({ownerName != nullptr ? ownerName : ""});
}

bool AttrDeleteEvent::Init(int32_t ownerKind, const char* ownerName, const char* attrName) {
    if (filled_ || attrName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!FillOwner(ownerKind, ownerName)) {
        return false;
    }
    // The design's missing owner is stored as an empty text, which keeps the attribute name at
    // position 1 for every owner kind.
    return FillTexts({ownerName != nullptr ? ownerName : "", attrName});
}

bool AttrAddEvent::WriteLine(FILE* file) const {
    // The keyword numbers stand in the order design, component, net; swapping two of them would
    // write a valid line with the wrong keyword.
    return WriteAttrLine(file, 8077, 8083, 8086);
}

bool AttrModifyEvent::WriteLine(FILE* file) const {
    return WriteAttrLine(file, 8078, 8084, 8087);
}

bool AttrDeleteEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    // The design has no owner field, so its line carries one text after the keyword where a
    // component or net line carries two.
    if (ownerKind_ == kEcoOwnerDesign) {
        return WriteKeywordLine(
            file, FromResource(kFormatOne, {Keyword(8079).c_str(), GetAttrName().c_str()}));
    }
    const uint32_t id = ownerKind_ == kEcoOwnerComponent ? 8085 : 8088;
    return WriteKeywordLine(
        file, FromResource(kFormatTwo,
                           {Keyword(id).c_str(), GetOwnerName().c_str(), GetAttrName().c_str()}));
}

// --- net classes and class-to-class rules ---

namespace {

// With the texts "A" and "B" the line is the keyword, then "A" "B" in quotes, then the line end.
// Each text must be non-null; the callers pass the contents of strings that the event holds.
bool WriteQuoted(FILE* file, bool filled, uint32_t keywordId,
                 std::initializer_list<const char*> texts) {
    if (!filled) {
        return false;
    }
    // The literal format "%s \"%s\" ...\n", composed as a whole.
    AString line = Keyword(keywordId);
    for (const char* text : texts) {
        line += " \"";
        line += text;
        line += '"';
    }
    line += '\n';
    return WriteKeywordLine(file, line);
}

}  // namespace

bool ClassAttrEcoEvent::FillWithAttr(std::initializer_list<const char*> owners, const Attr* attr) {
    if (filled_ || attr == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The owners are checked before the attribute is copied, so a refused call leaves the event
    // without an attribute. One owner is a net class, two are the classes of a rule in the order
    // the getters expect.
    for (const char* owner : owners) {
        if (owner == nullptr) {
            ZASSERT_FAILED();
            return false;
        }
    }
    if (!attr_.Assign(*attr)) {
        return false;
    }
    return FillTexts(owners);
}

bool NetClassAddEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8180, {GetClassName().c_str()});
}

bool NetClassDeleteEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8181, {GetClassName().c_str()});
}

bool NetClassRenameEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8182, {GetOldName().c_str(), GetNewName().c_str()});
}

bool NetClassAttrAddEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    // The owner is always given here, so the class name is written even if it is empty. The
    // pointer refers to the event's own text and stays good for the whole call.
    return WriteKeywordLine(file, AttrLine(Keyword(8183), &GetClassName(), GetAttr()));
}

bool NetClassAttrModifyEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    return WriteKeywordLine(file, AttrLine(Keyword(8184), &GetClassName(), GetAttr()));
}

bool NetClassAttrDeleteEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8185, {GetClassName().c_str(), GetAttrName().c_str()});
}

bool NetClassNetAddEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8186, {GetClassName().c_str(), GetNetName().c_str()});
}

bool NetClassNetDeleteEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8187, {GetClassName().c_str(), GetNetName().c_str()});
}

bool ClassToClassAddEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8188, {GetFirstClass().c_str(), GetSecondClass().c_str()});
}

bool ClassToClassDeleteEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8189, {GetFirstClass().c_str(), GetSecondClass().c_str()});
}

namespace {

// The quotes in the middle are meant for AttrLine, which puts one pair around the whole owner.
// From A and B this makes A" "B, and the finished line reads "A" "B", two fields from one owner
// text.
AString ClassPairOwner(const AString& first, const AString& second) {
    return FormatEcoLine("%s\" \"%s", {first.c_str(), second.c_str()});
}

}  // namespace

bool ClassToClassAttrAddEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    // Kept in a local because AttrLine takes the owner by pointer.
    const AString owner = ClassPairOwner(GetFirstClass(), GetSecondClass());
    return WriteKeywordLine(file, AttrLine(Keyword(8190), &owner, GetAttr()));
}

bool ClassToClassAttrModifyEvent::WriteLine(FILE* file) const {
    if (!filled_) {
        return false;
    }
    const AString owner = ClassPairOwner(GetFirstClass(), GetSecondClass());
    return WriteKeywordLine(file, AttrLine(Keyword(8191), &owner, GetAttr()));
}

bool ClassToClassAttrDeleteEvent::WriteLine(FILE* file) const {
    // Here the two class names need no joining, as WriteQuoted puts quotes around each text by
    // itself.
    return WriteQuoted(file, filled_, 8192,
                       {GetFirstClass().c_str(), GetSecondClass().c_str(), GetAttrName().c_str()});
}

// --- variants ---

bool VariantComponentIncludeEvent::WriteLine(FILE* file) const {
    // Variant first, then component, as in Init. Like the other quoted lines, it is left out of a
    // was/is file and still reports success.
    return WriteQuoted(file, filled_, 8564, {GetVariantName().c_str(), GetComponent().c_str()});
}

bool VariantComponentExcludeEvent::WriteLine(FILE* file) const {
    return WriteQuoted(file, filled_, 8565, {GetVariantName().c_str(), GetComponent().c_str()});
}
