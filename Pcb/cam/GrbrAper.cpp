// Aperture definitions: records, shape codes in files and the description lines.
#define ZASSERT_SOURCE "Pcb/GrbrAper"
#include "Pcb/cam/GrbrAper.h"

#include <cstring>
#include <new>

#include "Pcb/cam/GrbrMgr.h"
#include "Pcb/document/PcbDesign.h"
#include "cmn/files/FileObj.h"
#include "cmn/files/ReportWriter.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/shell/ContextMgr.h"
#include "cmn/shell/WinUtil.h"
#include "cmn/util/MorvelLibUnits.h"
#include "gen/Assert.h"

namespace {

// Holds one aperture definition, carries it to and from the board file and builds its description.
// In memory the shapes run on from 2500, but files number them differently, so Read and Write
// translate through kFileOffsets. Read accepts three record types, while Write produces only the
// fullest. The description is derived from the other fields: UpdateDescription formats it once per
// unit, and the two getters rebuild it before they copy, provided that one exists already.
constexpr uint8_t kPolygonRecord = 5;
// The file code of shape 2500 + i is 2500 + kFileOffsets[i].
constexpr int32_t kFileOffsets[] = {0, 1, 2, 3, 13, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Taken from the table, so the range checks follow when a shape is added to it.
constexpr int32_t kShapeCount = sizeof kFileOffsets / sizeof kFileOffsets[0];
constexpr int32_t kNameSize = 20;
constexpr int32_t kLabelSize = 10;
constexpr int32_t kFieldSize = 20;

std::string ApertureField(int32_t value, int32_t unit) {
    char text[kFieldSize];
    return UnitsToText(value, text, sizeof text, unit, true) ? std::string(text) : std::string();
}

// False means only that reading failed. An empty string succeeds and becomes "no text", and a
// longer one is cut: 300 characters with a limit of 259 keep the first 259.
bool ReadText(FileObj* stream, int32_t limit, std::optional<std::string>& out) {
    std::string text;
    if (!stream->GetStringValue(&text)) {
        return false;
    }
    if (text.empty()) {
        out.reset();
    } else {
        out = text.substr(0, static_cast<size_t>(limit));
    }
    return true;
}

}  // namespace

ApertureDfn::ApertureDfn() : SetObj(0) {}

ApertureDfn::ApertureDfn(int16_t dCode, int32_t sizeX, int32_t sizeY, int32_t holeOrGap,
                         int16_t rotation, int32_t offsetX, int32_t offsetY, int32_t usage,
                         int32_t shape, const PolyShape* shapeIn)
    : SetObj(dCode),
      sizeX(sizeX),
      sizeY(sizeY),
      offsetX(offsetX),
      offsetY(offsetY),
      rotation(rotation),
      holeOrGap(holeOrGap),
      usage(usage),
      shape(shape) {
    // The caller keeps its own shape. If the copy fails, the definition stays a polygon without a
    // polygon shape, which HasUsableShape then refuses.
    if (shape == kPolygon && shapeIn != nullptr) {
        polygon = std::make_unique<PolyShape>();
        if (!shapeIn->CopyTo(*polygon)) {
            ZASSERT_FAILED();
            polygon.reset();
        }
    }
}

ApertureDfn::~ApertureDfn() = default;

bool ApertureDfn::SetName(const char* text) {
    // A name of 20 characters is accepted and one of 21 is refused, leaving the old name in place.
    if (text == nullptr || std::strlen(text) > kMaxName) {
        return false;
    }
    return SetObj::SetName(text);
}

// Searches the table backwards from offset to position: file code 2513 has offset 13, found at
// position 4, so it is the polygon, 2504. File code 2504 has offset 4 at position 5 and gives
// 2505. The output is untouched when nothing matches.
bool ApertureDfn::ShapeFromFileCode(int32_t fileCode, int32_t& out) {
    for (int32_t i = 0; i < kShapeCount; ++i) {
        if (kFileOffsets[i] == fileCode - kEllipse) {
            out = kEllipse + i;
            return true;
        }
    }
    return false;
}

int32_t ApertureDfn::FileCodeOfShape(int32_t code) {
    const int32_t i = code - kEllipse;
    // The range is tested before the table is indexed. Shape 2504 gives 2513 and shape 2505 gives
    // 2504, while 2499 and 2514 give -1.
    return i >= 0 && i < kShapeCount ? kEllipse + kFileOffsets[i] : -1;
}

// Reads the parts strictly in the order Write puts them, leaving out those an older record type
// lacks. A failure part way returns false with the fields read so far already changed.
bool ApertureDfn::Read(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(stream->AtRecordStart());
    const uint8_t type = stream->GetRecordType();
    if (type != kRecordPlain && type != kRecordRotated && type != kRecordFull) {
        return false;
    }
    int16_t storedUsage = 0;
    int16_t fileShape = 0;
    if (!stream->GetInt32(&holeOrGap) || !stream->GetInt16(&storedUsage) ||
        !stream->GetInt16(&fileShape) || !ShapeFromFileCode(fileShape, shape) ||
        !ReadText(stream, kTextLimit - 1, description) ||
        !ReadText(stream, kTextLimit - 1, comment)) {
        return false;
    }
    usage = storedUsage;
    // The older record types lack some of these values, so they are reset first. Otherwise a
    // definition read into a used object would keep its old rotation, offset or polygon.
    rotation = 0;
    offsetX = 0;
    offsetY = 0;
    polygon.reset();
    if (type != kRecordPlain && !stream->GetInt16(&rotation)) {
        return false;
    }
    // The polygon's numbers sit in the definition's own record, and its outline follows as a
    // record of its own. The shape is adopted only once all of it has been read.
    if (type == kRecordFull && shape == kPolygon) {
        auto read = std::make_unique<PolyShape>();
        if (!stream->GetInt16(&read->sides) || !stream->GetInt16(&read->rotation) ||
            !stream->GetInt32(&read->size) || !stream->ReadRecord(kPolygonRecord) ||
            !read->Outline().Read(stream)) {
            return false;
        }
        polygon = std::move(read);
    }
    AppPoint point;
    // The two newer types store the offset point ahead of the size point. The first type has the
    // size alone, so reading an offset there would consume the size.
    if (type != kRecordPlain) {
        if (!stream->ReadRecord(kPointRecord) || !point.Read(stream)) {
            return false;
        }
        offsetX = point.x;
        offsetY = point.y;
    }
    if (!stream->ReadRecord(kPointRecord) || !point.Read(stream)) {
        return false;
    }
    sizeX = point.x;
    sizeY = point.y;
    return stream->ReadRecord(SetObj::kRecordType) && SetObj::Read(stream);
}

bool ApertureDfn::Write(FileObj* stream) {
    if (stream == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    ZASSERT(polygon == nullptr || shape == kPolygon);
    const int32_t fileShape = FileCodeOfShape(shape);
    if (fileShape < 0) {
        ZASSERT_FAILED();
        return false;
    }
    const bool withPolygon = shape == kPolygon;
    // A polygon without its shape is reported but still written, with an empty shape in its place,
    // because Read expects those values whenever the shape code is the polygon.
    if (withPolygon && polygon == nullptr) {
        ZASSERT_FAILED();
    }
    const PolyShape empty;
    const PolyShape& poly = polygon != nullptr ? *polygon : empty;
    // A missing description or comment goes out as an empty string, which ReadText turns back into
    // a missing one.
    if (!stream->BeginRecord(kRecordFull) || !stream->PutInt32(holeOrGap) ||
        !stream->PutInt16(static_cast<int16_t>(usage)) ||
        !stream->PutInt16(static_cast<int16_t>(fileShape)) ||
        !stream->PutString(description ? description->c_str() : "") ||
        !stream->PutString(comment ? comment->c_str() : "") || !stream->PutInt16(rotation)) {
        return false;
    }
    // These values must go in before EndRecord, since they belong to the open record. The outline
    // comes after it.
    if (withPolygon && (!stream->PutInt16(poly.sides) || !stream->PutInt16(poly.rotation) ||
                        !stream->PutInt32(poly.size))) {
        return false;
    }
    if (!stream->EndRecord() || (withPolygon && !poly.GetOutline().Write(stream))) {
        return false;
    }
    return AppPoint(offsetX, offsetY).Write(stream) && AppPoint(sizeX, sizeY).Write(stream) &&
           SetObj::Write(stream);
}

// The result is true in every case. A failed string or format raises an assertion, and the text is
// built from what is left.
bool ApertureDfn::UpdateDescription() {
    char shapeName[kNameSize] = "";
    // The shape code itself is the number of the string that names it.
    if (!LoadStringToBuffer(static_cast<uint32_t>(shape), shapeName, sizeof shapeName)) {
        ZASSERT_FAILED();
    }
    char label[kLabelSize] = "";
    // The label lies one after the usage code: flash is 2513 and its label is string 2514. String
    // 2513 is the name of the drill symbol shape.
    if (usage < kFlash || usage > kFlashDraw ||
        !LoadStringToBuffer(static_cast<uint32_t>(usage + 1), label, sizeof label)) {
        ZASSERT_FAILED();
        label[0] = '\0';
    }
    const char* format = IsRingShape(shape) ? "D%03d %2s O%s I%s G%s %.1fdeg (%s,%s) %2s"
                                            : "D%03d %2s X%s Y%s H%s %.1fdeg (%s,%s) %2s";
    std::string text;
    // GetDescriptionLine picks a line by its position, so this order of units must stay as it is.
    for (const int32_t unit : {kUnitMil, kUnitMm, kUnitApp}) {
        std::string line;
        if (!ReportFormat(
                line, format,
                {int32_t{index}, shapeName, ApertureField(sizeX, unit), ApertureField(sizeY, unit),
                 ApertureField(holeOrGap, unit), rotation / 10.0, ApertureField(offsetX, unit),
                 ApertureField(offsetY, unit), label})) {
            ZASSERT_FAILED();
        }
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    // Cuts to 259 characters, which with the closing null fill a buffer of 260. The cut takes from
    // the end, so the database unit line suffers first.
    if (text.size() >= static_cast<size_t>(kTextLimit)) {
        ZASSERT_FAILED();
        text.resize(kTextLimit - 1);
    }
    description = text;
    return true;
}

void ApertureDfn::SetComment(const char* text) {
    UpdateDescription();
    // Null removes the comment, while an empty text is kept as a comment that is present but empty
    // until the definition is written and read again.
    comment = text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

bool ApertureDfn::HasUsableShape() const {
    if (shape != kPolygon) {
        return true;
    }
    if (polygon == nullptr) {
        ZASSERT_FAILED();
        return false;
    }
    return polygon->IsValid(false);
}

PolyShape* ApertureDfn::CopyPolyShape() const {
    if (polygon == nullptr) {
        return nullptr;
    }
    auto* copy = new (std::nothrow) PolyShape();
    if (copy == nullptr || !polygon->CopyTo(*copy)) {
        ZASSERT_FAILED();
        // Deleting null does nothing, so this branch serves both a failed allocation and a failed
        // copy.
        delete copy;
        return nullptr;
    }
    return copy;
}

int32_t ApertureDfn::GetDescription(char* buffer, int32_t size) {
    if (buffer == nullptr || size < kTextLimit) {
        ZASSERT_FAILED();
        return 0;
    }
    // Tested before the rebuild, which would otherwise create a description for a definition that
    // has none.
    if (!description) {
        buffer[0] = '\0';
        return 0;
    }
    UpdateDescription();
    // One byte is kept for the closing null, so a size of 260 copies at most 259 characters.
    const size_t n = std::min(description->size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, description->data(), n);
    buffer[n] = '\0';
    return static_cast<int32_t>(n);
}

int32_t ApertureDfn::GetDescriptionLine(char* buffer, int32_t size, int32_t unit) {
    const PcbDesign* design = CurrentPcbDesign();
    ZASSERT(design != nullptr && design->GetGerberMgr() != nullptr);
    if (buffer == nullptr || size < kTextLimit) {
        ZASSERT_FAILED();
        return 0;
    }
    if (!description) {
        buffer[0] = '\0';
        return 0;
    }
    if (unit != kUnitMil && unit != kUnitMm && unit != kUnitApp) {
        ZASSERT_FAILED();
        return 0;
    }
    UpdateDescription();
    char* lines[3] = {nullptr, nullptr, nullptr};
    lines[unit / 2] = buffer;
    const int32_t sizes[3] = {size, size, size};
    if (!GerberMgr::SplitLines(description->c_str(), lines[0], sizes[0], lines[1], sizes[1],
                               lines[2], sizes[2], nullptr, 0)) {
        buffer[0] = '\0';
        return 0;
    }
    return static_cast<int32_t>(std::strlen(buffer));
}
