// The sections of an ASCII DXF file: pairs of a group code line and a value line; HEADER,
// TABLES, BLOCKS and ENTITIES are read, other sections and unknown groups passed over.
#include "cmn/dxf/DxfParser.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

#include "cmn/dxf/DxfReader.h"
#include "cmn/shell/WinUtil.h"

namespace {

// Walks the file once from front to back and fills the reader on the way. Run finds each section
// and ReadSection picks its method; they pull groups through Next and return one they read too far
// with PushBack, which holds a single group. HEADER affects only what follows it, because it sets
// up the text decoding and the drawing unit. The first failure sets failed_, after which Next
// yields nothing, so the loops run out and Run returns false.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

// Nothing is copied: group values are views into bytes, so that memory must outlive the parse.
DxfParser::DxfParser(DxfReader& reader, std::string_view bytes)
    : reader_(reader), p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

// Takes lines ending in LF or CRLF, and a last line with no ending. False means that no byte is
// left.
bool DxfParser::NextLine(std::string_view& line) {
    if (p_ >= end_) {
        return false;
    }
    const char* newline = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
    const char* stop = newline != nullptr ? newline : end_;
    line = std::string_view(p_, static_cast<size_t>(stop - p_));
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    p_ = newline != nullptr ? newline + 1 : end_;
    // The count stays at the largest int32_t instead of overflowing.
    if (reader_.lineNumber_ < std::numeric_limits<int32_t>::max()) {
        ++reader_.lineNumber_;
    }
    return true;
}

// Only the first failure writes a message; later ones, met while the callers unwind, leave it
// alone. The constant false lets a caller report and return in one statement.
bool DxfParser::Fail(uint32_t id, std::initializer_list<ReportArg> args) {
    if (!failed_) {
        if (!ReportFormat(reader_.error_, LoadResString(id).c_str(), args)) {
            reader_.error_.clear();
        }
        failed_ = true;
    }
    return false;
}

bool DxfParser::FailValue(int32_t code) {
    return Fail(DxfReader::kMsgBadValue, {reader_.lineNumber_, code});
}

bool DxfParser::Next(Group& group) {
    if (failed_) {
        return false;
    }
    if (hasPending_) {
        group = pending_;
        hasPending_ = false;
        return true;
    }
    std::string_view codeLine;
    // Running out between two groups is not a failure yet: failed_ stays false and Run reports the
    // missing end. A code line without its value line fails at once.
    if (!NextLine(codeLine)) {
        return false;
    }
    const std::string_view code = Trim(codeLine);
    const auto [at, ec] = std::from_chars(code.data(), code.data() + code.size(), group.code);
    // The number has to fill the whole trimmed line: 10 passes, 10x and a blank line do not.
    if (code.empty() || ec != std::errc() || at != code.data() + code.size()) {
        return Fail(DxfReader::kMsgBadGroupCode, {reader_.lineNumber_});
    }
    if (!NextLine(group.value)) {
        return Fail(DxfReader::kMsgNoEnd, {reader_.lineNumber_});
    }
    return true;
}

// One count for the entities and vertices of all sections, limiting how many a file can create.
// The count may equal kMaxRecords but not pass it.
bool DxfParser::CountRecord() {
    if (++records_ > DxfReader::kMaxRecords) {
        return Fail(DxfReader::kMsgTooMany, {static_cast<int32_t>(DxfReader::kMaxRecords)});
    }
    return true;
}

bool DxfParser::Run() {
    Group group;
    while (Next(group)) {
        if (group.code != 0) {
            continue;
        }
        const std::string_view name = Trim(group.value);
        if (name == "EOF") {
            return true;
        }
        if (name != "SECTION") {
            continue;
        }
        if (!Next(group)) {
            break;
        }
        // A SECTION without its name: the group goes back, as it may itself start the next record.
        if (group.code != 2) {
            PushBack(group);
            continue;
        }
        // False is either a failure or the end of the data inside the section; the check after the
        // loop reports the latter.
        if (!ReadSection(Trim(group.value))) {
            break;
        }
    }
    if (!failed_) {
        Fail(DxfReader::kMsgNoEnd, {reader_.lineNumber_});
    }
    return false;
}

bool DxfParser::ReadSection(std::string_view name) {
    if (name == "HEADER") {
        return ReadHeader();
    }
    if (name == "TABLES") {
        return ReadItems("TABLE", &DxfParser::ReadTable);
    }
    if (name == "BLOCKS") {
        return ReadItems("BLOCK", &DxfParser::ReadBlock);
    }
    if (name == "ENTITIES") {
        return ReadEntities(reader_.entities_, "ENDSEC");
    }
    Group group;
    while (Next(group)) {
        if (group.code == 0 && Trim(group.value) == "ENDSEC") {
            return true;
        }
    }
    return false;
}

bool DxfParser::ReadHeader() {
    Group group;
    std::string variable;
    while (Next(group)) {
        if (group.code == 0) {
            if (Trim(group.value) == "ENDSEC") {
                break;
            }
            continue;
        }
        // The name is held because its values arrive in the groups after it.
        if (group.code == 9) {
            variable = Trim(group.value);
            continue;
        }
        if (variable == "$ACADVER" && group.code == 1) {
            reader_.version_ = Trim(group.value);
        } else if (variable == "$DWGCODEPAGE" && group.code == 3) {
            reader_.codePage_ = Trim(group.value);
        } else if (variable == "$INSUNITS" && group.code == 70) {
            int32_t units = 0;
            if (!Int(group, units)) {
                return false;
            }
            reader_.insUnits_ = units;
        }
    }
    // Reached at ENDSEC and also when the data runs out, which Run then reports.
    if (failed_) {
        return false;
    }
    // Drawings of version 2007 (AC1021) and later keep their texts in UTF-8.
    const bool utf8 = reader_.version_.size() == 6 && reader_.version_.compare(0, 2, "AC") == 0 &&
                      reader_.version_ >= "AC1021";
    // Done after the whole header, as version and code page may come in either order.
    // Six-character versions compare as text in number order, so AC1015 is below the UTF-8 limit
    // and AC1032 above it.
    coder_.Setup(reader_.codePage_, utf8);
    return true;
}

// The read method is entered just after the group 0 that names its item. It must not swallow a
// following group 0 that starts another item or ends the section, since this loop acts on nothing
// else.
bool DxfParser::ReadItems(std::string_view item, bool (DxfParser::*read)()) {
    Group group;
    while (Next(group)) {
        if (group.code != 0) {
            continue;
        }
        const std::string_view name = Trim(group.value);
        if (name == "ENDSEC") {
            return true;
        }
        if (name == item && !(this->*read)()) {
            return false;
        }
    }
    return false;
}

bool DxfParser::ReadTable() {
    Group group;
    if (!Next(group)) {
        return false;
    }
    std::string type;
    if (group.code == 2) {
        type = Upper(Trim(group.value));
    } else {
        PushBack(group);
    }
    while (Next(group)) {
        if (group.code != 0) {
            continue;
        }
        const std::string_view name = Trim(group.value);
        if (name == "ENDTAB") {
            return true;
        }
        if (name == "ENDSEC") {
            // The table has no ENDTAB; ReadItems needs this ENDSEC to close the section.
            PushBack(group);
            return true;
        }
        if (type != "LAYER" && type != "STYLE") {
            continue;
        }
        // One entry: its name (2) and, for styles, the font file (3).
        std::string entryName;
        std::string font;
        bool named = false;
        while (Next(group)) {
            if (group.code == 0) {
                // The next entry or ENDTAB, which the outer loop has to see.
                PushBack(group);
                break;
            }
            if (group.code == 2) {
                entryName = Text(group.value);
                named = true;
            } else if (group.code == 3) {
                font = Text(group.value);
            }
        }
        if (failed_) {
            return false;
        }
        if (!named) {
            continue;
        }
        if (type == "LAYER") {
            // A repeated name is added again here, in file order.
            reader_.layerNames_.push_back(entryName);
            reader_.InternLayer(entryName);
        } else {
            reader_.styles_.emplace_back(entryName, font);
        }
    }
    return false;
}

bool DxfParser::ReadBlock() {
    auto block = std::make_unique<DxfBlock>();
    // The running number is the id until a usable handle replaces it.
    block->id = ++entityNumber_;
    Group group;
    while (Next(group)) {
        if (group.code == 0) {
            PushBack(group);
            break;
        }
        if (group.code == 2) {
            block->name = Text(group.value);
        } else if (group.code == 5) {
            Handle(group.value, block->id);
        }
    }
    // The group 0 that ended the loop is still pending, so ReadEntities starts with the block's
    // first entity or its ENDBLK.
    if (failed_ || !ReadEntities(*block, "ENDBLK")) {
        return false;
    }
    // The end record's own groups.
    while (Next(group)) {
        if (group.code == 0) {
            PushBack(group);
            break;
        }
    }
    if (failed_) {
        return false;
    }
    // In upper case Pad and PAD are one block. The index holds a plain pointer, which stays valid
    // because moving the unique_ptr into blocks_ does not move the block; a repeated block is
    // freed on return.
    const std::string key = Upper(block->name);
    // A name given twice keeps its first block.
    if (reader_.blockIndex_.emplace(key, block.get()).second) {
        reader_.blocks_.push_back(std::move(block));
    }
    return true;
}

bool DxfParser::SkipToNextEntity() {
    Group group;
    while (Next(group)) {
        if (group.code == 0) {
            PushBack(group);
            return true;
        }
    }
    // The end of the data counts as success here; the caller's next call of Next meets it again.
    return !failed_;
}

bool DxfParser::ReadEntities(DxfEntityList& list, std::string_view terminator) {
    // Both point to objects owned by list.entities. A growing list moves the unique_ptrs and not
    // the objects, so the pointers stay valid.
    DxfPolyline* openPolyline = nullptr;
    DxfInsert* openInsert = nullptr;
    bool skippingVertices = false;
    Group group;
    while (Next(group)) {
        if (group.code != 0) {
            continue;
        }
        const std::string_view name = Trim(group.value);
        if (name == terminator || name == "ENDSEC" || name == "EOF") {
            // ENDSEC inside a block goes back so that ReadItems can close the section, EOF in
            // ENTITIES so that Run can accept the file.
            if (name != terminator) {
                PushBack(group);
            }
            FinishPolyline(openPolyline);
            return !failed_;
        }
        // Vertices and kinds that are not read take a number too, so no two records share a
        // running number.
        const int32_t number = ++entityNumber_;
        if (name == "VERTEX") {
            if (openPolyline != nullptr && !skippingVertices) {
                if (!CountRecord() || !ReadVertex(*openPolyline)) {
                    return false;
                }
            } else if (!SkipToNextEntity()) {
                return false;
            }
            continue;
        }
        if (name == "SEQEND") {
            // Finishing shifts the bulges by one vertex and must happen once per polyline, hence
            // the pointer is cleared right after. Without a SEQEND the next entity or the
            // terminator finishes it.
            FinishPolyline(openPolyline);
            openPolyline = nullptr;
            openInsert = nullptr;
            skippingVertices = false;
            if (!SkipToNextEntity()) {
                return false;
            }
            continue;
        }
        FinishPolyline(openPolyline);
        openPolyline = nullptr;
        skippingVertices = false;
        if (!CountRecord()) {
            return false;
        }
        std::unique_ptr<DxfEntity> entity = ReadEntity(name, number);
        // Null alone means a kind that is passed over; only failed_ ends the loop.
        if (failed_) {
            return false;
        }
        if (entity == nullptr) {
            // A polyline mesh keeps its vertices away from the plain polylines.
            skippingVertices = name == "POLYLINE";
            continue;
        }
        const int32_t kind = entity->GetKind();
        // A POLYLINE is just a head at this point, and its VERTEX records are added through
        // openPolyline. An LWPOLYLINE has another kind and arrives finished.
        if (kind == DxfKind::kPolyline) {
            openPolyline = static_cast<DxfPolyline*>(entity.get());
            openInsert = nullptr;
        } else if (kind == DxfKind::kInsert) {
            openInsert = static_cast<DxfInsert*>(entity.get());
        } else if (kind == DxfKind::kAttrib && openInsert != nullptr) {
            const auto* attrib = static_cast<const DxfText*>(entity.get());
            const std::string tag = Upper(attrib->tag);
            // The first REFDES or REF attribute with a text names the insert. The attribute still
            // goes into the list as an entity of its own.
            if (openInsert->refName.empty() && (tag == "REFDES" || tag == "REF")) {
                openInsert->refName = attrib->text;
            }
        } else {
            openInsert = nullptr;
        }
        list.entities.push_back(std::move(entity));
    }
    // The data ended without a terminator; the false carries no message, and Run adds it.
    FinishPolyline(openPolyline);
    return false;
}

