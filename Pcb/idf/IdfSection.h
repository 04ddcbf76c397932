// The base of the sections of an IDF file and of their records: reading and writing a section
// as its header lines and its records up to the end keyword, the conversion between the file's
// units and design units with the import offsets, and the errors a section adds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFileHandler;
class CIdfFile;
class CIdfSection;
class DrawObj;
class PcbDesign;
struct IdfExportOptions;
struct IdfImportOptions;

class CIdfRecord {
public:
    explicit CIdfRecord(CIdfSection& section) : section_(section) {}
    virtual ~CIdfRecord() = default;
    CIdfRecord(const CIdfRecord&) = delete;
    CIdfRecord& operator=(const CIdfRecord&) = delete;

    virtual bool Read() = 0;
    virtual bool Write() = 0;

protected:
    CFileHandler& Handler() const;
    // The line must end after the fields: only blanks and carriage returns before its line
    // feed.
    bool LineEnds() const;

    CIdfSection& section_;
};

// One point of an outline loop; the included angle of the arc that ends here (0 for a straight
// segment, positive counter-clockwise, 360 for a full circle).
class CIdfOutlineRecord : public CIdfRecord {
public:
    using CIdfRecord::CIdfRecord;
    bool Read() override;
    bool Write() override;

    int32_t label = 0;
    double x = 0.0;
    double y = 0.0;
    double angle = 0.0;
};

class CIdfDrillHoleRecord : public CIdfRecord {
public:
    using CIdfRecord::CIdfRecord;
    bool Read() override;
    bool Write() override;

    double diameter = 0.0;
    double x = 0.0;
    double y = 0.0;
    std::string plating;
    std::string associatedPart;
    std::string holeType;
    std::string owner;
};

class Pattern;

class CIdfPlacementRecord : public CIdfRecord {
public:
    using CIdfRecord::CIdfRecord;
    bool Read() override;
    bool Write() override;
    // The component's fields; with the centre flag it is placed at its outline's centre.
    void FromPattern(const Pattern& pattern, bool atOutlineCentre);

    std::string packageName;
    std::string partNumber;
    std::string refDes;
    double x = 0.0;
    double y = 0.0;
    double mountingOffset = 0.0;
    // Degrees.
    double rotation = 0.0;
    std::string boardSide;
    std::string status;
};

class CIdfNoteRecord : public CIdfRecord {
public:
    using CIdfRecord::CIdfRecord;
    bool Read() override;
    bool Write() override;

    double x = 0.0;
    double y = 0.0;
    double textHeight = 0.0;
    double textLength = 0.0;
    std::string text;
};

class CIdfSection {
public:
    // Ids of the errors the sections add.
    static constexpr uint32_t kErrOpen = 58001;
    static constexpr uint32_t kErrRead = 58002;
    static constexpr uint32_t kErrRouteOutline = 58003;
    static constexpr uint32_t kErrComponentOutside = 58004;
    static constexpr uint32_t kErrKeepoutPoints = 58006;
    static constexpr uint32_t kErrKeepoutOutside = 58007;
    static constexpr uint32_t kErrKeepoutExists = 58008;
    static constexpr uint32_t kErrOutlineOutside = 58009;
    static constexpr uint32_t kErrOutlineEmpty = 58010;
    static constexpr uint32_t kErrBadRefDes = 58011;
    static constexpr uint32_t kErrNoRefDes = 58012;
    static constexpr uint32_t kErrNotPlaced = 58013;
    static constexpr uint32_t kErrNotInLibrary = 58014;
    static constexpr uint32_t kErrPatternDiffers = 58015;
    static constexpr uint32_t kErrRegionOutside = 58016;
    static constexpr uint32_t kErrRegionEmpty = 58017;
    static constexpr uint32_t kErrLocked = 58018;

    CIdfSection(CIdfFile& file, std::string name);
    virtual ~CIdfSection();
    CIdfSection(const CIdfSection&) = delete;
    CIdfSection& operator=(const CIdfSection&) = delete;

    // --- what each section does its own way ---
    // The segments the section's outline export chains (none in the base).
    virtual std::vector<DrawObj*> GetObjects();
    virtual void PrepareObjects() {}
    virtual std::string GetEndKeyword() const { return {}; }
    // The keyword line (the base: the keyword alone) and the header lines.
    virtual bool ReadHeader();
    virtual bool WriteHeader();
    // The records up to the end keyword, which must follow and end its line.
    virtual bool ReadRecords();
    // Every record, then the end keyword and the line end.
    virtual bool WriteRecords();
    virtual bool SetupExport() { return false; }
    virtual bool SetupImport() { return false; }
    virtual bool ExportRecords() { return false; }
    virtual bool ImportRecords() { return false; }
    // A new record of the section's kind, appended; null for a section without records.
    virtual CIdfRecord* NewRecord() { return nullptr; }
    virtual bool IsEmpty() const { return records.empty(); }

    // --- units ---
    // Design units to the export's unit (millimetres for any unit code but 0, else mils).
    double ToFileUnits(int32_t units) const;
    // File values to design units by the units of the file, with the import offsets.
    int32_t FromFileX(double value) const;
    int32_t FromFileY(double value) const;
    int32_t FromFileLength(double value) const;
    // Whether a file value converts to a coordinate or a length of 32 bits.
    bool FitsX(double value) const;
    bool FitsY(double value) const;
    bool FitsLength(double value) const;

    bool Read();
    bool Write();
    bool ExportFromDesign();
    bool ImportToDesign();
    void InitImport(const IdfImportOptions& options);
    void InitExport(const IdfExportOptions& options);
    // The IDF version of the file's header; 0 without one.
    double GetFileVersion() const;
    // Owners, hole types and placement states exist from version 3 on.
    bool IsVersion3() const { return GetFileVersion() > 2.0; }
    void AddError(uint32_t id, const std::string& text);
    // A location as the errors give it: x and y in the display unit with the unit, ", "
    // between.
    static std::string LocationText(int32_t x, int32_t y);

    const std::string& GetName() const { return name_; }
    CIdfFile& File() const { return file_; }
    CFileHandler& Handler() const;
    PcbDesign& Design() const;
    int32_t GetExportUnit() const { return exportUnit_; }

    std::vector<std::unique_ptr<CIdfRecord>> records;

protected:
    // The units text the section's values are in: the file header's.
    virtual std::string UnitsText() const;
    // Whether the import offsets apply to this section's coordinates.
    virtual bool TakesOffsets() const { return true; }
    // The keyword, compared without regard to case.
    bool ReadKeyword();
    bool LineEnds() const;
    template <class Record>
    Record* Append() {
        auto record = std::make_unique<Record>(*this);
        Record* made = record.get();
        records.push_back(std::move(record));
        return made;
    }

    int32_t importXOffset_ = 0;
    int32_t importYOffset_ = 0;
    int32_t exportUnit_ = 0;
    // The export's options while the section is filled; null for a section read.
    const IdfExportOptions* exportOptions_ = nullptr;

private:
    // A file value in design units, before any offset; not finite when the units make none.
    double UnitsOf(double value) const;
    int32_t FromFile(double value, int32_t offset) const;
    bool Fits(double value, int32_t offset) const;

    CIdfFile& file_;
    std::string name_;
};
