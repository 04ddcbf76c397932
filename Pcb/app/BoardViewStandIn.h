// The view the board template makes until the board view and its view manager come: the shared
// view, with the zoom commands routed to the view manager.
#pragma once

#include "cmn/view/AView.h"

class BoardViewStandIn : public AView {
public:
    BoardViewStandIn();
};
