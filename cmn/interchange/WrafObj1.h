// What every interchange record shares: the record base with its keyword and layer, owned
// children that compare by value, the reader state that option records set and records copy,
// the option records themselves, option dispatch, block skipping, the text conversion applied
// to every name read, and the record factory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "cmn/interchange/WrafKeywords.h"

class FileTok;
class WrafLayerMap;
struct MdCursor;
struct MdInstanceRow;
struct MdNetRow;
struct MdPinRow;

struct WrafPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const WrafPoint&) const = default;
};

// The text settings a text-like record copies from the reader state.
struct WrafTextSettings {
    int32_t justification = 0;  // vertical 0, 4, 8 (bottom, centre, top) plus 0, 1, 2 (left, centre, right)
    uint8_t mirror = 0;
    double rotation = 0.0;  // quarter turns
    double size = 0.0;
    bool operator==(const WrafTextSettings&) const = default;
};

class Wraf_Obj {
public:
    explicit Wraf_Obj(int32_t keywordId) : keywordId(keywordId) {}
    virtual ~Wraf_Obj() = default;
    Wraf_Obj(const Wraf_Obj&) = delete;
    Wraf_Obj& operator=(const Wraf_Obj&) = delete;

    // Reads the fields and children up to and including the record's own closer (the caller
    // has read the opener and the keyword); the record then takes the current layer, whether
    // the read succeeded or not.
    virtual bool Read(FileTok& tok);
    // The same kind of record with equal fields, children compared by value.
    virtual bool Equals(const Wraf_Obj& other) const = 0;
    bool operator==(const Wraf_Obj&) const = default;

    int32_t keywordId;
    int32_t layer = 0;

protected:
    virtual bool ReadFields(FileTok& tok) = 0;

    template <class T>
    static bool SameRecord(const T& self, const Wraf_Obj& other) {
        return typeid(self) == typeid(other) && self == static_cast<const T&>(other);
    }
};

// An owned child record (or none); two children are equal when both are absent or both
// records are equal.
template <class T>
class WrafChild : public std::unique_ptr<T> {
public:
    WrafChild() = default;
    template <class U>
        requires std::is_convertible_v<U*, T*>
    WrafChild(std::unique_ptr<U>&& record) : std::unique_ptr<T>(std::move(record)) {}  // NOLINT
    using std::unique_ptr<T>::operator=;

    friend bool operator==(const WrafChild& a, const WrafChild& b) {
        return a.get() == nullptr ? b.get() == nullptr : b.get() != nullptr && a->Equals(*b);
    }
};

// The kinds of WrafConvertText.
namespace WrafTextKind {
inline constexpr int32_t Unconverted = -1;  // taken as it stands
inline constexpr int32_t Plain = 0;
inline constexpr int32_t TypeName = 1;
inline constexpr int32_t BoardPin = 2;
inline constexpr int32_t SchematicPin = 3;
inline constexpr int32_t Net = 4;
}  // namespace WrafTextKind

// Records of one real, one point or one integer, then the closer.
class WrafRealRecord : public Wraf_Obj {
public:
    using Wraf_Obj::Wraf_Obj;
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafRealRecord&) const = default;

    double value = 0.0;

protected:
    bool ReadFields(FileTok& tok) override;
};

class WrafPointRecord : public Wraf_Obj {
public:
    using Wraf_Obj::Wraf_Obj;
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafPointRecord&) const = default;

    WrafPoint point;

protected:
    bool ReadFields(FileTok& tok) override;
};

class WrafIntRecord : public Wraf_Obj {
public:
    using Wraf_Obj::Wraf_Obj;
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafIntRecord&) const = default;

    int32_t value = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// Reader modes.
inline constexpr int32_t kWrafBoardMode = 0;
inline constexpr int32_t kWrafSchematicMode = 1;

// The modal values of the interchange text: option records set them, records copy them at the
// end of their read, and the older-database converters set them directly. One per process,
// used by one import at a time; a new reader resets it.
struct WrafReaderState {
    int32_t layer = 0;
    double lineWidth = 0.0;
    int32_t lineStyle = 1;  // 1 solid, 2 dashed, 3 dotted
    int32_t textJustification = 0;
    uint8_t textMirror = 0;
    double textRotation = 0.0;
    double textSize = 0.0;
    std::string afn;
    double amt = 0, cent = 0, dafd = 0, ddt = 0, ddu = 0, dli = 0, dlt = 0, dmt = 0, dor = 0;
    double dpt = 0, ds = 0, dtd = 0, dtl = 0, dts = 0, dus = 0, dwd = 0;
    double eba = 0, elf = 0, gdt = 0, lss = 0, mas = 0, pfc = 0, rls = 0;
    int32_t mode = kWrafBoardMode;
    const WrafLayerMap* layerMap = nullptr;

    WrafTextSettings TextSettings() const {
        return {textJustification, textMirror, textRotation, textSize};
    }
    bool operator==(const WrafReaderState&) const = default;
};

WrafReaderState& WrafState();
// Back to the values of a fresh process.
void ResetWrafState();

// Reads an option record after its opener (11202): the keyword, the value and the option
// closer; the value goes into the reader state. False for anything but an option keyword.
bool WrafReadOption(FileTok& tok);
// Skips to the closer that matches an opener already read; false at the end of the text.
bool WrafSkipBlock(FileTok& tok);
// Converts a name or text just read (kinds of WrafTextKind): backslash escapes, a trailing
// apostrophe as a leading '~', the special-character codes, and by kind blanks, commas and
// minus signs as '_'; kinds 3 and 4 double every '~'. The caller cuts the result to its field.
bool WrafConvertText(std::string& text, int32_t kind);

// Keeps the special-character codes that WrafConvertText replaces while it is open: each code
// is loaded from the resource module the first time a conversion needs it, then reused, so an
// import reads its codes once instead of three times per text. Without an open scope every
// conversion loads them afresh. Open it around one import, while the resource module stays
// as it is; a nested scope keeps codes of its own and gives the outer one back when it closes.
class WrafTextCodesScope {
public:
    WrafTextCodesScope();
    ~WrafTextCodesScope();
    WrafTextCodesScope(const WrafTextCodesScope&) = delete;
    WrafTextCodesScope& operator=(const WrafTextCodesScope&) = delete;

    // One code as loaded: empty when the resource module had no text for it.
    struct Code {
        char text[5] = {};
        bool loaded = false;
    };
    static constexpr int32_t kDegree = 0;
    static constexpr int32_t kDiameter = 1;
    static constexpr int32_t kPlusMinus = 2;
    static constexpr int32_t kCodeCount = 3;

    // The code with the index of the innermost open scope, loaded there on first use; null
    // when no scope is open.
    static const Code* OpenCode(int32_t index);

private:
    Code codes_[kCodeCount];
    WrafTextCodesScope* outer_;
};
// A name whose extension is one of the two library extensions (resource strings 11640 and
// 11642, without regard to case) becomes its base name, without folder and extension.
void WrafStripLibraryExtension(std::string& name);
// Opens the tokenizer on interchange text: every keyword, '%' comments, '"' quotes, lines of
// up to 1023 characters. False when a keyword text is missing from the resource module.
bool WrafOpenText(FileTok& tok, std::FILE* file);
// A new record of the keyword (an option record for an option keyword); null for a keyword
// that names no record.
std::unique_ptr<Wraf_Obj> WrafMakeRecord(int32_t keyword);

// --- option records: each reads one value and the option closer and sets the reader state ---

// An option whose value is a real kept in the state.
template <double WrafReaderState::*Value>
class WrafRealOption : public Wraf_Obj {
public:
    using Wraf_Obj::Wraf_Obj;
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafRealOption&) const = default;

protected:
    bool ReadFields(FileTok& tok) override;
};

using Wraf_Amt = WrafRealOption<&WrafReaderState::amt>;
using Wraf_Cent = WrafRealOption<&WrafReaderState::cent>;
using Wraf_Dafd = WrafRealOption<&WrafReaderState::dafd>;
using Wraf_Ddt = WrafRealOption<&WrafReaderState::ddt>;
using Wraf_Ddu = WrafRealOption<&WrafReaderState::ddu>;
using Wraf_Dli = WrafRealOption<&WrafReaderState::dli>;
using Wraf_Dlt = WrafRealOption<&WrafReaderState::dlt>;
using Wraf_Dmt = WrafRealOption<&WrafReaderState::dmt>;
using Wraf_Dor = WrafRealOption<&WrafReaderState::dor>;
using Wraf_Dpt = WrafRealOption<&WrafReaderState::dpt>;
using Wraf_Ds = WrafRealOption<&WrafReaderState::ds>;
using Wraf_Dtd = WrafRealOption<&WrafReaderState::dtd>;
using Wraf_Dtl = WrafRealOption<&WrafReaderState::dtl>;
using Wraf_Dts = WrafRealOption<&WrafReaderState::dts>;
using Wraf_Dus = WrafRealOption<&WrafReaderState::dus>;
using Wraf_Dwd = WrafRealOption<&WrafReaderState::dwd>;
using Wraf_Eba = WrafRealOption<&WrafReaderState::eba>;
using Wraf_Elf = WrafRealOption<&WrafReaderState::elf>;
using Wraf_Gdt = WrafRealOption<&WrafReaderState::gdt>;
using Wraf_Lss = WrafRealOption<&WrafReaderState::lss>;
using Wraf_Mas = WrafRealOption<&WrafReaderState::mas>;
using Wraf_Pfc = WrafRealOption<&WrafReaderState::pfc>;
using Wraf_Rls = WrafRealOption<&WrafReaderState::rls>;
using Wraf_Tr = WrafRealOption<&WrafReaderState::textRotation>;
using Wraf_Ts = WrafRealOption<&WrafReaderState::textSize>;
using Wraf_Wd = WrafRealOption<&WrafReaderState::lineWidth>;

// The options with other values.
#define WRAF_OPTION_CLASS(Name)                                                                 \
    class Name : public Wraf_Obj {                                                              \
    public:                                                                                     \
        using Wraf_Obj::Wraf_Obj;                                                               \
        bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); } \
        bool operator==(const Name&) const = default;                                           \
                                                                                                \
    protected:                                                                                  \
        bool ReadFields(FileTok& tok) override;                                                 \
    }

// A quoted text of at most 259 characters.
WRAF_OPTION_CLASS(Wraf_Afn);
// A real, read and dropped.
WRAF_OPTION_CLASS(Wraf_Apt);
// The line style word: 11484, 11456 or 11462 give 1, 2 or 3; any other fails.
WRAF_OPTION_CLASS(Wraf_Ls);
// The layer, by its name in the installed layer map (0 for a name it lacks); fails without a
// layer map.
WRAF_OPTION_CLASS(Wraf_Ly);
// Justification: horizontal L, C, R then vertical B, C, T; the recognised part is kept even
// when the record fails.
WRAF_OPTION_CLASS(Wraf_Tj);
// Mirror: Y or N.
WRAF_OPTION_CLASS(Wraf_Tm);

#undef WRAF_OPTION_CLASS
