// The messages of an import's log: texts made from resource formats, written one a line and
// counted, odd ids as errors and even ids as warnings; and the set of texts an import keeps
// to write each message once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cmn/files/ReportWriter.h"

class PagedReportWriter;

// The format of the resource string (at most formatSize - 1 characters) filled with the
// arguments and cut to `limit` characters; none (an internal failure) without the format or
// when it refuses the arguments.
std::optional<std::string> WrafMessageText(uint32_t id, size_t formatSize, size_t limit,
                                           std::initializer_list<ReportArg> args);
// Writes the text and a line end, reporting a failed write; counts the message.
void WrafWriteMessage(PagedReportWriter& log, uint32_t id, const std::string& text,
                      int32_t& errorCount, int32_t& warningCount);

// A set of byte strings (zero bytes included) that only grows. Its slots sit in one flat
// array, each with the text's hash and its place in the list of texts, so that a lookup reads
// the text itself only when the hashes agree: an import asks it once per message, tens of
// thousands of times.
class WrafTextSet {
public:
    // The kept text and whether it was new (then kept from now on). The pointer holds until
    // the next insertion.
    std::pair<const std::string*, bool> insert(const std::string& text);
    std::pair<const std::string*, bool> insert(std::string&& text);
    size_t size() const { return texts_.size(); }

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t textPlusOne = 0;  // 0: empty
    };
    // The slot holding the text, or the empty one where it would go (given its hash), made
    // room for first.
    Slot& Place(const std::string& text);
    void Grow();
    const std::string* Keep(Slot& slot, std::string&& text);

    std::vector<Slot> slots_;
    std::vector<std::string> texts_;
};
