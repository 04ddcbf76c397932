// The root of every design object: its kind code, its serial number from the process-wide
// counter, its name and its reading and writing through the record stream; and the table
// that names the kinds for users.
#pragma once

#include <cstdint>
#include <string>

class FileObj;

// Object kind codes. Kind codes and record type bytes of design files are two numberings.
namespace ObjKind {
constexpr int32_t kMorvelObj = 1;
constexpr int32_t kDrawObj = 2;
constexpr int32_t kPad = 3;
constexpr int32_t kVia = 4;
constexpr int32_t kLine = 5;
constexpr int32_t kFromTo = 6;
constexpr int32_t kArc = 7;
constexpr int32_t kPoly = 8;
constexpr int32_t kComponent = 9;
constexpr int32_t kCopperPour = 11;
constexpr int32_t kText = 13;
constexpr int32_t kAttr = 14;
constexpr int32_t kField = 15;
constexpr int32_t kRefPoint = 16;
constexpr int32_t kGluePoint = 17;
constexpr int32_t kPickPoint = 18;
constexpr int32_t kPattern = 19;
constexpr int32_t kLineKeepout = 20;
constexpr int32_t kPolyKeepout = 21;
constexpr int32_t kSetObj = 22;
constexpr int32_t kStyleObj = 23;
constexpr int32_t kPadStyle = 24;
constexpr int32_t kViaStyle = 25;
constexpr int32_t kTextStyle = 26;
constexpr int32_t kComponentPin = 28;
constexpr int32_t kPolyCutout = 29;
constexpr int32_t kFileHeader = 30;
constexpr int32_t kLayerMgr = 31;
constexpr int32_t kPcbLayerMgr = 32;
constexpr int32_t kLayer = 33;
constexpr int32_t kPcbLayer = 34;
constexpr int32_t kSymbol = 35;
constexpr int32_t kNet = 36;
constexpr int32_t kSheet = 37;
constexpr int32_t kSheetMgr = 38;
constexpr int32_t kPin = 39;
constexpr int32_t kInfoPoint = 40;
constexpr int32_t kJunction = 41;
constexpr int32_t kBusEntry = 42;
constexpr int32_t kCmpInst = 43;
constexpr int32_t kWire = 44;
constexpr int32_t kBus = 45;
constexpr int32_t kBusNet = 46;
constexpr int32_t kIeeeSymbol = 47;
constexpr int32_t kPortPin = 49;
constexpr int32_t kPort = 50;
constexpr int32_t kPlane = 51;
constexpr int32_t kCopperPourIsland = 52;
constexpr int32_t kPlaneLayerObj = 53;
constexpr int32_t kNetClass = 54;
constexpr int32_t kDimension = 55;
constexpr int32_t kPcbDimension = 56;
constexpr int32_t kDrawCollection = 57;
constexpr int32_t kDrawTable = 58;
constexpr int32_t kDrawMetaFile = 59;
constexpr int32_t kCrossReference = 60;
constexpr int32_t kDiagram = 66;
constexpr int32_t kDetail = 67;
constexpr int32_t kPcbRoom = 69;
constexpr int32_t kPcbPoly = 73;
constexpr int32_t kDesignView = 74;
constexpr int32_t kTestPoint = 75;
constexpr int32_t kBoardOutline = 77;
constexpr int32_t kBoardCutout = 78;
}  // namespace ObjKind

// One row of the kind-name table.
struct CodeStringId {
    int32_t code;
    uint32_t stringId;
};

// The 79 rows (kind code, resource string id) that name the kinds, in table order.
constexpr int32_t kCodeStringIdCount = 79;
extern const CodeStringId CodeStringIdTable[kCodeStringIdCount];

// The resource string id of the kind's name; 0 when the code has no row.
uint32_t GetKindNameId(int32_t code);
// The kind's name from the resource module; empty when the code has no row or no text.
std::string GetKindName(int32_t code);

class MorvelObj {
public:
    // Takes the next serial number.
    MorvelObj();
    // Keeps the source's kind code and serial number.
    MorvelObj(const MorvelObj& other) = default;
    MorvelObj& operator=(const MorvelObj&) = delete;

    // --- virtual operations, in table order ---
    virtual ~MorvelObj();
    // Writes the name into the buffer; the root writes an empty string and answers 0.
    virtual int GetName(char* buffer, int32_t maxLength, int32_t flag) const;
    // GetName with a 128-character buffer.
    virtual std::string GetNameString() const;
    // The root has no name to set: false.
    virtual bool SetName(const char* name);
    virtual bool Read(FileObj* stream) = 0;
    virtual bool Write(FileObj* stream) = 0;
    // A hook that no class fills in.
    virtual void Touch();

    int32_t GetKind() const { return kind; }
    int32_t GetSerial() const { return serial; }

    // The process-wide serial counter: the number the last constructed object took.
    static int32_t GetSerialCounter();
    // Back to 0, so that the next object takes 1 (tests).
    static void ResetSerialCounter();
    // Takes |count| numbers now for objects that are made later (see ReservedSerials); the
    // first of them.
    static int32_t ReserveSerials(int32_t count);

protected:
    // Derived constructors set their own code after the base constructor.
    void SetKind(int32_t code) { kind = static_cast<int16_t>(code); }

    // The kind codes fit 16 bits; the two bytes after them are left for a derived class's
    // first small field, which matters for objects held by the hundred thousand.
    int32_t serial = 0;
    int16_t kind = ObjKind::kMorvelObj;
};

// While it lives, new objects take the numbers reserved before, from |first| on, so that an
// object made on demand is numbered as if it had been made with its owner; afterwards the
// counter is back where it was.
class ReservedSerials {
public:
    explicit ReservedSerials(int32_t first);
    ~ReservedSerials();
    ReservedSerials(const ReservedSerials&) = delete;
    ReservedSerials& operator=(const ReservedSerials&) = delete;

private:
    int32_t saved_;
};
