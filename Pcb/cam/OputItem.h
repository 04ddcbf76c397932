// The base of the board's named output settings (print jobs and CAM queue entries): on/off
// flags, a length, a two-part choice, an offset and a title, their record 37 and text form.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/SetObj.h"
#include "cmn/geometry/AppPoint.h"
#include "gen/BitArray.h"

class ReportWriter;

class OutputItem : public SetObj {
public:
    static constexpr uint8_t kRecordType = 37;
    static constexpr int32_t kFlagCount = 14;
    static constexpr int32_t kMaxName = 20;
    // A title read from a file is cut to this many characters.
    static constexpr int32_t kMaxTitle = 30;
    static constexpr int32_t kDefaultLength = 203200;

    // Set index 1, no name; the flags have no storage until AllocateFlags.
    OutputItem();
    ~OutputItem() override;

    // Once, before any flag is touched; a second call is an internal error.
    bool AllocateFlags();
    bool SetName(const char* name) override;
    // Record 37 is the current record, none of it read; then the offset and set-member
    // records. False at the first failure.
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The item's elements of the text design format.
    virtual bool WriteText(ReportWriter* writer);
    // Flags, length, choices, offset, title, name and index into the other; false, nothing
    // copied, when the flag sets differ in size.
    bool CopyTo(OutputItem& other) const;

    const std::string& GetTitle() const { return title; }
    void SetTitle(const char* text) { title = text != nullptr ? text : ""; }
    bool GetFlag(int32_t flag) const { return flags.IsAllocated() && flags.Test(flag); }
    void SetFlag(int32_t flag, bool on);
    const BitArray& GetFlags() const { return flags; }
    // The origin point the item is output from ((0, 0) in a new item).
    AppPoint GetOrigin() const { return offset; }

    int32_t length = kDefaultLength;
    uint8_t choiceA = 1;
    uint8_t choiceB = 1;
    AppPoint offset;

protected:
    BitArray flags{kFlagCount};
    std::string title;
};
