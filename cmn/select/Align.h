// The align dialog: line the selected objects up on the reference marker's y or x (optionally
// spaced by a fixed distance), or snap each to the grid. Without a shown marker only the snap
// is offered.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"

class AlignDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 201;
    static constexpr uint32_t kOnY = 1276;
    static constexpr uint32_t kOnX = 1277;
    static constexpr uint32_t kSnap = 1278;
    static constexpr uint32_t kDistribute = 1446;
    static constexpr uint32_t kSpacing = 1079;
    static constexpr uint32_t kSpacingLabel = 1398;

    // The five results are written after OK; the dialog has no parent window.
    AlignDlg(int32_t* alignY, int32_t* alignX, int32_t* distribute, int32_t* step, int32_t* snap);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void EnableSpacing(bool enable);
    void Accept();

    int32_t* alignY_;
    int32_t* alignX_;
    int32_t* distribute_;
    int32_t* step_;
    int32_t* snap_;
};
