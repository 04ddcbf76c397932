// The library component's record sequence: header 0x0C, symbol names 0x81/0x82, the set
// member 0x1D, pins 0x17, the attribute list, and the attached-pattern maps 0x7F (or the
// older 0x3F), with the older header layout that names the pattern in the marker slot.
#include <cstring>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/files/FileObj.h"
#include "etc/Cmponent.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Stores a component as a run of records and rebuilds it from one. Write and Read must keep the
// same order: header, symbol names, the SetObj record, the pins, an optional attribute list, an
// end record, the maps and a second end record. ReadHeader leaves behind what later steps need:
// expectedPins drives the pin loop, and the part count helps to size the name table. A header that
// names a pattern in place of the layout marker ends at the first end record and gets its pattern
// from AttachPattern. A read that fails after the header check leaves the component cleared or
// partly filled.
constexpr int32_t kMarkerBuffer = 80;
constexpr int32_t kRecordStringBuffer = 80;
constexpr int32_t kLibraryBuffer = 258;
// Fills the one-byte part count of the header; the real count goes in the 32-bit field at the
// header's end.
constexpr int32_t kLegacyPartCount = 65;

// A symbol name as read: null (an empty string in the record) is no name.
void AppendSymbolName(std::vector<OptionalText>& names, const char* name) {
    // An entry is added even for a missing name, because a name's position in the table tells its
    // part and view.
    names.emplace_back();
    if (name != nullptr) {
        names.back() = std::string_view(name);
    }
}

}  // namespace

bool Cmponent::WriteHeader(FileObj* stream) const {
    // The zero after the marker is the number of names inside the header, since they follow in
    // records of their own. With 300 parts the byte slot still holds 65, and the reader takes 300
    // from the last field.
    return stream->BeginRecord(kHeaderRecord) && stream->PutByte(homogeneous ? 1 : 0) &&
           stream->PutByte(kLegacyPartCount) && stream->PutByte(viewFlags & 7) &&
           stream->PutString(kLayoutMarker) && stream->PutInt16(0) &&
           stream->PutInt16(static_cast<int16_t>(GetPinCount())) &&
           stream->PutString(prefix ? prefix->c_str() : "") &&
           stream->PutByte(alphanumeric ? 1 : 0) &&
           stream->PutInt16(static_cast<int16_t>(componentType)) &&
           stream->PutString(libraryName.c_str()) && stream->PutInt32(partCount) &&
           stream->EndRecord();
}

bool Cmponent::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The count record is written even for an empty table; ReadSymbolNames then leaves the names
    // alone.
    if (!WriteHeader(stream) || !stream->BeginRecord(kNameCountRecord) ||
        !stream->PutInt16(static_cast<int16_t>(symbolNames.size())) ||
        !stream->EndRecord()) {
        return false;
    }
    for (const auto& name : symbolNames) {
        if (!stream->BeginRecord(kNameRecord) || !stream->PutString(name ? name->c_str() : "") ||
            !stream->EndRecord()) {
            return false;
        }
    }
    if (!SetObj::Write(stream)) {
        return false;
    }
    // The pins carry no count of their own: the reader expects exactly as many records as the
    // header announced.
    for (const auto& pin : pins) {
        if (!pin->Write(stream)) {
            return false;
        }
    }
    // An empty list is left out, so it comes back as no list at all. Read tells the two cases
    // apart by the type of the next record.
    if (attrs && attrs->GetCount() > 0 && !attrs->Write(stream)) {
        return false;
    }
    if (!stream->WriteEndRecord()) {
        return false;
    }
    for (const auto& map : maps) {
        if (!map->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

bool Cmponent::ReadHeader(FileObj* stream, std::string& oldPatternName) {
    uint8_t flag = 0;
    uint8_t legacyParts = 0;
    uint8_t views = 0;
    char marker[kMarkerBuffer];
    int16_t inlineCount = 0;
    if (!stream->GetByte(&flag) || !stream->GetByte(&legacyParts) || !stream->GetByte(&views) ||
        stream->GetString(marker, kMarkerBuffer) < 0 || !stream->GetInt16(&inlineCount)) {
        return false;
    }
    homogeneous = flag != 0;
    partCount = legacyParts;
    viewFlags = views & 7;
    // Text other than the marker is the older layout's pattern name. An empty slot leaves
    // oldPatternName empty, which Read treats as the current layout.
    if (StrCompareNoCase(marker, kLayoutMarker) != 0) {
        oldPatternName = marker;
    }
    std::vector<OptionalText> inlineNames;
    for (int32_t i = 0; i < inlineCount; ++i) {
        char name[kRecordStringBuffer];
        const int32_t n = stream->GetString(name, kRecordStringBuffer);
        if (n < 0) {
            return false;
        }
        AppendSymbolName(inlineNames, n > 0 ? name : nullptr);
    }
    int16_t pinCount = 0;
    char prefixText[kRecordStringBuffer];
    if (!stream->GetInt16(&pinCount) || stream->GetString(prefixText, kRecordStringBuffer) < 0) {
        return false;
    }
    // A prefix that does not fit is dropped rather than cut into another name.
    if (prefixText[0] != '\0' && std::strlen(prefixText) < static_cast<size_t>(kPrefixSize)) {
        // The length must stay below kPrefixSize: five characters are kept, six are dropped.
        prefix = std::string_view(prefixText);
    }
    uint8_t alpha = 1;
    int16_t type = 0;
    char library[kLibraryBuffer] = "";
    int32_t parts = partCount;
    // These fields are optional. The chain stops at the first one missing without failing the
    // read, so a header without a library name keeps the part count from the byte slot.
    if (stream->GetByte(&alpha) && stream->GetInt16(&type) &&
        stream->GetString(library, kLibraryBuffer) >= 0) {
        stream->GetInt32(&parts);
    }
    alphanumeric = alpha != 0;
    componentType = type;
    libraryName = library;
    // Checked before Read multiplies the part count by the table count to size the name table.
    if (parts < 0 || parts > kMaxParts) {
        return false;
    }
    partCount = parts;
    if (!inlineNames.empty()) {
        symbolNames = std::move(inlineNames);
    }
    // Pins are counted by the records that follow; the header's count sizes nothing.
    pins.reserve(pinCount > 0 ? static_cast<size_t>(pinCount) : 0);
    expectedPins = pinCount;
    return true;
}

bool Cmponent::ReadSymbolNames(FileObj* stream) {
    int16_t count = 0;
    if (!stream->GetInt16(&count)) {
        return false;
    }
    std::vector<OptionalText> names;
    names.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 0; i < count; ++i) {
        char name[kRecordStringBuffer];
        int32_t n = -1;
        // Every announced name needs its own record; a different record in between fails the read.
        if (!stream->ReadRecord(kNameRecord) ||
            (n = stream->GetString(name, kRecordStringBuffer)) < 0) {
            return false;
        }
        AppendSymbolName(names, n > 0 ? name : nullptr);
    }
    // A count of zero keeps the names that the header may have held inline.
    if (count > 0) {
        symbolNames = std::move(names);
    }
    return true;
}

bool Cmponent::ReadMaps(FileObj* stream) {
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    const uint8_t type = stream->GetRecordType();
    // An end record at once means that no pattern is attached.
    if (type == 0) {
        return true;
    }
    if (type != PadPinMap::kRecordType && type != PadPinMap::kOldRecordType) {
        return false;
    }
    // Each map replaces the one before: the last of the list is kept.
    do {
        auto map = std::make_unique<PadPinMap>();
        if (!map->Read(stream)) {
            return false;
        }
        // The component takes over the map, hence the release.
        SetPadPinMap(map.release(), 0);
    } while (stream->ReadRecord(type));
    // ReadRecord also returns false on a failed read, so the status must show that another record
    // type ended the list, and that type must be the end record. A list mixing both map types is
    // therefore refused.
    return stream->GetReadStatus() == FileObj::ReadStatus::OtherType &&
           stream->GetRecordType() == 0;
}

bool Cmponent::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    // Tested before ClearContents, so a wrong record leaves the component's contents untouched.
    if (stream->GetRecordType() != kHeaderRecord) {
        return false;
    }
    ClearContents();
    std::string oldPatternName;
    if (!ReadHeader(stream, oldPatternName)) {
        return false;
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // The names record is optional. After it the next record must be fetched, because the SetObj
    // test below looks at the current one.
    if (stream->GetRecordType() == kNameCountRecord &&
        (!ReadSymbolNames(stream) || !stream->ReadRecord(FileObj::kAnyType))) {
        return false;
    }
    if (stream->GetRecordType() != SetObj::kRecordType || !SetObj::Read(stream)) {
        return false;
    }
    // The tables are indexed by part and view: the array always holds every entry of them.
    if (!symbolNames.empty()) {
        // Short lists are filled up with missing names and long ones are cut. Two parts in three
        // tables need 6 entries.
        symbolNames.resize(static_cast<size_t>(GetTableCount()) * static_cast<size_t>(partCount));
    }
    for (int32_t i = 0; i < expectedPins; ++i) {
        auto pin = std::make_unique<CmpPin>();
        // AddPin refuses a repeated designator, which fails the whole read. The pointer is
        // released only after AddPin succeeds; until then the local owner deletes the pin on
        // failure.
        if (!stream->ReadRecord(CmpPin::kRecordType) || !pin->Read(stream) ||
            !pin->HasDesignator() || !AddPin(pin.get())) {
            return false;
        }
        pin.release();
    }
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    if (stream->GetRecordType() == AttrMgr::kRecordType) {
        attrs = std::make_unique<AttrMgr>();
        if (!attrs->Read(stream) || !stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
        for (Attr* a = attrs->First(); a != nullptr; a = attrs->Next()) {
            a->SetStyleIndex(0);
        }
    }
    if (stream->GetRecordType() != 0) {
        return false;
    }
    const bool currentLayout = oldPatternName.empty() ||
                               StrCompareNoCase(oldPatternName.c_str(), kLayoutMarker) == 0;
    if (currentLayout) {
        return ReadMaps(stream);
    }
    // This needs the pins already read, because their number goes to AttachPattern. The marker
    // slot can hold more than a name may, so the text is cut to 30 characters.
    return AttachPattern(oldPatternName.substr(0, kMaxName).c_str(), GetPinCount());
}
