// The library contents report (kind 9): each open component library and its components, four
// names a line in text output.
#include <cstdio>

#include "Pcb/reports/PcbCustomReports.h"
#include "cmn/reports/ReportWaitCursor.h"
#include "etc/LibraryFiles.h"
#include "gen/Assert.h"

namespace {

constexpr uint32_t kLibraryLabelId = 2698;
constexpr uint32_t kCountLabelId = 2705;
constexpr size_t kNamesPerLine = 4;

}  // namespace

std::vector<PcbCustomReportsDlg::LibraryContents> PcbCustomReportsDlg::OpenLibraries() const {
    return ListLibraryContents();
}

bool PcbCustomReportsDlg::GenerateLibraryReport(ReportDefinition& definition) {
    definition.columnWidth = 30;
    const std::string sep = separator;
    BeginReportWait();
    const std::vector<LibraryContents> libraries = OpenLibraries();
    EndReportWait();
    if (format == 3 && !BeginTreeReport(definition)) {
        return false;
    }
    if (format != 3 && (format == 1 || definition.originLinesOn != 0)) {
        writer.WriteText(AString::LoadResString(13517).c_str());
    }
    CKelpEx cursor;
    BeginReportWait();
    DefineTreeItemType();
    const std::string libraryLabel = AString::LoadResString(kLibraryLabelId);
    const std::string countLabel = AString::LoadResString(kCountLabelId);
    const auto countLine = [&](size_t count) {
        writer.WriteText(("\n" + countLabel + std::to_string(count) + "\n").c_str());
    };
    bool any = false;
    for (const LibraryContents& library : libraries) {
        if (any && format == 1) {
            countLine(libraries[&library - &libraries[0] - 1].components.size());
        }
        any = true;
        if (format == 1) {
            writer.WriteText((libraryLabel + " " + library.fileName + "\n").c_str());
        } else if (format == 3) {
            AddTreeTable(library.fileName.c_str(), cursor);
        } else {
            writer.WriteText(
                (Quoted(libraryLabel) + sep + Quoted(library.fileName) + "\n").c_str());
        }
        size_t onLine = 0;
        for (size_t i = 0; i < library.components.size(); ++i) {
            const std::string& name = library.components[i];
            if (format == 1) {
                char padded[300];
                std::snprintf(padded, sizeof padded, "%-*s", 31, name.c_str());
                writer.WriteText(padded);
            } else if (format == 3) {
                AddTreeItem(name.c_str(), i == 0, cursor);
            } else {
                writer.WriteText((onLine == 0 ? Quoted(name) : sep + Quoted(name)).c_str());
            }
            ++onLine;
            if (format != 3 && (i + 1) % kNamesPerLine == 0) {
                writer.WriteText("\n");
                onLine = 0;
            }
        }
        // A delimited line of fewer than four names is ended like the others.
        if (format != 1 && format != 3 && onLine != 0) {
            writer.WriteText("\n");
        }
    }
    if (format == 1) {
        countLine(libraries.empty() ? 0 : libraries.back().components.size());
    }
    EndReportWait();
    return true;
}
