// The reads the record readers are made of: keywords, the closers, numbers, points, and
// words and quoted texts converted and cut to their fields. Each answers false when the value
// cannot be read, leaving the token pending where the tokenizer does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafObj1.h"
#include "gen/GenStr.h"

namespace wrafread {

inline bool Keyword(FileTok& tok, int32_t& id) {
    return tok.ReadKeyword(id);
}
inline bool Closer(FileTok& tok) {
    int32_t id = 0;
    return tok.ReadKeyword(id) && id == WrafKeyword::Closer;
}
inline bool OptionCloser(FileTok& tok) {
    int32_t id = 0;
    return tok.ReadKeyword(id) && id == WrafKeyword::OptionCloser;
}
// The opener and then the given keyword.
bool OpenerAnd(FileTok& tok, int32_t keyword);

inline bool Int(FileTok& tok, int32_t& value) {
    return tok.ReadLong(value);
}
inline bool Real(FileTok& tok, double& value) {
    return tok.ReadDouble(value);
}
bool Point(FileTok& tok, WrafPoint& point);

// A word (up to the punctuation keywords) of at most `limit` characters, converted with the
// kind, cut to `limit` again.
bool Word(FileTok& tok, size_t limit, int32_t kind, std::string& out);
// The same for a quoted text.
bool Quoted(FileTok& tok, size_t limit, int32_t kind, std::string& out);

// Groups of values until a keyword, which must be the closer; `group` reads one and answers
// false when it cannot.
template <class ReadGroup>
bool GroupsToCloser(FileTok& tok, ReadGroup&& group) {
    while (true) {
        int32_t id = 0;
        if (tok.ReadKeyword(id)) {
            return id == WrafKeyword::Closer;
        }
        if (!group()) {
            return false;
        }
    }
}

// Points until a keyword, which must be the closer.
bool PointsToCloser(FileTok& tok, std::vector<WrafPoint>& points);
// Points until a value that is not a number, then the closer. An x without its y fails.
bool PointsThenCloser(FileTok& tok, std::vector<WrafPoint>& points);

// Keywords up to the closer, each other keyword handed to `each`: a token that is no keyword,
// or `each` answering false, ends the read with false.
template <class Each>
bool KeywordsToCloser(FileTok& tok, Each&& each) {
    while (true) {
        int32_t id = 0;
        if (!tok.ReadKeyword(id)) {
            return false;
        }
        if (id == WrafKeyword::Closer) {
            return true;
        }
        if (!each(id)) {
            return false;
        }
    }
}

// The loop of a container record: openers are passed over, the option opener reads an
// option where `options` allows one, and the closer ends the record; every other keyword goes
// to `child`, which answers false for a keyword it does not take or a child that fails.
template <class OnChild>
bool Children(FileTok& tok, bool options, OnChild&& child) {
    return KeywordsToCloser(tok, [&](int32_t id) {
        if (id == WrafKeyword::Opener) {
            return true;
        }
        if (id == WrafKeyword::OptionOpener) {
            return options && WrafReadOption(tok);
        }
        return child(id);
    });
}

// A new child of the slot's kind takes the place of the one held, and reads itself.
template <class T>
bool ReadInto(FileTok& tok, WrafChild<T>& slot, int32_t keyword) {
    slot = std::make_unique<T>(keyword);
    return slot->Read(tok);
}

// A new child is appended to the list and reads itself (a failed one stays in the list).
template <class T>
bool Append(FileTok& tok, std::vector<WrafChild<T>>& list, int32_t keyword) {
    list.emplace_back(std::make_unique<T>(keyword));
    return list.back()->Read(tok);
}

// The same for a list of any records, made by their keyword.
bool AppendAny(FileTok& tok, std::vector<WrafChild<Wraf_Obj>>& list, int32_t keyword);

// The loop of a record whose children each stand after their own opener, without options:
// the closer ends the record; the keyword after an opener goes to `child`.
template <class OnChild>
bool OpenedChildren(FileTok& tok, OnChild&& child) {
    return KeywordsToCloser(tok, [&](int32_t id) {
        return id == WrafKeyword::Opener && tok.ReadKeyword(id) && child(id);
    });
}

// At most two children, each after its opener and each of its kind once, then the closer.
template <class A, class B>
bool TwoChildren(FileTok& tok, int32_t kindA, WrafChild<A>& a, int32_t kindB, WrafChild<B>& b) {
    for (int32_t child = 0; child < 2; ++child) {
        int32_t id = 0;
        if (!tok.ReadKeyword(id)) {
            return false;
        }
        if (id == WrafKeyword::Closer) {
            return true;
        }
        if (id != WrafKeyword::Opener || !tok.ReadKeyword(id)) {
            return false;
        }
        bool read = false;
        if (id == kindA && a.get() == nullptr) {
            read = ReadInto(tok, a, id);
        } else if (id == kindB && b.get() == nullptr) {
            read = ReadInto(tok, b, id);
        }
        if (!read) {
            return false;
        }
    }
    return Closer(tok);
}

// Copies a text into a buffer, cut to size - 1 and terminated; false for a null buffer.
inline bool CopyOut(const std::string& text, char* buffer, int32_t size) {
    return StrCopyBounded(buffer, text.c_str(), size) != nullptr;
}

}  // namespace wrafread
