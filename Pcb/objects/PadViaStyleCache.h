// The styles of pads and vias kept for the length of one redraw: a redraw asks for the same
// few styles for every pad and via it draws, and each lookup otherwise goes through the
// current board and its two style managers. Open a scope only around a drawing pass that
// changes no style; a nested scope shares the outer one's entries.
#pragma once

class PadViaStyleCache {
public:
    PadViaStyleCache();
    ~PadViaStyleCache();
    PadViaStyleCache(const PadViaStyleCache&) = delete;
    PadViaStyleCache& operator=(const PadViaStyleCache&) = delete;
};
