// Part labels in digits or letters, and the splits of part references and designators.
#include "Sch/objects/PartRef.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "cmn/util/MorvelLibNames.h"

namespace {

constexpr int32_t kMaxPart = 5000;

// The part a label names, 0 when it is not a label or names a part beyond the largest.
int32_t ParseLabel(const char* label) {
    // Anything outside 0 to 5000 reads as no part: the label "5001" gives 0, just as an invalid
    // one does.
    const int32_t part = ParsePartDesignator(label);
    return part >= 0 && part <= kMaxPart ? part : 0;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(const char* text) {
    // A null text counts as empty.
    std::string_view view = text != nullptr ? text : "";
    while (!view.empty() && IsBlank(view.front())) {
        view.remove_prefix(1);
    }
    while (!view.empty() && IsBlank(view.back())) {
        view.remove_suffix(1);
    }
    return std::string(view);
}

void CutTo(std::string& text, int32_t size) {
    // The size includes room for a terminating zero, as for a character buffer: 30 keeps 29
    // characters, and 0 or less empties the text.
    const size_t room = size > 0 ? static_cast<size_t>(size - 1) : 0;
    if (text.size() > room) {
        text.resize(room);
    }
}

void AppendPart(std::string& ref, int32_t part, bool letters) {
    // "U7" with part 2 becomes "U7:2", or "U7:B" in letters; part 0 or below leaves it as it is.
    if (part >= 1) {
        ref += ':';
        ref += FormatPartDesignator(part, letters);
    }
}

}  // namespace

std::string MakePartRef(const char* base, int32_t part, bool letters) {
    std::string ref = base != nullptr ? base : "";
    AppendPart(ref, part, letters);
    return ref;
}

std::string MakePartRef(const char* reference, int32_t part, int32_t size, bool letters) {
    std::string ref = Trimmed(reference);
    // Cut before the part is added, so the suffix survives and the result may exceed the size:
    // "CONN" with size 4 and part 2 gives "CON:2".
    CutTo(ref, size);
    AppendPart(ref, part, letters);
    return ref;
}

std::string MakeRefDes(const char* prefix, int32_t number, int32_t part, int32_t size,
                       bool letters) {
    std::string ref = Trimmed(prefix);
    if (number > 0) {
        ref += std::to_string(number);
    }
    AppendPart(ref, part, letters);
    // Cut last, so here the suffix can be lost: "U", 12, part 3 and size 4 build "U12:3" and
    // return "U12".
    CutTo(ref, size);
    return ref;
}

bool ParseRefDes(const char* name, std::string& prefix, int32_t prefixSize, int32_t& number,
                 int32_t& part) {
    std::string reference;
    // The part is set even when the call later returns false; number and prefix are then
    // untouched.
    part = SplitPartRef(name, &reference);
    size_t digits = reference.size();
    // The cast matters: isdigit is undefined for negative char values.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(reference[digits - 1])) != 0) {
        --digits;
    }
    const size_t count = reference.size() - digits;
    // Nine digits fit in 32 bits, so stoi below cannot overflow.
    if (count > 9) {
        return false;
    }
    number = count > 0 ? std::stoi(reference.substr(digits)) : 0;
    prefix = reference.substr(0, digits);
    CutTo(prefix, prefixSize);
    return true;
}

std::string PartRefBase(const std::optional<std::string>& name) {
    std::string base;
    SplitPartRef(name ? name->c_str() : "", &base);
    return base;
}

int32_t SplitPartRef(const char* name, std::string* base) {
    const char* text = name != nullptr ? name : "";
    const char* colon = std::strrchr(text, ':');
    // A leading colon is part of the name, so ":2" stays whole with part 0. Only the last colon
    // splits: "A:B:2" gives "A:B" and 2.
    if (colon == text) {
        colon = nullptr;
    }
    if (base != nullptr) {
        base->assign(text, colon != nullptr ? static_cast<size_t>(colon - text) : std::strlen(text));
    }
    // The suffix is already off the base even when it names no part: "U1:9999" gives "U1" and 0.
    return colon != nullptr ? ParseLabel(colon + 1) : 0;
}

bool SplitRefDes(const char* name, RefDesParts& out) {
    out = RefDesParts();
    if (name == nullptr || *name == '\0') {
        return false;
    }
    std::string base;
    out.part = SplitPartRef(name, &base);
    size_t digits = base.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(base[digits - 1])) != 0) {
        --digits;
    }
    const size_t count = base.size() - digits;
    // Unlike ParseRefDes, a name without a number fails here, and the part is cleared so that out
    // holds only defaults. "R12:3" gives "R", 12 and 3.
    if (count == 0 || count > 9) {
        out.part = 0;
        return false;
    }
    out.prefix = base.substr(0, digits);
    out.number = std::stoi(base.substr(digits));
    return true;
}
