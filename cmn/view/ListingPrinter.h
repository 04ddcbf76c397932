// Plain text on the default printer, character by character in the printer's font: the
// printed form of reports and listings. Counts lines and columns itself, wraps long lines
// with an indent, breaks pages when full or on a form feed, and keeps double-byte
// characters whole.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics/Dc.h"

// What the listing needs of the printer's font.
struct ListingTextMetrics {
    int32_t height = 0;
    int32_t externalLeading = 0;
    int32_t averageCharWidth = 0;
};

// The metrics of the device's current font; false when it has none. Until the text renderer
// comes, a character cell is half as wide as the font is high.
bool GetListingTextMetrics(plat::Dc& dc, ListingTextMetrics& metrics);

// The default printer's device context, without a dialog; null when there is none.
std::unique_ptr<plat::Dc> GetDefaultPrinterDC();

class ListingPrinter {
public:
    ListingPrinter();
    ~ListingPrinter();
    ListingPrinter(const ListingPrinter&) = delete;
    ListingPrinter& operator=(const ListingPrinter&) = delete;

    bool Begin();
    bool WriteText(const char* text);
    // The result of deleting the device context: 1 when there was one, 0 when none.
    int End();
    bool PutChar(uint8_t c);
    bool PutDoubleByteChar(uint8_t lead, uint8_t trail);

    int32_t line = 1;
    int32_t linesPerPage = 66;
    int32_t columns = 80;
    int32_t column = 1;
    int32_t lineHeight = 20;
    bool started = false;

private:
    bool NewPage();
    void MoveToLine(int32_t lineIndex);
    void Print(const char* text, int32_t length);
    // Moves to the current line and prints its indent.
    void StartLine(const char* indent, int32_t length);
    // Before a character: past the last column the text goes on at the next line, past the last
    // line on a new page, each indented; false when the printer refuses the page.
    bool MakeRoom(const char* indent, int32_t length);

    std::unique_ptr<plat::Dc> dc_;
    int32_t charWidth_ = 1;
    int32_t x_ = 0;
    int32_t y_ = 0;
};
