// The font base and the record shared by the stroke and Windows fonts.
#include "cmn/text/MorvFont.h"

#include <algorithm>
#include <cstring>

#include "cmn/files/AsciiKeywords.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/util/MorvelLibNames.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

// Carries what the font kinds share: the face buffer, the start of the font record, the step from
// the port's text call to Draw, and the font block of the text design format. Read hands the
// stored fields to the subclass's Select, and Write puts them out in the order ReadRecordHead
// takes them, so those two must change together. WriteText is a chain of writes that stops at the
// first failure, with KindKeyword and WriteTextExtras as the points where a subclass adds its own
// part.
MorvelFont::MorvelFont(int32_t height, int32_t strokeWidth, int32_t kind, int32_t family,
                       const char* face, int32_t lineSpacing, int16_t weight, uint8_t italic)
    : kind(kind),
      family(family),
      height(height),
      strokeWidth(strokeWidth),
      lineSpacing(lineSpacing),
      weight(weight),
      italic(italic) {
    StoreFace(face, kFaceSize - 1);
}

void MorvelFont::StoreFace(const char* name, int32_t maxLength) {
    // Clearing the whole buffer first guarantees the terminator, since at most 31 characters are
    // copied after it. For the same reason name must not point into face: it would be wiped before
    // the copy. Null leaves an empty face.
    std::memset(face, 0, sizeof face);
    if (name != nullptr) {
        std::strncpy(face, name, static_cast<size_t>(std::min(maxLength, kFaceSize - 1)));
    }
}

int32_t MorvelFont::GetName(char* buffer, int32_t size) const {
    ZASSERT(buffer != nullptr && size >= 1);
    if (buffer == nullptr || size < 1) {
        return 0;
    }
    const size_t length = std::min(std::strlen(face), static_cast<size_t>(size - 1));
    std::memcpy(buffer, face, length);
    buffer[length] = '\0';
    return static_cast<int32_t>(length);
}

bool MorvelFont::ReadRecordHead(FileObj& stream, RecordHead& head) {
    int16_t storedKind = 0;
    // The stored kind is read only to move the cursor to the family. On failure the head may be
    // partly filled, so callers must not use it.
    return stream.GetInt16(&storedKind) && stream.GetInt16(&head.family) &&
           stream.GetString(head.face, sizeof head.face) >= 0 && stream.GetInt32(&head.height) &&
           stream.GetInt32(&head.strokeWidth);
}

bool MorvelFont::Read(FileObj& stream) {
    RecordHead head;
    if (!ReadRecordHead(stream, head)) {
        return false;
    }
    // The record holds neither weight nor slant, so a font read from it gets 400 and 0.
    return Select(head.face, head.family, head.height, head.strokeWidth, 400, 0);
}

bool MorvelFont::Write(FileObj& stream) const {
    // The width comes from the virtual GetStrokeWidth, so a subclass that overrides it decides
    // what is stored.
    return stream.BeginRecord(GetRecordType()) && stream.PutInt16(static_cast<int16_t>(kind)) &&
           stream.PutInt16(static_cast<int16_t>(family)) && stream.PutString(face) &&
           stream.PutInt32(height) && stream.PutInt32(GetStrokeWidth()) && stream.EndRecord();
}

int32_t MorvelFont::DrawString(APort* port, const char* text, const GenRect& placement,
                               plat::Colour colour, int32_t angle, bool mirrored, int32_t extra) {
    // Any nonzero extra asks for transparent drawing.
    return Draw(port, text, placement, colour, angle, mirrored, extra != 0) ? 1 : 0;
}

uint32_t MorvelFont::KindKeyword() const {
    if (kind == kKindStroke) {
        return 10460;
    }
    // Kinds other than the stroke font need an override; here they assert and give 0, which
    // WriteClause turns into a clause without a value.
    ZASSERT_FAILED();
    return 0;
}

namespace {

uint32_t FamilyKeyword(int32_t family) {
    switch (family) {
        case 1:
            return 10495;
        case 2:
            return 10442;
        case 3:
            return 10441;
        default:
            ZASSERT_FAILED();
            return 0;
    }
}

// A keyword clause that closes its line; a keyword of 0 writes nothing for the value.
bool WriteClause(ReportWriter* writer, uint32_t keyword, uint32_t value) {
    return WriteAsciiKeyword(writer, keyword) && (value == 0 || WriteAsciiKeyword(writer, value)) &&
           writer->WriteText(")\n");
}

bool WriteLengthClause(ReportWriter* writer, uint32_t keyword, int32_t length) {
    char text[60];
    return WriteAsciiKeyword(writer, keyword) &&
           UnitsToDesignText(length, text, sizeof text, true, false) != nullptr &&
           writer->WriteText(text) && writer->WriteText(")\n");
}

}  // namespace

bool MorvelFont::WriteText(ReportWriter* writer) const {
    if (writer == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    // The indent raised here is lowered again only at the end of the chain below, once the clauses
    // are written.
    if (!WriteAsciiKeyword(writer, 10125) || !writer->WriteText("\n") || !writer->AdjustIndent(2)) {
        return false;
    }
    const std::string escapedFace = EscapeCString(face);
    return WriteClause(writer, 10129, KindKeyword()) &&
           WriteClause(writer, 10127, FamilyKeyword(family)) && WriteAsciiKeyword(writer, 10126) &&
           writer->WriteText("\"") && writer->WriteText(escapedFace.c_str()) &&
           writer->WriteText("\")\n") && WriteLengthClause(writer, 10128, height) &&
           WriteLengthClause(writer, 10292, GetStrokeWidth()) && WriteTextExtras(writer) &&
           writer->AdjustIndent(-2) && writer->WriteText(")\n");
}
