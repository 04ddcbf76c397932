// The header record (0x5E) that opens every technology template item: the record buffer size
// it was written with, who stamped and who wrote the item and when, ten free texts, and then
// the file header record of every binary file.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "cmn/files/FileHdr.h"

class FileObj;

class TechnologyItemHeader : public FileHeader {
public:
    static constexpr uint8_t kItemRecordType = 0x5E;
    static constexpr int32_t kStringCount = 10;
    static constexpr int32_t kStringSize = 200;

    // The stream's current record must be the unread header record; false when it is another
    // record or any field fails to read.
    bool Read(FileObj* file);
    bool Write(FileObj* file) const;

    int32_t blockSize = 4096;
    std::string stampUser;
    std::tm stampTime{};
    std::string writer;
    std::tm writeTime{};
    std::array<std::string, kStringCount> strings;
};
