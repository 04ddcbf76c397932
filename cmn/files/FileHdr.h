// The header record (type 0x20) at the start of every binary design file: who wrote it, the
// file type, version, format version, date, ten optional strings and the design's GUID.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class FileObj;

class FileHeader {
public:
    static constexpr int32_t kKind = 30;
    static constexpr uint8_t kRecordType = 0x20;
    static constexpr int32_t kOptionalCount = 10;
    static constexpr int32_t kProgramNameSize = 30;
    static constexpr int32_t kVersionSize = 10;
    static constexpr int32_t kDateSize = 10;
    static constexpr int32_t kGuidSize = 40;

    FileHeader();
    ~FileHeader();
    FileHeader(const FileHeader&) = delete;
    FileHeader& operator=(const FileHeader&) = delete;

    int32_t GetKind() const { return kind_; }

    void Assign(const FileHeader& other);
    // Texts are cut to their field size less one. The GUID is left as it is: the design that
    // writes the file sets it with SetGuid.
    bool SetFields(int16_t fileType, const char* programName, const char* version,
                   int16_t formatVersion, const char* date);
    // The three texts from resource strings; false, nothing changed, when one is missing.
    bool SetFromResources(int16_t fileType, uint32_t nameId, uint32_t versionId,
                          int16_t formatVersion, uint32_t dateId);
    void Clear();

    // The version text as a number; a leading "V" or "v" is skipped; 0 when not a number.
    double GetVersionNumber() const;
    std::string DupVersion() const { return version_; }
    std::string DupGuid() const { return guid_; }

    // The current record of the stream must be the unread header record.
    bool Read(FileObj* file);
    bool Write(FileObj* file) const;

    const char* GetProgramName() const { return programName_; }
    int16_t GetFileType() const { return fileType_; }
    const char* GetVersion() const { return version_; }
    int16_t GetFormatVersion() const { return formatVersion_; }
    const char* GetDate() const { return date_; }
    const char* GetGuid() const { return guid_; }
    void SetGuid(const char* guid);
    // Null when the slot is unset.
    const char* GetOptionalString(int32_t index) const;
    void SetOptionalString(int32_t index, const char* text);

private:
    int32_t kind_ = kKind;
    char programName_[kProgramNameSize] = {};
    int16_t fileType_ = 0;
    char version_[kVersionSize] = {};
    int16_t formatVersion_ = 0;
    char date_[kDateSize] = {};
    char guid_[kGuidSize] = {};
    std::optional<std::string> optional_[kOptionalCount];
};
