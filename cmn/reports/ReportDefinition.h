// One report the user can produce: its kind, output file, page layout and one or two sections
// of fields (columns) with sort keys and filter criteria, and its records in the report
// definitions section of binary design files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cmn/util/AString.h"

class FileObj;

// One column of a section; made only through ReportDefinition::AddField.
struct ReportField {
    int32_t id = 0;
    // Rank among the section's sort keys from 1; 0: not a sort key.
    int32_t sortPosition = 0;
    // 0 not sorted, 1 ascending, 2 descending.
    int32_t sortDirection = 0;
    uint8_t shown = 1;
    // Also the key a field is found by, ignoring case.
    AString title;
    int32_t width = 0;
    std::vector<AString> criteria;
};

class ReportDefinition {
public:
    static constexpr uint8_t kDefinitionRecord = 0x8B;
    static constexpr uint8_t kFieldRecord = 0x8C;
    static constexpr uint8_t kCriterionRecord = 0x8D;
    static constexpr int32_t kUserField = 18201;
    static constexpr int32_t kAttributeField = 18202;
    static constexpr int32_t kSectionCount = 2;
    // Column widths and page lengths are held here: a width below 1 would leave a formatted
    // row no room, a page length beyond the bound would pad a page for ever.
    static constexpr int32_t kMinColumnWidth = 1;
    static constexpr int32_t kMaxColumnWidth = 400;
    static constexpr int32_t kMinPageLines = 1;
    static constexpr int32_t kMaxPageLines = 1000;

    explicit ReportDefinition(const AString& name);
    virtual ~ReportDefinition() = default;
    ReportDefinition(const ReportDefinition&) = delete;
    ReportDefinition& operator=(const ReportDefinition&) = delete;

    static std::unique_ptr<ReportDefinition> Clone(const ReportDefinition& source);
    // Every member; copied fields other than USER and ATTRIBUTE take their standard titles,
    // and the section count becomes the number of non-empty section titles.
    void Assign(const ReportDefinition& source);

    // Appends a field to section 0 or 1, titled with the title or, when it is empty, the
    // standard title of the id; null for another section.
    ReportField* AddField(int32_t id, int32_t section, bool shown, int32_t sortDirection,
                          int32_t sortPosition, const AString& title,
                          const std::vector<AString>* criteria = nullptr);
    // The resource string of the id; a missing one is an internal failure.
    static AString LoadFieldTitle(int32_t id);
    int32_t GetFieldCount(int32_t section) const;
    // Null (an internal failure) for an index or section out of range.
    ReportField* GetField(int32_t index, int32_t section) const;
    ReportField* FindField(const AString& title, int32_t section) const;
    bool SwapFields(int32_t first, int32_t second, int32_t section);
    bool RemoveField(const ReportField* field, int32_t section);
    void ClearFields();

    const AString& GetSectionTitle(int32_t section) const;
    void SetSectionTitles(const AString& first, const AString& second);
    // The built-in section titles of kinds 1, 2 and 13; none for other kinds.
    void InitBuiltIn();

    void SetFileName(const AString& text) { fileName = text; }
    void SetVariantName(const AString& text) { variantName = text; }
    const AString& GetVariantName() const { return variantName; }
    bool HasVariant() const { return !variantName.empty(); }
    // Kinds 2, 3, 4, 7, 8, 10, 11, 12, 14 and 16 can be made for one variant.
    bool TakesVariant() const;
    // A file name that names a file beside the design: no folder separator, no ".." and no
    // control character in it.
    bool HasPlainFileName() const;
    // Held within the bounds above.
    void SetPageLines(int32_t lines);
    void SetColumnWidth(int32_t width);

    // The current record 0x8B, not yet read, and the field records after it.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;

    AString name;
    AString fileName;
    uint8_t listed = 0;
    int32_t kind = 0;
    uint8_t custom = 0;
    int32_t pageLines = 62;
    int32_t columnWidth = 15;
    int32_t sectionCount = 0;
    AString sectionTitle[kSectionCount];
    std::vector<std::unique_ptr<ReportField>> fields[kSectionCount];
    AString attributeFile2;
    AString attributeFile1;
    AString variantName;
    uint8_t topTitleOn = 0;
    uint8_t bottomTitleOn = 0;
    uint8_t designInfoOn = 0;
    uint8_t datePageOn = 0;
    uint8_t pagingOn = 0;
    uint8_t originLinesOn = 1;
    uint8_t columnTitlesOn = 1;
    AString topTitle;
    AString bottomTitle;

private:
    ReportField* AppendField(int32_t id, int32_t section, bool shown, int32_t sortDirection,
                             int32_t sortPosition, const AString& title,
                             const std::vector<AString>* criteria);
    bool ReadFields(FileObj* stream);
};
