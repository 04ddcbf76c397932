// The application's configuration manager: the settings the shared helpers read now (display
// unit, millimetre decimals, external viewer path), and the process-wide instance.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class ConfigMgr {
public:
    static constexpr int32_t kIntegerCount = 5;
    static constexpr int32_t kTextCount = 6;
    // Integer table entry 4: decimals of millimetre lengths.
    static constexpr int32_t kMmDecimals = 4;
    // Text table entry 1: the external program that opens a file for the user.
    static constexpr int32_t kViewerPath = 1;
    // Longest text a setting holds, like a path.
    static constexpr size_t kTextLimit = 260;

    ConfigMgr();
    virtual ~ConfigMgr() = default;

    virtual void SetDefaults();

    // Unit code of lengths shown and typed: 0 mil, 1 inch, 2 mm, 3 cm; above 3 database units.
    int32_t m_nDisplayUnits;

    // Integer setting by index; an index out of range is an internal error and gives 0.
    int32_t GetInteger(int32_t index) const;
    void SetInteger(int32_t index, int32_t value);

    // Copies text setting `index` into the buffer, at most size - 1 characters and a terminator;
    // false (and an internal error) for a bad index, buffer or size.
    bool GetText(int32_t index, char* buffer, int32_t size) const;
    const std::string& GetText(int32_t index) const;
    // Texts are cut to kTextLimit characters.
    void SetText(int32_t index, const std::string& text);

private:
    std::array<int32_t, kIntegerCount> integers_;
    std::array<std::string, kTextCount> texts_;
};

// The program's configuration manager, or null when none is set. Not owned.
ConfigMgr* GetConfigMgr();
void SetConfigMgr(ConfigMgr* config);
