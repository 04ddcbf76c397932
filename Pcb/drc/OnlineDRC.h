// The board's online design rule check: its settings (record 0x84 of the board settings, the
// text form's online flags) and the run over the objects a batch of changes put onto the
// board, with its report file beside the board, its markers, beeps and status line.
#pragma once

#include <cstdint>
#include <string>

class DrcChangedObjects;
class FileObj;
class PcbDesign;

class OnlineDRC {
public:
    static constexpr uint8_t kRecordType = 0x84;
    // The status line text of a run that found errors ("%d" errors).
    static constexpr uint32_t kErrorsFoundText = 2803;
    // The report file's name.
    static constexpr uint32_t kReportNameText = 2801;

    // The settings bytes in the order the document keeps them (and the text form lists them).
    enum Setting : int32_t {
        kEnabled = 0,
        kShowReport,
        kCategory10,
        kCategory16,
        kSameComponent,
        kCategory20,
        kCategory15,
        kCategory11,
        kCategory17,
        kSettingCount
    };

    OnlineDRC() = default;

    // The record of type 0x84: enabled, show report, categories 10, 16, 20, 15, 11, 17, then
    // the same-component switch only when the record holds a ninth byte. False for another
    // type or a short record.
    bool Read(FileObj* stream);
    // The same record, all nine bytes.
    bool Write(FileObj* stream) const;
    // The nine setting bytes, not the next number.
    bool CopySettings(OnlineDRC& target) const;

    // The next number after the largest marker number on layer 0 of the board, and the rules
    // manager's largest clearance computed anew.
    void Prepare(PcbDesign& design);
    // Runs the enabled checks over the changed objects and their nets, writes the report
    // beside the board, places the error markers, beeps and shows the error count. The number
    // of errors reported; 0 and nothing done while the check is off or nothing changed.
    int32_t Run(PcbDesign& design, const DrcChangedObjects& changed);
    // What a run that reported errors tells the user: one beep, a second one for more than
    // one error, and the count on the status line.
    static void AnnounceErrors(int32_t errors);

    bool IsEnabled() const { return settings[kEnabled] != 0; }
    bool IsOn(Setting setting) const { return settings[setting] != 0; }

    // Start values of a new board: categories 10, 11 and 17 and the same-component switch on.
    uint8_t settings[kSettingCount] = {0, 0, 1, 0, 1, 0, 0, 1, 1};
    int32_t nextNumber = 1;
};

// The report file's path: the name of string 2801 in the open board's folder (the current
// folder for a board never saved).
std::string OnlineReportPath(const PcbDesign& design);
