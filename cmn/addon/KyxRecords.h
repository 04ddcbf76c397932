// The fixed-layout records of the add-on interface, one table each of (offset, type, name):
// the fillers write records field by field through these tables, and a client prints what it
// received from the same ones, so that no offset is written down twice. Records are
// byte-packed and little-endian; texts are zero-terminated and cut to their field.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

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
const KyxField* KyxFindField(const KyxRecordLayout& layout, std::string_view name);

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
