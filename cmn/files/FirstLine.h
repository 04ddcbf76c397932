// The first line of a design file, which both viewers' open dispatchers read to choose a
// reader, and the marks of the older product line's files there: its company line, and the tag
// its binary databases carry at byte 24. The older text formats' tests look further, at the
// first line that is not blank and no comment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace firstline {

constexpr char kCompanyLine[] = "Vantrell Design Database ";
constexpr size_t kOldDatabaseTagOffset = 24;
constexpr char kOldDatabaseTag[] = "Zentor/VANTRELL";
// The line is read into a buffer of this size.
constexpr size_t kSize = 50;

// Why Read gave no line.
enum class Failure { None, NotOpened, NotAFile };

// The first line, at most kSize - 1 bytes, without its line end, zero-filled after it; its
// length in bytes (a binary database's line holds zero bytes before its tag). False when the
// file cannot be opened (errno says why) or is no regular file: a device, FIFO or folder is
// never read as a design, and the open does not wait on it.
bool Read(const char* path, char (&line)[kSize], size_t& length, Failure* failure = nullptr);

// The first line of a regular file that holds something other than blanks (space, tab and the
// further characters `blanks` names) and does not begin with ';', its leading blanks passed
// over. The file is read in pieces of at most `piece` characters, each piece of a longer line
// counting as a line. A zero byte is a character like any other: a line of them decides.
// Nothing when there is no such line or the file cannot be opened as a regular file.
std::optional<std::string> FirstSignificantLine(const char* path, size_t piece,
                                                const char* blanks = "");

}  // namespace firstline
