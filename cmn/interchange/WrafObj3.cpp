// The net, instance, attribute, symbol, pin, package and definition records.
#define ZASSERT_SOURCE "cmn/WrafObj3"
#include "cmn/interchange/WrafObj3.h"

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafFieldReads.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenStr.h"

namespace K = WrafKeyword;

// --- shared forms ---

bool WrafWordListRecord::ReadFields(FileTok& tok) {
    words.clear();
    std::string word;
    while (wrafread::Word(tok, limit_, kind_, word)) {
        words.push_back(word);
    }
    return wrafread::Closer(tok);
}

bool WrafPlacedRecord::ReadFields(FileTok& tok) {
    if (!wrafread::Point(tok, point) || !wrafread::Closer(tok)) {
        return false;
    }
    settings = WrafState().TextSettings();
    return true;
}

bool WrafFlagRecord::ReadFields(FileTok& tok) {
    std::string text;
    if (!wrafread::Quoted(tok, limit_, kind_, text)) {
        return false;
    }
    if (StrCompareNoCase(text.c_str(), one_) == 0) {
        flag = 1;
    } else if (zero_ == nullptr || StrCompareNoCase(text.c_str(), zero_) == 0) {
        flag = 0;
    } else {
        return false;
    }
    return wrafread::Closer(tok);
}

// --- attribute items ---

bool Wraf_Iat::ReadFields(FileTok& tok) {
    return wrafread::Word(tok, 255, WrafTextKind::Plain, name) &&
           wrafread::Word(tok, 255, WrafTextKind::Plain, value) && wrafread::Closer(tok);
}

bool Wraf_Nat::ReadFields(FileTok& tok) {
    if (!Wraf_Iat::ReadFields(tok)) {
        return false;
    }
    settings = WrafState().TextSettings();
    return true;
}

bool Wraf_Ns::ReadFields(FileTok& tok) {
    int32_t value = 0;
    if (!wrafread::Int(tok, value)) {
        return false;
    }
    flag = value != 0 ? 1 : 0;
    return wrafread::Closer(tok);
}

bool Wraf_Rats::ReadFields(FileTok& tok) {
    return wrafread::Quoted(tok, 3, WrafTextKind::Plain, text) && wrafread::Closer(tok);
}

bool Wraf_Rd::ReadFields(FileTok& tok) {
    return wrafread::Quoted(tok, 23, WrafTextKind::TypeName, name) &&
           IsValidName(kNameDesignator, name.c_str()) && WrafPlacedRecord::ReadFields(tok);
}

bool Wraf_Pn::ReadFields(FileTok& tok) {
    return wrafread::Quoted(tok, 7, WrafTextKind::Plain, name) &&
           WrafPlacedRecord::ReadFields(tok);
}

bool Wraf_At::ReadFields(FileTok& tok) {
    if (!wrafread::Word(tok, 299, WrafTextKind::Plain, name) ||
        !wrafread::Word(tok, 299, WrafTextKind::Plain, value) ||
        !wrafread::Point(tok, position) || !wrafread::Closer(tok)) {
        return false;
    }
    settings = WrafState().TextSettings();
    return true;
}

bool Wraf_ATR::ReadFields(FileTok& tok) {
    // Keywords between the groups, and one after an opener that names no group, are passed
    // over.
    return wrafread::KeywordsToCloser(tok, [&](int32_t id) {
        if (id != K::Opener) {
            return true;
        }
        if (!tok.ReadKeyword(id)) {
            return false;
        }
        return (id != K::AtrItems || ReadItems(tok)) && (id != K::AtrTexts || ReadTexts(tok));
    });
}

bool Wraf_ATR::ReadItems(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        switch (id) {
            case K::Iat: case K::Jmp: case K::Mr: case K::Nl: case K::Ns: case K::Org:
            case K::Pa: case K::Pl: case K::Ps: case K::Rats: case K::Ro: case K::Sc:
            case K::Smd: case K::Ty: case K::Un:
                return wrafread::AppendAny(tok, settings, id);
            default:
                return false;
        }
    });
}

bool Wraf_ATR::ReadTexts(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        if (id == K::At || id == K::Nat) {
            return wrafread::AppendAny(tok, attributes, id);
        }
        return true;  // other keywords are passed over
    });
}

bool Wraf_ASG::ReadFields(FileTok& tok) {
    name.clear();
    wrafread::Word(tok, 3, WrafTextKind::Unconverted, name);
    return wrafread::Children(tok, true, [&](int32_t id) {
        if (id == K::Pn) {
            return wrafread::Append(tok, pins, id);
        }
        if (id == K::Rd) {
            return wrafread::ReadInto(tok, designator, id);
        }
        return false;
    });
}

bool Wraf_I::ReadFields(FileTok& tok) {
    name.clear();
    typeName.clear();
    // A bad name fails the instance, but the rest is still read.
    const bool named = wrafread::Word(tok, 255, WrafTextKind::Plain, name) &&
                       wrafread::Word(tok, 23, WrafTextKind::TypeName, typeName) &&
                       IsValidName(kNameDesignator, typeName.c_str());
    if (!name.empty()) {
        WrafStripLibraryExtension(name);
    }
    const bool children = wrafread::Children(tok, false, [&](int32_t id) {
        switch (id) {
            case K::ASG: return wrafread::ReadInto(tok, gates, id);
            case K::ATR: return wrafread::ReadInto(tok, attributes, id);
            case K::CN: return wrafread::ReadInto(tok, connections, id);
            case K::IPT: return wrafread::ReadInto(tok, pinTypes, id);
            default: return false;
        }
    });
    return children && named;
}

bool Wraf_Nn::ReadFields(FileTok& tok) {
    if (!wrafread::PointsThenCloser(tok, points)) {
        return false;
    }
    settings = WrafState().TextSettings();
    return true;
}

bool Wraf_DG::ReadFields(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        switch (id) {
            case K::Arc: case K::C: case K::Cv: case K::L: case K::Nn: case K::Ol:
            case K::Poly: case K::Polyap: case K::Pv: case K::V: case K::W:
                return wrafread::AppendAny(tok, items, id);
            default:
                return false;
        }
    });
}

bool Wraf_N::ReadFields(FileTok& tok) {
    graphics.reset();
    attributes.reset();
    return wrafread::Word(tok, 47, WrafTextKind::Net, name) &&
           wrafread::TwoChildren(tok, K::DG, graphics, K::ATR, attributes);
}

// --- symbols, pins and packages ---

bool Wraf_Pt::ReadFields(FileTok& tok) {
    const bool read = WrafState().mode == kWrafSchematicMode
                          ? wrafread::Quoted(tok, 6, WrafTextKind::Plain, text)
                          : wrafread::Int(tok, number);
    return read && wrafread::Closer(tok);
}

bool Wraf_P::ReadFields(FileTok& tok) {
    name.reset();
    type.reset();
    lq.reset();
    location.reset();
    std::string word;
    switch (WrafState().mode) {
        case kWrafBoardMode:
            if (!wrafread::Word(tok, 8, WrafTextKind::BoardPin, word) ||
                !IsValidName(kNameBoardPin, word.c_str())) {
                return false;
            }
            name = word;
            break;
        case kWrafSchematicMode:
            if (!wrafread::Word(tok, 8, WrafTextKind::SchematicPin, word) ||
                !IsValidName(kNameSchematicPin, word.c_str())) {
                return false;
            }
            name = word;
            break;
        default:
            if (!wrafread::Word(tok, 8, WrafTextKind::Unconverted, word)) {
                return false;
            }
            break;
    }
    return wrafread::OpenerAnd(tok, K::Pt) && wrafread::ReadInto(tok, type, K::Pt) &&
           wrafread::OpenerAnd(tok, K::Lq) && wrafread::ReadInto(tok, lq, K::Lq) &&
           wrafread::OpenerAnd(tok, K::Ploc) && wrafread::ReadInto(tok, location, K::Ploc) &&
           wrafread::Closer(tok);
}

bool Wraf_PIN_DEF::ReadFields(FileTok& tok) {
    return wrafread::Children(tok, true, [&](int32_t id) {
        if (id != K::P) {
            return false;
        }
        pins.emplace_back(std::make_unique<Wraf_P>(id));
        pins.back()->index = static_cast<int32_t>(pins.size() - 1);
        return pins.back()->Read(tok);
    });
}

bool Wraf_Pid::ReadFields(FileTok& tok) {
    return wrafread::Word(tok, 15, WrafTextKind::Plain, text) && wrafread::Closer(tok);
}

bool Wraf_Sd::ReadFields(FileTok& tok) {
    pinNames.clear();
    if (!wrafread::Word(tok, 3, WrafTextKind::Plain, name)) {
        return false;
    }
    std::string pin;
    while (wrafread::Word(tok, 9, WrafTextKind::BoardPin, pin)) {
        if (!IsValidName(kNameBoardPin, pin.c_str())) {
            return false;
        }
        pinNames.push_back(pin);
    }
    return wrafread::Closer(tok);
}

bool Wraf_PKG::ReadFields(FileTok& tok) {
    id.reset();
    designatorLocation.reset();
    pinLocations.clear();
    sections.clear();
    return wrafread::Children(tok, true, [&](int32_t keyword) {
        switch (keyword) {
            case K::Pid: return wrafread::ReadInto(tok, id, keyword);
            case K::Rdl: return wrafread::ReadInto(tok, designatorLocation, keyword);
            case K::Pnl: return wrafread::Append(tok, pinLocations, keyword);
            case K::Sd: return wrafread::Append(tok, sections, keyword);
            default: return false;
        }
    });
}

bool Wraf_Sp::ReadFields(FileTok& tok) {
    numbers.clear();
    allEqual = 0;
    if (!wrafread::Word(tok, 23, WrafTextKind::SchematicPin, name)) {
        return false;
    }
    return wrafread::GroupsToCloser(tok, [&] {
        int32_t number = 0;
        if (!wrafread::Int(tok, number)) {
            return false;
        }
        numbers.push_back(number);
        if (numbers.size() == 2) {
            allEqual = numbers[0] == numbers[1] ? 1 : 0;
        } else if (numbers.size() > 2 && allEqual == 1) {
            allEqual = numbers.back() == numbers[numbers.size() - 2] ? 1 : 0;
        }
        return true;
    });
}

bool Wraf_SPKG::ReadFields(FileTok& tok) {
    // Package pins read before the gate names stay.
    return wrafread::Children(tok, true, [&](int32_t id) {
        switch (id) {
            case K::Sp: return wrafread::Append(tok, pins, id);
            case K::Apn: return wrafread::ReadInto(tok, alternateNames, id);
            case K::Sna: return wrafread::ReadInto(tok, gateNames, id);
            default: return false;
        }
    });
}

bool Wraf_SYMBOL::ReadFields(FileTok& tok) {
    std::string dropped;
    wrafread::Word(tok, 256, WrafTextKind::Plain, dropped);
    return wrafread::Children(tok, false, [&](int32_t id) {
        switch (id) {
            case K::PIN_DEF: return wrafread::ReadInto(tok, pinDef, id);
            case K::PKG: return wrafread::ReadInto(tok, package, id);
            case K::SPKG: return wrafread::ReadInto(tok, symbolPackage, id);
            case K::PIC: return wrafread::ReadInto(tok, picture, id);
            case K::ATR: return wrafread::ReadInto(tok, attributes, id);
            default: return false;
        }
    });
}

bool Wraf_COMP_DEF::ReadFields(FileTok& tok) {
    name.clear();
    als.reset();
    attributes.reset();
    picture.reset();
    pinDef.reset();
    package.reset();
    symbolPackage.reset();
    if (wrafread::Word(tok, 256, WrafTextKind::Plain, name)) {
        WrafStripLibraryExtension(name);
    }
    return wrafread::Children(tok, false, [&](int32_t id) {
        switch (id) {
            case K::Als: return wrafread::ReadInto(tok, als, id);
            case K::ATR: return wrafread::ReadInto(tok, attributes, id);
            case K::PIC: return wrafread::ReadInto(tok, picture, id);
            case K::PIN_DEF: return wrafread::ReadInto(tok, pinDef, id);
            case K::PKG: return wrafread::ReadInto(tok, package, id);
            case K::SPKG: return wrafread::ReadInto(tok, symbolPackage, id);
            default: return false;
        }
    });
}
