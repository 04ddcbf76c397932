// The check of targets for the desktop's opener.
#include "cmn/shell/ShellOpenTarget.h"

#include <sys/stat.h>

#include <cctype>
#include <cstddef>

namespace {

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    const std::string tail(suffix);
    if (text.size() < tail.size()) {
        return false;
    }
    for (size_t i = 0; i < tail.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[text.size() - tail.size() + i]);
        if (std::tolower(c) != tail[i]) {
            return false;
        }
    }
    return true;
}

// The scheme of an address ("http" of "http://..."); empty for a path. One letter before the
// colon is a drive letter of a Windows path, not a scheme.
std::string SchemeOf(const std::string& target) {
    size_t i = 0;
    while (i < target.size() && (std::isalnum(static_cast<unsigned char>(target[i])) ||
                                 target[i] == '+' || target[i] == '-' || target[i] == '.')) {
        ++i;
    }
    if (i < 2 || i >= target.size() || target[i] != ':' ||
        !std::isalpha(static_cast<unsigned char>(target[0]))) {
        return {};
    }
    std::string scheme = target.substr(0, i);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local path of a "file:" address: the host part skipped, "%xx" decoded, the query and
// fragment left off.
std::string PathOfFileAddress(const std::string& address) {
    std::string rest = address.substr(5);
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
    }
    const size_t end = rest.find_first_of("?#");
    if (end != std::string::npos) {
        rest.resize(end);
    }
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size()) {
            const int high = HexValue(rest[i + 1]);
            const int low = HexValue(rest[i + 2]);
            if (high >= 0 && low >= 0) {
                path += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        path += rest[i];
    }
    return path;
}

bool IsRefusedLocalPath(const std::string& path) {
    if (path.empty()) {
        return true;
    }
    if (EndsWithNoCase(path, ".desktop")) {
        return true;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

}  // namespace

bool IsRefusedOpenTarget(const std::string& target) {
    if (target.empty() || target[0] == '-') {
        return true;
    }
    const std::string scheme = SchemeOf(target);
    if (scheme.empty()) {
        return IsRefusedLocalPath(target);
    }
    if (scheme == "file") {
        return IsRefusedLocalPath(PathOfFileAddress(target));
    }
    return false;
}
