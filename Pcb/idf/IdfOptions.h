// What an IDF import or export is asked to do: the values of its dialog, with the defaults a
// new settings file starts from. The file layer reads them; the dialogs fill them.
#pragma once

#include <cstdint>
#include <string>

struct IdfImportOptions {
    bool boardOutline = true;
    bool drilledHoles = true;
    bool placement = true;
    bool placeRegions = true;
    bool placeOutlines = true;
    bool routeKeepouts = true;
    // The width of the lines and arcs a board outline is rebuilt with: 10 mil.
    int32_t outlineLineWidth = 25400;
    // The layer new rooms go on: Top Assy.
    int32_t roomLayer = 10;
    // Added to every x and y read.
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    std::string fileName;
};

struct IdfExportOptions {
    // Hole modes.
    static constexpr int32_t kMountingHolesOnly = 0;
    static constexpr int32_t kAllHoles = 1;
    static constexpr int32_t kHolesFromMinimum = 2;
    // Component filters.
    static constexpr int32_t kEveryComponent = 0;
    static constexpr int32_t kIdfComponentsOnly = 1;

    bool boardOutline = true;
    bool drilledHoles = true;
    // Placement in the board file and the library file's electrical sections.
    bool placement = true;
    bool placeRegions = true;
    bool placeOutlines = true;
    bool routeKeepouts = true;
    bool routeOutline = true;
    int32_t holeMode = kAllHoles;
    // 80 mil.
    int32_t minHoleDiameter = 203200;
    // 64 mil.
    int32_t boardThickness = 162560;
    int32_t componentFilter = kEveryComponent;
    // 0 writes mils ("THOU"); any other code millimetres ("MM").
    int32_t unitCode = 0;
    bool originAtOutlineCentre = false;
    std::string fileName;

    bool InMillimetres() const { return unitCode != 0; }
};
