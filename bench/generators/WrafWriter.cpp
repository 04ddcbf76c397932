// The interchange text writer.
#include "bench/generators/WrafWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafLymp.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibNames.h"

namespace K = WrafKeyword;

namespace {

// A limit for breaking between tokens, not a hard cap: Token does not split a token, so one longer
// than 200 characters stands whole on its own line.
constexpr size_t kLineWidth = 200;
// A layer name no generated map holds: the way to write layer 0.
constexpr const char* kNoLayer = "NOLAYER";

// Containers whose bodies take option records.
bool BodyTakesOptions(int32_t id) {
    // ATR is absent although its contents take options: its body holds two sections, and
    // WriteFields switches options on inside each of them.
    switch (id) {
        case K::PIC: case K::Poly: case K::DG: case K::DIMENSION: case K::DISPLAY:
        case K::PIN_DEF: case K::PKG: case K::SPKG: case K::ASG:
            return true;
        default:
            return false;
    }
}

// Guards LineOf, whose default branch casts to Wraf_C. A kind added here without its own case
// there would be cast to the wrong type, unless it really is a Wraf_C like C and DC.
bool TakesLine(int32_t id) {
    switch (id) {
        case K::L: case K::DL: case K::W: case K::R: case K::Fr: case K::DR: case K::Arc:
        case K::DArc: case K::C: case K::DC:
            return true;
        default:
            return false;
    }
}

// Guards TextOf in the same way: Nl, Pn, Rd, Pnl and Rdl have no case there and are reached
// through WrafPlacedRecord.
bool TakesText(int32_t id) {
    switch (id) {
        case K::T: case K::DT: case K::Nat: case K::Nn: case K::Nl: case K::Pn: case K::Rd:
        case K::Pnl: case K::Rdl: case K::At:
            return true;
        default:
            return false;
    }
}

// A code is the horizontal place (0 to 2) plus four times the vertical place (0 to 2). That leaves
// gaps at 3 and 7, where code % 4 is 3, so the valid codes are 0-2, 4-6 and 8-10.
bool IsValidJustification(int32_t code) {
    return code >= 0 && code <= 10 && code % 4 != 3;
}

// The fields of the records that hold a line width and style, and text settings.
struct LineFields {
    double* width = nullptr;
    int32_t* style = nullptr;
};

// Returns pointers into the record rather than copies, because Write first reads the wanted values
// through them and then stores the values in force. Call it for kinds that pass TakesLine; the
// pointers last as long as the record.
LineFields LineOf(Wraf_Obj& record) {
    switch (record.keywordId) {
        case K::L: case K::DL: {
            auto& r = static_cast<Wraf_L&>(record);
            return {&r.width, &r.lineStyle};
        }
        case K::W: {
            auto& r = static_cast<Wraf_W&>(record);
            return {&r.width, &r.lineStyle};
        }
        case K::R: case K::Fr: case K::DR: {
            auto& r = static_cast<Wraf_R&>(record);
            return {&r.width, &r.lineStyle};
        }
        case K::Arc: case K::DArc: {
            auto& r = static_cast<Wraf_Arc&>(record);
            return {&r.width, &r.lineStyle};
        }
        default: {
            auto& r = static_cast<Wraf_C&>(record);
            return {&r.width, &r.lineStyle};
        }
    }
}

// Call it for kinds that pass TakesText. The reference lets Write replace the record's settings in
// place after the options have been written.
WrafTextSettings& TextOf(Wraf_Obj& record) {
    switch (record.keywordId) {
        case K::T: case K::DT: return static_cast<Wraf_T&>(record).settings;
        case K::Nat: return static_cast<Wraf_Nat&>(record).settings;
        case K::Nn: return static_cast<Wraf_Nn&>(record).settings;
        case K::At: return static_cast<Wraf_At&>(record).settings;
        default: return static_cast<WrafPlacedRecord&>(record).settings;
    }
}

std::string SpecialCode(uint32_t id) {
    return LoadResString(id);
}

}  // namespace

// Undoes a reader's conversion, so the steps run backwards: tildes are halved first, then
// characters are escaped, then the apostrophe is put back, and the quotes go on last. For a Net
// text, stored ~~~A has a leading run of three; one is dropped for the apostrophe, the other two
// become one, and the result is ~A'.
std::string WrafWriter::TextForm(const std::string& stored, int32_t kind, bool quoted) {
    std::string text = stored;
    bool apostrophe = false;
    if (kind == WrafTextKind::SchematicPin || kind == WrafTextKind::Net) {
        // A reader doubles every '~'; an odd leading run came from a trailing apostrophe.
        size_t lead = 0;
        // The parity of the leading run decides the case: ~~A (two) is a doubled tilde and gives
        // ~A, while ~A (one) stands for a trailing apostrophe and gives A'.
        while (lead < text.size() && text[lead] == '~') {
            ++lead;
        }
        if (lead % 2 == 1) {
            text.erase(0, 1);
            apostrophe = true;
        }
        // Each pair collapses to one tilde and a tilde without a partner is kept, so a~~b~c
        // becomes a~b~c. The extra increment steps over the second of a pair, so that a run of
        // four gives two and not one.
        std::string halved;
        for (size_t i = 0; i < text.size(); ++i) {
            halved += text[i];
            if (text[i] == '~' && i + 1 < text.size() && text[i + 1] == '~') {
                ++i;
            }
        }
        text = halved;
    }
    // This kind skips the escaping below, so backslashes, spaces and percent signs go out as they
    // stand.
    if (kind == WrafTextKind::Unconverted) {
        return quoted ? "\"" + text + "\"" : text;
    }
    std::string out;
    // Spaces and percent signs need an escape only outside quotes, where a bare space would end
    // the word. The text "a b%" becomes a\Bb\% as a word but keeps both characters when quoted.
    // Backslashes, double quotes and tabs are escaped either way.
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case ' ': out += quoted ? " " : "\\B"; break;
            case '%': out += quoted ? "%" : "\\%"; break;
            case '\t': out += "\\\t"; break;
            default:
                // The cast matters where char is signed: there the byte 248 reads as -8 and would
                // match none of these comparisons. The three bytes are replaced by codes loaded
                // from the string resources.
                if (static_cast<unsigned char>(c) == 248) {
                    out += SpecialCode(WrafText::CodeDegree);
                } else if (static_cast<unsigned char>(c) == 237) {
                    out += SpecialCode(WrafText::CodeDiameter);
                } else if (static_cast<unsigned char>(c) == 241) {
                    out += SpecialCode(WrafText::CodePlusMinus);
                } else {
                    out += c;
                }
                break;
        }
    }
    // Added after the loop so that it ends the text itself, inside the closing quote if there is
    // one.
    if (apostrophe) {
        out += '\'';
    }
    return quoted ? "\"" + out + "\"" : out;
}

// Keeps the layer map by pointer, so the map must outlive the writer; with a null map SetLayer
// writes nothing. From here on state_ mirrors the settings a reader would hold at the same place
// in the text, and the Set methods compare against it to write only changes.
WrafWriter::WrafWriter(const WrafLayerMap* layers, int32_t mode) : layers_(layers), mode_(mode) {
    state_.mode = mode;
    keywordTexts_.resize(static_cast<size_t>(K::W - K::Opener + 1));
    // The id list ends with a zero. Each text is stored at its id minus K::Opener, which puts the
    // opener itself at index 0 and requires the listed ids to lie between K::Opener and K::W.
    for (const uint32_t* id = K::kAll; *id != 0; ++id) {
        keywordTexts_[*id - K::Opener] = LoadResString(*id);
    }
}

// Puts one separator before each token except the first on a line. The sum counts that separator:
// with 195 characters on the line, a token of 4 makes exactly 200 and stays, while one of 5 makes
// 201 and moves to a new line. lineStart_ is the offset in out_ where the current line begins and
// must move with every break.
void WrafWriter::Token(const std::string& token) {
    if (out_.size() > lineStart_) {
        if (out_.size() - lineStart_ + token.size() + 1 > kLineWidth) {
            out_ += '\n';
            lineStart_ = out_.size();
        } else {
            out_ += ' ';
        }
    }
    out_ += token;
}

void WrafWriter::Keyword(int32_t id) {
    Token(keywordTexts_[static_cast<size_t>(id - K::Opener)]);
}

// Joins the opener and the keyword into one token, so neither a space nor a line break can fall
// between them.
void WrafWriter::Open(int32_t id) {
    Token(keywordTexts_[0] + keywordTexts_[static_cast<size_t>(id - K::Opener)]);
}

void WrafWriter::Close() {
    Keyword(K::Closer);
}

// Without a precision, std::to_chars gives the shortest digits that parse back to the same double,
// and it ignores the locale, so a decimal point stays a point. It writes no terminating zero,
// hence the string built from the end pointer.
void WrafWriter::Real(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    Token(std::string(buffer, result.ptr));
}

void WrafWriter::Int(int32_t value) {
    Token(std::to_string(value));
}

void WrafWriter::Point(const WrafPoint& point) {
    Real(point.x);
    Real(point.y);
}

void WrafWriter::Points(const std::vector<WrafPoint>& points) {
    for (const WrafPoint& point : points) {
        Point(point);
    }
}

void WrafWriter::Word(const std::string& text, int32_t kind) {
    Token(TextForm(text, kind, false));
}

void WrafWriter::Quoted(const std::string& text, int32_t kind) {
    Token(TextForm(text, kind, true));
}

// Writes one setting change. The value must already be in its text form, as it is not escaped
// here, and state_ is left alone: a caller whose setting is tracked has to update it as well.
void WrafWriter::Option(int32_t id, const std::string& value) {
    Token(keywordTexts_[static_cast<size_t>(K::OptionOpener - K::Opener)] +
          keywordTexts_[static_cast<size_t>(id - K::Opener)]);
    Token(value);
    Keyword(K::OptionCloser);
}

// Writes a layer option only when the layer differs from the one in force. Layer 0 and numbers the
// map has no name for both go out as kNoLayer.
void WrafWriter::SetLayer(int32_t layer) {
    if (layers_ == nullptr || state_.layer == layer) {
        return;
    }
    char name[32];
    const std::string text =
        layer != 0 && layers_->NameOfId(name, sizeof name, layer) ? std::string(name) : kNoLayer;
    Option(K::Ly, TextForm(text, WrafTextKind::Plain, true));
    // Looks the written name up again instead of storing the number asked for, so state_ holds
    // what the text really selects. For a number without a name that is the map's answer for
    // kNoLayer.
    state_.layer = layers_->IdOfName(text.c_str());
}

// The member pointer lets one method serve every real setting. Exact comparison is enough, because
// the digits written reproduce the double and state_ then holds that same value.
void WrafWriter::SetReal(double WrafReaderState::*value, int32_t id, double wanted) {
    if (state_.*value == wanted) {
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, wanted);
    Option(id, std::string(buffer, result.ptr));
    state_.*value = wanted;
}

void WrafWriter::SetLine(double width, int32_t style) {
    SetReal(&WrafReaderState::lineWidth, K::Wd, width);
    static constexpr uint32_t kStyles[] = {WrafText::LineSolid, WrafText::LineDashed,
                                           WrafText::LineDotted};
    // Styles 1 to 3 index kStyles from 0. Any other style has no text to write, so the current one
    // stays in force and Write copies it back into the record.
    if (style >= 1 && style <= 3 && state_.lineStyle != style) {
        Option(K::Ls, TextForm(LoadResString(kStyles[style - 1]), WrafTextKind::Plain, true));
        state_.lineStyle = style;
    }
}

// Brings the four text settings into force. A justification that is not valid is passed over, and
// the mirror counts as 0 or 1: a value of 5 is written as Y and tracked as 1.
void WrafWriter::SetText(const WrafTextSettings& settings) {
    if (IsValidJustification(settings.justification) &&
        state_.textJustification != settings.justification) {
        // Splits the code into its two letters: 9 gives remainder 1 and quotient 2, hence "CT",
        // and 4 gives "LC".
        const std::string code = {"LCR"[settings.justification % 4],
                                  "BCT"[settings.justification / 4]};
        Option(K::Tj, TextForm(code, WrafTextKind::Plain, true));
        state_.textJustification = settings.justification;
    }
    if (state_.textMirror != (settings.mirror != 0 ? 1 : 0)) {
        Option(K::Tm, TextForm(settings.mirror != 0 ? "Y" : "N", WrafTextKind::Plain, true));
        state_.textMirror = settings.mirror != 0 ? 1 : 0;
    }
    SetReal(&WrafReaderState::textRotation, K::Tr, settings.rotation);
    SetReal(&WrafReaderState::textSize, K::Ts, settings.size);
}

// Writes the options that lead from the current state to the given settings, leaving out those
// already in force. It does not consult optionsHere_, so the caller must be at a place where
// options may stand, such as between top records, where ReadWrafRecords accepts them.
void WrafWriter::WriteSettings(const WrafReaderState& settings) {
    SetLayer(settings.layer);
    SetLine(settings.lineWidth, settings.lineStyle);
    SetText(settings.TextSettings());
    if (settings.afn != state_.afn) {
        Option(K::Afn, TextForm(settings.afn, WrafTextKind::Plain, true));
        state_.afn = settings.afn;
    }
    // Pairs each real setting with its option keyword. A new real setting needs a row here, or
    // WriteSettings would leave it out and state_ would keep the old value.
    const struct {
        double WrafReaderState::*value;
        int32_t id;
    } reals[] = {{&WrafReaderState::amt, K::Amt},   {&WrafReaderState::cent, K::Cent},
                 {&WrafReaderState::dafd, K::Dafd}, {&WrafReaderState::ddt, K::Ddt},
                 {&WrafReaderState::ddu, K::Ddu},   {&WrafReaderState::dli, K::Dli},
                 {&WrafReaderState::dlt, K::Dlt},   {&WrafReaderState::dmt, K::Dmt},
                 {&WrafReaderState::dor, K::Dor},   {&WrafReaderState::dpt, K::Dpt},
                 {&WrafReaderState::ds, K::Ds},     {&WrafReaderState::dtd, K::Dtd},
                 {&WrafReaderState::dtl, K::Dtl},   {&WrafReaderState::dts, K::Dts},
                 {&WrafReaderState::dus, K::Dus},   {&WrafReaderState::dwd, K::Dwd},
                 {&WrafReaderState::eba, K::Eba},   {&WrafReaderState::elf, K::Elf},
                 {&WrafReaderState::gdt, K::Gdt},   {&WrafReaderState::lss, K::Lss},
                 {&WrafReaderState::mas, K::Mas},   {&WrafReaderState::pfc, K::Pfc},
                 {&WrafReaderState::rls, K::Rls}};
    for (const auto& real : reals) {
        SetReal(real.value, real.id, settings.*(real.value));
    }
    // Apt's value is read and dropped.
    Option(K::Apt, "0");
}

// Where options cannot stand nothing is written, and the record ends up with the line settings
// already in force. TakeText follows the same rule.
void WrafWriter::TakeLine(double& width, int32_t& style) {
    if (optionsHere_) {
        SetLine(width, style);
    }
}

void WrafWriter::TakeText(WrafTextSettings& settings) {
    if (optionsHere_) {
        SetText(settings);
    }
}

// Optional children may be null and simply leave no text.
void WrafWriter::WriteChild(Wraf_Obj* child) {
    if (child != nullptr) {
        Write(*child);
    }
}

// Writes one record with its children and changes it on the way: layer, line and text settings are
// set to what the text conveys, so that the tree can be compared with one read back. The options a
// record needs come before its opener, while optionsHere_ still describes the container's body.
void WrafWriter::Write(Wraf_Obj& record) {
    const int32_t id = record.keywordId;
    // Settings a record copies stand before it, in its container's body; a record without
    // options of its own takes the layer current there.
    if (optionsHere_ && !BodyTakesOptions(id) && id != K::ATR) {
        // The kinds left out set their layer later: those with options in their bodies just before
        // their closer, and ATR inside its sections.
        SetLayer(record.layer);
    }
    if (TakesLine(id)) {
        LineFields line = LineOf(record);
        // Options first, copying second: the fields must take the state after the change,
        // including a value that could not be written.
        TakeLine(*line.width, *line.style);
        *line.width = state_.lineWidth;
        *line.style = state_.lineStyle;
        // A rectangle under a zero width is recorded with width 1.0. Only the record changes;
        // state_.lineWidth stays 0, so an L written next still takes 0.
        if (id == K::R || id == K::Fr || id == K::DR) {
            *line.width = state_.lineWidth != 0.0 ? state_.lineWidth : 1.0;
        }
    }
    if (TakesText(id)) {
        WrafTextSettings& settings = TextOf(record);
        // As with lines, the settings are written where allowed and then replaced as a whole by
        // those in force.
        TakeText(settings);
        settings = state_.TextSettings();
    }
    // DT has its own direction and size, taken from dtd and dts with the fraction cut off. The
    // comparison is therefore made on truncated values: with dtd at 2.7 and a direction of 2, no
    // option is needed.
    if (id == K::DT) {
        auto& text = static_cast<Wraf_DT&>(record);
        if (optionsHere_) {
            if (std::trunc(state_.dtd) != text.textDirection) {
                SetReal(&WrafReaderState::dtd, K::Dtd, text.textDirection);
            }
            if (std::trunc(state_.dts) != text.textSize) {
                SetReal(&WrafReaderState::dts, K::Dts, text.textSize);
            }
        }
        text.textDirection = static_cast<int32_t>(std::trunc(state_.dtd));
        text.textSize = static_cast<int32_t>(std::trunc(state_.dts));
    }
    // Write calls itself through WriteFields, so both values are kept here and put back after the
    // closer; otherwise the next sibling would be written under this record's rules.
    const bool outerOptions = optionsHere_;
    const int32_t outerParent = parent_;
    Open(id);
    // Switched after the record's own options and opener are out. For a T inside a PIC, the
    // options stand in the PIC's body, and nothing may be set inside the T itself.
    optionsHere_ = BodyTakesOptions(id);
    WriteFields(record);
    // A container takes the layer current at its closer.
    if (optionsHere_) {
        SetLayer(record.layer);
    }
    // The record takes the layer in force even where none could be written. Apver is the exception
    // and ends with 0.
    record.layer = id == K::Apver ? 0 : state_.layer;
    Close();
    optionsHere_ = outerOptions;
    parent_ = outerParent;
}

// Writes what stands between a record's opener and closer. The order of calls in each case is the
// order in the text, and fields the text cannot carry are normalised or reset on the way. Kinds
// without a case get an empty body.
void WrafWriter::WriteFields(Wraf_Obj& record) {
    const int32_t id = record.keywordId;
    const int32_t parent = parent_;
    // Children see this record as their container through parent_, while the local parent keeps
    // the kind around this record, which P needs below.
    parent_ = id;
    switch (id) {
        case K::PIC: WriteChildren(static_cast<Wraf_PIC&>(record).items); break;
        case K::L: case K::DL: Points(static_cast<Wraf_L&>(record).points); break;
        case K::W: Points(static_cast<Wraf_W&>(record).points); break;
        case K::Pv: Points(static_cast<Wraf_Pv&>(record).points); break;
        case K::Ol: {
            auto& r = static_cast<Wraf_Ol&>(record);
            Int(r.value);
            Points(r.points);
            break;
        }
        // Children go out grouped by kind in this fixed order, with the order inside each list
        // kept.
        case K::Poly: {
            auto& r = static_cast<Wraf_Poly&>(record);
            WriteChild(r.outline.get());
            WriteChild(r.polyap.get());
            WriteChildren(r.vertexLists);
            WriteChildren(r.arcVertices);
            break;
        }
        case K::Polyap: case K::WRAFvrev: case K::PCLR: case K::PSIZ: case K::Als: case K::Ty:
        case K::Apver:
            Real(static_cast<WrafRealRecord&>(record).value);
            break;
        case K::Gs: case K::Org: case K::Pl: case K::Ploc: case K::Sc:
            Point(static_cast<WrafPointRecord&>(record).point);
            break;
        case K::Lq: case K::Pa: case K::Ro: case K::DBgrid:
            Int(static_cast<WrafIntRecord&>(record).value);
            break;
        case K::Cv: {
            auto& r = static_cast<Wraf_Cv&>(record);
            Point(r.centre);
            Real(r.radius);
            break;
        }
        case K::Fl: {
            auto& r = static_cast<Wraf_Fl&>(record);
            Point(r.point);
            Int(r.first);
            Int(r.second);
            break;
        }
        case K::R: case K::Fr: case K::DR: {
            auto& r = static_cast<Wraf_R&>(record);
            Point(r.first);
            Point(r.second);
            break;
        }
        case K::T: case K::DT: {
            auto& r = static_cast<Wraf_T&>(record);
            Quoted(r.text, WrafTextKind::Plain);
            Point(r.position);
            break;
        }
        case K::V: {
            auto& r = static_cast<Wraf_V&>(record);
            Point(r.point);
            Int(r.value);
            break;
        }
        case K::Arc: case K::DArc: {
            auto& r = static_cast<Wraf_Arc&>(record);
            Point(r.centre);
            Point(r.start);
            Point(r.end);
            break;
        }
        case K::C: case K::DC: {
            auto& r = static_cast<Wraf_C&>(record);
            Point(r.centre);
            Real(r.radius);
            break;
        }
        case K::Arrow: Word(static_cast<Wraf_Arrow&>(record).name, WrafTextKind::Plain); break;
        case K::DIMENSION: {
            auto& r = static_cast<Wraf_DIMENSION&>(record);
            r.typeName.clear();  // only the older database's conversion fills it
            WriteChildren(r.parts);
            break;
        }
        case K::DG: WriteChildren(static_cast<Wraf_DG&>(record).items); break;
        case K::DISPLAY: break;
        // Both kinds share the name and value reached through Wraf_Iat. The text settings of Nat
        // were dealt with in Write before the opener.
        case K::Iat: case K::Nat: {
            auto& r = static_cast<Wraf_Iat&>(record);
            Word(r.name, WrafTextKind::Plain);
            Word(r.value, WrafTextKind::Plain);
            break;
        }
        // Any nonzero flag counts as 1, in the record too, since one letter cannot carry more: 5
        // becomes 1 and is written as "Y", or as "B" for Ps.
        case K::Jmp: case K::Mr: case K::Un: case K::Smd: case K::Ps: {
            auto& r = static_cast<WrafFlagRecord&>(record);
            r.flag = r.flag != 0 ? 1 : 0;
            const char* text = id == K::Ps ? (r.flag != 0 ? "B" : "T") : (r.flag != 0 ? "Y" : "N");
            Quoted(text, id == K::Mr ? WrafTextKind::Unconverted : WrafTextKind::Plain);
            break;
        }
        case K::Ns: {
            auto& r = static_cast<Wraf_Ns&>(record);
            r.flag = r.flag != 0 ? 1 : 0;
            Int(r.flag);
            break;
        }
        case K::Rats: Quoted(static_cast<Wraf_Rats&>(record).text, WrafTextKind::Plain); break;
        case K::Nl: case K::Pnl: case K::Rdl:
            Point(static_cast<WrafPlacedRecord&>(record).point);
            break;
        case K::Rd: {
            auto& r = static_cast<Wraf_Rd&>(record);
            Quoted(r.name, WrafTextKind::TypeName);
            Point(r.point);
            break;
        }
        case K::Pn: {
            auto& r = static_cast<Wraf_Pn&>(record);
            Quoted(r.name, WrafTextKind::Plain);
            Point(r.point);
            break;
        }
        case K::At: {
            auto& r = static_cast<Wraf_At&>(record);
            Word(r.name, WrafTextKind::Plain);
            Word(r.value, WrafTextKind::Plain);
            Point(r.position);
            break;
        }
        // Settings and attributes go into separate sections, and an empty list leaves its section
        // out. The sections are opened directly rather than through Write, so parent_ stays ATR
        // and they have no layer of their own.
        case K::ATR: {
            auto& r = static_cast<Wraf_ATR&>(record);
            const bool items = !r.settings.empty();
            const bool texts = !r.attributes.empty();
            if (items) {
                Open(K::AtrItems);
                optionsHere_ = true;
                WriteChildren(r.settings);
                // The layer has to be set in the last section written, because Write reads
                // state_.layer after the body. If texts follow, their records may still change the
                // layer, so it is set at the end of that section instead.
                if (!texts) {
                    SetLayer(record.layer);
                }
                optionsHere_ = false;
                Close();
            }
            if (texts) {
                Open(K::AtrTexts);
                optionsHere_ = true;
                WriteChildren(r.attributes);
                SetLayer(record.layer);
                optionsHere_ = false;
                Close();
            }
            break;
        }
        case K::ASG: {
            auto& r = static_cast<Wraf_ASG&>(record);
            if (!r.name.empty()) {
                Word(r.name, WrafTextKind::Unconverted);
            }
            WriteChild(r.designator.get());
            WriteChildren(r.pins);
            break;
        }
        case K::CN: case K::IPT: case K::Sna: case K::Apn: {
            // Words of CN go through the Net conversion with its tilde and apostrophe handling;
            // the other three kinds are plain.
            const int32_t kind = id == K::CN ? WrafTextKind::Net : WrafTextKind::Plain;
            for (const std::string& word : static_cast<WrafWordListRecord&>(record).words) {
                Word(word, kind);
            }
            break;
        }
        case K::I: {
            auto& r = static_cast<Wraf_I&>(record);
            Word(r.name, WrafTextKind::Plain);
            Word(r.typeName, WrafTextKind::TypeName);
            WriteChild(r.connections.get());
            WriteChild(r.pinTypes.get());
            WriteChild(r.gates.get());
            WriteChild(r.attributes.get());
            break;
        }
        case K::Nn: Points(static_cast<Wraf_Nn&>(record).points); break;
        case K::N: {
            auto& r = static_cast<Wraf_N&>(record);
            Word(r.name, WrafTextKind::Net);
            WriteChild(r.graphics.get());
            WriteChild(r.attributes.get());
            break;
        }
        // The mode decides which field the text carries. The other one is reset, as it would not
        // come back from reading: schematic mode keeps the text and zeroes the number, other modes
        // keep the number and clear the text.
        case K::Pt: {
            auto& r = static_cast<Wraf_Pt&>(record);
            if (mode_ == kWrafSchematicMode) {
                r.number = 0;
                Quoted(r.text, WrafTextKind::Plain);
            } else {
                r.text.clear();
                Int(r.number);
            }
            break;
        }
        case K::P: {
            auto& r = static_cast<Wraf_P&>(record);
            // Board and schematic modes write the pin's name, each with its own conversion, and a
            // missing name becomes "P" in the record as well. Other modes drop the name and write
            // a bare P to hold its place.
            if (mode_ == kWrafBoardMode || mode_ == kWrafSchematicMode) {
                if (!r.name) {
                    r.name = "P";
                }
                Word(*r.name, mode_ == kWrafBoardMode ? WrafTextKind::BoardPin
                                                      : WrafTextKind::SchematicPin);
            } else {
                r.name.reset();
                Word("P", WrafTextKind::Unconverted);
            }
            // The three children are part of every P, so missing ones are created with default
            // values and stay in the record. That is why they are passed to Write directly,
            // without the null check of WriteChild.
            if (!r.type) {
                r.type = std::make_unique<Wraf_Pt>();
            }
            if (!r.lq) {
                r.lq = std::make_unique<Wraf_Lq>();
            }
            if (!r.location) {
                r.location = std::make_unique<Wraf_Ploc>();
            }
            // Only a pin directly inside a PIN_DEF keeps its index. The test uses the local parent
            // because parent_ already names P here.
            if (parent != K::PIN_DEF) {
                r.index = 0;
            }
            Write(*r.type);
            Write(*r.lq);
            Write(*r.location);
            break;
        }
        case K::PIN_DEF: {
            auto& r = static_cast<Wraf_PIN_DEF&>(record);
            // Numbers the pins by their place in the list, whatever index they had. The P case
            // leaves these values alone because it finds PIN_DEF as its container.
            for (size_t i = 0; i < r.pins.size(); ++i) {
                if (r.pins[i] != nullptr) {
                    r.pins[i]->index = static_cast<int32_t>(i);
                }
            }
            WriteChildren(r.pins);
            break;
        }
        case K::Pid: Word(static_cast<Wraf_Pid&>(record).text, WrafTextKind::Plain); break;
        case K::Sd: {
            auto& r = static_cast<Wraf_Sd&>(record);
            Word(r.name, WrafTextKind::Plain);
            for (const std::string& pin : r.pinNames) {
                Word(pin, WrafTextKind::BoardPin);
            }
            break;
        }
        case K::PKG: {
            auto& r = static_cast<Wraf_PKG&>(record);
            WriteChild(r.id.get());
            WriteChild(r.designatorLocation.get());
            WriteChildren(r.pinLocations);
            WriteChildren(r.sections);
            break;
        }
        case K::Sp: {
            auto& r = static_cast<Wraf_Sp&>(record);
            Word(r.name, WrafTextKind::SchematicPin);
            // allEqual is derived from the numbers, not written. It needs at least two of them,
            // each equal to the one before: 4 4 4 gives 1, while 4 4 5 and a single 4 give 0.
            bool equal = r.numbers.size() >= 2;
            for (size_t i = 0; i < r.numbers.size(); ++i) {
                Int(r.numbers[i]);
                equal = equal && (i == 0 || r.numbers[i] == r.numbers[i - 1]);
            }
            r.allEqual = equal ? 1 : 0;
            break;
        }
        case K::SPKG: {
            auto& r = static_cast<Wraf_SPKG&>(record);
            WriteChild(r.gateNames.get());
            WriteChild(r.alternateNames.get());
            WriteChildren(r.pins);
            break;
        }
        case K::SYMBOL: {
            auto& r = static_cast<Wraf_SYMBOL&>(record);
            WriteChild(r.pinDef.get());
            WriteChild(r.package.get());
            WriteChild(r.symbolPackage.get());
            WriteChild(r.picture.get());
            WriteChild(r.attributes.get());
            break;
        }
        case K::COMP_DEF: {
            auto& r = static_cast<Wraf_COMP_DEF&>(record);
            if (!r.name.empty()) {
                Word(r.name, WrafTextKind::Plain);
            }
            WriteChild(r.als.get());
            WriteChild(r.attributes.get());
            WriteChild(r.picture.get());
            WriteChild(r.pinDef.get());
            WriteChild(r.package.get());
            WriteChild(r.symbolPackage.get());
            break;
        }
        case K::ENVIRONMENT: {
            auto& r = static_cast<Wraf_ENVIRONMENT&>(record);
            // The casts give the pointers one common type, which a braced list in a range-for
            // needs. The list fixes the order in the text, and absent entries are skipped by
            // WriteChild.
            for (Wraf_Obj* child :
                 {static_cast<Wraf_Obj*>(r.formatVersion.get()), static_cast<Wraf_Obj*>(r.program.get()),
                  static_cast<Wraf_Obj*>(r.dbType.get()), static_cast<Wraf_Obj*>(r.dbVersion.get()),
                  static_cast<Wraf_Obj*>(r.dbTime.get()), static_cast<Wraf_Obj*>(r.dbUnit.get()),
                  static_cast<Wraf_Obj*>(r.dbGrid.get()), static_cast<Wraf_Obj*>(r.layerNames.get()),
                  static_cast<Wraf_Obj*>(r.layerPairs.get()), static_cast<Wraf_Obj*>(r.padTable.get()),
                  static_cast<Wraf_Obj*>(r.apr.get()), static_cast<Wraf_Obj*>(r.pclr.get()),
                  static_cast<Wraf_Obj*>(r.polyap.get()), static_cast<Wraf_Obj*>(r.psiz.get()),
                  static_cast<Wraf_Obj*>(r.rotp.get()), static_cast<Wraf_Obj*>(r.sstFile.get())}) {
                WriteChild(child);
            }
            break;
        }
        case K::Program: case K::DBtime: case K::DBtype:
            Quoted(static_cast<WrafTextRecord&>(record).text, WrafTextKind::Plain);
            break;
        case K::DBunit: {
            auto& r = static_cast<Wraf_DBunit&>(record);
            Quoted(r.text, WrafTextKind::Plain);
            // The unit code follows from the text: 1 if it matches the inch name in the string
            // resources, 2 for the millimetre name, 0 for anything else. A code set beforehand is
            // overwritten.
            r.unitCode = ResStrCompareNoCase(WrafText::UnitInch, r.text.c_str()) == 0 ? 1
                         : ResStrCompareNoCase(WrafText::UnitMm, r.text.c_str()) == 0 ? 2
                                                                                       : 0;
            break;
        }
        case K::DBvrev: Word(static_cast<Wraf_DBvrev&>(record).text, WrafTextKind::Plain); break;
        // The flag travels as a real number, so the text holds 1 or 0.
        case K::ROTP: Real(static_cast<Wraf_ROTP&>(record).flag ? 1.0 : 0.0); break;
        case K::SSTfile:
            Word(static_cast<Wraf_SSTfile&>(record).name, WrafTextKind::Unconverted);
            break;
        case K::Lyrphid:
            for (const WrafLayerPair& entry : static_cast<Wraf_Lyrphid&>(record).entries) {
                Int(entry.layer);
                Int(entry.first);
                Int(entry.second);
            }
            break;
        case K::Lyrstr:
            for (const WrafLayerName& entry : static_cast<Wraf_Lyrstr&>(record).entries) {
                Quoted(entry.name, WrafTextKind::Plain);
                Int(entry.number);
            }
            break;
        case K::Ssymtbl:
            // The flag is reduced to 0 or 1 and written as -1 when set and -2 when clear. An entry
            // with index 3 and flag 7 starts with 3 -1 and keeps flag 1.
            for (WrafPadTableEntry& entry : static_cast<Wraf_Ssymtbl&>(record).entries) {
                entry.flag = entry.flag != 0 ? 1 : 0;
                Int(entry.index);
                Int(entry.flag != 0 ? -1 : -2);
                Int(entry.first);
                Int(entry.second);
            }
            break;
        case K::Apr:
            for (const int32_t value : static_cast<Wraf_Apr&>(record).values) {
                Int(value);
            }
            break;
        case K::VIEW: {
            auto& r = static_cast<Wraf_VIEW&>(record);
            WriteChild(r.gridSpacing.get());
            WriteChild(r.layerView.get());
            WriteChild(r.mode.get());
            WriteChild(r.rctl.get());
            WriteChild(r.viewBlock.get());
            break;
        }
        case K::Lv: {
            auto& r = static_cast<Wraf_Lv&>(record);
            Int(r.first);
            for (const int32_t value : r.values) {
                Int(value);
            }
            break;
        }
        case K::Mode: {
            auto& r = static_cast<Wraf_Mode&>(record);
            // Two words stand for the mode, so any nonzero value is stored as 1 and written as
            // SYMB; zero is DETL.
            r.mode = r.mode != 0 ? 1 : 0;
            Word(r.mode != 0 ? "SYMB" : "DETL", WrafTextKind::Plain);
            break;
        }
        case K::RCTL:
            for (const int32_t value : static_cast<Wraf_RCTL&>(record).values) {
                Int(value);
            }
            break;
        case K::Vw:
            // A reader skips the block whole, nested blocks and all.
            Token("view");
            // The inner opener stands as a token of its own, and the Close below balances it. The
            // block's own closer comes from Write.
            Keyword(K::Opener);
            Token("\"nested settings\"");
            Close();
            break;
        case K::Apfile: {
            auto& r = static_cast<Wraf_Apfile&>(record);
            if (!r.name.empty()) {
                Word(r.name, WrafTextKind::Unconverted);
            }
            break;
        }
        case K::Aprnum: {
            auto& r = static_cast<Wraf_Aprnum&>(record);
            Int(r.number);
            // Writes one field between its own opener and closer. These fields are not records, so
            // they bypass Write and touch neither the layer nor the parent.
            auto field = [&](int32_t keyword, auto&& write) {
                Open(keyword);
                write();
                Close();
            };
            // Holds references to the optionals in the record, so nothing is copied. The row order
            // is the order in the text, and a field without a value is left out altogether.
            const struct {
                int32_t keyword;
                std::optional<double>& value;
            } reals[] = {{K::ApSize, r.size},           {K::ApHole, r.hole},
                         {K::ApSlotWidth, r.slotWidth}, {K::ApSlotHeight, r.slotHeight},
                         {K::ApWidth, r.width},         {K::ApHeight, r.height},
                         {K::ApSpokeCount, r.spokeCount}, {K::ApSpokeWidth, r.spokeWidth},
                         {K::ApSpokeAngle, r.spokeAngle}};
            if (r.shape) {
                field(K::ApShape, [&] { Word(*r.shape, WrafTextKind::Plain); });
            }
            if (r.code) {
                field(K::ApCode, [&] { Int(*r.code); });
            }
            for (const auto& real : reals) {
                if (real.value) {
                    field(real.keyword, [&] { Real(*real.value); });
                }
            }
            if (r.extra) {
                field(K::ApExtra, [&] { Int(*r.extra); });
            }
            if (r.vertices) {
                // The number of points comes before the coordinates: three vertices give 3
                // followed by six reals. A list that is present but empty gives just 0, unlike an
                // absent one, which leaves out the field.
                field(K::ApVertices, [&] {
                    Int(static_cast<int32_t>(r.vertices->size()));
                    Points(*r.vertices);
                });
            }
            if (r.label) {
                field(K::ApLabel, [&] { Quoted(*r.label, WrafTextKind::Plain); });
            }
            if (r.unit) {
                field(K::ApUnit, [&] { Word(*r.unit, WrafTextKind::Plain); });
            }
            break;
        }
        case K::APERTURE_TABLE: {
            auto& r = static_cast<Wraf_APERTURE_TABLE&>(record);
            WriteChild(r.file.get());
            WriteChild(r.version.get());
            WriteChildren(r.apertures);
            break;
        }
        case K::Pad: {
            auto& r = static_cast<Wraf_Pad&>(record);
            // The first name is required before the optional second one, since a lone name is
            // taken as the first. A missing one is therefore filled in, in the record too.
            if (!r.firstName) {
                r.firstName = "PAD";
            }
            Int(r.index);
            Quoted(*r.firstName, WrafTextKind::Plain);
            if (r.secondName) {
                Quoted(*r.secondName, WrafTextKind::Plain);
            }
            break;
        }
        case K::PAD_DEF: {
            auto& r = static_cast<Wraf_PAD_DEF&>(record);
            Word(r.name, WrafTextKind::Plain);
            WriteChild(r.attributes.get());
            WriteChild(r.picture.get());
            break;
        }
        case K::PAD_STACK: {
            auto& r = static_cast<Wraf_PAD_STACK&>(record);
            WriteChildren(r.pads);
            WriteChildren(r.definitions);
            break;
        }
        default:
            break;
    }
    // Puts back the container's kind for the siblings that follow in the same list.
    parent_ = parent;
}

// Reads top records until the end of the text and appends them to the list without clearing it.
// Options between records go to WrafReadOption, which changes the settings for the records after
// them. Reading stops at the first failure, and what was read until then stays in the list.
bool ReadWrafRecords(FileTok& tok, std::vector<std::unique_ptr<Wraf_Obj>>& records) {
    while (!tok.AtEnd()) {
        int32_t id = 0;
        if (!tok.ReadKeyword(id)) {
            return false;
        }
        if (id == K::OptionOpener) {
            if (!WrafReadOption(tok)) {
                return false;
            }
            continue;
        }
        std::unique_ptr<Wraf_Obj> record;
        // The order of the tests matters: the first checks that id is the opener, the second
        // overwrites id with the record's keyword, and the third makes a record from it. A keyword
        // that yields no record ends the reading.
        if (id != K::Opener || !tok.ReadKeyword(id) || (record = WrafMakeRecord(id)) == nullptr) {
            return false;
        }
        const bool read = record->Read(tok);
        // Stored before the result is checked, so a record that failed partway is still handed to
        // the caller as the last in the list.
        records.push_back(std::move(record));
        if (!read) {
            return false;
        }
    }
    return true;
}

// Reads from the string's own memory through a POSIX memory stream, without a temporary file. The
// const_cast is there because fmemopen takes a non-const pointer; the stream is opened for reading
// only. If it cannot be opened, the list is left untouched.
bool ReadWrafText(const std::string& text, std::vector<std::unique_ptr<Wraf_Obj>>& records) {
    std::FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (file == nullptr) {
        return false;
    }
    FileTok tok;
    const bool read = WrafOpenText(tok, file) && ReadWrafRecords(tok, records);
    // Runs on failure as well as success, and before fclose, so the tokenizer lets go of the
    // stream while it is still open.
    tok.Close();
    std::fclose(file);
    return read;
}
