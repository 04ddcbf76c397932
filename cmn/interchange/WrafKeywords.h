// The keyword numbers of the interchange text: each is the id of the resource string that
// spells it, and the same table drives the readers and the writers. The option keywords come
// first (11204 to 11239), then the records and the field keywords (11240 to 11356).
#pragma once

#include <cstdint>

namespace WrafKeyword {

// A number here is also a resource id, so it can change only together with the string table. No
// keyword may be 0, because that value ends kAll.
inline constexpr int32_t Opener = 11200;
inline constexpr int32_t Closer = 11201;
// The four delimiters lie just below 11204, so a test for the option range does not take them for
// options.
inline constexpr int32_t OptionOpener = 11202;
inline constexpr int32_t OptionCloser = 11203;

// Options.
inline constexpr int32_t Afn = 11204;
inline constexpr int32_t Amt = 11205;
inline constexpr int32_t Apt = 11206;
inline constexpr int32_t Apver = 11207;  // a record of the aperture table, not an option
inline constexpr int32_t Cent = 11208;
inline constexpr int32_t Dafd = 11209;
inline constexpr int32_t Ddt = 11210;
inline constexpr int32_t Ddu = 11211;
inline constexpr int32_t Dli = 11212;
inline constexpr int32_t Dlt = 11213;
inline constexpr int32_t Dmt = 11214;
inline constexpr int32_t Dor = 11215;
inline constexpr int32_t Dpt = 11216;
inline constexpr int32_t Ds = 11217;
inline constexpr int32_t Dtd = 11218;
inline constexpr int32_t Dtl = 11219;
inline constexpr int32_t Dts = 11220;
inline constexpr int32_t Dus = 11221;
inline constexpr int32_t Dwd = 11222;
inline constexpr int32_t Eba = 11223;
inline constexpr int32_t Elf = 11224;
inline constexpr int32_t Gdt = 11225;
inline constexpr int32_t Ls = 11226;
inline constexpr int32_t Lss = 11227;
inline constexpr int32_t Ly = 11228;
inline constexpr int32_t Mas = 11229;
inline constexpr int32_t Pfc = 11230;
inline constexpr int32_t Rls = 11231;
// The numbers jump from 11231 to 11234 because 11232 and 11233 are aperture fields declared
// further down. Being between the first and last option is therefore not enough to be one;
// IsOption makes the distinction.
inline constexpr int32_t Tj = 11234;
inline constexpr int32_t Tm = 11235;
inline constexpr int32_t Tr = 11236;
inline constexpr int32_t Ts = 11237;
// The last option number. 11238, just before it, is again an aperture field.
inline constexpr int32_t Wd = 11239;

// Field keywords of an aperture (Wraf_Aprnum).
inline constexpr int32_t ApSpokeAngle = 11232;
// The aperture fields have no range of their own: 11232, 11233 and 11238 fall among the options,
// the others among the records. Code that looks for them has to compare with each constant.
inline constexpr int32_t ApSpokeCount = 11233;
inline constexpr int32_t ApSpokeWidth = 11238;
// From this one on, the aperture fields are numbered inside the record range, so a number of 11240
// or more does not prove that a record begins.
inline constexpr int32_t ApLabel = 11242;
inline constexpr int32_t ApExtra = 11248;
inline constexpr int32_t ApUnit = 11249;
inline constexpr int32_t ApCode = 11267;
inline constexpr int32_t ApHole = 11282;
inline constexpr int32_t ApSlotHeight = 11283;
inline constexpr int32_t ApSlotWidth = 11286;
inline constexpr int32_t ApSize = 11302;
inline constexpr int32_t ApHeight = 11303;
inline constexpr int32_t ApWidth = 11306;
inline constexpr int32_t ApShape = 11338;
inline constexpr int32_t ApVertices = 11339;

// Group keywords of an attribute list (Wraf_ATR).
inline constexpr int32_t AtrTexts = 11276;
inline constexpr int32_t AtrItems = 11284;

// Records.
inline constexpr int32_t Als = 11240;
inline constexpr int32_t ANNOTATE = 11241;
inline constexpr int32_t APERTURE_TABLE = 11243;
inline constexpr int32_t Apfile = 11244;
inline constexpr int32_t Apn = 11245;
inline constexpr int32_t Apr = 11246;
inline constexpr int32_t Aprnum = 11247;
inline constexpr int32_t Arc = 11250;
inline constexpr int32_t Arrow = 11251;
inline constexpr int32_t ASG = 11252;
inline constexpr int32_t At = 11253;
inline constexpr int32_t ATR = 11254;
inline constexpr int32_t C = 11255;
inline constexpr int32_t CN = 11256;
inline constexpr int32_t COMPONENT = 11257;
// The reader keeps these definitions in a table by upper-case name and deletes them in its
// destructor.
inline constexpr int32_t COMP_DEF = 11258;
inline constexpr int32_t Cv = 11259;
inline constexpr int32_t DArc = 11260;
inline constexpr int32_t DBgrid = 11261;
inline constexpr int32_t DBtime = 11262;
inline constexpr int32_t DBtype = 11263;
// The unit code of this record decides how WrafReader::ScaleValue reads lengths and coordinates,
// so the record has to be in place before values are converted; without it they are taken as mils.
inline constexpr int32_t DBunit = 11264;
inline constexpr int32_t DBvrev = 11265;
inline constexpr int32_t DC = 11266;
// The number before this one, 11268, has no constant, and 11267 is the aperture field ApCode.
inline constexpr int32_t DG = 11269;
inline constexpr int32_t DIMENSION = 11270;
inline constexpr int32_t DISPLAY = 11271;
inline constexpr int32_t DL = 11272;
inline constexpr int32_t DR = 11273;
inline constexpr int32_t DT = 11274;
inline constexpr int32_t ENVIRONMENT = 11275;
inline constexpr int32_t Fl = 11277;
inline constexpr int32_t Fr = 11278;
inline constexpr int32_t Gs = 11279;
inline constexpr int32_t I = 11280;
inline constexpr int32_t Iat = 11281;
inline constexpr int32_t IPT = 11285;
inline constexpr int32_t Jmp = 11287;
inline constexpr int32_t L = 11288;
inline constexpr int32_t Lq = 11289;
inline constexpr int32_t Lv = 11290;
inline constexpr int32_t Lyrphid = 11291;
inline constexpr int32_t Lyrstr = 11292;
// 11293 has no constant either, so the declared numbers cannot be walked by counting up; kAll is
// the list to go through.
inline constexpr int32_t Mode = 11294;
inline constexpr int32_t Mr = 11295;
inline constexpr int32_t N = 11296;
inline constexpr int32_t Nat = 11297;
inline constexpr int32_t Nl = 11299;
inline constexpr int32_t Nn = 11300;
inline constexpr int32_t Ns = 11301;
inline constexpr int32_t Ol = 11304;
inline constexpr int32_t Org = 11305;
inline constexpr int32_t P = 11307;
inline constexpr int32_t Pa = 11308;
inline constexpr int32_t Pad = 11309;
inline constexpr int32_t PAD_DEF = 11310;
inline constexpr int32_t PAD_STACK = 11311;
inline constexpr int32_t PCLR = 11312;
inline constexpr int32_t WRAFvrev = 11313;
inline constexpr int32_t PIC = 11314;
inline constexpr int32_t Pid = 11315;
inline constexpr int32_t PIN_DEF = 11316;
inline constexpr int32_t PKG = 11317;
inline constexpr int32_t Pl = 11318;
inline constexpr int32_t Ploc = 11319;
inline constexpr int32_t Pn = 11320;
inline constexpr int32_t Pnl = 11321;
inline constexpr int32_t Poly = 11322;
inline constexpr int32_t Polyap = 11323;
inline constexpr int32_t Program = 11324;
inline constexpr int32_t Ps = 11325;
inline constexpr int32_t PSIZ = 11326;
inline constexpr int32_t Pt = 11327;
inline constexpr int32_t Pv = 11328;
inline constexpr int32_t R = 11329;
inline constexpr int32_t Rats = 11330;
inline constexpr int32_t RCTL = 11331;
inline constexpr int32_t Rd = 11332;
inline constexpr int32_t Rdl = 11333;
inline constexpr int32_t Ro = 11334;
inline constexpr int32_t ROTP = 11335;
inline constexpr int32_t Sc = 11336;
inline constexpr int32_t Sd = 11337;
inline constexpr int32_t Smd = 11340;
inline constexpr int32_t Sna = 11341;
inline constexpr int32_t Sp = 11342;
inline constexpr int32_t SPKG = 11343;
inline constexpr int32_t Ssymtbl = 11344;
inline constexpr int32_t SSTfile = 11345;
inline constexpr int32_t SYMBOL = 11347;
inline constexpr int32_t T = 11349;
inline constexpr int32_t Ty = 11350;
inline constexpr int32_t Un = 11351;
inline constexpr int32_t V = 11353;
inline constexpr int32_t VIEW = 11354;
inline constexpr int32_t Vw = 11355;
// The highest keyword number. The texts in WrafText below all have larger ids, so a text id is
// never equal to a keyword.
inline constexpr int32_t W = 11356;

// Every keyword of the text, in number order, ending with 0: the list the tokenizer is opened
// with.
extern const uint32_t* const kAll;

// An option record's keyword (the options 11204 to 11239 without Apver and the aperture
// fields that share the range).
bool IsOption(int32_t id);

}  // namespace WrafKeyword

// Texts of the reader's own vocabulary.
namespace WrafText {
// In a record the style is a number: NextRectangleSide draws 2 dashed, 3 dotted and everything
// else continuous.
inline constexpr uint32_t LineSolid = 11484;
inline constexpr uint32_t LineDashed = 11456;
inline constexpr uint32_t LineDotted = 11462;
// ScaleValue does not look at these texts but at a unit code: 2 means hundredths of a millimetre,
// and every other code is scaled as mils once the unit factor has been applied.
inline constexpr uint32_t UnitMil = 11454;
inline constexpr uint32_t UnitMm = 11459;
inline constexpr uint32_t UnitInch = 11467;
// The three replacement characters lie above 127. Where char is signed they are stored as negative
// values, 237 as -19, so a comparison with the plain number needs a cast to unsigned char. They
// fit code page 437; in Latin-1 the same numbers are accented or stroked letters.
inline constexpr uint32_t CodeDiameter = 11579;  // becomes character 237
inline constexpr uint32_t CodeDegree = 11581;    // becomes character 248
inline constexpr uint32_t CodePlusMinus = 11582; // becomes character 241
// These ids, like the others in this group, are unsigned, as LoadStringToBuffer and
// ResStrCompareNoCase are given them, while the keywords above are signed.
inline constexpr uint32_t LibraryExtension = 11640;
inline constexpr uint32_t PartExtension = 11642;
}  // namespace WrafText
