// The choice of a cross-reference file for an import of older schematic databases: the user
// may browse for one; accepting without having chosen a file means no cross-reference.
#pragma once

#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"

class XrefFileDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 633;
    static constexpr uint32_t kBrowse = 4174;
    static constexpr uint32_t kPathLabel = 4377;
    static constexpr size_t kMaxPath = 259;
    static constexpr uint32_t kTitle = 11689;

    explicit XrefFileDlg(plat::Window* parent = nullptr);

    // The proposed path before the run; after an accepted run the file chosen, else empty.
    std::string path;
    bool chosen = false;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void Browse();
};
