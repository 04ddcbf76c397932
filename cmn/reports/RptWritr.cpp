// The paged report writer: page blocks, line splitting and wrapping, file and printer output.
#include "cmn/reports/RptWritr.h"

#include <algorithm>
#include <cstring>

#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/view/ListingPrinter.h"
#include "gen/Assert.h"
#include "gen/Dbcs.h"
#include "gen/GenStr.h"

namespace {

// Turns report text into framed pages for a file or the default printer. Open chooses the output,
// resets the counters and writes the first top block; WriteText then splits and wraps the text,
// and NewPage puts a bottom block, a page break and the next top block. All of this goes out
// through Put, LineEnd and PageBreak, which gather file text in pending_ but pass printer text
// straight on. A failed output call ends in Fail, which closes the writer, so later writes return
// false. Titles and page settings are shared by all writers, while the line, page and column
// counters belong to one.
constexpr char kLineEnd[] = "\r\n";
constexpr char kFormFeed = '\f';
// A file's text is gathered into pieces of this size before it is written: large files (a
// router design file, a long report) are made of many short lines.
constexpr size_t kFileBufferBytes = size_t{1} << 16;
// Fixed English names, so the date line does not change with the locale.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

int32_t PagedReportWriter::linesPerPage = 66;
bool PagedReportWriter::showHeaderText = true;
bool PagedReportWriter::showTopTitle = true;
bool PagedReportWriter::showBottomTitle = true;
bool PagedReportWriter::showDateAndPage = true;
std::optional<std::string> PagedReportWriter::topTitle_;
std::optional<std::string> PagedReportWriter::bottomTitle_;
std::time_t PagedReportWriter::fixedTime_ = 0;

// Repeats the initialisers above, so a new start value has to be entered in both places. Writers
// that already exist keep their usableLines.
void PagedReportWriter::ResetSettings() {
    linesPerPage = 66;
    showHeaderText = true;
    showTopTitle = true;
    showBottomTitle = true;
    showDateAndPage = true;
    topTitle_.reset();
    bottomTitle_.reset();
    fixedTime_ = 0;
}

// Takes from the page what BottomBlock will write: two lines for the date, three for the rule and
// two for the title. With the start values and no title text this gives 66 - 2 - 3 = 61; a title
// makes it 59.
int32_t PagedReportWriter::ComputeUsableLines(bool titleCountsWithoutText) {
    if (linesPerPage == 0) {
        return 0;
    }
    int32_t lines = linesPerPage;
    if (showDateAndPage) {
        lines -= 2;
    }
    if (showBottomTitle || showDateAndPage) {
        lines -= 3;
    }
    if (showBottomTitle && (titleCountsWithoutText || bottomTitle_.has_value())) {
        lines -= 2;
    }
    return lines;
}

// The page size is worked out here, so a PlainPagesScope has to be in force before the writer is
// constructed for its linesPerPage of 0 to turn paging off.
PagedReportWriter::PagedReportWriter() : usableLines(ComputeUsableLines(false)) {}

PagedReportWriter::~PagedReportWriter() {
    Abort();
}

bool PagedReportWriter::Open(const char* path, int32_t mode, const char* headerText, bool toFile,
                             bool reportErrors, const plat::Window* parentWindow) {
    if (reportErrors && parentWindow != nullptr) {
        reportErrors_ = true;
        parentWindow_ = parentWindow;
    }
    // A second Open also closes the output that was running, so neither goes on.
    if (IsOpen()) {
        ZASSERT_FAILED();
        Abort();
        return false;
    }
    if (path == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(lineWidth <= kMaxWidth);
    path_ = path;
    toFile_ = toFile;
    if (toFile) {
        if (mode != kModeCreate && mode != kModeAppend) {
            ZASSERT_FAILED();
            mode = kModeAppend;
        }
        // Asked before fopen, which creates a missing file in append mode. A file that was there,
        // even an empty one, gets a form feed so that the new page 1 starts on its own sheet.
        const bool existed = mode == kModeAppend && FileExists(path);
        // Binary mode: the writer itself ends lines with CR LF.
        file_ = std::fopen(path, mode == kModeCreate ? "wb" : "ab");
        if (file_ == nullptr || (existed && std::fputc(kFormFeed, file_) == EOF)) {
            CheckFilePath(path, reportErrors && parentWindow != nullptr, parentWindow, true);
            Abort();
            return false;
        }
    } else {
        printer_ = std::make_unique<ListingPrinter>();
        if (!printer_->Begin()) {
            Abort();
            return false;
        }
    }
    if (headerText != nullptr) {
        ZASSERT(std::strlen(headerText) <= static_cast<size_t>(kMaxHeaderText));
        headerText_ = headerText;
    } else {
        headerText_.reset();
    }
    lineNo = 1;
    pageNo = 1;
    column = 1;
    return TopBlock();
}

bool PagedReportWriter::WriteText(const char* text) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return WriteText(text, std::strlen(text));
}

// Text from pending up to i has been scanned but not yet put; it goes out in one piece at a line
// end, a page end, an indent or the end of the call. The column carries over between calls, so a
// line can be built from several of them.
bool PagedReportWriter::WriteText(const char* text, size_t length) {
    if (text == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    if (!IsOpen()) {
        return false;
    }
    const int32_t width = lineWidth;
    size_t pending = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The text ends at a null character, as a C string would.
        if (c == 0) {
            length = i;
            break;
        }
        // A run of plain characters inside the margin and short of the wrap only moves the
        // column, as each of them would one by one.
        if (c >= 0x20 && c < 0x7F && column >= GetIndentColumn() && (!wrap || column < width)) {
            size_t end = i + 1;
            // The run stops at the last column: with width 80 and column 1 it takes up to 79
            // characters, and the 80th goes through the wrap branch below, which ends the line.
            const size_t limit = wrap ? std::min(length, i + static_cast<size_t>(width - column))
                                      : length;
            while (end < limit && static_cast<unsigned char>(text[end]) >= 0x20 &&
                   static_cast<unsigned char>(text[end]) < 0x7F) {
                ++end;
            }
            column += static_cast<int32_t>(end - i);
            i = end - 1;
            continue;
        }
        // CR and LF each end a line, so a CR LF pair in the text gives an extra empty line. A full
        // page is broken when the next line is finished, not when the last one ends, so text that
        // exactly fills a page leaves no empty page behind it.
        if (c == '\r' || c == '\n') {
            if ((PageFull() && !NewPage()) || !Put(text + pending, i - pending) || !LineEnd()) {
                return false;
            }
            ++lineNo;
            column = 1;
            pending = i + 1;
            continue;
        }
        if (c == static_cast<unsigned char>(kFormFeed)) {
            if ((PageFull() && !NewPage()) || !Put(text + pending, i - pending) || !NewPage()) {
                return false;
            }
            column = 1;
            pending = i + 1;
            continue;
        }
        // A lead byte counts as two columns when its second byte is in the same call; otherwise it
        // is taken as a single character. Control characters such as a tab reach this point too
        // and count as one column.
        const size_t size = IsDbcsLeadByte(c) && i + 1 < length && text[i + 1] != 0 ? 2 : 1;
        // The character at the last column still goes on this line. A double-byte one goes out
        // whole, which makes the line one column wider but does not split the character.
        if (wrap && column >= width) {
            if ((PageFull() && !NewPage()) || !Put(text + pending, i + size - pending) ||
                !LineEnd()) {
                return false;
            }
            ++lineNo;
            column = 1;
            i += size - 1;
            pending = i + 1;
            continue;
        }
        // The indent is put when a character arrives, so empty lines get no trailing spaces. With
        // indent 5 at column 1, four spaces go out and the character lands in column 5.
        const int32_t indent = GetIndentColumn();
        if (column < indent) {
            if (!Put(text + pending, i - pending) ||
                !Put(std::string(static_cast<size_t>(indent - column), ' '))) {
                return false;
            }
            pending = i;
            column = indent;
        }
        column += static_cast<int32_t>(size);
        i += size - 1;
    }
    // The rest stays an open line without a line end; the next call continues it.
    return Put(text + pending, length - pending);
}

bool PagedReportWriter::NewPage() {
    if (!BottomBlock() || !PageBreak()) {
        return false;
    }
    lineNo = 1;
    ++pageNo;
    return TopBlock();
}

bool PagedReportWriter::Close(bool finishPage) {
    if (!IsOpen()) {
        return true;
    }
    if (finishPage && !BottomBlock()) {
        return false;
    }
    if (file_ != nullptr) {
        // Flushed before closing, so that a write the system refuses is still handled by Fail
        // while the file is open.
        if (!WritePending() || std::fflush(file_) != 0) {
            return Fail();
        }
        const int closed = std::fclose(file_);
        file_ = nullptr;
        if (closed != 0) {
            CheckFileCloseError(path_.c_str(), false, nullptr);
        }
        return true;
    }
    printer_->End();
    return true;
}

void PagedReportWriter::Abort() {
    if (file_ != nullptr) {
        // What was written so far stays in the file, as it would without the gathering.
        if (!pending_.empty()) {
            std::fwrite(pending_.data(), 1, pending_.size(), file_);
            pending_.clear();
        }
        std::fclose(file_);
        file_ = nullptr;
    }
    if (printer_ != nullptr) {
        printer_->End();
        printer_.reset();
    }
}

// The titles are class-wide, so this clears them for every other writer too.
void PagedReportWriter::Free() {
    Abort();
    path_.clear();
    headerText_.reset();
    topTitle_.reset();
    bottomTitle_.reset();
}

// The text is copied, so the caller's buffer may go. It shows from the next top block on, in every
// writer.
bool PagedReportWriter::SetTopTitle(const char* text) {
    ZASSERT(text == nullptr || std::strlen(text) <= static_cast<size_t>(lineWidth));
    topTitle_ = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    return true;
}

bool PagedReportWriter::SetBottomTitle(const char* text) {
    ZASSERT(text == nullptr || std::strlen(text) <= static_cast<size_t>(lineWidth));
    bottomTitle_ = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    return true;
}

// Reserves the two title lines even while no title is set, so the text may follow later: 66 - 2 -
// 3 - 2 = 59 with the date line on. Other writers see the new flag but keep their own usableLines.
void PagedReportWriter::ShowBottomTitle(bool on) {
    showBottomTitle = on;
    usableLines = ComputeUsableLines(true);
}

void PagedReportWriter::SetPageHeader(bool on) {
    showDateAndPage = on;
    usableLines = ComputeUsableLines(true);
}

int32_t PagedReportWriter::GetPath(char* buffer, int32_t size) const {
    if (buffer == nullptr || size <= 0) {
        ZASSERT_FAILED();
        return 0;
    }
    StrCopyBounded(buffer, path_.c_str(), size);
    return static_cast<int32_t>(std::strlen(buffer));
}

bool PagedReportWriter::ShowFile() {
    OpenFileInViewer(path_.c_str());
    return true;
}

void PagedReportWriter::ReportFileError(const plat::Window* parentWindow) {
    ReportFileCheck(path_.c_str(), parentWindow);
}

// Each lineNo step matches the line ends just written, since BottomBlock pads by that count: one
// for the header text, two for the title with its blank line, three for the rule between two blank
// lines.
bool PagedReportWriter::TopBlock() {
    if (showHeaderText && headerText_.has_value()) {
        if (!Put(*headerText_) || !LineEnd()) {
            return false;
        }
        ++lineNo;
    }
    if (showTopTitle && topTitle_.has_value()) {
        if (!LineEnd() || !CentredLine(*topTitle_, false)) {
            return false;
        }
        lineNo += 2;
    }
    if (showTopTitle || showHeaderText) {
        if (!LineEnd() || !Put(std::string(kRuleWidth, '=')) || !LineEnd() || !LineEnd()) {
            return false;
        }
        lineNo += 3;
    }
    column = 1;
    return true;
}

bool PagedReportWriter::BottomBlock() {
    // Pads the page so that the bottom block starts at the same line on each page. Without paging
    // there is no padding, but the rule, title and date still follow when they are switched on.
    if (usableLines != 0) {
        while (lineNo <= usableLines) {
            if (!LineEnd()) {
                return false;
            }
            ++lineNo;
        }
    }
    if (showBottomTitle || showDateAndPage) {
        if (!LineEnd() || !Put(std::string(kRuleWidth, '-')) || !LineEnd() || !LineEnd()) {
            return false;
        }
        lineNo += 3;
    }
    if (showBottomTitle && bottomTitle_.has_value()) {
        if (!CentredLine(*bottomTitle_, true) || !LineEnd()) {
            return false;
        }
        lineNo += 2;
    }
    if (showDateAndPage) {
        if (!DateAndPageLine()) {
            return false;
        }
        ++lineNo;
    }
    column = 1;
    return true;
}

// The remainders keep every number at two digits and the month index inside the table; tm_year
// counts from 1900, so 2024 gives 124 and prints as 24.
bool PagedReportWriter::DateAndPageLine() {
    const std::time_t now = fixedTime_ != 0 ? fixedTime_ : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::snprintf(date, sizeof date, "%02d-%s-%02d  %02d:%02d", local.tm_mday % 100,
                  kMonths[local.tm_mon % 12], local.tm_year % 100, local.tm_hour % 100,
                  local.tm_min % 100);
    char label[kMaxPageLabel + 1] = "";
    if (!LoadStringToBuffer(kPageLabelId, label, sizeof label)) {
        ZASSERT_FAILED();
    }
    std::string right = label;
    char number[16];
    std::snprintf(number, sizeof number, " %4d", pageNo);
    right += number;
    std::string line = date;
    // Fills the gap so that the page number ends at column 69. The date takes 16 columns; with a
    // four-letter label the right part takes 9, which leaves 44 spaces.
    if (line.size() + right.size() < static_cast<size_t>(kDateLineWidth)) {
        line.append(static_cast<size_t>(kDateLineWidth) - line.size() - right.size(), ' ');
    }
    line += right;
    if (!Put(line) || !LineEnd()) {
        return false;
    }
    // A file gets an empty line as the second of the two lines reserved for the date; the printer
    // does without it.
    return printer_ != nullptr || LineEnd();
}

// A title of 20 characters gets (70 - 20) / 2 = 25 spaces. One of 70 or more is put whole after a
// single space, or after none at the bottom of a printed page.
bool PagedReportWriter::CentredLine(const std::string& text, bool bottom) {
    const size_t length = text.size();
    size_t spaces = length < static_cast<size_t>(kRuleWidth)
                        ? (static_cast<size_t>(kRuleWidth) - length) / 2
                        : (bottom && printer_ != nullptr ? 0 : 1);
    return Put(std::string(spaces, ' ')) && Put(text) && LineEnd();
}

bool PagedReportWriter::Put(const char* text, size_t length) {
    // An empty piece is no failure by itself, but a closed writer still answers false.
    if (length == 0) {
        return IsOpen();
    }
    if (file_ != nullptr) {
        pending_.append(text, length);
        // A refused write can show up long after the text was put: when 65536 bytes have gathered,
        // or at Close.
        return pending_.size() < kFileBufferBytes || WritePending() || Fail();
    }
    if (printer_ != nullptr) {
        // The piece is copied because it is part of a longer text and has no null character of its
        // own at the end.
        return printer_->WriteText(std::string(text, length).c_str()) || Fail();
    }
    return false;
}

bool PagedReportWriter::LineEnd() {
    if (file_ != nullptr) {
        return Put(kLineEnd, 2);
    }
    return printer_ != nullptr && (printer_->PutChar('\n') || Fail());
}

bool PagedReportWriter::WritePending() {
    const size_t size = pending_.size();
    const bool written = size == 0 || std::fwrite(pending_.data(), 1, size, file_) == size;
    // Emptied even when the write failed, so that the Abort called by Fail does not write the same
    // text again.
    pending_.clear();
    return written;
}

bool PagedReportWriter::PageBreak() {
    if (file_ != nullptr) {
        return Put(&kFormFeed, 1);
    }
    return printer_ != nullptr && (printer_->PutChar(kFormFeed) || Fail());
}

// Returning false lets callers chain it with ||, closing the writer and failing in one expression.
// The file test has to come before Abort, which resets file_.
bool PagedReportWriter::Fail() {
    if (file_ != nullptr) {
        CheckFileWriteError(path_.c_str(), reportErrors_, parentWindow_);
    }
    Abort();
    return false;
}
