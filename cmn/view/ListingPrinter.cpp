// The listing printer: text on the default printer, with its own line, column and page count.
#include "cmn/view/ListingPrinter.h"

#include <algorithm>
#include <string>

#include "cmn/view/PortHooks.h"
#include "cmn/view/PrintPort.h"
#include "gen/Assert.h"

namespace {

// Prints text character by character on the default printer, keeping the position itself. Begin
// opens the document and derives the page's size in lines and columns; WriteText splits the text
// into single and double-byte characters, which wrap and break pages through MakeRoom; End closes
// the document. End must follow a successful Begin before the object is destroyed, as the
// destructor asserts that no device context is left.
constexpr char kDocumentName[] = "MorvelFile";
constexpr uint8_t kCarriageReturn = 0x0D;
constexpr uint8_t kLineFeed = 0x0A;
constexpr uint8_t kFormFeed = 0x0C;
constexpr int32_t kIndentColumn = 4;

// These are the lead byte ranges of Shift-JIS.
bool IsLeadByte(uint8_t c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace

bool GetListingTextMetrics(plat::Dc& dc, ListingTextMetrics& metrics) {
    const plat::Font& font = dc.GetFont();
    if (font.height <= 0) {
        return false;
    }
    metrics.height = font.height;
    metrics.externalLeading = 0;
    // A font without a width of its own gets half its height, rounded up: height 25 gives 13.
    metrics.averageCharWidth = std::max(1, font.width > 0 ? font.width : (font.height + 1) / 2);
    return true;
}

std::unique_ptr<plat::Dc> GetDefaultPrinterDC() {
    PortHooks& hooks = GetPortHooks();
    std::string device, driver, port;
    if (!SplitPrinterSetting(hooks.GetDefaultPrinterSetting(), device, driver, port)) {
        return nullptr;
    }
    // The setting is split as device, driver, port, but the driver comes first here.
    return hooks.CreateDcFromNames(driver, device, port);
}

ListingPrinter::ListingPrinter() = default;

ListingPrinter::~ListingPrinter() {
    if (dc_ != nullptr) {
        ZASSERT_FAILED();
    }
}

// The context stays local until document and page have started, so after a failure dc_ is still
// null and End has nothing to close.
bool ListingPrinter::Begin() {
    ZASSERT(!started);
    ZASSERT(dc_ == nullptr);
    std::unique_ptr<plat::Dc> dc = GetDefaultPrinterDC();
    ListingTextMetrics metrics;
    if (dc == nullptr || !GetListingTextMetrics(*dc, metrics)) {
        return false;
    }
    const int32_t height = metrics.height + metrics.externalLeading / 2;
    const plat::DeviceCaps caps = dc->Caps();
    // A font without height or width would leave nothing to divide the page by.
    if (caps.width <= 0 || caps.height <= 0 || height <= 0 || metrics.averageCharWidth <= 0) {
        return false;
    }
    lineHeight = height;
    columns = caps.width / metrics.averageCharWidth - 1;
    linesPerPage = caps.height / lineHeight - 1;
    charWidth_ = metrics.averageCharWidth;
    if (!dc->StartDoc(kDocumentName) || !dc->StartPage()) {
        return false;
    }
    dc->SetTextAlign(plat::kAlignLeft | plat::kAlignTop | plat::kAlignUpdatePosition);
    dc_ = std::move(dc);
    started = true;
    x_ = 0;
    y_ = 0;
    dc_->MoveTo(0, 0);
    return true;
}

void ListingPrinter::MoveToLine(int32_t lineIndex) {
    x_ = 0;
    // Multiplied in 64 bits and clamped, so a large line number cannot overflow.
    y_ = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{lineIndex} * lineHeight, INT32_MIN, INT32_MAX));
    dc_->MoveTo(x_, y_);
}

// Each output continues where the previous one ended.
void ListingPrinter::Print(const char* text, int32_t length) {
    dc_->TextOut(x_, y_, std::string_view(text, static_cast<size_t>(length)));
    // Each byte advances by one average character width, so a double-byte pair takes two cells.
    x_ += charWidth_ * length;
}

bool ListingPrinter::NewPage() {
    return dc_->EndPage() && dc_->StartPage();
}

// The column restarts at 4 whatever the length of the indent.
void ListingPrinter::StartLine(const char* indent, int32_t length) {
    MoveToLine(line);
    Print(indent, length);
    column = kIndentColumn;
}

bool ListingPrinter::MakeRoom(const char* indent, int32_t length) {
    // A character may still stand in the last column: with columns at 119, the one at 119 is
    // printed and the next one wraps.
    if (column > columns) {
        ++line;
        StartLine(indent, length);
    }
    if (line > linesPerPage) {
        if (!NewPage()) {
            return false;
        }
        line = 0;
        StartLine(indent, length);
    }
    return true;
}

bool ListingPrinter::PutChar(uint8_t c) {
    if (dc_ == nullptr || !started) {
        ZASSERT_FAILED();
        return false;
    }
    // Either byte alone is a full line break.
    if (c == kCarriageReturn || c == kLineFeed) {
        column = 1;
        ++line;
        if (line > linesPerPage) {
            if (!NewPage()) {
                return false;
            }
            line = 0;
        }
        StartLine(" ", 1);
        return true;
    }
    if (c == kFormFeed) {
        if (!NewPage()) {
            return false;
        }
        line = 0;
        StartLine(" ", 1);
        return true;
    }
    if (!MakeRoom(" ", 1)) {
        return false;
    }
    const char ch = static_cast<char>(c);
    Print(&ch, 1);
    ++column;
    return true;
}

// Room is made once for the pair, so a wrap or page break cannot separate its two bytes.
bool ListingPrinter::PutDoubleByteChar(uint8_t lead, uint8_t trail) {
    if (dc_ == nullptr || !started) {
        ZASSERT_FAILED();
        return false;
    }
    if (!MakeRoom("    ", 4)) {
        return false;
    }
    const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    Print(pair, 2);
    ++column;
    return true;
}

bool ListingPrinter::WriteText(const char* text) {
    if (dc_ == nullptr || text == nullptr || !started) {
        ZASSERT_FAILED();
        return false;
    }
    for (const char* p = text; *p != '\0'; ++p) {
        const uint8_t c = static_cast<uint8_t>(*p);
        if (IsLeadByte(c)) {
            // A lead byte at the very end has no partner and fails the call; what came before it
            // is already printed.
            if (p[1] == '\0' || !PutDoubleByteChar(c, static_cast<uint8_t>(p[1]))) {
                return false;
            }
            ++p;
        } else if (!PutChar(c)) {
            return false;
        }
    }
    return true;
}

// The page and document are closed before the context is released. A second call finds no context
// and returns 0.
int ListingPrinter::End() {
    if (started) {
        if (dc_ == nullptr) {
            ZASSERT_FAILED();
        } else {
            dc_->EndPage();
            dc_->EndDoc();
        }
        started = false;
    }
    if (dc_ == nullptr) {
        return 0;
    }
    dc_.reset();
    return 1;
}
