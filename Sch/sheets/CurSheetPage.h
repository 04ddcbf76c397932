// The current sheet page of the sheets dialog: the sheets in display order, each with its
// place in the order, the current one marked; opening the selected sheet makes it current.
// The viewer keeps the page's editing controls hidden: it never changes the sheets.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"
#include "cmn/dialogs/MorvelPropertySheet.h"

class SchDesign;

class CurSheetPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 619;
    static constexpr uint32_t kSheetList = 4097;
    static constexpr uint32_t kOpen = 4119;
    static constexpr uint32_t kNameEdit = 4024;
    static constexpr uint32_t kNameLabel = 4340;
    static constexpr uint32_t kNew = 4118;
    static constexpr uint32_t kRename = 4121;
    static constexpr uint32_t kDelete = 4120;
    static constexpr uint32_t kMoveUp = 4647;
    static constexpr uint32_t kMoveDown = 4648;

    explicit CurSheetPage(MorvelPropertySheet* sheet) : MorvelPropertyPage(sheet) {}

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

    // The number of the selected sheet; -1 when nothing is selected.
    int32_t SelectedSheetNumber() const;
    // Makes the selected sheet current when exactly one is selected.
    void OpenSelectedSheet();

private:
    void FillList();
    void MarkCurrentSheet();
    void UpdateButtons();
    void OnSelectionChanged();
    static SchDesign* Design();
};
