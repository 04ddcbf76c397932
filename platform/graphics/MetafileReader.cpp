// Reading enhanced-metafile bytes from anywhere: every size, count, offset and object index is
// checked against its record before it is used, and record types outside the accepted set
// refuse the picture.
#include <uemf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/graphics/Metafile.h"

namespace plat {

// Admits the header type too, though Parse refuses it anywhere but at the start. A type added here
// also needs a case in Decode, or its fields are neither checked nor stored, and one in Play if it
// is to have an effect.
bool IsAcceptedRecordType(uint32_t t) {
    return t == 1 || t == 3 || t == 4 || (t >= 9 && t <= 15) || (t >= 17 && t <= 22) || t == 24 ||
           t == 25 || (t >= 27 && t <= 58) || t == 70 || t == 75 || (t >= 82 && t <= 84) ||
           t == 86 || t == 87 || t == 95;
}

namespace {

// The fixed fields that Parse reads end with the device size in millimetres, two 32-bit numbers at
// offset 80, so a header must reach offset 88.
constexpr uint32_t kMinHeaderSize = 88;
constexpr uint32_t kNoRectOption = U_ETO_NO_RECT;
// The transform mode that replaces the world transform.
constexpr int32_t kTransformSet = 4;

// A view of one record; reads past its end mark it bad and give 0.
class View {
public:
    // Keeps the pointer without owning or copying the bytes, so the data must outlive the view.
    // Offsets given to its methods count from this pointer.
    View(const uint8_t* data, uint32_t size) : data_(data), size_(size) {}
    uint32_t Size() const { return size_; }
    bool Bad() const { return bad_; }
    void Fail() { bad_ = true; }
    bool Has(uint64_t offset, uint64_t bytes) {
        // The offset is tested first so that the subtraction cannot wrap, and no sum is formed
        // that could overflow. In a 20-byte record, 8 bytes at offset 16 fail because only 4 are
        // left. The bad mark is never cleared, so a caller can read several fields and ask once at
        // the end.
        if (offset > size_ || bytes > size_ - offset) {
            bad_ = true;
            return false;
        }
        return true;
    }
    uint32_t U32(uint64_t off) {
        if (!Has(off, 4)) {
            return 0;
        }
        const uint8_t* p = data_ + off;
        // Puts the little-endian bytes together one by one, which works for any alignment and for
        // either byte order of the machine.
        return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) |
               (uint32_t{p[3]} << 24);
    }
    int32_t I32(uint64_t off) { return static_cast<int32_t>(U32(off)); }
    uint16_t U16(uint64_t off) {
        if (!Has(off, 2)) {
            return 0;
        }
        return static_cast<uint16_t>(data_[off] | (data_[off + 1] << 8));
    }
    // The cast restores the sign of 16-bit coordinates: 0xFFFF becomes -1 and not 65535.
    int16_t I16(uint64_t off) { return static_cast<int16_t>(U16(off)); }
    uint8_t U8(uint64_t off) { return Has(off, 1) ? data_[off] : 0; }
    float F32(uint64_t off) {
        const uint32_t bits = U32(off);
        float f;
        static_assert(sizeof f == 4);
        std::memcpy(&f, &bits, 4);
        // Infinity and NaN count as malformed input, just like a read past the end, so transforms
        // and angles from a decoded record are finite.
        if (!std::isfinite(f)) {
            bad_ = true;
            return 0;
        }
        return f;
    }
    DevPoint Point(uint64_t off) { return DevPoint{I32(off), I32(off + 4)}; }
    DevRect Rect(uint64_t off) {
        return DevRect{I32(off), I32(off + 4), I32(off + 8), I32(off + 12)};
    }
    std::string Wide(uint64_t off, uint64_t count) {
        std::string s;
        // Checked before the reserve, so a huge count in a small record cannot cause a large
        // allocation. The count is 64 bits wide, and doubling a 32-bit field in it cannot
        // overflow.
        if (!Has(off, count * 2)) {
            return s;
        }
        s.reserve(count);
        for (uint64_t i = 0; i < count; ++i) {
            const uint16_t c = U16(off + 2 * i);
            // Keeps one byte per 16-bit unit: codes up to 0xFF stay as they are and the others
            // become a question mark. A surrogate pair therefore gives two of them.
            s += c <= 0xFF ? static_cast<char>(c) : '?';
        }
        return s;
    }
    std::string Narrow(uint64_t off, uint64_t count) {
        if (!Has(off, count)) {
            return {};
        }
        return std::string(reinterpret_cast<const char*>(data_ + off), count);
    }

private:
    const uint8_t* data_;
    uint32_t size_;
    bool bad_ = false;
};

// Always returns false, so a caller can store the reason and fail in one statement. The error
// pointer may be null when nobody wants the reason.
bool Refuse(std::string* error, const std::string& why) {
    if (error) {
        *error = why;
    }
    return false;
}

bool ValidObject(uint32_t index, int32_t handles) {
    // Handles start at 1, and the table size counts the unused slot 0: with handles = 3, only 1
    // and 2 are valid.
    return index >= 1 && index < static_cast<uint32_t>(handles);
}

bool ValidSelection(uint32_t index, int32_t handles) {
    if (index & U_STOCK_OBJECT) {
        // Stock numbers up to 19 pass, including ones that Player::Select has no case for and
        // leaves without effect.
        return (index & ~U_STOCK_OBJECT) <= 19;
    }
    return ValidObject(index, handles);
}

// Decodes one record of an accepted type; false when a field lies outside it or an object
// index outside the table.
bool Decode(View& v, MetaRecord& r, int32_t handles) {
    const uint32_t t = r.type;
    switch (t) {
        case U_EMR_POLYGON:
        case U_EMR_POLYLINE:
        case U_EMR_POLYDRAW:
        case U_EMR_POLYGON16:
        case U_EMR_POLYLINE16: {
            r.rect = v.Rect(8);
            const uint32_t n = v.U32(24);
            const bool wide = t != U_EMR_POLYGON16 && t != U_EMR_POLYLINE16;
            const uint64_t each = wide ? 8 : 4;
            // The room for all points is checked before the vectors are resized. Three 16-bit
            // points need 12 bytes after offset 28, so the record must have at least 40. The
            // product is formed in 64 bits, where no 32-bit count can overflow it.
            if (!v.Has(28, uint64_t{n} * each + (t == U_EMR_POLYDRAW ? n : 0))) {
                return false;
            }
            r.points.resize(n);
            for (uint32_t i = 0; i < n; ++i) {
                const uint64_t off = 28 + uint64_t{i} * each;
                r.points[i] = wide ? v.Point(off) : DevPoint{v.I16(off), v.I16(off + 2)};
            }
            if (t == U_EMR_POLYDRAW) {
                r.pointTypes.resize(n);
                for (uint32_t i = 0; i < n; ++i) {
                    // The types follow the points as one byte each. The points of this record are
                    // 8 bytes wide, so the types begin at 28 + 8n.
                    r.pointTypes[i] = v.U8(28 + uint64_t{n} * 8 + i);
                }
            }
            break;
        }
        case U_EMR_SETWINDOWEXTEX:
        case U_EMR_SETWINDOWORGEX:
        case U_EMR_SETVIEWPORTEXTEX:
        case U_EMR_SETVIEWPORTORGEX:
        case U_EMR_SETBRUSHORGEX:
        case U_EMR_MOVETOEX:
        case U_EMR_LINETO:
            r.points = {v.Point(8)};
            break;
        case U_EMR_EOF: {
            const uint32_t n = v.U32(8);
            const uint32_t off = v.U32(12);
            if (n != 0 && !v.Has(off, uint64_t{n} * 4)) {
                return false;
            }
            // The value is not needed; the read marks the view bad if the record is too short to
            // hold the field.
            v.U32(16);
            break;
        }
        case U_EMR_SETPIXELV:
            r.points = {v.Point(8)};
            r.colour = v.U32(16) & 0xFFFFFF;
            break;
        case U_EMR_SETMAPMODE:
        case U_EMR_SETBKMODE:
        case U_EMR_SETPOLYFILLMODE:
        case U_EMR_SETROP2:
        case U_EMR_SETSTRETCHBLTMODE:
        case U_EMR_SETTEXTALIGN:
        case U_EMR_RESTOREDC:
        case U_EMR_SETARCDIRECTION:
        case U_EMR_SETMITERLIMIT:
            r.values[0] = v.I32(8);
            break;
        case U_EMR_SETTEXTCOLOR:
        case U_EMR_SETBKCOLOR:
            r.colour = v.U32(8) & 0xFFFFFF;
            break;
        case U_EMR_SETMETARGN:
        case U_EMR_SAVEDC:
        case U_EMR_REALIZEPALETTE:
            break;
        case U_EMR_EXCLUDECLIPRECT:
        case U_EMR_INTERSECTCLIPRECT:
        case U_EMR_ELLIPSE:
        case U_EMR_RECTANGLE:
            r.rect = v.Rect(8);
            break;
        case U_EMR_SCALEVIEWPORTEXTEX:
        case U_EMR_SCALEWINDOWEXTEX:
            for (int i = 0; i < 4; ++i) {
                r.values[i] = v.I32(8 + 4 * i);
            }
            break;
        case U_EMR_SETWORLDTRANSFORM:
        case U_EMR_MODIFYWORLDTRANSFORM:
            for (int i = 0; i < 6; ++i) {
                r.reals[i] = v.F32(8 + 4 * i);
            }
            // The mode follows the six floats, which fill offsets 8 to 31. The plain set record
            // has no mode field and gets the one that Play treats as replacement.
            r.values[0] = t == U_EMR_MODIFYWORLDTRANSFORM ? v.I32(32) : kTransformSet;
            break;
        case U_EMR_SELECTOBJECT:
            r.values[0] = v.I32(8);
            // The bad mark is tested first because a failed read yields 0. The index is read again
            // as unsigned, the form in which the stock bit and the upper bound are tested.
            return !v.Bad() && ValidSelection(v.U32(8), handles);
        case U_EMR_DELETEOBJECT:
            r.values[0] = v.I32(8);
            return !v.Bad() && ValidObject(v.U32(8), handles);
        case U_EMR_CREATEPEN:
            r.values[0] = v.I32(8);
            r.values[1] = v.I32(12);
            r.values[2] = v.I32(16);
            // The width is stored as a point: its x at 16 is used and its y at 20 is passed over,
            // which puts the colour at 24.
            r.colour = v.U32(24) & 0xFFFFFF;
            return !v.Bad() && ValidObject(v.U32(8), handles);
        case U_EMR_CREATEBRUSHINDIRECT:
            r.values[0] = v.I32(8);
            r.values[1] = v.I32(12);
            r.colour = v.U32(16) & 0xFFFFFF;
            r.values[2] = v.I32(20);
            return !v.Bad() && ValidObject(v.U32(8), handles);
        case U_EMR_EXTCREATEPEN: {
            r.values[0] = v.I32(8);
            const uint32_t offBmi = v.U32(12), cbBmi = v.U32(16);
            const uint32_t offBits = v.U32(20), cbBits = v.U32(24);
            // The pattern bitmap is not kept, yet its position must still lie inside the record. A
            // size of zero means there is none, and then the offset does not matter.
            if ((cbBmi != 0 && !v.Has(offBmi, cbBmi)) || (cbBits != 0 && !v.Has(offBits, cbBits))) {
                return false;
            }
            r.values[1] = v.I32(28);
            r.values[2] = v.I32(32);
            r.values[3] = v.I32(36);
            r.colour = v.U32(40) & 0xFFFFFF;
            r.values[4] = v.I32(44);
            const uint32_t entries = v.U32(48);
            if (!v.Has(52, uint64_t{entries} * 4)) {
                return false;
            }
            return !v.Bad() && ValidObject(v.U32(8), handles);
        }
        case U_EMR_ANGLEARC:
            r.points = {v.Point(8)};
            // The radius is unsigned in the record. Capping it before the cast keeps a large one
            // from turning negative.
            r.values[1] = static_cast<int32_t>(std::min<uint32_t>(v.U32(16), INT32_MAX));
            r.reals[0] = v.F32(20);
            r.reals[1] = v.F32(24);
            break;
        case U_EMR_ROUNDRECT:
            r.rect = v.Rect(8);
            r.points = {v.Point(24)};
            break;
        case U_EMR_ARC:
        case U_EMR_CHORD:
        case U_EMR_PIE:
        case U_EMR_ARCTO:
            r.rect = v.Rect(8);
            r.points = {v.Point(24), v.Point(32)};
            break;
        case U_EMR_SELECTPALETTE: {
            const uint32_t index = v.U32(8);
            r.values[0] = static_cast<int32_t>(index);
            // The default palette is the one stock object allowed here; other stock handles are
            // refused, unlike in ValidSelection.
            return !v.Bad() && (index == (U_STOCK_OBJECT | 15) || ValidObject(index, handles));
        }
        case U_EMR_CREATEPALETTE: {
            r.values[0] = v.I32(8);
            const uint16_t n = v.U16(14);
            if (!v.Has(16, uint64_t{n} * 4)) {
                return false;
            }
            return !v.Bad() && ValidObject(v.U32(8), handles);
        }
        case U_EMR_SETPALETTEENTRIES: {
            r.values[0] = v.I32(8);
            const uint32_t n = v.U32(16);
            if (!v.Has(20, uint64_t{n} * 4)) {
                return false;
            }
            return !v.Bad() && ValidObject(v.U32(8), handles);
        }
        case U_EMR_RESIZEPALETTE:
            r.values[0] = v.I32(8);
            r.values[1] = v.I32(12);
            return !v.Bad() && ValidObject(v.U32(8), handles);
        case U_EMR_EXTFLOODFILL:
            r.points = {v.Point(8)};
            r.colour = v.U32(16) & 0xFFFFFF;
            r.values[1] = v.I32(20);
            break;
        case U_EMR_COMMENT: {
            const uint32_t n = v.U32(8);
            // The result is left unused on purpose: Has marks the view bad when the comment
            // overruns its record, and the return at the end reports it. The comment's bytes are
            // not stored.
            v.Has(12, n);
            break;
        }
        case U_EMR_EXTSELECTCLIPRGN: {
            const uint32_t cb = v.U32(8);
            r.values[0] = v.I32(12);
            if (!v.Has(16, cb)) {
                return false;
            }
            if (cb != 0) {
                // Region header, then its rectangles; the clip is their bounds.
                const uint32_t count = v.U32(16 + 8);
                // The 32 bytes of the region header are tested first, since cb - 32 would
                // otherwise wrap. Each rectangle takes 16 bytes, so cb = 64 has room for two.
                if (cb < 32 || uint64_t{count} * 16 > cb - 32) {
                    return false;
                }
                r.values[1] = static_cast<int32_t>(std::min<uint32_t>(count, INT32_MAX));
                // The header's own bounding rectangle sits 16 bytes into the region data. The
                // single rectangles are not read.
                r.rect = v.Rect(16 + 16);
            }
            break;
        }
        case U_EMR_EXTCREATEFONTINDIRECTW: {
            r.values[0] = v.I32(8);
            // The font description fills 92 bytes from offset 12 to 104. It ends with the face
            // name, 32 units of 2 bytes starting at 40.
            if (!v.Has(12, 92)) {
                return false;
            }
            r.font.height = v.I32(12);
            r.font.width = v.I32(16);
            r.font.escapement = v.I32(20);
            r.font.orientation = v.I32(24);
            r.font.weight = v.I32(28);
            r.font.italic = v.U8(32) != 0;
            r.font.underline = v.U8(33) != 0;
            r.font.strikeOut = v.U8(34) != 0;
            std::string face = v.Wide(40, 32);
            // The name ends at its first zero. If there is none, find returns npos and substr
            // keeps all 32 characters.
            r.font.face = face.substr(0, face.find('\0'));
            return !v.Bad() && ValidObject(v.U32(8), handles);
        }
        case U_EMR_EXTTEXTOUTA:
        case U_EMR_EXTTEXTOUTW: {
            r.rect = v.Rect(8);
            r.points = {v.Point(36)};
            const uint32_t n = v.U32(44);
            const uint32_t off = v.U32(48);
            const uint32_t options = v.U32(52);
            r.values[1] = static_cast<int32_t>(options);
            uint64_t next = 56;
            // The rectangle is present unless the option says otherwise, and its 16 bytes push the
            // next field from offset 56 to 72.
            if (!(options & kNoRectOption)) {
                r.textRect = v.Rect(56);
                next = 72;
            }
            const uint32_t offDx = v.U32(next);
            if (v.Bad()) {
                return false;
            }
            if (n != 0) {
                // Offsets count from the start of the record, so a text below 8 would overlap the
                // type and size. The array of character distances is checked but not stored; the
                // range of the text itself is checked in Wide and Narrow.
                if (off < 8 || (offDx != 0 && !v.Has(offDx, uint64_t{n} * 4))) {
                    return false;
                }
                r.text = t == U_EMR_EXTTEXTOUTW ? v.Wide(off, n) : v.Narrow(off, n);
            }
            break;
        }
        default:
            break;
    }
    // Catches failed reads from all the cases that leave the switch by break.
    return !v.Bad();
}

}  // namespace

bool Metafile::Parse(const uint8_t* data, size_t size, Metafile& out, std::string* error) {
    // Clears earlier contents, so an object can be used again. After a failure it may hold the
    // header and records decoded up to that point, so the result must be tested before it is used.
    out = Metafile{};
    if (!data || size < 8) {
        return Refuse(error, "too short for a header");
    }
    // Sizes in the format are 32 bits wide, so bytes beyond that limit could not be addressed
    // anyway.
    View whole(data, static_cast<uint32_t>(std::min<size_t>(size, UINT32_MAX)));
    if (whole.U32(0) != U_EMR_HEADER) {
        return Refuse(error, "no header record");
    }
    const uint32_t headerSize = whole.U32(4);
    if (headerSize < kMinHeaderSize || headerSize % 4 != 0 || headerSize > whole.Size()) {
        return Refuse(error, "bad header size");
    }
    // This second view ends with the header, so neither its fields nor the description can reach
    // into the records behind it.
    View h(data, headerSize);
    if (h.U32(40) != U_ENHMETA_SIGNATURE) {
        return Refuse(error, "no signature");
    }
    const uint32_t total = h.U32(48);
    // The declared total may be smaller than the data, and bytes after it are ignored. It bounds
    // the record loop, so it must not exceed what is really there.
    if (total < headerSize || total > whole.Size()) {
        return Refuse(error, "bad total size");
    }
    out.bounds_ = h.Rect(8);
    out.frame_ = h.Rect(24);
    out.handles_ = h.U16(56);
    if (out.handles_ < 1) {
        return Refuse(error, "no object table");
    }
    const uint32_t descChars = h.U32(60);
    const uint32_t descOffset = h.U32(64);
    if (descChars != 0) {
        // The text may not begin inside the fixed fields, and the length in bytes is twice the
        // number of characters.
        if (descOffset < kMinHeaderSize || !h.Has(descOffset, uint64_t{descChars} * 2)) {
            return Refuse(error, "bad description");
        }
        out.description_ = h.Wide(descOffset, descChars);
    }
    out.devicePixels_ = h.Point(72);
    out.deviceMm_ = h.Point(80);
    if (h.Bad()) {
        return Refuse(error, "bad header");
    }

    uint64_t pos = headerSize;
    bool ended = false;
    while (pos < total) {
        // pos stays below total in the loop, so the difference cannot wrap. Type and size together
        // need 8 bytes before they can be read.
        if (total - pos < 8) {
            return Refuse(error, "truncated record");
        }
        View head(data + pos, 8);
        const uint32_t type = head.U32(0);
        const uint32_t recordSize = head.U32(4);
        // The lower limit of 8 also guarantees progress, since a size of zero would keep the loop
        // on the same record for ever.
        if (recordSize < 8 || recordSize % 4 != 0 || recordSize > total - pos) {
            return Refuse(error, "bad record size at " + std::to_string(pos));
        }
        if (type == U_EMR_HEADER || !IsAcceptedRecordType(type)) {
            return Refuse(error, "record type " + std::to_string(type) + " not accepted");
        }
        // The view covers this one record, so an offset stored in it cannot reach a neighbour.
        View v(data + pos, recordSize);
        MetaRecord record;
        record.type = type;
        if (!Decode(v, record, out.handles_)) {
            return Refuse(
                error, "bad record of type " + std::to_string(type) + " at " + std::to_string(pos));
        }
        out.records_.push_back(std::move(record));
        pos += recordSize;
        // The end record is stored as well, and Player::Run stops at it. Anything between it and
        // the declared total is left unread.
        if (type == U_EMR_EOF) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        return Refuse(error, "no end record");
    }
    return true;
}

DevRect Metafile::FramePixels() const {
    // Device sizes of zero or less would give no usable scale. A frame with equal edges passes, as
    // it is still one unit wide.
    if (devicePixels_.x <= 0 || devicePixels_.y <= 0 || deviceMm_.x <= 0 || deviceMm_.y <= 0 ||
        frame_.right < frame_.left || frame_.bottom < frame_.top) {
        return DevRect{};
    }
    // Pixels per 0.01 mm of the reference device; the frame's far edges are inclusive.
    const double kx = double(devicePixels_.x) / (deviceMm_.x * 100.0);
    const double ky = double(devicePixels_.y) / (deviceMm_.y * 100.0);
    auto px = [](double v) {
        return static_cast<int32_t>(std::clamp(std::round(v), -2147483648.0, 2147483647.0));
    };
    // A device of 1000 pixels over 250 mm gives kx = 0.04. A frame from 0 to 9999 then covers
    // 10000 units and ends at pixel 400.
    DevRect r{px(frame_.left * kx), px(frame_.top * ky), px((frame_.right + 1.0) * kx),
              px((frame_.bottom + 1.0) * ky)};
    // A very small frame can round to no pixels at all, and PlayMetafile takes an empty frame to
    // mean there is nothing to play.
    if (r.IsEmpty()) {
        return DevRect{};
    }
    return r;
}

}  // namespace plat
