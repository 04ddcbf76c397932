// The rooms page of the board design rules sheet: the names of all rooms, and the rules and
// placement side of the one chosen.
#pragma once

#include <cstdint>

#include "cmn/dialogs/MorvelPropertyPage.h"

class Room;

class RoomRulesPage : public MorvelPropertyPage {
public:
    static constexpr uint32_t kTemplateId = 327;
    static constexpr uint32_t kRooms = 1005;
    static constexpr uint32_t kRules = 1754;
    static constexpr uint32_t kSideTop = 1013;
    static constexpr uint32_t kSideBottom = 1015;
    static constexpr uint32_t kSideEither = 1021;
    static constexpr uint32_t kOther = 1755;

    // The sheet is required.
    explicit RoomRulesPage(MorvelPropertySheet* sheet);

    bool OnInitPage() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    // The room chosen in the list; null for none.
    Room* ChosenRoom() const;
    void Refresh();
    void FillRules(Room* room);
    void ShowSide(Room* room);
};
