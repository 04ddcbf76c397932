// The texts of kyxcall.
#include "programs/addon/KyxCallText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cmn/addon/KyxRecords.h"

namespace {

constexpr size_t kHighlightNameField = 31;
constexpr int32_t kClientVersion = 18000;

std::optional<int32_t> ParseInt32(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

int32_t Int32At(const uint8_t* at) {
    int32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Hex(std::span<const uint8_t> bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out = "x:";
    for (uint8_t byte : bytes) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

// A text a client would have written as s:TEXT: printable bytes and one final zero.
bool IsText(std::span<const uint8_t> bytes) {
    if (bytes.empty() || bytes.back() != 0) {
        return false;
    }
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] < 0x20 || bytes[i] == 0x7F) {
            return false;
        }
    }
    return true;
}

void FormatRecord(std::span<const uint8_t> bytes, const KyxRecordLayout& layout,
                  std::string* out) {
    for (const KyxField& field : layout.fields) {
        *out += "      ";
        *out += field.name;
        *out += " = ";
        if (field.type == KyxFieldType::Int32) {
            *out += std::to_string(KyxGetInt(bytes, layout, field.name));
        } else {
            *out += Quoted(KyxGetText(bytes, layout, field.name));
        }
        *out += "\n";
    }
}

}  // namespace

std::optional<KyxCallParameter> ParseKyxParameter(const std::string& text, std::string* problem) {
    const size_t equals = text.find('=');
    const std::optional<int32_t> id =
        equals == std::string::npos ? std::nullopt : ParseInt32(text.substr(0, equals));
    if (!id) {
        *problem = "\"" + text + "\" is no ID=VALUE";
        return std::nullopt;
    }
    const std::string value = text.substr(equals + 1);
    KyxCallParameter parameter;
    parameter.id = *id;
    if (value.rfind("s:", 0) == 0) {
        parameter.bytes.assign(value.begin() + 2, value.end());
        parameter.bytes.push_back(0);
        return parameter;
    }
    if (value.rfind("x:", 0) == 0) {
        const std::string digits = value.substr(2);
        if (digits.size() % 2 != 0) {
            *problem = "\"" + value + "\" has an odd count of hex digits";
            return std::nullopt;
        }
        for (size_t i = 0; i < digits.size(); i += 2) {
            const int high = HexDigit(digits[i]);
            const int low = HexDigit(digits[i + 1]);
            if (high < 0 || low < 0) {
                *problem = "\"" + value + "\" is no hex";
                return std::nullopt;
            }
            parameter.bytes.push_back(static_cast<uint8_t>(high << 4 | low));
        }
        return parameter;
    }
    const std::optional<int32_t> number = ParseInt32(value);
    if (!number) {
        *problem = "\"" + value + "\" is no int32, s:TEXT or x:HEX";
        return std::nullopt;
    }
    parameter.bytes.resize(4);
    std::memcpy(parameter.bytes.data(), &*number, 4);
    return parameter;
}

std::string FormatKyxAnswer(const ParameterBlock& answer,
                            std::span<const KyxRecordLayout> viewerLayouts) {
    std::string out;
    for (int32_t position = 0; position < answer.Count(); ++position) {
        const int32_t id = answer.IdAt(position);
        const std::span<const uint8_t> bytes = answer.DataAt(position);
        out += "  " + std::to_string(id) + " = ";
        const KyxRecordLayout* layout = KyxLayoutOfParameter(viewerLayouts, id);
        if (layout == nullptr || static_cast<size_t>(layout->size) != bytes.size()) {
            layout = KyxLayoutOfParameter(id);
        }
        if (layout != nullptr && static_cast<size_t>(layout->size) == bytes.size()) {
            out += std::string(layout->name) + " record\n";
            FormatRecord(bytes, *layout, &out);
            continue;
        }
        if (bytes.size() == 4) {
            out += std::to_string(Int32At(bytes.data()));
        } else if (IsText(bytes)) {
            out += "s:" + Quoted(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                  bytes.size() - 1));
        } else {
            out += Hex(bytes);
        }
        out += "\n";
    }
    return out;
}

std::vector<uint8_t> KyxOpenRequest(const std::string& path) {
    const KyxRecordLayout& layout = KyxLayout(KyxRecord::OpenRequest);
    std::vector<uint8_t> record(static_cast<size_t>(layout.size), 0);
    KyxPutInt(record, layout, "client version", kClientVersion);
    KyxPutText(record, layout, "path", path);
    return record;
}

std::vector<uint8_t> KyxHighlightValue(const std::string& name, int16_t code) {
    std::vector<uint8_t> value(kHighlightNameField + 2, 0);
    std::memcpy(value.data(), name.data(), std::min(name.size(), kHighlightNameField - 1));
    const uint16_t bits = static_cast<uint16_t>(code);
    value[kHighlightNameField] = static_cast<uint8_t>(bits);
    value[kHighlightNameField + 1] = static_cast<uint8_t>(bits >> 8);
    return value;
}
