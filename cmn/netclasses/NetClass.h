// A net class: a named member of the design's net-class set that groups nets (by 16-bit net
// index) so that rules, held as the class's attributes, can be given to the group.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/database/SetObj.h"

class NetClass : public SetObj {
public:
    static constexpr int32_t kKind = 54;
    static constexpr uint8_t kRecordType = 84;
    static constexpr uint8_t kNetsRecord = 85;
    static constexpr uint8_t kLayerRulesRecord = 145;
    static constexpr int32_t kMaxName = 30;

    NetClass();
    explicit NetClass(int16_t index);
    ~NetClass() override;

    // Upper-cased; more than 30 characters are refused.
    bool SetName(const char* name) override;
    bool Read(FileObj* stream) override;
    bool Write(FileObj* stream) override;
    // The class in the text design format: its name, its nets by name and its rules.
    bool WriteAscii(ReportWriter* writer);
    int32_t MaxNameSize() const override { return kMaxName + 1; }

    // The net joins the class: its class index becomes this class's. False when the change
    // manager refuses the record.
    bool AddNet(int32_t netIndex);
    // The net's class index is left to the caller.
    bool RemoveNet(int32_t netIndex);
    // Every member's class index back to 0, quietly.
    void ClearNets();
    const std::vector<int16_t>& GetNets() const { return nets_; }
    bool HasNet(const std::string& name) const;

    AttrMgr& GetAttrs() { return attrs_; }
    void AddAttr(Attr* attr);
    bool RemoveAttr(Attr* attr);

private:
    AttrMgr attrs_;
    std::vector<int16_t> nets_;
};
