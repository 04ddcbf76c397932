// A path held as a string, with its parts computed on demand and shortening for display
// ("...\" in place of the folders that do not fit).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Width of a text in the current font of a drawing context, in pixels.
using TextWidthFn = std::function<int32_t(std::string_view text)>;

class AFilenameString : public std::string {
public:
    using std::string::string;
    AFilenameString() = default;
    AFilenameString(const std::string& text) : std::string(text) {}

    // "C:" or empty.
    AFilenameString Drive() const;
    // Without drive, with one trailing separator; empty when none or it holds a wildcard.
    AFilenameString Directory() const;
    AFilenameString DriveAndDirectory() const;
    AFilenameString Title() const;
    // Empty when the name is empty or holds a wildcard.
    AFilenameString FileName() const;
    AFilenameString Extension() const;
    AFilenameString PathWithoutExtension() const;

    AFilenameString CompactToLength(int32_t maxCharacters) const;
    AFilenameString CompactToWidth(int32_t maxWidth, const TextWidthFn& textWidth) const;

    // The new name must be a valid name with an extension; otherwise the path stays.
    void ChangeFileName(const char* newName);
    // Empty, or beginning with a point.
    void ChangeExtension(const char* extension);
    void AddTrailingBackslash();
    void RemoveTrailingBackslash();

private:
    // Changing operations work in a path buffer of this size.
    static constexpr int32_t kPathBuffer = 260;
    bool CheckLength() const;
    template <class Fits>
    AFilenameString Compact(Fits fits, bool fileNameTooWide) const;
};
