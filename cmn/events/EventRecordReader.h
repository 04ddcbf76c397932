// Reads a session file into a queue of events: the header keyword first (or the macro marker,
// which hands the file to the macro runner), then one record per line up to the end keyword.
// Every error is shown in a plain box and leaves nothing to play.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "cmn/events/EventQueue.h"
#include "cmn/files/FileTok.h"

class EventRecordReader {
public:
    static constexpr int32_t kLineSize = 500;
    static constexpr int32_t kMaxQuoted = 2048;

    explicit EventRecordReader(std::string fileName);
    ~EventRecordReader();
    EventRecordReader(const EventRecordReader&) = delete;
    EventRecordReader& operator=(const EventRecordReader&) = delete;

    bool IsGood() const { return good_; }
    // True for a session file (and after a reported error, with the reader no longer good);
    // false for a macro file, which is closed for the macro runner.
    bool CheckHeader();
    // The events of the file; empty after an error.
    EventQueue ReadAll();
    void Close();

private:
    void OpenFile();
    void InitTokenizer();
    void Report(const class EventRecorderException& error);
    void ReadRecord(int32_t keyword);
    void ReadKeyStrokes();
    void ReadMouse(int32_t action);
    void ReadCommand();
    void ReadWait();
    void ReadDelay();
    void ReadEndRecord();
    std::string ReadWord();
    std::string ReadQuoted();
    int32_t ReadInt();
    double ReadReal();
    void NeedToken();
    void ExpectEndOfLine();
    int32_t Line() const { return tokenizer_.GetLineNumber(); }

    FileTok tokenizer_;
    std::string fileName_;
    std::FILE* file_ = nullptr;
    EventQueue events_;
    bool good_ = true;
};
