// A design's report manager: its report definitions, the report settings the custom reports
// dialog edits (format, destination, origin, separators), the vocabulary of report kinds and
// field keywords, and the report definitions section of binary design files.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmn/geometry/AppPoint.h"
#include "cmn/reports/ReportDefinition.h"
#include "cmn/util/AString.h"

class Attr;
class FileObj;

using ReportDefinitionList = std::vector<std::unique_ptr<ReportDefinition>>;

class ReportMgr {
public:
    static constexpr uint8_t kSettingsRecord = 0x89;
    static constexpr int32_t kFieldKeywordCount = 52;
    static constexpr int32_t kVariantKind = 16;
    // The settings key whose value, when set, replaces the locale's list separator.
    static constexpr uint32_t kListSeparatorKey = 25230;

    ReportMgr();
    // The derived manager frees the definitions.
    virtual ~ReportMgr() = default;
    ReportMgr(const ReportMgr&) = delete;
    ReportMgr& operator=(const ReportMgr&) = delete;

    // One attribute per distinct name, owned by the design. The base reports an internal
    // failure for the first two and has no room attributes.
    virtual std::vector<Attr*> GetComponentAttributes();
    virtual std::vector<Attr*> GetNetAttributes();
    virtual std::vector<Attr*> GetRoomAttributes() { return {}; }
    // Producing reports without showing the dialog; the derived manager supplies them.
    virtual void RunReport(const AString& name) {}
    virtual void RunAllReports() {}
    virtual void Run(const AString& name) {}
    // New defaults, owned by the caller; the base has none.
    virtual ReportDefinitionList CreateDefaultDefinitions() { return {}; }
    // Adds ATTRIBUTE fields for attributes that have none yet and drops those of attributes
    // that are gone (run before the dialog copies the definitions).
    virtual void UpdateAttributeFields();

    void FreeDefinitions() { definitions.clear(); }
    // Record 0x89 (read here), the definitions and the end record; the missing defaults are
    // added after. False for a short or wrong record; the definitions read so far stay.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // Copies of the given definitions, then the missing defaults.
    void SetDefinitions(const ReportDefinitionList& list);
    // The list is emptied first.
    void CopyDefinitionsTo(ReportDefinitionList& list) const;
    // The first definition of the name, ignoring case.
    ReportDefinition* FindDefinition(const AString& name) const;
    std::unique_ptr<ReportDefinition> CreateVariantDefinition() const;
    // Appends each default of a kind that no definition has.
    void AddMissingDefaults();

    // 0 when the title names no kind; the upper-case kind title is the key.
    int32_t GetKindByName(const AString& title) const;
    uint32_t GetKindTitleId(int32_t kind) const { return KindTitleId(kind); }
    // The resource string of the kind's title; 0 for another kind.
    static uint32_t KindTitleId(int32_t kind);
    // 0 when the text is no field keyword.
    int32_t GetFieldIdByKeyword(const AString& keyword) const;
    static const char* GetKindKeyword(int32_t kind);
    const AString& GetListSeparator() const { return listSeparator; }
    // The separator the settings file names; empty when it names none, or a character that
    // is no separator (a control character or a double quote).
    static std::string ConfiguredListSeparator();

    int32_t format = 1;
    int32_t destination = 0;
    AppPoint origin;
    AString listSeparator;
    AString commentMarker;
    int32_t lastFieldsSection = 0;
    int32_t lastSortSection = 0;
    ReportDefinitionList definitions;

protected:
    // ATTRIBUTE fields of the section whose upper-case titles are not in the list go.
    static void RemoveStaleAttributeFields(ReportDefinition& definition,
                                           const std::vector<AString>& names, int32_t section);

private:
    std::map<std::string, int32_t> kindByName_;
    std::map<std::string, int32_t> fieldIdByKeyword_;
};
