// The board environment: the library table, the status line's width and its list, the second
// length and the board kinds' selection settings, all kept in the settings file.
#include "Pcb/app/PcbEnvironment.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/IniFile.h"
#include "cmn/shell/LibraryTable.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"
#include "platform/system/ProfileFile.h"

namespace {

constexpr uint32_t kWidthListKey = 17527;
constexpr uint32_t kWidthKey = 17528;
constexpr uint32_t kSecondLengthKey = 17529;
constexpr uint32_t kGridWord = 17524;
constexpr uint32_t kHalfGridWord = 17525;
// Longest list text the loader accepts. Its buffer holds one character more for the terminator,
// and the saver stays below this size, so a list written here always reads back whole.
constexpr int32_t kListTextSize = 400;

// Board kinds with their block selection and single selection keys (0: none).
struct SelectionKey {
    int32_t kind;
    uint32_t blockKey;
    uint32_t singleKey;
};
// One row per kind, walked by both the loader and the saver, so a kind added here is read and
// written without further code. The loader recognises the rows of kinds 21 and 73 by their block
// keys 14476 and 8246; changing either key means changing that test too.
constexpr SelectionKey kSelectionKeys[] = {
    {3, 2743, 8220},   {4, 2745, 8230},   {5, 2005, 8219},   {6, 8233, 8216},
    {7, 2013, 8195},   {11, 2747, 8197},  {13, 2011, 8229},  {14, 8232, 8196},
    {15, 8240, 8215},  {16, 8244, 8226},  {17, 8241, 8217},  {18, 8242, 8222},
    {19, 2423, 8221},  {21, 14476, 8225}, {29, 8234, 8231},  {40, 8239, 8218},
    {51, 2831, 8223},  {56, 8238, 8212},  {58, 8245, 8214},  {59, 8243, 8213},
    {66, 8237, 8199},  {67, 8236, 8211},  {69, 2183, 8227},  {73, 8246, 8224},
    {74, 8235, 8210},  {75, 10831, 8228},
};
// Keys read into two kinds; a stored 1 reads as 0 for them.
constexpr int32_t kLineKeepout = 20;
constexpr int32_t kPolyKeepout = 21;
constexpr int32_t kPolygon = 8;
constexpr int32_t kBoardPolygon = 73;

// A width that cannot be converted gives empty text, which the saver then writes as it is.
std::string WidthText(int32_t width) {
    char text[32];
    if (!UnitsToText(width, text, sizeof text, kUnitApp, true)) {
        return std::string();
    }
    return text;
}

bool ParseWidth(const std::string& text, int32_t& width) {
    return TextToUnits(text.c_str(), &width, kUnitMil);
}

// Text of blanks alone gives an empty string. For " 8 " both positions are 1, so one character,
// "8", remains.
std::string Trimmed(std::string text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

PcbEnvironment::PcbEnvironment() = default;

PcbEnvironment::~PcbEnvironment() = default;

// Choosing a width by hand ends any following of the grid, so a later RefreshWidthFromGrid leaves
// it alone. The width also joins the list unless it is already there.
void PcbEnvironment::SetCurrentWidth(int32_t width) {
    dirty_ = 1;
    ZASSERT(width >= 0 && width <= kMaxWidth);
    currentWidth_ = width;
    followsGrid_ = 0;
    followsHalfGrid_ = 0;
    InsertWidth(width, false);
}

// Each insertion into the list goes through here, which keeps it in ascending order; the binary
// search below depends on that. The loader allows equal values so that a stored list comes back
// with its duplicates, while SetCurrentWidth does not.
void PcbEnvironment::InsertWidth(int32_t width, bool allowEqual) {
    if (!allowEqual && std::find(widths_.begin(), widths_.end(), width) != widths_.end()) {
        return;
    }
    // Equal values follow the ones already listed.
    widths_.insert(std::upper_bound(widths_.begin(), widths_.end(), width), width);
}

// The flag is set even without a grid: the width is then 0 until RefreshWidthFromGrid is called
// with one. Widths taken from the grid are not added to the list.
void PcbEnvironment::UseGridWidth(GridMngr* grid) {
    currentWidth_ = grid != nullptr ? grid->GridPeriod(-1) : 0;
    followsGrid_ = 1;
    followsHalfGrid_ = 0;
    dirty_ = 1;
}

void PcbEnvironment::UseHalfGridWidth(GridMngr* grid) {
    // Integer division drops an odd remainder: a period of 25401 gives 12700.
    currentWidth_ = grid != nullptr ? grid->GridPeriod(-1) / 2 : 0;
    followsHalfGrid_ = 1;
    followsGrid_ = 0;
    dirty_ = 1;
}

// At most one of the two flags is set, since each setter clears the other. A fixed width has
// neither and stays as it is.
void PcbEnvironment::RefreshWidthFromGrid(GridMngr* grid) {
    if (followsGrid_ != 0) {
        UseGridWidth(grid);
    } else if (followsHalfGrid_ != 0) {
        UseHalfGridWidth(grid);
    }
}

void PcbEnvironment::SetSecondLength(int32_t length) {
    ZASSERT(length >= kMinSecondLength && length <= kMaxSecondLength);
    secondLength_ = length;
    dirty_ = 1;
}

void PcbEnvironment::Load() {
    Environment::Load();
    LoadSelectionSettings();
    const bool librariesOk = LoadLibraries();
    LoadWidths();
    if (!librariesOk) {
        WarningBox(kButtonsOk, LibraryTable::kMsgLibrariesDropped);
        // Marks the environment changed so that the next Save writes the library table as it now
        // stands, without the dropped entries.
        dirty_ = 1;
    }
}

void PcbEnvironment::LoadSelectionSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    for (const SelectionKey& key : kSelectionKeys) {
        // These two block keys each serve a pair of kinds: 14476 fills kinds 21 and 20, 8246 fills
        // kinds 73 and 8. A stored 1 under 14476 sets both 21 and 20 to 0, while a stored 2 sets
        // both to 2.
        const bool shared = key.blockKey == 14476 || key.blockKey == 8246;
        int32_t value = 0;
        char text[32];
        // A missing key leaves the mode the kind already has. Text that does not start with a
        // number reads as 0, as strtol does.
        if (TheIniFile->HasKeyById(key.blockKey, text, sizeof text)) {
            value = static_cast<int32_t>(std::strtol(text, nullptr, 10));
            if (shared && value == 1) {
                value = 0;
            }
            SetBlockMode(key.kind, value);
            if (key.kind == kPolyKeepout) {
                SetBlockMode(kLineKeepout, value);
            } else if (key.kind == kBoardPolygon) {
                SetBlockMode(kPolygon, value);
            }
        }
        if (TheIniFile->HasKeyById(key.singleKey, text, sizeof text)) {
            SetPickMode(key.kind, static_cast<int32_t>(std::strtol(text, nullptr, 10)));
        }
    }
}

void PcbEnvironment::SaveSelectionSettings() {
    if (TheIniFile == nullptr) {
        return;
    }
    for (const SelectionKey& key : kSelectionKeys) {
        // For the shared keys only the mode of the row's own kind is written, 21 or 73; kinds 20
        // and 8 take that value at the next load.
        TheIniFile->WriteIntById(key.blockKey, GetBlockMode(key.kind));
        TheIniFile->WriteIntById(key.singleKey, GetPickMode(key.kind));
    }
}

bool PcbEnvironment::LoadLibraries() {
    return LibraryTable::Load();
}

void PcbEnvironment::SaveLibraries() {
    LibraryTable::Save();
}

void PcbEnvironment::LoadWidths() {
    widths_.clear();
    char text[kListTextSize + 1] = "";
    if (TheIniFile != nullptr && TheIniFile->GetStringById(kWidthListKey, text, sizeof text, "") > 0) {
        std::string list = text;
        size_t start = 0;
        // After a trailing comma the start equals the size, which substr still accepts, giving an
        // empty field.
        while (start <= list.size()) {
            const size_t comma = list.find(',', start);
            const std::string field = Trimmed(list.substr(start, comma - start));
            int32_t width = 0;
            // The first field that does not convert or is out of range ends the list, and the ones
            // before it stay. "8,70000,12" keeps only 8, because 70000 mil exceeds the 60000 mil
            // limit.
            if (!ParseWidth(field, width) || width < 0 || width > kMaxWidth) {
                break;
            }
            InsertWidth(width, true);
            if (comma == std::string::npos) {
                break;
            }
            start = comma + 1;
        }
    }
    if (TheIniFile != nullptr && TheIniFile->GetStringById(kWidthKey, text, sizeof text, "") > 0) {
        const std::string stored = text;
        const size_t comma = stored.find(',');
        const std::string value = Trimmed(stored.substr(0, comma));
        // The stored form is a number, optionally followed by a comma and a word saying that the
        // width follows the grid.
        const std::string word =
            comma == std::string::npos ? std::string() : Trimmed(stored.substr(comma + 1));
        int32_t width = 0;
        const bool converts = ParseWidth(value, width) && width >= 0 && width <= kMaxWidth;
        // The words come from the resources, so they match only while the resource text is the one
        // they were saved with. An unknown word is ignored and the number is taken as a fixed
        // width.
        const bool grid = !word.empty() && StrCompareNoCase(word.c_str(), LoadResString(kGridWord).c_str()) == 0;
        const bool half =
            !word.empty() && StrCompareNoCase(word.c_str(), LoadResString(kHalfGridWord).c_str()) == 0;
        if (grid || half) {
            // The fields are set directly because SetCurrentWidth would clear the flags and add
            // the width to the list. If the number does not convert, the width is 0 and follows
            // nothing.
            currentWidth_ = converts ? width : 0;
            followsGrid_ = converts && grid ? 1 : 0;
            followsHalfGrid_ = converts && half ? 1 : 0;
        } else if (converts) {
            SetCurrentWidth(width);
        }
    }
    // The list is never left empty: with nothing stored, 0 becomes both the current width and the
    // only entry.
    if (widths_.empty()) {
        SetCurrentWidth(0);
    }
    if (TheIniFile != nullptr && TheIniFile->GetStringById(kSecondLengthKey, text, sizeof text, "") > 0) {
        int32_t length = 0;
        if (ParseWidth(Trimmed(text), length)) {
            // The length is brought into range before the call, so the assertion in
            // SetSecondLength holds whatever the file contains. Text that does not convert keeps
            // the length already set.
            if (length < kMinSecondLength || length > kMaxSecondLength) {
                length = kMinSecondLength;
            }
            SetSecondLength(length);
        }
    }
}

void PcbEnvironment::SaveWidths() {
    if (TheIniFile == nullptr) {
        return;
    }
    std::string width = WidthText(currentWidth_);
    // The number is written along with the word, so the next load has a width to show before any
    // grid is asked.
    if (followsGrid_ != 0) {
        width += "," + LoadResString(kGridWord);
    } else if (followsHalfGrid_ != 0) {
        width += "," + LoadResString(kHalfGridWord);
    }
    TheIniFile->WriteStringById(kWidthKey, width.c_str());
    std::string list;
    for (int32_t value : widths_) {
        const std::string item = (list.empty() ? "" : ",") + WidthText(value);
        // The item's size includes its comma, so the text ends at 399 characters at most. As the
        // list ascends, it is the largest widths that are left out.
        if (list.size() + item.size() >= static_cast<size_t>(kListTextSize)) {
            ZASSERT_FAILED();
            break;
        }
        list += item;
    }
    TheIniFile->WriteStringById(kWidthListKey, list.c_str());
    TheIniFile->WriteStringById(kSecondLengthKey, WidthText(secondLength_).c_str());
}

void PcbEnvironment::Save() {
    // Every key goes to the settings file in one write.
    const plat::ProfileWriteBatch batch;
    Environment::Save();
    // The library table is shared and static, and keeps its own change mark, so it must be asked
    // before the test below; otherwise a change to the libraries alone would not be written.
    if (LibraryTable::IsChanged()) {
        dirty_ = 1;
    }
    if (dirty_ == 0) {
        return;
    }
    SaveLibraries();
    SaveWidths();
    SaveSelectionSettings();
    dirty_ = 0;
}

const std::string& PcbEnvironment::LibraryAt(int32_t slot) {
    return LibraryTable::At(slot);
}

int32_t PcbEnvironment::CountLibraries() {
    return LibraryTable::Count();
}

void PcbEnvironment::CloseAllLibraries() {
    LibraryTable::CloseAll();
}

PcbEnvironment* ThePcbEnvironment() {
    // The cast gives null both when there is no environment and when it is of another type.
    return dynamic_cast<PcbEnvironment*>(TheEnvironment);
}
