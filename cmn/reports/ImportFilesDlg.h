// The choice of the two attribute files of a bill of materials and of the comment marker that
// starts the lines the files' readers skip: a browse button and a button that shows the file
// in the configured viewer beside each name, the viewer buttons enabled while their name is
// not empty.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class ImportFilesDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 330;
    static constexpr uint32_t kBrowseFirst = 1923;
    static constexpr uint32_t kFirstPath = 1924;
    static constexpr uint32_t kBrowseSecond = 1925;
    static constexpr uint32_t kSecondPath = 1926;
    static constexpr uint32_t kViewFirst = 1927;
    static constexpr uint32_t kViewSecond = 1928;
    static constexpr uint32_t kCommentMarker = 1938;
    static constexpr uint32_t kFileFilter = 8060;
    static constexpr uint32_t kFileTitle = 8061;
    static constexpr uint32_t kQuoteRefused = 55275;
    static constexpr int32_t kEditChange = 768;

    explicit ImportFilesDlg(plat::Window* parent = nullptr) : ADialog(kTemplateId, parent) {}

    // Set before the run; read after a run that ended with OK.
    std::string firstPath;
    std::string secondPath;
    std::string commentMarker;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void Browse(std::string& path, uint32_t edit, uint32_t view);
    void TakeCommentMarker();
};
