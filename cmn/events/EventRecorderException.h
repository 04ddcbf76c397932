// The error of the session file's reader and writer: a message id with a line number or a
// text to fill its format.
#pragma once

#include <cstdint>
#include <string>

class EventRecorderException {
public:
    explicit EventRecorderException(uint32_t id) : id_(id) {}
    EventRecorderException(uint32_t id, int32_t line) : id_(id), line_(line) {}
    EventRecorderException(uint32_t id, std::string text) : id_(id), text_(std::move(text)) {}

    uint32_t GetId() const { return id_; }
    int32_t GetLine() const { return line_; }
    const std::string& GetText() const { return text_; }
    // The id's format filled with the line when above 0, else with the text when there is one.
    std::string GetMessage() const;

private:
    uint32_t id_;
    int32_t line_ = 0;
    std::string text_;
};
