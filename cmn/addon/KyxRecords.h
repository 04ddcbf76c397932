// The fixed-layout records of the add-on interface, one table each of (offset, type, name):
// the fillers write records field by field through these tables, and a client prints what it
// received from the same ones, so that no offset is written down twice. Records are
// byte-packed and little-endian; texts are zero-terminated and cut to their field.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

enum class KyxFieldType : uint8_t {
    Int32,
    // Zero-terminated, cut to one byte less than the field.
    Text,
    // Copied byte for byte up to the field, zero-padded when shorter.
    Bytes,
};

struct KyxField {
    int32_t offset;
    KyxFieldType type;
    int32_t size;
    const char* name;
};

struct KyxRecordLayout {
    const char* name;
    int32_t parameterId;  // -1 for a record that travels inside another
    int32_t size;
    std::span<const KyxField> fields;
};

// The records, by what they describe.
enum class KyxRecord {
    Arc,
    Line,
    Field,
    Text,
    Attribute,
    Point,
    Table,
    Metafile,
    Detail,
    Polygon,
    Net,
    NetClass,
    ClassToClass,
    GridEntry,
    TextStyle,
    DesignInfo,
    Layer,
    OpenRequest,
};

const KyxRecordLayout& KyxLayout(KyxRecord record);
std::span<const KyxRecordLayout> KyxLayouts();
// The record a parameter id carries; null for an id that carries none of these.
const KyxRecordLayout* KyxLayoutOfParameter(int32_t parameterId);
// The same among the given layouts (a viewer's own records).
const KyxRecordLayout* KyxLayoutOfParameter(std::span<const KyxRecordLayout> layouts,
                                            int32_t parameterId);
const KyxField* KyxFindField(const KyxRecordLayout& layout, std::string_view name);

// A record of the layout's size, every byte zero.
std::vector<uint8_t> KyxNewRecord(const KyxRecordLayout& layout);

// Writes the fields of one record by name. The search for a field starts after the one
// written last, so that a filler writing in table order finds each field at once. A name the
// layout lacks is an internal error and writes nothing.
class KyxRecordWriter {
public:
    KyxRecordWriter(std::span<uint8_t> record, const KyxRecordLayout& layout)
        : record_(record), layout_(layout) {}
    KyxRecordWriter& Int(std::string_view name, int32_t value);
    KyxRecordWriter& Text(std::string_view name, std::string_view text);
    // The four fields "bounds x1" to "bounds y2".
    KyxRecordWriter& Bounds(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

private:
    const KyxField* Find(std::string_view name);

    std::span<uint8_t> record_;
    const KyxRecordLayout& layout_;
    size_t next_ = 0;
};

// Field access by name; a name the layout lacks or a record too short is an internal error
// and writes nothing (reads 0).
void KyxPutInt(std::span<uint8_t> record, const KyxRecordLayout& layout, std::string_view name,
               int32_t value);
void KyxPutText(std::span<uint8_t> record, const KyxRecordLayout& layout, std::string_view name,
                std::string_view text);
int32_t KyxGetInt(std::span<const uint8_t> record, const KyxRecordLayout& layout,
                  std::string_view name);
// The text of a field, up to its first zero byte (or its end).
std::string_view KyxGetText(std::span<const uint8_t> record, const KyxRecordLayout& layout,
                            std::string_view name);
