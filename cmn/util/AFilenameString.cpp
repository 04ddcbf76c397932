// Path parts, changes and display shortening of AFilenameString.
#include "cmn/util/AFilenameString.h"

#include <cstring>

#include "gen/Assert.h"
#include "gen/GenFile.h"

namespace {

// Part buffers hold 256 characters and the terminator.
constexpr int32_t kPartBuffer = 257;

using SplitFn = char* (*)(const char*, char*, int32_t);

// Runs one of the GenFile splitters on a local buffer. The part is copied into the result before
// that buffer goes out of scope, and a null answer becomes an empty string.
AFilenameString PartOf(SplitFn split, const std::string& path) {
    char buffer[kPartBuffer];
    const char* part = split(path.c_str(), buffer, kPartBuffer);
    return part != nullptr ? AFilenameString(part) : AFilenameString();
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

}  // namespace

AFilenameString AFilenameString::Drive() const {
    return PartOf(GenFile::GetDrive, *this);
}

AFilenameString AFilenameString::Directory() const {
    AFilenameString directory = PartOf(GenFile::GetDirectory, *this);
    if (!directory.empty() && !IsSeparator(directory.back())) {
        // Put back the separator the path used.
        const std::string raw = GenFile::SplitPath(c_str()).directory;
        directory += raw.empty() ? '\\' : raw.back();
    }
    return directory;
}

AFilenameString AFilenameString::DriveAndDirectory() const {
    return Drive() + Directory();
}

AFilenameString AFilenameString::Title() const {
    return PartOf(GenFile::GetBaseName, *this);
}

AFilenameString AFilenameString::FileName() const {
    return PartOf(GenFile::GetFileName, *this);
}

AFilenameString AFilenameString::Extension() const {
    return PartOf(GenFile::GetExtension, *this);
}

AFilenameString AFilenameString::PathWithoutExtension() const {
    return DriveAndDirectory() + Title();
}

// Drops folders from the right until the text fits: "C:\a\b\f.txt" is tried as "C:\a\...\f.txt",
// then as "C:\...\f.txt", and then falls back to "f.txt". That fallback is not tested with fits,
// so a caller has to accept the bare file name as the last resort.
template <class Fits>
AFilenameString AFilenameString::Compact(Fits fits, bool fileNameTooWide) const {
    const AFilenameString fileName = FileName();
    if (fileNameTooWide) {
        return fileName;
    }
    AFilenameString folder = DriveAndDirectory();
    for (;;) {
        const size_t before = folder.size();
        // Without its trailing separator the last folder reads as a file name, so
        // DriveAndDirectory below yields the parent folder.
        if (!folder.empty() && IsSeparator(folder.back())) {
            folder.pop_back();
        }
        if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) {
            return fileName;
        }
        folder = folder.DriveAndDirectory();
        // Each round has to end shorter than it began, measured before the separator was removed;
        // this is what guarantees that the loop ends.
        if (folder.size() >= before) {
            return fileName;  // nothing left to drop
        }
        AFilenameString candidate = folder + "...\\" + fileName;
        if (fits(candidate)) {
            return candidate;
        }
    }
}

AFilenameString AFilenameString::CompactToLength(int32_t maxCharacters) const {
    // A negative limit counts as 0, which gives an empty string.
    const size_t max = maxCharacters > 0 ? static_cast<size_t>(maxCharacters) : 0;
    if (size() <= max) {
        return *this;
    }
    const AFilenameString fileName = FileName();
    // A name that fills the limit is cut from the right, so "layout.brd" with a limit of 5 becomes
    // "layou". Compact therefore runs only with a name shorter than the limit, and its fallback
    // fits too.
    if (fileName.size() >= max) {
        return AFilenameString(fileName.substr(0, max));
    }
    return Compact([max](const std::string& text) { return text.size() <= max; }, false);
}

AFilenameString AFilenameString::CompactToWidth(int32_t maxWidth,
                                                const TextWidthFn& textWidth) const {
    if (textWidth(*this) <= maxWidth) {
        return *this;
    }
    // A name that reaches the width leaves no room for a folder prefix, so it is returned whole,
    // even when it is wider than maxWidth; unlike CompactToLength, nothing is cut.
    const bool fileNameTooWide = textWidth(FileName()) >= maxWidth;
    return Compact([&](const std::string& text) { return textWidth(text) <= maxWidth; },
                   fileNameTooWide);
}

bool AFilenameString::CheckLength() const {
    // The terminator needs a place in the buffer as well: 259 characters pass, 260 do not. Callers
    // then leave the path unchanged.
    if (size() >= static_cast<size_t>(kPathBuffer)) {
        ZASSERT_FAILED();
        return false;
    }
    return true;
}

void AFilenameString::ChangeFileName(const char* newName) {
    if (!CheckLength()) {
        return;
    }
    if (newName == nullptr || !GenFile::IsValidNameAndExtension(newName)) {
        ZASSERT_FAILED();
        return;
    }
    char buffer[kPathBuffer];
    // The extra byte carries the terminator along, since the GenFile call edits the buffer in
    // place as a C string.
    std::memcpy(buffer, c_str(), size() + 1);
    GenFile::ReplaceNameAndExtension(buffer, kPathBuffer, newName);
    assign(buffer);
}

void AFilenameString::ChangeExtension(const char* extension) {
    if (!CheckLength()) {
        return;
    }
    char buffer[kPathBuffer];
    std::memcpy(buffer, c_str(), size() + 1);
    GenFile::ChangeExtension(buffer, kPathBuffer, extension);
    assign(buffer);
}

void AFilenameString::AddTrailingBackslash() {
    if (!CheckLength()) {
        return;
    }
    // Either kind of separator counts as present, and an empty path stays empty instead of turning
    // into a root.
    if (!empty() && !IsSeparator(back())) {
        push_back('\\');
    }
}

void AFilenameString::RemoveTrailingBackslash() {
    if (!CheckLength()) {
        return;
    }
    if (!empty() && IsSeparator(back())) {
        pop_back();
    }
}
