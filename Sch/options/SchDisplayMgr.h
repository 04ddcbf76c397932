// How the schematic viewer draws: the layer, background, grid, selection, highlight and object
// colours, the display switches objects and views consult, dimming toward the background, and
// the layout of the design manager's lists, each under its own key of the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmn/view/DisplayMgr.h"

class DrawObj;

class SchDisplayMgr : public DisplayMgr {
public:
    using ColumnList = std::vector<std::pair<std::string, int32_t>>;
    static constexpr int32_t kListSettingCount = 12;
    static constexpr int32_t kColumnListCount = 6;
    static constexpr int32_t kObjectColorCount = 6;
    // While the current tool is of this kind the emphasis and panel switches answer false.
    static constexpr int32_t kPanelToolKind = 35;

    SchDisplayMgr();

    // The emphasis switch.
    bool IsDimming() const override;
    // Each channel moves toward the background's by the dim percentage.
    plat::Colour DimColor(plat::Colour colour) const override;
    bool ShowsScrollBars() const override { return scrollBars != 0; }
    virtual bool GetSwitchB() const { return switchB != 0; }

    virtual void SetDefaults();
    // Every value but the variant filter, which only the print settings keep.
    void CopyFrom(const SchDisplayMgr& other);
    virtual void Load();
    // Only when modified.
    virtual void Save();

    // The print settings give these their meaning; on the screen there is no variant filter.
    virtual std::string GetVariantName() const { return std::string(); }
    virtual void SetVariantName(const std::string&) {}
    virtual int32_t GetVariantMode() const { return 1; }
    virtual void SetVariantMode(int32_t) {}
    virtual void CollectVariantObjects(std::vector<DrawObj*>& list) { list.clear(); }

    void SetEmphasis(bool on, bool markModified);
    // The switch itself; IsDimming is its query.
    bool GetEmphasis() const { return emphasis; }
    void SetPanelSwitch(bool on);
    bool PanelSwitchQuery() const;
    void SetThirdPanelSwitch(bool on) { thirdPanelSwitch = on; }
    bool GetThirdPanelSwitch() const { return thirdPanelSwitch; }
    // Index 0 to 11; another is an internal error (0, nothing set).
    int32_t GetListSetting(int32_t index) const;
    void SetListSetting(int32_t index, int32_t value);
    // List 0 to 5; another is an internal error (empty, nothing set).
    ColumnList GetColumns(int32_t list) const;
    void SetColumns(int32_t list, const ColumnList& columns);
    int32_t GetDimPercentage() const { return dimPercentage; }
    // Clamped to 0 to 100.
    void SetDimPercentage(int32_t percent);
    int32_t GetPanelValue() const { return panelValue; }
    void SetPanelValue(int32_t value) { panelValue = value; }
    plat::Colour GetObjectColor(int32_t index) const;
    void SetObjectColor(int32_t index, plat::Colour colour);
    bool IsModified() const { return modified; }
    // All seven colours of every layer, marked modified.
    void SetEveryLayerColor(plat::Colour colour) {
        SetAllLayerColors({colour, colour, colour, colour, colour, colour, colour});
        modified = true;
    }
    void SetModified() { modified = true; }

    // The seven colours every layer gets.
    static const std::array<plat::Colour, kKindCount> kDefaultLayerColors;

    uint8_t scrollBars = 1;
    uint8_t thinLines = 0;
    uint8_t fullTexts = 0;
    uint8_t unnamedByte = 255;
    uint8_t selectToolSwitch = 0;
    uint8_t objectTips = 1;
    uint8_t infoPointsShown = 0;
    uint8_t storedSwitchA = 0;
    uint8_t unconnectedEnds = 1;
    uint8_t partSuffix = 1;
    uint8_t switchB = 0;
    std::string textStyleName = "(Default)";
    int32_t lengthPair[2] = {0, 0};
    uint8_t printHighlights = 0;
    uint8_t storedSwitchC = 1;

protected:
    // "%lx" seven times; false when the value does not hold seven numbers.
    static bool ParseLayerColors(const char* text, std::array<plat::Colour, kKindCount>& out);
    void SetAllLayerColors(const std::array<plat::Colour, kKindCount>& colours);
    // The colours are taken only when the key holds seven numbers.
    bool LoadLayerColors(uint32_t keyId);
    void SaveLayerColors(uint32_t keyId) const;
    static bool ReadValue(uint32_t keyId, char* buffer, int32_t size);
    static void ReadHex(uint32_t keyId, plat::Colour& colour);
    static void ReadSwitch(uint32_t keyId, uint8_t& value);
    static void WriteHex(uint32_t keyId, plat::Colour colour);
    static void WriteNumber(uint32_t keyId, int32_t value);
    // Keys 7833 to 7835, which the print settings share with the screen's.
    void LoadSharedOptions();
    void SaveSharedOptions() const;

    std::array<plat::Colour, kObjectColorCount> objectColors_{};
    bool modified = false;

private:
    std::vector<int32_t> listSettings_;
    std::vector<ColumnList> columns_;
    bool panelSwitch = false;
    bool emphasis = false;
    bool thirdPanelSwitch = false;
    int32_t dimPercentage = 50;
    int32_t panelValue = 0;
};

// "(name,width)" entries: a name up to its first comma and an integer width. Entries without
// a comma, or with a negative width, are left out.
SchDisplayMgr::ColumnList ParseSchColumnList(const std::string& text);
std::string FormatSchColumnList(const SchDisplayMgr::ColumnList& columns);

// The part-suffix switch of the loaded screen settings, which attribute drawing reads.
bool ShowsPartSuffix();
// The options page sets it at OK from the screen settings' switch.
void SetShowsPartSuffix(bool on);

// The current display manager when it is the schematic's; null otherwise.
SchDisplayMgr* CurrentSchDisplayMgr();
