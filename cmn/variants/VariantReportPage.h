// The variants page of the custom report customise sheet: whether a report is made for the
// whole board or for one variant, and which; the choice is the definition's variant name.
#pragma once

#include <cstdint>
#include <vector>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/util/AString.h"

class ReportDefinition;

class VariantReportPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 680;
    static constexpr uint32_t kList = 1080;
    static constexpr uint32_t kWholeBoard = 2033;
    static constexpr uint32_t kOneVariant = 2034;
    static constexpr uint32_t kMsgUnknownVariant = 25149;

    // Takes the current design's variant names.
    explicit VariantReportPage(MorvelPropertySheet* sheet);

    // Set by the sheet after it makes the page (not owned).
    ReportDefinition* definition = nullptr;

    bool OnInitPage() override { return OnShow(); }
    bool OnLeavePage() override { return OnApply(); }
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override {
        return OnCommand(id);
    }

    bool OnShow();
    bool OnApply();
    bool OnCommand(uint32_t id);

    const AString& ChosenName() const { return chosen_; }

private:
    void ChooseWholeBoard();
    // The entry whose text is the name, ignoring case; -1 for none.
    int32_t FindEntry(const AString& name) const;

    std::vector<AString> names_;
    AString chosen_;
    bool shown_ = false;
};
