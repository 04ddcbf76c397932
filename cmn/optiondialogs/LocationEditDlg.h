// Edits one output location: a folder text that may hold location names in angle brackets
// ("<OutputFolder>\gerber"). OK refuses a bracketed token that names no location.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cmn/dialogs/ADialog.h"
#include "gen/GenStr.h"

struct LocationNameLess {
    bool operator()(const std::string& a, const std::string& b) const {
        return StrCompareNoCase(a.c_str(), b.c_str()) < 0;
    }
};
// Location name to folder, names compared without regard to case.
using LocationMap = std::map<std::string, std::string, LocationNameLess>;

class LocationEditDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 370;
    static constexpr uint32_t kText = 4751;
    static constexpr uint32_t kBrowse = 1138;
    static constexpr uint32_t kMsgUnknownName = 25207;

    explicit LocationEditDlg(plat::Window* parent = nullptr) : ADialog(kTemplateId, parent) {}

    // Empty until the caller assigns one; with an empty map every text is accepted.
    LocationMap names;
    std::string text;

    // OK's test: the trimmed text kept when every bracketed token is a name.
    bool Accept();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void LoadControls();
};
