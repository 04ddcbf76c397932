// The list of named output locations: one row per location (name, folder). Edit gives the
// selected rows one folder, Default folder picks the folder of the default location, and Use
// default points the selected rows at the default location. OK writes the rows back into the
// caller's map. No command of the viewers opens it yet.
#pragma once

#include <cstdint>

#include "cmn/dialogs/ADialog.h"
#include "cmn/optiondialogs/LocationEditDlg.h"

class OptionsOuputPathDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 371;
    static constexpr uint32_t kList = 3744;
    static constexpr uint32_t kEdit = 4745;
    static constexpr uint32_t kUseDefault = 4746;
    static constexpr uint32_t kDefaultFolder = 4748;
    static constexpr uint32_t kDefaultName = 25203;
    static constexpr uint32_t kBrowseTitle = 25206;

    explicit OptionsOuputPathDlg(LocationMap& locations, plat::Window* parent = nullptr)
        : ADialog(kTemplateId, parent), locations_(locations), working_(locations) {}

    const LocationMap& Working() const { return working_; }
    // The folder the edit proposes for the selected rows: the first one's, or empty when
    // another selected row's folder differs (letter case aside).
    std::string ProposedFolder() const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void Refill();
    void EnableSelectionButtons();
    void EditSelected();
    void SetSelectedFolders(const std::string& folder);

    LocationMap& locations_;
    LocationMap working_;
};
