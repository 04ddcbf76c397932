// The table that turns an object record's type into the object that reads it: each class of a
// document registers the record types it reads; a type nobody registered makes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class DrawObj;

class RecordFactory {
public:
    using Maker = std::unique_ptr<DrawObj> (*)();
    // Which readers know a type: every reader, or only the readers of object lists.
    enum class Scope : uint8_t { kAll, kListsOnly };

    // False (an internal error) when the type is taken or the maker is missing.
    bool Register(uint8_t type, Maker maker, Scope scope = Scope::kAll);
    // A new, unread object for the type; null when the type is not registered for the reader.
    // Inline, as is the test: a read asks it once for every object record.
    std::unique_ptr<DrawObj> Make(uint8_t type, bool listReader) const {
        if (!Knows(type, listReader)) {
            return nullptr;
        }
        return entries_[type].maker();
    }
    bool Knows(uint8_t type, bool listReader) const {
        const Entry& entry = entries_[type];
        return entry.maker != nullptr && (listReader || entry.scope == Scope::kAll);
    }

private:
    struct Entry {
        Maker maker = nullptr;
        Scope scope = Scope::kAll;
    };
    std::array<Entry, 256> entries_{};
};
