// Design configuration files: reading the lines, the cross-reference entry, the sheet walk,
// and finding the files they name on a file system that tells case apart.
#include "cmn/interchange/WrafdCfg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"

namespace {

// Reads a "design.cfg" file into memory and answers questions about its lines by splitting them
// into tokens at blanks. Open must come first: it fills lines_ and rewinds walk_, and the lookups
// then work on the stored lines without touching the file again. GetXrefFile searches from the top
// on each call, while FirstSheetFile and NextSheetFile share walk_, so an object supports one
// sheet walk at a time. LocalPath uses none of this state and looks at the disk instead.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The tokens of a line cut to its first `limit` characters.
std::vector<std::string> Tokens(const std::string& line, size_t limit) {
    const std::string cut = line.substr(0, std::min(line.size(), limit));
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < cut.size()) {
        while (at < cut.size() && IsBlank(cut[at])) {
            ++at;
        }
        const size_t start = at;
        while (at < cut.size() && !IsBlank(cut[at])) {
            ++at;
        }
        // Trailing blanks leave start at the end of the text; without this test they would add an
        // empty token and raise the counts that callers check.
        if (at > start) {
            tokens.push_back(cut.substr(start, at - start));
        }
    }
    return tokens;
}

// The terminator needs room too: a size of 12 takes a token of 11 characters and refuses one of
// 12, leaving the buffer untouched.
bool CopyToken(const std::string& token, char* buffer, int32_t size) {
    if (buffer == nullptr || size <= 0 || token.size() >= static_cast<size_t>(size)) {
        return false;
    }
    std::memcpy(buffer, token.c_str(), token.size() + 1);
    return true;
}

bool IsConfigurationName(const char* path) {
    char name[GenFile::kMaxPath];
    return GenFile::GetFileName(path, name, sizeof name) != nullptr &&
           StrCompareNoCase(name, "design.cfg") == 0;
}

}  // namespace

bool WrafdCfg::Open(const char* path) {
    lines_.clear();
    walk_ = 0;
    if (path == nullptr || !IsConfigurationName(path)) {
        return false;
    }
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        return false;
    }
    char piece[kMaxLine + 1];
    bool ok = true;
    while (std::fgets(piece, sizeof piece, file) != nullptr) {
        // A line of the file longer than 255 characters arrives in several pieces, and each piece
        // is tested and stored as a line of its own.
        std::string line(piece);
        // Every line holds a blank; an empty line holds none.
        if (std::none_of(line.begin(), line.end(), IsBlank)) {
            ok = false;
            break;
        }
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines_.push_back(std::move(line));
    }
    if (std::ferror(file) != 0) {
        ok = false;
    }
    std::fclose(file);
    // Lines read before a failure are dropped, so the lookups never answer from half a file. A
    // file with no lines at all still succeeds.
    if (!ok) {
        lines_.clear();
    }
    return ok;
}

bool WrafdCfg::GetXrefFile(char* buffer, int32_t size) const {
    if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    for (const std::string& line : lines_) {
        const std::vector<std::string> tokens = Tokens(line, kXrefLineLimit);
        if (tokens.size() >= 2 && ResStrCompareNoCase(kXrefKeyword, tokens[0].c_str()) == 0) {
            // The first match decides: a name that does not fit ends the search, and later lines
            // are not tried.
            return CopyToken(tokens[1], buffer, size);
        }
    }
    return false;
}

bool WrafdCfg::FirstSheetFile(char* buffer, int32_t size) {
    walk_ = 0;
    return NextSheetFile(buffer, size);
}

bool WrafdCfg::NextSheetFile(char* buffer, int32_t size) {
    while (walk_ < lines_.size()) {
        const std::vector<std::string> tokens = Tokens(lines_[walk_], kSheetLineLimit);
        // Stepping before the test makes the next call resume behind the line just answered.
        ++walk_;
        if (tokens.size() >= 3 && ResStrCompareNoCase(kSheetKeyword, tokens[0].c_str()) == 0) {
            if (!CopyToken(tokens[2], buffer, size)) {
                walk_ = lines_.size();
                return false;
            }
            return true;
        }
    }
    return false;
}

std::vector<size_t> WrafdCfg::PassedOverLines() const {
    std::vector<size_t> passed;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Each line is cut with the same two limits as in the searches, so this list agrees with
        // what they skip. A sheet keyword followed by one token, for instance, is listed because
        // the walk needs three.
        const std::vector<std::string> xref = Tokens(lines_[i], kXrefLineLimit);
        const std::vector<std::string> sheet = Tokens(lines_[i], kSheetLineLimit);
        const bool isXref =
            xref.size() >= 2 && ResStrCompareNoCase(kXrefKeyword, xref[0].c_str()) == 0;
        const bool isSheet =
            sheet.size() >= 3 && ResStrCompareNoCase(kSheetKeyword, sheet[0].c_str()) == 0;
        if (!xref.empty() && !isXref && !isSheet) {
            passed.push_back(i + 1);
        }
    }
    return passed;
}

std::string WrafdCfg::LocalPath(const std::string& path) {
    namespace fs = std::filesystem;
    std::string text = path;
    std::replace(text.begin(), text.end(), '\\', '/');
    std::error_code error;
    // The error_code form keeps an unreadable folder from throwing; it merely counts as not found.
    if (text.empty() || fs::exists(text, error)) {
        return text;
    }
    const bool absolute = text.front() == '/';
    fs::path found = absolute ? fs::path("/") : fs::path();
    size_t at = absolute ? 1 : 0;
    // The bound includes text.size() so that a path ending in '/' yields one last empty part,
    // which is skipped; at then passes the size and the loop ends.
    while (at <= text.size()) {
        size_t end = text.find('/', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string part = text.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") {
            continue;
        }
        fs::path exact = found / part;
        if (part != ".." && !fs::exists(exact, error)) {
            std::vector<std::string> matches;
            // A relative path starts with an empty found, which cannot be listed, so its first
            // part is looked up in the current folder.
            const fs::path folder = found.empty() ? fs::path(".") : found;
            for (fs::directory_iterator it(folder, error), stop; !error && it != stop;
                 it.increment(error)) {
                const std::string name = it->path().filename().string();
                if (StrCompareNoCase(name.c_str(), part.c_str()) == 0) {
                    matches.push_back(name);
                }
            }
            if (matches.empty()) {
                return text;
            }
            // Folder listings come in no fixed order, so the smallest name is taken to give the
            // same answer every time: of "Sheets" and "sheets", the first wins because capitals
            // sort lower.
            exact = found / *std::min_element(matches.begin(), matches.end());
        }
        found = std::move(exact);
    }
    return found.string();
}
