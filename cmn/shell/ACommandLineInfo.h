// The viewers' command-line record: the framework's options plus their own single-letter flags
// (print, print with a selection, start minimised, the batch modes and a few kept for others)
// and the plain parameters those flags take.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/framework/CommandLineInfo.h"

class ACommandLineInfo : public plat::CommandLineInfo {
public:
    ACommandLineInfo() = default;

    void ParseParam(std::string_view text, bool isFlag, bool isLast) override;

    uint8_t m_bPrint = 0;
    uint8_t m_bPrintTo = 0;
    uint8_t m_bMinimized = 0;
    uint8_t m_bPrintSelection = 0;
    uint8_t m_bOptionE = 0;
    uint8_t m_bOptionR = 0;
    uint8_t m_bOptionO = 0;
    uint8_t m_bOptionD = 0;
    uint8_t m_bBatchA = 0;
    uint8_t m_bBatchB = 0;
    std::string m_strPrintSelection;
    std::string m_strOptionE;
    std::string m_strOptionR;
    std::string m_strOptionO;
    std::string m_strBatch1;
    std::string m_strBatch2;
    // Values no option took beyond the one design (and the two files of a conversion).
    int32_t extraValues = 0;

protected:
    void ParseOptionFlag(std::string_view flag);
    void ParseOptionValue(std::string_view value);
};
