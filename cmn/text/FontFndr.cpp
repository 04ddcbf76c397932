// Finding stroke font files and listing the faces.
#include "cmn/text/FontFndr.h"

#include <algorithm>
#include <cstring>

#include "cmn/shell/ErrorBx.h"
#include "cmn/text/FontData.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"
#include "platform/system/ProgramPath.h"

namespace {

// Locates stroke font files in two places, the finder's own font folder and the program's folder,
// and lists the faces found there. CheckRequiredFonts or SetFontFolder must set the folder before
// the list is built, because ScanFontFiles reads it then and a later change does not rebuild the
// list. FirstFont builds the list on demand and rewinds the cursor that NextFont advances. The
// environment's finder and the folder override are file-level state, shared by all finders.
FontFinder* envFinder = nullptr;
std::string programFolderOverride;
bool programFolderOverridden = false;

bool EndsWithSeparator(const std::string& s) {
    return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

}  // namespace

// Refuses ".." anywhere in the name, so "a..b" fails although it holds no separator, while
// "QUALITY" passes.
bool IsFontFileName(const char* name) {
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const std::string text(name);
    return text.find_first_of("/\\") == std::string::npos && text.find("..") == std::string::npos;
}

FontFinder* GetEnvFontFinder() {
    return envFinder;
}

void SetEnvFontFinder(FontFinder* finder) {
    envFinder = finder;
}

// The program's stroke fonts lie beside it, or in the resource folder of the build tree or of
// an installed program; the first folder that holds QUALITY counts.
static std::string ProgramFontFolder() {
    const std::string program = plat::ProgramFolder();
    if (program.empty()) {
        return program;
    }
    // Order matters: the empty suffix tries the program's own folder first, and a copy of QUALITY
    // there hides the folders after it.
    for (const char* below : {"", "/fonts", "/res/fonts", "/../res/fonts", "/../share/zentor/res/fonts"}) {
        const std::string folder = program + below;
        if (!ResolveFontFile(folder + "/QUALITY.chr").empty()) {
            return folder;
        }
    }
    // With no QUALITY in any candidate, the plain program folder is answered, so callers still
    // have a path to name in their messages.
    return program;
}

std::string FontFinder::ProgramFolder() {
    std::string folder = programFolderOverridden ? programFolderOverride : ProgramFontFolder();
    if (!folder.empty() && !EndsWithSeparator(folder)) {
        folder += '/';
    }
    return folder;
}

void FontFinder::SetProgramFolderForTest(const char* folder) {
    // The flag is kept apart from the string so that "" can stand as an override of its own; only
    // null ends the override.
    programFolderOverridden = folder != nullptr;
    programFolderOverride = folder != nullptr ? folder : "";
}

FontFinder::FontFinder(const plat::Window* parent) : parent_(parent) {}

FontFinder::~FontFinder() {
    if (list_ != nullptr) {
        void* item = nullptr;
        for (int32_t i = 0; list_->GetAt(i, &item); ++i) {
            // The list holds untyped pointers to entries made by AddEntry, so each must be cast
            // back to Entry before it is deleted.
            delete static_cast<Entry*>(item);
        }
        delete list_;
    }
}

int32_t FontFinder::MakeFontPath(char* buffer, int32_t size, const char* name,
                                 int32_t where) const {
    ZASSERT(buffer != nullptr && name != nullptr);
    if (buffer == nullptr || name == nullptr || size < 1) {
        return 0;
    }
    buffer[0] = '\0';
    // The name comes from design files: it must not lead out of the folder.
    if (!IsFontFileName(name)) {
        return 0;
    }
    // Any value of where other than 0 selects the program's folder. With folder_ "C:\fonts" and
    // the name "BASIC" the path becomes "C:\fonts\BASIC.chr" and the answer is 18.
    std::string path = where == 0 ? folder_ : ProgramFolder();
    if (!EndsWithSeparator(path)) {
        path += '\\';
    }
    path += name;
    path += ".chr";
    // A path that does not fit is cut to size - 1 characters and still terminated; the answer is
    // then the cut length.
    const size_t length = std::min(path.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, path.data(), length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

bool FontFinder::CheckRequiredFonts(const char* folder) {
    folder_ = folder != nullptr ? folder : "";
    for (const char* name : kRequiredFonts) {
        char path[GenFile::kMaxPath];
        MakeFontPath(path, sizeof path, name, 0);
        if (ResolveFontFile(path).empty()) {
            // The second path overwrites the first, so a message names the place in the program's
            // folder. Only a missing QUALITY ends the check with false; the other faces just warn.
            MakeFontPath(path, sizeof path, name, 1);
            if (ResolveFontFile(path).empty()) {
                if (std::strcmp(name, "QUALITY") == 0) {
                    ErrorBox(kButtonsOk, kMsgRequiredFontMissing, parent_, path);
                    return false;
                }
                WarningBox(kButtonsOk, kMsgFontMissing, parent_, path);
            }
        }
    }
    return true;
}

void FontFinder::AddEntry(int32_t kind, const char* name) {
    auto* entry = new Entry;
    entry->kind = kind;
    entry->one = 1;
    // The copy stops at 31 characters, and the zeros Entry starts with supply the terminator.
    std::strncpy(entry->name, name, sizeof entry->name - 1);
    list_->Append(entry);
}

bool FontFinder::BuildFontList() {
    ZASSERT(list_ == nullptr);
    if (list_ != nullptr) {
        return false;
    }
    list_ = new MorvelArray(4);
    AddEntry(1, "Modern");
    ScanFontFiles();
    return true;
}

void FontFinder::ScanFontFiles() {
    if (list_ == nullptr) {
        return;
    }
    std::string program = ProgramFolder();
    if (EndsWithSeparator(program)) {
        program.pop_back();
    }
    std::string fontFolder = folder_;
    std::string trimmed = fontFolder;
    if (EndsWithSeparator(trimmed)) {
        trimmed.pop_back();
    }
    const std::string passes[2] = {fontFolder, program};
    for (int32_t pass = 0; pass < 2; ++pass) {
        // Both folders were stripped of a trailing separator, so "C:/fonts/" and "C:/fonts"
        // compare equal and one folder is not scanned twice. Names are not compared between the
        // passes: a face lying in two different folders gets two entries.
        if (pass == 1 && StrCompareNoCase(program.c_str(), trimmed.c_str()) == 0) {
            break;
        }
        std::string pattern = passes[pass];
        if (!EndsWithSeparator(pattern)) {
            pattern += '\\';
        }
        pattern += "*.chr";
        MorvelArray* files = ListMatchingFiles(pattern.c_str());
        if (files == nullptr) {
            return;
        }
        void* item = nullptr;
        for (int32_t i = 0; files->GetAt(i, &item); ++i) {
            char base[GenFile::kMaxComponent] = {};
            if (item != nullptr &&
                GenFile::GetBaseName(static_cast<const char*>(item), base, sizeof base)) {
                base[sizeof(Entry::name) - 1] = '\0';
                AddEntry(3, base);
            }
        }
        FreeFileList(files);
        delete files;
    }
}

bool FontFinder::FirstFont(Entry& out) {
    if (list_ == nullptr && !BuildFontList()) {
        return false;
    }
    cursor_ = 0;
    return NextFont(out);
}

bool FontFinder::NextFont(Entry& out) {
    ZASSERT(list_ != nullptr);
    if (list_ == nullptr) {
        return false;
    }
    void* item = nullptr;
    if (!list_->GetAt(cursor_, &item) || item == nullptr) {
        return false;
    }
    // The cursor moves only after a successful read, so calls past the end keep answering false
    // until FirstFont rewinds.
    ++cursor_;
    out = *static_cast<const Entry*>(item);
    return true;
}
