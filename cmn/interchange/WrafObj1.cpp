// The record base, the reader state, the option records, option dispatch, block skipping,
// text conversion and the record factory.
#define ZASSERT_SOURCE "cmn/WrafObj1"
#include "cmn/interchange/WrafObj1.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafFieldReads.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/interchange/WrafObj2.h"
#include "cmn/interchange/WrafObj3.h"
#include "cmn/interchange/WrafObj4.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"

namespace WrafKeyword {

namespace {

// Numbers of the range that no record reads and that have no text.
constexpr bool IsUnused(uint32_t id) {
    return id == 11268 || id == 11293 || id == 11298 || id == 11346 || id == 11348 ||
           id == 11352;
}

// 11200 to 11356 is 157 numbers; without the 6 unused ones, 151 remain. The 6 must agree with
// IsUnused, or the array no longer fits the ids that MakeAll puts in.
constexpr size_t kKeywordCount = (11356 - 11200 + 1) - 6;

// Built at compile time. The one element beyond the count takes the closing 0: n ends at 151, the
// last index of the 152 elements.
constexpr std::array<uint32_t, kKeywordCount + 1> MakeAll() {
    std::array<uint32_t, kKeywordCount + 1> ids{};
    size_t n = 0;
    for (uint32_t id = 11200; id <= 11356; ++id) {
        if (!IsUnused(id)) {
            ids[n++] = id;
        }
    }
    ids[n] = 0;
    return ids;
}

constexpr std::array<uint32_t, kKeywordCount + 1> kAllIds = MakeAll();

}  // namespace

// Handed on as a bare pointer without a count, so the closing 0 is what marks the list's end.
const uint32_t* const kAll = kAllIds.data();

// The test rests on the numeric order of the ids: the options lie between Afn and Wd, and the four
// ids named here fall in that range without being options. A new id placed there counts as an
// option unless it is excluded too.
bool IsOption(int32_t id) {
    return id >= Afn && id <= Wd && id != Apver && id != ApSpokeAngle && id != ApSpokeCount &&
           id != ApSpokeWidth;
}

}  // namespace WrafKeyword

bool Wraf_Obj::Read(FileTok& tok) {
    const bool ok = ReadFields(tok);
    // Taken after the fields, because a layer option read along the way changes the shared state
    // and the record should get that layer. It is set even when the read failed.
    layer = WrafState().layer;
    return ok;
}

bool WrafRealRecord::ReadFields(FileTok& tok) {
    // The value is filled before the closer is checked, so a false answer can come with a new
    // value.
    return wrafread::Real(tok, value) && wrafread::Closer(tok);
}

bool WrafPointRecord::ReadFields(FileTok& tok) {
    return wrafread::Point(tok, point) && wrafread::Closer(tok);
}

bool WrafIntRecord::ReadFields(FileTok& tok) {
    return wrafread::Int(tok, value) && wrafread::Closer(tok);
}

WrafReaderState& WrafState() {
    // Built on the first call and shared by every reader from then on: options write their
    // settings here and records pick them up. The settings outlast a file, so an import that must
    // not inherit them starts with ResetWrafState.
    static WrafReaderState state;
    return state;
}

void ResetWrafState() {
    // Every member goes back to its initial value, the layer map pointer included, so what an
    // import needs has to be set again after this call.
    WrafState() = WrafReaderState();
}

// --- options ---

template <double WrafReaderState::*Value>
bool WrafRealOption<Value>::ReadFields(FileTok& tok) {
    // Read into a local first, so a number that cannot be read leaves the setting as it was. A
    // missing closer is noticed only after the store: the answer is then false with the new value
    // already in the state.
    double value = 0.0;
    if (!wrafread::Real(tok, value)) {
        return false;
    }
    WrafState().*Value = value;
    return wrafread::OptionCloser(tok);
}

// The template's body is in this source file, so other sources can link only against the
// instantiations listed here. An option for another member of the state needs its own line.
template class WrafRealOption<&WrafReaderState::amt>;
template class WrafRealOption<&WrafReaderState::cent>;
template class WrafRealOption<&WrafReaderState::dafd>;
template class WrafRealOption<&WrafReaderState::ddt>;
template class WrafRealOption<&WrafReaderState::ddu>;
template class WrafRealOption<&WrafReaderState::dli>;
template class WrafRealOption<&WrafReaderState::dlt>;
template class WrafRealOption<&WrafReaderState::dmt>;
template class WrafRealOption<&WrafReaderState::dor>;
template class WrafRealOption<&WrafReaderState::dpt>;
template class WrafRealOption<&WrafReaderState::ds>;
template class WrafRealOption<&WrafReaderState::dtd>;
template class WrafRealOption<&WrafReaderState::dtl>;
template class WrafRealOption<&WrafReaderState::dts>;
template class WrafRealOption<&WrafReaderState::dus>;
template class WrafRealOption<&WrafReaderState::dwd>;
template class WrafRealOption<&WrafReaderState::eba>;
template class WrafRealOption<&WrafReaderState::elf>;
template class WrafRealOption<&WrafReaderState::gdt>;
template class WrafRealOption<&WrafReaderState::lss>;
template class WrafRealOption<&WrafReaderState::mas>;
template class WrafRealOption<&WrafReaderState::pfc>;
template class WrafRealOption<&WrafReaderState::rls>;
template class WrafRealOption<&WrafReaderState::textRotation>;
template class WrafRealOption<&WrafReaderState::textSize>;
template class WrafRealOption<&WrafReaderState::lineWidth>;

bool Wraf_Afn::ReadFields(FileTok& tok) {
    std::string text;
    // The text goes into the state only once it has been read whole; a failed read keeps the
    // former one.
    if (!wrafread::Quoted(tok, 259, WrafTextKind::Plain, text)) {
        return false;
    }
    WrafState().afn = text;
    return wrafread::OptionCloser(tok);
}

bool Wraf_Apt::ReadFields(FileTok& tok) {
    // The number is read and dropped, without touching the state. It still has to be consumed,
    // along with the closer, so that the next read starts after this option.
    double value = 0.0;
    return wrafread::Real(tok, value) && wrafread::OptionCloser(tok);
}

bool Wraf_Ls::ReadFields(FileTok& tok) {
    std::string word;
    if (!wrafread::Quoted(tok, 6, WrafTextKind::Plain, word)) {
        return false;
    }
    // The position plus one is the stored style: solid 1, dashed 2, dotted 3. Another order here
    // would change what the stored numbers mean.
    static constexpr uint32_t kStyles[] = {WrafText::LineSolid, WrafText::LineDashed,
                                           WrafText::LineDotted};
    for (int32_t i = 0; i < 3; ++i) {
        if (ResStrCompareNoCase(kStyles[i], word.c_str()) == 0) {
            WrafState().lineStyle = i + 1;
            return wrafread::OptionCloser(tok);
        }
    }
    // A word that is none of the three fails the option and leaves the current style in force.
    return false;
}

bool Wraf_Ly::ReadFields(FileTok& tok) {
    WrafReaderState& state = WrafState();
    // Cleared before anything can fail, so a broken layer option leaves layer 0 and not the layer
    // of an earlier record.
    state.layer = 0;
    std::string name;
    // The map is tested last: the name and the closer are consumed even when there is no map to
    // look the name up in.
    if (!wrafread::Quoted(tok, 19, WrafTextKind::Plain, name) || !wrafread::OptionCloser(tok) ||
        state.layerMap == nullptr) {
        return false;
    }
    // A name the map does not know gives layer 0 and still counts as a good read.
    state.layer = state.layerMap->IdOfName(name.c_str());
    return true;
}

bool Wraf_Tj::ReadFields(FileTok& tok) {
    std::string code;
    if (!wrafread::Quoted(tok, 4, WrafTextKind::Plain, code)) {
        return false;
    }
    // Makes both positions readable whatever the length: a missing letter becomes a zero
    // character, which matches no case below, and a third letter is dropped.
    code.resize(2, '\0');
    // -1 stands for a letter not recognised, since 0 is already the value for left and for bottom.
    int32_t horizontal = -1;
    switch (code[0]) {
        case 'L': case 'l': horizontal = 0; break;
        case 'C': case 'c': horizontal = 1; break;
        case 'R': case 'r': horizontal = 2; break;
        default: break;
    }
    int32_t vertical = -1;
    // The vertical part counts in steps of 4 and the horizontal one runs from 0 to 2, so their sum
    // keeps both apart: "RT" gives 2 + 8 = 10, "LC" gives 0 + 4 = 4.
    switch (code[1]) {
        case 'B': case 'b': vertical = 0; break;
        case 'C': case 'c': vertical = 4; break;
        case 'T': case 't': vertical = 8; break;
        default: break;
    }
    if (horizontal < 0 && vertical < 0) {
        return false;
    }
    // One good letter is enough to change the state, with the other counted as 0, but the option
    // then fails without reading its closer: "XT" stores 8 and answers false. With two bad letters
    // the state was left alone above.
    WrafState().textJustification = std::max(horizontal, 0) + std::max(vertical, 0);
    return horizontal >= 0 && vertical >= 0 && wrafread::OptionCloser(tok);
}

bool Wraf_Tm::ReadFields(FileTok& tok) {
    std::string flag;
    if (!wrafread::Quoted(tok, 3, WrafTextKind::Plain, flag)) {
        return false;
    }
    // Either case of Y or N is accepted; any other text fails and keeps the former mirror setting.
    if (StrCompareNoCase(flag.c_str(), "Y") == 0) {
        WrafState().textMirror = 1;
    } else if (StrCompareNoCase(flag.c_str(), "N") == 0) {
        WrafState().textMirror = 0;
    } else {
        return false;
    }
    return wrafread::OptionCloser(tok);
}

bool WrafReadOption(FileTok& tok) {
    int32_t id = 0;
    // The keyword is checked before the factory is asked, because WrafMakeRecord also makes
    // ordinary records, which must not be read in an option's place.
    if (!tok.ReadKeyword(id) || !WrafKeyword::IsOption(id)) {
        return false;
    }
    // The object lives only for this one read; what it leaves behind is the change to the shared
    // state.
    const std::unique_ptr<Wraf_Obj> option = WrafMakeRecord(id);
    return option != nullptr && option->Read(tok);
}

bool WrafSkipBlock(FileTok& tok) {
    // Starts at 1 because the block's own opener has already been read. An inner block takes the
    // depth to 2 and its closer back to 1; the next closer ends the skip.
    int64_t depth = 1;
    char text[500];
    while (true) {
        // Drops the text up to the next brace. The buffer is only a landing place for the pieces,
        // so the length of the text does not matter.
        while (tok.ReadText(text, sizeof text, "{}")) {
        }
        int32_t id = 0;
        // No further keyword means that the block was never closed.
        if (!tok.ReadKeyword(id)) {
            return false;
        }
        if (id == WrafKeyword::Closer) {
            if (depth == 1) {
                return true;
            }
            --depth;
        } else if (id == WrafKeyword::Opener) {
            ++depth;
        } else {
            // With the text skipped, only an opener or a closer is expected; any other keyword is
            // asserted and ends the skip.
            ZASSERT_FAILED();
            return false;
        }
    }
}

namespace {

// The resource strings of the codes, by WrafTextCodesScope's indexes.
constexpr uint32_t kTextCodeIds[WrafTextCodesScope::kCodeCount] = {
    WrafText::CodeDegree, WrafText::CodeDiameter, WrafText::CodePlusMinus};
// The ids above are found by position alone, so a change of the indexes must stop the build rather
// than swap the codes silently.
static_assert(WrafTextCodesScope::kDegree == 0 && WrafTextCodesScope::kDiameter == 1 &&
              WrafTextCodesScope::kPlusMinus == 2);

// The head of a chain of open scopes, each pointing to the one outside it; null while none is
// open. Conversions use the head only.
WrafTextCodesScope* innermostTextCodes = nullptr;

// False, code empty, when the resource module has no text for it.
bool LoadTextCode(uint32_t codeId, char (&code)[5]) {
    code[0] = '\0';
    return LoadStringToBuffer(codeId, code, sizeof code);
}

// Replaces the code by the character: every occurrence, or the first. A code the resource
// module lacks is an internal error on every conversion, kept or not.
void ReplaceCode(std::string& text, int32_t index, char replacement, bool every) {
    char loaded[5];
    const char* code = loaded;
    // With a scope open the code is loaded once and reused; without one it is loaded again for
    // each conversion, into the local buffer that `code` then points to.
    if (const WrafTextCodesScope::Code* kept = WrafTextCodesScope::OpenCode(index)) {
        code = kept->text;
    } else {
        LoadTextCode(kTextCodeIds[index], loaded);
    }
    // This also protects the loop below: an empty code would be found at every position, and each
    // replacement would insert one more character without end.
    if (code[0] == '\0') {
        ZASSERT_FAILED();
        return;
    }
    const size_t length = std::strlen(code);
    // The search goes on behind the character just put in, so a replacement is not examined again.
    // A three-character code at position 5 shrinks to one character, and the next search starts at
    // 6.
    for (size_t at = text.find(code); at != std::string::npos; at = text.find(code, at + 1)) {
        text.replace(at, length, 1, replacement);
        if (!every) {
            return;
        }
    }
}

// False only when an open scope keeps all three codes and no character of the text starts
// one: then no code can be replaced. A missing code is reported on every conversion, so
// without all three it answers true.
bool MayHoldTextCode(const std::string& text) {
    char leads[WrafTextCodesScope::kCodeCount];
    for (int32_t index = 0; index < WrafTextCodesScope::kCodeCount; ++index) {
        const WrafTextCodesScope::Code* kept = WrafTextCodesScope::OpenCode(index);
        if (kept == nullptr || kept->text[0] == '\0') {
            return true;
        }
        leads[index] = kept->text[0];
    }
    // A matching first character proves nothing yet; it only lets ReplaceCode do its full search.
    // A text without any of the three can skip all the searches.
    return std::any_of(text.begin(), text.end(), [&leads](char c) {
        return c == leads[0] || c == leads[1] || c == leads[2];
    });
}

}  // namespace

// The former head is saved before the body puts this scope in its place. That works only if scopes
// close in the reverse order of opening, as local variables do.
WrafTextCodesScope::WrafTextCodesScope() : outer_(innermostTextCodes) {
    innermostTextCodes = this;
}

WrafTextCodesScope::~WrafTextCodesScope() {
    // Conversions go back to the outer scope and the codes it has kept itself; those of the inner
    // scope end with it.
    innermostTextCodes = outer_;
}

const WrafTextCodesScope::Code* WrafTextCodesScope::OpenCode(int32_t index) {
    if (innermostTextCodes == nullptr) {
        return nullptr;
    }
    Code& code = innermostTextCodes->codes_[index];
    if (!code.loaded) {
        LoadTextCode(kTextCodeIds[index], code.text);
        // Set whether or not the load succeeded, so a missing code is not asked for again in this
        // scope. Its text stays empty, which is how ReplaceCode and MayHoldTextCode recognise it.
        code.loaded = true;
    }
    return &code;
}

// The steps run in a fixed order, each on the result of the one before: escapes and tildes, the
// closing apostrophe, the text codes, then the underscores. A blank made from an escape can thus
// still become an underscore: as a TypeName, "A\B1" turns into "A 1" and then "A_1".
bool WrafConvertText(std::string& text, int32_t kind) {
    const bool doublesTildes = kind == WrafTextKind::SchematicPin || kind == WrafTextKind::Net;
    // Escapes and doubled tildes make a new text; most texts have neither. The texts are
    // short names: one look at each character answers for both.
    bool escaped = false;
    bool tilde = false;
    for (const char c : text) {
        escaped = escaped || c == '\\';
        tilde = tilde || c == '~';
    }
    if (escaped || (doublesTildes && tilde)) {
        std::string out;
        out.reserve(text.size() + 8);
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            // The index moves on to the escaped character, so that one is not taken for the start
            // of another escape: two backslashes give one.
            if (c == '\\') {
                // The escaped character goes in as it is; a backslash at the end goes.
                if (++i >= text.size()) {
                    break;
                }
                c = text[i] == 'B' || text[i] == 'b' ? ' ' : text[i];
            }
            out += c;
            // Tested after the escape is resolved, so an escaped tilde is doubled like a plain
            // one.
            if (doublesTildes && c == '~') {
                out += '~';
            }
        }
        text = std::move(out);
    }
    // An apostrophe at the end turns into a tilde in front: "RESET'" becomes "~RESET". This comes
    // after the doubling, so the new tilde stays single for every kind. Only one apostrophe is
    // taken ("A''" gives "~A'"), and a text that is nothing but an apostrophe stays.
    if (text.size() > 1 && text.back() == '\'') {
        text.pop_back();
        text.insert(text.begin(), '~');
    }
    if (MayHoldTextCode(text)) {
        // The degree code is replaced wherever it stands, the other two only at their first
        // occurrence; later ones stay in the text as written.
        ReplaceCode(text, WrafTextCodesScope::kDegree, static_cast<char>(248), true);
        ReplaceCode(text, WrafTextCodesScope::kDiameter, static_cast<char>(237), false);
        ReplaceCode(text, WrafTextCodesScope::kPlusMinus, static_cast<char>(241), false);
    }
    // Only names of these kinds trade blanks (and for the first two commas and dashes) for
    // underscores: the others are left as they are without a look at each character.
    const bool typeOrPin = kind == WrafTextKind::TypeName || kind == WrafTextKind::BoardPin;
    if (typeOrPin || kind == WrafTextKind::SchematicPin) {
        for (char& c : text) {
            const bool blank = c == ' ' || c == '\t';
            // Schematic pins keep their commas and dashes: "A-B C" becomes "A-B_C" for them, but
            // "A_B_C" for the first two kinds.
            if (blank || (typeOrPin && (c == ',' || c == '-'))) {
                c = '_';
            }
        }
    }
    return true;
}

void WrafStripLibraryExtension(std::string& name) {
    char extension[GenFile::kMaxPath];
    // A name for which no extension is found stays as it is.
    if (GenFile::GetExtension(name.c_str(), extension, sizeof extension) == nullptr) {
        return;
    }
    // Only these two extensions are removed, in either case of letters; a name with another one
    // keeps it, since the part after the dot may belong to the name.
    if (ResStrCompareNoCase(WrafText::LibraryExtension, extension) == 0 ||
        ResStrCompareNoCase(WrafText::PartExtension, extension) == 0) {
        // The base name is made in a buffer of its own, because `name` is still being read while
        // it is formed.
        char base[GenFile::kMaxPath];
        GenFile::GetBaseName(name.c_str(), base, sizeof base);
        name = base;
    }
}

bool WrafOpenText(FileTok& tok, std::FILE* file) {
    // With this keyword list the reader's ids are those that the option, skip and factory
    // functions compare with, so a file they are to read must be opened through here or with the
    // same list.
    return tok.OpenWithResourceKeywords(file, WrafKeyword::kAll, '%', nullptr, nullptr, '"', 1024);
}

namespace {

// A record of the keyword; null for a keyword that names none.
std::unique_ptr<Wraf_Obj> MakeRecord(int32_t keyword) {
    namespace K = WrafKeyword;
    // Each record is given the keyword it was made for. A new record type needs its case here, as
    // a keyword without one gives null even when the tokenizer knows it.
    switch (keyword) {
        case K::Als: return std::make_unique<Wraf_Als>(keyword);
        case K::APERTURE_TABLE: return std::make_unique<Wraf_APERTURE_TABLE>(keyword);
        case K::Apfile: return std::make_unique<Wraf_Apfile>(keyword);
        case K::Apn: return std::make_unique<Wraf_Apn>(keyword);
        case K::Apr: return std::make_unique<Wraf_Apr>(keyword);
        case K::Aprnum: return std::make_unique<Wraf_Aprnum>(keyword);
        // Made here although its number lies among the options, in step with IsOption, which
        // leaves it out: WrafReadOption refuses it, and it is read as a record.
        case K::Apver: return std::make_unique<Wraf_Apver>(keyword);
        case K::Arc: return std::make_unique<Wraf_Arc>(keyword);
        case K::Arrow: return std::make_unique<Wraf_Arrow>(keyword);
        case K::ASG: return std::make_unique<Wraf_ASG>(keyword);
        case K::At: return std::make_unique<Wraf_At>(keyword);
        case K::ATR: return std::make_unique<Wraf_ATR>(keyword);
        case K::C: return std::make_unique<Wraf_C>(keyword);
        case K::CN: return std::make_unique<Wraf_CN>(keyword);
        case K::COMPONENT: return std::make_unique<Wraf_COMPONENT>(keyword);
        case K::COMP_DEF: return std::make_unique<Wraf_COMP_DEF>(keyword);
        case K::Cv: return std::make_unique<Wraf_Cv>(keyword);
        case K::DArc: return std::make_unique<Wraf_DArc>(keyword);
        case K::DBgrid: return std::make_unique<Wraf_DBgrid>(keyword);
        case K::DBtime: return std::make_unique<Wraf_DBtime>(keyword);
        case K::DBtype: return std::make_unique<Wraf_DBtype>(keyword);
        case K::DBunit: return std::make_unique<Wraf_DBunit>(keyword);
        case K::DBvrev: return std::make_unique<Wraf_DBvrev>(keyword);
        case K::DC: return std::make_unique<Wraf_DC>(keyword);
        case K::DG: return std::make_unique<Wraf_DG>(keyword);
        case K::DIMENSION: return std::make_unique<Wraf_DIMENSION>(keyword);
        case K::DISPLAY: return std::make_unique<Wraf_DISPLAY>(keyword);
        case K::DL: return std::make_unique<Wraf_DL>(keyword);
        case K::DR: return std::make_unique<Wraf_DR>(keyword);
        case K::DT: return std::make_unique<Wraf_DT>(keyword);
        case K::ENVIRONMENT: return std::make_unique<Wraf_ENVIRONMENT>(keyword);
        case K::Fl: return std::make_unique<Wraf_Fl>(keyword);
        case K::Fr: return std::make_unique<Wraf_Fr>(keyword);
        case K::Gs: return std::make_unique<Wraf_Gs>(keyword);
        case K::I: return std::make_unique<Wraf_I>(keyword);
        case K::Iat: return std::make_unique<Wraf_Iat>(keyword);
        case K::IPT: return std::make_unique<Wraf_IPT>(keyword);
        case K::Jmp: return std::make_unique<Wraf_Jmp>(keyword);
        case K::L: return std::make_unique<Wraf_L>(keyword);
        case K::Lq: return std::make_unique<Wraf_Lq>(keyword);
        case K::Lv: return std::make_unique<Wraf_Lv>(keyword);
        case K::Lyrphid: return std::make_unique<Wraf_Lyrphid>(keyword);
        case K::Lyrstr: return std::make_unique<Wraf_Lyrstr>(keyword);
        case K::Mode: return std::make_unique<Wraf_Mode>(keyword);
        case K::Mr: return std::make_unique<Wraf_Mr>(keyword);
        case K::N: return std::make_unique<Wraf_N>(keyword);
        case K::Nat: return std::make_unique<Wraf_Nat>(keyword);
        case K::Nl: return std::make_unique<Wraf_Nl>(keyword);
        case K::Nn: return std::make_unique<Wraf_Nn>(keyword);
        case K::Ns: return std::make_unique<Wraf_Ns>(keyword);
        case K::Ol: return std::make_unique<Wraf_Ol>(keyword);
        case K::Org: return std::make_unique<Wraf_Org>(keyword);
        case K::P: return std::make_unique<Wraf_P>(keyword);
        case K::Pa: return std::make_unique<Wraf_Pa>(keyword);
        case K::Pad: return std::make_unique<Wraf_Pad>(keyword);
        case K::PAD_DEF: return std::make_unique<Wraf_PAD_DEF>(keyword);
        case K::PAD_STACK: return std::make_unique<Wraf_PAD_STACK>(keyword);
        case K::PCLR: return std::make_unique<Wraf_PCLR>(keyword);
        case K::WRAFvrev: return std::make_unique<Wraf_WRAFvrev>(keyword);
        case K::PIC: return std::make_unique<Wraf_PIC>(keyword);
        case K::Pid: return std::make_unique<Wraf_Pid>(keyword);
        case K::PIN_DEF: return std::make_unique<Wraf_PIN_DEF>(keyword);
        case K::PKG: return std::make_unique<Wraf_PKG>(keyword);
        case K::Pl: return std::make_unique<Wraf_Pl>(keyword);
        case K::Ploc: return std::make_unique<Wraf_Ploc>(keyword);
        case K::Pn: return std::make_unique<Wraf_Pn>(keyword);
        case K::Pnl: return std::make_unique<Wraf_Pnl>(keyword);
        case K::Poly: return std::make_unique<Wraf_Poly>(keyword);
        case K::Polyap: return std::make_unique<Wraf_Polyap>(keyword);
        case K::Program: return std::make_unique<Wraf_Program>(keyword);
        case K::Ps: return std::make_unique<Wraf_Ps>(keyword);
        case K::PSIZ: return std::make_unique<Wraf_PSIZ>(keyword);
        case K::Pt: return std::make_unique<Wraf_Pt>(keyword);
        case K::Pv: return std::make_unique<Wraf_Pv>(keyword);
        case K::R: return std::make_unique<Wraf_R>(keyword);
        case K::Rats: return std::make_unique<Wraf_Rats>(keyword);
        case K::RCTL: return std::make_unique<Wraf_RCTL>(keyword);
        case K::Rd: return std::make_unique<Wraf_Rd>(keyword);
        case K::Rdl: return std::make_unique<Wraf_Rdl>(keyword);
        case K::Ro: return std::make_unique<Wraf_Ro>(keyword);
        case K::ROTP: return std::make_unique<Wraf_ROTP>(keyword);
        case K::Sc: return std::make_unique<Wraf_Sc>(keyword);
        case K::Sd: return std::make_unique<Wraf_Sd>(keyword);
        case K::Smd: return std::make_unique<Wraf_Smd>(keyword);
        case K::Sna: return std::make_unique<Wraf_Sna>(keyword);
        case K::Sp: return std::make_unique<Wraf_Sp>(keyword);
        case K::SPKG: return std::make_unique<Wraf_SPKG>(keyword);
        case K::Ssymtbl: return std::make_unique<Wraf_Ssymtbl>(keyword);
        case K::SSTfile: return std::make_unique<Wraf_SSTfile>(keyword);
        case K::SYMBOL: return std::make_unique<Wraf_SYMBOL>(keyword);
        case K::T: return std::make_unique<Wraf_T>(keyword);
        case K::Ty: return std::make_unique<Wraf_Ty>(keyword);
        case K::Un: return std::make_unique<Wraf_Un>(keyword);
        case K::V: return std::make_unique<Wraf_V>(keyword);
        case K::VIEW: return std::make_unique<Wraf_VIEW>(keyword);
        case K::Vw: return std::make_unique<Wraf_Vw>(keyword);
        case K::W: return std::make_unique<Wraf_W>(keyword);
        // The opener and the closer end here too, as does any number outside the list, so callers
        // have to test for null before they read.
        default: return nullptr;
    }
}

}  // namespace

std::unique_ptr<Wraf_Obj> WrafMakeRecord(int32_t keyword) {
    namespace K = WrafKeyword;
    // The cases here are options, whose reads change the shared state or are dropped; the other
    // records come from MakeRecord. An option needs both its case here and an id that IsOption
    // accepts, or WrafReadOption fails on it.
    switch (keyword) {
        case K::Afn: return std::make_unique<Wraf_Afn>(keyword);
        case K::Amt: return std::make_unique<Wraf_Amt>(keyword);
        case K::Apt: return std::make_unique<Wraf_Apt>(keyword);
        case K::Cent: return std::make_unique<Wraf_Cent>(keyword);
        case K::Dafd: return std::make_unique<Wraf_Dafd>(keyword);
        case K::Ddt: return std::make_unique<Wraf_Ddt>(keyword);
        case K::Ddu: return std::make_unique<Wraf_Ddu>(keyword);
        case K::Dli: return std::make_unique<Wraf_Dli>(keyword);
        case K::Dlt: return std::make_unique<Wraf_Dlt>(keyword);
        case K::Dmt: return std::make_unique<Wraf_Dmt>(keyword);
        case K::Dor: return std::make_unique<Wraf_Dor>(keyword);
        case K::Dpt: return std::make_unique<Wraf_Dpt>(keyword);
        case K::Ds: return std::make_unique<Wraf_Ds>(keyword);
        case K::Dtd: return std::make_unique<Wraf_Dtd>(keyword);
        case K::Dtl: return std::make_unique<Wraf_Dtl>(keyword);
        case K::Dts: return std::make_unique<Wraf_Dts>(keyword);
        case K::Dus: return std::make_unique<Wraf_Dus>(keyword);
        case K::Dwd: return std::make_unique<Wraf_Dwd>(keyword);
        case K::Eba: return std::make_unique<Wraf_Eba>(keyword);
        case K::Elf: return std::make_unique<Wraf_Elf>(keyword);
        case K::Gdt: return std::make_unique<Wraf_Gdt>(keyword);
        case K::Ls: return std::make_unique<Wraf_Ls>(keyword);
        case K::Lss: return std::make_unique<Wraf_Lss>(keyword);
        case K::Ly: return std::make_unique<Wraf_Ly>(keyword);
        case K::Mas: return std::make_unique<Wraf_Mas>(keyword);
        case K::Pfc: return std::make_unique<Wraf_Pfc>(keyword);
        case K::Rls: return std::make_unique<Wraf_Rls>(keyword);
        case K::Tj: return std::make_unique<Wraf_Tj>(keyword);
        case K::Tm: return std::make_unique<Wraf_Tm>(keyword);
        case K::Tr: return std::make_unique<Wraf_Tr>(keyword);
        case K::Ts: return std::make_unique<Wraf_Ts>(keyword);
        case K::Wd: return std::make_unique<Wraf_Wd>(keyword);
        default: break;
    }
    // What is not an option is tried as a record, so this one call serves every keyword. The
    // caller owns the result, and null comes through unchanged.
    return MakeRecord(keyword);
}
