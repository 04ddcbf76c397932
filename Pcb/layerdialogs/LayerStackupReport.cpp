// The stack-up report.
#include "Pcb/layerdialogs/LayerStackupReport.h"

#include <cstdio>

#include "cmn/reports/RptWritr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"

namespace {

// Writes the stack-up entries as a paged text file of fixed columns. Write builds the header with
// HeaderText, opens the report writer with it, then sends the heading and one EntryLine per entry.
// Several layout settings are static members of the writer class, so they stay set after the
// report is done.
constexpr int32_t kPageLength = 60;
constexpr size_t kGap = 7;

std::string Padded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string LayerStackupReport::HeaderText(const std::string& title, const std::string& path) {
    const size_t width = kWidth;
    // A title of 20 and a path of 40 characters need 67 columns with the gap, so 25 blanks go
    // between them and the path ends in column 85.
    if (title.size() + path.size() + kGap <= width) {
        return title + std::string(width - title.size() - path.size(), ' ') + path;
    }
    // Signed arithmetic, because a title longer than 78 characters would wrap an unsigned result
    // to a huge width; such a title leaves the path no room.
    const int32_t room = static_cast<int32_t>(width - kGap) - static_cast<int32_t>(title.size());
    const std::string shortened = AFilenameString(path).CompactToWidth(
        room > 0 ? room : 0, [](std::string_view text) { return static_cast<int32_t>(text.size()); });
    return title + std::string(kGap, ' ') + shortened;
}

std::string LayerStackupReport::EntryLine(const StackupEntry& entry) {
    // A longer text is not cut: it pushes the rest of its line to the right.
    return Padded(entry.name, 25) + Padded(entry.material, 17) + Padded(entry.thickness, 14) +
           Padded(entry.dielectric, 22) + (entry.shown ? "Shown" : "Hidden") + "\n";
}

bool LayerStackupReport::Write(const std::string& reportPath, const std::string& documentPath,
                               const std::vector<StackupEntry>& entries,
                               const plat::Window* parent) {
    PagedReportWriter writer;
    PagedReportWriter::showHeaderText = true;
    const std::string header = HeaderText(LoadResString(kTitle), documentPath);
    if (!writer.Open(reportPath.c_str(), PagedReportWriter::kModeCreate, header.c_str(), true,
                     true, parent)) {
        writer.ReportFileError(parent);
        return false;
    }
    PagedReportWriter::showTopTitle = false;
    PagedReportWriter::showBottomTitle = false;
    writer.ShowBottomTitle(false);
    writer.SetPageHeader(true);
    PagedReportWriter::linesPerPage = kPageLength;
    writer.SetLineWidth(kWidth);
    bool ok = writer.WriteText((LoadResString(kHeading) + "\n").c_str());
    for (const StackupEntry& entry : entries) {
        ok = ok && writer.WriteText(EntryLine(entry).c_str());
    }
    // Close runs even after a failed write, since it stands before ok in the condition.
    return writer.Close(true) && ok;
}
