// Cross-reference tables: a file of entries that map names of one naming scheme (a component
// of an older database) to another (its library name), each with an optional map of pin
// texts. Entries are kept twice, by their second name and by their first name, for lookups in
// both directions; the schematic side also asks for an entry's word and number and for
// groups of entries that differ only in their second name.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "cmn/files/ReportWriter.h"
#include "cmn/interchange/hashtbl.h"

class FileTok;
class PagedReportWriter;

// A pair of pin texts, both in upper case.
struct WrafXrefPin {
    static constexpr size_t kMaxFirst = 7;
    static constexpr size_t kMaxSecond = 23;

    // Refuses (an internal failure) an empty text or one over its limit.
    bool Set(const std::string& firstText, const std::string& secondText);
    // By first text, then second text, without regard to case.
    static int32_t Compare(const WrafXrefPin& a, const WrafXrefPin& b);

    std::string first;
    std::string second;
};

struct WrafXrefEntry {
    static constexpr size_t kMaxName = 256;
    static constexpr size_t kMaxWord = 20;

    int32_t PinCount() const { return pins ? static_cast<int32_t>(pins->size()) : 0; }

    int32_t number = 0;
    std::string key;  // the name the entry is filed under
    std::string secondName;
    std::string firstName;
    std::string word;
    std::unique_ptr<std::vector<WrafXrefPin>> pins;  // sorted; none without a pin list

    struct KeyOf {
        const char* operator()(const WrafXrefEntry& entry) const { return entry.key.c_str(); }
    };
};

class WrafXref {
public:
    static constexpr int32_t kBuckets = 109;
    static constexpr int32_t kMaxSortedEntries = 16000;
    // Message ids of the file reader.
    static constexpr uint32_t kOutOfMemory = 5481;
    static constexpr uint32_t kBadNumber = 5483;
    static constexpr uint32_t kCannotOpen = 5484;
    static constexpr uint32_t kBadWord = 5485;
    static constexpr uint32_t kBadFirstName = 5487;
    static constexpr uint32_t kBadPinListStart = 5489;
    static constexpr uint32_t kBadFirstPin = 5491;
    static constexpr uint32_t kBadPinSeparator = 5493;
    static constexpr uint32_t kBadSecondPin = 5495;
    static constexpr uint32_t kBadPinListEnd = 5497;
    static constexpr uint32_t kBadSecondName = 5499;

    WrafXref() = default;
    WrafXref(const WrafXref&) = delete;
    WrafXref& operator=(const WrafXref&) = delete;

    // Adds the file's entries; true only when the whole file was read. A bad entry ends the
    // reading with its message (when a log is given) and keeps the entries before it.
    bool ReadFile(const char* path, PagedReportWriter* log);

    // The second name of the entry of that first name.
    bool MapName(const char* firstName, char* out, int32_t size) const;
    // Makes the entry of the second name (or, without one, of the first name) the current
    // one and gives its first pin pair; false without the entry or without pins.
    bool FindPins(const char* secondName, const char* firstName, char* first, int32_t firstSize,
                  char* second, int32_t secondSize);
    // The current entry's next pin pair; false at the end.
    bool NextPins(char* first, int32_t firstSize, char* second, int32_t secondSize);
    bool WordOf(const char* secondName, const char* firstName, char* out, int32_t size) const;
    // 0 when there is no such entry.
    int32_t NumberOf(const char* secondName, const char* firstName) const;
    // The first name of the entry of the second name (the schematic side's pattern name).
    bool FirstNameOf(const char* secondName, char* out, int32_t size) const;

    // Groups of entries equal in word, first name and pins: each call gives the second name
    // of the next group's first entry; the members walk gives the group's second names.
    bool FirstDuplicateGroup(char* out, int32_t size);
    bool NextDuplicateGroup(char* out, int32_t size);
    bool FirstGroupMember(char* out, int32_t size);
    bool NextGroupMember(char* out, int32_t size);

    int32_t Count() const { return bySecondName_.Count(); }

    // Writes one message with a line end; odd ids count as errors, even ones as warnings.
    void Message(PagedReportWriter* log, uint32_t id, std::initializer_list<ReportArg> args);

    int32_t errorCount = 0;
    int32_t warningCount = 0;

private:
    bool ReadEntries(FileTok& tok, const char* path, PagedReportWriter* log);
    bool ReadEntry(FileTok& tok, const char* path, PagedReportWriter* log);
    const WrafXrefEntry* Lookup(const char* secondName, const char* firstName) const;
    bool ScanForGroup(size_t from, char* out, int32_t size);

    HashTableOf<WrafXrefEntry, WrafXrefEntry::KeyOf> bySecondName_{kBuckets};
    HashTableOf<WrafXrefEntry, WrafXrefEntry::KeyOf> byFirstName_{kBuckets};
    std::vector<std::unique_ptr<WrafXrefEntry>> entries_;  // owns the entries of both tables
    const WrafXrefEntry* current_ = nullptr;
    size_t nextPin_ = 0;
    std::vector<const WrafXrefEntry*> sorted_;
    bool sortedBuilt_ = false;
    int32_t runStart_ = -1;
    int32_t runEnd_ = -1;
    int32_t member_ = -1;
};
