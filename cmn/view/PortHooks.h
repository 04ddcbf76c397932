// What the drawing ports ask of their neighbours: the window whose device context a port
// borrows, the stroke or outline font that draws texts, and the services of the display
// manager, environment, application and current view. The owners install the real ones; until
// then (and in tests) the defaults answer as an empty program would.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gen/GenRect.h"
#include "platform/graphics/Dc.h"

class APort;

// A window's device context, lent to a port between its outermost open and close.
class PortWindow {
public:
    virtual ~PortWindow() = default;
    // Null when the window has no device context to give.
    virtual plat::Dc* AcquireDc() = 0;
    // False when the context was not this window's.
    virtual bool ReleaseDc(plat::Dc* dc) = 0;
};

// The font of a text object while it draws itself (set as the port's text font).
class PortTextFont {
public:
    virtual ~PortTextFont() = default;
    virtual int32_t DrawString(APort* port, const char* text, const GenRect& placement,
                               plat::Colour colour, int32_t angle, bool mirrored,
                               int32_t extra) = 0;
};

class PortHooks {
public:
    virtual ~PortHooks() = default;

    // The current display manager's background; black without one.
    virtual bool GetBackgroundColour(plat::Colour& colour);
    // Environment: the minimum printed line width in printer pixels; false without an
    // environment.
    virtual bool GetMinPrintedLineWidth(int32_t& pixels) {
        pixels = 1;
        return true;
    }
    // Application: a device context for the printer that the print setup chose; null when
    // there is none.
    virtual std::unique_ptr<plat::Dc> CreatePrinterDc() { return nullptr; }
    // System profile: the default printer as "device,driver,port"; empty when none is set.
    virtual std::string GetDefaultPrinterSetting() { return {}; }
    virtual std::unique_ptr<plat::Dc> CreateDcFromNames(const std::string& driver,
                                                        const std::string& device,
                                                        const std::string& port) {
        return nullptr;
    }
    // Selection of the current design: false when there is no design.
    virtual bool GetSelectionBounds(GenRect& bounds) { return false; }
    // Takes the drawn cursor of the current view away before an area is painted over.
    virtual void HideCursorFeedback() {}
};

// Installs the hooks (not owned); null goes back to the defaults. Returns the previous ones.
PortHooks* SetPortHooks(PortHooks* hooks);
// The installed hooks, or the defaults.
PortHooks& GetPortHooks();
