// The technology item header record and the file header that follows it.
#define ZASSERT_SOURCE "cmn/TechItemHeader"

#include "cmn/techtemplates/TechnologyItemHeader.h"

#include "cmn/files/FileObj.h"
#include "gen/Assert.h"

namespace {

// Reads and writes the header record of a template item, followed by the file header of the base
// class. Read and Write go through the fields in the same order, so a change to one needs the same
// change in the other. The first field that fails ends the work with false. Read collects the item
// record in locals and assigns the members only when all of it has parsed; a failure in the file
// header after that leaves them already replaced.
bool GetText(FileObj* file, std::string* out) {
    char buffer[TechnologyItemHeader::kStringSize];
    // A string cut off by the record's end is damage in the file, not a fault of ours.
    if (file->NextStringLength() < 0 || file->GetString(buffer, sizeof buffer) < 0) {
        return false;
    }
    *out = buffer;
    return true;
}

// Year, month (1 to 12), day, hour, minute, second as int16, local time.
bool GetTime(FileObj* file, std::tm* out) {
    int32_t v[6] = {};
    for (int32_t& value : v) {
        if (!file->GetInt16AsInt(&value)) {
            return false;
        }
    }
    std::tm time{};
    // std::tm counts years from 1900 and months from 0: a stored 2004 and 3 become 104 and 2, and
    // PutTime adds the same amounts back.
    time.tm_year = v[0] - 1900;
    time.tm_mon = v[1] - 1;
    time.tm_mday = v[2];
    time.tm_hour = v[3];
    time.tm_min = v[4];
    time.tm_sec = v[5];
    // The record does not say whether daylight saving applied; -1 leaves that for mktime to work
    // out.
    time.tm_isdst = -1;
    *out = time;
    return true;
}

bool PutTime(FileObj* file, const std::tm& time) {
    const int v[6] = {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                      time.tm_hour,        time.tm_min,     time.tm_sec};
    for (int value : v) {
        if (!file->PutInt16(static_cast<int16_t>(value))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TechnologyItemHeader::Read(FileObj* file) {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(file->AtRecordStart());
    if (file->GetRecordType() != kItemRecordType) {
        return false;
    }
    int32_t size = 0;
    // A record buffer size below one byte cannot have written the item.
    if (!file->GetInt16AsInt(&size) || size < 1) {
        return false;
    }
    std::string user;
    std::string by;
    std::tm stamped{};
    std::tm written{};
    if (!GetText(file, &user) || !GetText(file, &by) || !GetTime(file, &stamped) ||
        !GetTime(file, &written)) {
        return false;
    }
    std::array<std::string, kStringCount> texts;
    for (std::string& text : texts) {
        if (!GetText(file, &text)) {
            return false;
        }
    }
    blockSize = size;
    stampUser = std::move(user);
    writer = std::move(by);
    stampTime = stamped;
    writeTime = written;
    strings = std::move(texts);
    // The file header is a record of its own and has to be made the current one before the base
    // class reads it.
    if (!file->ReadRecord(FileHeader::kRecordType)) {
        return false;
    }
    FileHeader::Clear();
    return FileHeader::Read(file);
}

bool TechnologyItemHeader::Write(FileObj* file) const {
    if (file == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!file->BeginRecord(kItemRecordType) ||
        !file->PutInt16(static_cast<int16_t>(blockSize)) ||
        !file->PutString(stampUser.c_str()) || !file->PutString(writer.c_str()) ||
        !PutTime(file, stampTime) || !PutTime(file, writeTime)) {
        return false;
    }
    for (const std::string& text : strings) {
        if (!file->PutString(text.c_str())) {
            return false;
        }
    }
    // The item record is closed first, because the file header follows it as a separate record.
    return file->EndRecord() && FileHeader::Write(file);
}
