// The writer of report and log text: lines to a text file or to the default printer, counted in
// lines and pages, each page framed by a top block (header text, centred title, double rule)
// and a bottom block (rule, centred title, date and page number). Files end their lines with
// CR LF and break pages with a form feed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "cmn/files/ReportWriter.h"

class ListingPrinter;

namespace plat {
class Window;
}

class PagedReportWriter : public ReportWriter {
public:
    static constexpr int32_t kMaxWidth = 400;
    static constexpr int32_t kMaxHeaderText = 400;
    // Rules and centring always use this many columns, whatever the wrap width.
    static constexpr int32_t kRuleWidth = 70;
    static constexpr int32_t kDateLineWidth = 69;
    static constexpr int32_t kMaxPageLabel = 18;
    static constexpr uint32_t kPageLabelId = 2028;
    static constexpr int32_t kModeCreate = 0;
    static constexpr int32_t kModeAppend = 1;

    // Settings shared by every writer; the values are those of a freshly started program.
    static int32_t linesPerPage;  // 0: no paging
    static bool showHeaderText;
    static bool showTopTitle;
    static bool showBottomTitle;
    static bool showDateAndPage;
    // Back to the start values, the titles freed.
    static void ResetSettings();
    // The date and time the bottom block shows; 0 takes the clock.
    static void SetFixedTime(std::time_t time) { fixedTime_ = time; }

    // Keeps the shared settings above and puts them back when it goes, for an output that
    // sets them for its own files.
    class SharedSettingsScope {
    public:
        SharedSettingsScope()
            : linesPerPage_(linesPerPage),
              showHeaderText_(showHeaderText),
              showTopTitle_(showTopTitle),
              showBottomTitle_(showBottomTitle),
              showDateAndPage_(showDateAndPage) {}
        ~SharedSettingsScope() {
            linesPerPage = linesPerPage_;
            showHeaderText = showHeaderText_;
            showTopTitle = showTopTitle_;
            showBottomTitle = showBottomTitle_;
            showDateAndPage = showDateAndPage_;
        }
        SharedSettingsScope(const SharedSettingsScope&) = delete;
        SharedSettingsScope& operator=(const SharedSettingsScope&) = delete;

    private:
        int32_t linesPerPage_;
        bool showHeaderText_;
        bool showTopTitle_;
        bool showBottomTitle_;
        bool showDateAndPage_;
    };

    // The shared settings as plain logs and exchange files need them (no paging, no header
    // text, no top title), put back as they were when it goes.
    class PlainPagesScope {
    public:
        PlainPagesScope() {
            linesPerPage = 0;
            showHeaderText = false;
            showTopTitle = false;
        }
        PlainPagesScope(const PlainPagesScope&) = delete;
        PlainPagesScope& operator=(const PlainPagesScope&) = delete;

    private:
        SharedSettingsScope saved_;
    };

    PagedReportWriter();
    // Closes without a bottom block; the class-wide titles stay.
    ~PagedReportWriter() override;
    PagedReportWriter(const PagedReportWriter&) = delete;
    PagedReportWriter& operator=(const PagedReportWriter&) = delete;

    // Mode 0 creates or empties the file, 1 appends (after a form feed when the file exists).
    // With reportErrors and a parent window, later file errors are shown to the user. Writes
    // the top block of page 1; false, closed, when it cannot open.
    bool Open(const char* path, int32_t mode, const char* headerText, bool toFile,
              bool reportErrors = false, const plat::Window* parentWindow = nullptr);
    // Any length; each piece up to CR or LF is a line, a form feed ends the page, long lines
    // wrap at the width. False when not open or an output error closed the writer.
    bool WriteText(const char* text) override;
    // The same of the first length characters (up to a null character, if there is one).
    bool WriteText(const char* text, size_t length);
    bool NewPage();
    // With finishPage the last page is padded and gets its bottom block; true for a writer
    // that is not open.
    bool Close(bool finishPage);
    // Closes without a bottom block; every error path ends here.
    void Abort();
    // Abort, then forgets the path, the header text and both class-wide titles.
    void Free();

    // Each title at most `width` long; null clears it.
    bool SetTopTitle(const char* text);
    bool SetBottomTitle(const char* text);
    void ShowBottomTitle(bool on);
    void SetPageHeader(bool on);

    // The path cut to size - 1; its length.
    int32_t GetPath(char* buffer, int32_t size) const;
    const std::string& GetPathString() const { return path_; }
    bool ShowFile();
    // Shows the last recorded file error for the path.
    void ReportFileError(const plat::Window* parentWindow);
    bool IsOpen() const { return file_ != nullptr || printer_ != nullptr; }

    // Column at which every line's text starts.
    int32_t GetIndentColumn() const { return continuationIndent; }
    void SetIndentColumn(int32_t column) { continuationIndent = column; }

    int32_t lineNo = 1;
    int32_t pageNo = 1;
    bool wrap = true;
    // Lines a page may hold above its bottom block; 0: no paging for this writer.
    int32_t usableLines = 0;
    int32_t column = 1;

protected:
    // A nesting level stays below the wrap width.
    int32_t GetIndentBound() const override { return lineWidth; }

private:
    static int32_t ComputeUsableLines(bool titleCountsWithoutText);

    bool PageFull() const { return usableLines != 0 && lineNo > usableLines; }
    bool TopBlock();
    bool BottomBlock();
    bool DateAndPageLine();
    bool CentredLine(const std::string& text, bool bottom);
    // Output primitives; a failure closes the writer.
    bool Put(const char* text, size_t length);
    bool Put(const std::string& text) { return Put(text.data(), text.size()); }
    bool LineEnd();
    bool PageBreak();
    // Writes the gathered text to the file; false when the file refused it.
    bool WritePending();
    bool Fail();

    static std::optional<std::string> topTitle_;
    static std::optional<std::string> bottomTitle_;
    static std::time_t fixedTime_;

    std::string path_;
    std::FILE* file_ = nullptr;
    // Text put for the file and not yet written to it.
    std::string pending_;
    bool reportErrors_ = false;
    const plat::Window* parentWindow_ = nullptr;
    std::optional<std::string> headerText_;
    bool toFile_ = true;
    std::unique_ptr<ListingPrinter> printer_;
};
