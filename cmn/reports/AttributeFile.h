// Attribute files of the custom reports: delimited text whose first line names the columns and
// whose further lines are rows of text values. The bill of materials joins them to the
// components and the customise sheet imports their columns; both read them here, so that
// both split the fields alike (list separator, tab, quotes, blanks around fields, the cut of
// long column names).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cmn/util/AString.h"

class ATable;
class FileTok;

class AttributeFile {
public:
    static constexpr int32_t kMaxColumnName = 20;
    static constexpr int32_t kLineSize = 2048;
    static constexpr uint32_t kLongNameWarningId = 5962;

    // The separator's first character, tab and line end delimit fields.
    AttributeFile(const AString& separator, char comment);

    // The file's columns and rows into the empty table; false when it cannot be opened.
    bool Read(const char* path, ATable& table);
    // The same from an open stream, which stays the caller's.
    void ReadStream(std::FILE* file, ATable& table);
    // Only the column names of the first line.
    bool ReadColumnNames(const char* path, std::vector<AString>& names);

    // A pair of surrounding double quotes is removed and each doubled quote inside becomes
    // one; false when the text was not quoted.
    static bool UnquoteInPlace(std::string& text);

    // The first cut column name of the last read (whole, cut); empty when none was cut.
    const std::string& GetCutName() const { return cutName_; }
    // Shows the warning for a cut name after a read; nothing when none was cut.
    void ReportCutName() const;

private:
    bool OpenTokenizer(FileTok& tok, std::FILE* file) const;
    // The tokens of the next line; false at the end of the file.
    bool ReadLine(FileTok& tok, std::vector<std::string>& fields) const;
    void ReadHeader(FileTok& tok, ATable& table, std::vector<AString>* names);

    std::string delimiters_;
    char comment_;
    std::string cutName_;
};
