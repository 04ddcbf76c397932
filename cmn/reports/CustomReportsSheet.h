// The customise sheet of one custom report definition: its layout (format page), the fields
// it shows with their criteria (fields page), its sort keys (sort page) and its variant
// (variants page); and the name dialog of its save-as button, which ends the sheet with the
// definition renamed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"
#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"
#include "cmn/util/AString.h"

class ReportDefinition;
struct ReportField;
class ReportMgr;

class CustomReportsSheet : public MorvelPropertySheet {
public:
    static constexpr uint32_t kTemplateId = 318;
    static constexpr uint32_t kSaveAs = 1886;
    static constexpr int32_t kFieldsPageIndex = 1;
    static constexpr int32_t kSortPageIndex = 2;
    static constexpr int32_t kVariantsPageIndex = 3;

    class ReportsFormatPage;
    class ReportsFieldsPage;
    class ReportsSortPage;

    explicit CustomReportsSheet(plat::Window* parent);
    ~CustomReportsSheet() override;

    // The working copy, set by the caller before the sheet runs (not owned).
    ReportDefinition* definition = nullptr;
    // The report kind's display name, shown on the format page.
    std::string kindName;
    // The custom reports dialog's output format.
    int32_t format = 1;
    // The sections last shown on the fields and sort pages.
    int32_t fieldsSection = 0;
    int32_t sortSection = 0;

    // The section the pages work on: the remembered one with two sections, else 0.
    static int32_t CurrentSection(const ReportDefinition& definition, int32_t section);
    // Combo and label of a page's section choice: hidden without sections.
    void FillSectionCombo(uint32_t comboId, uint32_t labelId, int32_t section);
    ReportMgr* Manager() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void InitCaption();
    void SaveAs();
};

// The new name of a definition saved as a user-made one.
class ReportNameDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 288;
    static constexpr uint32_t kNameEdit = 1895;
    static constexpr uint32_t kMsgNameTooShort = 5923;
    static constexpr uint32_t kMsgNameExists = 5093;

    explicit ReportNameDlg(plat::Window* parent) : ADialog(kTemplateId, parent) {}

    AString name;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
};

class CustomReportsSheet::ReportsFormatPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 320;
    static constexpr uint32_t kBottomTitle = 1850;
    static constexpr uint32_t kTopTitle = 1851;
    static constexpr uint32_t kTopTitleOn = 1852;
    static constexpr uint32_t kPagingOn = 1856;
    static constexpr uint32_t kColumnWidth = 1861;
    static constexpr uint32_t kPageLines = 1862;
    static constexpr uint32_t kFileName = 1880;
    static constexpr uint32_t kKindLabel = 1884;
    static constexpr uint32_t kWidthLabel = 1888;
    static constexpr uint32_t kFormatLabel = 1892;
    static constexpr uint32_t kOriginLinesOn = 1943;
    static constexpr uint32_t kColumnTitlesOn = 1944;
    static constexpr uint32_t kMsgSpaceInName = 55274;
    static constexpr uint32_t kNoFileNameId = 2245;

    ReportsFormatPage(CustomReportsSheet* sheet, ReportDefinition* definition)
        : MorvelPropertyPage(sheet), owner_(sheet), definition_(definition) {}

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override { return true; }

private:
    void EnableForFormat();

    CustomReportsSheet* owner_;
    ReportDefinition* definition_;
    AString fileName_;
};

class CustomReportsSheet::ReportsSortPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 322;
    static constexpr uint32_t kFieldList = 1867;
    static constexpr uint32_t kKeyList = 1869;
    static constexpr uint32_t kInsertKey = 1870;
    static constexpr uint32_t kAppendKey = 1871;
    static constexpr uint32_t kRemoveKey = 1872;
    static constexpr uint32_t kAscending = 1873;
    static constexpr uint32_t kDescending = 1874;
    static constexpr uint32_t kSectionCombo = 1877;
    static constexpr uint32_t kSectionLabel = 1881;

    ReportsSortPage(CustomReportsSheet* sheet, ReportDefinition* definition);

    bool OnInitPage() override;
    bool OnLeavePage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // The keys in position order, renumbered 1, 2, ... without gaps.
    std::vector<ReportField*> SortKeys() const;

private:
    int32_t Section() const;
    int32_t Selected(uint32_t id) const;
    void FillLists();
    void AddSortKey(bool insert);
    void RemoveSortKey();

    CustomReportsSheet* owner_;
    ReportDefinition* definition_;
    int32_t section_;
    bool descending_ = false;
};
