// Writes a recorder's queue as a session file: the header, one record per line (keystrokes
// four to a line) and the end keyword. Lines end in CR LF as the files have always had.
#pragma once

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "cmn/events/Event.h"

class EventRecordWriter {
public:
    static constexpr int32_t kKeysPerLine = 4;

    EventRecordWriter(std::string fileName, uint32_t headerKeyword);
    ~EventRecordWriter();
    EventRecordWriter(const EventRecordWriter&) = delete;
    EventRecordWriter& operator=(const EventRecordWriter&) = delete;

    bool IsOpen() const { return file_ != nullptr; }
    // The events stay the recorder's; the copy is emptied.
    bool Write(std::deque<Event*> events);

private:
    void Open();
    bool WriteHeader();
    bool WriteLine(const std::string& text);
    bool WritePendingKeys(std::string& pending, int32_t& count);
    bool WriteEnd();
    bool Close();
    void ReportWriteError();

    std::string fileName_;
    std::FILE* file_ = nullptr;
    uint32_t headerKeyword_;
};
