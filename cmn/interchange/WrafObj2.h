// The drawing primitives of the interchange text and the records that collect them: lines,
// wires, vertex lists, outlines, polygons, fills, rectangles, texts, vias, arcs and circles,
// the picture, and the dimension with its parts. Coordinates, widths and sizes stay in file
// units; lines, rectangles, arcs and circles copy the current line width and style, texts the
// current text settings, when their read ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cmn/interchange/WrafObj1.h"

// Any primitive of a picture, in file order.
class Wraf_PIC : public Wraf_Obj {
public:
    explicit Wraf_PIC(int32_t keywordId = WrafKeyword::PIC) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_PIC&) const = default;
    // The graphics of the owner's definition kept under the holder kind.
    int32_t BuildFromOldDatabase(const MdInstanceRow* owner, int32_t holderKind);

    std::vector<WrafChild<Wraf_Obj>> items;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A line through its points; the points end at the first value that is no number.
class Wraf_L : public Wraf_Obj {
public:
    explicit Wraf_L(int32_t keywordId = WrafKeyword::L) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_L&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    std::vector<WrafPoint> points;
    double width = 0.0;
    int32_t lineStyle = 1;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_DL : public Wraf_L {
public:
    explicit Wraf_DL(int32_t keywordId = WrafKeyword::DL) : Wraf_L(keywordId) {}
};

// A wire of a net; the points end at a keyword.
class Wraf_W : public Wraf_Obj {
public:
    explicit Wraf_W(int32_t keywordId = WrafKeyword::W) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_W&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    std::vector<WrafPoint> points;
    double width = 0.0;
    int32_t lineStyle = 1;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A vertex list.
class Wraf_Pv : public Wraf_Obj {
public:
    explicit Wraf_Pv(int32_t keywordId = WrafKeyword::Pv) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Pv&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    std::vector<WrafPoint> points;

protected:
    bool ReadFields(FileTok& tok) override;
};

// An outline: a value, then its points.
class Wraf_Ol : public Wraf_Obj {
public:
    explicit Wraf_Ol(int32_t keywordId = WrafKeyword::Ol) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Ol&) const = default;

    int32_t value = 1;
    std::vector<WrafPoint> points;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Polyap : public WrafRealRecord {
public:
    explicit Wraf_Polyap(int32_t keywordId = WrafKeyword::Polyap) : WrafRealRecord(keywordId) {}
};

// A circle by centre and radius; an arc vertex of a polygon.
class Wraf_Cv : public Wraf_Obj {
public:
    explicit Wraf_Cv(int32_t keywordId = WrafKeyword::Cv) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Cv&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafPoint centre;
    double radius = 0.0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A polygon: its vertex lists and arc vertices, and at most one outline and one Polyap value
// (a later one takes the place of the earlier).
class Wraf_Poly : public Wraf_Obj {
public:
    explicit Wraf_Poly(int32_t keywordId = WrafKeyword::Poly) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Poly&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafChild<Wraf_Polyap> polyap;
    WrafChild<Wraf_Ol> outline;
    std::vector<WrafChild<Wraf_Pv>> vertexLists;
    std::vector<WrafChild<Wraf_Cv>> arcVertices;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A fill: a point, a value and an optional second value (0 when absent).
class Wraf_Fl : public Wraf_Obj {
public:
    explicit Wraf_Fl(int32_t keywordId = WrafKeyword::Fl) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Fl&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafPoint point;
    int32_t first = 0;
    int32_t second = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A rectangle by two corners; read with a current width of 0 it takes 1.0.
class Wraf_R : public Wraf_Obj {
public:
    explicit Wraf_R(int32_t keywordId = WrafKeyword::R) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_R&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafPoint first;
    WrafPoint second;
    double width = 0.0;
    int32_t lineStyle = 1;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_Fr : public Wraf_R {
public:
    explicit Wraf_Fr(int32_t keywordId = WrafKeyword::Fr) : Wraf_R(keywordId) {}
};

class Wraf_DR : public Wraf_R {
public:
    explicit Wraf_DR(int32_t keywordId = WrafKeyword::DR) : Wraf_R(keywordId) {}
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);
};

// A text at a point.
class Wraf_T : public Wraf_Obj {
public:
    explicit Wraf_T(int32_t keywordId = WrafKeyword::T) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_T&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    std::string text;
    WrafPoint position;
    WrafTextSettings settings;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A dimension's text: also the current Dtd and Dts values, cut toward zero (the rotation in
// quarter turns and the height in mils).
class Wraf_DT : public Wraf_T {
public:
    explicit Wraf_DT(int32_t keywordId = WrafKeyword::DT) : Wraf_T(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_DT&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    int32_t textDirection = 0;
    int32_t textSize = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A via: a point and a value.
class Wraf_V : public Wraf_Obj {
public:
    explicit Wraf_V(int32_t keywordId = WrafKeyword::V) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_V&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafPoint point;
    int32_t value = 0;

protected:
    bool ReadFields(FileTok& tok) override;
};

// An arc by its centre and its two ends.
class Wraf_Arc : public Wraf_Obj {
public:
    explicit Wraf_Arc(int32_t keywordId = WrafKeyword::Arc) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Arc&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafPoint centre;
    WrafPoint start;
    WrafPoint end;
    double width = 0.0;
    int32_t lineStyle = 1;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_DArc : public Wraf_Arc {
public:
    explicit Wraf_DArc(int32_t keywordId = WrafKeyword::DArc) : Wraf_Arc(keywordId) {}
};

// A circle drawn with the line width.
class Wraf_C : public Wraf_Obj {
public:
    explicit Wraf_C(int32_t keywordId = WrafKeyword::C) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_C&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    WrafPoint centre;
    double radius = 0.0;
    double width = 0.0;
    int32_t lineStyle = 1;

protected:
    bool ReadFields(FileTok& tok) override;
};

class Wraf_DC : public Wraf_C {
public:
    explicit Wraf_DC(int32_t keywordId = WrafKeyword::DC) : Wraf_C(keywordId) {}
};

// The arrow of a dimension, by name.
class Wraf_Arrow : public Wraf_Obj {
public:
    explicit Wraf_Arrow(int32_t keywordId = WrafKeyword::Arrow) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_Arrow&) const = default;
    int32_t BuildFromOldDatabase(const MdCursor& cursor);

    std::string name;

protected:
    bool ReadFields(FileTok& tok) override;
};

// A dimension: its parts (arrows and the dimension's lines, rectangles, arcs, circles and
// texts) and a kind name that only the older-database conversion fills.
class Wraf_DIMENSION : public Wraf_Obj {
public:
    explicit Wraf_DIMENSION(int32_t keywordId = WrafKeyword::DIMENSION) : Wraf_Obj(keywordId) {}
    bool Equals(const Wraf_Obj& other) const override { return SameRecord(*this, other); }
    bool operator==(const Wraf_DIMENSION&) const = default;
    int32_t BuildFromOldDatabase(MdCursor& cursor, int32_t placement, const MdInstanceRow* owner);

    // The first part of the keyword; null without one.
    Wraf_Obj* FindPart(int32_t keyword) const;

    std::string typeName;
    std::vector<WrafChild<Wraf_Obj>> parts;

protected:
    bool ReadFields(FileTok& tok) override;
};
