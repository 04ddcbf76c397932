// Technology template files: recognition, the node kinds and the tree of groups, sections and
// items.
#define ZASSERT_SOURCE "cmn/TechnologyTemplate"

#include "cmn/techtemplates/TechnologyTemplate.h"

#include <cstdio>
#include <ctime>
#include <vector>


#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/Design.h"
#include "cmn/nets/LayerRulesMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/techtemplates/TechnologyItemStream.h"
#include "cmn/util/AString.h"
#include "cmn/util/MorvelLibUnits.h"
#include "cmn/view/GridMngr.h"
#include "gen/Assert.h"

namespace {

// Class ids by kind, as written in registry form.
constexpr const char* kClassIds[TechnologyTemplate::kUnknownKind] = {
    "17B33B0F-9C95-11D0-BEE5-000092900630", "17B33B00-9C95-11D0-BEE5-000092900630",
    "17B33B01-9C95-11D0-BEE5-000092900630", "17B33B02-9C95-11D0-BEE5-000092900630",
    "17B33B03-9C95-11D0-BEE5-000092900630", "17B33B13-9C95-11D0-BEE5-000092900630",
    "17B33B04-9C95-11D0-BEE5-000092900630", "17B33B05-9C95-11D0-BEE5-000092900630",
    "17B33B12-9C95-11D0-BEE5-000092900630", "17B33B06-9C95-11D0-BEE5-000092900630",
    "17B33B10-9C95-11D0-BEE5-000092900630", "17B33B14-9C95-11D0-BEE5-000092900630",
    "17B33B16-9C95-11D0-BEE5-000092900630", "89629DE7-6020-4880-9CB0-052E3B1C99D2",
    "0A36A07A-554A-4832-BFDD-287AAB31F51C", "BD2CF434-1E51-41F4-B418-19D5829EEE56",
    "17B33B07-9C95-11D0-BEE5-000092900630", "17B33B08-9C95-11D0-BEE5-000092900630",
    "17B33B09-9C95-11D0-BEE5-000092900630", "17B33B0A-9C95-11D0-BEE5-000092900630",
    "17B33B0B-9C95-11D0-BEE5-000092900630", "17B33B0C-9C95-11D0-BEE5-000092900630",
    "17B33B0D-9C95-11D0-BEE5-000092900630", "17B33B0E-9C95-11D0-BEE5-000092900630",
    "17B33B11-9C95-11D0-BEE5-000092900630", "17B33B15-9C95-11D0-BEE5-000092900630",
    "17B33B17-9C95-11D0-BEE5-000092900630", "DD06A0E5-D3DE-4FF8-A16A-489D6687B5AE",
    "84D2CCF0-454F-4A3B-870E-EBBC6A8970A8", "8C62ABDD-DA98-4C11-A333-8E1A3B6FB893",
};

// Indexed by the kind minus kFirstSectionKind, so the order must follow the section kinds, with
// one id for each.
constexpr uint32_t kSectionTitleIds[] = {19000, 19001, 19002, 19003, 19004, 19005, 19006,
                                         19007, 19008, 25112, 25117, 25136, 25156, 25210};

// The stored form: the first three groups little-endian, the rest as written.
plat::ClassId ParseClassId(const char* text) {
    unsigned a = 0, b = 0, c = 0, d[8] = {};
    std::sscanf(text, "%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x", &a, &b, &c, &d[0], &d[1], &d[2],
                &d[3], &d[4], &d[5], &d[6], &d[7]);
    // For example, 17B33B0F-9C95-11D0-BEE5-000092900630 becomes the bytes 0F 3B B3 17, 95 9C, D0
    // 11, BE E5, 00 00 92 90 06 30.
    plat::ClassId id{};
    for (int i = 0; i < 4; ++i) {
        id[static_cast<size_t>(i)] = static_cast<uint8_t>(a >> (8 * i));
    }
    id[4] = static_cast<uint8_t>(b);
    id[5] = static_cast<uint8_t>(b >> 8);
    id[6] = static_cast<uint8_t>(c);
    id[7] = static_cast<uint8_t>(c >> 8);
    for (int i = 0; i < 8; ++i) {
        id[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(d[i]);
    }
    return id;
}

void ReplaceAll(std::string& text, char from, char to) {
    for (char& c : text) {
        if (c == from) {
            c = to;
        }
    }
}

}  // namespace

// --- the template ---

TechnologyTemplate::~TechnologyTemplate() {
    Close();
}

// The file open before is closed and the new path kept even when opening then fails, which leaves
// the template without a root. Mode 0 reads and lets others read but not write; mode 1 reads and
// writes and shares with nobody. Another mode asserts and opens as mode 0 does.
bool TechnologyTemplate::Open(const std::string& path, int32_t mode) {
    Close();
    path_ = path;
    uint32_t storageMode = plat::kStorageRead | plat::kStorageShareDenyWrite;
    if (mode == 1) {
        storageMode = plat::kStorageReadWrite | plat::kStorageShareExclusive;
    } else if (mode != 0) {
        ZASSERT_FAILED();
    }
    std::shared_ptr<plat::Storage> root;
    if (plat::StorageFailed(plat::OpenCompoundFile(path, storageMode, &root)) || root == nullptr) {
        return false;
    }
    root_ = std::move(root);
    return true;
}

void TechnologyTemplate::Close() {
    root_.reset();
}

// The test uses this object's own root: a file that was open is closed, and nothing is open
// afterwards.
bool TechnologyTemplate::IsTemplateFile(const std::string& path) {
    if (!Open(path, 0)) {
        return false;
    }
    plat::ClassId id{};
    if (plat::StorageFailed(root_->GetClassId(&id))) {
        id = plat::ClassId{};
    }
    Close();
    return id == ClassIdOfKind(kRootKind);
}

std::unique_ptr<TechnologyTemplateEntry> TechnologyTemplate::GetRoot() {
    // The entry is given a reference to this template and goes through it to make its children, so
    // the template must outlive the entries.
    return root_ != nullptr ? MakeEntry(root_, nullptr) : nullptr;
}

// Expects either a storage or a stream. A storage carries its class id as a property, a stream in
// its first 16 bytes, where AddItem and WriteItem put it. The kind is worked out once, from that
// id, and passed to the new entry.
std::unique_ptr<TechnologyTemplateEntry> TechnologyTemplate::MakeEntry(
    std::shared_ptr<plat::Storage> storage, std::shared_ptr<plat::Stream> stream) {
    plat::ClassId id{};
    if (storage != nullptr) {
        storage->GetClassId(&id);
    } else if (stream != nullptr) {
        uint32_t done = 0;
        // Reading the id moves the stream's position. That does no harm later, because ReadItem
        // and WriteItem both begin with a seek to the start.
        stream->Seek(0, 0, nullptr);
        if (plat::StorageFailed(stream->Read(id.data(), 16, &done)) || done != 16) {
            id = plat::ClassId{};
        }
    } else {
        ZASSERT_FAILED();
        return nullptr;
    }
    const int32_t kind = KindOfClassId(id);
    const bool folderKind = kind <= kLastSectionKind;
    // Kinds up to kLastSectionKind belong to storages and the item kinds to streams. A mismatch
    // asserts but the entry is still made; an id not in the table gives kUnknownKind without an
    // assertion.
    if (folderKind != (storage != nullptr) && kind != kUnknownKind) {
        // A storage where a stream belongs, or the reverse.
        ZASSERT_FAILED();
    }
    return std::make_unique<TechnologyTemplateEntry>(kind, *this, std::move(storage),
                                                     std::move(stream));
}

// The position in the table is the kind. Moving a row would give stored ids another kind and upset
// the kind numbers that IsRulesKind and Save compare with.
int32_t TechnologyTemplate::KindOfClassId(const plat::ClassId& id) {
    for (int32_t kind = 0; kind < kUnknownKind; ++kind) {
        if (ParseClassId(kClassIds[kind]) == id) {
            return kind;
        }
    }
    return kUnknownKind;
}

plat::ClassId TechnologyTemplate::ClassIdOfKind(int32_t kind) {
    // kUnknownKind has no class id of its own: it asserts like any other value out of range and
    // gets the root's.
    if (kind < 0 || kind >= kUnknownKind) {
        ZASSERT_FAILED();
        kind = kRootKind;
    }
    return ParseClassId(kClassIds[kind]);
}

std::string TechnologyTemplate::SectionTitle(int32_t kind) {
    if (kind < kFirstSectionKind || kind > kLastSectionKind) {
        ZASSERT_FAILED();
        return std::string();
    }
    // The first section kind uses entry 0, string 19000, and the next one string 19001.
    return AString::LoadResString(kSectionTitleIds[kind - kFirstSectionKind]);
}

// Swaps single characters, so the length stays the same: "A/B:1" becomes A, 0x81, B, 0x7F, 1.
// Names go through here before a group or item is created and before a child is looked up, and
// GetName turns them back.
std::string TechnologyTemplate::EncodeName(const std::string& name) {
    std::string text = name;
    ReplaceAll(text, ':', '\x7F');
    ReplaceAll(text, '!', '\x80');
    ReplaceAll(text, '/', '\x81');
    ReplaceAll(text, '\\', '\x82');
    // This must come last. Done before the slash replacement, the slashes it makes would be turned
    // into 0x81 as well.
    ReplaceAll(text, '\xFF', '/');
    return text;
}

std::string TechnologyTemplate::DecodeName(const std::string& name) {
    std::string text = name;
    // The reverse of EncodeName, so this step comes first: a stored slash stands for 0xFF, and it
    // has to be moved away before 0x81 becomes a slash.
    ReplaceAll(text, '/', '\xFF');
    ReplaceAll(text, '\x7F', ':');
    ReplaceAll(text, '\x80', '!');
    ReplaceAll(text, '\x81', '/');
    ReplaceAll(text, '\x82', '\\');
    return text;
}

// --- the entries ---

TechnologyTemplateEntry::TechnologyTemplateEntry(int32_t kind, TechnologyTemplate& owner,
                                                 std::shared_ptr<plat::Storage> storage,
                                                 std::shared_ptr<plat::Stream> stream)
    : kind_(kind), owner_(owner), storage_(std::move(storage)), stream_(std::move(stream)) {
    // Other kinds leave both pointers null. Save asks the same IsRulesKind before it uses them, so
    // the two places have to keep to one test.
    if (IsRulesKind(kind_)) {
        rules_ = std::make_unique<AttrMgr>();
        layerRules_ = std::make_unique<LayerRulesMgr>();
    }
}

TechnologyTemplateEntry::~TechnologyTemplateEntry() = default;

bool TechnologyTemplateEntry::IsRulesKind(int32_t kind) {
    return kind == 17 || kind == 21 || kind == 22 || kind == 25;
}

std::string TechnologyTemplateEntry::GetName() const {
    const std::string stored = storage_ != nullptr ? storage_->GetName()
                               : stream_ != nullptr ? stream_->GetName()
                                                    : std::string();
    return TechnologyTemplate::DecodeName(stored);
}

// Changes the class id in the file only. This entry keeps the kind it was made with; an entry
// found afterwards has the new one.
bool TechnologyTemplateEntry::SetKind(int32_t kind) {
    if (storage_ == nullptr) {
        return false;
    }
    return !plat::StorageFailed(storage_->SetClassId(TechnologyTemplate::ClassIdOfKind(kind)));
}

// The tree has fixed levels: groups under the root, sections under a group, items under a section.
// Each of the three Add methods checks its own entry's kind before it creates anything.
bool TechnologyTemplateEntry::AddGroup(const std::string& name) {
    if (kind_ != TechnologyTemplate::kRootKind || storage_ == nullptr) {
        return false;
    }
    std::shared_ptr<plat::Storage> group;
    if (plat::StorageFailed(storage_->CreateStorage(TechnologyTemplate::EncodeName(name),
                                                    plat::kStorageReadWrite |
                                                        plat::kStorageShareExclusive,
                                                    &group)) ||
        group == nullptr) {
        return false;
    }
    // A storage is recognised by its class id alone, so the group counts as one only after this
    // succeeds.
    return !plat::StorageFailed(
        group->SetClassId(TechnologyTemplate::ClassIdOfKind(TechnologyTemplate::kGroupKind)));
}

bool TechnologyTemplateEntry::AddSection(int32_t kind) {
    if (kind_ != TechnologyTemplate::kGroupKind || storage_ == nullptr ||
        kind < TechnologyTemplate::kFirstSectionKind ||
        kind > TechnologyTemplate::kLastSectionKind) {
        return false;
    }
    const std::string title = TechnologyTemplate::SectionTitle(kind);
    std::shared_ptr<plat::Storage> section;
    // A section has no name of its own choosing: it is called by the title of its kind, and
    // without a title no storage is created.
    if (title.empty() ||
        plat::StorageFailed(storage_->CreateStorage(
            title, plat::kStorageReadWrite | plat::kStorageShareExclusive, &section)) ||
        section == nullptr) {
        return false;
    }
    return !plat::StorageFailed(section->SetClassId(TechnologyTemplate::ClassIdOfKind(kind)));
}

// Works in two stages: a stream is created holding just the class id, then SaveItem finds it by
// name and fills it. The entry's own kind has to be a section, and the new kind an item kind.
bool TechnologyTemplateEntry::AddItem(const std::string& name, int32_t kind) {
    if (kind_ < TechnologyTemplate::kFirstSectionKind ||
        kind_ > TechnologyTemplate::kLastSectionKind || storage_ == nullptr ||
        kind < TechnologyTemplate::kFirstItemKind || kind > TechnologyTemplate::kLastKind) {
        return false;
    }
    std::shared_ptr<plat::Stream> item;
    if (plat::StorageFailed(storage_->CreateStream(
            TechnologyTemplate::EncodeName(name),
            plat::kStorageReadWrite | plat::kStorageShareExclusive, &item)) ||
        item == nullptr) {
        return false;
    }
    // The id has to be in place before SaveItem runs, since MakeEntry tells the kind from it. For
    // the kinds that Save has no contents for, it is all the stream holds.
    const plat::ClassId id = TechnologyTemplate::ClassIdOfKind(kind);
    uint32_t done = 0;
    if (plat::StorageFailed(item->Write(id.data(), 16, &done)) || done != 16) {
        return false;
    }
    // The stream was created for exclusive use, so it is released before SaveItem opens it again
    // by name.
    item.reset();
    return SaveItem(name);
}

// Tries a storage of that name first and a stream second. The load flag concerns streams only; a
// group or section is returned without it. Null means that neither could be opened or that the
// header asked for did not load.
std::unique_ptr<TechnologyTemplateEntry> TechnologyTemplateEntry::FindChild(
    const std::string& name, bool load) const {
    if (storage_ == nullptr) {
        return nullptr;
    }
    const std::string stored = TechnologyTemplate::EncodeName(name);
    // Children are opened in the parent's own mode, so the access chosen in Open is passed down
    // the tree.
    const uint32_t mode = storage_->GetMode();
    std::shared_ptr<plat::Storage> storage;
    if (!plat::StorageFailed(storage_->OpenStorage(stored, mode, &storage)) &&
        storage != nullptr) {
        return owner_.MakeEntry(std::move(storage), nullptr);
    }
    std::shared_ptr<plat::Stream> stream;
    if (plat::StorageFailed(storage_->OpenStream(stored, mode, &stream)) || stream == nullptr) {
        return nullptr;
    }
    auto item = owner_.MakeEntry(nullptr, std::move(stream));
    // With load set, an item whose header cannot be read is treated like one that is not there.
    if (item != nullptr && load && !item->Load()) {
        return nullptr;
    }
    return item;
}

bool TechnologyTemplateEntry::SaveItem(const std::string& name) const {
    // The item is found without loading, so its header starts from the defaults and not from what
    // the stream held. Stamp then fills in the user, the time and the program fields, and Save
    // adds the writer's.
    auto child = FindChild(name, false);
    if (child == nullptr) {
        return false;
    }
    if (!child->IsItem()) {
        ZASSERT_FAILED();
        return false;
    }
    child->Stamp();
    return child->Save();
}

// Changes the header in memory only; it reaches the file when Save passes it to WriteItem.
void TechnologyTemplateEntry::Stamp() {
    header_.stampUser = TechnologyItemStream::CurrentUserName();
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &header_.stampTime);
    header_.SetFields(kProgramCode, AString::LoadResString(2400).c_str(),
                      AString::LoadResString(2401).c_str(), 1, "");
}

bool TechnologyTemplateEntry::Load() {
    if (stream_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    TechnologyItemStream in(stream_, TechnologyItemStream::kRecordBufferSize);
    // Takes in the header only; the records behind it are not read here.
    return in.ReadItem(kind_, header_);
}

namespace {

// Six distances of 12 mil.
bool WriteLayerRules(FileObj& out) {
    if (!out.BeginRecord(0x61)) {
        return false;
    }
    for (int i = 0; i < 6; ++i) {
        if (!out.PutInt32(MilsToUnits(12))) {
            return false;
        }
    }
    return out.EndRecord();
}

// The net class names: none are kept in a template item.
bool WriteNetClassDefinition(FileObj& out) {
    const std::vector<std::string> names;
    // The count goes before the names so that a reader knows how many follow; with no names the
    // record holds just a 0.
    if (!out.BeginRecord(0x5F) || !out.PutInt16(static_cast<int16_t>(names.size()))) {
        return false;
    }
    for (const std::string& name : names) {
        if (!out.PutString(name.c_str())) {
            return false;
        }
    }
    return out.EndRecord();
}

// A style named after the item: "QUALITY" strokes and the same TrueType face, 100 mil high.
bool WriteTextStyle(FileObj& out, const std::string& name) {
    const int32_t height = MilsToUnits(100);
    const int32_t stroke = MilsToUnits(10);
    Morvel3Font strokeFont;
    TTFont trueType;
    const bool fonts = strokeFont.Select("QUALITY", MorvelFont::kKindStroke, height, stroke, 400, 0) &&
                       trueType.Select("QUALITY", MorvelFont::kKindStroke, height, stroke, 400, 0);
    // Trouble with the fonts, the name or the style is reported by assertion; the result returned
    // is that of the style's Write alone.
    ZASSERT(fonts);
    ZASSERT(!name.empty());
    const std::string second = AString::LoadResString(25142);
    ZASSERT(!second.empty());
    TextStyle style(0);
    const bool set = style.Set(name.c_str(), second.c_str(), &strokeFont, &trueType, true, true);
    ZASSERT(set);
    return style.Write(&out);
}

// The current design's grid manager; an internal error and null without one.
const GridMngr* CurrentDesignGrids() {
    const GridMngr* grids = CurrentDesign != nullptr ? CurrentDesign->gridMngr : nullptr;
    ZASSERT(grids != nullptr);
    return grids;
}

// A copy of the design's grids, so that the write sees one settled set.
void WriteGrids(FileObj& out, const GridMngr& designGrids) {
    GridMngr grids;
    designGrids.CopyTo(grids);
    grids.Write(&out);
}

}  // namespace

bool TechnologyTemplateEntry::Save() {
    if (stream_ == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    const bool hasContents =
        IsRulesKind(kind_) || kind_ == 18 || kind_ == 20 || kind_ == 27 || kind_ == kGridKind;
    // The remaining kinds have nothing to write. That is a success, and the stream is left
    // untouched, header included.
    if (!hasContents) {
        return true;
    }
    // Without a design there are no grids to save: the item is not written over.
    const GridMngr* designGrids = kind_ == kGridKind ? CurrentDesignGrids() : nullptr;
    if (kind_ == kGridKind && designGrids == nullptr) {
        return false;
    }
    TechnologyItemStream out(stream_, TechnologyItemStream::kRecordBufferSize);
    // WriteItem empties the stream before it writes, so a check that is to leave the stored item
    // as it was must stand above this call.
    if (!out.WriteItem(kind_, header_)) {
        return false;
    }
    if (kind_ == kGridKind) {
        // The grids are written as far as they go; the item stands either way.
        WriteGrids(out, *designGrids);
        // Finish stores the last, partly filled block; without it the records written since the
        // last full block would not reach the stream.
        out.Finish();
        return true;
    }
    if (IsRulesKind(kind_)) {
        // The rules are written as far as they go; the item stands either way.
        rules_->Write(&out);
        // Empty layer rules leave no record at all behind the other rules.
        if (!layerRules_->IsEmpty()) {
            layerRules_->Write(&out);
        }
        out.Finish();
        return true;
    }
    if (kind_ == 27) {
        // The style takes the item's decoded name, the one passed to AddItem and not its stored
        // form.
        return WriteTextStyle(out, GetName()) && out.Finish();
    }
    // Only kinds 18 and 20 get this far. A kind added to the list at the top needs a branch of its
    // own, or it would be written as a net class definition.
    const bool written = kind_ == 18 ? WriteLayerRules(out) : WriteNetClassDefinition(out);
    // After a failed record Finish is not called, so the pending block is not stored and the
    // answer is false.
    return written && out.Finish();
}
