// The state of one text design import (progress dialog, error log, counts, cancel flag, file
// unit, format version, lookup tables), the two diagnostics every part of the reader reports
// through, and the conversion of the file's numbers and angles.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "etc/ascii/AsciiLists.h"
#include "cmn/shell/ErrorBx.h"

class PercentCancelDlg;
class ReportWriter;

// Message ids of the import.
inline constexpr uint32_t kTextWarningLine = 2191;
inline constexpr uint32_t kTextErrorLine = 2192;
inline constexpr uint32_t kTextHexTooLarge = 5025;
inline constexpr uint32_t kTextBadBaseName = 5260;
inline constexpr uint32_t kTextCannotOpen = 5262;
inline constexpr uint32_t kTextStringAtEnd = 5263;
inline constexpr uint32_t kTextTokenOverflow = 5264;
inline constexpr uint32_t kTextNumberSaturated = 5276;
inline constexpr uint32_t kTextLayerOutOfRange = 5285;
inline constexpr uint32_t kTextStringTooLong = 5292;
inline constexpr uint32_t kTextBadInstanceName = 5302;
inline constexpr uint32_t kTextOutOfMemory = 5310;
// A pad, via or text style named beyond the style name limit.
inline constexpr uint32_t kTextStyleNameTooLong = 55297;
inline constexpr uint32_t kTextAttrRefused = 5316;
inline constexpr uint32_t kTextPointSizeRange = 6106;
inline constexpr uint32_t kTextProgressCaption = 10508;
inline constexpr uint32_t kTextProgressText = 10509;
inline constexpr uint32_t kTextRebuildingNets = 10512;
inline constexpr uint32_t kTextLinkingStyles = 10513;
inline constexpr uint32_t kTextLogTitle = 10514;
inline constexpr uint32_t kTextOfferLog = 10525;
inline constexpr uint32_t kTextErrorCount = 10526;
inline constexpr uint32_t kTextWarningCount = 10527;

struct TextImportState {
    std::unique_ptr<PercentCancelDlg> progress;
    // The error log; the import writes a file, checks may give any writer.
    std::unique_ptr<ReportWriter> log;
    int32_t errorCount = 0;
    int32_t warningCount = 0;
    bool cancelled = false;
    // On until the library section has been read.
    bool librarySection = true;
    // Above 0 while a schematic part of the file is read (its form only).
    int32_t schematicDepth = 0;
    // Set once the board design's objects have been added.
    bool boardRead = false;
    // Set when an object of the file was given a link to a dimension.
    bool dimensionLinksRead = false;
    int32_t fileUnit = 0;
    float formatVersion = 0.0f;
    int16_t layerOrder = 1;
    // Positions and the total are shifted right by this much so that a file of any size fits
    // the dialog's 32-bit range.
    int32_t progressShift = 0;
    TextImportTables tables;

    TextImportState();
    ~TextImportState();
    // Back to the state before any import; frees what the last one left.
    void Reset();
};

// Only one import runs at a time.
TextImportState& TheTextImport();

// One log line with the current line number and the message of the id formatted with the
// arguments (at most 399 characters); counts a warning or an error. The result is that of
// the write.
bool TextImportWarningArgs(uint32_t messageId, std::span<const MessageArg> args);
bool TextImportErrorArgs(uint32_t messageId, std::span<const MessageArg> args);

template <typename... Args>
bool TextImportWarning(uint32_t messageId, const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return TextImportWarningArgs(messageId, std::span(list, sizeof...(Args)));
}

template <typename... Args>
bool TextImportError(uint32_t messageId, const Args&... args) {
    const MessageArg list[] = {MessageArg(args)..., MessageArg(0)};
    return TextImportErrorArgs(messageId, std::span(list, sizeof...(Args)));
}

// One error or warning line with the current line number and a ready text; counts nothing.
// A diagnostic without a log is an internal error.
bool WriteTextDiagnostic(uint32_t lineFormat, const char* text);

// A number of the file in a unit (0 mil, 1 inch, 2 mm, 3 cm, 4 database units) in database
// units: rounded half away from zero (database units truncated). A result beyond 32 bits is
// saturated with warning 5276.
int32_t ScaleTextValue(double value, int32_t unitCode);
// Degrees in tenths, rounded half away from zero, remainder of 3600 with the sign kept.
int32_t FileAngleToTenths(double degrees);
// An integer number of the file; beyond 32 bits saturated with warning 5276.
int32_t TextInteger(double value);
