// Finds stroke font files in the font folder or the program's folder, checks the required
// faces at start-up and lists the faces a text style may choose.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class MorvelArray;

namespace plat {
class Window;
}

// Messages of the font set-up.
inline constexpr uint32_t kMsgFontMissing = 5045;          // warning: a wanted face is missing
inline constexpr uint32_t kMsgRequiredFontMissing = 5046;  // error: "QUALITY" is missing
inline constexpr uint32_t kMsgFontFallback = 5053;         // warning: face replaced by "QUALITY"

class FontFinder {
public:
    struct Entry {
        int32_t kind = 0;  // 1 a Windows font, 3 a stroke font file
        int32_t one = 1;
        char name[32] = {};
    };

    explicit FontFinder(const plat::Window* parent = nullptr);
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    bool CheckRequiredFonts(const char* folder);
    // where: 0 the font folder, 1 the program's folder. Answers the length written; 0, with an
    // empty path, for a name that is not a file name (IsFontFileName).
    int32_t MakeFontPath(char* buffer, int32_t size, const char* name, int32_t where) const;
    bool FirstFont(Entry& out);
    bool NextFont(Entry& out);
    bool BuildFontList();
    void ScanFontFiles();

    const std::string& GetFontFolder() const { return folder_; }
    void SetFontFolder(const char* folder) { folder_ = folder != nullptr ? folder : ""; }

    // The program's folder with its trailing separator; tests point it elsewhere.
    static std::string ProgramFolder();
    static void SetProgramFolderForTest(const char* folder);

private:
    void AddEntry(int32_t kind, const char* name);

    MorvelArray* list_ = nullptr;
    int32_t cursor_ = 0;
    const plat::Window* parent_ = nullptr;
    std::string folder_;
};

// A face name names a file in a folder: not empty, no separator ("/" or "\\"), no "..".
bool IsFontFileName(const char* name);

// The environment's finder; null until the font set-up makes one.
FontFinder* GetEnvFontFinder();
void SetEnvFontFinder(FontFinder* finder);

inline constexpr const char* kRequiredFonts[3] = {"QUALITY", "BASIC", "LCOM"};
