// The environment and view records of an older database: versions, database type and unit,
// layer names and pairs, the pad table, the aperture numbers and the header's settings; grid,
// layer classes, view mode and the three RCTL values.
#define ZASSERT_SOURCE "cmn/MdObj1"
#include <cstdio>
#include <cstring>

#include "cmn/interchange/WrafObj4.h"
#include "cmn/olddb/MdCursors.h"
#include "cmn/olddb/MdObj3.h"
#include "cmn/shell/WinUtil.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

constexpr int32_t kFailed = 2;
constexpr int32_t kAperturesTag = static_cast<int32_t>(0x80000472);
constexpr uint32_t kBoardType = 11562;
constexpr uint32_t kSchematicType = 11564;

int32_t HeaderWord(int32_t at) {
    return md_header_word(md_header(), at);
}

// The data pairs after the design setting's tag pair, or none.
bool SettingData(int32_t tag, const MdPair*& data, int32_t& count, int32_t& value) {
    // Instance row 0 stands for the design itself, and its settings hang off that row.
    MdInstanceRow* design = nullptr;
    if (md_instance(0, design) != kMdOk) {
        return false;
    }
    int32_t subtype = kMdSettingsSubtype;
    int32_t contentCount = 0;
    const MdPair* content = nullptr;
    int32_t position = 0;
    const MdPair* section = nullptr;
    int32_t sectionCount = 0;
    if (md_find_section(MdOwner::Settings, design, subtype, tag, contentCount, content, position) !=
            kMdOk ||
        md_section_extent(content, contentCount, position + 1, section, sectionCount) != kMdOk) {
        return false;
    }
    // The section's first pair carries the setting's own value in its second word, and the data
    // proper starts one pair later. A section of four pairs therefore gives a count of 3.
    value = section[0].second;
    data = section + 1;
    count = sectionCount - 1;
    return true;
}

// Only the board and schematic flavours have a type text. Any other flavour returns false, which
// ends the environment import before the later records are made.
bool DbType(Wraf_DBtype& record) {
    const int32_t flavour = md_flavour();
    if (flavour != kMdFlavourBoard && flavour != kMdFlavourSchematic) {
        return false;
    }
    char text[32] = {};
    if (!LoadStringToBuffer(flavour == kMdFlavourBoard ? kBoardType : kSchematicType, text, 18)) {
        ZASSERT_FAILED();
    }
    record.text = text;
    if (HeaderWord(MdHeaderAt::DbType) == 200) {
        record.text += " Library";
    }
    // The suffix can push the text past the 17 characters kept: a 12-character type with "
    // Library" comes to 20 and loses its last three.
    if (record.text.size() > 17) {
        record.text.resize(17);
    }
    return true;
}

// Maps the header's unit code to the record's own numbering and a resource text: 2 becomes 1 for
// inch, 8 becomes 0 for mil, 9 becomes 2 for millimetre. An unlisted code fails the environment.
bool DbUnit(Wraf_DBunit& record) {
    uint32_t id = 0;
    switch (HeaderWord(MdHeaderAt::Unit)) {
        case 2: id = WrafText::UnitInch; record.unitCode = 1; break;
        case 8: id = WrafText::UnitMil; record.unitCode = 0; break;
        case 9: id = WrafText::UnitMm; record.unitCode = 2; break;
        default: return false;
    }
    char text[20] = {};
    LoadStringToBuffer(id, text, sizeof text);
    record.text = text;
    return true;
}

bool LayerNames(Wraf_Lyrstr& record) {
    const int32_t n = HeaderWord(MdHeaderAt::LayersInUse);
    // The count comes from the file and bounds the row index below, so it is checked first. A
    // count equal to the table size is still accepted.
    if (n < 0 || n > kMdLayerRows) {
        return false;
    }
    const MdLayerRow* rows = md_layer_rows();
    for (int32_t i = 0; i < n; ++i) {
        record.entries.push_back({rows[i].name, rows[i].display & 0xFFFF});
    }
    return true;
}

// A missing setting is not an error: the record stays empty and the result is still true.
bool LayerPairs(Wraf_Lyrphid& record) {
    const MdPair* data = nullptr;
    int32_t count = 0;
    int32_t value = 0;
    if (!SettingData(MdTag::LayerPairs, data, count, value)) {
        return true;
    }
    // Each data pair holds the words of two layers, the even one first. Layer 5, for example, is
    // read from the second word of data[2]. The loop ends at the table size or when the data runs
    // out.
    for (int32_t e = 0; e < kMdLayerRows && e / 2 < count; ++e) {
        const int32_t v = e % 2 == 0 ? data[e / 2].first : data[e / 2].second;
        const int32_t high = static_cast<int32_t>(static_cast<uint32_t>(v) >> 16);
        const int32_t low = v & 0xFFFF;
        // A word that maps the layer to itself under the settings subtype says nothing new and is
        // left out. For layer 3 that is a high half of 3 with the settings subtype in the low
        // half.
        if (!(low == kMdSettingsSubtype && high == e)) {
            record.entries.push_back({e, high, low});
        }
    }
    return true;
}

bool PadTable(Wraf_Ssymtbl& record) {
    const MdPair* data = nullptr;
    int32_t count = 0;
    int32_t value = 0;
    if (md_flavour() != kMdFlavourBoard || !SettingData(MdTag::PadTable, data, count, value)) {
        return true;
    }
    // An entry takes two pairs, so an odd pair at the end is ignored: a count of 5 gives entries 0
    // and 1.
    for (int32_t d = 0; 2 * d + 1 < count; ++d) {
        const MdPair a = data[2 * d];
        const MdPair b = data[2 * d + 1];
        // The last word selects the kind: -1 sets the flag to 1 and -2 sets it to 0. Zero or a
        // positive value skips the entry, yet d still advances, so recorded numbers can have gaps.
        if (b.second == -1 || b.second == -2) {
            record.entries.push_back({d, static_cast<uint8_t>(b.second == -1 ? 1 : 0),
                                      a.second & 0xFFFF, b.first & 0xFFFF});
        } else if (b.second < 0) {
            return false;
        }
    }
    return true;
}

void ApertureNumbers(Wraf_Apr& record) {
    const MdPair* data = nullptr;
    int32_t count = 0;
    int32_t value = 0;
    if (!SettingData(kAperturesTag, data, count, value)) {
        return;
    }
    // Here the setting's value is the number of apertures, packed two to a pair. With a value of 5
    // the last number is data[2].first and its partner is not read. The pair count bounds the loop
    // too, in case the value claims more than is stored.
    for (int32_t i = 0; i < value && i / 2 < count; ++i) {
        const int32_t word = i % 2 == 0 ? data[i / 2].first : data[i / 2].second;
        record.values.push_back(static_cast<int16_t>(word & 0xFFFF));
    }
}

}  // namespace

// Ignores case and returns the first match. A null or unknown name gives 0, the same answer as a
// match on entry 0, so the result alone does not tell a caller that the name exists.
int32_t Wraf_Lyrstr::FindName(const char* name) const {
    if (name == nullptr) {
        return 0;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (StrCompareNoCase(entries[i].name.c_str(), name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

// Fills the record from the database currently loaded; the path serves just the version lookup. A
// failure returns at once and leaves the records made so far in place.
int32_t Wraf_ENVIRONMENT::BuildFromOldDatabase(const char* path) {
    const bool board = md_flavour() == kMdFlavourBoard;
    formatVersion = MdNewRecord<Wraf_WRAFvrev>();
    formatVersion->value = 8.5;
    program = MdNewRecord<Wraf_Program>();
    char text[64];
    // The cast drops the fraction, so 8.5 is written as "Wrafout Version 8".
    std::snprintf(text, sizeof text, "Wrafout Version %d", static_cast<int32_t>(formatVersion->value));
    program->text = text;
    dbType = MdNewRecord<Wraf_DBtype>();
    if (!DbType(*dbType)) {
        return kFailed;
    }
    int32_t version = -1;
    md_db_version_of(path, version);
    dbVersion = MdNewRecord<Wraf_DBvrev>();
    // The version is held in hundredths: 850 is written as "8.50".
    std::snprintf(text, sizeof text, "%.2f", version * 0.01);
    dbVersion->text = text;
    dbGrid = MdNewRecord<Wraf_DBgrid>();
    dbGrid->value = HeaderWord(MdHeaderAt::DbGrid) & 0xFFFF;
    dbUnit = MdNewRecord<Wraf_DBunit>();
    if (!DbUnit(*dbUnit)) {
        return kFailed;
    }
    dbTime = MdNewRecord<Wraf_DBtime>();
    dbTime->text = "Time";
    layerNames = MdNewRecord<Wraf_Lyrstr>();
    if (!LayerNames(*layerNames)) {
        return kFailed;
    }
    if (board) {
        layerPairs = MdNewRecord<Wraf_Lyrphid>();
        LayerPairs(*layerPairs);
    }
    padTable = MdNewRecord<Wraf_Ssymtbl>();
    if (!PadTable(*padTable)) {
        return kFailed;
    }
    apr = MdNewRecord<Wraf_Apr>();
    ApertureNumbers(*apr);
    if (board) {
        pclr = MdNewRecord<Wraf_PCLR>();
        const int32_t clearance = HeaderWord(MdHeaderAt::Pclr);
        // A clearance of zero in the header means none was set, and 100.0 is written in its place.
        pclr->value = clearance == 0 ? 100.0 : MdToUnits(clearance);
        polyap = MdNewRecord<Wraf_Polyap>();
        polyap->value = MdToUnits(HeaderWord(MdHeaderAt::Polyap));
        psiz = MdNewRecord<Wraf_PSIZ>();
        rotp = MdNewRecord<Wraf_ROTP>();
        rotp->flag = HeaderWord(MdHeaderAt::Rotp) != 0;
    }
    sstFile = MdNewRecord<Wraf_SSTfile>();
    return 0;
}

int32_t Wraf_VIEW::BuildFromOldDatabase() {
    gridSpacing = MdNewRecord<Wraf_Gs>();
    gridSpacing->point = {MdToUnits(HeaderWord(MdHeaderAt::GridX)),
                          MdToUnits(HeaderWord(MdHeaderAt::GridY))};
    layerView = MdNewRecord<Wraf_Lv>();
    layerView->first = HeaderWord(MdHeaderAt::LayerValue);
    const int32_t n = HeaderWord(MdHeaderAt::LayersInUse);
    const MdLayerRow* rows = md_layer_rows();
    // The classes stop at the first layer without a name, even when the header counts more layers.
    // The table size is a second bound because the count is not checked here.
    for (int32_t i = 0; i < n && i < kMdLayerRows && rows[i].name[0] != '\0'; ++i) {
        layerView->values.push_back(rows[i].layerClass);
    }
    const int32_t viewMode = HeaderWord(MdHeaderAt::ViewMode);
    // Only these two view modes are known; another value fails the import after the grid and layer
    // records are already set.
    if (viewMode != 470 && viewMode != 471) {
        return kFailed;
    }
    mode = MdNewRecord<Wraf_Mode>();
    mode->mode = viewMode == 471 ? 1 : 0;
    if (md_flavour() == kMdFlavourBoard) {
        rctl = MdNewRecord<Wraf_RCTL>();
        for (int32_t i = 0; i < 3; ++i) {
            rctl->values[static_cast<size_t>(i)] = HeaderWord(MdHeaderAt::Rctl + 4 * i);
        }
    }
    return 0;
}
