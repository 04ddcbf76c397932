// The first line of a design file, which both viewers' open dispatchers read to choose a
// reader, and the marks of the older product line's files there: its company line, and the tag
// its binary databases carry at byte 24.
#pragma once

#include <cstddef>

namespace firstline {

constexpr char kCompanyLine[] = "Vantrell Design Database ";
constexpr size_t kOldDatabaseTagOffset = 24;
constexpr char kOldDatabaseTag[] = "Zentor/VANTRELL";
// The line is read into a buffer of this size.
constexpr size_t kSize = 50;

// The first line, at most kSize - 1 bytes, without its line end, zero-filled after it; its
// length in bytes (a binary database's line holds zero bytes before its tag). False when the
// file cannot be opened.
bool Read(const char* path, char (&line)[kSize], size_t& length);

}  // namespace firstline
