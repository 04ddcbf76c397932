// The merge-net dialog: the names of the nets (or bus nets) about to become one, of which the
// user picks the surviving name or types a new one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class MergeNetDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 613;
    static constexpr uint32_t kNames = 4004;
    static constexpr uint32_t kPrompt = 4550;
    static constexpr uint32_t kNetsTitle = 2545;
    static constexpr uint32_t kBusNetsTitle = 2546;
    static constexpr uint32_t kBusNetsPrompt = 3106;
    static constexpr uint32_t kNameElsewhere = 5535;
    static constexpr uint32_t kInvalidName = 5536;
    // What the combo box gives up, and what a net name holds.
    static constexpr int32_t kMaxTyped = 100;
    static constexpr int32_t kMaxName = 30;

    // The candidates are the caller's, net ids (or bus-net ids).
    MergeNetDlg(const std::vector<int32_t>* candidates, bool isBus, plat::Window* parent = nullptr);

    // At most length characters of the chosen name; 0 when none was chosen.
    int32_t GetChosenName(char* buffer, int32_t length) const;
    const std::string& ChosenName() const { return chosenName; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The typed or picked name, checked; the dialog ends when it names a candidate or no net.
    void TakeName();

    const std::vector<int32_t>* candidates;
    bool isBus;
    std::string chosenName;
};
