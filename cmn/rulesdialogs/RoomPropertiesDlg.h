// The room properties dialog: one room or the common settings of several (name, fill pattern,
// placement side, rectangle, members and the components that are not members) and the room's
// rules. In default mode it shows the environment's default room with the names of all rooms.
// The viewer only shows rooms: OK and the member buttons are hidden and the dialog ends with 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/dialogs/ADialog.h"

class Room;

class RoomPropertiesDlg : public ADialog {
public:
    static constexpr uint32_t kTemplateId = 325;
    static constexpr uint32_t kName = 1000;
    static constexpr uint32_t kNameBox = 1761;
    static constexpr uint32_t kFillClear = 1010;
    static constexpr uint32_t kFillSolid = 1011;
    static constexpr uint32_t kFillHatched = 1012;
    static constexpr uint32_t kSideTop = 1013;
    static constexpr uint32_t kSideBottom = 1015;
    static constexpr uint32_t kSideEither = 1021;
    static constexpr uint32_t kFixed = 1014;
    static constexpr uint32_t kLowX = 1017;
    static constexpr uint32_t kLowY = 1020;
    static constexpr uint32_t kHighX = 1018;
    static constexpr uint32_t kHighY = 1019;
    static constexpr uint32_t kMembers = 1755;
    static constexpr uint32_t kAvailable = 1003;
    static constexpr uint32_t kRules = 1754;
    // Member editing belongs to an editing program.
    static constexpr uint32_t kAdd = 1005;
    static constexpr uint32_t kRemove = 1759;
    static constexpr uint32_t kSelectByAttr = 1758;
    static constexpr uint32_t kMemberLabel = 1756;
    static constexpr uint32_t kAddButton = 1757;
    static constexpr uint32_t kAvailableLabel = 1760;
    static constexpr uint32_t kMemberGroup = 1016;
    static constexpr uint32_t kDefaultTitle = 2183;
    static constexpr uint32_t kRulesTitle = 2008;
    static constexpr uint32_t kRulesButtonText = 25094;

    // The room is required: an edit template, or the default room.
    RoomPropertiesDlg(Room* room, plat::Window* parent, bool multiMode,
                      uint32_t templateId = kTemplateId);

    // The board's components that are not members of the room.
    const std::vector<std::string>& GetAvailableComponents() const { return available_; }

protected:
    bool OnInitControls() override;
    bool OnControlCommand(uint32_t id, int32_t code, int64_t extra) override;

private:
    void CollectAvailable();
    void ShowSettings();
    void EnableControls();
    void UpdateMemberArea();
    void ShowRules();

    Room* room_;
    bool multiMode_;
    std::vector<std::string> available_;
};
