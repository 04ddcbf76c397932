// One entry of a string-to-string map: an owned key and an owned value.
#pragma once

#include <cstdint>

class StrMap {
public:
    StrMap() = default;
    StrMap(const StrMap&) = delete;
    StrMap& operator=(const StrMap&) = delete;
    ~StrMap();

    // Copies at most length - 1 characters (empty when unset), always terminated; answers
    // the copied length.
    int32_t GetKey(char* buffer, int32_t length) const;
    void SetKey(const char* text);
    int32_t GetValue(char* buffer, int32_t length) const;
    void SetValue(const char* text);

private:
    char* key = nullptr;
    char* value = nullptr;
};
