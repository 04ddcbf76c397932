// A board generator for benches, tests and the bundled example: a seeded board of any size
// built through the object model, written as a compressed binary board file with the objects'
// own record writers, and a digest of a board's content that a board read back must match.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PcbDesign;

namespace boardgen {

struct Options {
    // Objects on the board's layers, counted as the board file lists them: a pattern is one,
    // whatever it holds. At least 10.
    int32_t objects = 300;
    uint32_t seed = 1;
    // Top, Bottom and inner signal layers, 2 to 8.
    int32_t signalLayers = 4;
    // Where the stroke fonts are; empty: beside the program, as the viewer looks.
    std::string fontFolder;
    // Tables and a design view on the top assembly layer (GeneratedDocObjects), on top of the
    // objects asked for.
    bool documentation = true;
    // A closed board outline of lines and an arc on the Board layer (GeneratedRouting), on top
    // of the objects asked for; what the router and mechanical outputs need of a board.
    bool outline = false;
    // The rule attributes and objects the router export reads (GeneratedRouting), on top of
    // the objects asked for.
    bool routing = false;
    // Cutouts, rooms with height limits, mounting holes, owned components and the Board
    // layer's clearance (GeneratedMechanical), on top of the objects asked for; what the IDF
    // export describes to mechanical tools.
    bool mechanical = false;
    // ODB++ settings (GeneratedOdbSettings): a selected record per board layer and a Top to
    // Bottom drill record, in the board file's section 2000 and its text twin.
    bool odb = false;
    // A routed board: parts apart on tiles, each net's pads joined by its traces and vias with
    // no two nets touching, a few joins at most left as connection lines; otherwise objects
    // scattered at random, every net unrouted.
    bool finished = false;
    // Known faults of each board check, each with the rule it must be reported under
    // (GeneratedFaults), on top of the objects asked for.
    bool faults = false;
    // The side of the board's square in mil; 0 takes it from the objects (2,000 to 50,000 mil).
    int32_t sideMils = 0;
};

struct SeededFault;

class GeneratedBoard {
public:
    // Builds the board in a new document; the board viewer's resource module must be current.
    // Objects store their process-wide serial numbers: the same seed writes the same bytes
    // from a fresh process, or after MorvelObj::ResetSerialCounter.
    // Null, with the reason, when the object model refuses a step.
    static std::unique_ptr<GeneratedBoard> Make(const Options& options, std::string* error);
    ~GeneratedBoard();
    GeneratedBoard(const GeneratedBoard&) = delete;
    GeneratedBoard& operator=(const GeneratedBoard&) = delete;

    PcbDesign& Design();
    const Options& GetOptions() const { return options_; }
    // What Options::faults seeded, in the order seeded.
    const std::vector<SeededFault>& GetSeededFaults() const;
    // The binary board file, compressed unless asked otherwise; false when a record does not
    // write.
    bool Write(const std::string& path, bool compressed = true);
    // The same board as a text design file, through the save-as-text writer; false when it
    // does not write.
    bool WriteText(const std::string& path);

    struct Parts;

private:
    explicit GeneratedBoard(const Options& options);
    bool Build(std::string* error);

    Options options_;
    std::unique_ptr<Parts> parts_;
};

// Over the board's layers, styles, nets, classes, rules, rooms, components and every object
// (kind, layer, net, coordinates, style, attributes), independent of the order the objects
// are held in, so that a board read back from the file gives the digest its generator gave.
uint64_t DesignDigest(PcbDesign& design);

// What a board holds, for the demo and the benches.
struct Census {
    // "kind layer" -> objects, connection lines among them.
    std::map<std::pair<int32_t, int32_t>, int64_t> objects;
    // The objects a board file lists: all but the connection lines, which are the nets' own.
    int64_t total = 0;
    int64_t connectionLines = 0;
    int32_t nets = 0;
    int32_t components = 0;
    int32_t libraryComponents = 0;
    int32_t classes = 0;
    int32_t classToClassRules = 0;
    int32_t netRules = 0;
    int32_t rooms = 0;
    std::vector<std::string> roomNames;
    std::vector<std::string> classNames;
};
Census TakeCensus(PcbDesign& design);

// The object kind's name for listings ("pad", "line", ...); the number for others.
std::string KindName(int32_t kind);

}  // namespace boardgen
