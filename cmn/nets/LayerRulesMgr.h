// The rules of one owner (a net, a net class, a class-to-class entry) that hold on one layer
// only: a list of rule attributes per layer name, keyed in upper case.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Attr;
class AttrMgr;
class FileObj;
class ReportWriter;

class LayerRulesMgr {
public:
    static constexpr uint8_t kStartRecord = 0x91;
    static constexpr uint8_t kLayerRecord = 0x92;
    // The mark of a rule whose values differ between layers.
    static constexpr uint32_t kDifferingValuesText = 2037;

    LayerRulesMgr();
    LayerRulesMgr(const LayerRulesMgr& other);
    LayerRulesMgr& operator=(const LayerRulesMgr& other);
    ~LayerRulesMgr();

    bool CopyFrom(const LayerRulesMgr& other);
    void GetLayerNames(std::vector<std::string>& out) const;
    AttrMgr* FindLayer(const char* layer) const;
    // Takes the list over; a list stored before is deleted.
    bool SetLayer(const char* layer, AttrMgr* list);
    Attr* FindRule(const char* layer, int32_t ruleId) const;
    // The list takes the attribute over, replacing one of the same name.
    bool SetRule(const char* layer, Attr* attr);
    // The caller owns the attribute afterwards; an emptied layer goes.
    Attr* RemoveRule(const char* layer, Attr* attr);
    void RemoveLayer(const char* layer);
    void RemoveAll();
    void RemoveEmpty();
    bool CollectRules(const char* layer, std::vector<Attr*>& out) const;
    // The rules held on every named layer; differing values show the mark text.
    void GetCommonRules(const std::vector<std::string>& layers, AttrMgr& target) const;

    // The stream stands on the consumed start record.
    bool Read(FileObj* stream);
    bool Write(FileObj* stream) const;
    // The text design form: each layer's name and its rules, nested one level.
    bool WriteAscii(ReportWriter* writer) const;

    bool IsEmpty() const { return layers_ == nullptr || layers_->empty(); }
    int32_t GetCount() const { return static_cast<int32_t>(Lists().size()); }

private:
    using LayerLists = std::map<std::string, std::unique_ptr<AttrMgr>>;

    static std::string Key(const char* layer);
    // An empty set when the owner never had layer rules.
    const LayerLists& Lists() const;
    LayerLists& MakeLists();

    // Made with the first layer's rules: every net owns one of these, and few nets have any.
    std::unique_ptr<LayerLists> layers_;
};
