// The merge styles dialog: the user picks styles of a style manager and the one style to merge
// them into; every user of a merged style then uses that style.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class StyleMgr;

class MergeStylesDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 366;
    static constexpr uint32_t kMergedList = 2020;
    static constexpr uint32_t kTargetList = 2022;
    // Style kinds: text styles, and pad or via styles (the pad and via style dialog passes
    // its own mode, 1 or 2).
    static constexpr int32_t kTextStyles = 0;

    MergeStylesDlg(StyleMgr* styles, int32_t kind, plat::Window* parent = nullptr);

    // The names in the order the lists show them.
    std::vector<std::string> OrderedNames() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The style name of a list entry: its text without the leading blanks and asterisks.
    std::string EntryName(uint32_t listId, int32_t index) const;
    void Merge();

    StyleMgr* styles_;
    int32_t kind_;
};
