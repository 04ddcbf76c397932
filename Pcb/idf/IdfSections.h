// The sections of IDF board and library files: their keywords, header lines and records, what
// the import makes of each and how the export fills each from the board.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Pcb/idf/IdfSection.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppRect.h"

class AppPoly;
class PadVia;
class PadViaStyle;
class Pattern;
class PolyKeepout;
class Room;

// The header of a library file; the board file's header adds the board's name and units.
class CIdfLibHeaderSection : public CIdfSection {
public:
    explicit CIdfLibHeaderSection(CIdfFile& file);

    std::string GetEndKeyword() const override { return ".END_HEADER"; }
    bool ReadHeader() override;
    bool WriteHeader() override;
    // The header reads and writes its end keyword itself.
    bool ReadRecords() override { return true; }
    bool WriteRecords() override { return true; }
    bool IsEmpty() const override { return false; }
    bool SetupExport() override;
    bool ExportRecords() override { return true; }

    std::string fileType;
    double version = 0.0;
    std::string sourceSystem;
    std::string date;
    int32_t fileVersion = 0;
    std::string boardName;
    std::string units;

protected:
    virtual bool HasBoardLine() const { return false; }
};

class CIdfHeaderSection : public CIdfLibHeaderSection {
public:
    explicit CIdfHeaderSection(CIdfFile& file);
    bool SetupExport() override;

protected:
    bool HasBoardLine() const override { return true; }
};

// A loop section: its keyword line with the owner (version 3), then outline records.
class CIdfOutlineSection : public CIdfSection {
public:
    CIdfOutlineSection(CIdfFile& file, std::string name);

    std::string GetEndKeyword() const override;
    bool ReadHeader() override;
    bool WriteHeader() override;
    CIdfRecord* NewRecord() override { return Append<CIdfOutlineRecord>(); }
    // The outline export: the largest closed chain of the section's segments, counter-
    // clockwise, as loop 0; their bounding rectangle when none is closed.
    bool ExportRecords() override;
    // Read only.
    bool SetupImport() override { return true; }
    bool ImportRecords() override { return true; }

    // The bounds of every record's point but the last (which closes the loop).
    AppRect GetRecordBounds() const;
    CIdfOutlineRecord& AddRecord(int32_t label, double x, double y, double angle);
    CIdfOutlineRecord* OutlineAt(size_t index) const;

    std::string owner;

protected:
    // The loop of a polygon's vertices, closed by its first again (none without vertices):
    // label 1 for a clockwise polygon, else 0.
    void AddPolygonLoop(const AppPoly& polygon, bool closeWithOrigin);
};

class CIdfBoardOutlineSection : public CIdfOutlineSection {
public:
    explicit CIdfBoardOutlineSection(CIdfFile& file);

    bool ReadHeader() override;
    bool WriteHeader() override;
    std::vector<DrawObj*> GetObjects() override;
    bool SetupExport() override;
    // The loop, then the cutouts of the Board layer as loops 1, 2, ...
    bool ExportRecords() override;
    bool ImportRecords() override;

    double thickness = 0.0;
    int32_t outlineLineWidth = 0;

private:
    void RemoveBoardOutline();
    void ImportLoop();
    void ImportCutouts();
};

class CIdfOtherOutlineSection : public CIdfOutlineSection {
public:
    explicit CIdfOtherOutlineSection(CIdfFile& file);
    bool ReadHeader() override;
    bool WriteHeader() override;

    std::string identifier;
    double thickness = 0.0;
    std::string boardSide;
};

class CIdfRouteOutlineSection : public CIdfOutlineSection {
public:
    explicit CIdfRouteOutlineSection(CIdfFile& file);
    bool ReadHeader() override;
    bool WriteHeader() override;
    bool SetupExport() override;
    // The board outline shrunk by the board clearance rule of the Board layer.
    bool ExportRecords() override;

    std::string routingLayers;

protected:
    CIdfRouteOutlineSection(CIdfFile& file, std::string name);
};

class CIdfRouteKeepoutSection : public CIdfRouteOutlineSection {
public:
    // For reading; for the export, the keepout it writes.
    explicit CIdfRouteKeepoutSection(CIdfFile& file, PolyKeepout* keepout = nullptr);
    // The routing layers are read in every version.
    bool ReadHeader() override;
    bool SetupExport() override;
    bool ExportRecords() override;
    bool ImportRecords() override;

private:
    bool HasSameKeepout(const PolyKeepout& keepout) const;

    PolyKeepout* keepout_ = nullptr;
};

class CIdfPlaceOutlineSection : public CIdfOutlineSection {
public:
    CIdfPlaceOutlineSection(CIdfFile& file, Room* room = nullptr);
    bool ReadHeader() override;
    bool WriteHeader() override;
    bool SetupExport() override;
    bool ExportRecords() override;
    bool ImportRecords() override;

    std::string boardSide;
    double height = 0.0;
    int32_t roomLayer = 0;

protected:
    CIdfPlaceOutlineSection(CIdfFile& file, std::string name);

    Room* room_ = nullptr;
};

class CIdfPlaceKeepoutSection : public CIdfPlaceOutlineSection {
public:
    explicit CIdfPlaceKeepoutSection(CIdfFile& file);
    // The height is read and dropped: a place keepout written again says 0.0.
    bool ReadHeader() override;
    bool ImportRecords() override { return true; }
};

class CIdfPlaceRegionSection : public CIdfOutlineSection {
public:
    CIdfPlaceRegionSection(CIdfFile& file, Room* room = nullptr);
    bool ReadHeader() override;
    bool WriteHeader() override;
    bool SetupExport() override;
    bool ExportRecords() override;
    bool ImportRecords() override;

    std::string boardSide;
    std::string groupName;
    int32_t roomLayer = 0;

private:
    Room* room_ = nullptr;
};

class CIdfViaKeepoutSection : public CIdfOutlineSection {
public:
    explicit CIdfViaKeepoutSection(CIdfFile& file);
};

// A component type of the library file: its outline, relative to its reference point, and
// its height, in units of its own.
class CIdfElectricalSection : public CIdfOutlineSection {
public:
    // For reading; for the export, the component it copies.
    explicit CIdfElectricalSection(CIdfFile& file, const Pattern* pattern = nullptr,
                                   bool atOutlineCentre = false);
    ~CIdfElectricalSection() override;

    bool ReadHeader() override;
    bool WriteHeader() override;
    // Stops at the end keyword or at property lines, which are skipped to the end.
    bool ReadRecords() override;
    std::vector<DrawObj*> GetObjects() override;
    void PrepareObjects() override;
    bool SetupExport() override;

    std::string geometryName;
    std::string partNumber;
    std::string units;
    double height = 0.0;

protected:
    std::string UnitsText() const override { return units; }
    bool TakesOffsets() const override { return false; }

private:
    std::unique_ptr<Pattern> copy_;
    bool atOutlineCentre_ = false;
    // The outline segments gathered from the copy, moved with it by PrepareObjects.
    std::vector<std::unique_ptr<DrawObj>> segments_;
};

class CIdfDrilledHolesSection : public CIdfSection {
public:
    explicit CIdfDrilledHolesSection(CIdfFile& file);

    std::string GetEndKeyword() const override { return ".END_DRILLED_HOLES"; }
    CIdfRecord* NewRecord() override { return Append<CIdfDrillHoleRecord>(); }
    bool SetupExport() override;
    bool ExportRecords() override;
    bool SetupImport() override { return true; }
    bool ImportRecords() override;

    // Whether the export writes the pad or via: a hole, and the hole mode's choice.
    bool IsExported(const PadVia& padVia) const;

    int32_t holeMode = 0;
    int32_t minHoleDiameter = 0;

private:
    bool HasMountingHoleAt(const AppPoint& point) const;
    PadViaStyle* FindMountingHoleStyle(int32_t diameter, bool plated);
    void AddHoleRecord(const PadVia& padVia);
};

class CIdfPlacementSection : public CIdfSection {
public:
    explicit CIdfPlacementSection(CIdfFile& file);

    std::string GetEndKeyword() const override { return ".END_PLACEMENT"; }
    CIdfRecord* NewRecord() override { return Append<CIdfPlacementRecord>(); }
    bool SetupExport() override;
    bool ExportRecords() override;
    bool SetupImport() override { return true; }
    bool ImportRecords() override;

    bool atOutlineCentre = false;
    int32_t componentFilter = 0;

private:
    void ImportPlacement(const CIdfPlacementRecord& record);
    // A component of the part number from an open component library, named by the
    // designator; null after its error.
    Pattern* AddComponentFromLibrary(const std::string& partNumber, const std::string& refDes);
};

class CIdfNotesSection : public CIdfSection {
public:
    explicit CIdfNotesSection(CIdfFile& file);

    std::string GetEndKeyword() const override { return ".END_NOTES"; }
    CIdfRecord* NewRecord() override { return Append<CIdfNoteRecord>(); }
    bool SetupImport() override { return true; }
    bool ImportRecords() override { return true; }
};

// --- the board's components as the export sees them ---
// The lines and arcs of the component's graphic items on the layer, in order.
void CollectPatternOutline(const Pattern& pattern, int32_t layer, std::vector<DrawObj*>& list);
// The union of their bounds; all zero without any.
AppRect GetPatternOutlineBounds(const Pattern& pattern);
AppPoint GetPatternOutlineCentre(const Pattern& pattern);
// Filter 0 takes every component, 1 those with an "IDF_COMP" attribute.
bool IsIdfComponent(int32_t filter, const DrawObj& object);
// A positive hole and the mounting-hole shape on layer 1.
bool IsMountingHole(const PadVia& padVia);
