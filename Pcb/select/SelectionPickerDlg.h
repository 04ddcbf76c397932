// The selection picker (template 365): the candidates of a board pick in a list at the cursor,
// with their kind, layer, net and a line of information. In single mode the user picks one
// row; in multi mode every row has a check box, ticked for the objects already selected, and
// the candidates' checked bytes follow the boxes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Pcb/select/PickObject.h"
#include "cmn/dialogs/ADialog.h"

class SelectionPickerDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 365;
    static constexpr uint32_t kList = 1095;
    static constexpr const char* kPositionKey = "SelectionPickerDlg";

    // The candidates stay the caller's; the dialog writes their checked bytes.
    SelectionPickerDlg(std::vector<PickObject>& candidates, bool multi, plat::Window* parent);

    // Screen position of the top left corner.
    void SetPosition(int32_t x, int32_t y) {
        x_ = x;
        y_ = y;
    }
    void SetIndex(int32_t index) { result_ = index; }
    // The chosen candidate, -1 for none.
    int32_t GetIndex() const { return result_; }

    // The texts of one candidate's row: type, layer, net and information.
    static std::vector<std::string> RowTexts(const PickObject& candidate);
    // The information column.
    static std::string InformationText(const DrawObj* object);

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;
    bool OnDialogSize(int32_t sizeType, int32_t width, int32_t height) override;
    void OnDialogNcDestroy() override;

private:
    void FillList();
    void Preselect();
    void PlaceOnScreen();
    void EndWithRow(int32_t row);
    void OnRowChanged(int32_t row);

    std::vector<PickObject>* candidates_;
    uint8_t ready_ = 0;
    int32_t result_ = -1;
    int32_t x_ = -1;
    int32_t y_ = -1;
    uint8_t multi_ = 0;
    int32_t indent_ = 0;
    std::vector<uint8_t> shownChecks_;
};
