// The parts of a text design file that a board and a schematic write alike: the file's header,
// the design information and grid definitions of the design header, the grid state and the
// current style of the program state, and the length units the file is written in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cmn/drawobjects/Line.h"

class ConfigMgr;
class Design;
class GridMngr;
class ReportWriter;
class StyleMgr;

// Lengths are written in the display unit with its unit word; the format knows mil, inch and
// mm, so cm is written in mm for the time of the write. A program without a configuration (a
// generator) writes in mil.
class ScopedTextUnits {
public:
    ScopedTextUnits();
    ~ScopedTextUnits();
    ScopedTextUnits(const ScopedTextUnits&) = delete;
    ScopedTextUnits& operator=(const ScopedTextUnits&) = delete;

    // The "(FILEUNITS" word of the unit the lengths are written in.
    const char* FileUnitWord() const;

private:
    ConfigMgr* config_;
    std::unique_ptr<ConfigMgr> own_;
    int32_t saved_;
};

// The objects name their nets through the display services; a program without them (a
// generator) gets the viewer's own, Hooks, for the time of the write.
template <class Hooks>
class ScopedTextNetNames {
public:
    ScopedTextNetNames() {
        if (GetDisplayMgrHooks() == nullptr) {
            own_ = std::make_unique<Hooks>();
            SetDisplayMgrHooks(own_.get());
        }
    }
    ~ScopedTextNetNames() {
        if (own_ != nullptr) {
            SetDisplayMgrHooks(nullptr);
        }
    }
    ScopedTextNetNames(const ScopedTextNetNames&) = delete;
    ScopedTextNetNames& operator=(const ScopedTextNetNames&) = delete;

private:
    std::unique_ptr<Hooks> own_;
};

// The file at the path written by the function (given the stream and the file's name, the
// path's base name), beside the path and renamed into its place only once complete; false
// otherwise, the path as it was. The bytes written are answered through the pointer.
bool SaveTextDesignFile(const std::string& path,
                        const std::function<bool(ReportWriter*, const std::string&)>& write,
                        int64_t* bytes);

// The file name of a path, without its folders.
std::string TextFileBaseName(const std::string& path);

// The bare header word, the file's name and the "(ASCIIHEADER" with the version, the unit
// word and the design's GUID.
bool WriteTextFileHeader(Design& design, ReportWriter* writer, const std::string& name,
                         const char* unitWord);
// "(DESIGNINFO": every field set with the values it holds.
bool WriteTextDesignInfo(Design& design, ReportWriter* writer);
// "(GRIDDFNS": the relative origin when it is set, then each grid in the grid manager's order.
bool WriteTextGridDefinitions(Design& design, ReportWriter* writer);
// "(GRIDSTATE": the current grids and the grid modes; without a grid manager, the defaults.
// A design without vias (a schematic) writes no via grid.
bool WriteTextGridState(const GridMngr* grids, ReportWriter* writer, bool withViaGrid = true);
// "(OPENER name)" of the manager's current style; a manager without one writes nothing.
bool WriteTextCurrentStyle(StyleMgr& styles, const char* opener, ReportWriter* writer);
