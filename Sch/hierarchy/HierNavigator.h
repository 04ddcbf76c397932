// Moving between a module symbol on a higher sheet and the link component's sheet below it:
// push down from a module symbol or its pin, pop up from a link symbol or its pin. Either ends
// with the target pin's sheet current and the view centred on the pin.
#pragma once

#include <cstdint>
#include <vector>

class DrawObj;
class Pin;
class Symbol;

class HierNavigator {
public:
    // No link pin matches the module pin; no module symbol refers to the link.
    static constexpr uint32_t kNoLinkPin = 5718;
    static constexpr uint32_t kNoModuleSymbol = 5719;

    // A pin or a symbol; anything else answers false.
    static bool PushDown(DrawObj* object);
    static bool PopUp(DrawObj* object);

    static bool PushDownFromPin(Pin& pin);
    static bool PushDownFromSymbol(Symbol& symbol);
    static bool PopUpFromPin(Pin& pin);
    static bool PopUpFromSymbol(Symbol& symbol);

    // The pin's sheet made current, the view centred on the pin's connection end.
    static void ShowPin(Pin& pin);
    static void CollectPins(const Symbol& symbol, std::vector<Pin*>& list);
};
