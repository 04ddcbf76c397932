// The cross-reference file reader and its lookups.
#include "cmn/interchange/WrafXref.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafFieldReads.h"
#include "cmn/interchange/WrafLog.h"
#include "cmn/interchange/WrafObj1.h"
#include "cmn/reports/RptWritr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// The keywords of the file, by their ids.
enum : int32_t { kOpen, kClose, kComma, kEquals, kSectionOpen, kSectionClose, kPath, kLibrary, kPrefix };
// The order must match the enum above, since a keyword's id is its position here: "$PATH" stands
// at 6, which is kPath. The null ends the list.
const char* const kKeywords[] = {"(", ")", ",", "=", "[", "]", "$PATH", "$LIBRARY", "$PREFIX", nullptr};

constexpr int32_t kLineSize = 500;
constexpr int32_t kMaxMessage = 151;

// Changes the letters a to z only, whatever the locale. Stored names and lookup keys both pass
// through here, which is what makes the lookups ignore case.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// A word of at most `limit` characters; false when there is none.
bool ReadName(FileTok& tok, size_t limit, std::string& out) {
    return wrafread::Word(tok, limit, WrafTextKind::Unconverted, out);
}

// Orders entries by word, first name, number of pins and then pin by pin. The second name and the
// number take no part, so entries that differ only in those compare as equal and form a duplicate
// group.
int32_t CompareEntries(const WrafXrefEntry& a, const WrafXrefEntry& b) {
    if (const int32_t c = StrCompareNoCase(a.word.c_str(), b.word.c_str()); c != 0) {
        return c;
    }
    if (const int32_t c = StrCompareNoCase(a.firstName.c_str(), b.firstName.c_str()); c != 0) {
        return c;
    }
    if (a.PinCount() != b.PinCount()) {
        return a.PinCount() < b.PinCount() ? -1 : 1;
    }
    for (int32_t i = 0; i < a.PinCount(); ++i) {
        if (const int32_t c = WrafXrefPin::Compare((*a.pins)[i], (*b.pins)[i]); c != 0) {
            return c;
        }
    }
    return 0;
}

bool SameEntries(const WrafXrefEntry& a, const WrafXrefEntry& b) {
    if (StrCompareNoCase(a.word.c_str(), b.word.c_str()) != 0 ||
        StrCompareNoCase(a.firstName.c_str(), b.firstName.c_str()) != 0) {
        return false;
    }
    // This compares the pointers, not the lists: it holds when neither entry has a pin list or
    // when both are the same entry. Two separate lists are compared by content below, and a list
    // never equals a missing one.
    if (a.pins == b.pins) {
        return true;
    }
    return a.pins && b.pins && CompareEntries(a, b) == 0;
}

}  // namespace

// Both texts must be non-empty and within their limits; otherwise the pin keeps its old values.
// They are stored in upper case.
bool WrafXrefPin::Set(const std::string& firstText, const std::string& secondText) {
    if (firstText.empty() || firstText.size() > kMaxFirst || secondText.empty() ||
        secondText.size() > kMaxSecond) {
        ZASSERT_FAILED();
        return false;
    }
    first = Upper(firstText);
    second = Upper(secondText);
    return true;
}

int32_t WrafXrefPin::Compare(const WrafXrefPin& a, const WrafXrefPin& b) {
    if (const int32_t c = StrCompareNoCase(a.first.c_str(), b.first.c_str()); c != 0) {
        return c;
    }
    return StrCompareNoCase(a.second.c_str(), b.second.c_str());
}

void WrafXref::Message(PagedReportWriter* log, uint32_t id, std::initializer_list<ReportArg> args) {
    if (log == nullptr || id == 0) {
        ZASSERT_FAILED();
        return;
    }
    if (const std::optional<std::string> text = WrafMessageText(id, 150, kMaxMessage, args)) {
        WrafWriteMessage(*log, id, *text, errorCount, warningCount);
    }
}

// Adds the file's entries to those already held. Entries read before a faulty one stay, although
// the result is then false.
bool WrafXref::ReadFile(const char* path, PagedReportWriter* log) {
    if (path == nullptr || path[0] == '\0') {
        ZASSERT_FAILED();
        return false;
    }
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        if (log != nullptr) {
            Message(log, kCannotOpen, {path});
        }
        return false;
    }
    FileTok tok;
    bool read = false;
    if (tok.OpenWithKeywords(file, kKeywords, '%', nullptr, nullptr, '"', kLineSize)) {
        read = ReadEntries(tok, path, log);
        tok.Close();
    }
    std::fclose(file);
    // The sorted list is dropped even after a failed read, because some entries may have been
    // added; the next FirstDuplicateGroup builds it again.
    sortedBuilt_ = false;
    sorted_.clear();
    return read;
}

// Alternates between skipping directives and reading one entry until the text ends. An empty file
// counts as read, and the first faulty entry stops the whole read.
bool WrafXref::ReadEntries(FileTok& tok, const char* path, PagedReportWriter* log) {
    if (tok.AtEnd()) {
        return true;
    }
    while (true) {
        // Directive sections: their values are not kept.
        int32_t id = 0;
        while (tok.ReadKeyword(id)) {
            if (id != kPath && id != kLibrary && id != kPrefix) {
                continue;
            }
            int32_t next = 0;
            if (tok.ReadKeyword(next) && next == kSectionOpen) {
                char text[kLineSize];
                // The section's text is read piece by piece and thrown away; the ReadKeyword after
                // the loop takes the closing bracket.
                while (tok.ReadText(text, sizeof text, "]")) {
                }
                tok.ReadKeyword(next);
            }
        }
        if (!ReadEntry(tok, path, log)) {
            return false;
        }
        if (tok.AtEnd()) {
            return true;
        }
    }
}

// An entry is a number, a word, a first name, an optional pin list and a second name, as in: 5 RES
// OLD (B=1,A=2) NEW. Nothing is stored until the whole entry has been read, so a fault leaves no
// partial entry behind.
bool WrafXref::ReadEntry(FileTok& tok, const char* path, PagedReportWriter* log) {
    auto fail = [&](uint32_t message) {
        if (log != nullptr) {
            Message(log, message, {tok.GetLineNumber(), path});
        }
        return false;
    };
    auto entry = std::make_unique<WrafXrefEntry>();
    // Numbers start at 1, which leaves 0 free for NumberOf to report that no entry was found.
    if (!tok.ReadLong(entry->number) || entry->number <= 0) {
        return fail(kBadNumber);
    }
    if (!ReadName(tok, WrafXrefEntry::kMaxWord, entry->word)) {
        return fail(kBadWord);
    }
    if (!ReadName(tok, WrafXrefEntry::kMaxName, entry->firstName)) {
        return fail(kBadFirstName);
    }
    WrafStripLibraryExtension(entry->firstName);
    int32_t id = 0;
    if (tok.ReadKeyword(id)) {
        if (id != kOpen) {
            return fail(kBadPinListStart);
        }
        entry->pins = std::make_unique<std::vector<WrafXrefPin>>();
        // A pair is read before the closer is looked for, so a list that is present holds at least
        // one pin.
        while (true) {
            std::string first;
            std::string second;
            if (!ReadName(tok, WrafXrefPin::kMaxFirst, first)) {
                return fail(kBadFirstPin);
            }
            if (!tok.ReadKeyword(id) || id != kEquals) {
                return fail(kBadPinSeparator);
            }
            if (!ReadName(tok, WrafXrefPin::kMaxSecond, second)) {
                return fail(kBadSecondPin);
            }
            WrafXrefPin pin;
            if (!pin.Set(first, second)) {
                return fail(kOutOfMemory);
            }
            // Pins are kept sorted so that CompareEntries can match two lists position by
            // position, whatever their order in the file: (B=1,A=2) is stored as A=2, B=1. A
            // repeated pin is kept and goes after its equal.
            const auto at = std::upper_bound(
                entry->pins->begin(), entry->pins->end(), pin,
                [](const WrafXrefPin& a, const WrafXrefPin& b) {
                    return WrafXrefPin::Compare(a, b) < 0;
                });
            entry->pins->insert(at, pin);
            if (!tok.ReadKeyword(id) || (id != kComma && id != kClose)) {
                return fail(kBadPinListEnd);
            }
            if (id == kClose) {
                break;
            }
        }
    }
    if (!ReadName(tok, WrafXrefEntry::kMaxName, entry->secondName)) {
        return fail(kBadSecondName);
    }
    WrafStripLibraryExtension(entry->secondName);
    entry->word = Upper(entry->word);
    entry->firstName = Upper(entry->firstName);
    entry->secondName = Upper(entry->secondName);

    // Each entry is held as two records, one keyed by the second name and one by the first. The
    // pin list has a single owner, so the second record needs its own copy.
    auto bySecond = std::make_unique<WrafXrefEntry>();
    bySecond->number = entry->number;
    bySecond->word = entry->word;
    bySecond->firstName = entry->firstName;
    bySecond->secondName = entry->secondName;
    bySecond->key = entry->secondName;
    if (entry->pins) {
        bySecond->pins = std::make_unique<std::vector<WrafXrefPin>>(*entry->pins);
    }
    entry->key = entry->firstName;
    if (!bySecondName_.Insert(bySecond.get()) || !byFirstName_.Insert(entry.get())) {
        // Both records are destroyed on this return, so the one that may already be in the table
        // has to come out first, or the table would keep a dangling pointer.
        bySecondName_.Remove(bySecond.get());
        return fail(kOutOfMemory);
    }
    // The tables hold plain pointers and entries_ owns the records. Moving the owning pointers
    // leaves the records where they are, so the table pointers stay valid as entries_ grows.
    entries_.push_back(std::move(bySecond));
    entries_.push_back(std::move(entry));
    return true;
}

// A second name takes precedence: when it is given, firstName is ignored, even if the second name
// is not found. Apart from case, the name is looked up as it stands.
const WrafXrefEntry* WrafXref::Lookup(const char* secondName, const char* firstName) const {
    const char* name = secondName != nullptr ? secondName : firstName;
    if (name == nullptr || std::strlen(name) > WrafXrefEntry::kMaxName) {
        return nullptr;
    }
    const std::string key = Upper(name);
    return secondName != nullptr ? bySecondName_.Find(key.c_str()) : byFirstName_.Find(key.c_str());
}

// Gives the second name that stands for a first name; false when there is no entry or the copy
// fails.
bool WrafXref::MapName(const char* firstName, char* out, int32_t size) const {
    if (firstName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const WrafXrefEntry* entry = Lookup(nullptr, firstName);
    return entry != nullptr && wrafread::CopyOut(entry->secondName, out, size);
}

// Starts a walk over an entry's pins and gives the first one; NextPins continues from the entry
// and position kept here. False can mean no entry or an entry without pins.
bool WrafXref::FindPins(const char* secondName, const char* firstName, char* first,
                        int32_t firstSize, char* second, int32_t secondSize) {
    current_ = Lookup(secondName, firstName);
    nextPin_ = 0;
    return current_ != nullptr && NextPins(first, firstSize, second, secondSize);
}

// Needs an earlier FindPins that found an entry. The position moves on even when a copy fails, so
// a pin is not offered twice.
bool WrafXref::NextPins(char* first, int32_t firstSize, char* second, int32_t secondSize) {
    if (current_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (nextPin_ >= static_cast<size_t>(current_->PinCount())) {
        return false;
    }
    const WrafXrefPin& pin = (*current_->pins)[nextPin_++];
    return wrafread::CopyOut(pin.first, first, firstSize) &&
           wrafread::CopyOut(pin.second, second, secondSize);
}

bool WrafXref::WordOf(const char* secondName, const char* firstName, char* out,
                      int32_t size) const {
    const WrafXrefEntry* entry = Lookup(secondName, firstName);
    return entry != nullptr && wrafread::CopyOut(entry->word, out, size);
}

int32_t WrafXref::NumberOf(const char* secondName, const char* firstName) const {
    const WrafXrefEntry* entry = Lookup(secondName, firstName);
    return entry != nullptr ? entry->number : 0;
}

bool WrafXref::FirstNameOf(const char* secondName, char* out, int32_t size) const {
    if (secondName == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const WrafXrefEntry* entry = Lookup(secondName, nullptr);
    return entry != nullptr && wrafread::CopyOut(entry->firstName, out, size);
}

// Looks for the next run of equal entries in the sorted list, where equals are neighbours, and
// keeps it as runStart_ up to but excluding runEnd_. With the words A, B, B, C and otherwise equal
// entries, a scan from 0 gives the run 1 to 3; the next scan starts at 3 and finds none.
bool WrafXref::ScanForGroup(size_t from, char* out, int32_t size) {
    // Written as i + 1 < size because size - 1 would wrap round on an empty list.
    for (size_t i = from; i + 1 < sorted_.size(); ++i) {
        if (!SameEntries(*sorted_[i], *sorted_[i + 1])) {
            continue;
        }
        size_t end = i + 2;
        while (end < sorted_.size() && SameEntries(*sorted_[i], *sorted_[end])) {
            ++end;
        }
        runStart_ = static_cast<int32_t>(i);
        runEnd_ = static_cast<int32_t>(end);
        member_ = -1;
        return wrafread::CopyOut(sorted_[i]->secondName, out, size);
    }
    // With all three at -1, the group calls that follow can tell that no run is current.
    runStart_ = runEnd_ = member_ = -1;
    return false;
}

bool WrafXref::FirstDuplicateGroup(char* out, int32_t size) {
    if (!sortedBuilt_) {
        sortedBuilt_ = true;
        sorted_.clear();
        const int32_t count = bySecondName_.Count();
        // With kMaxSortedEntries or more entries the list stays empty and no group is reported.
        // The flag is already set, so this is not tried again until another file is read.
        if (count >= 1 && count < kMaxSortedEntries) {
            // One table is enough, since each stored entry has a record in both.
            bySecondName_.ForEach([&](const WrafXrefEntry* entry) { sorted_.push_back(entry); });
            std::stable_sort(sorted_.begin(), sorted_.end(),
                             [](const WrafXrefEntry* a, const WrafXrefEntry* b) {
                                 return CompareEntries(*a, *b) < 0;
                             });
        }
    }
    return ScanForGroup(0, out, size);
}

// Call only after a scan that found a group; once a scan has returned false, runEnd_ is -1 and
// this asserts.
bool WrafXref::NextDuplicateGroup(char* out, int32_t size) {
    if (runEnd_ < 0) {
        ZASSERT_FAILED();
        return false;
    }
    return ScanForGroup(static_cast<size_t>(runEnd_), out, size);
}

bool WrafXref::FirstGroupMember(char* out, int32_t size) {
    // member_ must be -1, so a walk over the members can start again only after the last one ran
    // to its end or a new group was found.
    if (runStart_ < 0 || runEnd_ - runStart_ < 2 || member_ != -1) {
        ZASSERT_FAILED();
        return false;
    }
    member_ = runStart_;
    return NextGroupMember(out, size);
}

// Gives the second names of the run in turn, including the one the scan already returned. For the
// run 1 to 3 that is entries 1 and 2, then false, which also resets member_ for another walk.
bool WrafXref::NextGroupMember(char* out, int32_t size) {
    if (member_ < 0 || member_ >= runEnd_) {
        member_ = -1;
        return false;
    }
    return wrafread::CopyOut(sorted_[static_cast<size_t>(member_++)]->secondName, out, size);
}
