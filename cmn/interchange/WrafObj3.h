// The records of nets, instances, attributes, symbols, pins, packages and component
// definitions: the small attribute items, the attribute list with its two groups, gate
// assignments, net graphics, pin definitions, packages and symbol packages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cmn/interchange/WrafObj2.h"

// --- shared forms ---

// Words until one cannot be read, then the closer; each word converted and cut.
class WrafWordListRecord : public Wraf_Obj {
public:
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafWordListRecord&) const = default;

    std::vector<std::string> words;

protected:
    WrafWordListRecord(int32_t keywordId, size_t limit, int32_t kind)
        : Wraf_Obj(keywordId), limit_(limit), kind_(kind) {}
    bool ReadFields(FileTok& tok) override;

private:
    size_t limit_;
    int32_t kind_;
};

// A point and the text settings current at its closer.
class WrafPlacedRecord : public Wraf_Obj {
public:
    using Wraf_Obj::Wraf_Obj;
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafPlacedRecord&) const = default;

    WrafPoint point;
    WrafTextSettings settings;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A yes-or-no word in quotes: `one` gives 1, `zero` gives 0, anything else fails the record;
// without `zero` anything but `one` gives 0.
class WrafFlagRecord : public Wraf_Obj {
public:
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const WrafFlagRecord& other) const {
        return Wraf_Obj::operator==(other) && flag == other.flag;
    }

    uint8_t flag = 0;

protected:
    WrafFlagRecord(int32_t keywordId, size_t limit, int32_t kind, const char* one,
                   const char* zero)
        : Wraf_Obj(keywordId), limit_(limit), kind_(kind), one_(one), zero_(zero) {}
    bool ReadFields(FileTok& tok) override;

private:
    size_t limit_;
    int32_t kind_;
    const char* one_;
    const char* zero_;
};

// --- attribute items ---

// A name and a value.
class Wraf_Iat : public Wraf_Obj {
public:
    explicit Wraf_Iat(int32_t keywordId = WrafKeyword::Iat) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Iat&) const = default;

    std::string name;
    std::string value;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A net attribute: a name and a value with the text settings.
class Wraf_Nat : public Wraf_Iat {
public:
    explicit Wraf_Nat(int32_t keywordId = WrafKeyword::Nat) : Wraf_Iat(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Nat&) const = default;

    WrafTextSettings settings;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Jmp : public WrafFlagRecord {
public:
    explicit Wraf_Jmp(int32_t keywordId = WrafKeyword::Jmp)
        : WrafFlagRecord(keywordId, 3, WrafTextKind::Plain, "Y", nullptr) {}
};

class Wraf_Mr final : public WrafFlagRecord {
public:
    explicit Wraf_Mr(int32_t keywordId = WrafKeyword::Mr)
        : WrafFlagRecord(keywordId, 3, WrafTextKind::Unconverted, "Y", "N") {}
};

// The placement side: T top (0), B bottom (1).
class Wraf_Ps : public WrafFlagRecord {
public:
    explicit Wraf_Ps(int32_t keywordId = WrafKeyword::Ps)
        : WrafFlagRecord(keywordId, 2, WrafTextKind::Plain, "B", "T") {}
};

class Wraf_Un : public WrafFlagRecord {
public:
    explicit Wraf_Un(int32_t keywordId = WrafKeyword::Un)
        : WrafFlagRecord(keywordId, 2, WrafTextKind::Plain, "Y", "N") {}
};

class Wraf_Smd : public WrafFlagRecord {
public:
    explicit Wraf_Smd(int32_t keywordId = WrafKeyword::Smd)
        : WrafFlagRecord(keywordId, 2, WrafTextKind::Plain, "Y", "N") {}
};

// A flag given as an integer (set when not 0).
class Wraf_Ns : public Wraf_Obj {
public:
    explicit Wraf_Ns(int32_t keywordId = WrafKeyword::Ns) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Ns&) const = default;

    uint8_t flag = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Rats : public Wraf_Obj {
public:
    explicit Wraf_Rats(int32_t keywordId = WrafKeyword::Rats) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Rats&) const = default;

    std::string text;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Ty : public WrafRealRecord {
public:
    explicit Wraf_Ty(int32_t keywordId = WrafKeyword::Ty) : WrafRealRecord(keywordId) {}
};

class Wraf_Pa final : public WrafIntRecord {
public:
    explicit Wraf_Pa(int32_t keywordId = WrafKeyword::Pa) : WrafIntRecord(keywordId) {}
};

class Wraf_Ro final : public WrafIntRecord {
public:
    explicit Wraf_Ro(int32_t keywordId = WrafKeyword::Ro) : WrafIntRecord(keywordId) {}
};

// Scales in x and y, 100 each until read.
class Wraf_Sc final : public WrafPointRecord {
public:
    explicit Wraf_Sc(int32_t keywordId = WrafKeyword::Sc) : WrafPointRecord(keywordId) {
        point = {100.0, 100.0};
    }
};

class Wraf_Org : public WrafPointRecord {
public:
    explicit Wraf_Org(int32_t keywordId = WrafKeyword::Org) : WrafPointRecord(keywordId) {}
};

class Wraf_Pl final : public WrafPointRecord {
public:
    explicit Wraf_Pl(int32_t keywordId = WrafKeyword::Pl) : WrafPointRecord(keywordId) {}
};

// The place of a name label.
class Wraf_Nl : public WrafPlacedRecord {
public:
    explicit Wraf_Nl(int32_t keywordId = WrafKeyword::Nl) : WrafPlacedRecord(keywordId) {}
};

// A reference designator (a valid designator) at a point.
class Wraf_Rd : public WrafPlacedRecord {
public:
    explicit Wraf_Rd(int32_t keywordId = WrafKeyword::Rd) : WrafPlacedRecord(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Rd&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, const MdInstanceRow* instance,
                                 const std::string& gateLabel, int32_t flags);

    std::string name;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A pin number at a point.
class Wraf_Pn : public WrafPlacedRecord {
public:
    explicit Wraf_Pn(int32_t keywordId = WrafKeyword::Pn) : WrafPlacedRecord(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Pn&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, const MdInstanceRow* instance);

    std::string name;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A label attribute: name, value and place with the text settings.
class Wraf_At : public Wraf_Obj {
public:
    explicit Wraf_At(int32_t keywordId = WrafKeyword::At) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_At&) const = default;

    std::string name;
    std::string value;
    WrafPoint position;
    WrafTextSettings settings;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The attribute list: a settings list of attribute items and a list of label and net
// attributes, each filled by groups (a second group of a kind adds to the same list).
class Wraf_ATR : public Wraf_Obj {
public:
    explicit Wraf_ATR(int32_t keywordId = WrafKeyword::ATR) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_ATR&) const = default;
    int32_t BuildFromOldNet(const MdNetRow* net);
    // Mode 0: a definition's settings; mode 1: an instance's settings and attribute texts.
    int32_t BuildFromOldDatabase(const MdInstanceRow* owner, int32_t mode);

    std::vector<WrafChild<Wraf_Obj>> settings;
    std::vector<WrafChild<Wraf_Obj>> attributes;

protected:
    bool ReadFields(FileTok& tok) override;

private:
    bool ReadItems(FileTok& tok);
    bool ReadTexts(FileTok& tok);
};

// A gate assignment: its name, one reference designator and the pin numbers.
class Wraf_ASG : public Wraf_Obj {
public:
    explicit Wraf_ASG(int32_t keywordId = WrafKeyword::ASG) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_ASG&) const = default;
    int32_t BuildFromOldDatabase(const MdInstanceRow* instance);

    std::string name;
    WrafChild<Wraf_Rd> designator;
    std::vector<WrafChild<Wraf_Pn>> pins;

protected:
    bool ReadFields(FileTok& tok) override;
};

// An instance's pin names and net names, in turn.
class Wraf_CN : public WrafWordListRecord {
public:
    explicit Wraf_CN(int32_t keywordId = WrafKeyword::CN)
        : WrafWordListRecord(keywordId, 23, WrafTextKind::Net) {}
    int32_t BuildFromOldDatabase(const MdInstanceRow* instance);
};

// An instance's pin types.
class Wraf_IPT : public WrafWordListRecord {
public:
    explicit Wraf_IPT(int32_t keywordId = WrafKeyword::IPT)
        : WrafWordListRecord(keywordId, 7, WrafTextKind::Plain) {}
    int32_t BuildFromOldDatabase(const MdInstanceRow* instance);
};

// The gate names of a symbol package.
class Wraf_Sna : public WrafWordListRecord {
public:
    explicit Wraf_Sna(int32_t keywordId = WrafKeyword::Sna)
        : WrafWordListRecord(keywordId, 2, WrafTextKind::Plain) {}
};

// Alternate package names.
class Wraf_Apn : public WrafWordListRecord {
public:
    explicit Wraf_Apn(int32_t keywordId = WrafKeyword::Apn)
        : WrafWordListRecord(keywordId, 7, WrafTextKind::Plain) {}
};

// A component instance: its definition's name, its type name and its connection, pin-type,
// gate and attribute records.
class Wraf_I : public Wraf_Obj {
public:
    explicit Wraf_I(int32_t keywordId = WrafKeyword::I) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_I&) const = default;
    // Returns 0 also when the instance is kept without its connection records.
    int32_t BuildFromOldDatabase(const MdInstanceRow* instance, const std::string& definition,
                                 int32_t& counter);
    // The name an instance record takes from its definition's text; false when the text
    // does not convert (the name is then the text as far as it went).
    static bool NameFromDefinition(const std::string& definition, std::string& name);

    std::string name;
    std::string typeName;
    WrafChild<Wraf_CN> connections;
    WrafChild<Wraf_IPT> pinTypes;
    WrafChild<Wraf_ASG> gates;
    WrafChild<Wraf_ATR> attributes;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The points of a net name with the text settings.
class Wraf_Nn : public Wraf_Obj {
public:
    explicit Wraf_Nn(int32_t keywordId = WrafKeyword::Nn) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Nn&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    std::vector<WrafPoint> points;
    WrafTextSettings settings;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The graphics of a net.
class Wraf_DG : public Wraf_Obj {
public:
    explicit Wraf_DG(int32_t keywordId = WrafKeyword::DG) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_DG&) const = default;
    int32_t BuildFromOldDatabase(const MdNetRow* net);

    std::vector<WrafChild<Wraf_Obj>> items;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A net: its name, graphics and attributes (each at most once).
class Wraf_N : public Wraf_Obj {
public:
    explicit Wraf_N(int32_t keywordId = WrafKeyword::N) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_N&) const = default;
    // Generates a name from the counter for a net row without one, and writes it back.
    int32_t BuildFromOldDatabase(MdNetRow* net, int16_t& counter);

    std::string name;
    WrafChild<Wraf_DG> graphics;
    WrafChild<Wraf_ATR> attributes;

protected:
    bool ReadFields(FileTok& tok) override;
};

// --- symbols, pins and packages ---

// A pin type: a text in schematic mode, a number in the other modes.
class Wraf_Pt : public Wraf_Obj {
public:
    explicit Wraf_Pt(int32_t keywordId = WrafKeyword::Pt) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Pt&) const = default;

    std::string text;
    int32_t number = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Lq : public WrafIntRecord {
public:
    explicit Wraf_Lq(int32_t keywordId = WrafKeyword::Lq) : WrafIntRecord(keywordId) {}
};

class Wraf_Ploc : public WrafPointRecord {
public:
    explicit Wraf_Ploc(int32_t keywordId = WrafKeyword::Ploc) : WrafPointRecord(keywordId) {}
};

// A pin: its name (none outside board and schematic mode), type, Lq value and location, and
// its place in its pin definitions.
class Wraf_P : public Wraf_Obj {
public:
    explicit Wraf_P(int32_t keywordId = WrafKeyword::P) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_P&) const = default;
    int32_t BuildFromOldDatabase(const MdInstanceRow* owner, const MdPinRow* pin, int32_t xScale,
                                 int32_t yScale);

    std::optional<std::string> name;
    WrafChild<Wraf_Pt> type;
    WrafChild<Wraf_Lq> lq;
    WrafChild<Wraf_Ploc> location;
    int32_t index = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_PIN_DEF : public Wraf_Obj {
public:
    explicit Wraf_PIN_DEF(int32_t keywordId = WrafKeyword::PIN_DEF) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_PIN_DEF&) const = default;
    int32_t BuildFromOldDatabase(const MdInstanceRow* owner, int32_t xScale, int32_t yScale);

    std::vector<WrafChild<Wraf_P>> pins;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Pid : public Wraf_Obj {
public:
    explicit Wraf_Pid(int32_t keywordId = WrafKeyword::Pid) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Pid&) const = default;

    std::string text;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Pnl : public WrafPlacedRecord {
public:
    explicit Wraf_Pnl(int32_t keywordId = WrafKeyword::Pnl) : WrafPlacedRecord(keywordId) {}
};

class Wraf_Rdl : public WrafPlacedRecord {
public:
    explicit Wraf_Rdl(int32_t keywordId = WrafKeyword::Rdl) : WrafPlacedRecord(keywordId) {}
};

// A package section: its name and its pin names (valid board pin names).
class Wraf_Sd : public Wraf_Obj {
public:
    explicit Wraf_Sd(int32_t keywordId = WrafKeyword::Sd) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Sd&) const = default;

    std::string name;
    std::vector<std::string> pinNames;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The package of a schematic definition.
class Wraf_PKG : public Wraf_Obj {
public:
    explicit Wraf_PKG(int32_t keywordId = WrafKeyword::PKG) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_PKG&) const = default;
    int32_t BuildFromOldDatabase(const MdInstanceRow* owner);

    WrafChild<Wraf_Pid> id;
    std::vector<WrafChild<Wraf_Pnl>> pinLocations;
    WrafChild<Wraf_Rdl> designatorLocation;
    std::vector<WrafChild<Wraf_Sd>> sections;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A package pin: its name and its number in each gate; the flag is set when it has at least
// two numbers and all are equal.
class Wraf_Sp : public Wraf_Obj {
public:
    explicit Wraf_Sp(int32_t keywordId = WrafKeyword::Sp) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Sp&) const = default;

    std::string name;
    std::vector<int32_t> numbers;
    uint8_t allEqual = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// The package of a board definition: gate names, alternate names and package pins.
class Wraf_SPKG : public Wraf_Obj {
public:
    explicit Wraf_SPKG(int32_t keywordId = WrafKeyword::SPKG) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_SPKG&) const = default;
    int32_t BuildFromOldDatabase(const MdInstanceRow* owner);

    WrafChild<Wraf_Sna> gateNames;
    WrafChild<Wraf_Apn> alternateNames;
    std::vector<WrafChild<Wraf_Sp>> pins;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A symbol: pin definitions, package, symbol package, picture and attributes (a later child
// of a kind takes the place of the earlier). The name after the keyword is read and dropped.
class Wraf_SYMBOL : public Wraf_Obj {
public:
    explicit Wraf_SYMBOL(int32_t keywordId = WrafKeyword::SYMBOL) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_SYMBOL&) const = default;

    WrafChild<Wraf_PIN_DEF> pinDef;
    WrafChild<Wraf_PKG> package;
    WrafChild<Wraf_SPKG> symbolPackage;
    WrafChild<Wraf_PIC> picture;
    WrafChild<Wraf_ATR> attributes;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Als : public WrafRealRecord {
public:
    explicit Wraf_Als(int32_t keywordId = WrafKeyword::Als) : WrafRealRecord(keywordId) {}
};

// A component definition: its name (a library name loses folder and extension) and one child
// of each kind at most.
class Wraf_COMP_DEF : public Wraf_Obj {
public:
    explicit Wraf_COMP_DEF(int32_t keywordId = WrafKeyword::COMP_DEF) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_COMP_DEF&) const = default;
    // From the definition of the owner instance.
    virtual int32_t BuildFromOldDatabase(const MdInstanceRow* owner);

    std::string name;
    WrafChild<Wraf_Als> als;
    WrafChild<Wraf_ATR> attributes;
    WrafChild<Wraf_PIC> picture;
    WrafChild<Wraf_PIN_DEF> pinDef;
    WrafChild<Wraf_PKG> package;
    WrafChild<Wraf_SPKG> symbolPackage;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A definition kept in the reader's table, by its name in upper case.
class HashedWraf_COMP_DEF : public Wraf_COMP_DEF {
public:
    explicit HashedWraf_COMP_DEF(int32_t keywordId = WrafKeyword::COMP_DEF)
        : Wraf_COMP_DEF(keywordId) {}

    struct KeyOf {
        const char* operator()(const HashedWraf_COMP_DEF& definition) const {
            return definition.name.c_str();
        }
    };
};
