// The environment and view records, the display settings, the aperture table, the pad stack
// and the top record.
#define ZASSERT_SOURCE "cmn/WrafObj4"
#include "cmn/interchange/WrafObj4.h"

#include "cmn/files/FileTok.h"
#include "cmn/interchange/WrafFieldReads.h"
#include "cmn/util/MorvelLibNames.h"
#include "gen/Assert.h"
#include "gen/GenFile.h"
#include "gen/GenStr.h"

namespace K = WrafKeyword;

namespace {

// The file-name part of a path (after the last folder separator, with its extension).
std::string FileNamePart(const std::string& path) {
    // The return copies the buffer into a std::string, so the result outlives this local array.
    // sizeof gives the full capacity only because name is an array here, not a pointer.
    char name[GenFile::kMaxPath];
    GenFile::GetFileName(path.c_str(), name, sizeof name);
    return name;
}

}  // namespace

// --- header records ---

bool WrafTextRecord::ReadFields(FileTok& tok) {
    // The closer is looked for only after the text has been read, so a record without its quoted
    // text fails at once.
    return wrafread::Quoted(tok, limit_, WrafTextKind::Plain, text) && wrafread::Closer(tok);
}

// Keeps the text as read and derives unitCode from it, ignoring letter case: 1 for the inch word,
// 2 for the millimetre word.
bool Wraf_DBunit::ReadFields(FileTok& tok) {
    if (!wrafread::Quoted(tok, 19, WrafTextKind::Plain, text)) {
        return false;
    }
    if (ResStrCompareNoCase(WrafText::UnitInch, text.c_str()) == 0) {
        unitCode = 1;
    } else if (ResStrCompareNoCase(WrafText::UnitMm, text.c_str()) == 0) {
        unitCode = 2;
    } else {
        // An unknown unit is no error: the record keeps its text with code 0, and only the closer
        // can still fail it.
        unitCode = 0;
    }
    return wrafread::Closer(tok);
}

bool Wraf_DBvrev::ReadFields(FileTok& tok) {
    return wrafread::Word(tok, 4, WrafTextKind::Plain, text) && wrafread::Closer(tok);
}

bool Wraf_ROTP::ReadFields(FileTok& tok) {
    double value = 0.0;
    // The value is compared as a real, so 0.5 sets the flag just as 1 does. A missing number
    // clears the flag and does not itself fail the record; the closer decides that.
    flag = wrafread::Real(tok, value) && value != 0.0;
    return wrafread::Closer(tok);
}

bool Wraf_SSTfile::ReadFields(FileTok& tok) {
    return wrafread::Word(tok, 255, WrafTextKind::Unconverted, name) && wrafread::Closer(tok);
}

bool Wraf_Lyrphid::ReadFields(FileTok& tok) {
    return wrafread::GroupsToCloser(tok, [&] {
        // A fresh entry for each group, added only once its three integers are read, so a partial
        // group never reaches the list.
        WrafLayerPair entry;
        if (!wrafread::Int(tok, entry.layer) || !wrafread::Int(tok, entry.first) ||
            !wrafread::Int(tok, entry.second)) {
            return false;
        }
        entries.push_back(entry);
        return true;
    });
}

bool Wraf_Lyrstr::ReadFields(FileTok& tok) {
    WrafLayerName entry;
    // Name and number pairs up to the first token that is not a quoted name. "A" 1 "B" 2 gives two
    // entries; "A" 1 "B" fails on the missing number, with the entry for A already in the list.
    while (wrafread::Quoted(tok, 8, WrafTextKind::Plain, entry.name)) {
        if (!wrafread::Int(tok, entry.number)) {
            return false;
        }
        entries.push_back(entry);
    }
    return wrafread::Closer(tok);
}

bool Wraf_Ssymtbl::ReadFields(FileTok& tok) {
    return wrafread::GroupsToCloser(tok, [&] {
        WrafPadTableEntry entry;
        int32_t kind = 0;
        // The second integer is a code, not a stored value, and only -1 and -2 are accepted. The
        // group 4 -1 10 20 gives index 4, flag 1, first 10 and second 20; with -2 the flag is 0,
        // and with 3 the group fails.
        if (!wrafread::Int(tok, entry.index) || !wrafread::Int(tok, kind) ||
            !wrafread::Int(tok, entry.first) || !wrafread::Int(tok, entry.second) ||
            (kind != -1 && kind != -2)) {
            return false;
        }
        entry.flag = kind == -1 ? 1 : 0;
        entries.push_back(entry);
        return true;
    });
}

bool Wraf_Apr::ReadFields(FileTok& tok) {
    return wrafread::GroupsToCloser(tok, [&] {
        int32_t value = 0;
        if (!wrafread::Int(tok, value)) {
            return false;
        }
        values.push_back(value);
        return true;
    });
}

bool Wraf_ENVIRONMENT::ReadFields(FileTok& tok) {
    // An environment may carry a name after its keyword.
    std::string name;
    // The result is not checked because the name is optional, and a name that is read goes no
    // further than this local.
    wrafread::Word(tok, 256, WrafTextKind::Plain, name);
    return wrafread::Children(tok, false, [&](int32_t id) {
        switch (id) {
            case K::WRAFvrev: return wrafread::ReadInto(tok, formatVersion, id);
            case K::Program: return wrafread::ReadInto(tok, program, id);
            case K::DBtype: return wrafread::ReadInto(tok, dbType, id);
            case K::DBvrev: return wrafread::ReadInto(tok, dbVersion, id);
            case K::DBtime: return wrafread::ReadInto(tok, dbTime, id);
            case K::DBunit: return wrafread::ReadInto(tok, dbUnit, id);
            case K::DBgrid: return wrafread::ReadInto(tok, dbGrid, id);
            case K::Lyrstr: return wrafread::ReadInto(tok, layerNames, id);
            case K::Lyrphid: return wrafread::ReadInto(tok, layerPairs, id);
            case K::Ssymtbl: return wrafread::ReadInto(tok, padTable, id);
            case K::Apr: return wrafread::ReadInto(tok, apr, id);
            case K::PCLR: return wrafread::ReadInto(tok, pclr, id);
            case K::Polyap: return wrafread::ReadInto(tok, polyap, id);
            case K::PSIZ: return wrafread::ReadInto(tok, psiz, id);
            case K::ROTP: return wrafread::ReadInto(tok, rotp, id);
            case K::SSTfile: return wrafread::ReadInto(tok, sstFile, id);
            // A keyword without a case is refused, so a new kind of child needs a case here as
            // well as its member.
            default: return false;
        }
    });
}

// --- view records ---

bool Wraf_Lv::ReadFields(FileTok& tok) {
    // The first integer is required and the rest are optional: 3 5 7 gives first 3 and adds 5 and
    // 7 to values, while 3 alone adds nothing.
    if (!wrafread::Int(tok, first)) {
        return false;
    }
    int32_t value = 0;
    while (wrafread::Int(tok, value)) {
        values.push_back(value);
    }
    return wrafread::Closer(tok);
}

bool Wraf_Mode::ReadFields(FileTok& tok) {
    std::string word;
    if (!wrafread::Word(tok, 9, WrafTextKind::Plain, word)) {
        return false;
    }
    // Unlike an unknown unit in Wraf_DBunit, an unknown word here fails the record and leaves mode
    // as it was.
    if (StrCompareNoCase(word.c_str(), "SYMB") == 0) {
        mode = 1;
    } else if (StrCompareNoCase(word.c_str(), "DETL") == 0) {
        mode = 0;
    } else {
        return false;
    }
    return wrafread::Closer(tok);
}

bool Wraf_RCTL::ReadFields(FileTok& tok) {
    // Exactly three integers: a fourth would stand where the closer is expected. They go straight
    // into values, so a failure at the third leaves the first two already changed.
    return wrafread::Int(tok, values[0]) && wrafread::Int(tok, values[1]) &&
           wrafread::Int(tok, values[2]) && wrafread::Closer(tok);
}

bool Wraf_Vw::ReadFields(FileTok& tok) {
    // No field is set here; the outcome is that of the skip alone.
    return WrafSkipBlock(tok);
}

bool Wraf_VIEW::ReadFields(FileTok& tok) {
    return wrafread::Children(tok, false, [&](int32_t id) {
        switch (id) {
            case K::Gs: return wrafread::ReadInto(tok, gridSpacing, id);
            case K::Lv: return wrafread::ReadInto(tok, layerView, id);
            case K::Mode: return wrafread::ReadInto(tok, mode, id);
            case K::RCTL: return wrafread::ReadInto(tok, rctl, id);
            case K::Vw: return wrafread::ReadInto(tok, viewBlock, id);
            default: return false;
        }
    });
}

bool Wraf_DISPLAY::ReadFields(FileTok& tok) {
    // The id is tested first, so WrafReadOption runs only after an option opener. It is given the
    // token reader and not this record.
    return wrafread::KeywordsToCloser(
        tok, [&](int32_t id) { return id == K::OptionOpener && WrafReadOption(tok); });
}

// --- the aperture table ---

bool Wraf_Apfile::ReadFields(FileTok& tok) {
    // Cleared first because the name may be absent and the result of the next read is not checked;
    // an earlier name must not stay.
    name.clear();
    wrafread::Word(tok, 256, WrafTextKind::Unconverted, name);
    return wrafread::Closer(tok);
}

// Reads the value of one field and leaves its closer to ReadFields. A slot is assigned only after
// a good read, which keeps an absent field apart from a zero one: a size of 0 gives a slot holding
// 0.0, no size leaves it as it was. A repeated field overwrites the earlier value.
bool Wraf_Aprnum::ReadField(FileTok& tok, int32_t field) {
    auto real = [&](std::optional<double>& slot) {
        double value = 0.0;
        if (!wrafread::Real(tok, value)) {
            return false;
        }
        slot = value;
        return true;
    };
    auto integer = [&](std::optional<int32_t>& slot) {
        int32_t value = 0;
        if (!wrafread::Int(tok, value)) {
            return false;
        }
        slot = value;
        return true;
    };
    auto text = [&](std::optional<std::string>& slot, size_t limit, bool quoted) {
        std::string value;
        // The outer parentheses make the negation cover the whole choice. Without them it would
        // apply to quoted alone and swap the two ways of reading.
        if (!(quoted ? wrafread::Quoted(tok, limit, WrafTextKind::Plain, value)
                     : wrafread::Word(tok, limit, WrafTextKind::Plain, value))) {
            return false;
        }
        slot = value;
        return true;
    };
    switch (field) {
        case K::ApSpokeAngle: return real(spokeAngle);
        case K::ApSpokeCount: return real(spokeCount);
        case K::ApSpokeWidth: return real(spokeWidth);
        case K::ApHole: return real(hole);
        case K::ApSlotHeight: return real(slotHeight);
        case K::ApSlotWidth: return real(slotWidth);
        case K::ApSize: return real(size);
        case K::ApHeight: return real(height);
        case K::ApWidth: return real(width);
        case K::ApExtra: return integer(extra);
        case K::ApCode: return integer(code);
        case K::ApLabel: return text(label, 127, true);
        case K::ApUnit: return text(unit, 6, false);
        case K::ApShape: return text(shape, 13, false);
        default: return false;
    }
}

bool Wraf_Aprnum::ReadFields(FileTok& tok) {
    return wrafread::Int(tok, number) && wrafread::OpenedChildren(tok, [&](int32_t id) {
        // Single-value fields need their closer read here. The vertices take theirs inside
        // PointsToCloser, so a second Closer call must not follow them.
        if (id != K::ApVertices) {
            return ReadField(tok, id) && wrafread::Closer(tok);
        }
        // A count, then the points up to the field's closer: as many as the count says.
        int32_t count = 0;
        std::vector<WrafPoint> points;
        // A count of 3 passes with three points and fails with two or four; 0 passes with none.
        // The points are gathered in a local, so a mismatch leaves vertices untouched.
        if (!wrafread::Int(tok, count) || !wrafread::PointsToCloser(tok, points) || count < 0 ||
            points.size() != static_cast<size_t>(count)) {
            return false;
        }
        vertices = std::move(points);
        return true;
    });
}

bool Wraf_APERTURE_TABLE::ReadFields(FileTok& tok) {
    return wrafread::OpenedChildren(tok, [&](int32_t id) {
        switch (id) {
            // Apertures are appended in file order, and their numbers are not compared, so two
            // with the same number both stay.
            case K::Aprnum: return wrafread::Append(tok, apertures, id);
            case K::Apfile: return wrafread::ReadInto(tok, file, id);
            case K::Apver: return wrafread::ReadInto(tok, version, id);
            default: return false;
        }
    });
}

// --- pads ---

bool Wraf_Pad::ReadFields(FileTok& tok) {
    // Both names are emptied so that a record read again keeps nothing old: after a failure
    // neither is set, and secondName stays empty when the file gives one name.
    firstName.reset();
    secondName.reset();
    std::string name;
    if (!wrafread::Int(tok, index) || !wrafread::Quoted(tok, 255, WrafTextKind::Unconverted, name)) {
        return false;
    }
    // The name was read unconverted, so the folder is cut from the raw path and the conversion
    // then works on the file name alone.
    name = FileNamePart(name);
    WrafConvertText(name, WrafTextKind::Plain);
    firstName = name;
    // The second name is optional. It is converted while being read and, unlike the first, keeps
    // any folder part.
    if (wrafread::Quoted(tok, 255, WrafTextKind::Plain, name)) {
        secondName = name;
    }
    return wrafread::Closer(tok);
}

bool Wraf_PAD_DEF::ReadFields(FileTok& tok) {
    // Emptied before the first read. The word goes to a local, so name stays empty when that read
    // fails.
    name.clear();
    attributes.reset();
    picture.reset();
    std::string word;
    if (!wrafread::Word(tok, 255, WrafTextKind::Unconverted, word)) {
        return false;
    }
    name = FileNamePart(word);
    WrafConvertText(name, WrafTextKind::Plain);
    return wrafread::TwoChildren(tok, K::ATR, attributes, K::PIC, picture);
}

bool Wraf_PAD_STACK::ReadFields(FileTok& tok) {
    return wrafread::OpenedChildren(tok, [&](int32_t id) {
        // Pads and definitions may come mixed; each list keeps the file order of its own kind.
        if (id == K::Pad) {
            return wrafread::Append(tok, pads, id);
        }
        return id == K::PAD_DEF && wrafread::Append(tok, definitions, id);
    });
}

// --- the top record ---

bool Wraf_COMPONENT::ReadFields(FileTok& tok) {
    // Held in a local so that the block is passed over before the assertion, and the caller gets
    // the result of the skip.
    const bool skipped = WrafSkipBlock(tok);
    ZASSERT_FAILED();
    return skipped;
}
