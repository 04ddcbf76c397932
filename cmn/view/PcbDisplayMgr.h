// The board viewer's screen display manager: the layer and special colours, the display
// switches, dimming and the layouts of the design-manager panels, each loaded from and saved
// to its own key of the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "cmn/view/DisplayMgr.h"

class PcbDisplayMgr : public DisplayMgr {
public:
    // A panel's columns: (name, width) pairs.
    using ColumnList = std::vector<std::pair<std::string, int32_t>>;
    static constexpr int32_t kColumnListCount = 6;
    static constexpr int32_t kPanelSizeCount = 12;
    // Kinds 0 to 4 of a layer are kept in the settings file; 5 and 6 never.
    static constexpr int32_t kStoredKinds = 5;

    PcbDisplayMgr();

    bool UseOverrideColor() const override { return overrideSwitch != 0; }
    bool IsMergeDrawing() const override { return mergeDrawing != 0; }
    // The dimming flag, except while the current tool is the one that shows dimming itself.
    bool IsDimming() const override;
    // Blends the colour towards the background by the dimming percentage.
    plat::Colour DimColor(plat::Colour colour) const override;
    bool ShowsScrollBars() const override { return showScrollBars != 0; }
    bool IsOutlineDrawing() const override { return outlineDrawing != 0; }
    // Setting 7525.
    bool IsFrameOnlyDragging() const override { return editFeedback != 0; }
    // The board view names the object under the mouse in a tip.
    bool ShowsObjectTips() const { return switchD != 0; }

    virtual void SetDefaults();
    // Every setting of the other manager: colours, switches, panel layouts and flags.
    void CopyFrom(const PcbDisplayMgr& other);
    virtual void Load();
    // Only when modified.
    virtual void Save();
    virtual bool IsSwitchB() const { return switchB != 0; }
    virtual void SetDimming(bool on, bool markModified);

    // Kinds 0 to 4 of a layer as the defaults give them.
    virtual std::array<plat::Colour, kStoredKinds> DefaultLayerColors(int32_t layer) const;

    plat::Colour GetSpecialColor5() const { return specialColor5; }
    plat::Colour GetSpecialColor6() const { return specialColor6; }
    plat::Colour GetSpecialColor7() const { return specialColor7; }
    void SetSpecialColor5(plat::Colour c) { specialColor5 = c; }
    void SetSpecialColor6(plat::Colour c) { specialColor6 = c; }
    void SetSpecialColor7(plat::Colour c) { specialColor7 = c; }
    bool GetPanelFlag1() const { return panelFlag1; }
    void SetPanelFlag1(bool on);
    bool GetPanelFlag2() const { return panelFlag2; }
    void SetPanelFlag2(bool on) { panelFlag2 = on; }
    // Panel flag 1 while the current tool is not the dimming tool.
    bool IsPanelFlag1Active() const;
    bool GetPanelSwitch2() const { return panelSwitch2 != 0; }
    void SetPanelSwitch2(bool on);
    int32_t GetDimmingPercent() const { return dimmingPercent; }
    void SetDimmingPercent(int32_t percent);
    // Index 0 to 11; another is an internal error (0, nothing set).
    int32_t GetPanelSize(int32_t index) const;
    void SetPanelSize(int32_t index, int32_t size);
    // Index 0 to 5; another is an internal error (an empty list, nothing set).
    ColumnList GetColumnList(int32_t index) const;
    void SetColumnList(int32_t index, const ColumnList& columns);

    bool IsModified() const { return modified; }
    void SetModified() { modified = true; }

    // The settings the options page edits directly (it sets the modified flag itself).
    uint8_t showScrollBars = 1;
    uint8_t outlineDrawing = 0;
    uint8_t textDrawing = 0;
    uint8_t editFeedback = 0;
    uint8_t switchD = 1;
    uint8_t switchE = 0;
    uint8_t mergeDrawing = 0;
    uint8_t switchF = 1;
    uint8_t panelSwitch = 0;
    uint8_t switchG = 1;
    uint8_t switchH = 1;
    uint8_t switchI = 1;
    uint8_t switchJ = 1;
    uint8_t overrideSwitch = 1;
    uint8_t switchB = 1;
    uint8_t switchK = 1;
    uint8_t switchL = 1;
    std::array<int32_t, 5> optionValues = {13, 13, 2, 2, 2};

    // How a single key is kept in the settings file.
    enum class Format { Hex, Int, YesNo, ZeroOrOne };
    struct SingleKey {
        uint32_t keyId;
        Format format;
        bool saved;
        uint32_t defaultValue;
        // One of: a colour table entry, a colour field, a byte field.
        int32_t colorEntry;
        plat::Colour PcbDisplayMgr::*colorField;
        uint8_t PcbDisplayMgr::*byteField;
    };

protected:
    // Per-layer keys under the base name of the string id. A value that is not five numbers
    // resets the layer to its palette colour, or with stopOnBad ends the reading there.
    void LoadLayerColors(uint32_t baseKeyId, bool stopOnBad);
    // Layers at their defaults lose their key unless writeAll is set.
    void SaveLayerColors(uint32_t baseKeyId, bool writeAll);
    void ApplyDefaults(const std::vector<SingleKey>& keys);
    void LoadSingleKeys(const std::vector<SingleKey>& keys);
    void SaveSingleKeys(const std::vector<SingleKey>& keys);
    void LoadPanelSettings();
    void SavePanelSettings();
    uint32_t GetSingleValue(const SingleKey& key) const;
    void SetSingleValue(const SingleKey& key, uint32_t value);

    bool modified = false;
    bool dimming = false;
    bool panelFlag1 = false;
    bool panelFlag2 = false;
    uint8_t panelSwitch2 = 1;
    int32_t dimmingPercent = 50;
    plat::Colour specialColor5 = 0;
    plat::Colour specialColor6 = 0;
    plat::Colour specialColor7 = 0;
    std::array<int32_t, kPanelSizeCount> panelSizes{};
    std::array<ColumnList, kColumnListCount> columnLists;

private:
    static const std::vector<SingleKey>& ScreenKeys();
};

// Reads "(name,width), (name,width)" into pairs; text without ")" or "," is an internal error
// and ends the reading. A name holding '\\', ',', '(' or ')' is written with a backslash before
// each, so that it comes back whole.
PcbDisplayMgr::ColumnList ParseColumnList(const std::string& text);
std::string FormatColumnList(const PcbDisplayMgr::ColumnList& columns);
