// Words, quoted texts and numbers of resource text.
#include "platform/resources/ResourceTokens.h"

namespace plat {
namespace {
// Cuts one line of resource text into tokens and turns bare words into numbers. SplitResourceLine
// drives the work: it trims blanks, hands a leading quote to ParseQuotedText, and cuts anything
// else at the next blank or quote. Progress is kept in a string_view that shrinks from the front,
// and the first error stops the split with its reason in what. The number parsers are separate and
// work on a token's text, returning nothing rather than a clamped value when it is malformed or
// out of range.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

std::string_view TrimResourceBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string QuoteForMessage(std::string_view text) {
    return "'" + std::string(text.substr(0, 40)) + "'";
}

// Appends to out without clearing it, so callers pass an empty string. On failure rest is left
// where it was, while out may already hold the characters read so far.
bool ParseQuotedText(std::string_view& rest, std::string& out, std::string& what) {
    if (rest.empty() || rest.front() != '"') {
        what = "expected a quoted text";
        return false;
    }
    size_t i = 1;
    while (i < rest.size()) {
        const char c = rest[i++];
        if (c == '"') {
            rest.remove_prefix(i);
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the text counts as unclosed.
        if (i >= rest.size()) {
            break;
        }
        const char e = rest[i++];
        switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '\\':
                out += '\\';
                break;
            case '"':
                out += '"';
                break;
            default:
                what = std::string("unknown escape \\") + e;
                return false;
        }
    }
    what = "text not closed by a quote";
    return false;
}

bool SplitResourceLine(std::string_view line, std::vector<ResourceToken>& tokens,
                       std::string& what) {
    tokens.clear();
    std::string_view rest = TrimResourceBlanks(line);
    while (!rest.empty()) {
        // Tested only where a token starts, so a#b stays one word.
        if (rest.front() == '#') {
            return true;
        }
        ResourceToken token;
        if (rest.front() == '"') {
            token.quoted = true;
            if (!ParseQuotedText(rest, token.text, what)) {
                return false;
            }
            if (!rest.empty() && !IsBlank(rest.front())) {
                what = "unexpected text after the closing quote";
                return false;
            }
        } else {
            size_t end = 0;
            // The word also stops at a quote, so that ab"c" is reported below instead of being
            // split silently.
            while (end < rest.size() && !IsBlank(rest[end]) && rest[end] != '"') {
                ++end;
            }
            token.text = std::string(rest.substr(0, end));
            rest.remove_prefix(end);
            if (!rest.empty() && rest.front() == '"') {
                what = "expected a blank before the quote after '" + token.text.substr(0, 40) + "'";
                return false;
            }
        }
        // An empty quoted text still gives a token; its quoted flag tells it from a bare word.
        // After a failure the tokens before the bad one remain.
        tokens.push_back(std::move(token));
        rest = TrimResourceBlanks(rest);
    }
    return true;
}

std::optional<uint32_t> ParseResourceNumber(std::string_view token, uint32_t max) {
    uint32_t base = 10;
    // A bare 0x is too short for this branch, so it is read as decimal and fails at the x.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
        base = 16;
        token.remove_prefix(2);
    }
    if (token.empty()) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (char c : token) {
        uint32_t digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * base + digit;
        // Checking after every digit keeps value at or below a 32-bit max before the next
        // multiplication, so 64 bits cannot overflow. With max 255, "256" goes 2, 25, 256 and is
        // refused.
        if (value > max) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(value);
}

std::optional<int32_t> ParseResourceSigned(std::string_view token, int32_t min, int32_t max) {
    const bool negative = !token.empty() && token.front() == '-';
    if (negative) {
        token.remove_prefix(1);
    }
    // Ten digits fit easily in 64 bits, so the loop needs no overflow check. Leading zeros count
    // towards the ten.
    if (token.empty() || token.size() > 10) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : token) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    if (value < min || value > max) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace plat
