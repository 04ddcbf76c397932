// Reading stroke font files. Every count and offset is checked against the file image and the
// 256-entry tables, so a damaged or crafted file is refused instead of read past.
#include "cmn/text/FontData.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cmn/files/FileBuff.h"
#include "cmn/text/FontFndr.h"
#include "cmn/util/MorvelArray.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"
#include "platform/system/DiagnosticLog.h"

namespace {

int16_t Get16(const uint8_t* p) {
    return static_cast<int16_t>(p[0] | (p[1] << 8));
}

int8_t Signed7(uint8_t v) {
    return static_cast<int8_t>((v & 0x40) ? (v | 0x80) : (v & 0x7F));
}

enum class Found { None, Regular, Other };

// A FIFO, device or folder named like a font file is said in the log and not opened.
Found FindFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return Found::None;
    }
    if (S_ISREG(info.st_mode)) {
        return Found::Regular;
    }
    plat::LogLine("stroke font file " + path + " is not a regular file: not opened");
    return Found::Other;
}

// A FIFO or device named like a font file is refused without waiting on it.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        plat::LogLine("stroke font file " + path + " is not a regular file: not read");
        return false;
    }
    uint8_t chunk[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        data.insert(data.end(), chunk, chunk + got);
        // Stroke offsets are 16-bit: no real font file comes near this.
        if (data.size() > (1u << 20)) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

}  // namespace

std::string ResolveFontFile(const std::string& path) {
    std::string native = path;
    for (char& c : native) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (native.empty()) {
        return {};
    }
    switch (FindFile(native)) {
        case Found::Regular:
            return native;
        case Found::Other:
            return {};
        case Found::None:
            break;
    }
    // The name without wildcards matches itself without regard to case.
    if (native.find_first_of("*?") != std::string::npos) {
        return {};
    }
    std::string found;
    if (MorvelArray* list = ListMatchingFiles(native.c_str())) {
        void* item = nullptr;
        if (list->GetAt(0, &item) && item != nullptr &&
            FindFile(static_cast<const char*>(item)) == Found::Regular) {
            found = static_cast<const char*>(item);
        }
        FreeFileList(list);
        delete list;
    }
    return found;
}

StrokeFontData::StrokeFontData() = default;

StrokeFontData::~StrokeFontData() = default;

int32_t StrokeFontData::Width(int32_t code) const {
    if (layout == 1) {
        return code >= 0 && code < static_cast<int32_t>(glyphWidths.size())
                   ? static_cast<int8_t>(glyphWidths[static_cast<size_t>(code)])
                   : 0;
    }
    return static_cast<int8_t>(widths[code & 0xFF]);
}

const StrokeOp* StrokeFontData::GetOps(int32_t code, int32_t& count) const {
    count = 0;
    if (code < 0 || code >= kCodes || strokes[code].empty()) {
        return nullptr;
    }
    count = static_cast<int32_t>(strokes[code].size());
    return strokes[code].data();
}

bool StrokeFontData::Load(const char* name) {
    ZASSERT(name != nullptr);
    FontFinder* finder = GetEnvFontFinder();
    ZASSERT(finder != nullptr);
    if (name == nullptr || finder == nullptr) {
        return false;
    }
    if (!IsFontFileName(name)) {
        plat::LogLine(std::string("stroke font name \"") + name +
                      "\" is not a file name: no font file is looked for");
        return false;
    }
    const bool kanji = StrCompareNoCase(name, "KANJI") == 0;
    for (int32_t where = 0; where < 2; ++where) {
        char path[GenFile::kMaxPath];
        if (finder->MakeFontPath(path, sizeof path, name, where) == 0) {
            continue;
        }
        const std::string resolved = ResolveFontFile(path);
        if (resolved.empty()) {
            continue;
        }
        if (kanji) {
            return LoadKanji(resolved);
        }
        std::vector<uint8_t> data;
        if (!ReadWholeFile(resolved, data)) {
            continue;
        }
        // The first file that opens decides; a bad one is not replaced by the other folder's.
        return LoadBytes(data.data(), data.size());
    }
    return false;
}

bool StrokeFontData::LoadBytes(const uint8_t* data, size_t size) {
    loaded = false;
    layout = 0;
    std::memset(widths, 0, sizeof widths);
    std::memset(counts, 0, sizeof counts);
    for (auto& ops : strokes) {
        ops.clear();
    }
    firstChar = endChar = 0;
    cellHeight = 0;
    if (data == nullptr || size < kHeaderTextSize + kFontHeaderSize) {
        return false;
    }

    int32_t mark = -1;
    for (int32_t i = 0; i < kHeaderTextSize; ++i) {
        if (data[i] == 0x1A) {
            mark = i;
            break;
        }
    }
    if (mark < 0 || mark + 2 >= kHeaderTextSize + kFontHeaderSize ||
        Get16(data + mark + 1) != 128) {
        return false;
    }
    std::memcpy(headerText, data, kHeaderTextSize);
    headerText[mark] = '\0';

    std::memcpy(fontHeader, data + kHeaderTextSize, kFontHeaderSize);
    const int32_t count = Get16(fontHeader + 1);
    const int32_t first = static_cast<int8_t>(fontHeader[4]);
    // The tables hold the codes 0 to 255 only.
    if (count <= 0 || first < 0 || first + count > kCodes) {
        return false;
    }
    const size_t tablesEnd = kHeaderTextSize + kFontHeaderSize + 3 * static_cast<size_t>(count);
    if (tablesEnd > size) {
        return false;
    }
    const uint8_t* offsets = data + kHeaderTextSize + kFontHeaderSize;
    const uint8_t* widthBytes = offsets + 2 * count;
    const uint8_t* defs = data + tablesEnd;
    const size_t defsSize = size - tablesEnd;

    const int32_t cap = static_cast<int8_t>(fontHeader[8]);
    const int32_t desc = static_cast<int8_t>(fontHeader[10]);
    const int32_t cell = (cap < 0 ? -cap : cap) + (desc < 0 ? -desc : desc);
    if (cell > 255) {
        return false;
    }

    for (int32_t i = 0; i < count; ++i) {
        const int32_t code = first + i;
        widths[code] = widthBytes[i];
        const int32_t offset = Get16(offsets + 2 * i);
        if (offset == 0 && i != 0) {
            continue;
        }
        if (offset < 0 || static_cast<size_t>(offset) >= defsSize) {
            return false;
        }
        std::vector<StrokeOp>& ops = strokes[code];
        size_t at = static_cast<size_t>(offset);
        for (;;) {
            if (at + 2 > defsSize || ops.size() >= static_cast<size_t>(kMaxOps)) {
                // No end word within the file, or more operations than a count can hold.
                for (auto& o : strokes) {
                    o.clear();
                }
                return false;
            }
            const uint8_t lo = defs[at];
            const uint8_t hi = defs[at + 1];
            at += 2;
            StrokeOp op;
            op.op = static_cast<uint8_t>(((lo >> 7) & 1) * 2 + ((hi >> 7) & 1));
            op.x = Signed7(lo);
            op.y = Signed7(hi);
            ops.push_back(op);
            if (op.op == 0) {
                break;
            }
        }
        counts[code] = static_cast<uint8_t>(ops.size());
    }

    cellHeight = static_cast<uint8_t>(cell);
    firstChar = first;
    endChar = first + count;
    loaded = true;
    return true;
}

namespace {

int32_t Get32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}

}  // namespace

bool StrokeFontData::LoadKanji(const std::string& path) {
    loaded = false;
    layout = 1;
    glyphFile_.reset();
    FileBuffer tables;
    if (!tables.Open(path.c_str(), "rb", 8, 4000)) {
        return false;
    }
    // The layout's fixed header.
    static constexpr uint8_t kHeader[kFontHeaderSize] = {'+', 254, 0,    0,   1,   0,   0,   0,
                                                         25,  0,   0xF9, 'K', 'A', 'N', 'J', 0};
    std::memcpy(fontHeader, kHeader, sizeof fontHeader);
    cellHeight = 32;
    firstChar = 1;
    endChar = kKanjiGlyphs;
    glyphWidths.assign(kKanjiGlyphs, 0);
    glyphCounts.assign(kKanjiGlyphs, 0);
    glyphOffsets.assign(kKanjiGlyphs, 0);
    std::vector<uint8_t> offsets(4 * static_cast<size_t>(kKanjiGlyphs));
    if (!tables.Read(&kanjiVersion, 1) || kanjiVersion != 1 ||
        !tables.Read(kanjiHeader, kKanjiHeaderSize) ||
        !tables.Read(offsets.data(), static_cast<int32_t>(offsets.size())) ||
        !tables.Read(glyphWidths.data(), kKanjiGlyphs) ||
        !tables.Read(glyphCounts.data(), kKanjiGlyphs)) {
        ZASSERT_FAILED();
        return false;
    }
    for (int32_t i = 0; i < kKanjiGlyphs; ++i) {
        glyphOffsets[static_cast<size_t>(i)] = Get32(offsets.data() + 4 * i);
    }
    tables.Close();
    glyphFile_ = std::make_unique<FileBuffer>();
    if (!glyphFile_->Open(path.c_str(), "rb", 100, 100)) {
        ZASSERT_FAILED();
        glyphFile_.reset();
        return false;
    }
    loaded = true;
    return true;
}

StrokeOp* StrokeFontData::GetGlyph(int32_t index, StrokeOp* buffer, int32_t capacity) {
    if (layout != 1 || !glyphFile_ || buffer == nullptr || index < 0 || index >= kKanjiGlyphs) {
        ZASSERT(layout == 1 && glyphFile_ != nullptr && buffer != nullptr);
        return nullptr;
    }
    const int32_t count = glyphCounts[static_cast<size_t>(index)];
    const int32_t offset = glyphOffsets[static_cast<size_t>(index)];
    if (count == 0 || offset <= 0) {
        return nullptr;
    }
    if (count > capacity) {
        ZASSERT_FAILED();
        return nullptr;
    }
    uint8_t bytes[3 * kMaxOps];
    if (!glyphFile_->ReadAt(bytes, 3 * count, offset)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (int32_t i = 0; i < count; ++i) {
        buffer[i].op = bytes[3 * i];
        buffer[i].x = static_cast<int8_t>(bytes[3 * i + 1]);
        buffer[i].y = static_cast<int8_t>(bytes[3 * i + 2]);
    }
    return buffer;
}
