// Sheets, file series and the workspace for the readers of older schematic files.
#define ZASSERT_SOURCE "Sch/SchLib"
#include "Sch/library/SchImportSheets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "Sch/document/SchDesign.h"
#include "Sch/sheets/Sheet.h"
#include "Sch/sheets/SheetMgr.h"
#include "cmn/database/Layer.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Gives the file readers a sheet to read into, the list of files to read and a workspace of
// sufficient size. AddImportSheet and EnsureWorkspace change the current design through its sheet
// manager, and assert and answer false without one. FindSeriesFiles touches only the file system
// and the user: it recognises a series by its extension, lists the folder and asks when several
// files turn up. AddImportSheet opens its sheet with the workspace as it stands at that moment, so
// the order of the two design calls matters.
SheetMgr* DesignSheets() {
    SchDesign* design = CurrentSchDesign();
    return design != nullptr ? design->GetSheetMgr() : nullptr;
}

// The extension of the file name with its dot; empty when it has none.
std::string ExtensionOf(const std::string& path) {
    const std::string name = FileNameOfPath(path);
    // The last dot counts: "top.v2.S01" gives ".S01", and "top" gives an empty text.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char above 127 can have.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The number of the first run of digits, held below the largest int; -1 without digits.
int32_t FirstDigitRun(const std::string& text) {
    const auto first = std::find_if(text.begin(), text.end(), IsDigit);
    if (first == text.end()) {
        return -1;
    }
    int64_t value = 0;
    for (auto c = first; c != text.end() && IsDigit(*c); ++c) {
        // Clamping at every digit, not once at the end, keeps the 64-bit value from overflowing
        // however long the run is. ".S12B3" gives 12, since the run ends at the B.
        value = std::min<int64_t>(value * 10 + (*c - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(value);
}

// ".S01" for the letter S: the dot, the letter and two digits.
bool IsSeriesExtension(const std::string& upperExtension, char upperLetter) {
    // The size is tested first, which makes the four index reads valid.
    return upperExtension.size() == 4 && upperExtension[0] == '.' &&
           upperExtension[1] == upperLetter && IsDigit(upperExtension[2]) &&
           IsDigit(upperExtension[3]);
}

// The members of the series beside the file: the same name before the extension, the letter
// in either case, and two digits. The folder is listed, not matched against a pattern, so no
// character of its name or of the file's name acts as a wildcard.
std::vector<std::string> ListSeries(const std::string& filePath, char upperLetter) {
    const std::string name = FileNameOfPath(filePath);
    // The caller must have checked the extension with IsSeriesExtension: its four characters are
    // cut off here unchecked, so "top.S01" leaves "top".
    const std::string stem = name.substr(0, name.size() - 4);
    const std::string folderText = filePath.substr(0, filePath.size() - name.size());
    // A bare file name has no folder part, so the current folder is listed; folderText stays empty
    // and the results come back as bare names too.
    const std::filesystem::path folder = folderText.empty() ? "." : folderText;
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw on file system errors. A folder that cannot be opened
    // gives an empty list, which FindSeriesFiles turns into no result.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().string();
        // The stem must match in case but the extension need not: beside "top.S01", "top.s02" is
        // taken and "TOP.S02" is not. Equal length rules out "top.S010" and leaves exactly four
        // characters for the extension test.
        if (entry.size() == name.size() && entry.compare(0, stem.size(), stem) == 0 &&
            IsSeriesExtension(Upper(entry.substr(stem.size())), upperLetter) &&
            it->is_regular_file(error)) {
            names.push_back(entry);
        }
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
    });
    // Only exact repeats are dropped; "top.S01" and "top.s01" both stay where the file system
    // holds them as two files.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& entry : names) {
        paths.push_back(folderText + entry);
    }
    return paths;
}

}  // namespace

bool AddImportSheet(const std::string& filePath) {
    SheetMgr* sheets = DesignSheets();
    // The new sheet's number follows from the last layer, so a sheet manager without layers is
    // refused like a missing one.
    Layer* last = sheets != nullptr ? sheets->LastLayer() : nullptr;
    if (last == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const int32_t number = last->GetNumber() + 1;
    const int32_t extensionNumber = FirstDigitRun(ExtensionOf(filePath));
    const std::string prefix = LoadResString(kImportSheetNamePrefix);
    // "old.S03" gives 3 and "old.S00" gives 0, which is a valid number too; "old.sch" gives -1, so
    // the sheet's own number is used.
    const MessageArg args[] = {MessageArg(prefix),
                               MessageArg(extensionNumber >= 0 ? extensionNumber : number)};
    const std::string name = FormatMessage("%s%d", args);
    // The pointer owns the sheet until AddSheet has accepted it, so a failed Open or AddSheet
    // destroys it. The release must come after that success, or the sheet would have two owners.
    auto sheet = std::make_unique<Sheet>(number);
    if (!sheet->Open(sheets->GetWorkspace(), name.c_str()) || !sheets->AddSheet(sheet.get())) {
        return false;
    }
    sheet.release();
    return sheets->SetCurrentSheet(number, false);
}

std::optional<std::vector<std::string>> FindSeriesFiles(const std::string& filePath,
                                                        char seriesLetter, bool* cancelled,
                                                        const plat::Window* parent) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(seriesLetter)));
    std::vector<std::string> files;
    if (IsSeriesExtension(Upper(ExtensionOf(filePath)), letter)) {
        files = ListSeries(filePath, letter);
    } else {
        std::error_code error;
        // Outside a series no folder is listed, so this test is what turns away a missing file or
        // a folder.
        if (std::filesystem::is_regular_file(filePath, error)) {
            files.push_back(filePath);
        }
    }
    if (files.empty()) {
        return std::nullopt;
    }
    if (files.size() == 1) {
        return files;
    }
    const std::string title = FileNameOfPath(filePath);
    switch (InfoBox(kButtonsYesNoCancel, kAskImportSeries, parent, title)) {
        case kAnswerOkYes:
            return files;
        case kAnswerNo:
            // The path goes back as the caller gave it, not as the folder listing spelled it.
            return std::vector<std::string>{filePath};
        default:
            // The flag is written only here and never reset, so the caller must set it to false
            // beforehand. It is what tells a cancel from a file that is not there, as both give
            // nullopt.
            if (cancelled != nullptr) {
                *cancelled = true;
            }
            return std::nullopt;
    }
}

bool EnsureWorkspace(double widthMil, double heightMil) {
    SheetMgr* sheets = DesignSheets();
    if (sheets == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const AppRect wanted(AppRect::kCorners, 0, 0, MilsToUnits(widthMil), MilsToUnits(heightMil));
    const AppRect& have = sheets->GetWorkspace();
    // Widening before the subtraction keeps the difference of two far-apart coordinates from
    // overflowing.
    const int64_t haveWidth = int64_t{have.right} - have.left;
    const int64_t haveHeight = int64_t{have.top} - have.bottom;
    // One side that is large enough keeps the workspace: 17000 by 11000 stays when 11000 by 17000
    // is wanted. It is replaced only when both sides are smaller, so neither side ever shrinks.
    if (haveWidth >= int64_t{wanted.right} - wanted.left ||
        haveHeight >= int64_t{wanted.top} - wanted.bottom) {
        return true;
    }
    return sheets->SetWorkspace(wanted);
}
