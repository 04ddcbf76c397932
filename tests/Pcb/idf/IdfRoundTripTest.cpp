// A generated board exported and imported back unchanged, the files read by KiCad's idf2vrml
// (Debian kicad), and the commands of the board viewer as it ships, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>

#include "Pcb/document/PcbDesign.h"
#include "Pcb/layers/LayerObjects.h"
#include "Pcb/layers/PcbLayer.h"
#include "Pcb/layers/PcbLayerMgr.h"
#include "Pcb/objects/Pattern.h"
#include "Pcb/rooms/PcbRoom.h"
#include "cmn/attributes/Attr.h"
#include "cmn/attributes/AttrMgr.h"
#include "cmn/shell/WinUtil.h"
#include "platform/system/Process.h"
#include "tests/Pcb/idf/IdfFixture.h"
#include "tests/bench/GeneratedBoards.h"
#include "tests/support/ScopedTempConfig.h"

namespace idftest {
namespace {

namespace fs = std::filesystem;

// Each test has a board written as an IDF pair, a board file with its library, and judges that
// pair from outside the exporter. Take reduces a design to plain values that can be compared
// before and after an import, while ReadWithKicad hands a renamed copy of the pair to the external
// reader and returns its exit status. The export always runs first, because the import, the text
// checks and the reader all work on the files it leaves. The first two tests call CIdfMgr
// directly; the last two start the program as a child process, and the final one measures the VRML
// model the reader leaves behind.
constexpr const char* kReader = "idf2vrml";
// Take looks up a room's height limit under this id. An id that finds nothing gives -1 before and
// after alike, so the comparison of rooms would pass without comparing limits.
constexpr int32_t kRoundTripHeightLimit = 14712;

// What the import may not change: every component's place, turn and side, every room and
// every mounting hole.
struct Snapshot {
    // Keyed by component name: x, y, rotation, side.
    std::map<std::string, std::tuple<int32_t, int32_t, int32_t, int32_t>> components;
    // Keyed by room name: the low corner's x and y, the high corner's x and y, the placement side,
    // and the height limit or -1 where there is none.
    std::map<std::string, std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, double>> rooms;
    // A vector rather than a set, so two holes at one place count twice; Take sorts it.
    std::vector<std::pair<int32_t, int32_t>> mountingHoles;
    size_t keepoutsOnCopper = 0;

    // keepoutsOnCopper is left out: it is checked against the import's log, so snapshots that
    // differ only there count as equal.
    bool operator==(const Snapshot& other) const {
        return components == other.components && rooms == other.rooms &&
               mountingHoles == other.mountingHoles;
    }
};

Snapshot Take(PcbDesign& design) {
    Snapshot s;
    PcbLayerMgr& layers = *design.GetPcbLayerMgr();
    // The last branch of the loop below has no cast of its own and takes whatever the others
    // leave. A kind added here without its own branch would be counted among the keepouts.
    constexpr int32_t kinds[] = {ObjKind::kPattern, ObjKind::kPad, ObjKind::kPcbRoom,
                                 ObjKind::kPolyKeepout, 0};
    for (Layer* layer : layers.GetLayers()) {
        for (DrawObj* object : LayerObjects(dynamic_cast<PcbLayer*>(layer), kinds)) {
            if (const auto* pattern = dynamic_cast<const Pattern*>(object)) {
                // A second pattern of the same name would replace the first, so the names must be
                // unique for every component to be compared.
                s.components[pattern->GetNameString()] = {pattern->GetOrigin().x,
                                                          pattern->GetOrigin().y,
                                                          pattern->GetRotation(), pattern->Side()};
            } else if (const auto* pad = dynamic_cast<const PadVia*>(object)) {
                // Other pads and vias are passed over; their places are not part of the
                // comparison.
                if (IsMountingHole(*pad)) {
                    s.mountingHoles.emplace_back(pad->location.x, pad->location.y);
                }
            } else if (const auto* room = dynamic_cast<const Room*>(object)) {
                AppPoint low;
                AppPoint high;
                room->GetLowCorner(low);
                room->GetHighCorner(high);
                const Attr* limit = room->GetRules().FindById(kRoundTripHeightLimit);
                // The -1 for a missing limit keeps a room that lost its limit apart from one whose
                // limit is 0.
                s.rooms[room->GetNameString()] = {
                    low.x,
                    low.y,
                    high.x,
                    high.y,
                    room->GetPlacementSide(),
                    limit != nullptr ? std::stod(limit->GetValue()) : -1.0};
            } else if (object->GetLayer() <= PcbLayerMgr::kBottom) {
                ++s.keepoutsOnCopper;
            }
        }
    }
    // Vectors compare element by element, so holes found in another order after the import would
    // otherwise look changed. The maps keep their own order.
    std::sort(s.mountingHoles.begin(), s.mountingHoles.end());
    return s;
}

// idf2vrml reads a board file NAME.emn with its library NAME.emp beside it.
int ReadWithKicad(const fs::path& board, const fs::path& library, std::string* map = nullptr,
                  const std::vector<std::string>& flags = {"-d", "-z"}) {
    // The copy is needed because the exporter's files end in .brd and .pro, not in the names the
    // reader looks for. Both get the fixed stem "pair", so a later call for the same folder
    // overwrites the copies of the earlier one.
    const fs::path folder = board.parent_path() / "kicad";
    fs::create_directories(folder);
    fs::copy_file(board, folder / "pair.emn", fs::copy_options::overwrite_existing);
    fs::copy_file(library, folder / "pair.emp", fs::copy_options::overwrite_existing);
    std::vector<std::string> arguments = {kReader, "-f", (folder / "pair.emn").string()};
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    std::string output;
    const int status = plat::RunProgramForOutput(arguments, 1 << 20, output, true);
    // The output is handed over whatever the status, so that a caller can print it when the reader
    // refuses the files.
    if (map != nullptr) {
        *map = output;
    }
    return status;
}

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa". The word must not be empty, since an empty one matches at every position and
// gives 4 for "abc".
size_t CountOf(const std::string& text, const std::string& word) {
    size_t count = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

class IdfRoundTripTest : public ::testing::Test {
protected:
    test::ScopedTempConfig folders_;
    test::ScopedBuiltResourceModule resources_{"Brasca"};
};

TEST_F(IdfRoundTripTest, GeneratedBoardComesBackAsItWasAndKicadReadsItsFiles) {
    boardgen::Options options;
    options.objects = 600;
    options.seed = 5;
    options.outline = true;
    options.routing = true;
    options.mechanical = true;
    auto board = test::MakeGeneratedBoard(options);
    ASSERT_NE(nullptr, board);
    PcbDesign& design = board->Design();
    // Done before the snapshot, so that nothing it changes in the design is taken for a change
    // made by the import.
    design.GetPcbNetMgr()->UpdateBoardOutline();
    const Snapshot before = Take(design);
    // Two empty lists would compare equal, so the board must hold mounting holes and rooms for the
    // comparison to mean anything.
    ASSERT_FALSE(before.mountingHoles.empty());
    ASSERT_GE(before.rooms.size(), 3u);

    const fs::path path = folders_.Folder("out") / "generated.brd";
    IdfExportOptions exportOptions;
    exportOptions.fileName = path.string();
    const CIdfMgr::ExportResult result = CIdfMgr(design).Export(exportOptions);
    ASSERT_TRUE(result.written) << result.failedPath;
    EXPECT_TRUE(result.errors.empty()) << ::testing::PrintToString(result.errors);
    const fs::path library = CIdfMgr::LibraryPathFor(path.string());

    IdfImportOptions importOptions;
    importOptions.fileName = path.string();
    {
        // The scripted answer No holds for this block only, which ends with the import.
        test::ScriptedMessageBoxes boxes{plat::MessageAnswer::No};
        ASSERT_TRUE(CIdfMgr(design).Import(importOptions));
    }
    const Snapshot after = Take(design);
    // The members are compared one by one, so that a failure prints the part that differs.
    EXPECT_EQ(before.components, after.components);
    EXPECT_EQ(before.rooms, after.rooms);
    EXPECT_EQ(before.mountingHoles, after.mountingHoles);
    // Each route keepout of the copper layers and of all layers is there already.
    const std::string log = ReadText(CIdfFile::ErrorLogPath(path.string()));
    // The message is built with "@" as its argument and cut there. What remains is the fixed
    // beginning that such log lines share, whatever keepout they name.
    const std::string twin = ErrorText(CIdfSection::kErrKeepoutExists, "@");
    EXPECT_EQ(before.keepoutsOnCopper, CountOf(log, twin.substr(0, twin.find('@'))));
    // Counting line ends catches messages of other kinds: just one line beyond those of the copper
    // keepouts is accepted.
    EXPECT_EQ(before.keepoutsOnCopper + 1, CountOf(log, "\n")) << log;

    // KiCad's reader takes the pair; its object map names one outline per electrical section.
    EXPECT_EQ(0, ReadWithKicad(path, library)) << kReader << " (Debian package kicad)";
    std::string map;
    EXPECT_EQ(0, ReadWithKicad(path, library, &map, {"-m"}));
    // The leading dot keeps a closing .END_ELECTRICAL out of the count, and the newline makes sure
    // that the keyword stands alone on its line.
    EXPECT_EQ(CountOf(ReadText(library.string()), ".ELECTRICAL\n"), CountOf(map, "* OBJECTn"))
        << map;
    // A damaged file is refused, so the reader's yes means something.
    const std::string whole = ReadRaw(path);
    // The library stays whole, so a refusal can only come from the board file, which ends after
    // its first third.
    WriteRaw(folders_.Folder("out") / "damaged.brd", whole.substr(0, whole.size() / 3));
    EXPECT_NE(0, ReadWithKicad(folders_.Folder("out") / "damaged.brd", library));
}

// Patterns without outline items, as on a board converted from KiCad's: each type placed has an
// electrical section outlined by its pads, so every placement names a geometry the library
// holds and KiCad's reader needs no outline of its own.
TEST_F(IdfRoundTripTest, PatternsWithoutOutlineItemsAreOutlinedByTheirPads) {
    boardgen::Options options;
    options.objects = 200;
    options.seed = 3;
    options.outline = true;
    auto board = test::MakeGeneratedBoard(options);
    ASSERT_NE(nullptr, board);
    PcbDesign& design = board->Design();
    design.GetPcbNetMgr()->UpdateBoardOutline();
    // The outline layer is one on which no pattern has items.
    auto outlineLayer = std::make_unique<Attr>(MorvelText::kNoStyle);
    outlineLayer->SetName(LoadResString(Pattern::Attr14535).c_str());
    outlineLayer->SetValue("Bot Assy");
    // The attribute manager takes the attribute over, hence the release.
    design.GetAttrMgr()->Add(outlineLayer.release());

    const fs::path path = folders_.Folder("out") / "kicad-like.brd";
    IdfExportOptions exportOptions;
    exportOptions.fileName = path.string();
    const CIdfMgr::ExportResult result = CIdfMgr(design).Export(exportOptions);
    ASSERT_TRUE(result.written) << result.failedPath;
    const fs::path library = CIdfMgr::LibraryPathFor(path.string());
    const std::string held = ReadText(library.string());
    EXPECT_GT(CountOf(held, ".ELECTRICAL\n"), 0u) << held;
    const std::string placed = ReadText(path.string());
    // The newline is part of the searched text, so the 11 characters skipped below, 10 of
    // .PLACEMENT and the newline, lead to the first record.
    const size_t placement = placed.find(".PLACEMENT\n");
    ASSERT_NE(placement, std::string::npos) << placed;
    // Each placement's first line names its geometry and part number, as a section's header.
    std::istringstream lines(placed.substr(placement + 11));
    int32_t placements = 0;
    // A record is two lines. The condition reads the first, the step expression reads the second
    // unused, and so the end mark is looked for only where a record would begin. A file without
    // the mark ends the loop when getline fails.
    for (std::string first, second; std::getline(lines, first) && first != ".END_PLACEMENT";
         std::getline(lines, second)) {
        std::istringstream words(first);
        std::string geometry;
        std::string part;
        // std::quoted takes a name with spaces in quotes as one word and strips the quotes; a name
        // without quotes is read as a plain word.
        words >> std::quoted(geometry) >> std::quoted(part);
        // The space at the end makes the part number match whole: without it "R1" would also be
        // found in a header that says "R10".
        EXPECT_NE(held.find(".ELECTRICAL\n" + geometry + " " + part + " "), std::string::npos)
            << first << "\n" << held;
        ++placements;
    }
    // Without this, an empty placement section would pass, as the loop would have checked nothing.
    EXPECT_GT(placements, 0);
    std::string out;
    EXPECT_EQ(0, ReadWithKicad(path, library, &out)) << out;
    // A status of 0 is not enough here: the reader's output must not mention an outline either.
    EXPECT_EQ(out.find("outline"), std::string::npos) << out;
}

TEST_F(IdfRoundTripTest, HeadlessCommandsWriteAndReadTheFilesBesideTheBoard) {
    const fs::path board = folders_.Folder("boards") / "generated.pcb";
    fs::copy_file(ZENTOR_EXAMPLE_BOARD, board);
    // 32965 exports and 32964 imports. The order matters, since the import reads the board file
    // that the export has just written.
    const fs::path commands = folders_.WriteFile("commands.txt", "32965\n32964\n");
    std::string output;
    const int status = plat::RunProgramForOutput(
        {BRASCA_PROGRAM, "--headless", "--commands", commands.string(), board.string()}, 1 << 20,
        output, true);
    EXPECT_EQ(0, status) << output;
    EXPECT_EQ(std::string::npos, output.find("Internal Error")) << output;
    const fs::path brd = folders_.Folder("boards") / "generated.brd";
    const fs::path pro = folders_.Folder("boards") / "generated.pro";
    // Checked before the reader is called, because fs::copy_file throws when its source is
    // missing.
    ASSERT_TRUE(fs::exists(brd)) << output;
    ASSERT_TRUE(fs::exists(pro)) << output;
    EXPECT_EQ(0, ReadWithKicad(brd, pro)) << kReader << " (Debian package kicad)";

    // Without a board file to take back, the import is not carried out.
    fs::remove(brd);
    // This list holds the import alone; with the export before it the removed board file would be
    // written again.
    const fs::path importOnly = folders_.WriteFile("import.txt", "32964\n");
    const int refused = plat::RunProgramForOutput(
        {BRASCA_PROGRAM, "--headless", "--commands", importOnly.string(), board.string()}, 1 << 20,
        output, true);
    EXPECT_EQ(1, refused) << output;
    EXPECT_NE(std::string::npos, output.find("not carried out")) << output;
}

// The centre of the hole that idf2vrml cut into the board: the mean of the vertices on the
// board's top face that are not the corners of its outline (the outline's extremes).
std::optional<std::pair<double, double>> KicadHoleCentre(const fs::path& vrml) {
    std::istringstream text(ReadText(vrml.string()));
    std::string word;
    // Skips ahead to the first point list. If there is none, the stream is at its end and the next
    // read fails, which gives no centre.
    while (text >> word && word != "point") {
    }
    if (!(text >> word) || word != "[") {
        return std::nullopt;
    }
    std::vector<std::tuple<double, double, double>> points;
    // Reads three words at a time up to the closing bracket; a list that breaks off inside a
    // triple ends the loop as well. std::stod ignores what follows the number in a word, such as a
    // comma.
    for (std::string x, y, z; text >> x && x != "]" && text >> y >> z;) {
        points.emplace_back(std::stod(x), std::stod(y), std::stod(z));
    }
    if (points.empty()) {
        return std::nullopt;
    }
    double top = std::get<2>(points.front());
    // One low and one high serve both axes, so the corners are recognised only on a square board
    // with the same range in x and y, for instance 0 to 50 each way.
    double low = 1e9, high = -1e9;
    for (const auto& [x, y, z] : points) {
        top = std::max(top, z);
        low = std::min({low, x, y});
        high = std::max({high, x, y});
    }
    double sumX = 0, sumY = 0;
    int32_t ring = 0;
    for (const auto& [x, y, z] : points) {
        // Exact comparison works because low, high and top are copies of values in this very list.
        const bool corner = (x == low || x == high) && (y == low || y == high);
        if (z == top && !corner) {
            sumX += x;
            sumY += y;
            ++ring;
        }
    }
    if (ring == 0) {
        return std::nullopt;
    }
    // The mean is the centre provided that the board has a single hole and the vertices are spaced
    // evenly round it.
    return std::make_pair(sumX / ring, sumY / ring);
}

// A pad whose hole lies 40 mil above its copper's centre: the drilled hole is written, and cut
// by KiCad's reader, where the board has it, not at the copper's centre.
TEST_F(IdfRoundTripTest, AHoleOffsetFromItsPadWasWrittenAtTheCopperCentre) {
    const fs::path board = folders_.Folder("offset") / "hole-offset-pad.txt";
    fs::copy_file(fs::path(ZENTOR_TEST_DATA) / "idf" / "hole-offset-pad.txt", board);
    const fs::path commands = folders_.WriteFile("export.txt", "32965\n");
    std::string output;
    ASSERT_EQ(0, plat::RunProgramForOutput({BRASCA_PROGRAM, "--headless", "--commands",
                                            commands.string(), board.string()},
                                           1 << 20, output, true))
        << output;
    const fs::path brd = folders_.Folder("offset") / "hole-offset-pad.brd";
    const std::string written = ReadText(brd.string());
    const size_t holes = written.find(".DRILLED_HOLES");
    ASSERT_NE(holes, std::string::npos) << written;
    // Starts on the line after the section header, where the first hole's record begins with
    // diameter, x and y.
    std::istringstream record(written.substr(written.find('\n', holes) + 1));
    double diameter = 0, x = 0, y = 0;
    record >> diameter >> x >> y;
    EXPECT_EQ(diameter, 30.0);
    EXPECT_EQ(x, 1000.0);
    // The copper's centre is at y 1000 and the hole 40 mil above it. The x is the same for both,
    // so only y tells the two places apart.
    EXPECT_EQ(y, 1040.0) << written;

    const fs::path library = folders_.Folder("offset") / "hole-offset-pad.pro";
    ASSERT_EQ(0, ReadWithKicad(brd, library)) << kReader << " (Debian package kicad)";
    const std::optional<std::pair<double, double>> centre =
        KicadHoleCentre(brd.parent_path() / "kicad" / "pair.wrl");
    ASSERT_TRUE(centre.has_value());
    // The model is in millimetres, 0.0254 to the mil: the hole belongs at 25.4 and 26.416. The
    // copper's centre would give 25.4 for y as well, 1.016 away and far outside the tolerance.
    EXPECT_NEAR(centre->first, 1000 * 0.0254, 0.01);
    EXPECT_NEAR(centre->second, 1040 * 0.0254, 0.01);
}

}  // namespace
}  // namespace idftest
