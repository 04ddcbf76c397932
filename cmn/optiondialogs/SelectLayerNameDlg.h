// Picks one name (a layer's) from a list; after OK the caller reads the chosen name. Ends with
// 1 for OK and 0 for Cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class SelectLayerNameDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 349;
    static constexpr uint32_t kList = 1973;

    // An empty title keeps the template's.
    SelectLayerNameDlg(std::vector<std::string> names, std::string title,
                       plat::Window* parent = nullptr);
    explicit SelectLayerNameDlg(std::vector<std::string> names, plat::Window* parent = nullptr)
        : SelectLayerNameDlg(std::move(names), std::string(), parent) {}

    const std::string& GetChosenName() const { return chosen_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void Accept();

    std::vector<std::string> names_;
    std::string title_;
    std::string chosen_;
};
