// The library options dialog: the ordered list of component library files the viewer keeps
// open, with files added through a file dialog, removed, and moved up and down. OK closes every
// open library and opens the edited list in its order. Paths are kept whole and as given:
// letter case names different files here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cmn/dialogs/ADialog.h"
#include "cmn/shell/LibraryTable.h"

class LibraryOptionsDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 234;
    static constexpr uint32_t kList = 1124;
    static constexpr uint32_t kFolder = 1393;
    static constexpr uint32_t kAdd = 1191;
    static constexpr uint32_t kRemove = 1189;
    static constexpr uint32_t kUp = 1174;
    static constexpr uint32_t kDown = 1175;
    static constexpr uint32_t kAddTitle = 2857;
    static constexpr uint32_t kMacroCommand = 7204;
    static constexpr uint32_t kMsgCannotOpen = 5005;
    static constexpr uint32_t kMsgTableFull = 5754;
    static constexpr uint32_t kMsgNoSelection = 5764;
    static constexpr int32_t kSlots = LibraryTable::kSlots;

    explicit LibraryOptionsDlg(plat::Window* parent = nullptr);

    // Shows the list with the entry selected and the buttons that apply to it.
    void RefreshLibraryList(int32_t index);
    // Empties the place, moving every later path one place down.
    void RemoveLibraryPath(int32_t index);
    const std::string& PathAt(int32_t index) const;

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void AddLibraries();
    void RemoveSelected();
    void Move(int32_t from, int32_t to);
    // Reopens the table from the list; false (the dialog stays) at a path that does not open.
    bool OpenLibraries();

    std::array<std::string, kSlots> paths_;
};
