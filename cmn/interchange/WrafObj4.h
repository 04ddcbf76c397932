// The design-wide records of the interchange text (the environment with its header children,
// the view with its display children, the display settings), the aperture table, the pad
// stack with its pads and pad definitions, and the top record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cmn/interchange/WrafObj3.h"

// --- header records ---

class Wraf_WRAFvrev : public WrafRealRecord {
public:
    explicit Wraf_WRAFvrev(int32_t keywordId = WrafKeyword::WRAFvrev) : WrafRealRecord(keywordId) {}
};

class Wraf_PCLR : public WrafRealRecord {
public:
    explicit Wraf_PCLR(int32_t keywordId = WrafKeyword::PCLR) : WrafRealRecord(keywordId) {}
};

class Wraf_PSIZ : public WrafRealRecord {
public:
    explicit Wraf_PSIZ(int32_t keywordId = WrafKeyword::PSIZ) : WrafRealRecord(keywordId) {}
};

class Wraf_DBgrid : public WrafIntRecord {
public:
    explicit Wraf_DBgrid(int32_t keywordId = WrafKeyword::DBgrid) : WrafIntRecord(keywordId) {}
};

// A quoted text of at most `limit` characters.
class WrafTextRecord : public Wraf_Obj {
public:
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafTextRecord&) const = default;

    std::string text;

protected:
    WrafTextRecord(int32_t keywordId, size_t limit) : Wraf_Obj(keywordId), limit_(limit) {}
    bool ReadFields(FileTok& tok) override;

private:
    size_t limit_;
};

class Wraf_Program : public WrafTextRecord {
public:
    explicit Wraf_Program(int32_t keywordId = WrafKeyword::Program) : WrafTextRecord(keywordId, 255) {}
};

class Wraf_DBtime : public WrafTextRecord {
public:
    explicit Wraf_DBtime(int32_t keywordId = WrafKeyword::DBtime) : WrafTextRecord(keywordId, 63) {}
};

class Wraf_DBtype : public WrafTextRecord {
public:
    explicit Wraf_DBtype(int32_t keywordId = WrafKeyword::DBtype) : WrafTextRecord(keywordId, 17) {}
};

// The unit of the file's values: 1 inch (11467), 2 hundredths of a millimetre (11459), 0 mil
// (11454 or any other text).
class Wraf_DBunit : public Wraf_Obj {
public:
    explicit Wraf_DBunit(int32_t keywordId = WrafKeyword::DBunit) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_DBunit&) const = default;

    std::string text;
    int32_t unitCode = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_DBvrev : public Wraf_Obj {
public:
    explicit Wraf_DBvrev(int32_t keywordId = WrafKeyword::DBvrev) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_DBvrev&) const = default;

    std::string text;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A flag given as a real (set when not 0; 0 when no number stands there).
class Wraf_ROTP : public Wraf_Obj {
public:
    explicit Wraf_ROTP(int32_t keywordId = WrafKeyword::ROTP) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_ROTP&) const = default;

    bool flag = false;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A file name word, taken as it stands.
class Wraf_SSTfile : public Wraf_Obj {
public:
    explicit Wraf_SSTfile(int32_t keywordId = WrafKeyword::SSTfile) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_SSTfile&) const = default;

    std::string name;

protected:
    bool ReadFields(FileTok& tok) override;
};

struct WrafLayerPair {
    int32_t layer = 0;
    int32_t first = 0;
    int32_t second = 0;
    bool operator==(const WrafLayerPair&) const = default;
};

// Triples of integers up to the closer.
class Wraf_Lyrphid : public Wraf_Obj {
public:
    explicit Wraf_Lyrphid(int32_t keywordId = WrafKeyword::Lyrphid) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Lyrphid&) const = default;

    std::vector<WrafLayerPair> entries;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A layer's name (at most 8 characters) and number: the start of a layer-map row.
struct WrafLayerName {
    std::string name;
    int32_t number = 0;
    bool operator==(const WrafLayerName&) const = default;
};

class Wraf_Lyrstr : public Wraf_Obj {
public:
    explicit Wraf_Lyrstr(int32_t keywordId = WrafKeyword::Lyrstr) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Lyrstr&) const = default;
    // The index of the first entry of the name, without regard to case; 0 when none.
    int32_t FindName(const char* name) const;

    std::vector<WrafLayerName> entries;

protected:
    bool ReadFields(FileTok& tok) override;
};

// An entry of the pad table; written as index, -1 (flag 1) or -2 (flag 0), first, second.
struct WrafPadTableEntry {
    int32_t index = 0;
    uint8_t flag = 0;
    int32_t first = 0;
    int32_t second = 0;
    bool operator==(const WrafPadTableEntry&) const = default;
};

class Wraf_Ssymtbl : public Wraf_Obj {
public:
    explicit Wraf_Ssymtbl(int32_t keywordId = WrafKeyword::Ssymtbl) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Ssymtbl&) const = default;

    std::vector<WrafPadTableEntry> entries;

protected:
    bool ReadFields(FileTok& tok) override;
};

// Integers up to the closer.
class Wraf_Apr : public Wraf_Obj {
public:
    explicit Wraf_Apr(int32_t keywordId = WrafKeyword::Apr) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Apr&) const = default;

    std::vector<int32_t> values;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The environment: the header records, each at most once (a later one takes the place of the
// earlier).
class Wraf_ENVIRONMENT : public Wraf_Obj {
public:
    explicit Wraf_ENVIRONMENT(int32_t keywordId = WrafKeyword::ENVIRONMENT) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_ENVIRONMENT&) const = default;
    int32_t BuildFromOldDatabase(const char* path);

    WrafChild<Wraf_WRAFvrev> formatVersion;
    WrafChild<Wraf_Program> program;
    WrafChild<Wraf_DBtype> dbType;
    WrafChild<Wraf_DBvrev> dbVersion;
    WrafChild<Wraf_DBtime> dbTime;
    WrafChild<Wraf_DBunit> dbUnit;
    WrafChild<Wraf_DBgrid> dbGrid;
    WrafChild<Wraf_Lyrstr> layerNames;
    WrafChild<Wraf_Lyrphid> layerPairs;
    WrafChild<Wraf_Ssymtbl> padTable;
    WrafChild<Wraf_Apr> apr;
    WrafChild<Wraf_PCLR> pclr;
    WrafChild<Wraf_Polyap> polyap;
    WrafChild<Wraf_PSIZ> psiz;
    WrafChild<Wraf_ROTP> rotp;
    WrafChild<Wraf_SSTfile> sstFile;

protected:
    bool ReadFields(FileTok& tok) override;
};

// --- view records ---

// Grid spacings.
class Wraf_Gs : public WrafPointRecord {
public:
    explicit Wraf_Gs(int32_t keywordId = WrafKeyword::Gs) : WrafPointRecord(keywordId) {}
};

// A value, then integers until one cannot be read.
class Wraf_Lv : public Wraf_Obj {
public:
    explicit Wraf_Lv(int32_t keywordId = WrafKeyword::Lv) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Lv&) const = default;

    int32_t first = 0;
    std::vector<int32_t> values;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The view mode: SYMB 1, DETL 0.
class Wraf_Mode : public Wraf_Obj {
public:
    explicit Wraf_Mode(int32_t keywordId = WrafKeyword::Mode) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Mode&) const = default;

    uint8_t mode = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_RCTL : public Wraf_Obj {
public:
    explicit Wraf_RCTL(int32_t keywordId = WrafKeyword::RCTL) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_RCTL&) const = default;

    std::array<int32_t, 3> values{};

protected:
    bool ReadFields(FileTok& tok) override;
};

// A view block that is skipped whole.
class Wraf_Vw : public Wraf_Obj {
public:
    explicit Wraf_Vw(int32_t keywordId = WrafKeyword::Vw) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Vw&) const = default;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_VIEW : public Wraf_Obj {
public:
    explicit Wraf_VIEW(int32_t keywordId = WrafKeyword::VIEW) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_VIEW&) const = default;
    int32_t BuildFromOldDatabase();

    WrafChild<Wraf_Gs> gridSpacing;
    WrafChild<Wraf_Lv> layerView;
    WrafChild<Wraf_Mode> mode;
    WrafChild<Wraf_RCTL> rctl;
    WrafChild<Wraf_Vw> viewBlock;

protected:
    bool ReadFields(FileTok& tok) override;
};

// Display settings: option records only.
class Wraf_DISPLAY : public Wraf_Obj {
public:
    explicit Wraf_DISPLAY(int32_t keywordId = WrafKeyword::DISPLAY) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_DISPLAY&) const = default;

protected:
    bool ReadFields(FileTok& tok) override;
};

// --- the aperture table ---

// A word of at most 256 characters, which may be missing; taken as it stands.
class Wraf_Apfile : public Wraf_Obj {
public:
    explicit Wraf_Apfile(int32_t keywordId = WrafKeyword::Apfile) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Apfile&) const = default;

    std::string name;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The table's version; it keeps layer 0.
class Wraf_Apver : public WrafRealRecord {
public:
    explicit Wraf_Apver(int32_t keywordId = WrafKeyword::Apver) : WrafRealRecord(keywordId) {}
    bool Read(FileTok& tok) override { return ReadFields(tok); }
};

// One aperture: its number and the fields its keyed values give (a repeated field keeps its
// last value).
class Wraf_Aprnum : public Wraf_Obj {
public:
    explicit Wraf_Aprnum(int32_t keywordId = WrafKeyword::Aprnum) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Aprnum&) const = default;
    int32_t BuildFromOldDatabase(int32_t shapeNumber);

    int32_t number = 0;
    std::optional<std::string> shape;   // the shape or type name
    std::optional<int32_t> code;
    std::optional<double> size;
    std::optional<double> hole;         // a round hole's diameter
    std::optional<double> slotWidth;
    std::optional<double> slotHeight;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<int32_t> extra;
    std::optional<double> spokeCount;
    std::optional<double> spokeWidth;
    std::optional<double> spokeAngle;
    std::optional<std::vector<WrafPoint>> vertices;
    std::optional<std::string> label;
    std::optional<std::string> unit;

protected:
    bool ReadFields(FileTok& tok) override;

private:
    bool ReadField(FileTok& tok, int32_t field);
};

class Wraf_APERTURE_TABLE : public Wraf_Obj {
public:
    explicit Wraf_APERTURE_TABLE(int32_t keywordId = WrafKeyword::APERTURE_TABLE)
        : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_APERTURE_TABLE&) const = default;
    int32_t BuildFromOldDatabase();

    WrafChild<Wraf_Apfile> file;
    WrafChild<Wraf_Apver> version;
    std::vector<WrafChild<Wraf_Aprnum>> apertures;

protected:
    bool ReadFields(FileTok& tok) override;
};

// --- pads ---

// A pad of the stack: its index and the one or two pad definitions it uses.
class Wraf_Pad : public Wraf_Obj {
public:
    explicit Wraf_Pad(int32_t keywordId = WrafKeyword::Pad) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Pad&) const = default;
    int32_t BuildFromOldDatabase(int32_t padIndex);

    std::optional<std::string> firstName;
    std::optional<std::string> secondName;
    int32_t index = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A named picture with attributes; each child at most once.
class Wraf_PAD_DEF : public Wraf_Obj {
public:
    explicit Wraf_PAD_DEF(int32_t keywordId = WrafKeyword::PAD_DEF) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_PAD_DEF&) const = default;
    // Names already built are kept in `names`; a shape whose definition is there gives none.
    int32_t BuildFromOldDatabase(std::vector<std::string>& names, int32_t shapeIndex,
                                 int32_t second);

    std::string name;
    WrafChild<Wraf_ATR> attributes;
    WrafChild<Wraf_PIC> picture;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_PAD_STACK : public Wraf_Obj {
public:
    explicit Wraf_PAD_STACK(int32_t keywordId = WrafKeyword::PAD_STACK) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_PAD_STACK&) const = default;
    int32_t BuildFromOldDatabase();

    std::vector<WrafChild<Wraf_Pad>> pads;
    std::vector<WrafChild<Wraf_PAD_DEF>> definitions;

protected:
    bool ReadFields(FileTok& tok) override;
};

// --- the top record ---

// The importers build it and its children themselves; read from text it skips its block and
// reports the misuse.
class Wraf_COMPONENT : public Wraf_Obj {
public:
    static constexpr size_t kSlotCount = 11;

    explicit Wraf_COMPONENT(int32_t keywordId = WrafKeyword::COMPONENT) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_COMPONENT&) const = default;

    // Records the importers build and hand on.
    std::array<WrafChild<Wraf_Obj>, kSlotCount> slots;

protected:
    bool ReadFields(FileTok& tok) override;
};
