// Report definitions: fields by section, copies, built-in section titles, and the definition
// and field records of design files.
#include "cmn/reports/ReportDefinition.h"

#include <algorithm>
#include <string>

#include "cmn/files/FileObj.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kDefinitionTitleSize = 256;

// Guards the indexing of fields and sectionTitle, which hold kSectionCount (2) entries each; a
// change of that count has to change this test too.
bool ValidSection(int32_t section) {
    return section == 0 || section == 1;
}

bool GetText(FileObj* stream, AString* out) {
    std::string text;
    if (!stream->GetStringValue(&text)) {
        return false;
    }
    *out = AString(std::move(text));
    return true;
}

bool GetFlag(FileObj* stream, uint8_t* out) {
    return stream->GetByte(out);
}

}  // namespace

ReportDefinition::ReportDefinition(const AString& name) : name(name) {}

std::unique_ptr<ReportDefinition> ReportDefinition::Clone(const ReportDefinition& source) {
    auto copy = std::make_unique<ReportDefinition>(source.name);
    copy->Assign(source);
    return copy;
}

void ReportDefinition::Assign(const ReportDefinition& source) {
    // Without this test, assigning a definition to itself would empty its fields in ClearFields
    // before the loop below could copy them.
    if (&source == this) {
        return;
    }
    name = source.name;
    fileName = source.fileName;
    listed = source.listed;
    kind = source.kind;
    custom = source.custom;
    // Definitions handed over by the text design reader or a dialog are held like a file's.
    SetPageLines(source.pageLines);
    SetColumnWidth(source.columnWidth);
    // The count is worked out from the titles, not copied: the titles "Room Properties" and ""
    // give 1 even when the source says 2.
    sectionCount = 0;
    for (int32_t s = 0; s < kSectionCount; ++s) {
        sectionTitle[s] = source.sectionTitle[s];
        if (!sectionTitle[s].empty()) {
            ++sectionCount;
        }
    }
    attributeFile2 = source.attributeFile2;
    attributeFile1 = source.attributeFile1;
    variantName = source.variantName;
    topTitleOn = source.topTitleOn;
    bottomTitleOn = source.bottomTitleOn;
    designInfoOn = source.designInfoOn;
    datePageOn = source.datePageOn;
    pagingOn = source.pagingOn;
    originLinesOn = source.originLinesOn;
    columnTitlesOn = source.columnTitlesOn;
    topTitle = source.topTitle;
    bottomTitle = source.bottomTitle;
    ClearFields();
    for (int32_t s = 0; s < kSectionCount; ++s) {
        for (const auto& field : source.fields[s]) {
            // USER fields share one id, and so do ATTRIBUTE fields, so their titles tell them
            // apart and must be carried over. Other fields pass an empty title, which makes
            // AddField load the standard text, even where the source had a different title from a
            // design file. The width is not copied but set again from the title's length.
            const bool ownTitle = field->id == kUserField || field->id == kAttributeField;
            AddField(field->id, s, field->shown != 0, field->sortDirection, field->sortPosition,
                     ownTitle ? field->title : AString(), &field->criteria);
        }
    }
}

// When the id has no text, LoadFieldTitle reports an internal failure, and the field is still
// appended, with an empty title and width 0. ReadFields calls AppendField directly, so an unknown
// id in a file does not raise that report.
ReportField* ReportDefinition::AddField(int32_t id, int32_t section, bool shown,
                                        int32_t sortDirection, int32_t sortPosition,
                                        const AString& title,
                                        const std::vector<AString>* criteria) {
    return AppendField(id, section, shown, sortDirection, sortPosition,
                       title.empty() ? LoadFieldTitle(id) : title, criteria);
}

// Builds the field and hands it to the section's list, which owns it. The returned pointer
// survives later appends and swaps, because the list holds pointers and not the fields themselves;
// it ends when the field is removed or the lists are cleared, as Assign does.
ReportField* ReportDefinition::AppendField(int32_t id, int32_t section, bool shown,
                                           int32_t sortDirection, int32_t sortPosition,
                                           const AString& title,
                                           const std::vector<AString>* criteria) {
    if (!ValidSection(section)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    auto field = std::make_unique<ReportField>();
    field->id = id;
    field->shown = shown ? 1 : 0;
    field->sortDirection = sortDirection;
    field->sortPosition = sortPosition;
    field->title = title;
    // The starting width is the title's length in bytes: "Layer" gives 5.
    field->width = static_cast<int32_t>(title.size());
    if (criteria != nullptr) {
        field->criteria = *criteria;
    }
    fields[section].push_back(std::move(field));
    return fields[section].back().get();
}

AString ReportDefinition::LoadFieldTitle(int32_t id) {
    char title[kDefinitionTitleSize];
    // An id of 0 or below is stopped here, because the cast would turn a negative one into a large
    // resource id.
    if (id <= 0 || !LoadStringToBuffer(static_cast<uint32_t>(id), title, sizeof title)) {
        ZASSERT_FAILED();
        return AString();
    }
    return AString(title);
}

// An invalid section counts as empty, without an internal failure.
int32_t ReportDefinition::GetFieldCount(int32_t section) const {
    return ValidSection(section) ? static_cast<int32_t>(fields[section].size()) : 0;
}

ReportField* ReportDefinition::GetField(int32_t index, int32_t section) const {
    if (!ValidSection(section) || index < 0 || index >= GetFieldCount(section)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    return fields[section][static_cast<size_t>(index)].get();
}

// The first match in list order wins, so of two fields titled "Value" and "VALUE" only the earlier
// one is found. No match gives null without an internal failure; the report manager uses that to
// decide whether to add an ATTRIBUTE field.
ReportField* ReportDefinition::FindField(const AString& title, int32_t section) const {
    if (!ValidSection(section)) {
        ZASSERT_FAILED();
        return nullptr;
    }
    for (const auto& field : fields[section]) {
        if (StrCompareNoCase(field->title.c_str(), title.c_str()) == 0) {
            return field.get();
        }
    }
    return nullptr;
}

// List order is the order in which Write stores the fields and Assign copies them. Only the owning
// pointers change places, so a pointer obtained earlier still leads to the same field, while an
// index does not.
bool ReportDefinition::SwapFields(int32_t first, int32_t second, int32_t section) {
    const int32_t count = GetFieldCount(section);
    if (!ValidSection(section) || first < 0 || second < 0 || first >= count || second >= count) {
        ZASSERT_FAILED();
        return false;
    }
    std::swap(fields[section][static_cast<size_t>(first)],
              fields[section][static_cast<size_t>(second)]);
    return true;
}

// The field is found by its address, not its title. On success it is destroyed, so the pointer
// passed in must not be used again, and the fields after it move down by one index. A field of the
// other section gives false without an internal failure.
bool ReportDefinition::RemoveField(const ReportField* field, int32_t section) {
    if (!ValidSection(section)) {
        ZASSERT_FAILED();
        return false;
    }
    auto& list = fields[section];
    const auto found =
        std::find_if(list.begin(), list.end(), [field](const auto& f) { return f.get() == field; });
    if (found == list.end()) {
        return false;
    }
    list.erase(found);
    return true;
}

void ReportDefinition::ClearFields() {
    for (auto& list : fields) {
        list.clear();
    }
}

const AString& ReportDefinition::GetSectionTitle(int32_t section) const {
    if (!ValidSection(section)) {
        ZASSERT_FAILED();
        return sectionTitle[0];
    }
    return sectionTitle[section];
}

// The count becomes 2 even when a title is empty, unlike in Assign, which counts the non-empty
// titles.
void ReportDefinition::SetSectionTitles(const AString& first, const AString& second) {
    sectionTitle[0] = first;
    sectionTitle[1] = second;
    sectionCount = 2;
}

// The titles depend on kind, so it must be set before the call. The default branch also removes
// titles left from an earlier kind.
void ReportDefinition::InitBuiltIn() {
    switch (kind) {
        case 1:
            SetSectionTitles(AString("Aperture Definitions"), AString("Aperture Assignments"));
            break;
        case 2:
            SetSectionTitles(AString("Component Attributes"), AString("Net Attributes"));
            break;
        case 13:
            SetSectionTitles(AString("Room Properties"), AString("Component Rooms"));
            break;
        default:
            sectionTitle[0].clear();
            sectionTitle[1].clear();
            sectionCount = 0;
            break;
    }
}

bool ReportDefinition::TakesVariant() const {
    switch (kind) {
        case 2:
        case 3:
        case 4:
        case 7:
        case 8:
        case 10:
        case 11:
        case 12:
        case 14:
        case 16:
            return true;
        default:
            return false;
    }
}

bool ReportDefinition::HasPlainFileName() const {
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..". An empty name
    // passes.
    if (fileName.find_first_of("/\\") != std::string::npos ||
        fileName.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : fileName) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20; the
        // cast lets names with such bytes through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

void ReportDefinition::SetPageLines(int32_t lines) {
    // A value out of range moves to the nearer bound and is not refused: 0 becomes 1 and 5000
    // becomes 1000.
    pageLines = std::clamp(lines, kMinPageLines, kMaxPageLines);
}

void ReportDefinition::SetColumnWidth(int32_t width) {
    columnWidth = std::clamp(width, kMinColumnWidth, kMaxColumnWidth);
}

// On success the stream is left on the list end that closes this definition, so the caller must
// read the next record itself. The members are filled as reading goes on, so a false return can
// leave the definition partly changed; ReportMgr::Read discards it in that case.
bool ReportDefinition::Read(FileObj* stream) {
    if (!IsOwnRecord(stream, kDefinitionRecord)) {
        return false;
    }
    int32_t lines = 0;
    int32_t width = 0;
    // The order of these calls is the layout of the record and has to match Write. Page lines and
    // column width go through locals so that only clamped values reach the members, while the
    // section count is taken as stored.
    if (!GetText(stream, &name) || !GetText(stream, &fileName) || !GetFlag(stream, &listed) ||
        !stream->GetInt32(&kind) || !GetFlag(stream, &custom) || !stream->GetInt32(&lines) ||
        !stream->GetInt32(&width) || !stream->GetInt32(&sectionCount) ||
        !GetText(stream, &sectionTitle[0]) || !GetText(stream, &sectionTitle[1]) ||
        !GetFlag(stream, &topTitleOn) || !GetFlag(stream, &bottomTitleOn) ||
        !GetFlag(stream, &designInfoOn) || !GetFlag(stream, &datePageOn) ||
        !GetFlag(stream, &pagingOn) || !GetText(stream, &topTitle) ||
        !GetText(stream, &bottomTitle)) {
        return false;
    }
    SetPageLines(lines);
    SetColumnWidth(width);
    // The tail came later; older files end the record before it.
    if ((stream->HasBytesLeft() && !GetText(stream, &attributeFile1)) ||
        (stream->HasBytesLeft() && !GetText(stream, &attributeFile2)) ||
        (stream->HasBytesLeft() && !GetFlag(stream, &originLinesOn)) ||
        (stream->HasBytesLeft() && !GetFlag(stream, &columnTitlesOn)) ||
        (stream->HasBytesLeft() && !GetText(stream, &variantName))) {
        return false;
    }
    // Values that the tail did not hold keep what the members had before; in a new definition that
    // means origin lines and column titles are on.
    return ReadFields(stream);
}

// A field with two criteria comes as the records 0x8C, 0x8D, 0x8D and a list end; after the last
// field one more list end closes the definition. Each pass must leave the next record current,
// because the loop condition looks at its type.
bool ReportDefinition::ReadFields(FileObj* stream) {
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    while (stream->GetRecordType() == kFieldRecord) {
        AString title;
        int32_t section = 0;
        int32_t id = 0;
        int32_t position = 0;
        int32_t direction = 0;
        uint8_t shown = 0;
        int32_t unused = 0;
        // The section is tested in the same chain, so a field for section 2 fails the whole read
        // before it can reach AppendField. The number after the shown flag is read only to get
        // past it; Write puts 0 there.
        if (!GetText(stream, &title) || !stream->GetInt32(&section) || !stream->GetInt32(&id) ||
            !stream->GetInt32(&position) || !stream->GetInt32(&direction) ||
            !GetFlag(stream, &shown) || !stream->GetInt32(&unused) || !ValidSection(section)) {
            return false;
        }
        std::vector<AString> criteria;
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        while (stream->GetRecordType() == kCriterionRecord) {
            AString criterion;
            if (!GetText(stream, &criterion) || !stream->ReadRecord(FileObj::kAnyType)) {
                return false;
            }
            criteria.push_back(std::move(criterion));
        }
        if (stream->GetRecordType() != FileObj::kListEnd) {
            return false;
        }
        // A title from the file wins; without one the standard title, when the id has one.
        if (title.empty()) {
            char standard[kDefinitionTitleSize];
            if (id > 0 &&
                LoadStringToBuffer(static_cast<uint32_t>(id), standard, sizeof standard)) {
                title = AString(standard);
            }
        }
        AppendField(id, section, shown != 0, direction, position, title, &criteria);
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    return stream->GetRecordType() == FileObj::kListEnd;
}

// The values go out in the order Read takes them, with the whole tail included. After a false
// return the stream may already hold part of the definition.
bool ReportDefinition::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kDefinitionRecord) || !stream->PutString(name.c_str()) ||
        !stream->PutString(fileName.c_str()) || !stream->PutByte(listed) ||
        !stream->PutInt32(kind) || !stream->PutByte(custom) || !stream->PutInt32(pageLines) ||
        !stream->PutInt32(columnWidth) || !stream->PutInt32(sectionCount) ||
        !stream->PutString(sectionTitle[0].c_str()) ||
        !stream->PutString(sectionTitle[1].c_str()) || !stream->PutByte(topTitleOn) ||
        !stream->PutByte(bottomTitleOn) || !stream->PutByte(designInfoOn) ||
        !stream->PutByte(datePageOn) || !stream->PutByte(pagingOn) ||
        !stream->PutString(topTitle.c_str()) || !stream->PutString(bottomTitle.c_str()) ||
        !stream->PutString(attributeFile1.c_str()) || !stream->PutString(attributeFile2.c_str()) ||
        !stream->PutByte(originLinesOn) || !stream->PutByte(columnTitlesOn) ||
        !stream->PutString(variantName.c_str()) || !stream->EndRecord()) {
        return false;
    }
    for (int32_t s = 0; s < kSectionCount; ++s) {
        for (const auto& field : fields[s]) {
            if (!stream->BeginRecord(kFieldRecord) || !stream->PutString(field->title.c_str()) ||
                !stream->PutInt32(s) || !stream->PutInt32(field->id) ||
                !stream->PutInt32(field->sortPosition) || !stream->PutInt32(field->sortDirection) ||
                !stream->PutByte(field->shown) || !stream->PutInt32(0) || !stream->EndRecord()) {
                return false;
            }
            for (const AString& criterion : field->criteria) {
                if (!stream->BeginRecord(kCriterionRecord) ||
                    !stream->PutString(criterion.c_str()) || !stream->EndRecord()) {
                    return false;
                }
            }
            // Closes the field's criteria. It is written for a field without criteria too, because
            // ReadFields demands a list end after each field.
            if (!stream->WriteEndRecord()) {
                return false;
            }
        }
    }
    return stream->WriteEndRecord();
}
