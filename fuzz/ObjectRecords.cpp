// Design object records read through their classes' own Read: the input's first byte picks the
// class and the block size, the rest is the record stream, whose first record is the object's.
// To cover another class, add a line to kReaders.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/attributes/Field.h"
#include "cmn/attributes/FieldMgr.h"
#include "cmn/attributes/FieldSet.h"
#include "cmn/attributes/FieldTable.h"
#include "cmn/attributes/NoteTable.h"
#include "cmn/database/Layer.h"
#include "cmn/database/LayerMgr.h"
#include "cmn/database/SetObj.h"
#include "cmn/drawobjects/DrawCollection.h"
#include "cmn/drawobjects/DrawMetaFile.h"
#include "cmn/drawobjects/Line.h"
#include "cmn/drawobjects/MorvPoly.h"
#include "cmn/drawobjects/MorvelArc.h"
#include "cmn/files/FileHdr.h"
#include "cmn/geometry/AppArc.h"
#include "cmn/geometry/AppPoint.h"
#include "cmn/geometry/AppPoly.h"
#include "cmn/geometry/AppRect.h"
#include "cmn/geometry/FilletPoly.h"
#include "cmn/text/CrossReference.h"
#include "cmn/text/MorvText.h"
#include "cmn/text/T3Font.h"
#include "cmn/text/TTfont.h"
#include "cmn/text/TxtStyle.h"
#include "cmn/view/GridMngr.h"
#include "fuzz/BytesStream.h"
#include "gen/GenStr.h"

namespace {

void Silent(const char*, int32_t) {}

// One class that reads records: make an object and read it from the stream, whose current
// record is the object's first.
struct ObjectReader {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each builds
    // its own object.
    bool (*read)(FileObj& stream);
};

// Binds to a temporary, so a row can build its object inside the call. The object lives until Read
// has returned and is then destroyed, leaving nothing for the next input.
template <typename T>
bool ReadInto(T&& object, FileObj& stream) {
    return object.Read(&stream);
}

// The order and the number of rows decide which first byte reaches which class, so a new row, even
// at the end, changes what some saved inputs exercise. Classes whose Read takes the stream by
// reference, or needs a further argument as GridMngr does, are called directly instead of through
// ReadInto.
const ObjectReader kReaders[] = {
    {"Line", [](FileObj& s) { return ReadInto(Line(1, 0), s); }},
    {"MorvelArc", [](FileObj& s) { return ReadInto(MorvelArc(1), s); }},
    {"MorvelPoly", [](FileObj& s) { return ReadInto(MorvelPoly(), s); }},
    {"DrawCollection", [](FileObj& s) { return ReadInto(DrawCollection(), s); }},
    {"DrawMetaFile", [](FileObj& s) { return ReadInto(DrawMetaFile(), s); }},
    {"MorvelText", [](FileObj& s) { return ReadInto(MorvelText(), s); }},
    {"CrossReference", [](FileObj& s) { return ReadInto(CrossReference(), s); }},
    {"TextStyle", [](FileObj& s) { return ReadInto(TextStyle(0), s); }},
    {"Morvel3Font", [](FileObj& s) { return Morvel3Font().Read(s); }},
    {"TTFont", [](FileObj& s) { return TTFont().Read(s); }},
    {"Attr", [](FileObj& s) { return ReadInto(Attr(0), s); }},
    {"AttrMgr", [](FileObj& s) { return ReadInto(AttrMgr(), s); }},
    {"Field", [](FileObj& s) { return ReadInto(Field(0), s); }},
    {"FieldMgr", [](FileObj& s) { return ReadInto(FieldMgr(), s); }},
    {"FieldSet", [](FileObj& s) { return ReadInto(FieldSet(), s); }},
    {"FieldTable", [](FileObj& s) { return ReadInto(FieldTable(), s); }},
    {"NoteTable", [](FileObj& s) { return ReadInto(NoteTable(), s); }},
    {"SetObj", [](FileObj& s) { return ReadInto(SetObj(0), s); }},
    {"Layer", [](FileObj& s) { return ReadInto(Layer(1, 0), s); }},
    {"LayerMgr", [](FileObj& s) { return ReadInto(LayerMgr(), s); }},
    {"GridMngr", [](FileObj& s) { return GridMngr().Read(&s, 5.0); }},
    {"AppPoint", [](FileObj& s) { return ReadInto(AppPoint(), s); }},
    {"AppRect", [](FileObj& s) { return ReadInto(AppRect(), s); }},
    {"AppArc", [](FileObj& s) { return ReadInto(AppArc(), s); }},
    {"AppPoly", [](FileObj& s) { return ReadInto(AppPoly(), s); }},
    {"FilletPoly", [](FileObj& s) { return ReadInto(FilletPoly(), s); }},
    {"FileHeader", [](FileObj& s) { return ReadInto(FileHeader(), s); }},
};
// Follows the table by itself. A single byte picks the row, so rows beyond the first 256 could not
// be reached.
constexpr size_t kReaderCount = sizeof kReaders / sizeof kReaders[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set before anything is read, so a failed assertion on malformed records is passed to a
    // callback that does nothing.
    SetAssertionCallback(Silent);
    // Both selector bytes must be there; an input of exactly two bytes goes on with an empty
    // record stream.
    if (size < 2) {
        return 0;
    }
    // The remainder keeps any byte inside the table: with 27 rows, 30 gives row 3, DrawCollection.
    const ObjectReader& reader = kReaders[data[0] % kReaderCount];
    static const int16_t kBlockSizes[] = {64, 512, 4096};
    // A second byte of 4 leaves 1 and so picks blocks of 512 bytes.
    const int16_t blockSize = kBlockSizes[data[1] % 3];
    // The last block is filled up with end-of-block bytes, as a written block ends.
    std::vector<uint8_t> bytes(data + 2, data + size);
    // Rounds the length up to whole blocks. With blocks of 64, 70 bytes become 128, the last 58 of
    // them filler; a length that is already a multiple, zero included, gets none.
    bytes.resize((bytes.size() + blockSize - 1) / blockSize * blockSize, FileObj::kEndOfBlock);
    // Built on the buffer's address, so bytes must not be resized from here on. Being declared
    // first, it also outlives the stream.
    fuzz::BytesStream stream(bytes.data(), bytes.size());
    // The readers expect their first record to be current already, so it is read here; an input
    // without one ends before any object is made.
    if (!stream.SetBuffers(blockSize, blockSize) || !stream.ReadRecord(FileObj::kAnyType)) {
        return 0;
    }
    // The result is dropped because refusing a damaged record is as good an outcome as accepting
    // it.
    reader.read(stream);
    return 0;
}
