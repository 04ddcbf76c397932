// Layouts of the add-on records.
#define ZASSERT_SOURCE "cmn/KyxRecords"
#include "cmn/addon/KyxRecords.h"
#include "cmn/addon/KyxFieldTable.h"
#include "gen/Assert.h"
#include "platform/ipc/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <iterator>


namespace {

using T = KyxFieldType;
using kyxfields::I;
using kyxfields::S;

// Offsets are written by hand and run on without gaps: each is the one before plus that field's
// size, and the last field ends at the size given in kLayouts. Here the bounds at 28 take 16
// bytes, so the net id is at 44, and the int at 56 ends the record at 60.
constexpr KyxField kArc[] = {
    I(0, "object id"), I(4, "width"), I(8, "radius"), I(12, "centre x"), I(16, "centre y"),
    I(20, "start angle"), I(24, "end angle"), KYX_BOUNDS(28), I(44, "net id"), I(48, "layer id"),
    I(52, "highlight colour"), I(56, "reserved"),
};
// As long as the arc record and equal to it from the bounds at 28 onwards, but not before: the
// width is at 8 here and at 4 in the arc.
constexpr KyxField kLine[] = {
    I(0, "object id"), I(4, "pen style"), I(8, "width"), I(12, "first x"), I(16, "first y"),
    I(20, "second x"), I(24, "second y"), KYX_BOUNDS(28), I(44, "net id"), I(48, "layer id"),
    I(52, "highlight colour"), I(56, "reserved"),
};
constexpr KyxField kField[] = {
    I(0, "object id"), I(4, "text style"), S(8, 256, "text"), I(264, "layer id"),
    I(268, "justification"), I(272, "origin x"), I(276, "origin y"), I(280, "rotation"),
    I(284, "flipped"), I(288, "highlight colour"), I(292, "right reading"), I(296, "field id"),
};
// Close to the field record but not interchangeable with it: the bounds at 280 push the rotation
// to 296, and right reading comes before the highlight colour here, after it there.
constexpr KyxField kText[] = {
    I(0, "object id"), I(4, "text style"), S(8, 256, "text"), I(264, "layer id"),
    I(268, "justification"), I(272, "origin x"), I(276, "origin y"), KYX_BOUNDS(280),
    I(296, "rotation"), I(300, "flipped"), I(304, "right reading"), I(308, "highlight colour"),
};
// The constraints are the only Bytes fields of these tables. The first takes 512 bytes in full,
// while the value, a Text field of 256, takes 255 and a zero.
constexpr KyxField kAttribute[] = {
    I(0, "object id"), S(4, 100, "name"), S(104, 256, "value"),
    KyxField{360, T::Bytes, 512, "first constraint"}, KyxField{872, T::Bytes, 256, "second constraint"},
    I(1128, "name length"), I(1132, "value length"), I(1136, "first constraint length"),
    I(1140, "second constraint length"), I(1144, "text style"), I(1148, "justification"),
    I(1152, "origin x"), I(1156, "origin y"), KYX_BOUNDS(1160), I(1176, "rotation"),
    I(1180, "component id"), I(1184, "net id"), I(1188, "net class id"), I(1192, "layer id"),
    I(1196, "flipped"), I(1200, "highlight colour"), I(1204, "right reading"), I(1208, "unit"),
};
constexpr KyxField kPoint[] = {
    I(0, "object id"), I(4, "x"), I(8, "y"), I(12, "kind"), I(16, "number"), S(20, 256, "text"),
    I(276, "layer id"), I(280, "flipped"), I(284, "right reading"), I(288, "highlight colour"),
    I(292, "first value"), I(296, "second value"), I(300, "info kind"), I(304, "reserved 1"),
    I(308, "reserved 2"), I(312, "reserved 3"), I(316, "reserved 4"),
};
constexpr KyxField kTable[] = {
    I(0, "object id"), I(4, "origin x"), I(8, "origin y"), I(12, "layer id"), KYX_BOUNDS(16),
    I(32, "rotation"), I(36, "highlight colour"), I(40, "flipped"), I(44, "table type"),
    S(48, 256, "name"), I(304, "text style"), I(308, "length"),
};
constexpr KyxField kMetafile[] = {
    I(0, "object id"), I(4, "origin x"), I(8, "origin y"), I(12, "layer id"), KYX_BOUNDS(16),
};
constexpr KyxField kDetail[] = {
    I(0, "object id"), I(4, "origin x"), I(8, "origin y"), I(12, "layer id"), KYX_BOUNDS(16),
    S(32, 256, "first text"), S(288, 256, "second text"), S(544, 256, "third text"),
    I(800, "setting"),
};
constexpr KyxField kPolygon[] = {
    I(0, "object id"), I(4, "kind"), I(8, "vertex count"), KYX_BOUNDS(12), I(28, "net id"),
    I(32, "layer id"), I(36, "highlight colour"),
};
constexpr KyxField kNet[] = {
    I(0, "net id"), S(4, 100, "name"), I(104, "member count"), I(108, "reserved 1"),
    I(112, "reserved 2"),
};
constexpr KyxField kNetClass[] = {
    I(0, "net class id"), S(4, 100, "name"), I(104, "net count"),
};
constexpr KyxField kClassToClass[] = {
    I(0, "lower class id"), I(4, "higher class id"), S(8, 100, "first class"),
    S(108, 100, "second class"),
};
constexpr KyxField kGridEntry[] = {
    I(0, "position"), S(4, 256, "text"),
};
constexpr KyxField kTextStyle[] = {
    I(0, "style index"), S(4, 100, "name"), I(104, "stroke width"), I(108, "stroke height"),
    S(112, 100, "face"), I(212, "truetype height"), I(216, "uses truetype"),
    I(220, "second display flag"),
};
constexpr KyxField kDesignInfo[] = {
    S(0, 100, "path"), S(100, 100, "field 8008"), S(200, 100, "field 8005"),
    S(300, 100, "field 8006"), S(400, 100, "field 8001"), S(500, 100, "field 8003"),
    S(600, 100, "field 8015"), S(700, 100, "guid"), I(800, "workspace width"),
    I(804, "workspace height"), I(808, "extent min x"), I(812, "extent min y"),
    I(816, "extent max x"), I(820, "extent max y"), I(824, "absolute grid"),
    I(828, "relative grid"), I(832, "grid is absolute"), I(836, "display unit"),
    I(840, "relative origin x"), I(844, "relative origin y"), I(848, "modified"),
    I(852, "reserved"),
};
// The common part of the layer record; the viewer's topic fills the rest.
constexpr KyxField kLayer[] = {
    I(0, "layer id"),
};
// KyxReadRecord accepts a parameter for this record only at exactly 272 bytes. The path has room
// for 259 characters and a terminator.
constexpr KyxField kOpenRequest[] = {
    I(0, "reserved 1"), I(4, "client version"), I(8, "reserved 2"), S(12, 260, "path"),
};

#undef KYX_BOUNDS

// The rows must stand in the order of the KyxRecord values, because KyxLayout uses the value as
// the index. Each row gives name, parameter id, size in bytes and fields. The polygon's -1 means
// that no parameter id leads to it. The layer's 148 bytes are more than the 4 that kLayer names,
// so the fields here do not describe the whole record.
constexpr KyxRecordLayout kLayouts[] = {
    {"arc", 1, 60, kArc},
    {"line", 23, 60, kLine},
    {"field", 16, 300, kField},
    {"text", 58, 312, kText},
    {"attribute", 2, 1212, kAttribute},
    {"point", 41, 320, kPoint},
    {"table", 57, 312, kTable},
    {"metafile", 24, 32, kMetafile},
    {"detail", 11, 804, kDetail},
    {"polygon", -1, 40, kPolygon},
    {"net", 27, 116, kNet},
    {"net class", 28, 108, kNetClass},
    {"class to class", 5, 208, kClassToClass},
    {"grid entry", 17, 260, kGridEntry},
    {"text style", 59, 224, kTextStyle},
    {"design information", 14, 856, kDesignInfo},
    {"layer", 20, 148, kLayer},
    {"open design", 33, 272, kOpenRequest},
};

// An unknown name and a record too short for the field both assert here and give null. That is why
// the callers assert only that the field is null: their own assertion is then left for a field of
// the wrong type, and no mistake is reported twice.
const KyxField* FieldIn(std::span<const uint8_t> record, const KyxRecordLayout& layout,
                        std::string_view name) {
    const KyxField* field = KyxFindField(layout, name);
    if (field == nullptr || record.size() < static_cast<size_t>(field->offset + field->size)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return field;
}

// The field lies inside the record.
void PutTextAt(std::span<uint8_t> record, const KyxField& field, std::string_view text) {
    uint8_t* out = record.data() + field.offset;
    const size_t room = static_cast<size_t>(field.size);
    // Texts keep their terminator; constraint bytes may fill the whole field.
    const size_t length =
        std::min(text.size(), field.type == KyxFieldType::Text ? room - 1 : room);
    // A longer text is cut without any report: a name field of 100 bytes keeps the first 99
    // characters.
    std::memcpy(out, text.data(), length);
    // Clearing the rest keeps bytes of an earlier, longer text out of the record. In a Text field
    // at least one byte is left to clear, which is the terminator.
    std::memset(out + length, 0, room - length);
}

}  // namespace

// The value is not checked against the table, so it must be one that has a row. The reference is
// to static data and stays valid.
const KyxRecordLayout& KyxLayout(KyxRecord record) {
    return kLayouts[static_cast<size_t>(record)];
}

std::span<const KyxRecordLayout> KyxLayouts() {
    return kLayouts;
}

// Negative ids are refused before the comparison. Otherwise asking for -1 would find the polygon's
// row.
const KyxRecordLayout* KyxLayoutOfParameter(int32_t parameterId) {
    const auto found = std::find_if(std::begin(kLayouts), std::end(kLayouts),
                                    [parameterId](const KyxRecordLayout& layout) {
                                        return parameterId >= 0 && layout.parameterId == parameterId;
                                    });
    return found != std::end(kLayouts) ? &*found : nullptr;
}

// The same rule over a table the caller supplies. The result points into that table and is valid
// only as long as it is.
const KyxRecordLayout* KyxLayoutOfParameter(std::span<const KyxRecordLayout> layouts,
                                            int32_t parameterId) {
    for (const KyxRecordLayout& layout : layouts) {
        if (parameterId >= 0 && layout.parameterId == parameterId) {
            return &layout;
        }
    }
    return nullptr;
}

// Starting from zeros means that a field nobody writes, a reserved one included, goes out as 0 or
// as an empty text.
std::vector<uint8_t> KyxNewRecord(const KyxRecordLayout& layout) {
    return std::vector<uint8_t>(static_cast<size_t>(layout.size), 0);
}

// Searches from the field after the last one found and wraps round at the end. A caller that names
// the fields in layout order finds each at the first comparison, and another order works too, only
// slower. After index 2 is found, the search tries 3, 4 and so on, then 0 to 2. A name that is not
// there asserts and leaves the position as it was.
const KyxField* KyxRecordWriter::Find(std::string_view name) {
    const size_t count = layout_.fields.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t at = (next_ + step) % count;
        if (name == layout_.fields[at].name) {
            // May equal the field count after the last field; the remainder taken in the loop
            // brings it back to 0.
            next_ = at + 1;
            return &layout_.fields[at];
        }
    }
    ZASSERT_FAILED();
    return nullptr;
}

// A wrong name, a field of another type or a record that is too short asserts and writes nothing.
// The writer is returned all the same, so the rest of a chain of calls still runs.
KyxRecordWriter& KyxRecordWriter::Int(std::string_view name, int32_t value) {
    const KyxField* field = Find(name);
    if (field != nullptr && field->type == KyxFieldType::Int32 &&
        record_.size() >= static_cast<size_t>(field->offset + 4)) {
        plat::PutLittle(record_.data() + field->offset, value);
    } else {
        // Find has already asserted when the field is null, so this fires only for a wrong type or
        // a short record.
        ZASSERT(field == nullptr);
    }
    return *this;
}

// Takes Text and Bytes fields alike; PutTextAt decides by the type whether room for a terminator
// is kept.
KyxRecordWriter& KyxRecordWriter::Text(std::string_view name, std::string_view text) {
    const KyxField* field = Find(name);
    if (field != nullptr && field->type != KyxFieldType::Int32 &&
        record_.size() >= static_cast<size_t>(field->offset + field->size)) {
        PutTextAt(record_, *field, text);
    } else {
        ZASSERT(field == nullptr);
    }
    return *this;
}

// Works only with layouts that hold the four fields of KYX_BOUNDS. With one that has none, such as
// the net's, each of the four calls asserts and nothing is written.
KyxRecordWriter& KyxRecordWriter::Bounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Int("bounds x1", x1).Int("bounds y1", y1).Int("bounds x2", x2).Int("bounds y2", y2);
}

// Unlike the writer's Find, this starts at the first field each time and does not assert, so a
// caller can use it to ask whether a layout has a field.
const KyxField* KyxFindField(const KyxRecordLayout& layout, std::string_view name) {
    for (const KyxField& field : layout.fields) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

// For single fields of a record without a writer. On any mismatch the record is left unchanged.
void KyxPutInt(std::span<uint8_t> record, const KyxRecordLayout& layout, std::string_view name,
               int32_t value) {
    const KyxField* field = FieldIn(record, layout, name);
    if (field == nullptr || field->type != KyxFieldType::Int32) {
        ZASSERT(field == nullptr);
        return;
    }
    plat::PutLittle(record.data() + field->offset, value);
}

void KyxPutText(std::span<uint8_t> record, const KyxRecordLayout& layout, std::string_view name,
                std::string_view text) {
    const KyxField* field = FieldIn(record, layout, name);
    if (field == nullptr || field->type == KyxFieldType::Int32) {
        ZASSERT(field == nullptr);
        return;
    }
    PutTextAt(record, *field, text);
}

// The 0 of a failed read looks the same as a stored 0; only the assertion tells them apart.
int32_t KyxGetInt(std::span<const uint8_t> record, const KyxRecordLayout& layout,
                  std::string_view name) {
    const KyxField* field = FieldIn(record, layout, name);
    if (field == nullptr || field->type != KyxFieldType::Int32) {
        ZASSERT(field == nullptr);
        return 0;
    }
    return plat::GetLittle<int32_t>(record.data() + field->offset);
}

// The view points into the record's own bytes, so it must not be used after the record is
// destroyed or resized, and it changes when the field is written again.
std::string_view KyxGetText(std::span<const uint8_t> record, const KyxRecordLayout& layout,
                            std::string_view name) {
    const KyxField* field = FieldIn(record, layout, name);
    if (field == nullptr || field->type == KyxFieldType::Int32) {
        ZASSERT(field == nullptr);
        return {};
    }
    const char* start = reinterpret_cast<const char*>(record.data() + field->offset);
    // The search stops at the end of the field, since a record from a client or a full Bytes field
    // may hold no zero byte. A 100-byte name without one gives a view of 100 characters. Bytes
    // fields also end at their first zero.
    const void* end = std::memchr(start, 0, static_cast<size_t>(field->size));
    return std::string_view(start, end != nullptr ? static_cast<const char*>(end) - start
                                                  : static_cast<size_t>(field->size));
}
