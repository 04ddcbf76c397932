// The board document: the shared design core with what a board adds (its layer manager, the
// pad and via style sets with their fallback sets, the drill symbols and the Gerber and NC
// drill settings, the global swells, the current and default styles, the board's point sizes
// and route settings).
#pragma once

#include <cstdint>
#include <string>

#include "cmn/database/Design.h"
#include "cmn/database/StyleMgr.h"

class DrillSymMgr;
class GerberMgr;
class NcDrillMgr;
class PcbLayerMgr;

class PcbDesign : public Design {
public:
    // Route settings mode: bounding-box centres and right angles.
    static constexpr int32_t kRouteModeBoxCentres = 2;

    // Creates the board's layer manager with its fixed layers.
    PcbDesign();
    ~PcbDesign() override;

    // The formats a first line names (the values are the stored source format codes).
    enum class SourceFormat : int32_t {
        kBinary = 0,
        kText = 1,
        kOlderText = 3,
        kOlderBinary = 7,
        kRefused = -1,
        kCompanyFile = -2,
        kUnknown = -3,
    };
    // The format of a first line (at most 49 characters, compared without regard to case);
    // with a path, a file whose first real line is VERSION is an older text board.
    static SourceFormat ClassifyFirstLine(const char* line, const char* path);
    // Whether the first line that is neither blank nor a ";" comment starts with the word
    // VERSION.
    static bool HasVersionLine(const char* path);
    // Hands the file to the reader its first line names; false (with the message shown) when
    // it cannot be opened, is refused or fails to read.
    bool LoadDesignFile(const char* path);

    // The managers a new board starts with: the four default pad and via styles, the drill
    // symbols and the Gerber and NC drill settings (the latter with the settings file's
    // defaults).
    bool CreateManagers();
    // The board's defaults: the configured work area (60,000 mil when it is not 1 to 60
    // inches), swells and options.
    void SetDefaults() override;
    bool OnNewDocument() override;
    // Reads the file by its first line's format; false, with the format's message, otherwise.
    bool OnOpenDocument(const std::string& path) override;
    // The board net manager (owned) and the net seams it answers.
    bool CreateNetMgr();
    // Also clears the Gerber manager's collected apertures, so that the reports collect again.
    uint8_t SetModified() override;
    // The default style of each of the four style sets.
    bool CreateDefaultPadViaStyles();

    StyleMgr& GetPadStyles() { return padStyles_; }
    StyleMgr& GetViaStyles() { return viaStyles_; }
    // Searched after the first sets when an index names no style there.
    StyleMgr& GetFallbackPadStyles() { return fallbackPadStyles_; }
    StyleMgr& GetFallbackViaStyles() { return fallbackViaStyles_; }
    PcbLayerMgr* GetPcbLayerMgr() const { return pcbLayerMgr_; }
    DrillSymMgr* GetDrillSymMgr() const { return drillSymMgr_; }
    GerberMgr* GetGerberMgr() const { return gerberMgr_; }
    NcDrillMgr* GetNcDrillMgr() const { return ncDrillMgr_; }

    // Design units.
    int32_t planeSwell = 0;
    int32_t solderMaskSwell = 0;
    int32_t pasteSwell = 0;
    int32_t testPointSize = 0;
    int32_t testPointPrintSize = 0;
    int32_t gluePointSize = 0;
    int32_t gluePointPrintSize = 0;
    int32_t pickPointSize = 254000;
    int32_t pickPointPrintSize = 254000;
    // Quarter turns, 0..3.
    int32_t orientationOffset = 0;
    int16_t defaultViaStyle = 0;
    int16_t defaultTextStyle = 0;
    int32_t routeMode = 0;
    // The format the last load read.
    int32_t sourceFormat = 0;
    // Copper pours follow the obstacles that batches of edits add and remove; pours marked
    // for a repour go largest first.
    bool autoPourUpdate = false;
    bool repourLargestFirst = false;

private:
    StyleMgr padStyles_;
    StyleMgr viaStyles_;
    StyleMgr fallbackPadStyles_;
    StyleMgr fallbackViaStyles_;
    PcbLayerMgr* pcbLayerMgr_ = nullptr;
    DrillSymMgr* drillSymMgr_ = nullptr;
    GerberMgr* gerberMgr_ = nullptr;
    NcDrillMgr* ncDrillMgr_ = nullptr;
};

// The current design when it is a board; null otherwise.
PcbDesign* CurrentPcbDesign();
// The current board's layer manager; null without one.
PcbLayerMgr* CurrentPcbLayerMgr();
// The current board's drill symbol manager; null without one.
DrillSymMgr* CurrentDrillSymMgr();
