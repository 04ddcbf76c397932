// The report manager: tables of kinds and field keywords, the definitions section, defaults and
// the ATTRIBUTE fields that follow the design's attributes.
#include "cmn/reports/ReportMgr.h"

#include <algorithm>

#include "cmn/attributes/Attr.h"
#include "cmn/files/FileObj.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "cmn/shell/IniFile.h"
#include "platform/system/UserLocale.h"

namespace {

struct KindEntry {
    int32_t kind;
    uint32_t titleId;
    const char* keyword;
};

// The title ids do not follow from the kind: kind 14 has 20431 but kind 15 has 20508, so they have
// to be looked up here. KindTitleId and GetKindKeyword search the table by kind, and the
// constructor indexes it by title.
constexpr KindEntry kKinds[] = {
    {1, 20418, "REPORTTYPEAPERTURES"},       {2, 20419, "REPORTTYPEATTRIBUTES"},
    {3, 20420, "REPORTTYPEBILLOFMATERIALS"}, {4, 20421, "REPORTTYPECOMPONENTSLOCATIONS"},
    {5, 20422, "REPORTTYPEDRCERRORS"},       {6, 20423, "REPORTTYPEGLOBALNETS"},
    {7, 20424, "REPORTTYPEGLUEDOTS"},        {8, 20425, "REPORTTYPELASTREFDES"},
    {9, 20426, "REPORTTYPELIBRARY"},         {10, 20427, "REPORTTYPEPARTSLOCATIONS"},
    {11, 20428, "REPORTTYPEPARTSUSAGE"},     {12, 20429, "REPORTTYPEPICKANDPLACE"},
    {13, 20430, "REPORTTYPEROOMS"},          {14, 20431, "REPORTTYPESTATISTICS"},
    {15, 20508, "REPORTTYPETESTPOINT"},      {16, 20540, "REPORTTYPEVARIANT"},
};

struct FieldKeyword {
    const char* keyword;
    int32_t id;
};

// The size is fixed by kFieldKeywordCount, which must change along with the entries: with too few
// entries the rest would hold a null keyword, which the constructor would use as a map key. The
// ids also serve as the resource ids from which ReportDefinition::LoadFieldTitle takes the
// standard titles.
constexpr FieldKeyword kFieldKeywords[ReportMgr::kFieldKeywordCount] = {
    {"USER", 18201},
    {"ATTRIBUTE", 18202},
    {"LOCATION", 18203},
    {"BOUNDRECT", 18204},
    {"COMPONENTNAME", 18205},
    {"ALPHANUMERIC", 18206},
    {"COMPONENTTYPE", 18207},
    {"NUMBEROFPADS", 18208},
    {"NUMBEROFPINS", 18209},
    {"NUMBEROFPARTS", 18210},
    {"HOMOGENEOUS", 18211},
    {"HASIEEE", 18212},
    {"HASDEMORGAN", 18213},
    {"REFDESPREFIX", 18214},
    {"PATTERNNAME", 18215},
    {"COMPONENTLIBRARY", 18216},
    {"ALIAS", 18217},
    {"CREATEDATE", 18218},
    {"MODIFYDATE", 18219},
    {"VERIFYDATE", 18220},
    {"DCODE", 18012},
    {"SHAPE", 18013},
    {"DIMX", 18014},
    {"DIMY", 18015},
    {"DIAMETER", 18016},
    {"TYPE", 18017},
    {"ANGLE", 18018},
    {"OFFSETX", 18019},
    {"OFFSETY", 18020},
    {"REFDES", 18021},
    {"LAYER", 18022},
    {"LOCATIONX", 18023},
    {"LOCATIONY", 18024},
    {"ROTATION", 18025},
    {"FIXED", 18026},
    {"ERRORNUM", 18027},
    {"ERROR", 18028},
    {"VALUE", 18029},
    {"ROOM", 18030},
    {"SIDE", 18031},
    {"COMPONENTS", 18032},
    {"KEYWORD", 18033},
    {"ATTR. VALUE", 18034},
    {"NETNAME", 18035},
    {"_COUNT", 18036},
    {"SHEETNUM", 18037},
    {"UNUSED PARTS", 18038},
    {"UNASSIGNED COMPONENTS", 18039},
    {"CURRENTFOOTPRINT", 18040},
    {"VARIANT", 18041},
    {"VARIANTDESCRIPTION", 18042},
    {"EXCLUDEDCOMPONENTS", 18043},
};

// The room attribute that the rooms report does not list as a column of its own.
constexpr uint32_t kRoomPlacementAttrId = 14710;

// Changes only a to z, whatever the locale; other bytes stay as they are. Names match only if both
// sides have gone through this function.
std::string Upper(const std::string& text) {
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

AString Resource(uint32_t id) {
    char text[256];
    return LoadStringToBuffer(id, text, sizeof text) ? AString(text) : AString();
}

bool Contains(const std::vector<AString>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const AString& n) {
        return static_cast<const std::string&>(n) == name;
    });
}

// Appends an ATTRIBUTE field titled with the name when the section has no field of that title.
void AddAttributeField(ReportDefinition& definition, const std::string& name, int32_t section) {
    // FindField ignores case, so an attribute "Value" adds nothing where a field "VALUE" exists. A
    // new field is shown, is no sort key and has no criteria.
    if (definition.FindField(AString(name), section) == nullptr) {
        definition.AddField(ReportDefinition::kAttributeField, section, true, 0, 0, AString(name));
    }
}

}  // namespace

// Fills the two lookup maps from the tables and settles the list separator. The separator has
// three sources, each overriding the one before: the comma, the user's locale and the ini setting.
// A locale with ";" and a setting of "|" give "|".
ReportMgr::ReportMgr() : listSeparator(","), commentMarker("#") {
    for (const KindEntry& entry : kKinds) {
        const AString title = Resource(entry.titleId);
        // A title without text is left out; otherwise an empty name would be found as a kind.
        if (!title.empty()) {
            kindByName_.emplace(Upper(title), entry.kind);
        }
    }
    for (const FieldKeyword& entry : kFieldKeywords) {
        fieldIdByKeyword_[entry.keyword] = entry.id;
    }
    const std::string separator = plat::UserListSeparator();
    if (!separator.empty()) {
        listSeparator = AString(separator);
    }
    const std::string chosen = ConfiguredListSeparator();
    if (!chosen.empty()) {
        listSeparator = AString(chosen);
    }
}

std::string ReportMgr::ConfiguredListSeparator() {
    if (TheIniFile == nullptr || !TheIniFile->IsEnabled()) {
        return std::string();
    }
    char value[16] = {};
    if (TheIniFile->GetStringById(kListSeparatorKey, value, sizeof value, "") <= 0) {
        return std::string();
    }
    // One printable character that cannot be mistaken for a quote of a cell.
    const unsigned char c = static_cast<unsigned char>(value[0]);
    // Only the first character counts, so ";x" gives ";". The terminating zero of an empty value
    // lies below 0x20 and is refused here too.
    if (c < 0x20 || c == 0x7F || c == '"') {
        return std::string();
    }
    return std::string(1, value[0]);
}

// Reports an internal failure and gives an empty list, which UpdateAttributeFields takes as a
// design without component attributes: it would then remove the ATTRIBUTE fields from section 0 of
// kind 2 definitions.
std::vector<Attr*> ReportMgr::GetComponentAttributes() {
    ZASSERT_FAILED();
    return {};
}

std::vector<Attr*> ReportMgr::GetNetAttributes() {
    ZASSERT_FAILED();
    return {};
}

// Kind 2 follows the component attributes in section 0 and the net attributes in section 1; kind
// 13 follows the room attributes in section 0. For each of these sections the names are gathered
// while missing fields are added, and only then are the fields removed whose attribute is gone.
void ReportMgr::UpdateAttributeFields() {
    const std::vector<Attr*> components = GetComponentAttributes();
    const std::vector<Attr*> nets = GetNetAttributes();
    const std::vector<Attr*> rooms = GetRoomAttributes();
    const AString placement = Resource(kRoomPlacementAttrId);
    std::vector<AString> names;
    for (auto& definition : definitions) {
        names.clear();
        if (definition->kind == 2) {
            for (const Attr* attr : components) {
                names.push_back(AString(attr->GetName()));
                if (!attr->IsSpecialTextAttr()) {
                    // RemoveStaleAttributeFields looks for the upper-cased title, so this entry is
                    // what keeps the field added next: for "Value" it searches for "VALUE".
                    names.push_back(AString(Upper(attr->GetName())));
                    AddAttributeField(*definition, attr->GetName(), 0);
                }
            }
            RemoveStaleAttributeFields(*definition, names, 0);
            // Without this, the component names would still count for section 1 and keep ATTRIBUTE
            // fields there that have no net attribute.
            names.clear();
            for (const Attr* attr : nets) {
                names.push_back(AString(Upper(attr->GetName())));
                AddAttributeField(*definition, attr->GetName(), 1);
            }
            RemoveStaleAttributeFields(*definition, names, 1);
        } else if (definition->kind == 13) {
            for (const Attr* attr : rooms) {
                // The name is entered before the tests below, so a field already present for a
                // special text attribute stays, although none is added for it.
                names.push_back(AString(Upper(attr->GetName())));
                if (!attr->IsSpecialTextAttr() && !AString(attr->GetName()).Compare(placement)) {
                    AddAttributeField(*definition, attr->GetName(), 0);
                }
            }
            RemoveStaleAttributeFields(*definition, names, 0);
        }
    }
    // Kind 3 only gains fields here: no stale check runs, so a column whose attribute is gone
    // stays in the definition.
    for (auto& definition : definitions) {
        if (definition->kind == 3) {
            for (const Attr* attr : components) {
                if (!attr->IsSpecialTextAttr()) {
                    AddAttributeField(*definition, attr->GetName(), 0);
                }
            }
        }
    }
}

void ReportMgr::RemoveStaleAttributeFields(ReportDefinition& definition,
                                           const std::vector<AString>& names, int32_t section) {
    auto& list = definition.fields[section];
    // The index moves on only when nothing was erased, because erasing brings the next field to
    // the same index. Fields with other ids stay, whatever their titles.
    for (size_t i = 0; i < list.size();) {
        if (list[i]->id == ReportDefinition::kAttributeField &&
            !Contains(names, Upper(list[i]->title))) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool ReportMgr::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    int32_t readFormat = 0;
    int32_t readDestination = 0;
    int32_t x = 0;
    int32_t y = 0;
    if (!stream->ReadRecord(kSettingsRecord) || !stream->GetInt32(&readFormat) ||
        !stream->GetInt32(&readDestination) || !stream->GetInt32(&x) || !stream->GetInt32(&y)) {
        return false;
    }
    // Up to here only locals were filled, so an unreadable settings record leaves the manager as
    // it was. A failure after this point returns false with the new settings and the definitions
    // read so far in place, and without the defaults being added.
    FreeDefinitions();
    format = readFormat;
    destination = readDestination;
    origin = AppPoint(x, y);
    if (!stream->ReadRecord(FileObj::kAnyType)) {
        return false;
    }
    // ReportDefinition::Read stops on the definition's own list end, so the ReadRecord at the
    // bottom of the loop moves on to the next definition or to the list end of the section.
    while (stream->GetRecordType() == ReportDefinition::kDefinitionRecord) {
        auto definition = std::make_unique<ReportDefinition>(AString());
        if (!definition->Read(stream)) {
            return false;
        }
        definitions.push_back(std::move(definition));
        if (!stream->ReadRecord(FileObj::kAnyType)) {
            return false;
        }
    }
    if (stream->GetRecordType() != FileObj::kListEnd) {
        return false;
    }
    AddMissingDefaults();
    return true;
}

bool ReportMgr::Write(FileObj* stream) const {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!stream->BeginRecord(kSettingsRecord) || !stream->PutInt32(format) ||
        !stream->PutInt32(destination) || !stream->PutInt32(origin.x) ||
        !stream->PutInt32(origin.y) || !stream->EndRecord()) {
        return false;
    }
    for (const auto& definition : definitions) {
        if (!definition->Write(stream)) {
            return false;
        }
    }
    return stream->WriteEndRecord();
}

// The copies are complete before the old list is replaced, and the caller keeps its own list. A
// default kind that is missing from the list comes back through AddMissingDefaults.
void ReportMgr::SetDefinitions(const ReportDefinitionList& list) {
    ReportDefinitionList copies;
    for (const auto& definition : list) {
        copies.push_back(ReportDefinition::Clone(*definition));
    }
    definitions = std::move(copies);
    AddMissingDefaults();
}

void ReportMgr::CopyDefinitionsTo(ReportDefinitionList& list) const {
    list.clear();
    for (const auto& definition : definitions) {
        list.push_back(ReportDefinition::Clone(*definition));
    }
}

// The first match in list order wins. The manager keeps ownership, so the pointer must not be used
// after Read or SetDefinitions has replaced the definitions.
ReportDefinition* ReportMgr::FindDefinition(const AString& name) const {
    for (const auto& definition : definitions) {
        if (DbcsCompareNoCase(definition->name.c_str(), name.c_str()) == 0) {
            return definition.get();
        }
    }
    return nullptr;
}

std::unique_ptr<ReportDefinition> ReportMgr::CreateVariantDefinition() const {
    auto definition = std::make_unique<ReportDefinition>(Resource(25154));
    definition->fileName = Resource(55823);
    definition->kind = kVariantKind;
    definition->listed = 1;
    definition->pageLines = 60;
    definition->columnWidth = 35;
    // The empty titles make AddField load the standard texts. The first field is the only sort
    // key, with rank 1 and ascending; the zeros leave the other two out of the sorting.
    definition->AddField(18041, 0, true, 1, 1, AString());
    definition->AddField(18042, 0, true, 0, 0, AString());
    definition->AddField(18043, 0, true, 0, 0, AString());
    return definition;
}

// The kind decides, not the name, so a renamed definition still counts as present. With kinds 1
// and 2 in the list, a default of kind 3 is appended after them, while a default of kind 2 is
// dropped.
void ReportMgr::AddMissingDefaults() {
    for (auto& fallback : CreateDefaultDefinitions()) {
        const bool present =
            std::any_of(definitions.begin(), definitions.end(),
                        [&](const auto& definition) { return definition->kind == fallback->kind; });
        if (!present) {
            definitions.push_back(std::move(fallback));
        }
    }
}

// Upper-casing matches the keys made in the constructor. The result 0 means unknown, as no entry
// of the table has that kind.
int32_t ReportMgr::GetKindByName(const AString& title) const {
    const auto found = kindByName_.find(Upper(title));
    return found != kindByName_.end() ? found->second : 0;
}

uint32_t ReportMgr::KindTitleId(int32_t kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind) {
            return entry.titleId;
        }
    }
    return 0;
}

// The keyword is looked up as given, without the upper-casing that GetKindByName does.
int32_t ReportMgr::GetFieldIdByKeyword(const AString& keyword) const {
    const auto found = fieldIdByKeyword_.find(keyword);
    return found != fieldIdByKeyword_.end() ? found->second : 0;
}

// An unknown kind gives null and not an empty string, so callers must test the result before using
// it as text.
const char* ReportMgr::GetKindKeyword(int32_t kind) {
    for (const KindEntry& entry : kKinds) {
        if (entry.kind == kind) {
            return entry.keyword;
        }
    }
    return nullptr;
}
