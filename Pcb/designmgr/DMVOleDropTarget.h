// The drop target of a board view: hands each drag operation on to the view it is registered
// with while that view is the current one; any other window takes nothing. It hears only of
// drags that carry components, so that files dropped on the view go on to the main frame.
#pragma once

#include "platform/framework/DragDrop.h"

class DMVOleDropTarget : public plat::DropTarget {
public:
    bool Wants(const plat::DataObject& data) const override;
    uint32_t OnDragEnter(plat::Window& window, const plat::DataObject& data, uint64_t keyState,
                         plat::Point point) override;
    uint32_t OnDragOver(plat::Window& window, const plat::DataObject& data, uint64_t keyState,
                        plat::Point point) override;
    void OnDragLeave(plat::Window& window) override;
    bool OnDrop(plat::Window& window, const plat::DataObject& data, uint32_t effect,
                plat::Point point) override;
};
