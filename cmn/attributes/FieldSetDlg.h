// The field set dialog: lists the current design's field sets and lets the user add, rename
// and delete them. Every change reaches the design at once; the first set can be neither
// renamed nor deleted. Closing ends it with 1.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Design;
class FieldMgr;

class FieldSetDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 315;
    static constexpr uint32_t kAdd = 1683;
    static constexpr uint32_t kDelete = 1684;
    static constexpr uint32_t kList = 1685;
    static constexpr uint32_t kNameEdit = 1687;

    explicit FieldSetDlg(plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The current design's field manager; null (an internal error) without one.
    FieldMgr* Fields() const;
    void FillList();
    // Selects the row and shows its set; the first set's name and delete stay disabled.
    void SelectSet(int32_t index);
    void AddSet();
    void DeleteSelectedSet();
    void RenameSelectedSet();
    void CheckNameOnLeave();
    static void MarkModified();

    // The message box of an empty name may take the focus itself; it is shown once at a time.
    bool checkingName_ = false;
};
