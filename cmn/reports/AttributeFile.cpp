// Reading attribute files through the text tokenizer.
#include "cmn/reports/AttributeFile.h"

#include <vector>

#include "cmn/files/FileTok.h"
#include "cmn/reports/ATable.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/util/MorvelLibFiles.h"
#include "gen/Assert.h"

namespace {

// Turns delimited text into an ATable: ReadStream opens a tokenizer on the stream, ReadHeader
// makes the columns from the first line that has text, and the lines after it fill rows by
// position. ReadLine is the shared step that gathers one line's fields; quotes come off
// afterwards, in its callers. ReadHeader also records a cut column name in cutName_, which
// ReportCutName uses later.
constexpr const char* kKeywords[] = {"None", nullptr};

}  // namespace

AttributeFile::AttributeFile(const AString& separator, char comment)
    : delimiters_(std::string(separator) + "\t\n"), comment_(comment) {}

// A text of "a""b" becomes a"b. The i + 2 bound keeps the closing quote from being taken as the
// second half of a pair, so "a"" gives a" and loses nothing. A single quote character is too short
// to count as quoted.
bool AttributeFile::UnquoteInPlace(std::string& text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    std::string inner;
    inner.reserve(text.size() - 2);
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        inner += text[i];
        if (text[i] == '"' && i + 2 < text.size() && text[i + 1] == '"') {
            ++i;
        }
    }
    text.swap(inner);
    return true;
}

bool AttributeFile::OpenTokenizer(FileTok& tok, std::FILE* file) const {
    return tok.OpenWithKeywords(file, kKeywords, comment_, delimiters_.c_str(), " \t", '"',
                                kLineSize);
}

// Lines whose fields are all empty, such as blank lines or bare separators, are passed over and so
// make no row.
bool AttributeFile::ReadLine(FileTok& tok, std::vector<std::string>& fields) const {
    std::vector<char> buffer(static_cast<size_t>(kLineSize) + 1);
    while (true) {
        fields.clear();
        if (tok.AtEnd()) {
            return false;
        }
        bool any = false;
        do {
            if (!tok.ReadText(buffer.data(), static_cast<int32_t>(buffer.size()), nullptr)) {
                break;
            }
            std::string field(buffer.data());
            // Blanks before a delimiter and the CR of a CR LF line end belong to no field.
            while (!field.empty() &&
                   (field.back() == ' ' || field.back() == '\t' || field.back() == '\r')) {
                field.pop_back();
            }
            any = any || !field.empty();
            fields.push_back(std::move(field));
        } while (!tok.IsLineEmpty());
        if (any) {
            return true;
        }
    }
}

void AttributeFile::ReadHeader(FileTok& tok, ATable& table, std::vector<AString>* names) {
    std::vector<std::string> fields;
    if (!ReadLine(tok, fields)) {
        return;
    }
    for (std::string& name : fields) {
        UnquoteInPlace(name);
        // Long names that share their first 20 characters end up with the same title. Just the
        // first cut name is kept for the warning.
        if (name.size() > static_cast<size_t>(kMaxColumnName)) {
            const std::string whole = name;
            name.resize(kMaxColumnName);
            if (cutName_.empty()) {
                cutName_ = whole;
            }
        }
        if (names != nullptr) {
            names->push_back(AString(name));
        } else {
            table.AddColumnByName(AString(name), nullptr);
        }
    }
}

void AttributeFile::ReadStream(std::FILE* file, ATable& table) {
    cutName_.clear();
    FileTok tok;
    if (!OpenTokenizer(tok, file)) {
        return;
    }
    ReadHeader(tok, table, nullptr);
    const int32_t columns = table.GetColumnCount();
    std::vector<std::string> fields;
    // A short line leaves its last cells empty, and fields beyond the last column are dropped.
    // Without a header there are no columns, and then no rows are read either.
    while (columns > 0 && ReadLine(tok, fields)) {
        const int32_t row = table.AddRow();
        for (int32_t i = 0; i < columns && i < static_cast<int32_t>(fields.size()); ++i) {
            std::string& text = fields[static_cast<size_t>(i)];
            UnquoteInPlace(text);
            const PropertyValueString value{AString(text)};
            table.SetCell(row, i, &value);
        }
    }
}

bool AttributeFile::Read(const char* path, ATable& table) {
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        return false;
    }
    ReadStream(file, table);
    std::fclose(file);
    return true;
}

// True means that the file could be opened, even when it held no names. Given a list, ReadHeader
// leaves the table alone.
bool AttributeFile::ReadColumnNames(const char* path, std::vector<AString>& names) {
    cutName_.clear();
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        return false;
    }
    FileTok tok;
    ATable unused;
    if (OpenTokenizer(tok, file)) {
        ReadHeader(tok, unused, &names);
    }
    std::fclose(file);
    return true;
}

void AttributeFile::ReportCutName() const {
    if (cutName_.empty()) {
        return;
    }
    const std::string cut = cutName_.substr(0, kMaxColumnName);
    WarningBox(kButtonsOk, kLongNameWarningId, nullptr, cutName_, kMaxColumnName, cut);
}
