// The pieces the documentation objects' text forms share: an escaped text in double quotes and
// the name of a text style of the current design.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The text with backslash escapes, in double quotes.
std::string QuotedText(const std::string& text);
// The name of the current design's text style of this index, cut to `most` characters; empty
// without a design, for a negative (mixed) index or an index no style has.
std::string TextStyleName(int32_t index, size_t most);
