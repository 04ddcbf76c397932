// Part labels in digits or letters, and the splits of part references and designators.
#include "Sch/objects/PartRef.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int32_t kMaxPart = 5000;

// A, B, ... Z, AA, AB, ...: bijective base 26.
std::string LetterLabel(int32_t part) {
    std::string label;
    while (part > 0) {
        --part;
        label.insert(label.begin(), static_cast<char>('A' + part % 26));
        part /= 26;
    }
    return label;
}

// The part a label names, 0 when it is not a label or names a part beyond the largest.
int32_t ParseLabel(const char* label) {
    if (*label == '\0') {
        return 0;
    }
    int64_t value = 0;
    if (std::isdigit(static_cast<unsigned char>(*label)) != 0) {
        for (const char* c = label; *c != '\0'; ++c) {
            if (std::isdigit(static_cast<unsigned char>(*c)) == 0) {
                return 0;
            }
            value = value * 10 + (*c - '0');
            if (value > kMaxPart) {
                return 0;
            }
        }
        return static_cast<int32_t>(value);
    }
    for (const char* c = label; *c != '\0'; ++c) {
        const int up = std::toupper(static_cast<unsigned char>(*c));
        if (up < 'A' || up > 'Z') {
            return 0;
        }
        value = value * 26 + (up - 'A' + 1);
        if (value > kMaxPart) {
            return 0;
        }
    }
    return static_cast<int32_t>(value);
}

}  // namespace

std::string MakePartRef(const char* base, int32_t part, bool letters) {
    std::string ref = base != nullptr ? base : "";
    if (part <= 0) {
        return ref;
    }
    ref += ':';
    ref += letters ? LetterLabel(part) : std::to_string(part);
    return ref;
}

std::string PartRefBase(const std::optional<std::string>& name) {
    std::string base;
    SplitPartRef(name ? name->c_str() : "", &base);
    return base;
}

int32_t SplitPartRef(const char* name, std::string* base) {
    const char* text = name != nullptr ? name : "";
    const char* colon = std::strrchr(text, ':');
    if (base != nullptr) {
        base->assign(text, colon != nullptr ? static_cast<size_t>(colon - text) : std::strlen(text));
    }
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
    if (count == 0 || count > 9) {
        out.part = 0;
        return false;
    }
    out.prefix = base.substr(0, digits);
    out.number = std::stoi(base.substr(digits));
    return true;
}
