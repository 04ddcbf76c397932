// The Lepton converter: reads the schematic and the sheets and symbols it uses, makes its nets
// the way Lepton's netlister does (net segments joined at their ends and where an end meets
// the middle of an upright segment, pins at their active end, names from netname attributes
// and, before them, from the net attributes of power symbols and hidden pins, nets of one name
// joined across sheets, and the sheet below a component joined to it where a port symbol's
// reference equals the pin label), and writes the text design.
#include "bench/peers/LeptonConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>

#include "bench/peers/LeptonSchematic.h"

namespace lepton {
namespace {

namespace fs = std::filesystem;

// Limits of the text design format.
constexpr size_t kMaxNetName = 30;
constexpr size_t kMaxSheetName = 30;
constexpr size_t kMaxSymbolName = 30;
constexpr size_t kMaxComponentName = 29;
constexpr size_t kMaxAttributeName = 21;
constexpr size_t kMaxDesignator = 20;
constexpr size_t kMaxText = 1999;
constexpr int64_t kMaxWorkspace = 60000;  // 60 inches, in mil
constexpr int64_t kMinWorkspace = 1000;
// Empty border around a sheet's drawing. Write shifts the drawing so that its lowest x and y land
// on 2000, and adds twice this value to its extent when it sizes the workspace.
constexpr int64_t kMargin = 2000;
constexpr int32_t kMaxSheets = 999;
// This bound is what ends a sheet that contains itself. With the top sheet at depth 0,
// PlaceSheetBelow loads sheets down to depth 31 and counts a deeper one as left out.
constexpr int32_t kMaxDepth = 32;
// The styles the viewer expects at the first five places; a wire's label takes the fourth.
const char* const kFixedStyles[] = {"(Default)", "(PinStyle)", "(PartStyle)", "(WireStyle)",
                                    "(PortStyle)"};

// Connectivity compares these whole numbers exactly, so two ends one unit apart are not joined.
// The order, x before y, makes a point usable as a map key in MakeConnections and sorts the points
// along an upright segment in WireOnSheet.
struct Pt {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const Pt& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Pt& o) const { return !(*this == o); }
    bool operator<(const Pt& o) const { return x != o.x ? x < o.x : y < o.y; }
};

// The remainder of a negative number is negative in C++, so a turn is added before the second
// remainder: -90 gives -90, then 270.
int64_t Mod360(int64_t a) {
    return ((a % 360) + 360) % 360;
}

// Turns counterclockwise about the origin. Right angles swap and negate the coordinates instead of
// using sines, so a turned pin end still equals the wire end it touches: (100, 0) turned by 90 is
// exactly (0, 100).
Pt Rotated(Pt p, int64_t angle) {
    switch (Mod360(angle)) {
        case 0: return p;
        case 90: return {-p.y, p.x};
        case 180: return {-p.x, -p.y};
        case 270: return {p.y, -p.x};
        default: {
            // Other angles are rounded to whole units. PlaceComponents has already brought
            // components to right angles, so this branch serves the line offsets of slanted texts.
            const double r = static_cast<double>(angle) * M_PI / 180.0;
            return {std::llround(p.x * std::cos(r) - p.y * std::sin(r)),
                    std::llround(p.x * std::sin(r) + p.y * std::cos(r))};
        }
    }
}

// A symbol placed on a sheet: turned about its origin, then mirrored across the upright line
// through it, then moved there (Lepton's order, and the viewer's).
struct Transform {
    Pt at;
    int64_t angle = 0;
    bool mirror = false;

    // The order of the three steps changes the result. For (100, 0) with angle 90, mirror and the
    // place (1000, 1000), turning gives (0, 100), mirroring leaves it, and the result is (1000,
    // 1100); mirroring before turning would give (1000, 900).
    Pt Apply(Pt p) const {
        Pt r = Rotated(p, angle);
        if (mirror) {
            r.x = -r.x;
        }
        return {r.x + at.x, r.y + at.y};
    }
};

// Justification of the format: vertical x 4 + horizontal.
const char* const kJustify[] = {"LOWERLEFT", "LOWERCENTER", "LOWERRIGHT", nullptr,
                                "LEFT",      "CENTER",      "RIGHT",      nullptr,
                                "UPPERLEFT", "UPPERCENTER", "UPPERRIGHT"};

// A Lepton text's alignment and angle after the transform.
struct TextPlace {
    Pt at;
    int64_t angle = 0;
    int64_t alignment = 0;
};

// Lepton shows a text turned half round upright, its alignment turned with it; so does a text
// placed on a sheet here. A symbol's own texts keep their angle: the viewer turns them with
// the symbol.
TextPlace PlaceText(const LeptonText& t, const Transform& tr, bool upright = false) {
    // The position goes through the whole transform, but a mirrored text stays readable: the
    // mirror is expressed by swapping its alignment, not by turning its letters round.
    TextPlace p;
    p.at = tr.Apply({t.x, t.y});
    p.angle = Mod360(t.angle + tr.angle);
    // Alignments run from 0 to 8, three vertical steps for each horizontal one. 7 gives h = 2 and
    // v = 1, which is right and centred in height.
    int64_t h = (t.alignment / 3) % 3;
    int64_t v = t.alignment % 3;
    // A value outside 0 to 8 falls back to lower left, which also keeps the index that Justify
    // computes inside its table.
    if (t.alignment < 0 || t.alignment > 8) {
        h = v = 0;
    }
    // The mirror swaps left and right on the sheet. For a text that runs up or down, left and
    // right of the sheet are its top and bottom, so there the vertical part is the one swapped.
    if (tr.mirror) {
        if (p.angle == 90 || p.angle == 270) {
            v = 2 - v;
        } else {
            h = 2 - h;
        }
    }
    // Turning the text back by half a turn while swapping both parts keeps it over the same area:
    // alignment 0 at 180 degrees becomes alignment 8 at 0 degrees, still anchored at the same
    // point.
    if (upright && p.angle == 180) {
        p.angle = 0;
        h = 2 - h;
        v = 2 - v;
    }
    p.alignment = h * 3 + v;
    return p;
}

// Converts from Lepton's order, horizontal first, to the table's order, vertical first: 7 has h =
// 2 and v = 1, so entry 6, RIGHT. Both parts are at most 2 for alignments 0 to 8, so the null
// entries at 3 and 7 are not reached.
std::string Justify(int64_t alignment) {
    const int64_t h = alignment / 3;
    const int64_t v = alignment % 3;
    return kJustify[v * 4 + h];
}

// A text of size 10 is 100 units high, and nothing gets lower than 10. The line spacing in Text
// and the boxes of TextBox build on the same height, so a change here moves lines and sheet bounds
// too.
int64_t TextHeight(int64_t size) {
    return std::max<int64_t>(10, size * 10);
}

// Texts refer to a style by this name and Styles defines it by the same call. Both sides have to
// keep using this function, or a reference would name a style the file does not define.
std::string StyleName(int64_t size) {
    return "(Lepton " + std::to_string(size) + ")";
}

// Text of the design file: Windows code page 1252 bytes, quotes and backslashes escaped.
std::string Quoted(const std::string& utf8, ConvertReport& report) {
    // The text is walked byte by byte: ASCII is copied with its escapes, two-byte characters that
    // fit the code page become one byte, and the others become a question mark. The surrounding
    // quotes are part of the result.
    std::string out = "\"";
    bool replaced = false;
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            if (c == '"' || c == '\\') {
                out += '\\';
            }
            // Control characters, line breaks and tabs among them, become blanks so that a quoted
            // string stays on one line of the file.
            out += (c < 0x20 ? ' ' : static_cast<char>(c));
            continue;
        }
        // Two-byte sequences of U+00A0..U+00FF are the code page's upper half.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
            (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            // The two bytes are folded into one character number. For C3 A9 the lead byte gives C0
            // and the second adds 29, so the byte written is E9. Results below A0 are not taken
            // and fall through to the question mark.
            const unsigned char cp =
                static_cast<unsigned char>(((c & 0x1F) << 6) | (utf8[i + 1] & 0x3F));
            if (cp >= 0xA0) {
                out += static_cast<char>(cp);
                ++i;
                continue;
            }
        }
        // The rest of the sequence is skipped below, so one character gives one question mark
        // however many bytes it had. The report counts texts with a replacement, not the
        // characters replaced.
        replaced = true;
        out += '?';
        while (i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    if (replaced) {
        ++report.shortened["texts with characters outside the code page, given as '?'"];
    }
    return out + "\"";
}

std::string Pos(Pt p) {
    return "(PT " + std::to_string(p.x) + " " + std::to_string(p.y) + ")";
}

// Used to compare names without regard to case. It works on single bytes.
std::string Upper(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// A name cut to the format's limit, counted when it had to be.
std::string Cut(const std::string& name, size_t limit, const char* what, ConvertReport& report) {
    // The limit counts bytes. Each call that cuts adds one to the report, so a name that is
    // written in several places can be counted more than once.
    if (name.size() <= limit) {
        return name;
    }
    ++report.shortened[what];
    return name.substr(0, limit);
}

// Names unique in one space (nets, components, symbols): a name given twice gets "_2", "_3",
// ... within the limit.
class NameSpace {
public:
    // Names are compared without regard to case, so CLK and clk cannot both be given out by one
    // space. The spelling returned is still the one asked for.
    explicit NameSpace(size_t limit) : limit_(limit) {}
    bool Taken(const std::string& name) const { return used_.count(Upper(name)) != 0; }
    void Take(const std::string& name) { used_.insert(Upper(name)); }
    // The suffix takes the place of the name's tail when the limit leaves no room for it. With a
    // limit of 30, a taken name of 35 characters becomes its first 28 characters followed by _2.
    // The result is reserved at once, so the next call cannot return it again.
    std::string Unique(const std::string& wanted) {
        std::string name = wanted.substr(0, limit_);
        for (int32_t n = 2; Taken(name); ++n) {
            const std::string suffix = "_" + std::to_string(n);
            name = wanted.substr(0, limit_ - std::min(limit_, suffix.size())) + suffix;
        }
        Take(name);
        return name;
    }

private:
    size_t limit_;
    std::set<std::string> used_;
};

// Lepton's symbol and source libraries: the folders the schematic's gafrc names, then those
// given, then Lepton's own library with its subfolders.
class Library {
public:
    // Search order matters, because Symbol takes the first folder that holds the file: folders
    // from gafrc come before those of the options, and the library root is kept apart as the last
    // resort. Without a source-library entry, the schematic's own folder serves for sheets.
    Library(const std::string& schematicFolder, const ConvertOptions& options) {
        ReadGafrc(schematicFolder);
        for (const std::string& f : options.symbolFolders) {
            symbolFolders_.push_back(f);
        }
        root_ = options.library;
        if (sourceFolders_.empty()) {
            sourceFolders_.push_back(schematicFolder);
        }
    }

    // The symbol file, read once; null when no library has it or it does not read.
    const LeptonFile* Symbol(const std::string& name, bool* fromLibrary, std::string* error) {
        // A name already looked up is answered from memory, failures included. A remembered
        // failure returns null without filling in the error text again.
        if (auto it = loaded_.find(name); it != loaded_.end()) {
            *fromLibrary = fromLibrary_[name];
            return it->second.get();
        }
        std::string path;
        *fromLibrary = false;
        for (const std::string& folder : symbolFolders_) {
            const fs::path candidate = fs::path(folder) / name;
            if (fs::is_regular_file(candidate)) {
                path = candidate.string();
                break;
            }
        }
        // The library tree is walked only when the listed folders do not have the symbol, so a
        // schematic that brings all its own symbols never pays for it.
        if (path.empty()) {
            IndexLibrary();
            if (auto it = index_.find(name); it != index_.end()) {
                path = it->second;
                *fromLibrary = true;
            }
        }
        // The entry is made before the file is read, so a missing or unreadable symbol stays in
        // the map as null and is not tried again.
        std::unique_ptr<LeptonFile>& file = loaded_[name];
        fromLibrary_[name] = *fromLibrary;
        if (path.empty()) {
            return nullptr;
        }
        auto read = std::make_unique<LeptonFile>();
        if (!ReadLeptonFile(path, *read, error)) {
            return nullptr;
        }
        file = std::move(read);
        return file.get();
    }

    // The folder of the sheet that names the source is tried after the listed ones. An empty
    // string means that the file was not found in any of them.
    std::string Source(const std::string& name, const std::string& besides) const {
        for (const std::string& folder : sourceFolders_) {
            const fs::path candidate = fs::path(folder) / name;
            if (fs::is_regular_file(candidate)) {
                return candidate.string();
            }
        }
        const fs::path near = fs::path(besides) / name;
        return fs::is_regular_file(near) ? near.string() : std::string();
    }

private:
    // The forms (component-library "DIR") and (source-library "DIR"), relative to the file.
    void ReadGafrc(const std::string& folder) {
        // A schematic without a gafrc is normal: the text is then empty and no folder is added.
        std::ifstream in(fs::path(folder) / "gafrc");
        std::ostringstream text;
        text << in.rdbuf();
        const std::string rc = text.str();
        for (const auto& [form, into] :
             {std::make_pair(std::string("(component-library "), &symbolFolders_),
              std::make_pair(std::string("(component-library-search "), &symbolFolders_),
              std::make_pair(std::string("(source-library "), &sourceFolders_)}) {
            // The blank at the end of each form keeps the plain component-library form from also
            // matching component-library-search. The folder is whatever stands between the next
            // two quotes, and an entry without both ends the scan for that form.
            for (size_t at = rc.find(form); at != std::string::npos; at = rc.find(form, at + 1)) {
                const size_t open = rc.find('"', at);
                const size_t close = open == std::string::npos ? open : rc.find('"', open + 1);
                if (close == std::string::npos) {
                    break;
                }
                fs::path dir = rc.substr(open + 1, close - open - 1);
                // Relative folders are taken from the folder of the gafrc, not from the directory
                // the program runs in.
                if (dir.is_relative()) {
                    dir = fs::path(folder) / dir;
                }
                into->push_back(dir.lexically_normal().string());
            }
        }
    }

    void IndexLibrary() {
        if (indexed_) {
            return;
        }
        // Set before the walk, so an empty or unreadable library is not walked again for the next
        // symbol. The error code keeps a missing root from throwing; the index then simply lacks
        // its files.
        indexed_ = true;
        std::error_code failed;
        std::vector<fs::path> files;
        for (fs::recursive_directory_iterator it(root_, failed), end; !failed && it != end;
             it.increment(failed)) {
            if (it->is_regular_file() && it->path().extension() == ".sym") {
                files.push_back(it->path());
            }
        }
        // The first of a name in path order, whatever order the folder lists them in.
        std::sort(files.begin(), files.end());
        // The key is the bare file name, because a schematic names its symbols without their
        // subfolder. A later file of the same name does not replace the one already indexed.
        for (const fs::path& f : files) {
            index_.emplace(f.filename().string(), f.string());
        }
    }

    std::vector<std::string> symbolFolders_;
    std::vector<std::string> sourceFolders_;
    std::string root_;
    bool indexed_ = false;
    std::map<std::string, std::string> index_;
    std::map<std::string, std::unique_ptr<LeptonFile>> loaded_;
    std::map<std::string, bool> fromLibrary_;
};

// A pin of a symbol file, in the symbol's own coordinates.
struct SymPin {
    // The nets attach at the active end; the inner end meets the symbol's body. The two text
    // pointers lead into the objects of the symbol file, so that file has to stay in place as long
    // as the pin is used.
    Pt inner;
    Pt active;
    std::string number;
    std::string label;
    std::string type;
    const LeptonText* numberText = nullptr;
    const LeptonText* labelText = nullptr;
    bool bus = false;
};

struct SymbolInfo {
    // Shared by the placements that use the same symbol file. An embedded symbol has an entry of
    // its own for each placement.
    const LeptonFile* file = nullptr;
    std::string fileName;
    // Pins in the order of their pinseq, else of the file.
    std::vector<SymPin> pins;
    std::string definition;  // the SYMBOLDEF name, once written
};

std::string FileStem(const std::string& name) {
    return fs::path(name).stem().string();
}

// The role decides what becomes of a placement. Normal, power, module and port symbols go into
// components and nets; a graphical one is only drawn, with no pins in the netlist; a missing one
// is neither drawn nor connected, because its symbol pointer is null.
enum class Role { kNormal, kPower, kModule, kPort, kGraphical, kMissing };

// One component object on a sheet.
struct Placed {
    // Other tables refer to a placement by its index in placed_, so entries are added but not
    // removed or reordered. The object pointer leads into the sheet's own file.
    int32_t sheet = 0;
    const LeptonObject* object = nullptr;
    SymbolInfo* symbol = nullptr;
    Role role = Role::kGraphical;
    Transform transform;
    std::string refdes;
    int64_t slot = 1;
    // The pin items, one per symbol pin.
    std::vector<int32_t> pins;
    // Stays -1 when the placement stands for no sheet or when the sheet could not be found or was
    // refused. MakeConnections then joins nothing below it.
    int32_t childSheet = -1;
    // The component written for it and its part.
    int32_t component = -1;
    int32_t part = 1;

    // The attached attribute, else the symbol's.
    const LeptonText* Find(const std::string& name) const {
        // An attribute attached on the sheet overrides the symbol's own, so a value edited for one
        // placement wins over the default in the symbol file.
        if (const LeptonText* a = object->Attribute(name)) {
            return a;
        }
        if (symbol != nullptr) {
            for (const LeptonText* a : symbol->file->TopAttributes()) {
                if (a->Name() == name) {
                    return a;
                }
            }
        }
        return nullptr;
    }
    std::string Value(const std::string& name) const {
        // A missing attribute and one with an empty value both give an empty string. Code that
        // must tell them apart has to use Find.
        const LeptonText* a = Find(name);
        return a != nullptr ? a->Value() : std::string();
    }
    // Every value of a name: the symbol's, then the attached ones.
    std::vector<std::string> All(const std::string& name) const {
        // The order carries meaning: MakePins lets a later net attribute replace an earlier one
        // for the same pin, so the attached ones have to come last.
        std::vector<std::string> all;
        if (symbol != nullptr) {
            for (const LeptonText* a : symbol->file->TopAttributes()) {
                if (a->Name() == name) {
                    all.push_back(a->Value());
                }
            }
        }
        for (const LeptonText& a : object->attributes) {
            if (a.IsAttribute() && a.Name() == name) {
                all.push_back(a.Value());
            }
        }
        return all;
    }
};

struct PinItem {
    // One drawn pin of one placement. Its number starts as the number of the placement's slot;
    // MakePins then makes it the component's designator, or clears it when the component already
    // has that number.
    int32_t placed = 0;
    int32_t symPin = 0;
    Pt active;
    std::string number;
};

struct Segment {
    // The splits are points strictly between the two ends where another end touches the segment.
    // MakeConnections collects them and WireOnSheet cuts the drawn wire there.
    int32_t sheet = 0;
    Pt a;
    Pt b;
    const LeptonObject* object = nullptr;
    bool bus = false;
    std::vector<Pt> splits;
};

struct SheetIn {
    // A source file used by two components is loaded twice, once for each, so that every use has
    // its own nets, placements and sheet name.
    std::string name;
    std::string path;
    LeptonFile file;
    int32_t block = -1;  // the placed module component, -1 for the top sheet
};

// A component of the design: a package of one or more placed parts.
struct Component {
    std::string name;
    Role role = Role::kNormal;
    std::vector<int32_t> parts;  // placed indices, part n at n - 1
    struct Pin {
        std::string designator;
        std::string name;
        std::string type;
        // Part 0 marks a hidden pin that comes from a net attribute and belongs to no drawn part.
        // For drawn pins symPin counts from 1 and equals the PINNUM that SymbolDefinition gives
        // the pin.
        int32_t part = 1;
        int32_t symPin = 1;
    };
    std::vector<Pin> pins;
    std::string link;  // a module's link component
    int32_t sheet = -1;  // a link's sheet
};

struct Drawn {
    // The box is in the sheet's original coordinates. The text is made only when write is called
    // with the sheet's offset, because that offset is known only after the boxes of all objects on
    // the sheet have been combined.
    Pt low;
    Pt high;
    std::function<std::string(Pt)> write;
};

class UnionFind {
public:
    // Items get consecutive numbers from 0 in the order they are added. MakeConnections relies on
    // this to tell segments, pins and names apart by their number.
    int32_t Add() {
        parent_.push_back(static_cast<int32_t>(parent_.size()));
        return parent_.back();
    }
    int32_t Find(int32_t i) {
        while (parent_[i] != i) {
            // Each step links an item to its grandparent, which keeps the chains short over many
            // lookups without recursion.
            parent_[i] = parent_[parent_[i]];
            i = parent_[i];
        }
        return i;
    }
    void Join(int32_t a, int32_t b) {
        a = Find(a);
        b = Find(b);
        if (a != b) {
            // The lower number becomes the root, so a group's root does not depend on the order of
            // its joins. A net with a segment has its lowest segment as root, which makes the net
            // order repeatable from run to run.
            parent_[std::max(a, b)] = std::min(a, b);
        }
    }

private:
    std::vector<int32_t> parent_;
};

class Converter {
public:
    Converter(const ConvertOptions& options, ConvertReport& report, std::string* error)
        : options_(options), report_(report), error_(error) {}

    bool Run(const std::string& schematic, const std::string& output) {
        // The order of the steps is fixed. Sheets and placements must be complete before items are
        // numbered, components add names to those items, and NameNets may look at the groups only
        // after the last net attribute has joined them.
        library_ = std::make_unique<Library>(fs::path(schematic).parent_path().string(), options_);
        design_ = FileStem(schematic);
        if (!LoadSheets(schematic)) {
            return false;
        }
        MakeConnections();
        MakeComponents();
        NameNets();
        return Write(output);
    }

private:
    // --- sheets and components ---

    bool LoadSheets(const std::string& top) {
        // The top sheet is entry 0 and has no block above it. Its name is reserved first, so a
        // sheet below with the same file name is the one that gets a suffix.
        sheets_.push_back(std::make_unique<SheetIn>());
        sheets_[0]->path = top;
        sheets_[0]->name = Cut(FileStem(top), kMaxSheetName, "sheet names", report_);
        if (!ReadLeptonFile(top, sheets_[0]->file, error_)) {
            return false;
        }
        sheetNames_.Take(sheets_[0]->name);
        // Breadth first: the sheets below a sheet follow it in the order of their components.
        for (size_t s = 0; s < sheets_.size(); ++s) {
            // Placing components can append sheets, so the loop goes by index and reads the size
            // afresh each time. A false result means that a sheet file was found but could not be
            // read, and it ends the conversion.
            if (!PlaceComponents(static_cast<int32_t>(s))) {
                return false;
            }
        }
        return true;
    }

    int32_t Depth(int32_t sheet) const {
        // Climbs from a sheet to the placement it stands below and on to that placement's sheet,
        // until it reaches the top sheet, whose block is -1.
        int32_t depth = 0;
        for (int32_t s = sheet; sheets_[s]->block >= 0; s = placed_[sheets_[s]->block].sheet) {
            ++depth;
        }
        return depth;
    }

    // Gives one shared SymbolInfo per symbol name. A failed lookup is remembered as null, so the
    // reason for it is reported once, while PlaceComponents still counts each placement that lacks
    // its symbol.
    SymbolInfo* Symbol(const std::string& name) {
        if (auto it = symbols_.find(name); it != symbols_.end()) {
            return it->second.get();
        }
        bool fromLibrary = false;
        std::string error;
        const LeptonFile* file = library_->Symbol(name, &fromLibrary, &error);
        std::unique_ptr<SymbolInfo>& info = symbols_[name];
        if (file == nullptr) {
            if (!error.empty()) {
                ++report_.leftOut["components whose symbol does not read (" + error + ")"];
            }
            return nullptr;
        }
        if (fromLibrary) {
            ++report_.shortened["symbols taken from Lepton's library: " + name];
        }
        info = std::make_unique<SymbolInfo>();
        info->file = file;
        info->fileName = name;
        ReadPins(*info);
        return info.get();
    }

    // The pins are collected first and numbered last, because a pin without a number takes its
    // place in the final order. Pin indices used elsewhere, such as PinItem::symPin, refer to this
    // order, so it must not change afterwards.
    void ReadPins(SymbolInfo& info) {
        std::vector<std::pair<int64_t, SymPin>> pins;
        bool ordered = true;
        std::set<int64_t> seqs;
        for (const LeptonObject& o : info.file->objects) {
            if (o.kind != LeptonKind::kPin) {
                continue;
            }
            SymPin pin;
            // Field 6 tells which of the two points is the active end: the second when it is 1,
            // otherwise the first.
            const bool second = o.N(6) == 1;
            pin.active = second ? Pt{o.N(2), o.N(3)} : Pt{o.N(0), o.N(1)};
            pin.inner = second ? Pt{o.N(0), o.N(1)} : Pt{o.N(2), o.N(3)};
            pin.bus = o.N(5) == 1;
            pin.numberText = o.Attribute("pinnumber");
            pin.labelText = o.Attribute("pinlabel");
            pin.number = pin.numberText != nullptr ? pin.numberText->Value() : std::string();
            pin.label = pin.labelText != nullptr ? pin.labelText->Value() : std::string();
            if (const LeptonText* t = o.Attribute("pintype")) {
                pin.type = t->Value();
            }
            const LeptonText* seq = o.Attribute("pinseq");
            const std::string seqText = seq != nullptr ? seq->Value() : std::string();
            char* end = nullptr;
            const long long n = std::strtoll(seqText.c_str(), &end, 10);
            // The sequence numbers are used only if every pin has a whole number and no two are
            // equal. One missing, malformed or repeated pinseq leaves all pins of the symbol in
            // file order.
            if (seqText.empty() || *end != '\0' || !seqs.insert(n).second) {
                ordered = false;
            }
            pins.emplace_back(n, std::move(pin));
        }
        if (ordered) {
            std::stable_sort(pins.begin(), pins.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        for (auto& [seq, pin] : pins) {
            if (pin.number.empty()) {
                // Places count from 1: a pin without a number that comes third in the final order
                // gets number 3.
                pin.number = std::to_string(info.pins.size() + 1);
                ++report_.shortened["pins without a pin number, numbered by their place"];
            }
            info.pins.push_back(std::move(pin));
        }
    }

    bool PlaceComponents(int32_t sheet) {
        // The reference stays valid while PlaceSheetBelow appends to sheets_, because the vector
        // holds pointers and the sheet itself does not move. The object pointers kept in placed_
        // depend on the same thing.
        SheetIn& in = *sheets_[sheet];
        // The port symbols of a sheet below another: those whose reference is a pin label of
        // the component standing for the sheet.
        std::set<std::string> portNames;
        if (in.block >= 0) {
            for (const SymPin& pin : placed_[in.block].symbol->pins) {
                portNames.insert(pin.label);
            }
        }
        for (const LeptonObject& o : in.file.objects) {
            if (o.kind != LeptonKind::kComponent) {
                continue;
            }
            Placed p;
            p.sheet = sheet;
            p.object = &o;
            p.transform.at = {o.N(0), o.N(1)};
            p.transform.angle = o.N(3);
            p.transform.mirror = o.N(4) != 0;
            if (Mod360(p.transform.angle) % 90 != 0) {
                ++report_.shortened["components turned by an angle other than a right angle, "
                                    "turned to the right angle below"];
                // Rounds down to the right angle below: 100 becomes 90, and -30, which is 330,
                // becomes 270. Pin ends then stay on whole coordinates.
                p.transform.angle = Mod360(p.transform.angle) / 90 * 90;
            }
            if (o.embedded) {
                p.symbol = EmbeddedSymbol(o);
            } else {
                p.symbol = Symbol(o.symbol);
            }
            // The placement is still recorded, with a null symbol and no pins. Later code has to
            // check the role or the component index before it uses the symbol.
            if (p.symbol == nullptr) {
                ++report_.leftOut["components whose symbol is in no library: " + o.symbol];
                p.role = Role::kMissing;
                placed_.push_back(std::move(p));
                continue;
            }
            p.refdes = p.Value("refdes");
            const std::string source = p.Value("source");
            // The order of the tests matters. An explicit graphical mark beats everything, a
            // source makes a module even though it also has a reference, a port is recognised
            // before an ordinary reference, and a net attribute makes a power symbol only when
            // there is no reference. A part with a reference and hidden supply pins therefore
            // stays a normal component.
            if (p.Value("graphical") == "1") {
                p.role = Role::kGraphical;
            } else if (!source.empty() && !p.symbol->pins.empty()) {
                p.role = Role::kModule;
            } else if (in.block >= 0 && portNames.count(p.refdes) != 0) {
                p.role = Role::kPort;
            } else if (!p.refdes.empty()) {
                p.role = Role::kNormal;
            } else if (!p.All("net").empty()) {
                p.role = Role::kPower;
            } else {
                p.role = Role::kGraphical;
                if (!p.symbol->pins.empty()) {
                    ++report_.leftOut["pins of symbols without a reference (drawn as graphics)"];
                }
            }
            if (const std::string slot = p.Value("slot"); !slot.empty()) {
                // Slots count from 1. A slot that is zero, negative or not a number is taken as
                // the first.
                p.slot = std::max<int64_t>(1, std::strtoll(slot.c_str(), nullptr, 10));
            }
            // Graphical symbols get no pin items, so a wire that ends on one of their pins is not
            // connected to anything by it.
            if (p.role != Role::kGraphical) {
                for (size_t k = 0; k < p.symbol->pins.size(); ++k) {
                    const SymPin& sp = p.symbol->pins[k];
                    if (sp.bus) {
                        ++report_.leftOut["bus pins of symbols"];
                    }
                    PinItem item;
                    // The placement has not been appended yet, so the current size is the index it
                    // is about to get. Nothing may be added to placed_ between this line and the
                    // push below.
                    item.placed = static_cast<int32_t>(placed_.size());
                    item.symPin = static_cast<int32_t>(k);
                    item.active = p.transform.Apply(sp.active);
                    item.number = SlotPinNumber(p, k);
                    p.pins.push_back(static_cast<int32_t>(pins_.size()));
                    pins_.push_back(item);
                }
            }
            const int32_t index = static_cast<int32_t>(placed_.size());
            placed_.push_back(std::move(p));
            // The sheet is looked up only after the push, because PlaceSheetBelow finds the
            // placement by index and p has been moved from.
            if (placed_[index].role == Role::kModule && !PlaceSheetBelow(index, source)) {
                return false;
            }
        }
        return true;
    }

    // The pin number of symbol pin k in the placement's slot: its place in the slot's
    // definition, else the symbol's own number.
    std::string SlotPinNumber(const Placed& p, size_t k) const {
        // The colon belongs to the prefix, so slot 1 does not match a definition for slot 12. For
        // slot 2, the definition 2:4,5,6 gives pin index 1 the number 5.
        const std::string wanted = std::to_string(p.slot) + ":";
        for (const std::string& def : p.All("slotdef")) {
            if (def.rfind(wanted, 0) != 0) {
                continue;
            }
            std::vector<std::string> numbers;
            std::stringstream list(def.substr(wanted.size()));
            for (std::string n; std::getline(list, n, ',');) {
                numbers.push_back(n);
            }
            // A definition that lists too few numbers is passed over. The next matching one is
            // tried, and after the last the symbol's own number stands.
            if (k < numbers.size()) {
                return numbers[k];
            }
        }
        return p.symbol->pins[k].number;
    }

    // The symbol is built from a copy of the component's own contents. ReadPins stores pointers
    // into that copy; they survive the moves below because only the owning pointers move, not the
    // file.
    SymbolInfo* EmbeddedSymbol(const LeptonObject& o) {
        auto file = std::make_unique<LeptonFile>();
        file->objects = o.contents;
        file->path = o.symbol;
        auto info = std::make_unique<SymbolInfo>();
        info->file = file.get();
        info->fileName = o.symbol;
        ReadPins(*info);
        embeddedFiles_.push_back(std::move(file));
        embedded_.push_back(std::move(info));
        return embedded_.back().get();
    }

    // A source that is not found, nested too deep or beyond the sheet limit is counted and the
    // conversion goes on without it. Only a file that exists but does not read makes this return
    // false.
    bool PlaceSheetBelow(int32_t block, const std::string& source) {
        Placed& p = placed_[block];
        const std::string path = library_->Source(source, fs::path(sheets_[p.sheet]->path).parent_path());
        if (path.empty()) {
            ++report_.leftOut["sheets below a component that are in no source library: " + source];
            return true;
        }
        if (Depth(p.sheet) + 1 >= kMaxDepth) {
            ++report_.leftOut["sheets below sheets nested too deeply (a loop?)"];
            return true;
        }
        if (sheets_.size() >= static_cast<size_t>(kMaxSheets)) {
            ++report_.leftOut["sheets past the format's 999"];
            return true;
        }
        auto sheet = std::make_unique<SheetIn>();
        sheet->path = path;
        sheet->block = block;
        // Two components with the source amp.sch give sheets named amp and amp_2. The report
        // counts the cut to the length limit, but not the suffix.
        sheet->name = sheetNames_.Unique(Cut(FileStem(source), kMaxSheetName, "sheet names", report_));
        if (!ReadLeptonFile(path, sheet->file, error_)) {
            return false;
        }
        // Taken just before the push, so it is the index of the new sheet. The sheet's own
        // components are placed later, when the loop in LoadSheets reaches it.
        p.childSheet = static_cast<int32_t>(sheets_.size());
        sheets_.push_back(std::move(sheet));
        return true;
    }

    // --- connectivity ---

    void MakeConnections() {
        // Works in three passes: segments and pins are numbered as items, ends that share a point
        // or touch the middle of an upright segment are joined, and modules are joined to the
        // ports of their sheets. Names come later, from MakePins and NameNets.
        for (size_t s = 0; s < sheets_.size(); ++s) {
            for (const LeptonObject& o : sheets_[s]->file.objects) {
                if (o.kind != LeptonKind::kNet && o.kind != LeptonKind::kBus) {
                    continue;
                }
                Segment seg;
                seg.sheet = static_cast<int32_t>(s);
                seg.a = {o.N(0), o.N(1)};
                seg.b = {o.N(2), o.N(3)};
                seg.object = &o;
                seg.bus = o.kind == LeptonKind::kBus;
                segments_.push_back(seg);
            }
        }
        // Items: the segments, then the pins, then one per net name.
        for (size_t i = 0; i < segments_.size() + pins_.size(); ++i) {
            // The number of an item tells its kind: with 3 segments and 2 pins, items 0 to 2 are
            // segments, 3 and 4 are pins, and names start at 5. Neither segments_ nor pins_ may
            // grow after this.
            items_.Add();
        }
        const int32_t firstPin = static_cast<int32_t>(segments_.size());
        // Ends on each sheet: segment ends and active pin ends.
        std::map<std::pair<int32_t, Pt>, std::vector<int32_t>> ends;
        for (size_t i = 0; i < segments_.size(); ++i) {
            const Segment& s = segments_[i];
            // The sheet is part of the key, so equal coordinates on different sheets do not
            // connect.
            ends[{s.sheet, s.a}].push_back(static_cast<int32_t>(i));
            ends[{s.sheet, s.b}].push_back(static_cast<int32_t>(i));
        }
        for (size_t i = 0; i < pins_.size(); ++i) {
            const Placed& p = placed_[pins_[i].placed];
            // Bus pins take no part in the point matching, so neither nets nor buses join them by
            // position.
            if (p.symbol->pins[pins_[i].symPin].bus) {
                continue;
            }
            ends[{p.sheet, pins_[i].active}].push_back(firstPin + static_cast<int32_t>(i));
        }
        // Numbers from firstPin on are pins, which never count as buses. The test on the number
        // comes first and keeps the index inside segments_.
        auto isBus = [&](int32_t item) { return item < firstPin && segments_[item].bus; };
        // Upright segments by their line, for the ends that meet their middle.
        std::map<std::pair<int32_t, int64_t>, std::vector<int32_t>> across;
        std::map<std::pair<int32_t, int64_t>, std::vector<int32_t>> down;
        for (size_t i = 0; i < segments_.size(); ++i) {
            const Segment& s = segments_[i];
            // Slanted segments and segments of no length are in neither map, so they connect at
            // their ends only.
            if (s.a.y == s.b.y && s.a.x != s.b.x) {
                across[{s.sheet, s.a.y}].push_back(static_cast<int32_t>(i));
            } else if (s.a.x == s.b.x && s.a.y != s.b.y) {
                down[{s.sheet, s.a.x}].push_back(static_cast<int32_t>(i));
            }
        }
        for (auto& entry : ends) {
            const int32_t sheet = entry.first.first;
            const Pt p = entry.first.second;
            std::vector<int32_t>& items = entry.second;
            // Nets join nets and pins; buses join buses only.
            for (size_t i = 1; i < items.size(); ++i) {
                // The items at a point are compared in pairs, not joined in a chain, because a net
                // and a bus may end at the same point and must stay apart while two nets there
                // still join.
                for (size_t j = 0; j < i; ++j) {
                    if (isBus(items[i]) == isBus(items[j])) {
                        items_.Join(items[i], items[j]);
                    }
                }
            }
            // The point has to lie strictly between the two ends. For a segment from (0, 0) to
            // (100, 0), an end at (40, 0) joins and splits it, while one at (100, 0) is no middle
            // and was already matched as a shared end.
            auto middle = [&](const std::vector<int32_t>& candidates, bool acrossLine) {
                for (int32_t k : candidates) {
                    Segment& s = segments_[k];
                    const int64_t lo = acrossLine ? std::min(s.a.x, s.b.x) : std::min(s.a.y, s.b.y);
                    const int64_t hi = acrossLine ? std::max(s.a.x, s.b.x) : std::max(s.a.y, s.b.y);
                    const int64_t at = acrossLine ? p.x : p.y;
                    if (at <= lo || at >= hi) {
                        continue;
                    }
                    bool joined = false;
                    for (int32_t item : items) {
                        if (isBus(item) == s.bus) {
                            items_.Join(item, k);
                            joined = true;
                        }
                    }
                    // The split is kept only when something really joined, so a net end that
                    // touches the middle of a bus does not cut the bus.
                    if (joined) {
                        s.splits.push_back(p);
                    }
                }
            };
            if (auto it = across.find({sheet, p.y}); it != across.end()) {
                middle(it->second, true);
            }
            if (auto it = down.find({sheet, p.x}); it != down.end()) {
                middle(it->second, false);
            }
        }
        // A component standing for a sheet joins the sheet's port symbols by pin label.
        for (const Placed& block : placed_) {
            if (block.role != Role::kModule || block.childSheet < 0) {
                continue;
            }
            // Pin items and symbol pins run in parallel, so index k means the same pin in both.
            // Only the first pin of a port symbol carries the connection.
            for (size_t k = 0; k < block.pins.size(); ++k) {
                const std::string& label = block.symbol->pins[k].label;
                for (const Placed& port : placed_) {
                    if (port.role == Role::kPort && port.sheet == block.childSheet &&
                        port.refdes == label && !port.pins.empty()) {
                        items_.Join(firstPin + block.pins[k], firstPin + port.pins[0]);
                    }
                }
            }
        }
    }

    // Valid once segments_ is complete, because the pins are numbered directly after the segments.
    int32_t PinItemIndex(int32_t pin) const { return static_cast<int32_t>(segments_.size()) + pin; }

    // A name has one item for the whole design, and that is how nets of the same name on different
    // sheets become one. The name is matched exactly, case included. Name items come after all
    // segments and pins, so they do not become the root of a group that contains one of those.
    int32_t NameItem(const std::string& name) {
        auto [it, added] = nameItems_.emplace(name, 0);
        if (added) {
            it->second = items_.Add();
        }
        return it->second;
    }

    // --- components ---

    void MakeComponents() {
        // Placements with the same reference become parts of one component, even across sheets.
        // Each power symbol gets a component of its own, and the link components follow at the
        // end.
        std::map<std::string, int32_t> byRef;
        NameSpace names(kMaxComponentName);
        for (const Placed& p : placed_) {
            if (p.role == Role::kNormal || p.role == Role::kModule) {
                // References are reserved before any name is made up. If the schematic already
                // uses PWR1 as a reference, the first power symbol is named PWR1_2.
                names.Take(p.refdes);
            }
        }
        for (size_t i = 0; i < placed_.size(); ++i) {
            Placed& p = placed_[i];
            if (p.role == Role::kNormal || p.role == Role::kModule) {
                // The first placement with a reference creates the component and sets its role and
                // name; later ones are only added as further parts.
                auto [it, added] = byRef.emplace(p.refdes, static_cast<int32_t>(components_.size()));
                if (added) {
                    Component c;
                    c.name = Cut(p.refdes, kMaxComponentName, "component references", report_);
                    c.role = p.role;
                    components_.push_back(c);
                } else if (p.role == Role::kModule) {
                    ++report_.leftOut["components standing for a sheet that share a reference"];
                }
                p.component = it->second;
                components_[it->second].parts.push_back(static_cast<int32_t>(i));
            } else if (p.role == Role::kPower) {
                Component c;
                c.name = names.Unique("PWR" + std::to_string(++powerCount_));
                c.role = Role::kPower;
                c.parts.push_back(static_cast<int32_t>(i));
                p.component = static_cast<int32_t>(components_.size());
                components_.push_back(c);
            }
        }
        // One link component per sheet below another, its parts the sheet's port symbols in
        // the order of the pins of the component above.
        for (size_t s = 1; s < sheets_.size(); ++s) {
            // The top sheet has no component above it, which is why the loop starts at 1 and the
            // block index is valid for each sheet it visits.
            const Placed& block = placed_[sheets_[s]->block];
            Component link;
            link.role = Role::kPort;
            link.sheet = static_cast<int32_t>(s);
            // A valid designator: no colon, comma, dash or blank.
            std::string linkName = Upper(sheets_[s]->name);
            std::replace_if(linkName.begin(), linkName.end(),
                            [](char ch) { return std::strchr(":,- \t", ch) != nullptr; }, '_');
            link.name = names.Unique(linkName);
            for (const SymPin& pin : block.symbol->pins) {
                // For each pin the first port symbol with its label that is not yet taken becomes
                // the next part, so part numbers follow the pins of the component above and not
                // the order on the sheet.
                for (size_t i = 0; i < placed_.size(); ++i) {
                    if (placed_[i].role == Role::kPort && placed_[i].sheet == static_cast<int32_t>(s) &&
                        placed_[i].refdes == pin.label && placed_[i].component < 0) {
                        placed_[i].component = static_cast<int32_t>(components_.size());
                        link.parts.push_back(static_cast<int32_t>(i));
                        break;
                    }
                }
            }
            // Without port symbols no link component is made, and the component above gets no
            // Module Link attribute.
            if (link.parts.empty()) {
                ++report_.leftOut["sheets below a component without port symbols"];
                continue;
            }
            components_[placed_[sheets_[s]->block].component].link = link.name;
            components_.push_back(link);
        }
        // A port that no pin claimed is drawn as graphics. The change comes before the pins are
        // made and before Write, which both go by the component index.
        for (Placed& p : placed_) {
            if (p.role == Role::kPort && p.component < 0) {
                ++report_.leftOut["port symbols a second time for one pin label (drawn as graphics)"];
                p.role = Role::kGraphical;
            }
        }
        // Pins are made only when the list of components is complete, because MakePins works out a
        // component's index from its address in components_.
        for (Component& c : components_) {
            MakePins(c);
        }
    }

    void MakePins(Component& c) {
        // Gathers the pin list in two steps: drawn pins, from the slots or from the placed parts,
        // and then the pins that exist only in net attributes. Designators are unique within a
        // component, without regard to case.
        std::set<std::string> designators;
        auto add = [&](Component::Pin pin) {
            pin.designator = Cut(pin.designator, kMaxDesignator, "pin numbers", report_);
            // The first pin with a number wins. Callers look at the result to know whether c.pins
            // really grew.
            if (!designators.insert(Upper(pin.designator)).second) {
                ++report_.leftOut["pins whose number the component has already"];
                return false;
            }
            c.pins.push_back(pin);
            return true;
        };
        const Placed& first = placed_[c.parts.front()];
        const int64_t slots = std::strtoll(first.Value("numslots").c_str(), nullptr, 10);
        // Slots count only when the symbol gives both a positive numslots and at least one
        // slotdef. Otherwise each placement is a part of its own.
        const bool slotted = c.role == Role::kNormal && slots > 0 && !first.All("slotdef").empty();
        if (slotted) {
            std::set<int64_t> used;
            for (int32_t i : c.parts) {
                Placed& p = placed_[i];
                if (!used.insert(p.slot).second || p.slot > slots) {
                    ++report_.leftOut["slots placed twice or past the symbol's count "
                                      "(placed as their own part)"];
                }
            }
            for (int32_t i : c.parts) {
                // The slot becomes the part number, limited to the number of slots: slot 5 of a
                // symbol with 4 slots is written as part 4.
                placed_[i].part = static_cast<int32_t>(std::min<int64_t>(placed_[i].slot, slots));
            }
            // Slots that are not placed get their pins too. With numslots 2 and the definitions
            // 1:1,2,3 and 2:4,5,6, a single placed slot still gives a component of six pins, three
            // of them in part 2.
            for (int64_t s = 1; s <= slots; ++s) {
                // Only the slot is changed on the copy, so that SlotPinNumber answers for a slot
                // that may have no placement.
                Placed probe = first;
                probe.slot = s;
                for (size_t k = 0; k < first.symbol->pins.size(); ++k) {
                    add({SlotPinNumber(probe, k), first.symbol->pins[k].label,
                         first.symbol->pins[k].type, static_cast<int32_t>(s),
                         static_cast<int32_t>(k + 1)});
                }
            }
        } else {
            // Placements sharing a reference without slots are the component's parts.
            if (c.role == Role::kNormal && c.parts.size() > 1) {
                report_.shortened["components placed more than once without slots, one part "
                                  "each"] += static_cast<int64_t>(c.parts.size()) - 1;
            }
            for (size_t n = 0; n < c.parts.size(); ++n) {
                Placed& p = placed_[c.parts[n]];
                p.part = static_cast<int32_t>(n + 1);
                for (size_t k = 0; k < p.symbol->pins.size(); ++k) {
                    const SymPin& sp = p.symbol->pins[k];
                    std::string designator = pins_[p.pins[k]].number;
                    // The pins of a component standing for a sheet, and of the sheet's link,
                    // are named by the label that joins them.
                    if (c.role == Role::kModule && !sp.label.empty()) {
                        designator = sp.label;
                    } else if (c.role == Role::kPort) {
                        designator = p.refdes;
                    }
                    // The accepted designator is written back to the pin item, because the netlist
                    // nodes are written from there and must match the component's pin. A refused
                    // pin gets an empty number, and NetOfPin then reports no net for it.
                    if (!add({designator, sp.label.empty() ? p.refdes : sp.label, sp.type,
                              static_cast<int32_t>(n + 1), static_cast<int32_t>(k + 1)})) {
                        pins_[p.pins[k]].number.clear();
                    } else {
                        pins_[p.pins[k]].number = c.pins.back().designator;
                    }
                }
            }
        }
        // A net attribute names the net of a pin: one drawn in this part, else one the
        // component has hidden.
        std::map<std::string, std::string> netOf;
        for (int32_t i : c.parts) {
            for (const std::string& net : placed_[i].All("net")) {
                // The last colon separates the pins, so a net name may itself contain colons:
                // A:B:1,2 puts pins 1 and 2 on net A:B.
                const size_t colon = net.rfind(':');
                if (colon == std::string::npos || colon == 0) {
                    ++report_.leftOut["net attributes without pins"];
                    continue;
                }
                std::stringstream list(net.substr(colon + 1));
                // A later entry for the same pin replaces the earlier one. An attribute attached
                // on the sheet therefore overrides the symbol's: with GND:7 in the symbol and
                // AGND:7 attached, pin 7 goes to AGND.
                for (std::string n; std::getline(list, n, ',');) {
                    netOf[n] = net.substr(0, colon);
                }
            }
        }
        for (const auto& [number, net] : netOf) {
            bool drawn = false;
            for (int32_t i : c.parts) {
                for (int32_t pin : placed_[i].pins) {
                    // The pin is looked for in every part of the component, so a net attribute on
                    // one part also reaches a pin drawn in another. A power symbol with GND:1 gets
                    // its net this way, through its drawn pin 1.
                    if (pins_[pin].number == number) {
                        items_.Join(PinItemIndex(pin), NameItem(net));
                        netAttributeNames_.insert(net);
                        drawn = true;
                    }
                }
            }
            // A number that no drawn pin has becomes a hidden supply pin with part 0. It has no
            // place on a sheet, so it is kept in hiddenPins_ and NameItem makes sure that its net
            // exists even when nothing else names it.
            if (!drawn && add({number, net, "pwr", 0, 0})) {
                hiddenPins_.push_back({&c - components_.data(), number, net});
                netAttributeNames_.insert(net);
                NameItem(net);
            }
        }
        // Hidden pins are numbered from 1 among themselves, since they have no pin in the symbol
        // to point to.
        int32_t hidden = 0;
        for (Component::Pin& pin : c.pins) {
            if (pin.part == 0) {
                pin.symPin = ++hidden;
            }
        }
    }

    // --- nets ---

    struct HiddenPin {
        // An index and not a pointer, taken from the component's address in MakePins.
        ptrdiff_t component;
        std::string number;
        std::string net;
    };

    void NameNets() {
        // The names on segments are joined first, because each one can merge two groups. After
        // this loop the groups are final, and both the naming below and the group sizes in
        // Connected rely on that.
        for (size_t i = 0; i < segments_.size(); ++i) {
            for (const LeptonText& a : segments_[i].object->attributes) {
                if (a.IsAttribute() && a.Name() == "netname") {
                    items_.Join(static_cast<int32_t>(i), NameItem(a.Value()));
                }
            }
        }
        // The names each net was given, by kind.
        std::map<int32_t, std::pair<std::set<std::string>, std::set<std::string>>> given;
        // A name that came from a net attribute goes into the first set, any other into the
        // second. Each name appears once, since it has a single item for the whole design.
        for (const auto& [name, item] : nameItems_) {
            auto& kinds = given[items_.Find(item)];
            (netAttributeNames_.count(name) != 0 ? kinds.first : kinds.second).insert(name);
        }
        NameSpace names(kMaxNetName);
        for (const auto& [root, kinds] : given) {
            // Names from net attributes win over netname attributes. A net labelled OUT that also
            // touches a power symbol for VCC is called VCC.
            const std::set<std::string>& chosen = kinds.first.empty() ? kinds.second : kinds.first;
            if (kinds.first.size() + kinds.second.size() > 1) {
                report_.shortened["nets given more than one name, named by the first"] +=
                    static_cast<int64_t>(kinds.first.size() + kinds.second.size()) - 1;
            }
            // Within the chosen kind the first in sorted order wins, so the result does not depend
            // on the order of the drawing.
            const std::string name = *chosen.begin();
            if (name.size() > kMaxNetName) {
                ++report_.shortened["net names"];
            }
            // The limit and the comparison without case can make two different nets collide, for
            // instance clk and CLK. The one with the higher root then gets a suffix, so the two
            // are not merged in the file.
            netNames_[root] = names.Unique(name);
        }
        // Nets without a name are numbered in the order they are drawn.
        int32_t unnamed = 0;
        // Gives a group a number only if it has no name yet, so calling it for each segment of a
        // net names the net once. Numbers that collide with a name already in use are skipped: if
        // N1 is taken, the first unnamed net is N2.
        auto name = [&](int32_t item) {
            const int32_t root = items_.Find(item);
            auto [it, added] = netNames_.emplace(root, std::string());
            if (added) {
                std::string n;
                do {
                    n = "N" + std::to_string(++unnamed);
                } while (names.Taken(n));
                it->second = names.Unique(n);
            }
        };
        for (size_t i = 0; i < segments_.size(); ++i) {
            if (!segments_[i].bus) {
                name(static_cast<int32_t>(i));
            }
        }
        for (size_t i = 0; i < pins_.size(); ++i) {
            // A pin that touches nothing gets no net, so the netlist has no nets made of one loose
            // pin.
            if (Connected(static_cast<int32_t>(i))) {
                name(PinItemIndex(static_cast<int32_t>(i)));
            }
        }
    }

    // A pin joined to anything but itself: a segment, another pin, a name.
    bool Connected(int32_t pin) {
        // The sizes are counted once, on the first call, so no join may happen after that. The
        // three lists together cover all items: segments, pins and names.
        if (groupSizes_.empty()) {
            const int32_t items = static_cast<int32_t>(segments_.size() + pins_.size() + nameItems_.size());
            for (int32_t i = 0; i < items; ++i) {
                ++groupSizes_[items_.Find(i)];
            }
        }
        return groupSizes_[items_.Find(PinItemIndex(pin))] > 1;
    }

    std::string NetOfPin(int32_t pin) {
        // Empty for a pin that is not connected and for one whose number MakePins cleared. Looking
        // the root up with find avoids creating an empty name for it.
        auto it = netNames_.find(items_.Find(PinItemIndex(pin)));
        return it != netNames_.end() && !pins_[pin].number.empty() ? it->second : std::string();
    }

    // --- writing ---

    std::string Text(const LeptonText& t, const Transform& tr, size_t line, bool isAttribute,
                     bool upright, const std::string& style = std::string()) {
        // Builds the part of a text that follows the keyword, starting with its position. Shift
        // later replaces exactly that leading position, so the result has to go on starting with
        // it.
        TextPlace place = PlaceText(t, tr, upright);
        const std::string text = isAttribute ? t.Value() : t.lines[line];
        // The lines of a text stand one under the other, the block aligned as Lepton aligns it.
        const int64_t count = static_cast<int64_t>(isAttribute ? 1 : t.lines.size());
        // Lines stand one and a half text heights apart: 150 units for a text of size 10.
        const int64_t step = TextHeight(t.size) * 3 / 2;
        const int64_t v = place.alignment % 3;
        const int64_t fromTop = static_cast<int64_t>(line);
        // The shift places a line relative to the anchor of the whole block. For three lines of
        // size 10, lower alignment gives 300, 150 and 0, centred gives 150, 0 and -150, and upper
        // gives 0, -150 and -300.
        int64_t shift = 0;
        if (v == 0) {
            shift = (count - 1 - fromTop) * step;
        } else if (v == 1) {
            shift = ((count - 1) * step) / 2 - fromTop * step;
        } else {
            shift = -fromTop * step;
        }
        // The shift is turned with the text, so at 90 degrees the lines of a block stand side by
        // side along x.
        const Pt up = Rotated({0, shift}, place.angle);
        const Pt at{place.at.x + up.x, place.at.y + up.y};
        // Remembers the size so that Styles defines a style for it. A style passed in has to be
        // one of the fixed ones, which are defined anyway.
        if (style.empty()) {
            sizes_.insert(t.size);
        }
        std::string out = " " + Pos(at) + " " + Quoted(text.substr(0, kMaxText), report_) +
                          " (TEXTSTYLEREF \"" + (style.empty() ? StyleName(t.size) : style) + "\")";
        // The rotation written is rounded down to a right angle, after the line offsets were
        // worked out with the true angle.
        if (place.angle % 90 != 0) {
            ++report_.shortened["texts turned by an angle other than a right angle"];
            place.angle = place.angle / 90 * 90;
        }
        if (place.angle != 0) {
            out += " (ROTATION " + std::to_string(place.angle) + ")";
        }
        if (place.alignment != 0) {
            out += " (JUSTIFY " + Justify(place.alignment) + ")";
        }
        return out;
    }

    // A text's box, roughly: enough to keep it inside the sheet.
    static Drawn TextBox(const LeptonText& t, const Transform& tr) {
        const Pt at = tr.Apply({t.x, t.y});
        size_t longest = 0;
        for (const std::string& l : t.lines) {
            longest = std::max(longest, l.size());
        }
        // The reach goes the same way in all four directions, so alignment and angle can be
        // ignored. One line of three characters at size 10 reaches 100 x (3 + 1 + 2) = 600 units
        // from its anchor.
        const int64_t reach = TextHeight(t.size) * (static_cast<int64_t>(longest) + 1 +
                                                    static_cast<int64_t>(t.lines.size()) * 2);
        return {{at.x - reach, at.y - reach}, {at.x + reach, at.y + reach}, nullptr};
    }

    static void Grow(Drawn& d, Pt p) {
        d.low = {std::min(d.low.x, p.x), std::min(d.low.y, p.y)};
        d.high = {std::max(d.high.x, p.x), std::max(d.high.y, p.y)};
    }

    static std::string LineStyle(int64_t width, int64_t dash) {
        std::string out;
        if (width > 0) {
            out += " (WIDTH " + std::to_string(width) + ")";
        }
        if (dash == 1) {
            out += " (STYLE DOTTEDLINE)";
        } else if (dash >= 2) {
            out += " (STYLE DASHEDLINE)";
        }
        return out;
    }

    void Line(std::vector<Drawn>& out, Pt a, Pt b, int64_t width, int64_t dash) {
        // Lines of no length are counted and not drawn. Paths filter them out before calling, so
        // their repeated points do not appear in the report.
        if (a == b) {
            ++report_.leftOut["lines of no length"];
            return;
        }
        if (dash >= 3) {
            ++report_.shortened["centre and phantom lines drawn dashed"];
        }
        Drawn d{a, a, nullptr};
        Grow(d, b);
        const std::string style = LineStyle(width, dash);
        // The ends and the style are captured by value, because the function runs long after this
        // call has returned. The other drawing methods do the same.
        d.write = [a, b, style](Pt o) {
            return "(LINE " + Pos({a.x + o.x, a.y + o.y}) + " " + Pos({b.x + o.x, b.y + o.y}) +
                   style + ")";
        };
        out.push_back(d);
        ++report_.graphics;
    }

    void Arc(std::vector<Drawn>& out, Pt centre, int64_t radius, int64_t start, int64_t sweep,
             int64_t width, const Transform& tr) {
        if (radius <= 0) {
            ++report_.leftOut["arcs and circles of no radius"];
            return;
        }
        // A negative sweep is the same arc run backwards: start 90 with sweep -90 becomes start 0
        // with sweep 90. The mirror formula below expects a sweep that is not negative.
        if (sweep < 0) {
            start += sweep;
            sweep = -sweep;
        }
        start += tr.angle;
        // Mirroring reverses the direction, so the old end becomes the new start. An arc from 0 to
        // 90 gets the start 180 - 0 - 90 = 90 and covers 90 to 180. The turn is added first, in
        // the order of Transform::Apply.
        if (tr.mirror) {
            start = 180 - start - sweep;
        }
        start = Mod360(start);
        sweep = std::min<int64_t>(sweep, 360);
        const Pt c = tr.Apply(centre);
        // The box is that of the full circle, even for a short arc, which can only make the sheet
        // a little larger than needed.
        Drawn d{{c.x - radius, c.y - radius}, {c.x + radius, c.y + radius}, nullptr};
        const int64_t w = width > 0 ? width : 10;
        d.write = [c, radius, start, sweep, w](Pt o) {
            return "(ARC " + Pos({c.x + o.x, c.y + o.y}) + " (RADIUS " + std::to_string(radius) +
                   ") (STARTANGLE " + std::to_string(start) + ") (SWEEPANGLE " +
                   std::to_string(sweep) + ") (WIDTH " + std::to_string(w) + "))";
        };
        out.push_back(d);
        ++report_.graphics;
    }

    void Poly(std::vector<Drawn>& out, const std::vector<Pt>& points) {
        // The list must not be empty, since the box starts from its first point. Graphics passes
        // the four corners of a box.
        Drawn d{points.front(), points.front(), nullptr};
        for (const Pt& p : points) {
            Grow(d, p);
        }
        d.write = [points](Pt o) {
            std::string s = "(POLY";
            for (const Pt& p : points) {
                s += " " + Pos({p.x + o.x, p.y + o.y});
            }
            return s + ")";
        };
        out.push_back(d);
        ++report_.graphics;
    }

    // The drawing commands of a path: moves, lines, closes; curves as eight lines each.
    void Path(std::vector<Drawn>& out, const LeptonObject& o, const Transform& tr) {
        // Reads the whole path into commands with their numbers before drawing anything, so a path
        // that does not read leaves no half-drawn outline behind.
        std::string all;
        for (const std::string& l : o.path) {
            all += l + " ";
        }
        for (char& c : all) {
            if (c == ',') {
                c = ' ';
            }
        }
        std::vector<std::pair<char, std::vector<double>>> commands;
        size_t i = 0;
        char command = 0;
        while (i < all.size()) {
            while (i < all.size() && std::isspace(static_cast<unsigned char>(all[i]))) {
                ++i;
            }
            if (i >= all.size()) {
                break;
            }
            // A letter opens a new command and the numbers after it are collected there. Several
            // points after one letter stay together and are taken apart when drawn.
            if (std::isalpha(static_cast<unsigned char>(all[i]))) {
                command = all[i++];
                commands.push_back({command, {}});
                continue;
            }
            char* end = nullptr;
            const double value = std::strtod(all.c_str() + i, &end);
            // Also refuses a number that comes before the first letter, as there would be no
            // command to put it in.
            if (end == all.c_str() + i || commands.empty()) {
                ++report_.leftOut["paths whose drawing commands do not read"];
                return;
            }
            commands.back().second.push_back(value);
            i = static_cast<size_t>(end - all.c_str());
        }
        // Both points are kept in the path's own coordinates, because relative commands add to
        // them. The transform is applied only to the ends of the lines drawn.
        Pt current;
        Pt start;
        const int64_t width = o.N(1);
        const int64_t dash = o.N(3);
        // Moves the current point even when no line is drawn, so that short steps which round to
        // the same place do not shift what follows.
        auto to = [&](Pt p) {
            const Pt a = tr.Apply(current);
            const Pt b = tr.Apply(p);
            if (a != b) {
                Line(out, a, b, width, dash);
            }
            current = p;
        };
        for (const auto& command : commands) {
            const char c = command.first;
            const std::vector<double>& v = command.second;
            const bool relative = std::islower(static_cast<unsigned char>(c)) != 0;
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Reads the pair of numbers at k. For a lower-case command it adds the current point,
            // which is the one valid at the time of the call.
            auto point = [&](size_t k) {
                Pt p{std::llround(v[k]), std::llround(v[k + 1])};
                return relative ? Pt{current.x + p.x, current.y + p.y} : p;
            };
            if (upper == 'M' && v.size() >= 2) {
                // Only the first pair is a move; further pairs of the same command are drawn as
                // lines. The start is remembered for a later close.
                current = start = point(0);
                for (size_t k = 2; k + 1 < v.size(); k += 2) {
                    to(point(k));
                }
            } else if (upper == 'L') {
                for (size_t k = 0; k + 1 < v.size(); k += 2) {
                    to(point(k));
                }
            } else if (upper == 'C') {
                for (size_t k = 0; k + 5 < v.size(); k += 6) {
                    // All control points are read before the first piece is drawn, because drawing
                    // moves the current point and relative points count from where the curve
                    // begins.
                    const Pt p0 = current;
                    const Pt p1 = point(k);
                    const Pt p2 = point(k + 2);
                    const Pt p3 = point(k + 4);
                    for (int step = 1; step <= 8; ++step) {
                        // The last step has t = 1, where only the end point has weight, so the
                        // curve ends exactly there. At the middle step the four weights are 1/8,
                        // 3/8, 3/8 and 1/8.
                        const double t = step / 8.0;
                        const double u = 1 - t;
                        auto bez = [&](int64_t a, int64_t b, int64_t c2, int64_t d) {
                            return std::llround(u * u * u * a + 3 * u * u * t * b +
                                                3 * u * t * t * c2 + t * t * t * d);
                        };
                        to({bez(p0.x, p1.x, p2.x, p3.x), bez(p0.y, p1.y, p2.y, p3.y)});
                    }
                    ++report_.shortened["curves of paths drawn as eight lines each"];
                }
            } else if (upper == 'Z') {
                // Returns to the start of the last move. If the path is already there, no extra
                // line appears.
                to(start);
            } else {
                ++report_.leftOut["path commands other than moves, lines, curves and closes"];
            }
        }
        if (o.N(6) == 1) {
            ++report_.leftOut["fills of paths"];
        }
    }

    // The graphics of a Lepton object (lines, boxes, circles, arcs, paths, pictures, texts).
    void Graphics(std::vector<Drawn>& out, const LeptonObject& o, const Transform& tr) {
        switch (o.kind) {
            case LeptonKind::kLine:
                Line(out, tr.Apply({o.N(0), o.N(1)}), tr.Apply({o.N(2), o.N(3)}), o.N(5), o.N(7));
                break;
            case LeptonKind::kBox: {
                const int64_t x = o.N(0);
                const int64_t y = o.N(1);
                const int64_t w = o.N(2);
                const int64_t h = o.N(3);
                // Each corner is transformed by itself and the box is drawn as four lines, so it
                // stays right when the symbol is turned or mirrored.
                const std::vector<Pt> corners = {tr.Apply({x, y}), tr.Apply({x + w, y}),
                                                 tr.Apply({x + w, y + h}), tr.Apply({x, y + h})};
                // A filled box gives a polygon and then its outline as well, because the outline
                // has the width and dash style that the polygon lacks.
                if (o.N(10) == 1) {
                    Poly(out, corners);
                } else if (o.N(10) == 2 || o.N(10) == 3) {
                    ++report_.leftOut["hatching of boxes"];
                }
                for (size_t k = 0; k < 4; ++k) {
                    Line(out, corners[k], corners[(k + 1) % 4], o.N(5), o.N(7));
                }
                break;
            }
            case LeptonKind::kCircle:
                if (o.N(9) != 0 && o.N(9) != 4) {
                    ++report_.leftOut["fills of circles"];
                }
                Arc(out, {o.N(0), o.N(1)}, o.N(2), 0, 360, o.N(4), tr);
                break;
            case LeptonKind::kArc:
                Arc(out, {o.N(0), o.N(1)}, o.N(2), o.N(3), o.N(4), o.N(6), tr);
                break;
            case LeptonKind::kPath:
                Path(out, o, tr);
                break;
            case LeptonKind::kPicture:
                ++report_.leftOut["pictures"];
                break;
            case LeptonKind::kText:
                if (o.text.visibility == 0) {
                    ++report_.leftOut["hidden texts"];
                    break;
                }
                FreeText(out, o.text, tr, o.text.IsAttribute());
                break;
            default:
                break;
        }
    }

    void FreeText(std::vector<Drawn>& out, const LeptonText& t, const Transform& tr,
                  bool isAttribute) {
        // An attribute is written as its value on a single line. Any other text gives one object
        // for each line, and Text works out where that line stands in the block.
        const size_t lines = isAttribute ? 1 : t.lines.size();
        if (lines > 1) {
            report_.shortened["texts of several lines written one text a line"] += 1;
        }
        for (size_t k = 0; k < lines; ++k) {
            // An empty line is not written, but k still counts it, so the gap remains in the
            // drawing.
            if (!isAttribute && t.lines[k].empty()) {
                continue;
            }
            Drawn d = TextBox(t, tr);
            const std::string body = Text(t, tr, k, isAttribute, true);
            d.write = [body](Pt o) {
                // The position is the first item; moved when written.
                return "(TEXT" + Shift(body, o) + ")";
            };
            out.push_back(d);
            ++report_.texts;
        }
    }

    // A written body " (PT x y) ..." moved by the offset.
    static std::string Shift(const std::string& body, Pt o) {
        // The first five characters are the blank, the bracket, PT and another blank, so reading
        // starts at x. The first closing bracket ends the position; brackets inside the quoted
        // text come later. With the offset (2000, 1900), a position of 100 200 becomes 2100 2100.
        std::istringstream in(body.substr(5));
        int64_t x = 0;
        int64_t y = 0;
        in >> x >> y;
        const size_t close = body.find(')');
        return " " + Pos({x + o.x, y + o.y}) + body.substr(close + 1);
    }

    // --- symbol definitions ---

    std::string SymbolDefinition(SymbolInfo& s, const std::string& name, Drawn* bounds) {
        // Writes the symbol about its own origin and collects its box on the way. PlaceOnSheet
        // needs that box for each placement, so the definitions have to be made before the sheets.
        std::string out = "  (SYMBOLDEF " + Quoted(name, report_) + "\n    (ORIGINALNAME " +
                          Quoted(Cut(FileStem(s.fileName), kMaxSymbolName, "symbol names", report_),
                                 report_) +
                          ")\n";
        // The box starts at the origin and therefore always includes it, even when the whole
        // drawing lies to one side.
        Drawn all{{0, 0}, {0, 0}, nullptr};
        const Transform none;
        for (size_t k = 0; k < s.pins.size(); ++k) {
            out += "    " + PinDefinition(s.pins[k], static_cast<int32_t>(k + 1)) + "\n";
            Grow(all, s.pins[k].inner);
            Grow(all, s.pins[k].active);
        }
        std::vector<Drawn> graphics;
        std::set<std::string> attributes;
        bool refdes = false;
        std::string attributeText;
        for (const LeptonObject& o : s.file->objects) {
            if (o.kind == LeptonKind::kText && o.text.IsAttribute()) {
                const std::string lepton = o.text.Name();
                const std::string attr = AttributeName(lepton);
                // Repeats are judged by the name as written, after cutting and without case, so
                // two long names that become equal when cut count as one attribute.
                if (!attributes.insert(Upper(attr)).second) {
                    ++report_.leftOut["repeated attributes of a symbol (the first kept)"];
                    continue;
                }
                refdes = refdes || lepton == "refdes";
                attributeText += "    " + Attribute(attr, o.text.Value(), o.text, none, {0, 0}, false) + "\n";
                Drawn box = TextBox(o.text, none);
                Grow(all, box.low);
                Grow(all, box.high);
                continue;
            }
            Graphics(graphics, o, none);
        }
        // A symbol file without a reference attribute gets a placeholder one, so that each
        // definition has a RefDes.
        if (!refdes) {
            attributeText += "    (ATTR \"RefDes\" \"U?\" (TEXTSTYLEREF \"(Default)\"))\n";
        }
        for (const Drawn& d : graphics) {
            out += "    " + d.write({0, 0}) + "\n";
            Grow(all, d.low);
            Grow(all, d.high);
        }
        *bounds = all;
        return out + attributeText + "  )\n";
    }

    std::string PinDefinition(const SymPin& pin, int32_t number) {
        // The active end stays where it is and the inner end moves, since the wires on the sheet
        // meet the active end.
        Pt inner = pin.inner;
        const Pt active = pin.active;
        int64_t dx = active.x - inner.x;
        int64_t dy = active.y - inner.y;
        if (dx != 0 && dy != 0) {
            ++report_.shortened["slanted pins drawn straight along their longer side"];
            // A pin that runs 300 across and 100 up becomes 300 across; at equal lengths the
            // horizontal direction wins.
            if (std::llabs(dx) >= std::llabs(dy)) {
                dy = 0;
            } else {
                dx = 0;
            }
        }
        if (dx == 0 && dy == 0) {
            ++report_.shortened["pins of no length drawn one mil long"];
            dx = 1;
        }
        inner = {active.x - dx, active.y - dy};
        // The rotation gives the direction from the inner end to the active end: right is 0, up is
        // 90, left is 180 and down is 270. One of dx and dy is zero at this point and the other is
        // not.
        const int64_t rotation = dx > 0 ? 0 : dy > 0 ? 90 : dx < 0 ? 180 : 270;
        std::string out = "(PIN (PINNUM " + std::to_string(number) + ") " + Pos(inner);
        if (rotation != 0) {
            out += " (ROTATION " + std::to_string(rotation) + ")";
        }
        out += " (PINLENGTH " + std::to_string(std::llabs(dx) + std::llabs(dy)) + ")";
        const bool showNumber = pin.numberText != nullptr && pin.numberText->visibility != 0;
        const bool showLabel = pin.labelText != nullptr && pin.labelText->visibility != 0;
        out += std::string(" (PINDISPLAY (DISPPINDES ") + (showNumber ? "TRUE" : "FALSE") +
               ") (DISPPINNAME " + (showLabel ? "TRUE" : "FALSE") + "))";
        const Transform none;
        const std::string number_ = Cut(pin.number, kMaxDesignator, "pin numbers", report_);
        if (pin.numberText != nullptr) {
            // The text is copied so that it shows the number in use: cut to the limit, or made up
            // by ReadPins. It is put back as a name=value line because Text writes the value of an
            // attribute.
            LeptonText t = *pin.numberText;
            t.lines = {"pinnumber=" + number_};
            out += " (PINDES (TEXT" + Text(t, none, 0, true, false) + "))";
        }
        if (pin.labelText != nullptr) {
            out += " (PINNAME (TEXT" + Text(*pin.labelText, none, 0, true, false) + "))";
        }
        return out + " (DEFAULTPINDES " + Quoted(number_, report_) + "))";
    }

    // Gives the reference and the value the spelling the design format uses. The check against
    // repeats has to compare these converted names, not Lepton's.
    std::string AttributeName(const std::string& lepton) {
        if (lepton == "refdes") {
            return "RefDes";
        }
        if (lepton == "value") {
            return "Value";
        }
        return Cut(lepton, kMaxAttributeName, "attribute names", report_);
    }

    // An attribute at its place relative to the origin given.
    std::string Attribute(const std::string& name, const std::string& value, const LeptonText& t,
                          const Transform& tr, Pt origin, bool upright) {
        // The position is written relative to the origin passed in: the symbol's own origin for a
        // definition, the placement's position for a placed symbol. That lets the attribute move
        // with the symbol without a shift of its own.
        TextPlace place = PlaceText(t, tr, upright);
        sizes_.insert(t.size);
        std::string out = "(ATTR " + Quoted(name, report_) + " " +
                          Quoted(value.substr(0, kMaxText), report_) + " " +
                          Pos({place.at.x - origin.x, place.at.y - origin.y});
        if (place.angle % 90 == 0 && place.angle != 0) {
            out += " (ROTATION " + std::to_string(place.angle) + ")";
        }
        if (t.visibility != 0) {
            out += " (ISVISIBLE TRUE)";
        }
        if (place.alignment != 0) {
            out += " (JUSTIFY " + Justify(place.alignment) + ")";
        }
        return out + " (TEXTSTYLEREF \"" + StyleName(t.size) + "\"))";
    }

    // --- the file ---

    bool Write(const std::string& output) {
        std::string library;
        std::string netlist;
        std::map<int32_t, std::vector<Drawn>> drawn;
        // The symbol definitions, one per symbol file that is placed as a part.
        NameSpace symbolNames(kMaxSymbolName);
        std::map<const SymbolInfo*, Drawn> symbolBounds;
        for (Placed& p : placed_) {
            // The component index is tested first because a missing symbol has a null pointer and
            // never has a component. A name that is already set means that this symbol has been
            // written for an earlier placement.
            if (p.component < 0 || p.symbol->definition.size() > 0) {
                continue;
            }
            p.symbol->definition = symbolNames.Unique(FileStem(p.symbol->fileName));
            Drawn bounds;
            library += SymbolDefinition(*p.symbol, p.symbol->definition, &bounds);
            symbolBounds[p.symbol] = bounds;
            ++report_.symbolDefinitions;
        }
        // Comes after the symbol loop, because a component's definition names the symbol
        // definitions that were chosen there.
        for (Component& c : components_) {
            library += ComponentDefinition(c);
            netlist += ComponentInstance(c);
        }
        // The nets and their members.
        std::map<std::string, std::vector<std::string>> members;
        // Enters each named net even before it has pins, so a net without nodes still appears in
        // the file and in the count. The map also puts the nets in the order of their names.
        for (const auto& [root, name] : netNames_) {
            members[name];
        }
        for (const Component& c : components_) {
            for (int32_t i : c.parts) {
                for (int32_t pin : placed_[i].pins) {
                    if (const std::string net = NetOfPin(pin); !net.empty()) {
                        members[net].push_back("(NODE " + Quoted(c.name, report_) + " " +
                                               Quoted(pins_[pin].number, report_) + ")");
                    }
                }
            }
        }
        for (const HiddenPin& h : hiddenPins_) {
            // A hidden pin has no item of its own. Its net is found through the name it was given,
            // so it follows that name when the net was joined to others or renamed.
            const std::string& net = netNames_[items_.Find(nameItems_[h.net])];
            members[net].push_back("(NODE " + Quoted(components_[h.component].name, report_) + " " +
                                   Quoted(h.number, report_) + ")");
        }
        for (const auto& [name, nodes] : members) {
            netlist += "  (NET " + Quoted(name, report_);
            for (const std::string& n : nodes) {
                netlist += "\n    " + n;
            }
            netlist += ")\n";
            ++report_.nets;
        }
        // What each sheet holds.
        for (size_t i = 0; i < placed_.size(); ++i) {
            PlaceOnSheet(static_cast<int32_t>(i), drawn[placed_[i].sheet], symbolBounds);
        }
        for (Segment& s : segments_) {
            WireOnSheet(s, drawn[s.sheet]);
        }
        for (size_t s = 0; s < sheets_.size(); ++s) {
            for (const LeptonObject& o : sheets_[s]->file.objects) {
                if (o.kind != LeptonKind::kComponent && o.kind != LeptonKind::kNet &&
                    o.kind != LeptonKind::kBus && o.kind != LeptonKind::kPin) {
                    Graphics(drawn[static_cast<int32_t>(s)], o, Transform());
                }
                if (o.kind == LeptonKind::kPin) {
                    ++report_.leftOut["pins drawn on a schematic sheet"];
                }
            }
        }
        // Each sheet moved into the workspace, which is as large as the largest sheet.
        int64_t width = kMinWorkspace;
        int64_t height = kMinWorkspace;
        std::map<int32_t, Pt> offsets;
        for (auto& [sheet, items] : drawn) {
            if (items.empty()) {
                continue;
            }
            Pt low = items.front().low;
            Pt high = items.front().high;
            for (const Drawn& d : items) {
                low = {std::min(low.x, d.low.x), std::min(low.y, d.low.y)};
                high = {std::max(high.x, d.high.x), std::max(high.y, d.high.y)};
            }
            // Moves the lowest corner to the margin. A sheet from -500 to 9500 is shifted by 2500
            // and needs a width of 10000 + 4000 = 14000, so its highest point lands on 12000.
            offsets[sheet] = {kMargin - low.x, kMargin - low.y};
            width = std::max(width, high.x - low.x + 2 * kMargin);
            height = std::max(height, high.y - low.y + 2 * kMargin);
        }
        if (width > kMaxWorkspace || height > kMaxWorkspace) {
            // Cutting the workspace to the format's limit is what can push objects out of it; they
            // are then dropped and counted in the loop below.
            width = std::min(width, kMaxWorkspace);
            height = std::min(height, kMaxWorkspace);
        }
        std::string sheets;
        for (size_t s = 0; s < sheets_.size(); ++s) {
            sheets += "  (SHEET " + Quoted(sheets_[s]->name, report_) + " (SHEETNUM " +
                      std::to_string(s + 1) + ")\n";
            // A sheet with nothing drawn has no entry, gets a zero offset from the map and is
            // written empty, so the sheet numbers stay in step.
            const Pt o = offsets[static_cast<int32_t>(s)];
            for (const Drawn& d : drawn[static_cast<int32_t>(s)]) {
                // An object whose box passes the upper limit is left out whole, not clipped. The
                // lower side needs no check, since the offset already puts it at the margin.
                if (d.high.x + o.x >= width || d.high.y + o.y >= height) {
                    ++report_.leftOut["objects past the format's 60-inch sheet"];
                    continue;
                }
                sheets += "    " + d.write(o) + "\n";
            }
            sheets += "  )\n";
        }
        report_.sheets = static_cast<int32_t>(sheets_.size());

        // Binary mode writes line ends and the upper code page bytes as they are, without
        // translation on any platform.
        std::ofstream out(output, std::ios::binary);
        const std::string file = fs::path(output).filename().string();
        out << "OMBRIX_ASCII " << Quoted(file, report_) << "\n"
            << "(ASCIIHEADER (ASCIIVERSION 3 5) (FILEUNITS MIL))\n"
            << "(LIBRARY " << Quoted(design_, report_) << "\n"
            << Styles() << library << ")\n"
            << "(NETLIST " << Quoted(design_, report_) << "\n" << netlist << ")\n"
            << "(SCHEMATICDESIGN " << Quoted(design_, report_) << "\n"
            << "  (SCHDESIGNHEADER (WORKSPACESIZE " << width << " " << height
            << ") (GRIDDFNS (GRID \"100.0\")) (DESIGNINFO (DESIGNTITLE "
            << Quoted(design_, report_) << "))\n"
            << "    (REFPOINTSIZE 100) (INFOPOINTSIZE 100) (JUNCTIONSIZE 20) "
               "(REFPOINTSIZEPRINT 100) (INFOPOINTSIZEPRINT 100) (JUNCTIONSIZEPRINT 20))\n"
            << sheets << ")\n";
        // Closing before the test flushes the buffer, so a disk that fills up at the very end is
        // still reported as a failure.
        out.close();
        if (!out) {
            *error_ = output + " could not be written";
            return false;
        }
        return true;
    }

    std::string Styles() {
        // Has to be called after all symbols and sheets have been turned into text, because sizes_
        // fills up while they are. Write keeps to that by building the other parts as strings
        // first.
        std::string out;
        auto style = [&](const std::string& name, int64_t height) {
            out += "  (TEXTSTYLEDEF " + Quoted(name, report_) +
                   " (FONT (FONTTYPE STROKE) (FONTFAMILY SANSERIF) (FONTFACE \"QUALITY\") "
                   "(FONTHEIGHT " + std::to_string(height) + ") (STROKEWIDTH " +
                   std::to_string(std::max<int64_t>(1, height / 10)) + ")))\n";
        };
        // The fixed styles are written first and in the order of their table, since their position
        // has a meaning; the sizes used follow, smallest first.
        for (const char* fixed : kFixedStyles) {
            style(fixed, TextHeight(10));
        }
        for (int64_t size : sizes_) {
            style(StyleName(size), TextHeight(size));
        }
        return out;
    }

    static const char* PinType(const std::string& lepton) {
        // A pin type that is absent or not in this table becomes UNKNOWN. Hidden supply pins carry
        // pwr and so come out as POWER.
        static const std::map<std::string, const char*> types = {
            {"in", "INPUT"},      {"out", "OUTPUT"},    {"io", "BIDIRECTIONAL"},
            {"oc", "OPENL"},      {"oe", "OPENH"},      {"pas", "PASSIVE"},
            {"tp", "THREESTATE"}, {"tri", "THREESTATE"}, {"clk", "INPUT"},
            {"pwr", "POWER"}};
        auto it = types.find(lepton);
        return it != types.end() ? it->second : "UNKNOWN";
    }

    std::string ComponentDefinition(const Component& c) {
        // The first placed part stands for the whole component: device name, symbol file and slot
        // attributes are taken from it.
        const Placed& first = placed_[c.parts.front()];
        const char* type = c.role == Role::kPower    ? "POWER"
                           : c.role == Role::kModule ? "MODULE"
                           : c.role == Role::kPort   ? "LINK"
                                                     : "NORMAL";
        std::string device = first.Value("device");
        if (device.empty() || c.role == Role::kPort) {
            device = FileStem(first.symbol->fileName);
        }
        std::string prefix;
        // The prefix is the run of letters at the start of the name: R12 gives R. A name that
        // starts with anything else gets PWR for a power symbol and U otherwise.
        for (char ch : c.name) {
            if (!std::isalpha(static_cast<unsigned char>(ch))) {
                break;
            }
            prefix += ch;
        }
        if (prefix.empty()) {
            prefix = c.role == Role::kPower ? "PWR" : "U";
        }
        // A component counts as homogeneous when all its parts share one SymbolInfo. Embedded
        // symbols have one for each placement, so several parts with embedded symbols are written
        // as heterogeneous even if they look the same.
        bool homogeneous = true;
        for (int32_t i : c.parts) {
            homogeneous = homogeneous && placed_[i].symbol == first.symbol;
        }
        int32_t parts = 0;
        for (int32_t i : c.parts) {
            parts = std::max(parts, placed_[i].part);
        }
        const int64_t slots = std::strtoll(first.Value("numslots").c_str(), nullptr, 10);
        // Raises the number of parts to the number of slots, to match the pins that MakePins made
        // for slots nobody placed. One placed gate of four still gives four parts.
        if (c.role == Role::kNormal && !first.All("slotdef").empty() && slots > parts) {
            parts = static_cast<int32_t>(slots);
        }
        std::string out = "  (COMPDEF " + Quoted(c.name, report_) + "\n    (ORIGINALNAME " +
                          Quoted(Cut(device, kMaxSymbolName, "component types", report_), report_) +
                          ")\n    (COMPHEADER (SOURCELIBRARY " +
                          Quoted(Cut(FileStem(first.symbol->fileName), kMaxSymbolName,
                                     "symbol names", report_),
                                 report_) +
                          ") (COMPTYPE " + type + ") (NUMPINS " + std::to_string(c.pins.size()) +
                          ") (NUMPARTS " + std::to_string(parts) + ") (COMPOSITION " +
                          (homogeneous ? "HOMOGENEOUS" : "HETEROGENEOUS") + ") (REFDESPREFIX " +
                          Quoted(prefix, report_) + ") (NUMTYPE NUMERIC))\n";
        for (const Component::Pin& pin : c.pins) {
            out += "    (COMPPIN " + Quoted(pin.designator, report_);
            if (!pin.name.empty()) {
                out += " (PINNAME " + Quoted(pin.name.substr(0, kMaxDesignator), report_) + ")";
            }
            out += " (PARTNUM " + std::to_string(pin.part) + ") (SYMPINNUM " +
                   std::to_string(pin.symPin) + ") (GATEEQ " + (parts > 1 && c.role == Role::kNormal ? "1" : "0") +
                   ") (PINEQ 0) (PINTYPE " + PinType(pin.type) + "))\n";
        }
        for (int32_t part = 1; part <= parts; ++part) {
            // A part without a placement borrows the symbol of the first one, so that each part
            // number has a symbol attached.
            const Placed* p = &first;
            for (int32_t i : c.parts) {
                if (placed_[i].part == part) {
                    p = &placed_[i];
                }
            }
            out += "    (ATTACHEDSYMBOL (PARTNUM " + std::to_string(part) +
                   ") (ALTTYPE NORMAL) (SYMBOLNAME " + Quoted(p->symbol->definition, report_) + "))\n";
        }
        if (!c.link.empty()) {
            out += "    (ATTR \"Module Link\" " + Quoted(c.link, report_) +
                   " (TEXTSTYLEREF \"(Default)\"))\n";
        }
        return out + "  )\n";
    }

    // The attributes that the converter turns into the design's own structure.
    static bool Structural(const std::string& name) {
        // Compared with Lepton's own names, so the test must come before AttributeName changes
        // their spelling.
        static const std::set<std::string> names = {"refdes", "value", "slot", "slotdef",
                                                    "numslots", "net", "source", "graphical"};
        return names.count(name) != 0;
    }

    std::string ComponentInstance(const Component& c) {
        const Placed& first = placed_[c.parts.front()];
        std::string out = "  (COMPINST " + Quoted(c.name, report_) + " (COMPREF " +
                          Quoted(c.name, report_) + ")";
        std::string value = first.Value("value");
        // A power symbol without a value shows the name of its net: GND:1 gives GND.
        if (c.role == Role::kPower && value.empty()) {
            const std::vector<std::string> nets = first.All("net");
            value = nets.empty() ? std::string() : nets.front().substr(0, nets.front().rfind(':'));
        }
        if (!value.empty()) {
            out += " (COMPVALUE " + Quoted(value.substr(0, kMaxText), report_) + ")";
        }
        std::set<std::string> seen;
        std::vector<const LeptonText*> attributes;
        // Attached attributes are listed before the symbol's, and the loop below keeps the first
        // of each name, so a value set on the sheet wins over the symbol's default.
        for (const LeptonText& a : first.object->attributes) {
            attributes.push_back(&a);
        }
        if (c.role != Role::kPort) {
            for (const LeptonText* a : first.symbol->file->TopAttributes()) {
                attributes.push_back(a);
            }
        }
        for (const LeptonText* a : attributes) {
            if (!a->IsAttribute() || Structural(a->Name())) {
                continue;
            }
            const std::string name = AttributeName(a->Name());
            if (!seen.insert(Upper(name)).second) {
                continue;
            }
            out += "\n    (ATTR " + Quoted(name, report_) + " " +
                   Quoted(a->Value().substr(0, kMaxText), report_) + " (TEXTSTYLEREF \"(Default)\"))";
        }
        ++report_.components;
        // Power symbols have a count of their own, so they are taken out of the number of
        // components again.
        if (c.role == Role::kPower) {
            --report_.components;
        }
        return out + ")\n";
    }

    void PlaceOnSheet(int32_t index, std::vector<Drawn>& out,
                      const std::map<const SymbolInfo*, Drawn>& bounds) {
        // There are three cases: a missing symbol draws nothing, a placement without a component
        // is broken up into plain graphics, and any other becomes a reference to its symbol
        // definition.
        const Placed& p = placed_[index];
        if (p.role == Role::kMissing) {
            return;
        }
        if (p.component < 0) {
            // Title blocks and other drawings: their graphics, texts and shown attributes.
            ++report_.graphicalSymbols;
            for (const LeptonObject& o : p.symbol->file->objects) {
                if (o.kind == LeptonKind::kText && o.text.IsAttribute()) {
                    // A symbol's text is left out when the placement has an attribute of that name
                    // attached; the attached one is drawn in its place by the loop below, at its
                    // own position on the sheet.
                    if (o.text.visibility != 0 && p.object->Attribute(o.text.Name()) == nullptr) {
                        FreeText(out, o.text, p.transform, true);
                    }
                    continue;
                }
                if (o.kind != LeptonKind::kPin) {
                    Graphics(out, o, p.transform);
                }
            }
            for (const LeptonText& a : p.object->attributes) {
                if (a.visibility != 0) {
                    // Attached texts are already in sheet coordinates, so they get the identity
                    // transform and not the symbol's.
                    FreeText(out, a, Transform(), a.IsAttribute());
                }
            }
            return;
        }
        ++report_.placedSymbols;
        if (p.role == Role::kPower) {
            ++report_.powerSymbols;
        }
        const Component& c = components_[p.component];
        // Write has stored a box for every symbol that belongs to a component, so the lookup
        // succeeds for any placement that gets this far.
        const Drawn& box = bounds.at(p.symbol);
        // All four corners go through the transform, because after a turn or mirror the low corner
        // of the symbol need not be the low corner on the sheet.
        Drawn d{p.transform.Apply(box.low), p.transform.Apply(box.low), nullptr};
        Grow(d, p.transform.Apply(box.high));
        Grow(d, p.transform.Apply({box.low.x, box.high.y}));
        Grow(d, p.transform.Apply({box.high.x, box.low.y}));
        std::string attributes;
        std::set<std::string> seen;
        for (const LeptonText& a : p.object->attributes) {
            if (!a.IsAttribute()) {
                ++report_.leftOut["attached texts that are no attributes"];
                continue;
            }
            const std::string name = AttributeName(a.Name());
            if (!seen.insert(Upper(name)).second) {
                ++report_.leftOut["repeated attributes of a component (the first kept)"];
                continue;
            }
            // The reference shown is the component's.
            const std::string value = a.Name() == "refdes" ? c.name : a.Value();
            // The attribute's place is written relative to the symbol, so the sheet offset is
            // added only to the symbol's position in the function below.
            attributes += "\n      " + Attribute(name, value, a, Transform(), p.transform.at, true);
            Drawn t = TextBox(a, Transform());
            Grow(d, t.low);
            Grow(d, t.high);
        }
        std::string head = "(SYMBOL (SYMBOLREF " + Quoted(p.symbol->definition, report_) +
                           ") (REFDESREF " + Quoted(c.name, report_) + ") (PARTNUM " +
                           std::to_string(p.part) + ")";
        const int64_t angle = Mod360(p.transform.angle);
        const bool mirror = p.transform.mirror;
        const Pt at = p.transform.at;
        d.write = [head, at, angle, mirror, attributes](Pt o) {
            std::string s = head + " " + Pos({at.x + o.x, at.y + o.y});
            if (angle != 0) {
                s += " (ROTATION " + std::to_string(angle) + ")";
            }
            if (mirror) {
                s += " (ISFLIPPED TRUE)";
            }
            return s + attributes + ")";
        };
        out.push_back(d);
        // Only the pins of modules and ports lead to another sheet, so only they get a port
        // object.
        if (p.role == Role::kModule || p.role == Role::kPort) {
            for (size_t k = 0; k < p.pins.size(); ++k) {
                HierarchyPort(p, k, out);
            }
        }
    }

    // Where a net leaves a sheet through the hierarchy, a port names it there: the piece of
    // the net on this sheet is then joined to the rest by name, as Lepton's port symbols join
    // it. The port's name stands over the pin, away from the wire.
    void HierarchyPort(const Placed& p, size_t k, std::vector<Drawn>& out) {
        // Also covers a pin whose number was refused; neither it nor an unconnected pin gets a
        // port.
        const std::string net = NetOfPin(p.pins[k]);
        if (net.empty()) {
            return;
        }
        const SymPin& sp = p.symbol->pins[k];
        const Pt at = p.transform.Apply(sp.active);
        const Pt in = p.transform.Apply(sp.inner);
        const bool vertical = at.x == in.x;
        // Half a turn is used when the active end lies above or to the right of the inner end, for
        // example inner (0, 0) with active (300, 0).
        const int64_t rotation = vertical ? (at.y > in.y ? 180 : 0) : (at.x > in.x ? 180 : 0);
        const std::string head = std::string("(PORTTYPE ") +
                                 (vertical ? "NOOUTLINE_SGL_VERT" : "NOOUTLINE_SGL_HORZ") +
                                 ") (NETNAMEREF " + Quoted(net, report_) + ")" +
                                 (rotation != 0 ? " (ROTATION 180)" : "");
        // A rough box, as in TextBox: a net name of 6 characters reaches 100 x (6 + 4) = 1000
        // units to each side.
        const int64_t reach = TextHeight(10) * static_cast<int64_t>(net.size() + 4);
        Drawn d{{at.x - reach, at.y - reach}, {at.x + reach, at.y + reach}, nullptr};
        d.write = [at, head](Pt o) { return "(PORT " + Pos({at.x + o.x, at.y + o.y}) + " " + head + ")"; };
        out.push_back(d);
        ++report_.ports;
    }

    void WireOnSheet(Segment& s, std::vector<Drawn>& out) {
        // Takes the index from the address, so s has to be an element of segments_ and not a copy.
        // The index is also the segment's item number.
        const int32_t index = static_cast<int32_t>(&s - segments_.data());
        if (s.a == s.b) {
            ++report_.leftOut[s.bus ? "buses of no length" : "net segments of no length"];
            return;
        }
        // The pieces between the points where Lepton joins the segment in its middle.
        std::vector<Pt> points = s.splits;
        points.push_back(s.a);
        points.push_back(s.b);
        // Splits occur only on upright segments, where the order by x and then y is the order
        // along the line. The same point can be recorded more than once, when a bus and a net or
        // several ends meet there, and is reduced to one.
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        // Sorting may turn the segment round. With a = (100, 0), b = (0, 0) and a split at 40, the
        // sorted points are 0, 40, 100; reversing them gives the pieces 100 to 40 and 40 to 0, in
        // the drawn direction.
        if (!(points.front() == s.a)) {
            std::reverse(points.begin(), points.end());
        }
        const LeptonText* label = nullptr;
        for (const LeptonText& a : s.object->attributes) {
            if (a.IsAttribute() && a.Name() == "netname" && a.visibility != 0) {
                label = &a;
                break;
            }
        }
        // The label goes on the piece nearest to its text.
        size_t labelled = 0;
        if (label != nullptr) {
            // Compares squared distances from the text to the middle of each piece. In the example
            // of points 100, 40 and 0 with the label at x = 20, the middles are 70 and 20, so the
            // second piece carries the label.
            double best = 1e300;
            for (size_t k = 0; k + 1 < points.size(); ++k) {
                const double mx = (points[k].x + points[k + 1].x) / 2.0 - static_cast<double>(label->x);
                const double my = (points[k].y + points[k + 1].y) / 2.0 - static_cast<double>(label->y);
                if (mx * mx + my * my < best) {
                    best = mx * mx + my * my;
                    labelled = k;
                }
            }
        }
        std::string busName;
        if (s.bus) {
            const LeptonText* name = s.object->Attribute("netname");
            // A bus without a name is called after its place among all segments, counted from 1.
            // Buses are counted here once for each segment, while wires are counted for each
            // piece.
            busName = name != nullptr ? name->Value() : "BUS" + std::to_string(index + 1);
            ++report_.buses;
        }
        // NameNets has named each segment that is not a bus, so the lookup finds a name.
        const std::string net = s.bus ? std::string() : netNames_[items_.Find(index)];
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            const Pt a = points[k];
            const Pt b = points[k + 1];
            std::string tail;
            Drawn d{a, a, nullptr};
            Grow(d, b);
            if (label != nullptr && k == labelled) {
                // Works on a copy, since the original belongs to the sheet's file. The name shown
                // is that of the net or bus the piece refers to, so the label follows when the net
                // was renamed; the fixed style keeps Text from recording the size.
                LeptonText t = *label;
                t.lines = {"netname="};
                tail = " (DISPNAME TRUE) (TEXT" + Text(t, Transform(), 0, true, true, kFixedStyles[3]) + ")";
                // The box is measured with the original label and its full text, because the copy
                // has lost its length.
                Drawn box = TextBox(*label, Transform());
                Grow(d, box.low);
                Grow(d, box.high);
            }
            if (s.bus) {
                const std::string name = Quoted(busName, report_);
                d.write = [name, a, b, tail](Pt o) {
                    return "(BUS " + name + " " + Pos({a.x + o.x, a.y + o.y}) + " " +
                           Pos({b.x + o.x, b.y + o.y}) + Retail(tail, o) + ")";
                };
            } else {
                const std::string ref = Quoted(net, report_);
                d.write = [ref, a, b, tail](Pt o) {
                    return "(WIRE (LINE " + Pos({a.x + o.x, a.y + o.y}) + " " +
                           Pos({b.x + o.x, b.y + o.y}) + " (NETNAMEREF " + ref + "))" +
                           Retail(tail, o) + ")";
                };
                ++report_.wires;
            }
            out.push_back(d);
        }
        for (const LeptonText& a : s.object->attributes) {
            // These attributes have no place on a wire in the design, so they are only counted.
            if (a.visibility != 0 && (!a.IsAttribute() || a.Name() != "netname")) {
                ++report_.leftOut["shown attributes of nets other than their name"];
            }
        }
    }

    // A label's text moved by the offset: " (DISPNAME TRUE) (TEXT (PT x y) ...)".
    static std::string Retail(const std::string& tail, Pt o) {
        if (tail.empty()) {
            return tail;
        }
        // Finds the text's opening and skips it, so that what remains starts with the position, as
        // Shift expects. A piece without a label has an empty tail and is returned as it is.
        const size_t text = tail.find("(TEXT") + 5;
        return tail.substr(0, text) + Shift(tail.substr(text), o);
    }

    const ConvertOptions& options_;
    ConvertReport& report_;
    std::string* error_;
    std::unique_ptr<Library> library_;
    std::string design_;
    // Held by pointer so that a sheet does not move when another is added; placements and segments
    // point into the files of these sheets.
    std::vector<std::unique_ptr<SheetIn>> sheets_;
    NameSpace sheetNames_{kMaxSheetName};
    std::map<std::string, std::unique_ptr<SymbolInfo>> symbols_;
    std::vector<std::unique_ptr<LeptonFile>> embeddedFiles_;
    std::vector<std::unique_ptr<SymbolInfo>> embedded_;
    std::vector<Placed> placed_;
    std::vector<PinItem> pins_;
    std::vector<Segment> segments_;
    std::vector<Component> components_;
    std::vector<HiddenPin> hiddenPins_;
    // The items are the segments, then the pins, then the net names. The maps below that are keyed
    // by a number use the root of a group in this structure, so their keys hold only after the
    // last join.
    UnionFind items_;
    std::map<std::string, int32_t> nameItems_;
    std::set<std::string> netAttributeNames_;
    std::map<int32_t, std::string> netNames_;
    // Filled by the first call of Connected and not updated afterwards.
    std::map<int32_t, int32_t> groupSizes_;
    std::set<int64_t> sizes_;
    int32_t powerCount_ = 0;
};

}  // namespace

// Gives the totals first, then one line for each kind of thing that was dropped and one for each
// kind that was altered, with how often it happened.
std::vector<std::string> ConvertReport::Lines() const {
    std::vector<std::string> lines;
    lines.push_back("sheets: " + std::to_string(sheets));
    lines.push_back("components: " + std::to_string(components) + ", placed symbols: " +
                    std::to_string(placedSymbols) + " (power symbols " +
                    std::to_string(powerSymbols) + "), symbol definitions: " +
                    std::to_string(symbolDefinitions));
    lines.push_back("symbols drawn as graphics (no reference, or graphical): " +
                    std::to_string(graphicalSymbols));
    lines.push_back("nets: " + std::to_string(nets) + ", wires: " + std::to_string(wires) +
                    ", buses: " + std::to_string(buses));
    lines.push_back("ports where nets leave a sheet through the hierarchy: " + std::to_string(ports));
    lines.push_back("texts: " + std::to_string(texts) + ", graphics: " + std::to_string(graphics));
    for (const auto& [what, count] : leftOut) {
        lines.push_back("left out: " + what + " x" + std::to_string(count));
    }
    for (const auto& [what, count] : shortened) {
        lines.push_back("changed to fit: " + what + " x" + std::to_string(count));
    }
    return lines;
}

bool ConvertLeptonSchematic(const std::string& schematic, const std::string& output,
                            const ConvertOptions& options, ConvertReport* report,
                            std::string* error) {
    *report = ConvertReport();
    // The converter keeps references to the options and the report, so it lives only for this one
    // run. The report was reset just above; after a failure it holds what had been counted up to
    // then.
    return Converter(options, *report, error).Run(schematic, output);
}

}  // namespace lepton
