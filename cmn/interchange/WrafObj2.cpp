// The drawing primitives, the picture and the dimension.
#define ZASSERT_SOURCE "cmn/WrafObj2"
#include "cmn/interchange/WrafObj2.h"

#include <cmath>

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafFieldReads.h"
#include "gen/Assert.h"

namespace K = WrafKeyword;

namespace {

// A real of the state cut toward zero to 32 bits; out-of-range values stop at the bounds.
int32_t TruncatedInt(double value) {
    if (!(value == value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return INT32_MAX;
    }
    if (value <= -2147483648.0) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

bool Wraf_PIC::ReadFields(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        switch (id) {
            case K::Arc: case K::C: case K::Cv: case K::Fl: case K::Fr: case K::L:
            case K::Ol: case K::Poly: case K::Polyap: case K::Pv: case K::R: case K::T:
                return wrafread::AppendAny(tok, items, id);
            default:
                return false;
        }
    });
}

bool Wraf_L::ReadFields(FileTok& tok) {
    if (!wrafread::PointsThenCloser(tok, points)) {
        return false;
    }
    width = WrafState().lineWidth;
    lineStyle = WrafState().lineStyle;
    return true;
}

bool Wraf_W::ReadFields(FileTok& tok) {
    if (!wrafread::PointsToCloser(tok, points)) {
        return false;
    }
    width = WrafState().lineWidth;
    lineStyle = WrafState().lineStyle;
    return true;
}

bool Wraf_Pv::ReadFields(FileTok& tok) {
    return wrafread::PointsToCloser(tok, points);
}

bool Wraf_Ol::ReadFields(FileTok& tok) {
    return wrafread::Int(tok, value) && wrafread::PointsToCloser(tok, points);
}

bool Wraf_Cv::ReadFields(FileTok& tok) {
    return wrafread::Point(tok, centre) && wrafread::Real(tok, radius) && wrafread::Closer(tok);
}

bool Wraf_Poly::ReadFields(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        switch (id) {
            case K::Pv: return wrafread::Append(tok, vertexLists, id);
            case K::Cv: return wrafread::Append(tok, arcVertices, id);
            case K::Ol: return wrafread::ReadInto(tok, outline, id);
            case K::Polyap: return wrafread::ReadInto(tok, polyap, id);
            default: return false;
        }
    });
}

bool Wraf_Fl::ReadFields(FileTok& tok) {
    if (!wrafread::Point(tok, point) || !wrafread::Int(tok, first)) {
        return false;
    }
    second = 0;
    wrafread::Int(tok, second);
    return wrafread::Closer(tok);
}

bool Wraf_R::ReadFields(FileTok& tok) {
    if (!wrafread::Point(tok, first) || !wrafread::Point(tok, second) ||
        !wrafread::Closer(tok)) {
        return false;
    }
    width = WrafState().lineWidth != 0.0 ? WrafState().lineWidth : 1.0;
    lineStyle = WrafState().lineStyle;
    return true;
}

bool Wraf_T::ReadFields(FileTok& tok) {
    if (!wrafread::Quoted(tok, 256, WrafTextKind::Plain, text) ||
        !wrafread::Point(tok, position) || !wrafread::Closer(tok)) {
        return false;
    }
    settings = WrafState().TextSettings();
    return true;
}

bool Wraf_DT::ReadFields(FileTok& tok) {
    if (!Wraf_T::ReadFields(tok)) {
        return false;
    }
    textDirection = TruncatedInt(WrafState().dtd);
    textSize = TruncatedInt(WrafState().dts);
    return true;
}

bool Wraf_V::ReadFields(FileTok& tok) {
    return wrafread::Point(tok, point) && wrafread::Int(tok, value) && wrafread::Closer(tok);
}

bool Wraf_Arc::ReadFields(FileTok& tok) {
    if (!wrafread::Point(tok, centre) || !wrafread::Point(tok, start) ||
        !wrafread::Point(tok, end) || !wrafread::Closer(tok)) {
        return false;
    }
    width = WrafState().lineWidth;
    lineStyle = WrafState().lineStyle;
    return true;
}

bool Wraf_C::ReadFields(FileTok& tok) {
    if (!wrafread::Point(tok, centre) || !wrafread::Real(tok, radius) ||
        !wrafread::Closer(tok)) {
        return false;
    }
    width = WrafState().lineWidth;
    lineStyle = WrafState().lineStyle;
    return true;
}

bool Wraf_Arrow::ReadFields(FileTok& tok) {
    return wrafread::Word(tok, 31, WrafTextKind::Plain, name) && wrafread::Closer(tok);
}

Wraf_Obj* Wraf_DIMENSION::FindPart(int32_t keyword) const {
    for (const WrafChild<Wraf_Obj>& part : parts) {
        if (part.get() == nullptr) {
            ZASSERT_FAILED();
            continue;
        }
        if (part->keywordId == keyword) {
            return part.get();
        }
    }
    return nullptr;
}

bool Wraf_DIMENSION::ReadFields(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        switch (id) {
            case K::Arrow: case K::DArc: case K::DC: case K::DL: case K::DR: case K::DT:
                return wrafread::AppendAny(tok, parts, id);
            default:
                ZASSERT_FAILED();
                return false;
        }
    });
}
