// The room edit dialog: every room of the design, of which the user chooses some; the
// components all chosen rooms share; highlighting of the chosen rooms or of those components;
// the properties of the chosen rooms. OK leaves the chosen rooms selected in the design; Esc
// and the close box leave the dialog open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class Room;

class RoomEditDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 326;
    static constexpr uint32_t kRooms = 1005;
    static constexpr uint32_t kComponents = 1004;
    static constexpr uint32_t kChooseAll = 2553;
    static constexpr uint32_t kChooseNone = 1992;
    static constexpr uint32_t kProperties = 1002;
    static constexpr uint32_t kHighlightRooms = 1006;
    static constexpr uint32_t kUnhighlightRooms = 1007;
    static constexpr uint32_t kHighlightComponents = 1008;
    static constexpr uint32_t kUnhighlightComponents = 1009;
    static constexpr uint32_t kMsgNoSelection = 5115;

    explicit RoomEditDlg(plat::Window* parent = nullptr);

    bool IsRedrawNeeded() const { return redrawNeeded_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void FillRoomList();
    void FillComponentList();
    void UpdateButtons();
    std::vector<Room*> ChosenRooms() const;
    void HighlightRooms(bool on);
    void HighlightComponents(bool on);
    void SelectChosenRooms();
    void ShowProperties();

    bool redrawNeeded_ = false;
};
