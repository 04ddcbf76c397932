// The attribute dialog: one attribute's name and value, with the registry's names by category
// to choose a name from and the text style box. In the viewers it changes nothing: the value
// is read-only and OK and Cancel both end it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Attr;

class AttrPropertyDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 361;
    static constexpr uint32_t kName = 1025;
    static constexpr uint32_t kValue = 1027;
    static constexpr uint32_t kTextStyle = 1002;
    static constexpr uint32_t kCategories = 1099;
    static constexpr uint32_t kNames = 1100;
    static constexpr uint32_t kTextStylesButton = 1137;
    static constexpr uint32_t kHiddenControl = 4734;
    static constexpr uint32_t kIdleCommand = 1416;

    // A new attribute, an attribute of a list (or the merged attribute of several), the
    // environment's default attribute.
    static constexpr int32_t kModeNew = 0;
    static constexpr int32_t kModeEdit = 1;
    static constexpr int32_t kModeDefault = 2;

    // The attribute stays the caller's. The callers' two options change nothing the dialog shows
    // or does: they are taken and not kept.
    AttrPropertyDlg(Attr* attr, int32_t mode, int32_t firstOption = 0, int32_t secondOption = 0,
                    plat::Window* parent = nullptr);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowName();
    void ShowValue();
    void FillCategories();
    void ListCategoryNames();
    void TakeChosenName();

    Attr* attr_;
    int32_t mode_;
};
