// The keywords of the text design format: every reserved word the reader knows, and the
// keyword text behind each keyword string id that the writers use, so that what the writers
// spell and what the reader accepts come from one place.
#pragma once

#include <cstdint>

class ReportWriter;

// The keyword ids the code names, each with the text written for it.
namespace kw {
inline constexpr uint32_t kCamQueueEntry = 10021;            // (CAMQUEUEENTRY
inline constexpr uint32_t kCutout = 10044;                   // (CUTOUT
inline constexpr uint32_t kDesc = 10048;                     // (DESC
inline constexpr uint32_t kDimUnitsInch = 10093;             // DIM_UNITS_INCH
inline constexpr uint32_t kDrillSymSize = 10115;             // (DRILLSYMSIZE
inline constexpr uint32_t kFromTo = 10130;                   // (FROMTO
inline constexpr uint32_t kGluePoint = 10135;                // (GLUEPOINT
inline constexpr uint32_t kInfoPoint = 10148;                // (INFOPOINT
inline constexpr uint32_t kIsFixed = 10157;                  // (ISFIXED
inline constexpr uint32_t kIsFlipped = 10158;                // (ISFLIPPED
inline constexpr uint32_t kIsland = 10159;                   // (ISLAND
inline constexpr uint32_t kIsSelected = 10163;               // (ISSELECTED
inline constexpr uint32_t kIsVisible = 10164;                // (ISVISIBLE
inline constexpr uint32_t kLayerList = 10174;                // (LAYERLIST
inline constexpr uint32_t kLayerNumRef = 10176;              // (LAYERNUMREF
inline constexpr uint32_t kLineKeepout = 10183;              // (LINEKEEPOUT
inline constexpr uint32_t kNet = 10188;                      // (NET
inline constexpr uint32_t kNetNameRef = 10191;               // (NETNAMEREF
inline constexpr uint32_t kPlaneColor = 10192;               // (PLANECOLOR
inline constexpr uint32_t kNode = 10193;                     // (NODE
inline constexpr uint32_t kNumber = 10194;                   // (NUMBER
inline constexpr uint32_t kOffset = 10200;                   // (OFFSET
inline constexpr uint32_t kPad = 10223;                      // (PAD
inline constexpr uint32_t kPadNum = 10224;                   // (PADNUM
inline constexpr uint32_t kPlaneObj = 10251;                 // (PLANEOBJ
inline constexpr uint32_t kPolyCutout = 10255;               // (POLYCUTOUT
inline constexpr uint32_t kPolyKeepout = 10256;              // (POLYKEEPOUT
inline constexpr uint32_t kPt = 10270;                       // (PT
inline constexpr uint32_t kRefPoint = 10274;                 // (REFPOINT
inline constexpr uint32_t kRotation = 10276;                 // (ROTATION
inline constexpr uint32_t kThermal = 10303;                  // (THERMAL
inline constexpr uint32_t kThermalWidth = 10306;             // (THERMALWIDTH
inline constexpr uint32_t kVia = 10320;                      // (VIA
inline constexpr uint32_t kWidth = 10329;                    // (WIDTH
inline constexpr uint32_t kFalse = 10381;                    // FALSE
inline constexpr uint32_t kTrue = 10474;                     // TRUE
inline constexpr uint32_t kCutoutOutline = 10485;            // (CUTOUTOUTLINE
inline constexpr uint32_t kIslandOutline = 10486;            // (ISLANDOUTLINE
inline constexpr uint32_t kClose = 10566;                    // ")" and a line end
inline constexpr uint32_t kIsVisibleOnDrag = 10570;          // (ISVISIBLEONDRAG
inline constexpr uint32_t kOutputDrillSymPlated = 10573;     // (OUTPUTDRILLSYMPLATED
inline constexpr uint32_t kOutputDrillSymNonPlated = 10574;  // (OUTPUTDRILLSYMNONPLATED
inline constexpr uint32_t kIsCopperTie = 10578;              // (ISCOPPERTIE
inline constexpr uint32_t kTieNetValue = 10579;              // (TIENETVALUE
inline constexpr uint32_t kPcbPoly = 10583;                  // (PCBPOLY
inline constexpr uint32_t kNetColor = 20365;                 // (NETCOLOR
inline constexpr uint32_t kVariantName = 20373;              // (VARIANTNAME
inline constexpr uint32_t kTestPoint = 20509;                // (TESTPOINT
inline constexpr uint32_t kTestPointSide = 20510;            // (TESTPOINTSIDE
inline constexpr uint32_t kTestPointSideTop = 20512;         // TESTPOINTSIDETOP
inline constexpr uint32_t kTestPointSideBottom = 20513;      // TESTPOINTSIDEBOTTOM
inline constexpr uint32_t kTestPointId = 20514;              // (TESTPOINTID
inline constexpr uint32_t kTestPointAssociation = 20515;     // (TESTPOINTASSOCIATION
inline constexpr uint32_t kEnhancedPolygon = 20545;          // (ENHANCEDPOLYGON
inline constexpr uint32_t kPolyPoint = 20546;                // (POLYPOINT
inline constexpr uint32_t kTestPointSnapToCenter = 20575;    // (TESTPOINTSNAPTOCENTER
inline constexpr uint32_t kDimensionRef = 20620;             // (DIMENSIONREF
inline constexpr uint32_t kDefaultPinDes = 20710;            // (DEFAULTPINDES
inline constexpr uint32_t kInfoPointRuleCategory = 20766;    // (INFOPOINTRULECATEGORY
inline constexpr uint32_t kInfoPointRuleType = 20767;        // (INFOPOINTRULETYPE
inline constexpr uint32_t kInfoPointViolationType = 20768;   // (INFOPOINTVIOLATIONTYPE
}  // namespace kw

// The reserved words, in string order: openers ("(" and a word) first, then bare words.
inline constexpr int32_t kTextOpenerCount = 537;
inline constexpr int32_t kTextBareWordCount = 396;
extern const char* const TextOpeners[kTextOpenerCount];
extern const char* const TextBareWords[kTextBareWordCount];

// True when the word, in any case, is a reserved word of the format.
bool IsTextKeyword(const char* word);

// One writer keyword: its string id and the text written for it. An opener is written with a
// trailing blank ("(LINE "), a bare word without ("TRUE").
struct AsciiKeyword {
    uint32_t id;
    const char* text;
};
extern const AsciiKeyword AsciiKeywordTable[];
extern const int32_t AsciiKeywordCount;

// The written text of the keyword id; null when the id names no keyword.
const char* GetAsciiKeyword(uint32_t id);

// Writes the keyword of the id; an id without a keyword writes nothing and fails.
bool WriteAsciiKeyword(ReportWriter* writer, uint32_t id);

// The reserved word as the table spells it, for writers of constructs that no keyword string id
// names (an opener with its parenthesis, "(PATTERN", or a bare word, "SIGNAL"); null when the
// format has no such word, so that a misspelt word fails the write instead of the reader.
const char* FindTextKeyword(const char* word);
// Writes the word of the table: an opener followed by a blank, a bare word as it stands.
bool WriteTextKeyword(ReportWriter* writer, const char* word);
