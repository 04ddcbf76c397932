// Printing on a system printer through the spooler.
#include "platform/graphics/SpoolDc.h"

#include <errno.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/system/Process.h"

namespace plat {

namespace {

constexpr size_t kMaxNameLength = 127;
constexpr size_t kMaxSpoolerAnswer = 4096;
constexpr size_t kMaxListOutput = 1 << 20;

// The name lives in a function-local static: it is built on first use and then shared by every
// SpoolDc, so a change affects all later jobs.
std::string& SpoolProgramName() {
    static std::string program = "lp";
    return program;
}

std::string& ListProgramName() {
    static std::string program = "lpstat";
    return program;
}

// A new empty file in the temporary folder for the document; empty when none can be made.
std::string MakeSpoolFile() {
    // TMPDIR counts only when it is an absolute path; unset, empty or relative values fall back to
    // /tmp.
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder != nullptr && *folder == '/' ? folder : "/tmp") +
                          "/brasca-print-XXXXXX.pdf";
    // mkstemps fills in the X's within the string itself and creates the file under that name, so
    // no other process can claim it in between. The 4 is the length of ".pdf", which stays as it
    // is.
    const int fd = ::mkstemps(pattern.data(), 4);
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

// The first line of the spooler's answer, for the message.
std::string FirstLine(const std::string& text) {
    // Without a line break, find gives npos and substr returns the whole text.
    const size_t end = text.find('\n');
    return text.substr(0, end);
}

}  // namespace

bool IsValidPrinterName(std::string_view name) {
    // A leading "-" is refused because the name becomes a command-line argument and could be read
    // as an option.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up out of the control-character test where char is
        // signed, so UTF-8 names pass.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7F || c == '/' || c == '\\' || c == '#' || c == ',' || c == '"' ||
            c == '\'') {
            return false;
        }
    }
    return true;
}

// Splits at line feeds and drops one trailing carriage return, so "Office\r\nLab 2\nHall" gives
// Office and Hall; the middle line has a blank. A last line without a line feed still counts.
std::vector<std::string> ParsePrinterList(std::string_view output) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < output.size()) {
        size_t end = output.find('\n', start);
        if (end == std::string_view::npos) {
            end = output.size();
        }
        std::string_view line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (IsValidPrinterName(line)) {
            names.emplace_back(line);
        }
        start = end + 1;
    }
    return names;
}

void SetPrinterListProgram(std::string program) {
    ListProgramName() = program.empty() ? "lpstat" : std::move(program);
}

std::vector<std::string> ListSystemPrinters() {
    std::string output;
    // Any status but 0 gives an empty list, even if some output was already read.
    if (RunProgramForOutput({ListProgramName(), "-e"}, kMaxListOutput, output) != 0) {
        return {};
    }
    return ParsePrinterList(output);
}

void SpoolDc::SetSpoolProgram(std::string program) {
    SpoolProgramName() = program.empty() ? "lp" : std::move(program);
}

const std::string& SpoolDc::SpoolProgram() {
    return SpoolProgramName();
}

std::unique_ptr<SpoolDc> SpoolDc::Create(const std::string& printerName, PrintTarget page) {
    if (!IsValidPrinterName(printerName)) {
        return nullptr;
    }
    // The document's file is made when it starts; the page is checked against a stand-in path.
    page.outputPath = "/";
    if (PdfDc::Create(page) == nullptr) {
        return nullptr;
    }
    page.outputPath.clear();
    return std::unique_ptr<SpoolDc>(new SpoolDc(printerName, page));
}

SpoolDc::SpoolDc(std::string printerName, const PrintTarget& target)
    : PdfDc(target), printerName_(std::move(printerName)) {}

SpoolDc::~SpoolDc() {
    AbortDoc();
}

bool SpoolDc::StartDoc(std::string_view name) {
    // The file has to exist and be set as the output path before the base class starts the
    // document; if that start fails, the file is removed again.
    const std::string file = MakeSpoolFile();
    if (file.empty()) {
        SetPrinterError(std::string("no file for the print job in the temporary folder: ") +
                        std::strerror(errno));
        return false;
    }
    SetOutputPath(file);
    title_ = name;
    if (!PdfDc::StartDoc(name)) {
        std::remove(file.c_str());
        return false;
    }
    return true;
}

bool SpoolDc::EndDoc() {
    // Copied, not referenced, so the name is still at hand after the base class has ended the
    // document.
    const std::string file = Target().outputPath;
    if (!PdfDc::EndDoc()) {
        return false;
    }
    std::string answer;
    // The PDF must be complete before the spooler reads it, so this comes after the base EndDoc.
    // An empty title is sent as "Print".
    const int status = RunProgramForOutput(
        {SpoolProgramName(), "-d", printerName_, "-t", title_.empty() ? "Print" : title_, file},
        kMaxSpoolerAnswer, answer, true);
    // The file is removed whether or not the spooler took it, so a failed job cannot be sent again
    // from it.
    std::remove(file.c_str());
    if (status != 0) {
        // A negative status means the program did not run, so there is no answer to quote; a
        // positive one is its own exit code, reported with the first line it printed.
        SetPrinterError(
            status < 0 ? "the print spooler (" + SpoolProgramName() + ") could not be run"
                       : SpoolProgramName() + " -d " + printerName_ + ": " + FirstLine(answer));
        return false;
    }
    return true;
}

}  // namespace plat
