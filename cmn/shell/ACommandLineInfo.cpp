// The viewers' command-line options.
#include "cmn/shell/ACommandLineInfo.h"

#include <strings.h>

namespace {

// Sorts the command line into switches and the values that belong to them. A flag only sets its
// switch, compared without regard to case; a later value goes to the first test in
// ParseOptionValue that has its switch set and its text still empty. The order of those tests
// therefore matters: "r x o y" stores x for r and y for o, while "r o x y" stores x for o and
// passes y on as the design.
bool IsFlag(std::string_view flag, const char* name) {
    const std::string text(flag);
    return ::strcasecmp(text.c_str(), name) == 0;
}

}  // namespace

void ACommandLineInfo::ParseParam(std::string_view text, bool isFlag, bool isLast) {
    if (isFlag) {
        ParseOptionFlag(text);
    } else {
        ParseOptionValue(text);
    }
    ParseLast(isLast);
}

void ACommandLineInfo::ParseOptionFlag(std::string_view flag) {
    if (IsFlag(flag, "pt")) {
        m_bPrintTo = 1;
    } else if (IsFlag(flag, "p")) {
        m_bPrint = 1;
    } else if (IsFlag(flag, "c")) {
        m_bPrintSelection = 1;
    } else if (IsFlag(flag, "i")) {
        m_bMinimized = 1;
    } else if (IsFlag(flag, "e")) {
        m_bOptionE = 1;
    } else if (IsFlag(flag, "r")) {
        m_bOptionR = 1;
    } else if (IsFlag(flag, "o") && m_bOptionR != 0) {
        // Counts only after r; before it, the letter goes to the framework's ParseFlag.
        m_bOptionO = 1;
    } else if (IsFlag(flag, "d") && m_bOptionR != 0) {
        m_bOptionD = 1;
    } else if (IsFlag(flag, "a")) {
        m_bMinimized = 1;
        m_bBatchA = 1;
    } else if (IsFlag(flag, "b")) {
        m_bMinimized = 1;
        m_bBatchB = 1;
    } else {
        ParseFlag(flag);
    }
}

void ACommandLineInfo::ParseOptionValue(std::string_view value) {
    if (m_bPrintSelection != 0 && m_strPrintSelection.empty()) {
        m_strPrintSelection = value;
    } else if (m_bPrintTo != 0 && printerName.empty()) {
        printerName = value;
    } else if (m_bOptionE != 0 && m_strOptionE.empty()) {
        m_strOptionE = value;
    } else if (m_bOptionR != 0 && m_strOptionR.empty() && m_bOptionO == 0) {
        m_strOptionR = value;
    } else if (m_bOptionR != 0 && m_bOptionO != 0 && m_strOptionO.empty()) {
        m_strOptionO = value;
    } else if (m_bBatchA == 0 && m_bBatchB == 0) {
        if (!fileName.empty() && shellCommand != ShellCommand::PrintTo) {
            ++extraValues;
        }
        ParseValue(value);
    } else if (m_strBatch1.empty()) {
        // In a batch mode the values a, b, c leave a here, c in m_strBatch2 and one counted as
        // extra.
        m_strBatch1 = value;
    } else {
        // The last value names the output; one in between is counted.
        if (!m_strBatch2.empty()) {
            ++extraValues;
        }
        m_strBatch2 = value;
    }
}
