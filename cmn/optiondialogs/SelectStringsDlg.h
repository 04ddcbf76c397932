// Picks several strings from a list, by selection or by a typed name or pattern ("R1*" picks
// every entry that begins with R1, "R?5" every entry of that length matching it; the typed
// text is upper-cased, the entries are compared as they are). Ends with 1 for OK, 0 for Cancel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class SelectStringsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 337;
    static constexpr uint32_t kList = 1954;
    static constexpr uint32_t kNameEdit = 1956;
    static constexpr uint32_t kSelectAll = 1958;
    static constexpr uint32_t kClearAll = 1961;
    static constexpr uint32_t kMsgNoMatch = 55284;
    static constexpr int32_t kMaxName = 29;

    explicit SelectStringsDlg(plat::Window* parent = nullptr) : ADialog(kTemplateId, parent) {}

    // Set before the run.
    void SetOffered(std::vector<std::string> offered) { offered_ = std::move(offered); }
    // Each replaces the target's contents.
    void SetChosen(const std::vector<std::string>& chosen) { chosen_ = chosen; }
    void GetChosen(std::vector<std::string>& chosen) const { chosen = chosen_; }

    // OK's test: true when the choice is made (the dialog may end).
    bool AcceptChoice();

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // Selects the entries matching the pattern ('?' any character); with prefix, those that
    // begin with it. Selects, never deselects; true when any entry matched.
    bool SelectMatching(const std::string& pattern, bool prefix);
    void SelectAll(bool select);
    void RefuseAndMark(const std::string& pattern);

    std::vector<std::string> offered_;
    std::vector<std::string> chosen_;
};
