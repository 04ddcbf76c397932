// The field reads of the interchange records.
#define ZASSERT_SOURCE "cmn/WrafObj1"
#include "cmn/interchange/WrafFieldReads.h"

#include <algorithm>

#include "gen/Assert.h"

namespace wrafread {

namespace {

// The longest field any record reads, with its terminator.
constexpr size_t kMaxField = 512;

// A text read by the tokenizer's `read` (a word or a quoted text) of at most `limit`
// characters, converted and cut to the limit again.
bool ReadText(FileTok& tok, bool (FileTok::*read)(char*, int32_t), size_t limit, int32_t kind,
              std::string& out) {
    char buffer[kMaxField];
    const size_t size = std::min(limit + 1, kMaxField);
    ZASSERT(size == limit + 1);
    if (!(tok.*read)(buffer, static_cast<int32_t>(size))) {
        return false;
    }
    out.assign(buffer);
    if (kind != WrafTextKind::Unconverted) {
        WrafConvertText(out, kind);
    }
    if (out.size() > limit) {
        out.resize(limit);
    }
    return true;
}

}  // namespace

bool OpenerAnd(FileTok& tok, int32_t keyword) {
    int32_t id = 0;
    return tok.ReadKeyword(id) && id == WrafKeyword::Opener && tok.ReadKeyword(id) &&
           id == keyword;
}

bool Point(FileTok& tok, WrafPoint& point) {
    return tok.ReadDouble(point.x) && tok.ReadDouble(point.y);
}

bool Word(FileTok& tok, size_t limit, int32_t kind, std::string& out) {
    return ReadText(tok, &FileTok::ReadWord, limit, kind, out);
}

bool Quoted(FileTok& tok, size_t limit, int32_t kind, std::string& out) {
    return ReadText(tok, &FileTok::ReadQuoted, limit, kind, out);
}

bool PointsToCloser(FileTok& tok, std::vector<WrafPoint>& points) {
    return GroupsToCloser(tok, [&] {
        WrafPoint point;
        if (!Point(tok, point)) {
            return false;
        }
        points.push_back(point);
        return true;
    });
}

bool PointsThenCloser(FileTok& tok, std::vector<WrafPoint>& points) {
    WrafPoint point;
    while (tok.ReadDouble(point.x)) {
        if (!tok.ReadDouble(point.y)) {
            return false;
        }
        points.push_back(point);
    }
    return Closer(tok);
}

bool AppendAny(FileTok& tok, std::vector<WrafChild<Wraf_Obj>>& list, int32_t keyword) {
    std::unique_ptr<Wraf_Obj> record = WrafMakeRecord(keyword);
    if (record == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    list.emplace_back(std::move(record));
    return list.back()->Read(tok);
}

}  // namespace wrafread
