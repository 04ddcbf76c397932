// Technology template files: compound files whose root storage carries the template's class
// id, holding groups, sections and items, each node's kind told by its class id. Group and
// item names are stored encoded, since element names cannot hold ":", "!", "/" or "\".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cmn/techtemplates/TechnologyItemHeader.h"
#include "platform/storage/CompoundStorage.h"

class AttrMgr;
class LayerRulesMgr;
class TechnologyTemplate;

// A node of the tree: a storage (root, group, section) or a stream (item).
class TechnologyTemplateEntry {
public:
    TechnologyTemplateEntry(int32_t kind, TechnologyTemplate& owner,
                            std::shared_ptr<plat::Storage> storage,
                            std::shared_ptr<plat::Stream> stream);
    virtual ~TechnologyTemplateEntry();
    TechnologyTemplateEntry(const TechnologyTemplateEntry&) = delete;
    TechnologyTemplateEntry& operator=(const TechnologyTemplateEntry&) = delete;

    int32_t GetKind() const { return kind_; }
    bool IsItem() const { return stream_ != nullptr; }
    // The element's own name, decoded.
    std::string GetName() const;
    // Folders only: the kind's class id on the storage.
    bool SetKind(int32_t kind);
    // The root adds groups, a group sections, a section items; others answer false.
    bool AddGroup(const std::string& name);
    bool AddSection(int32_t kind);
    bool AddItem(const std::string& name, int32_t kind);
    // A section's child by its (not encoded) name; null when none opens. With `load`, an
    // item's header is read too, and an item whose header does not read gives null.
    std::unique_ptr<TechnologyTemplateEntry> FindChild(const std::string& name,
                                                       bool load = false) const;
    // A section's item: stamped, then its contents written; false when there is none.
    bool SaveItem(const std::string& name) const;

    // Items only.
    void Stamp();
    bool Load();
    // The item's header and contents by kind; other kinds than the ones with contents write
    // nothing and answer true. A grid item needs a current design and answers false without.
    bool Save();
    TechnologyItemHeader& GetHeader() { return header_; }
    // Rules items only (null otherwise): the rules list and the layer-rules table saved.
    AttrMgr* GetRules() { return rules_.get(); }
    LayerRulesMgr* GetLayerRules() { return layerRules_.get(); }

    static bool IsRulesKind(int32_t kind);
    // Its contents are the current design's grids.
    static constexpr int32_t kGridKind = 28;
    // The program code stamped into an item's file header.
    static constexpr int16_t kProgramCode = 100;

private:
    int32_t kind_;
    TechnologyTemplate& owner_;
    std::shared_ptr<plat::Storage> storage_;
    std::shared_ptr<plat::Stream> stream_;
    TechnologyItemHeader header_;
    std::unique_ptr<AttrMgr> rules_;
    std::unique_ptr<LayerRulesMgr> layerRules_;
};

class TechnologyTemplate {
public:
    static constexpr int32_t kRootKind = 0;
    static constexpr int32_t kGroupKind = 1;
    static constexpr int32_t kFirstSectionKind = 2;
    static constexpr int32_t kLastSectionKind = 15;
    static constexpr int32_t kFirstItemKind = 16;
    static constexpr int32_t kLastKind = 29;
    static constexpr int32_t kUnknownKind = 30;

    TechnologyTemplate() = default;
    virtual ~TechnologyTemplate();
    TechnologyTemplate(const TechnologyTemplate&) = delete;
    TechnologyTemplate& operator=(const TechnologyTemplate&) = delete;

    // Mode 0 reads, 1 reads and writes; any other mode is an internal error and reads.
    bool Open(const std::string& path, int32_t mode);
    void Close();
    const std::string& GetPath() const { return path_; }
    // Whether the file is a compound file whose root carries the template's class id.
    bool IsTemplateFile(const std::string& path);
    // The root of the open file; null when none is open.
    std::unique_ptr<TechnologyTemplateEntry> GetRoot();

    // The node factory: the entry of the element's kind, taking the element over.
    virtual std::unique_ptr<TechnologyTemplateEntry> MakeEntry(
        std::shared_ptr<plat::Storage> storage, std::shared_ptr<plat::Stream> stream);

    static int32_t KindOfClassId(const plat::ClassId& id);
    // An unknown kind is an internal error and gives the root's class id.
    static plat::ClassId ClassIdOfKind(int32_t kind);
    // The section's resource string text; an internal error and an empty text for another kind.
    static std::string SectionTitle(int32_t kind);
    static std::string EncodeName(const std::string& name);
    static std::string DecodeName(const std::string& name);

private:
    std::shared_ptr<plat::Storage> root_;
    std::string path_;
};
