// The design information sheet: the design file's general data, the design's fields, its
// attributes, and pages a viewer adds. The attribute page works on the design's attributes;
// whatever differs from the copy taken when the sheet opened is handed to the engineering
// change manager when the sheet goes, after OK and Cancel alike.
#pragma once

#include <cstdint>
#include <memory>

#include "cmn/attributes/AttrMgr.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class Design;

class DesignInfoSheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 311;
    // Requested first pages.
    static constexpr int32_t kNoPage = 0;
    static constexpr int32_t kFieldsPage = 1;
    static constexpr int32_t kStatisticsPage = 2;

    DesignInfoSheet(Design* design, int32_t firstPage = kNoPage, plat::Window* parent = nullptr);
    ~DesignInfoSheet() override;

    Design* GetDesign() const { return design_; }
    // Hands the added, deleted and changed attributes to the engineering change manager.
    void ApplyAttributeChanges();

protected:
    bool OnInitControls() override;

    int32_t fieldsMode_ = 0;

private:
    Design* design_;
    int32_t firstPage_;
    AttrMgr snapshot_;
    bool snapshotTaken_ = false;
};
