// The display settings of printing and the print preview: black on white by default, with
// keys of their own, and a variant filter that prints only one variant's parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sch/options/SchDisplayMgr.h"

class SchPrintDisplayMgr : public SchDisplayMgr {
public:
    SchPrintDisplayMgr();

    void SetDefaults() override;
    void Load() override;
    void Save() override;

    std::string GetVariantName() const override { return variantName_; }
    void SetVariantName(const std::string& name) override { variantName_ = name; }
    // 1: the variant's symbols; 2: also the wiring that leads away from their pins.
    int32_t GetVariantMode() const override { return variantMode_; }
    void SetVariantMode(int32_t mode) override { variantMode_ = mode; }
    void CollectVariantObjects(std::vector<DrawObj*>& list) override;

private:
    void SetPrintDefaults();

    std::string variantName_;
    int32_t variantMode_ = 1;
};
