// The field dialog: a design-information field's name, value, placement and text style. In
// the viewers it only shows: every field is read-only or disabled and Close ends it with 0.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class Field;

class FieldPropertiesDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 222;
    static constexpr uint32_t kName = 1011;
    static constexpr uint32_t kValue = 1319;
    static constexpr uint32_t kLocationX = 1041;
    static constexpr uint32_t kLocationY = 1042;
    static constexpr uint32_t kRotation = 1316;
    static constexpr uint32_t kFlipped = 1428;
    static constexpr uint32_t kFirstJustification = 1233;
    static constexpr uint32_t kLastJustification = 1241;
    static constexpr uint32_t kTextStyle = 1012;
    static constexpr uint32_t kTextStylesButton = 1161;
    static constexpr uint32_t kRetiredCommand = 1160;

    // A field of the design (or the merged prototype of several), a new field, a field shown
    // with its computed value.
    static constexpr int32_t kModeEdit = 0;
    static constexpr int32_t kModeNew = 1;
    static constexpr int32_t kModeShow = 2;

    // The field stays the caller's. The caller's value changes nothing the dialog shows or does:
    // it is taken and not kept.
    FieldPropertiesDlg(Field* field, int32_t mode, int32_t value = 0,
                       plat::Window* parent = nullptr);

    // The radio button of a justification code; 0 for -1 and for a code that has none.
    static uint32_t JustificationButton(int32_t code);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void ShowField();
    void ShowPlacement();
    void ClearPlacement();
    void ShowTextStyle();

    Field* field_;
    int32_t mode_;
};
