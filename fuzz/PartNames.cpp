// The schematic's part names on random text: a reference taken apart at its last colon, made
// again, and designators split into prefix, number and part and made again. The first byte
// gives the output length of the forms that cut, and whether parts are written in letters;
// the rest is the name. Made again from its split, a name whose part label is written as the
// label of its number comes back, apart from blanks around the reference.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Sch/objects/PartRef.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) {
        ++first;
    }
    while (last > first && IsBlank(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetAssertionCallback([](const char*, int32_t) { __builtin_trap(); });
    if (size < 1) {
        return 0;
    }
    const int32_t length = data[0] & 0x7F;
    const bool letters = (data[0] & 0x80) != 0;
    // The name as a C text: up to its first zero byte.
    std::string name(reinterpret_cast<const char*>(data + 1), size - 1);
    name.resize(name.find('\0') != std::string::npos ? name.find('\0') : name.size());

    std::string base;
    const int32_t part = SplitPartRef(name.c_str(), &base);
    Check(part >= 0);
    Check(base.size() <= name.size() && name.compare(0, base.size(), base) == 0);
    if (base.size() == name.size()) {
        Check(part == 0);
        Check(MakePartRef(base.c_str(), part, false) == name);
    }
    const std::string label = base.size() < name.size() ? name.substr(base.size() + 1) : "";
    const bool labelInLetters = !label.empty() && std::isalpha(static_cast<unsigned char>(label[0])) != 0;
    if (part >= 1 && FormatPartDesignator(part, labelInLetters) == label) {
        Check(MakePartRef(base.c_str(), part, labelInLetters) == name);
        Check(MakePartRef(base.c_str(), part, static_cast<int32_t>(name.size()) + 1,
                          labelInLetters) == Trimmed(base) + ":" + label);
    }
    // The forms that cut stay inside their length, the part's label apart.
    const std::string cut = MakePartRef(name.c_str(), part, length, letters);
    const std::string suffix = part >= 1 ? ":" + FormatPartDesignator(part, letters) : "";
    Check(cut.size() <= static_cast<size_t>(length > 0 ? length - 1 : 0) + suffix.size());
    Check(cut.size() >= suffix.size() && cut.compare(cut.size() - suffix.size(), suffix.size(), suffix) == 0);

    std::string prefix;
    int32_t number = -1;
    int32_t parsedPart = -1;
    if (ParseRefDes(name.c_str(), prefix, length, number, parsedPart)) {
        Check(parsedPart == part);
        Check(number >= 0 && number <= 999999999);
        Check(prefix.size() <= static_cast<size_t>(length > 0 ? length - 1 : 0));
        const std::string made = MakeRefDes(prefix.c_str(), number, parsedPart, length, letters);
        Check(made.size() <= static_cast<size_t>(length > 0 ? length - 1 : 0));
    }
    RefDesParts parts;
    if (SplitRefDes(name.c_str(), parts)) {
        Check(parts.part == part && parts.number >= 0);
    }
    return 0;
}
