// DXF texts into the drawing's ANSI code page, through the C library's character set
// converters.
#include "cmn/dxf/DxfTextCoder.h"

#include <iconv.h>

#include <cctype>
#include <charconv>
#include <cstring>

namespace {

// Turns raw drawing texts into bytes of one ANSI code page. Setup picks the code page and whether
// the input is UTF-8, and has to run before Decode for either to differ from the defaults. Decode
// copies plain texts unchanged and otherwise walks the bytes, sending escapes and UTF-8 sequences
// through AppendCodePoint. That method opens the converter on first need and remembers results per
// code point until the next Setup.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Without UTF-8, high bytes already belong to the code page, so just an escape prefix calls for
// work.
bool NeedsDecoding(std::string_view raw, bool utf8) {
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c >= 0x80 && utf8) {
            return true;
        }
        if (c == '\\' && i + 2 < raw.size() && raw[i + 1] == 'U' && raw[i + 2] == '+') {
            return true;
        }
    }
    return false;
}

// "\U+XXXX" at the position: its code point, or -1.
int64_t EscapeAt(std::string_view raw, size_t i) {
    if (i + 7 > raw.size() || raw[i] != '\\' || raw[i + 1] != 'U' || raw[i + 2] != '+') {
        return -1;
    }
    uint32_t value = 0;
    const char* first = raw.data() + i + 3;
    // All four characters must be hex digits: "\U+00E9" gives 233, while "\U+E9" followed by a
    // space stops early and yields -1.
    const auto [at, ec] = std::from_chars(first, first + 4, value, 16);
    return ec == std::errc() && at == first + 4 ? int64_t{value} : -1;
}

// The UTF-8 sequence at the position: its code point and length; a malformed one is one
// byte standing for U+FFFD.
uint32_t Utf8At(std::string_view raw, size_t i, size_t& length) {
    const auto lead = static_cast<unsigned char>(raw[i]);
    length = 1;
    int32_t follow = 0;
    uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        follow = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        follow = 2;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        follow = 3;
        value = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    // length is still 1 on each failure path, so the caller steps over one byte and tries again at
    // the next.
    if (i + static_cast<size_t>(follow) >= raw.size()) {
        return 0xFFFD;
    }
    for (int32_t k = 1; k <= follow; ++k) {
        const auto c = static_cast<unsigned char>(raw[i + static_cast<size_t>(k)]);
        if ((c & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each following byte adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29 gives 233.
        value = (value << 6) | (c & 0x3F);
    }
    // Overlong forms and surrogates are malformed.
    if ((follow == 2 && value < 0x800) || (follow == 3 && (value < 0x10000 || value > 0x10FFFF)) ||
        (value >= 0xD800 && value <= 0xDFFF)) {
        return 0xFFFD;
    }
    length = static_cast<size_t>(follow) + 1;
    return value;
}

}  // namespace

DxfTextCoder::DxfTextCoder() = default;

DxfTextCoder::~DxfTextCoder() {
    Close();
}

void DxfTextCoder::Close() {
    if (converter_ != nullptr) {
        iconv_close(static_cast<iconv_t>(converter_));
        converter_ = nullptr;
    }
    // The remembered bytes belong to the old code page and must go with its converter.
    encoded_.clear();
}

void DxfTextCoder::Setup(std::string_view dwgCodePage, bool utf8) {
    Close();
    utf8_ = utf8;
    codePage_ = "CP1252";
    // "ANSI_1251" names Windows code page 1251; the digits are all that is taken.
    std::string digits;
    const std::string_view prefix = dwgCodePage.substr(0, 5);
    if (dwgCodePage.size() > 5 && (prefix == "ANSI_" || prefix == "ansi_")) {
        for (char c : dwgCodePage.substr(5)) {
            // A character that is no digit, or a sixth digit, discards the whole number, which
            // leaves CP1252 in place.
            if (!std::isdigit(static_cast<unsigned char>(c)) || digits.size() >= 5) {
                digits.clear();
                break;
            }
            digits.push_back(c);
        }
    }
    if (!digits.empty()) {
        const std::string candidate = "CP" + digits;
        // The converter is opened once just to learn whether the library knows the code page;
        // "ANSI_1251" is tried as "CP1251".
        const iconv_t probe = iconv_open(candidate.c_str(), "UTF-32LE");
        if (probe != kNoConverter) {
            iconv_close(probe);
            codePage_ = candidate;
        }
    }
}

void DxfTextCoder::AppendCodePoint(std::string& out, uint32_t codePoint) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
        return;
    }
    const auto known = encoded_.find(codePoint);
    if (known != encoded_.end()) {
        out += known->second;
        return;
    }
    if (converter_ == nullptr) {
        const iconv_t made = iconv_open(codePage_.c_str(), "UTF-32LE");
        // iconv_open reports failure as -1, while this class marks "not open" with null, so the
        // value is translated here.
        converter_ = made == kNoConverter ? nullptr : made;
    }
    std::string bytes = "?";
    if (converter_ != nullptr && codePoint != 0xFFFD) {
        // The bytes are laid out lowest first to match UTF-32LE on any host: 0x20AC becomes AC 20
        // 00 00.
        char in[4] = {static_cast<char>(codePoint & 0xFF), static_cast<char>((codePoint >> 8) & 0xFF),
                      static_cast<char>((codePoint >> 16) & 0xFF),
                      static_cast<char>((codePoint >> 24) & 0xFF)};
        char result[8];
        char* inPtr = in;
        size_t inLeft = sizeof in;
        char* outPtr = result;
        size_t outLeft = sizeof result;
        auto* cd = static_cast<iconv_t>(converter_);
        // A failed conversion, unread input or empty output keeps the "?" set above.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) &&
            inLeft == 0 && outPtr > result) {
            bytes.assign(result, static_cast<size_t>(outPtr - result));
        }
        // Back to the initial shift state for the next character.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // Past 4096 entries the results are still right, but new characters are converted each time. A
    // "?" is remembered like any other result.
    if (encoded_.size() < 4096) {
        encoded_.emplace(codePoint, bytes);
    }
    out += bytes;
}

std::string DxfTextCoder::Decode(std::string_view raw) {
    if (!NeedsDecoding(raw, utf8_)) {
        return std::string(raw);
    }
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size();) {
        const int64_t escaped = EscapeAt(raw, i);
        if (escaped >= 0) {
            AppendCodePoint(out, static_cast<uint32_t>(escaped));
            // Seven is the length of the whole escape: backslash, "U", "+" and four digits.
            i += 7;
            continue;
        }
        const auto c = static_cast<unsigned char>(raw[i]);
        if (c < 0x80 || !utf8_) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        size_t length = 1;
        AppendCodePoint(out, Utf8At(raw, i, length));
        i += length;
    }
    return out;
}
