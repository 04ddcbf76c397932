// The shortcut file reader: header, the item list skipped, the link information for the local
// path, then the counted strings.
#include "platform/system/ShellLink.h"

#include <cstring>
#include <fstream>

namespace plat {
namespace {

constexpr uint32_t kHeaderSize = 0x4C;
constexpr uint8_t kLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr size_t kMaxLinkFile = size_t{1} << 20;

constexpr uint32_t kHasItemList = 0x01;
constexpr uint32_t kHasLinkInfo = 0x02;
constexpr uint32_t kHasName = 0x04;
constexpr uint32_t kHasRelativePath = 0x08;
constexpr uint32_t kHasWorkingFolder = 0x10;
constexpr uint32_t kHasArguments = 0x20;
constexpr uint32_t kHasIconLocation = 0x40;
constexpr uint32_t kIsUnicode = 0x80;
constexpr uint32_t kLocalBasePath = 0x01;

class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    size_t Position() const { return pos_; }
    bool Skip(size_t count) {
        if (count > bytes_.size() - pos_) {
            return false;
        }
        pos_ += count;
        return true;
    }
    bool U16(uint16_t& value) {
        if (bytes_.size() - pos_ < 2) {
            return false;
        }
        value = static_cast<uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t& value) { return U32At(pos_, value) && Skip(4); }
    bool U32At(size_t at, uint32_t& value) const {
        if (at > bytes_.size() || bytes_.size() - at < 4) {
            return false;
        }
        value = static_cast<uint32_t>(bytes_[at]) | (static_cast<uint32_t>(bytes_[at + 1]) << 8) |
                (static_cast<uint32_t>(bytes_[at + 2]) << 16) |
                (static_cast<uint32_t>(bytes_[at + 3]) << 24);
        return true;
    }
    // A zero-terminated byte text starting at `at` and ending before `end`.
    bool TextAt(size_t at, size_t end, std::string& text) const {
        if (at >= end || end > bytes_.size()) {
            return false;
        }
        const auto* start = bytes_.data() + at;
        const void* zero = std::memchr(start, 0, end - at);
        if (zero == nullptr) {
            return false;
        }
        text.assign(reinterpret_cast<const char*>(start),
                    static_cast<const uint8_t*>(zero) - start);
        return true;
    }
    // A counted string: a 16-bit character count, then the characters.
    bool CountedText(bool unicode, std::string& text) {
        uint16_t count = 0;
        if (!U16(count)) {
            return false;
        }
        const size_t size = unicode ? size_t{count} * 2 : count;
        if (size > bytes_.size() - pos_) {
            return false;
        }
        const uint8_t* start = bytes_.data() + pos_;
        pos_ += size;
        if (!unicode) {
            text.assign(reinterpret_cast<const char*>(start), size);
            return true;
        }
        text = Utf16ToUtf8(start, count);
        return true;
    }

private:
    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    static std::string Utf16ToUtf8(const uint8_t* units, size_t count) {
        std::string out;
        for (size_t i = 0; i < count; ++i) {
            uint32_t code = units[2 * i] | (units[2 * i + 1] << 8);
            if (code >= 0xD800 && code < 0xDC00 && i + 1 < count) {
                const uint32_t low = units[2 * i + 2] | (units[2 * i + 3] << 8);
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
            if (code >= 0xD800 && code < 0xE000) {
                code = 0xFFFD;  // a lone surrogate
            }
            AppendUtf8(out, code);
        }
        return out;
    }

    const std::vector<uint8_t>& bytes_;
    size_t pos_ = 0;
};

// The local path of the link information block: the base path and the common suffix.
bool ReadLinkInfo(Reader& reader, const std::vector<uint8_t>& bytes, std::string& target) {
    const size_t start = reader.Position();
    uint32_t size = 0;
    uint32_t headerSize = 0;
    uint32_t flags = 0;
    uint32_t basePathOffset = 0;
    uint32_t suffixOffset = 0;
    if (!reader.U32At(start, size) || size < 28 || size > bytes.size() - start ||
        !reader.U32At(start + 4, headerSize) || headerSize < 28 || headerSize > size ||
        !reader.U32At(start + 8, flags) || !reader.U32At(start + 16, basePathOffset) ||
        !reader.U32At(start + 24, suffixOffset)) {
        return false;
    }
    if ((flags & kLocalBasePath) != 0) {
        std::string base;
        std::string suffix;
        if (!reader.TextAt(start + basePathOffset, start + size, base)) {
            return false;
        }
        if (suffixOffset != 0 && !reader.TextAt(start + suffixOffset, start + size, suffix)) {
            return false;
        }
        target = base + suffix;
    }
    return reader.Skip(size);
}

}  // namespace

std::optional<ShellLink> ParseShellLink(const std::vector<uint8_t>& bytes) {
    Reader reader(bytes);
    uint32_t headerSize = 0;
    if (!reader.U32(headerSize) || headerSize != kHeaderSize || bytes.size() < kHeaderSize ||
        std::memcmp(bytes.data() + 4, kLinkClassId, sizeof kLinkClassId) != 0) {
        return std::nullopt;
    }
    ShellLink link;
    uint32_t flags = 0;
    uint32_t iconIndex = 0;
    uint32_t showCommand = 0;
    reader.U32At(20, flags);
    reader.U32At(56, iconIndex);
    reader.U32At(60, showCommand);
    link.iconIndex = static_cast<int32_t>(iconIndex);
    link.hotKey = static_cast<uint16_t>(bytes[64] | (bytes[65] << 8));
    link.showCommand = showCommand == 3 || showCommand == 7 ? static_cast<int32_t>(showCommand) : 1;
    reader.Skip(kHeaderSize - 4);

    if ((flags & kHasItemList) != 0) {
        uint16_t listSize = 0;
        if (!reader.U16(listSize) || !reader.Skip(listSize)) {
            return std::nullopt;
        }
    }
    if ((flags & kHasLinkInfo) != 0 && !ReadLinkInfo(reader, bytes, link.target)) {
        return std::nullopt;
    }
    const bool unicode = (flags & kIsUnicode) != 0;
    std::string relativePath;
    const std::pair<uint32_t, std::string*> strings[] = {{kHasName, &link.description},
                                                         {kHasRelativePath, &relativePath},
                                                         {kHasWorkingFolder, &link.workingFolder},
                                                         {kHasArguments, &link.arguments},
                                                         {kHasIconLocation, &link.iconPath}};
    for (const auto& [flag, text] : strings) {
        if ((flags & flag) != 0 && !reader.CountedText(unicode, *text)) {
            return std::nullopt;
        }
    }
    if (link.target.empty()) {
        link.target = relativePath;
    }
    return link;
}

std::optional<ShellLink> ReadShellLink(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > kMaxLinkFile) {
            return std::nullopt;
        }
    }
    return ParseShellLink(bytes);
}

}  // namespace plat
