// The route bar: toolbar 138, whose four list buttons each give their place to one of the
// router's drop-down lists (obstacle, angle, hugging and corner modes) with the texts of its
// entries. A choice in a list, and a list gaining or losing the focus, go to the board frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/framework/ToolBar.h"

namespace plat {
class ComboBox;
}

class AdvancedRouteBar : public plat::ToolBar {
public:
    static constexpr uint32_t kBarId = 32995;
    static constexpr uint32_t kToolBarId = 138;
    static constexpr uint32_t kCaption = 19117;

    // One list: its command, the position of its button on the bar, its width, and the
    // string ids of its entries in list order with the configuration value each stands for.
    struct List {
        uint32_t commandId;
        size_t position;
        int32_t width;
        std::vector<uint32_t> entries;
        std::vector<int32_t> values;
    };
    static std::span<const List> Lists();
    static const List* FindList(uint32_t commandId);

    AdvancedRouteBar();
    ~AdvancedRouteBar() override;

    // The bar along the frame's top edge with its lists filled; false when the toolbar or a
    // list cannot be made.
    bool Create(plat::MainFrame& frame);

    plat::ComboBox* GetList(uint32_t commandId) const;
    // Shows the entry (a string id) in the list; a text the list does not hold is an internal
    // error and changes nothing.
    bool SelectEntry(uint32_t commandId, uint32_t entryId);
    // The string id of the entry the list shows; 0 for none.
    uint32_t SelectedEntry(uint32_t commandId) const;

    // The buttons, then each list through its command's update handler, which shows the
    // configuration's value; the list is enabled as its command is.
    void UpdateCommandUi() override;

protected:
    int64_t DefaultMessage(const plat::Message& message) override;

private:
    std::map<uint32_t, std::unique_ptr<plat::ComboBox>> lists_;
};
