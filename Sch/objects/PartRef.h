// Part references of multi-part components: the base name, a colon and the part label (decimal
// digits, or letters A to Z, AA and on), and the split of a reference designator into its
// prefix, number and part. The one home of these names for every schematic tool.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The base name, ':' and the part's label; part 0 (or below) gives the base name alone.
std::string MakePartRef(const char* base, int32_t part, bool letters);

// The name without its part suffix, cut at the last ':' (the whole name when it has none, or
// when its only ':' is its first character); the part number the suffix names: digits or
// letters, 0 when there is no suffix or it names no part.
int32_t SplitPartRef(const char* name, std::string* base);

// The base name of a reference designator that may be missing: empty then.
std::string PartRefBase(const std::optional<std::string>& name);

// A reference designator taken apart: the letters before the number, the number (at most nine
// digits, else the designator has no number) and the part after a ':' (0 without one). False
// when the name is empty or has no number.
struct RefDesParts {
    std::string prefix;
    int32_t number = 0;
    int32_t part = 0;
};
bool SplitRefDes(const char* name, RefDesParts& out);

// A reference designator taken apart as the library helpers do: the part after the last ':'
// (0 without one), then the trailing digits as the number (0 when there are none) and the rest,
// cut to prefixSize - 1 characters, as the prefix. False when the number has more than nine
// digits.
bool ParseRefDes(const char* name, std::string& prefix, int32_t prefixSize, int32_t& number,
                 int32_t& part);

// The prefix without surrounding blanks, the number when above 0, then ":" and the part's
// designator when the part is 1 or more; cut to size - 1 characters.
std::string MakeRefDes(const char* prefix, int32_t number, int32_t part, int32_t size,
                       bool letters);
// The reference without surrounding blanks, cut to size - 1 characters, then ":" and the
// part's designator when the part is 1 or more.
std::string MakePartRef(const char* reference, int32_t part, int32_t size, bool letters);
