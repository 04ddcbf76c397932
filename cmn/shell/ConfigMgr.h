// The user options both viewers share: three tables of settings keyed by resource string ids
// (17 flags, 5 integers, 6 texts), a handful of single settings, the output file-name
// templates with their expansion, and the program's instance.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ConfigMgr {
public:
    static constexpr int32_t kFlagCount = 17;
    static constexpr int32_t kIntegerCount = 5;
    static constexpr int32_t kTextCount = 6;
    static constexpr int32_t kOptionFlagCount = 8;
    // Flag table entry 1: Ctrl and Shift swap their roles in the views.
    static constexpr int32_t kSwapCtrlShift = 1;
    // Integer table entry 4: decimals of millimetre lengths.
    static constexpr int32_t kMmDecimals = 4;
    // Text table entry 1: the external program that opens a file for the user.
    static constexpr int32_t kViewerPath = 1;
    // Text table entry 4: the output folder of the file-name templates.
    static constexpr int32_t kOutputFolder = 4;
    // Longest text a setting holds, like a path.
    static constexpr size_t kTextLimit = 260;

    // One entry of a table: its key and its default (a resource string id for texts).
    struct TableEntry {
        uint32_t keyId;
        int32_t defaultValue;
    };
    static const std::array<TableEntry, kFlagCount> kFlagTable;
    static const std::array<TableEntry, kIntegerCount> kIntegerTable;
    static const std::array<TableEntry, kTextCount> kTextTable;

    // The tables are sized and hold their defaults (texts empty until loaded).
    ConfigMgr();
    virtual ~ConfigMgr() = default;

    // Sizes the tables and empties the texts.
    bool InitTables();
    // The single settings; the tables are filled by Load.
    virtual void SetDefaults();
    // Reads every setting from the settings file; a missing key keeps its default.
    virtual void Load();
    // Writes the settings back when anything changed.
    virtual void Save();

    // Copies text entry `index` into the buffer (at most size - 1 characters); its length.
    int32_t GetString(int32_t index, char* buffer, int32_t size) const;
    // Index 0 to 7.
    uint8_t GetOptionFlag(int32_t index) const;
    int32_t GetRotationStep() const { return m_nRotationStep; }
    // Everything but the template table goes over; the template table too unless other is this.
    bool CopyTo(ConfigMgr& other) const;

    bool FindFileNameTemplate(uint32_t keyId, std::string& text) const;
    void SetFileNameTemplate(uint32_t keyId, const std::string& text);
    // The template with its variables (output folder, file folder, file title) filled from
    // the file path; false when there is no template, a variable is empty or a bracket is
    // out of place.
    bool ExpandFileNameTemplate(uint32_t keyId, const char* filePath, std::string& text) const;

    // Table entries by index; an index out of range is an internal error (0, "" or nothing).
    uint8_t GetFlag(int32_t index) const;
    void SetFlag(int32_t index, uint8_t value);
    int32_t GetInteger(int32_t index) const;
    void SetInteger(int32_t index, int32_t value);
    // Copies text setting `index` into the buffer, at most size - 1 characters and a terminator;
    // false (and an internal error) for a bad index, buffer or size.
    bool GetText(int32_t index, char* buffer, int32_t size) const;
    const std::string& GetText(int32_t index) const;
    // Texts are cut to kTextLimit characters.
    void SetText(int32_t index, const std::string& text);

    uint8_t m_bModified = 0;
    uint8_t m_bOption7361 = 1;
    std::array<uint8_t, kOptionFlagCount> m_abOptionFlags{};
    // While 0 the cross-probing topic ignores requests.
    uint8_t m_bCrossProbe = 1;
    uint8_t m_bOption7365 = 1;
    // The auto-pan margin, a percentage.
    int32_t m_nOption7366 = 25;
    // Tenths of a degree.
    int32_t m_nRotationStep = 450;
    // Always above 1.
    float m_fZoomFactor = 2.0f;
    int32_t m_nOption7371 = 100;
    // Unit code of lengths shown and typed: 0 mil, 1 inch, 2 mm, 3 cm; above 3 database units.
    int32_t m_nDisplayUnits = 0;

protected:
    std::vector<uint8_t> flags_;
    std::vector<int32_t> integers_;
    std::vector<std::string> texts_;
    std::map<uint32_t, std::string> templates_;

private:
    void LoadTables();
    void LoadSingleSettings();
    void LoadOptionFlags(const char* value);
};

// The program's configuration manager, or null when none is set. Not owned.
ConfigMgr* GetConfigMgr();
void SetConfigMgr(ConfigMgr* config);
