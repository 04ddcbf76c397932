// The pieces of one line of resource text: bare words and quoted texts, and the numbers that
// words stand for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct ResourceToken {
    bool quoted = false;
    std::string text;  // a quoted text with its escapes resolved
};

// Splits a line at blanks; a word beginning with '#' starts a comment that runs to the end.
// False with the reason in what when a quoted text is bad or text follows a closing quote.
bool SplitResourceLine(std::string_view line, std::vector<ResourceToken>& tokens,
                       std::string& what);

// Reads a quoted text with escapes from the start of rest; rest is left after the closing
// quote.
bool ParseQuotedText(std::string_view& rest, std::string& out, std::string& what);

// An unsigned decimal or 0x-hexadecimal number of at most max; none when it is not one.
std::optional<uint32_t> ParseResourceNumber(std::string_view token, uint32_t max);
// A decimal number with an optional minus sign, from min to max.
std::optional<int32_t> ParseResourceSigned(std::string_view token, int32_t min, int32_t max);

std::string_view TrimResourceBlanks(std::string_view text);

// A word for a message: at most 40 characters of it in single quotes.
std::string QuoteForMessage(std::string_view text);

}  // namespace plat
