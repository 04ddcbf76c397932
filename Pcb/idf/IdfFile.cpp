// Reading, applying and writing IDF files, and the import's error log.
#define ZASSERT_SOURCE "Pcb/IdfFile"
#include "Pcb/idf/IdfFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/idf/IdfSections.h"
#include "Pcb/nets/PcbNtMgr.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/ErrorBx.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/AFilenameString.h"
#include "cmn/util/MorvelLibFiles.h"
#include "cmn/view/APort.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace {

// Reads an IDF board file into a list of section objects, applies them to the design, writes
// sections out and leaves an error log. Import runs Read, then Apply if Read succeeded, then
// WriteErrorLog if reading failed or the handler holds errors. Read takes the header, the board
// outline, the middle sections and the placement in that order. Each section parses its own
// records through the shared handler, whose read position ties the steps together: SkipToSection
// must leave it on a keyword before the next section is chosen. ReadLibrary works the same way,
// but keeps just the header and the electrical sections.
bool IsKeyword(const std::string& token, const char* keyword) {
    return StrCompareNoCase(token.c_str(), keyword) == 0;
}

// Line feeds as CR LF, as the log has always been written.
std::string WithCrLf(const std::string& text) {
    // Expects bare line feeds: a text that already holds CR LF would come out with two carriage
    // returns before each line feed.
    std::string out;
    // Leaves room for one added carriage return in 16 characters, so a text with longer lines is
    // built without growing the buffer.
    out.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            out.push_back('\r');
        }
        out.push_back(c);
    }
    return out;
}

// The program's name over the log's boxes.
std::string Caption() {
    return LoadResString(2400);
}

}  // namespace

std::string IdfTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 19 characters for a four-digit year, which fits with the closing null.
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d.%H:%M:%S", &local);
    return text;
}

CIdfFile::CIdfFile(CFileHandler& handler, PcbDesign& design)
    : handler_(handler), design_(design), port_(CurrentPort) {
    ZASSERT(design.GetPcbNetMgr() != nullptr);
    // The result of BeginDraw is remembered because the destructor may call EndDraw only for a
    // drawing that was begun.
    drawing_ = port_ != nullptr && port_->BeginDraw();
}

CIdfFile::~CIdfFile() {
    // Cleared by hand: as a member, the list would otherwise be destroyed after this body, when
    // the drawing has already ended.
    sections.clear();
    if (drawing_) {
        port_->EndDraw();
    }
}

// Finds the first section that is, or derives from, CIdfLibHeaderSection. The pointer belongs to
// the list and is valid as long as the section stays in it.
const CIdfLibHeaderSection* CIdfFile::Header() const {
    for (const auto& section : sections) {
        if (const auto* header = dynamic_cast<const CIdfLibHeaderSection*>(section.get())) {
            return header;
        }
    }
    return nullptr;
}

// --- reading ---

bool CIdfFile::Import(const IdfImportOptions& options) {
    const bool read = Read(options);
    if (read) {
        Apply();
    }
    // The count is checked after Apply because the sections also record errors while they change
    // the board, for example a keepout outside the workspace, without making the read fail.
    if (!read || handler_.GetErrorCount() > 0) {
        WriteErrorLog(options.fileName);
    }
    return read;
}

bool CIdfFile::ReadSection(std::unique_ptr<CIdfSection> section, bool keep,
                           const IdfImportOptions& options) {
    // An unwanted section is read as well, because reading is what moves the handler past it; it
    // is then destroyed on return. The options have to be in place before Read on both paths.
    section->InitImport(options);
    if (!keep) {
        return section->Read();
    }
    // Added before it is read, so a section that fails stays in the list; Import then applies none
    // of the list.
    return Add(std::move(section)).Read();
}

bool CIdfFile::Read(const IdfImportOptions& options) {
    if (!handler_.IsOpen()) {
        handler_.AddError(CIdfSection::kErrOpen);
        return false;
    }
    const auto fail = [this] {
        handler_.AddError(CIdfSection::kErrRead);
        return false;
    };
    const std::string first = handler_.PeekString();
    if (!SkipToSection()) {
        return fail();
    }
    if (IsKeyword(first, ".HEADER") &&
        !ReadSection(std::make_unique<CIdfHeaderSection>(*this), true, options)) {
        return fail();
    }
    if (!SkipToSection()) {
        return fail();
    }
    if (handler_.PeekEquals(".BOARD_OUTLINE")) {
        auto outline = std::make_unique<CIdfBoardOutlineSection>(*this);
        outline->outlineLineWidth = options.outlineLineWidth;
        if (!ReadSection(std::move(outline), options.boardOutline, options)) {
            return fail();
        }
    }
    if (!SkipToSection() || !ReadMiddleSections(options)) {
        return fail();
    }
    // At the end of the file the peeked token is empty, so a file without a placement still reads
    // successfully. What follows the placement is not read.
    if (handler_.PeekEquals(".PLACEMENT") &&
        !ReadSection(std::make_unique<CIdfPlacementSection>(*this), options.placement, options)) {
        return fail();
    }
    return true;
}

bool CIdfFile::ReadMiddleSections(const IdfImportOptions& options) {
    // The sections are taken in whatever order they come. A .BOARD_OUTLINE met here has no branch
    // of its own and is skipped like an unknown section.
    for (std::string token = handler_.PeekString();
         !IsKeyword(token, ".PLACEMENT") && !handler_.AtEnd(); token = handler_.PeekString()) {
        std::unique_ptr<CIdfSection> section;
        // Stays true for the sections that no option switches off: other outlines, route outlines,
        // via and place keepouts, and notes.
        bool keep = true;
        if (IsKeyword(token, ".OTHER_OUTLINE")) {
            section = std::make_unique<CIdfOtherOutlineSection>(*this);
        } else if (IsKeyword(token, ".ROUTE_OUTLINE")) {
            section = std::make_unique<CIdfRouteOutlineSection>(*this);
        } else if (IsKeyword(token, ".PLACE_OUTLINE")) {
            auto outline = std::make_unique<CIdfPlaceOutlineSection>(*this);
            outline->roomLayer = options.roomLayer;
            section = std::move(outline);
            keep = options.placeOutlines;
        } else if (IsKeyword(token, ".ROUTE_KEEPOUT")) {
            section = std::make_unique<CIdfRouteKeepoutSection>(*this);
            keep = options.routeKeepouts;
        } else if (IsKeyword(token, ".VIA_KEEPOUT")) {
            section = std::make_unique<CIdfViaKeepoutSection>(*this);
        } else if (IsKeyword(token, ".PLACE_KEEPOUT")) {
            section = std::make_unique<CIdfPlaceKeepoutSection>(*this);
        } else if (IsKeyword(token, ".PLACE_REGION")) {
            auto region = std::make_unique<CIdfPlaceRegionSection>(*this);
            region->roomLayer = options.roomLayer;
            section = std::move(region);
            keep = options.placeRegions;
        } else if (IsKeyword(token, ".DRILLED_HOLES")) {
            section = std::make_unique<CIdfDrilledHolesSection>(*this);
            keep = options.drilledHoles;
        } else if (IsKeyword(token, ".NOTES")) {
            section = std::make_unique<CIdfNotesSection>(*this);
        }
        // No section object means an unknown keyword. SkipSection answers true, so such a section
        // does not fail the import.
        const bool read =
            section != nullptr ? ReadSection(std::move(section), keep, options) : SkipSection();
        if (!read || !SkipToSection()) {
            return false;
        }
    }
    return true;
}

bool CIdfFile::SkipToSection() {
    while (!handler_.AtEnd()) {
        const std::string token = handler_.PeekString();
        // The keyword is only peeked, so the caller finds it unread and can choose the section by
        // it.
        if (!token.empty() && token[0] == '.') {
            return true;
        }
        handler_.ReadString();
        // A line of blanks reads as an empty token: white space, not the start of a section.
        if (handler_.AtEnd()) {
            return token.empty();
        }
    }
    return true;
}

bool CIdfFile::SkipSection() {
    std::string token;
    while (handler_.ReadToken(token)) {
        // A token that contains .END_ closes the section, whatever name follows. One more token is
        // taken after it, the line feed when the keyword ends its line. Without an end keyword,
        // everything up to the end of the file is consumed.
        if (token.find(".END_") != std::string::npos) {
            handler_.ReadString();
            return true;
        }
    }
    return true;
}

bool CIdfLibrary::ReadLibrary() {
    CFileHandler& handler = Handler();
    const std::string first = handler.PeekString();
    if (!SkipToSection()) {
        return false;
    }
    if (IsKeyword(first, ".HEADER") && !Add(std::make_unique<CIdfLibHeaderSection>(*this)).Read()) {
        return false;
    }
    if (!SkipToSection()) {
        return false;
    }
    // Each pass consumes one section, by its own Read or by SkipSection, and stops on the next
    // keyword or at the end, so the loop makes progress.
    while (!handler.AtEnd()) {
        if (handler.PeekEquals(".ELECTRICAL")) {
            if (!Add(std::make_unique<CIdfElectricalSection>(*this)).Read()) {
                return false;
            }
        } else {
            SkipSection();
        }
        if (!SkipToSection()) {
            return false;
        }
    }
    return true;
}

// --- applying ---

bool CIdfFile::Apply() {
    // The selection is cleared before objects are taken off or replaced, as it could hold some of
    // them.
    GetDesignHooks().ClearSelection(design_.selectTool);
    PcbNetMgr* nets = design_.GetPcbNetMgr();
    if (nets == nullptr) {
        return true;
    }
    // The batch encloses all sections. The outline, the pours and the notification come after the
    // last one, because pours refreshed earlier would miss keepouts still to be placed.
    nets->BeginBatch();
    for (const auto& section : sections) {
        section->ImportToDesign();
    }
    nets->UpdateBoardOutline();
    nets->RefreshCopperPours();
    nets->PostNetsChanged();
    nets->EndBatch(false);
    return true;
}

// --- writing ---

bool CIdfFile::Write() {
    if (!handler_.IsOpen() || !handler_.IsWriting()) {
        return false;
    }
    for (const auto& section : sections) {
        // Write builds nothing itself: the sections have to be in the list already, for example
        // from ExportSection.
        if (!section->IsEmpty()) {
            section->Write();
        }
    }
    return true;
}

bool CIdfFile::ExportSection(std::unique_ptr<CIdfSection> section,
                             const IdfExportOptions& options) {
    section->InitExport(options);
    return Add(std::move(section)).ExportFromDesign();
}

// --- the error log ---

std::string CIdfFile::ErrorLogPath(const std::string& idfPath) {
    // Beside the IDF file, where the user looks, rather than in the current folder.
    return AFilenameString(idfPath).PathWithoutExtension() + ".err";
}

std::string CIdfFile::ErrorLogText() const {
    std::string text =
        "IDF Version 3.0 \"Zentor 2004 IDF Import Error Log\"  " + IdfTimeStamp() + "\n";
    // The texts are joined as they are, so each error has to bring its own line end.
    for (const std::string& error : handler_.Errors()) {
        text += error;
    }
    return WithCrLf(text);
}

void CIdfFile::WriteErrorLog(const std::string& idfPath) {
    const std::string path = ErrorLogPath(idfPath);
    const std::string text = ErrorLogText();
    // Binary mode, as the text already has its CR LF line ends.
    std::FILE* log = std::fopen(path.c_str(), "wb");
    bool written = log != nullptr && std::fwrite(text.data(), 1, text.size(), log) == text.size();
    const int cause = errno;
    if (log != nullptr) {
        // fclose stands first in the condition so that the log is closed even after a failed
        // write. A failed close also counts as not written.
        written = std::fclose(log) == 0 && written;
    }
    if (!written) {
        const MessageArg args[] = {MessageArg(path), MessageArg(static_cast<uint32_t>(cause))};
        ShowMessageBox(kSeverityError, kButtonsOk, FormatMessage(kLogNotOpened, args).c_str(),
                       Caption().c_str(), nullptr);
        return;
    }
    if (ShowMessageBox(kSeverityInfo, kButtonsYesNo, kViewLogQuestion, Caption().c_str(),
                       nullptr, path) == kAnswerOkYes) {
        OpenFileInViewer(path.c_str());
    }
}
